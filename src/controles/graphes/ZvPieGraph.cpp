/*
 * Draws a value series as a pie or a donut and turns mouse, wheel and key input into hover,
 * selection and click events. For each picture DrawPie fixes the circle, RecalcTotal the shares,
 * and LayoutSlice walks the values with a running sum, storing angles and anchor points in each
 * value's ValPieInfo; the labels are then placed from those. DrawHighlight and ValueAt read the
 * stored geometry, so hit tests answer for the last picture drawn. Screen angles run clockwise
 * from 3 o'clock because Y grows downwards; the counter-clockwise orientation uses negative angles
 * and sweeps.
 */
#include "controles/graphes/ZvPieGraph.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "controles/graphes/TexteBulle.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Format.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr TColor CouleurPie = 0xF8F8F8;
constexpr TColor CouleurIconeActive = 0xE47501;
constexpr Byte Opaque = 0;
constexpr Integer HachurePleine = 53;
// Degrees added at each end of the hovered slice; see LayoutSlice.
constexpr double ElargissementSurvol = 5;
// Sweep in degrees above which a slice whose two ends meet counts as the whole disc rather than a
// sliver.
constexpr double BalayageDisqueComplet = 350;
constexpr Cardinal VariationContour = 50;
constexpr Cardinal AssombrissementContourClair = 100;
constexpr Word LuminanceClaire = 150;
constexpr Cardinal AssombrissementHalo = 80;
// Degrees turned per wheel event, whatever the size of the delta.
constexpr double PasMolette = 6;
constexpr Integer AngleIcone = 135;
constexpr Integer BalayageIcone = 70;
constexpr Integer TailleTexteTrou = 24;
constexpr Integer TailleDescriptionTrou = 12;
// Each label stops there, whatever the number of slices: a few hundred labels cannot all find room.
constexpr Integer PasEtiquetteMax = 2000;
constexpr Integer LargeurBulle = 600;
constexpr Integer DelaiMasquageBulle = 1000;
constexpr Integer DelaiReaffichageBulle = 100;

double Radians(double ADegres) { return ADegres * std::numbers::pi / 180; }

// One decimal only when there is a fraction: 15 gives "15", 15.25 does not.
String Nombre(double AValeur) { return Format(AValeur != std::trunc(AValeur) ? u"%.1f"_s : u"%.0f"_s, {AValeur}); }

// True when both points fall within one pixel of each other on each axis, the diagonal neighbour
// included.
bool Proches(TPoint A, TPoint B) { return std::abs(A.X - B.X) <= 1 && std::abs(A.Y - B.Y) <= 1; }

TPoint MilieuHaut(const TRect& R) { return {(R.Left + R.Right) / 2, R.Top}; }
TPoint MilieuBas(const TRect& R) { return {(R.Left + R.Right) / 2, R.Bottom}; }

}  // namespace

TZvPieGraph::TZvPieGraph(TComponent* AOwner)
    : TZvDoubleBufferedCtrl(AOwner),
      FTitleColor(CouleurPie),
      FTitleTextColor(GetCouleurTexte(true)),
      FOthers(new TGraphValue),
      FValues(new TSerie) {
  SetColor(CouleurPie);
  // Additions and removals keep FTotal and the shares current, so ValueAtAngle and HintText can
  // use them before the next picture. The series is owned by the graph, which the captured pointer
  // relies on.
  FValues->OnNotification = [this](TGraphValue*, TCollectionNotification) { RecalcTotal(); };
}

void TZvPieGraph::Assign(TZvPieGraph& ASource) {
  SetFont(ASource.Font());
  SetBounds(ASource.Left(), ASource.Top(), ASource.Width(), ASource.Height());
  SetCaption(ASource.GetCaption());
  SetColor(ASource.GetColor());
  SetShowHint(ASource.GetShowHint());
  FTitleColor = ASource.FTitleColor;
  FTitleTextColor = ASource.FTitleTextColor;
  FOthersColor = ASource.FOthersColor;
  FSelectionColor = ASource.FSelectionColor;
  RegroupAngleLessThan = ASource.RegroupAngleLessThan;
  Orientation = ASource.Orientation;
  // The resolved colour is copied: a source left at clNone hands over its background colour as a
  // fixed line colour.
  FLineColor = ASource.GetLineColor();
  DrawLabels = ASource.DrawLabels;
  DrawLines = ASource.DrawLines;
  DrawValues = ASource.DrawValues;
  ContrastedText = ASource.ContrastedText;
  TextStyle = ASource.TextStyle;
  SetStartAtAngle(ASource.FStartAtAngle);
  ValuesSpacePerCent = ASource.ValuesSpacePerCent;
  FValues->Assign(*ASource.FValues);
}

void TZvPieGraph::Loaded() {
  TZvDoubleBufferedCtrl::Loaded();
  if (!ComponentState().Contient(TComponentStateItem::csDesigning)) return;
  FValues->Vider();
  const TColor Couleurs[] = {clRed, clAqua, clYellow, clGreen};
  for (Integer I = 0; I < 4; ++I)
    FValues->AjouterValeurSimple(u"DESIGN"_s + String::number(I + 1), 15 + 5 * I, Couleurs[I]);
}

// The mode is partly derived: switching off both DrawLabels and DrawValues gives a donut even with
// FDonutMode false. DrawLines has no say in it.
bool TZvPieGraph::GetDonutMode() const { return FDonutMode || (!DrawLabels && !DrawValues); }

void TZvPieGraph::SetDonutMode(bool AValue) {
  FDonutMode = AValue;
  // Without this, a graph whose labels and values are both off would stay a donut, since
  // GetDonutMode looks at them too.
  if (!AValue) DrawLabels = DrawLines = DrawValues = true;
  Repaint();
}

// The stored angle ends up within 0..360: -90 becomes 270, -400 is clamped to -360 and becomes 0,
// while 360 stays 360. RotateByWheel allows for both 0 and 360.
void TZvPieGraph::SetStartAtAngle(double AValue) {
  FStartAtAngle = std::clamp(AValue, -360.0, 360.0);
  if (FStartAtAngle < 0) FStartAtAngle += 360;
}

void TZvPieGraph::SetLegend(TZvPieLegend* AValue) {
  if (FLegend) {
    // The old legend loses its pie before it repaints, so that it no longer shows these values.
    FLegend->FGraph = nullptr;
    FLegend->Repaint();
  }
  FLegend = AValue;
  if (!FLegend) return;
  if (FLegend->FNullValuesLegend.isEmpty()) FLegend->FNullValuesLegend = ZvPieGraph_RS_NULL_VALUES;
  FLegend->FGraph = this;
  FLegend->Repaint();
}

// Sums the finite values, then gives each its share in percent: 15 out of 60 gets 25. It runs on
// each change of the series and again at the start of each picture, before the shares decide which
// values are grouped.
void TZvPieGraph::RecalcTotal() {
  FTotal = 0;
  for (const TGraphValue* Valeur : *FValues)
    FTotal += Valeur->ValDoubleFini();
  // Infinite and missing values have no share; finite ones whose sum overflows leave no pie to share.
  if (!std::isfinite(FTotal)) FTotal = 0;
  // Avoids the division by zero; the shares then keep their earlier values, and the drawing code
  // tests FTotal rather than them.
  if (FTotal == 0) return;
  for (TGraphValue* const Valeur : *FValues)
    Valeur->ValPerCent = Valeur->ValDoubleFini() * 100 / FTotal;
}

// AC is a running sum in the unit of the values, not an angle, and AF a multiple of the radius.
// With a total of 60, a start angle of 0 and AC = 15, the angle is 90 clockwise, the bottom of the
// circle, or -90 counter-clockwise, the top. Without a total the centre is returned.
TPoint TZvPieGraph::PointAt(double AC, double AF) const {
  if (FTotal == 0) return FCenter;
  const double Angle = Orientation == TOrientation::ClockWise ? FStartAtAngle + AC * 360 / FTotal
                                                              : -FStartAtAngle - AC * 360 / FTotal;
  return {FCenter.X + Integer(std::lround(FRadius * AF * std::cos(Radians(Angle)))),
          FCenter.Y + Integer(std::lround(FRadius * AF * std::sin(Radians(Angle))))};
}

void TZvPieGraph::DrawBuffer(Integer AWidth, Integer AHeight) {
  // The pie comes first: it lays out the slices and leaves out the hovered one, which
  // DrawHighlight then paints over its neighbours with the angles stored here.
  DrawPie(AWidth, AHeight);
  if (IsPlainGdi()) return;
  DrawHighlight();
  DrawModeIcons(AWidth);
}

void TZvPieGraph::DrawPie(Integer AWidth, Integer AHeight) {
  TCanvas& Dessin = DrawCanvas();
  const String Titre = GetCaption();
  Integer LargeurTitre = 0, HauteurTitre = 0;
  // Title size and band height are settled first because the circle takes what is left below the
  // band. FTextHeight is kept for later steps: the shift of selected slices and the choice of
  // direction in MoveLabel.
  if (!Titre.isEmpty()) {
    Dessin.Font().SetSize(TitleFontSize);
    Dessin.Font().SetStyle({TFontStyle::fsBold});
    const TSize E = Dessin.TextExtent(Titre);
    FTextHeight = E.cy;
    LargeurTitre = Integer(E.cx * 1.5);
    HauteurTitre = Integer(E.cy * 1.5) * TitleLineCount;
  } else {
    FTextHeight = Dessin.TextHeight(u"0"_s);
  }
  const bool Beignet = GetDonutMode();
  const Integer A = Beignet && UseGdiPlus() ? ScaleLength(2) : 0;
  FDiameter = AWidth < AHeight - HauteurTitre ? AWidth - A : AHeight - A - HauteurTitre;
  // A donut fills the available square; a pie takes half of it, leaving the rest to the labels. In
  // 400 by 300 without title, the pie's radius is 75 and the donut's 150, less the small margin
  // used with GDI+.
  FRadius = Beignet ? FDiameter / 2 : FDiameter / 4;
  FCenter = {AWidth / 2, HauteurTitre + (AHeight - HauteurTitre) / 2};
  FPieRect = Rect(FCenter.X - FRadius, FCenter.Y - FRadius, FCenter.X + FRadius, FCenter.Y + FRadius);
  Dessin.Pen().SetColor(GetLineColor());
  Dessin.Pen().SetWidth(1);
  // The group is rebuilt from zero for each picture; otherwise its value would grow at every
  // repaint.
  FOthers->ValDouble = 0;
  FOthers->ValName = ZvPieGraph_RS_GRAPH_OTHERS;
  FOthers->ValColor = FOthersColor;
  RecalcTotal();
  // The hole has half the radius of the donut. The empty rectangle in pie mode is never consulted
  // by ValueAt, which tests the mode first.
  FHoleRect =
      Beignet ? Rect(FCenter.X - FRadius / 2, FCenter.Y - FRadius / 2, FCenter.X + FRadius / 2, FCenter.Y + FRadius / 2)
              : TRect{};
  if (FTotal != 0) {
    for (TGraphValue* const Valeur : *FValues) {
      // Despite the name of the setting, the comparison is in percent, not degrees: at 5, a value
      // with 4% of the total is gathered, though its slice would span 14.4 degrees.
      Valeur->ValPieInfo.ValGrouped = Valeur->ValPerCent < RegroupAngleLessThan;
      if (Valeur->ValPieInfo.ValGrouped) FOthers->ValDouble += Valeur->ValDoubleFini();
    }
    if (FOthers->ValDouble > 0) FOthers->ValPerCent = FOthers->ValDouble * 100 / FTotal;
    // Cumul and Precedent carry the end of one slice to the start of the next, so neighbours share
    // the same pixel. Grouped values do not advance them; "Autres", laid out last, takes up the
    // room they left.
    double Cumul = 0;
    TPoint Precedent = PointAt(0, 1);
    for (TGraphValue* const Valeur : *FValues)
      LayoutSlice(Valeur, Cumul, Precedent);
    if (FOthers->ValDouble > 0) LayoutSlice(FOthers.Get(), Cumul, Precedent);
  } else {
    // With nothing to share out, only the outline of the circle is shown.
    Dessin.Brush().SetStyle(TBrushStyle::bsClear);
    Ellipse(FPieRect, Opaque, HachurePleine);
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  }
  // Labels wait until the slices are drawn, so that none is painted over, and go in list order
  // because AvoidOverlap compares a label with those of earlier values.
  if (!Beignet && (DrawLabels || DrawLines || DrawValues)) {
    for (TGraphValue* const Valeur : *FValues)
      DrawLabel(Valeur);
    // When nothing was grouped its value is 0 and DrawLabel returns at once.
    DrawLabel(FOthers.Get());
  }
  if (!Titre.isEmpty()) {
    // The font is set again because drawing the labels changes its style and colour.
    Dessin.Font().SetSize(TitleFontSize);
    Dessin.Font().SetStyle({TFontStyle::fsBold});
    Dessin.Font().SetColor(FTitleTextColor);
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
    Dessin.Brush().SetColor(FTitleColor);
    Dessin.Pen().SetColor(FTitleColor);
    const Integer X = (AWidth - LargeurTitre) / 2;
    const TRect Bande = Rect(X, 1, X + LargeurTitre, HauteurTitre);
    Dessin.Rectangle(Bande);
    Dessin.Brush().SetStyle(TBrushStyle::bsClear);
    DessinerTexteCentre(Dessin, Bande, Titre, TAlignment::taCenter, {}, clNone);
  }
  // Slices are painted right to the centre; this disc in the background colour turns them into a
  // ring. The pen is cleared so that the hole gets no outline of its own, then restored for the
  // following steps.
  if (Beignet) {
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
    Dessin.Brush().SetColor(GetColor());
    Dessin.Pen().SetStyle(TPenStyle::psClear);
    Ellipse(FHoleRect, Opaque, HachurePleine);
    Dessin.Pen().SetStyle(TPenStyle::psSolid);
  }
  if (!IsMetafileOutput() && FLegend) FLegend->Repaint();
}

// Computes the angles, end points and label anchors of one slice, draws it unless it is hovered,
// and advances the running sum. ValMedianAngle is in the unit of the values, not in degrees: with
// a total of 60, ACumul = 15 and V = 30 it is 30, while clockwise from 0 the start angle is 90 and
// the sweep 180. Readers must convert it, as PointAt does.
void TZvPieGraph::LayoutSlice(TGraphValue* AValue, double& ACumul, TPoint& APrecedent) {
  TGraphValue::TPieValueRec& Part = AValue->ValPieInfo;
  // Cleared even for a grouped value, so that no label or clickable area survives from an earlier
  // picture.
  Part.ValM1 = Part.ValM2 = {};
  Part.ValMedianAngle = 0;
  AValue->ValRect = {};
  if (Part.ValGrouped) return;
  const double V = AValue->ValDoubleFini();
  Part.ValMedianAngle = float(ACumul + V / 2);
  const bool Horaire = Orientation == TOrientation::ClockWise;
  Part.ValStartAngle = float(Horaire ? FStartAtAngle + ACumul * 360 / FTotal : -FStartAtAngle - ACumul * 360 / FTotal);
  Part.ValSweepAngle = float((Horaire ? 1 : -1) * std::abs(V) * 360 / FTotal);
  ACumul += V;
  Part.ValANG1 = APrecedent;
  Part.ValANG2 = PointAt(ACumul, 1);
  APrecedent = Part.ValANG2;
  if (AValue == FHighlighted) {
    // Drawn last, enlarged, by DrawHighlight.
    if (FValues->Count() > 1) {
      // Widens the slice by 5 degrees at both ends: start 90, sweep 60 becomes 85 and 70;
      // counter-clockwise, -90 and -60 become -85 and -70. A lone value is already the full circle
      // and keeps its angles.
      Part.ValStartAngle += Horaire ? -ElargissementSurvol : ElargissementSurvol;
      Part.ValSweepAngle += Horaire ? 2 * ElargissementSurvol : -2 * ElargissementSurvol;
    }
  } else {
    DrawSlice(AValue);
  }
  // The leader line starts on the edge at the middle of the slice and ends a little further out:
  // with ValuesSpacePerCent at 10, at 1.1 times the radius. The median is used, so widening on
  // hover does not shift the label.
  Part.ValM1 = PointAt(Part.ValMedianAngle, 1);
  Part.ValM2 = PointAt(Part.ValMedianAngle, 1 + ValuesSpacePerCent / 100.0);
}

// Dark colours, those on which white text reads best, get a lighter outline; the others a darker
// one, with a stronger change once the luminance exceeds 150. The canvas keeps this brush and pen,
// so callers set them again after other drawing.
void TZvPieGraph::SetValueBrushAndPen(TCanvas& ACanvas, const TGraphValue* AValue) const {
  ACanvas.Brush().SetStyle(AValue->ValBrushStyle);
  if (AValue->ValSelected) {
    ACanvas.Brush().SetColor(FSelectionColor);
    ACanvas.Pen().SetColor(GetCouleurTexteSelection());
    return;
  }
  const TColor Couleur = AValue->ValColor;
  ACanvas.Brush().SetColor(Couleur);
  if (GetCouleurTexteContrastee(Couleur) == clWhite)
    ACanvas.Pen().SetColor(EclaircirCouleur(Couleur, VariationContour));
  else
    ACanvas.Pen().SetColor(AssombrirCouleur(Couleur, CouleurVersTSL(Couleur).Luminance <= LuminanceClaire
                                                         ? VariationContour
                                                         : AssombrissementContourClair));
}

void TZvPieGraph::DrawSlice(const TGraphValue* AValue) {
  TCanvas& Dessin = DrawCanvas();
  SetValueBrushAndPen(Dessin, AValue);
  const TGraphValue::TPieValueRec& Part = AValue->ValPieInfo;
  // Ends that meet mean either a nearly full circle or a sliver. With a radius of 75, shares of
  // 99.9% and 0.1% both end about half a pixel from their start; the first sweeps over 350 degrees
  // and becomes a disc, the second a single radius line.
  if (Proches(Part.ValANG1, Part.ValANG2)) {
    if (AValue->ValDouble == FTotal || std::abs(Part.ValSweepAngle) > BalayageDisqueComplet) {
      Ellipse(FPieRect, Opaque, HachurePleine);
    } else {
      MoveTo(FCenter.X, FCenter.Y);
      LineTo(Part.ValANG2.X, Part.ValANG2.Y);
    }
    return;
  }
  TRect R = FPieRect;
  const bool Beignet = GetDonutMode();
  // Selected slices stand out by half a text height: outwards in a pie, inwards in a donut, whose
  // circle already fills the room it has.
  if (AValue->ValSelected)
    R.Inflate(Beignet ? -(FTextHeight / 2) : FTextHeight / 2, Beignet ? -(FTextHeight / 2) : FTextHeight / 2);
  Pie(R, Part.ValStartAngle, Part.ValSweepAngle, Opaque, HachurePleine);
  if (!Beignet) return;
  TRect Trou = FHoleRect;
  // The inner outline runs two pixels outside the hole, so that the disc DrawPie paints over the
  // hole afterwards does not cover it.
  Trou.Inflate(2, 2);
  Arc(Trou, Part.ValStartAngle, Part.ValSweepAngle);
}

void TZvPieGraph::DrawLabel(TGraphValue* AValue) {
  TGraphValue::TPieValueRec& Part = AValue->ValPieInfo;
  // Anchors at the origin mark a value that was not laid out.
  if (AValue->ValDoubleFini() == 0 || Part.ValGrouped || Part.ValM1 == TPoint{} || Part.ValM2 == TPoint{}) return;
  // Slivers under one degree get no label.
  if (Proches(Part.ValANG1, Part.ValANG2) && std::abs(Part.ValSweepAngle) < 1) return;
  TCanvas& Dessin = DrawCanvas();
  SetValueBrushAndPen(Dessin, AValue);
  const bool Angulaire = TextStyle == TTextStyle::tsAngular;
  if (DrawLabels || DrawValues) {
    Dessin.Font().SetStyle({});
    const String Texte = LabelText(AValue);
    if (Angulaire) {
      QPainter* const Peintre = Dessin.Peintre();
      if (Peintre) {
        const bool Gauche = Part.ValM2.X < FCenter.X;
        // The text follows the radius through its slice. On the left half it is turned by a
        // further 180 degrees and written so that it ends at the anchor, which keeps it from
        // standing upside down. Clockwise at 180 degrees, Angle is -360: the text is level and
        // extends left, away from the pie.
        double Angle = (Orientation == TOrientation::CounterClockWise ? 1 : -1) *
                       (Part.ValMedianAngle * 360 / FTotal + FStartAtAngle);
        if (Gauche) Angle -= 180;
        const TSize E = Dessin.TextExtent(Texte);
        Peintre->save();
        Peintre->translate(Part.ValM2.X, Part.ValM2.Y);
        Peintre->rotate(-Angle);
        DrawLabelText(Gauche ? -E.cx : 0, -E.cy / 2, Texte, AValue->ValSelected);
        Peintre->restore();
      }
    } else {
      // Must precede the leader line, which ends on the box computed here.
      PlaceNormalLabel(AValue, Texte);
      DrawLabelText(Part.ValM2.X, Part.ValM2.Y, Texte, AValue->ValSelected);
    }
  }
  if (!DrawLines) return;
  SetValueBrushAndPen(Dessin, AValue);
  TPoint Fin = Part.ValM2;
  const TRect& R = AValue->ValRect;
  // The line ends on the side of the text box facing the pie: its bottom or top when the box spans
  // the vertical axis, else its left or right edge. Without a box, when no text is drawn or the
  // text is angular, it ends at the anchor.
  if (!Angulaire && !R.IsEmpty()) {
    if (R.Left <= FCenter.X && R.Right >= FCenter.X)
      Fin = Part.ValM1.Y < FCenter.Y ? MilieuBas(R) : MilieuHaut(R);
    else if (Part.ValM2.X >= FCenter.X)
      Fin = {R.Left, (R.Top + R.Bottom) / 2};
    else
      Fin = {R.Right, (R.Top + R.Bottom) / 2};
  }
  MoveTo(Part.ValM1.X, Part.ValM1.Y);
  LineTo(Fin.X, Fin.Y);
}

// Turns ValM2 from the anchor of the leader line into the top left corner of the text, then moves
// it clear of the pie and earlier labels. Near the vertical axis, within one text height, the text
// is centred on the anchor; on the left it ends there. With the centre at 200 and a text 80 by 14,
// an anchor at 205 gives a left edge of 165, one at 120 gives 40.
void TZvPieGraph::PlaceNormalLabel(TGraphValue* AValue, const String& AText) {
  TGraphValue::TPieValueRec& Part = AValue->ValPieInfo;
  const TSize E = DrawCanvas().TextExtent(AText);
  const bool Pres = std::abs(Part.ValM2.X - FCenter.X) <= E.cy;
  if (Pres) {
    Part.ValM2.X -= E.cx / 2;
    if (Part.ValM2.Y < FCenter.Y) Part.ValM2.Y -= E.cy;
  } else if (Part.ValM2.X < FCenter.X) {
    Part.ValM2.X -= E.cx;
  }
  AValue->ValRect = Rect(Part.ValM2.X - 1, Part.ValM2.Y - 1, Part.ValM2.X + E.cx + 1, Part.ValM2.Y + E.cy + 1);
  const TPoint Ancre = Part.ValM2;
  const TRect Cadre = AValue->ValRect;
  const double Avant = AvoidOverlap(AValue, true);
  if (Pres) return;
  // Each attempt moves the label itself, so the second must start from the same place as the
  // first.
  Part.ValM2 = Ancre;
  AValue->ValRect = Cadre;
  // The placement closer to the slice wins, the backward one on a tie.
  if (Avant < AvoidOverlap(AValue, false)) {
    // The backward attempt has overwritten the label; the better forward one is run again rather
    // than remembered.
    Part.ValM2 = Ancre;
    AValue->ValRect = Cadre;
    AvoidOverlap(AValue, true);
  }
}

// The direction depends on ValM1, the fixed point on the slice, and so cannot flip while a label
// travels. An upper right label goes right and up when AForward, right and down otherwise. ValM2
// and ValRect must move together, since the overlap test reads both.
void TZvPieGraph::MoveLabel(TGraphValue* AValue, bool AForward) const {
  TGraphValue::TPieValueRec& Part = AValue->ValPieInfo;
  const bool Gauche = Part.ValM1.X < FCenter.X;
  const bool Haut = Gauche ? Part.ValM1.Y + FTextHeight < FCenter.Y : Part.ValM1.Y <= FCenter.Y;
  const Integer DX = Gauche ? -1 : 1, DY = (Haut == AForward) ? -1 : 1;
  Part.ValM2.X += DX;
  Part.ValM2.Y += DY;
  AValue->ValRect.Offset(DX, DY);
}

double TZvPieGraph::AvoidOverlap(TGraphValue* AValue, bool AForward) const {
  TGraphValue::TPieValueRec& Part = AValue->ValPieInfo;
  // Earlier values only: those after this one have not been placed yet in this picture.
  const Integer Avant = std::min(AValue->Id(), FValues->Count());
  const auto Conflit = [&] {
    // Only the top left corner of the text is held against the circle, not the whole box.
    const double DX = Part.ValM2.X - FCenter.X, DY = Part.ValM2.Y - FCenter.Y;
    if (DX * DX + DY * DY < double(FRadius) * FRadius) return true;
    for (Integer K = 0; K < Avant; ++K) {
      const TGraphValue* const Autre = FValues->GetValeur(AForward ? K : Avant - 1 - K);
      if (!IntersectRect(AValue->ValRect, Autre->ValRect).IsEmpty()) return true;
    }
    return false;
  };
  for (Integer Pas = 0; Pas < PasEtiquetteMax && Conflit(); ++Pas)
    MoveLabel(AValue, AForward);
  // PlaceNormalLabel compares this length between both directions. It is returned as well when the
  // step limit ended the search with a conflict left.
  return std::hypot(Part.ValM2.X - Part.ValM1.X, Part.ValM2.Y - Part.ValM1.Y);
}

void TZvPieGraph::DrawLabelText(Integer AX, Integer AY, const String& AText, bool ASelected) {
  TCanvas& Dessin = DrawCanvas();
  if (ASelected) {
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
    Dessin.Brush().SetColor(FSelectionColor);
    Dessin.Font().SetColor(GetCouleurTexteContrastee(FSelectionColor));
  } else {
    Dessin.Brush().SetStyle(TBrushStyle::bsClear);
    Dessin.Font().SetColor(Font().GetColor());
  }
  if (ContrastedText)
    DessinerTexteContour(Dessin, AX, AY, AText, clBlack, clWhite);
  else
    Dessin.TextOut(AX, AY, AText);
}

void TZvPieGraph::DrawHighlight() {
  TCanvas& Dessin = DrawCanvas();
  const bool Beignet = GetDonutMode();
  // A value gathered into "Autres" has no slice of its own to enlarge.
  if (FHighlighted && !FHighlighted->ValPieInfo.ValGrouped) {
    TRect R = FPieRect;
    // Outwards in a pie, inwards in a donut: with a radius of 160, 20 and 10 pixels.
    const Integer Ecart = Beignet ? -(FRadius / 16) : FRadius / 8;
    R.Inflate(Ecart, Ecart);
    SetValueBrushAndPen(Dessin, FHighlighted);
    Dessin.Pen().SetWidth(2);
    Pie(R, FHighlighted->ValPieInfo.ValStartAngle, FHighlighted->ValPieInfo.ValSweepAngle, Opaque, HachurePleine);
    Dessin.Pen().SetWidth(1);
  }
  if (!Beignet) return;
  // The hovered value is described, else the selected one if exactly one is selected. Hovering a
  // grouped value shows no text, even when another value is selected.
  TGraphValue* Decrite = FHighlighted && !FHighlighted->ValPieInfo.ValGrouped ? FHighlighted : nullptr;
  if (!FHighlighted) {
    Integer Selectionnees = 0;
    for (TGraphValue* const Valeur : *FValues)
      if (Valeur->ValSelected && ++Selectionnees == 1) Decrite = Valeur;
    if (Selectionnees != 1) Decrite = nullptr;
  }
  if (Decrite) DrawDonutTexts(Decrite);
}

// Repaints the hole, edges it with an arc in the value's colour, and writes value and description
// as one block centred vertically. In a hole 100 high, a value of 30 and a description of 20 start
// 25 below its top.
void TZvPieGraph::DrawDonutTexts(TGraphValue* AValue) {
  TCanvas& Dessin = DrawCanvas();
  TRect Trou = FHoleRect;
  Trou.Inflate(-(FRadius / 16), -(FRadius / 16));
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  Dessin.Brush().SetColor(GetColor());
  Dessin.Pen().SetColor(GetColor());
  // The enlarged slice was drawn to the centre and covers the hole, which has to be filled again
  // before the text.
  Ellipse(Trou, Opaque, HachurePleine);
  TRect Anneau = Trou;
  Anneau.Inflate(1, 1);
  SetValueBrushAndPen(Dessin, AValue);
  Dessin.Pen().SetWidth(2);
  Arc(Anneau, AValue->ValPieInfo.ValStartAngle, AValue->ValPieInfo.ValSweepAngle);
  Dessin.Pen().SetWidth(1);
  String Valeur = Format(u"%.1f"_s, {AValue->ValDoubleNoNan()}), Description = LabelText(AValue);
  // The handler may rewrite both texts. A refusal leaves the refilled hole empty, and no font has
  // been changed yet that would need restoring.
  if (OnValueDonut && !OnValueDonut(this, AValue, Valeur, Description)) return;
  Dessin.Font().SetStyle({TFontStyle::fsBold});
  Dessin.Font().SetSize(TailleTexteTrou);
  const TSize EValeur = Dessin.TextExtent(Valeur);
  Dessin.Font().SetSize(TailleDescriptionTrou);
  TRect Mesure = Rect(0, 0, Trou.Width(), 0);
  // Measures the wrapped height at the hole's width; size and flags must match those of the final
  // drawing below.
  const Integer HDescription =
      Dessin.DrawText(Description, Mesure, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
  const Integer Haut = Trou.Top + (Trou.Height() - EValeur.cy - HDescription) / 2;
  Dessin.Font().SetSize(TailleTexteTrou);
  // White around dark colours; around light ones, where white would not show, a darker shade of
  // the same colour.
  const TColor Halo = GetCouleurTexteContrastee(AValue->ValColor) == clWhite
                          ? clWhite
                          : AssombrirCouleur(AValue->ValColor, AssombrissementHalo);
  DessinerTexteContour(Dessin, Trou.Left + (Trou.Width() - EValeur.cx) / 2, Haut, Valeur, AValue->ValColor, Halo);
  Dessin.Font().SetSize(TailleDescriptionTrou);
  Dessin.Font().SetColor(clBlack);
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  TRect Zone = Rect(Trou.Left, Haut + EValeur.cy, Trou.Right, Haut + EValeur.cy + HDescription);
  Dessin.DrawText(Description, Zone, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
  Dessin.Font().Assign(Font());
}

// Also sets the two rectangles that mouse and hint handling test, so the icons respond only once
// drawn. Unscaled and 300 wide, the donut icon spans 280 to 296 and the pie icon 260 to 276. The
// current mode is coloured and framed.
void TZvPieGraph::DrawModeIcons(Integer AWidth) {
  TCanvas& Dessin = DrawCanvas();
  const Integer S = ScaleLength(16), M = ScaleLength(4), D = ScaleLength(2);
  FDonutModeRect = Bounds(AWidth - S - M, M, S, S);
  FPieModeRect = Bounds(AWidth - 2 * S - 2 * M, M, S, S);
  const bool Beignet = GetDonutMode();
  for (const bool IconeBeignet : {false, true}) {
    const TRect R = IconeBeignet ? FDonutModeRect : FPieModeRect;
    const TColor Couleur = IconeBeignet == Beignet ? CouleurIconeActive : clSilver;
    Dessin.Pen().SetColor(Couleur);
    Dessin.Brush().SetStyle(TBrushStyle::bsClear);
    Ellipse(R, Opaque, HachurePleine);
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
    Dessin.Brush().SetColor(Couleur);
    Pie(R, AngleIcone, BalayageIcone, Opaque, HachurePleine);
    if (IconeBeignet) {
      TRect Trou = R;
      Trou.Inflate(-2 * D, -2 * D);
      Dessin.Brush().SetColor(GetColor());
      Dessin.Pen().SetColor(GetColor());
      Ellipse(Trou, Opaque, HachurePleine);
    }
    if (IconeBeignet != Beignet) continue;
    TRect Cadre = R;
    Cadre.Inflate(D, D);
    ++Cadre.Right;
    ++Cadre.Bottom;
    DrawFrame(Cadre, CouleurIconeActive);
  }
}

// Inside the circle the angle decides, outside it the label boxes. The exact centre has no angle
// and gives nullptr.
TGraphValue* TZvPieGraph::ValueAt(Integer AX, Integer AY) const {
  const double DX = AX - FCenter.X, DY = AY - FCenter.Y, Distance = std::hypot(DX, DY);
  if (GetDonutMode() && Distance < FHoleRect.Width() / 2.0) return nullptr;
  if (Distance < FRadius) {
    if (Distance == 0) return nullptr;
    double Angle = std::atan2(DY, DX) * 180 / std::numbers::pi;
    if (Angle < 0) Angle += 360;
    return ValueAtAngle(Angle);
  }
  for (TGraphValue* const Valeur : *FValues)
    if (Valeur->ValRect.Contains({AX, AY})) return Valeur;
  return nullptr;
}

TGraphValue* TZvPieGraph::ValueAtAngle(double AAngle) const {
  if (FTotal == 0) return nullptr;
  const bool Horaire = Orientation == TOrientation::ClockWise;
  double A = std::fmod(AAngle, 360);
  if (Horaire) {
    if (A < 0) A += 360;
    A -= FStartAtAngle;
    if (A < 0) A += 360;
  } else {
    if (A > 0) A -= 360;
    A += FStartAtAngle;
    if (A > 0) A -= 360;
  }
  double Cumul = 0;
  for (TGraphValue* const Valeur : *FValues) {
    if (Valeur->ValPieInfo.ValGrouped) continue;
    const double Part = Valeur->ValDoubleFini() * 360 / FTotal;
    Cumul += Horaire ? Part : -Part;
    if (Horaire ? Cumul >= A : Cumul <= A) return Valeur;
  }
  return nullptr;
}

void TZvPieGraph::HighlightValue(TGraphValue* AValue) {
  // Mouse moves arrive in number; only a change of value costs a new picture.
  if (AValue == FHighlighted) return;
  FHighlighted = AValue;
  Repaint();
}

void TZvPieGraph::SelectValue(TGraphValue* AValue, bool AFire) {
  FSelected = nullptr;
  // A pointer that is not in the series, "Autres" included, is never dereferenced and leaves
  // FSelected null. The click handler runs before the repaint, with the value already marked.
  if (AValue && std::find(FValues->begin(), FValues->end(), AValue) != FValues->end()) {
    FSelected = AValue;
    AValue->ValSelected = true;
    if (AFire && OnValueClick) OnValueClick(this, AValue, FCenter.X, FCenter.Y);
  }
  Repaint();
}

void TZvPieGraph::ClearSelection() {
  for (TGraphValue* const Valeur : *FValues)
    Valeur->ValSelected = false;
  FSelected = nullptr;
  Repaint();
}

void TZvPieGraph::SelectNext() { SelectStep(1); }

void TZvPieGraph::SelectPrevious() { SelectStep(-1); }

void TZvPieGraph::SelectStep(Integer APas) {
  const Integer N = FValues->Count();
  if (N == 0) return;
  const auto Position = std::find(FValues->begin(), FValues->end(), FSelected);
  // Adding N keeps the remainder positive: with 4 values, one step back from 0 gives 3, one
  // forward from 3 gives 0. The index is taken before ClearSelection, which resets FSelected. A
  // selected value no longer in the list leads back to the first.
  const Integer I = FSelected && Position != FValues->end() ? (Integer(Position - FValues->begin()) + N + APas) % N : 0;
  ClearSelection();
  SelectValue(FValues->GetValeur(I), true);
}

// For 15 out of 60 the last line reads "15/60 (25.0%)". An empty result, when the handler clears
// the flag, makes HintShow show nothing.
String TZvPieGraph::HintText(TZvPieGraph* APie, TGraphValue* AValue) {
  String Texte = Format(u"%s\r\n%s/%s (%.1f%%)"_s,
                        {AValue->ValName, Nombre(AValue->ValDoubleNoNan()), Nombre(APie->FTotal), AValue->ValPerCent});
  bool Afficher = true;
  if (APie->OnValueHint) APie->OnValueHint(APie, AValue, Afficher, Texte);
  return Afficher ? Texte : String();
}

// Names, shares or both according to DrawLabels and DrawValues; with both off, as in a donut, the
// name alone. The handler has the last word. The hole's description uses this text too.
String TZvPieGraph::LabelText(TGraphValue* AValue) {
  String Texte;
  if (!DrawValues)
    Texte = AValue->ValName;
  else if (DrawLabels)
    Texte = Format(u"%s - (%.2f%%)"_s, {AValue->ValName, AValue->ValPerCent});
  else
    Texte = Format(u"(%.2f%%)"_s, {AValue->ValPerCent});
  if (OnValueDrawTxtEvent) OnValueDrawTxtEvent(this, AValue, Texte);
  return Texte;
}

// Claims the arrows for KeyDown, which would otherwise serve to move the focus between controls.
bool TZvPieGraph::WantSpecialKey(Word AKey, TShiftState AShift) {
  return AKey == VK_LEFT || AKey == VK_RIGHT || TZvDoubleBufferedCtrl::WantSpecialKey(AKey, AShift);
}

void TZvPieGraph::KeyDown(Word& AKey, TShiftState AShift) {
  if (AKey == VK_LEFT || AKey == VK_RIGHT) {
    if (AKey == VK_LEFT)
      SelectNext();
    else
      SelectPrevious();
    // Zero marks the key as handled.
    AKey = 0;
    return;
  }
  TZvDoubleBufferedCtrl::KeyDown(AKey, AShift);
}

void TZvPieGraph::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TZvDoubleBufferedCtrl::MouseMove(AShift, AX, AY);
  // Over an icon the current highlight is left as it is.
  if (PieIcon({AX, AY}) || DonutIcon({AX, AY})) {
    SetCursor(crHandPoint);
    return;
  }
  SetCursor(crDefault);
  HighlightValue(ValueAt(AX, AY));
}

void TZvPieGraph::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TZvDoubleBufferedCtrl::MouseDown(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft) return;
  // Kept for MouseUp, which needs it to recognise a double click.
  FMouseDownPos = {AX, AY};
  if (CanFocus()) SetFocus();
  if (PieIcon({AX, AY})) SetDonutMode(false);
  if (DonutIcon({AX, AY})) SetDonutMode(true);
}

// Clicks are raised on release. With a double-click handler, the first release still raises
// OnValueClick at once and the second raises OnValueDblClick instead. Resetting the tick then
// keeps a third click from pairing with the second.
void TZvPieGraph::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TZvDoubleBufferedCtrl::MouseUp(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft || (!OnValueDblClick && !OnValueClick)) return;
  TGraphValue* const Valeur = ValueAt(AX, AY);
  if (!Valeur) return;
  if (!OnValueDblClick) {
    OnValueClick(this, Valeur, AX, AY);
    return;
  }
  if (EstDoubleClic(FLastClickTick, {AX, AY}, FMouseDownPos)) {
    FLastClickTick = 0;
    OnValueDblClick(this, Valeur, AX, AY);
    return;
  }
  FLastClickTick = THorlogeApplication::Maintenant();
  if (OnValueClick) OnValueClick(this, Valeur, AX, AY);
}

// 0 and 360 are the same direction, so each end continues from the other: below 0 comes 354, after
// 360 comes 6. From 357 a step forward is clamped to 360, a step back from 3 gives 357.
void TZvPieGraph::RotateByWheel(Integer AWheelDelta) {
  if (AWheelDelta < 1)
    SetStartAtAngle(FStartAtAngle <= 0 ? 360 - PasMolette : FStartAtAngle - PasMolette);
  else
    SetStartAtAngle(FStartAtAngle >= 360 ? PasMolette : FStartAtAngle + PasMolette);
}

bool TZvPieGraph::DoMouseWheel(TShiftState, Integer AWheelDelta, TPoint AMousePos) {
  RotateByWheel(AWheelDelta);
  // The pie has turned under a still pointer, so the hovered value is looked up again. The
  // explicit repaint is needed because HighlightValue does nothing when the value is unchanged.
  HighlightValue(ValueAt(AMousePos.X, AMousePos.Y));
  Repaint();
  return true;
}

void TZvPieGraph::MouseLeave() {
  TZvDoubleBufferedCtrl::MouseLeave();
  HighlightValue(nullptr);
}

bool TZvPieGraph::HintShow(THintInfo& AHintInfo) {
  const TPoint Point = AHintInfo.CursorPos;
  AHintInfo.HintMaxWidth = LargeurBulle;
  AHintInfo.HideTimeout = DelaiMasquageBulle;
  String Texte;
  // Icons are tested before values, as in MouseMove.
  if (PieIcon(Point))
    Texte = ZvPieGraph_RS_PieMode;
  else if (DonutIcon(Point))
    Texte = ZvPieGraph_RS_DonutMode;
  else if (TGraphValue* const Valeur = ValueAt(Point.X, Point.Y))
    Texte = HintText(this, Valeur);
  AHintInfo.ReshowTimeout = Texte.isEmpty() ? 0 : DelaiReaffichageBulle;
  AHintInfo.HintStr = Texte.isEmpty() ? Texte : TexteBulleBrut(Texte);
  return true;
}
