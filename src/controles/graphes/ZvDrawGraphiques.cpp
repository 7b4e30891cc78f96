/*
 * Works out the layout of the graph, runs the drawing steps in order and converts between pixels,
 * abscissae and values. DrawBuffer measures the text height, then DrawGraph goes from the ordinate
 * range to the legend, the plot rectangle, the slot width, the visible abscissae and the slots of
 * the values before it paints. The layout steps leave their results in fields that later steps
 * read, so their order matters. AbsToX, ValToY, XToAbs, YToVal and ValueAt read the same state and
 * so answer for the last drawing. The settings' setters and AddSerie end in Repaint, which starts
 * that path again.
 */
#include "controles/graphes/ZvDrawGraphiques.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr TColor CouleurGraphique = 0xF8F8F8;
constexpr double ElargissementValeursEgales = 0.1;
constexpr Integer EpaisseurCadreSelection = 2;

// The product is taken in double, so it cannot overflow an Integer, and halves round away from
// zero: 10 scaled by 120/96 is 12.5 and gives 13.
Integer Echelle(Integer AValeur, Integer AM, Integer AD) { return Integer(std::lround(double(AValeur) * AM / AD)); }

}  // namespace

TZvDrawGraphique::TZvDrawGraphique(TComponent* AOwner)
    : TZvDoubleBufferedCtrl(AOwner),
      FSeries(new TSeries),
      FGraphBarSizes(this),
      FGraphColors(this),
      FGraphStrings(this),
      FGraphAxisOptions(this),
      FGraphDrawOptions(this) {
  SetColor(CouleurGraphique);
  TFont Police;
  Police.Assign(Font());
  Police.SetStyle({TFontStyle::fsBold});
  SetFont(Police);
}

TZvDrawGraphique::~TZvDrawGraphique() = default;

void TZvDrawGraphique::Assign(TZvDrawGraphique& ASource) {
  SetColor(ASource.GetColor());
  SetFont(ASource.Font());
  SetShowHint(ASource.GetShowHint());
  FSeries->Assign(*ASource.FSeries);
  ASource.FGraphAxisOptions.AssignTo(FGraphAxisOptions);
  ASource.FGraphBarSizes.AssignTo(FGraphBarSizes);
  ASource.FGraphColors.AssignTo(FGraphColors);
  ASource.FGraphDrawOptions.AssignTo(FGraphDrawOptions);
  ASource.FGraphStrings.AssignTo(FGraphStrings);
}

void TZvDrawGraphique::Loaded() {
  TZvDoubleBufferedCtrl::Loaded();
  if (!ComponentState().Contient(TComponentStateItem::csDesigning)) return;
  // Emptied first, so that loading again does not pile up samples.
  FSeries->Vider();
  struct TEchantillon {
    const char16_t* Nom;
    TColor Couleur;
    TypeGenreSerie Genre;
    double Valeurs[4];
  };
  const TEchantillon Echantillons[] = {
      {u"Sample Bars", clRed, TypeGenreSerie::gsBarres, {15, -5, 30, 5}},
      {u"Sample Dots", clBlue, TypeGenreSerie::gsPoints, {20, 10, 15, -10}},
      {u"Sample Bkgs", clSilver, TypeGenreSerie::gsFonds, {4, 8, 12, -5}},
  };
  for (const TEchantillon& Echantillon : Echantillons) {
    TSerie* const Serie = NewSerie(String::fromUtf16(Echantillon.Nom), Echantillon.Couleur, Echantillon.Genre);
    // Count is read before the value is added, so the captions run from DESIGN 1 to DESIGN 4.
    for (const double Valeur : Echantillon.Valeurs)
      Serie->AjouterValeurCouleurSerie(Format(u"DESIGN %d"_s, {Serie->Count() + 1}), Valeur);
  }
}

void TZvDrawGraphique::ChangeScale(Integer AM, Integer AD) {
  TZvDoubleBufferedCtrl::ChangeScale(AM, AD);
  FMargin = Echelle(FMargin, AM, AD);
  FBottomMargin = Echelle(FBottomMargin, AM, AD);
  FMarkerOffset = Echelle(FMarkerOffset, AM, AD);
  FAbsLabelIndent = Echelle(FAbsLabelIndent, AM, AD);
}

// Repaint rebuilds the picture at once when the control is ready; several settings changed
// together belong between BeginUpdate and EndUpdate, or each one costs a rebuild.
void TZvDrawGraphique::SetGraphAxisOptions(const TGraphAxisOptions& AValue) {
  AValue.AssignTo(FGraphAxisOptions);
  Repaint();
}

void TZvDrawGraphique::SetGraphBarSizes(const TBarSizes& AValue) {
  AValue.AssignTo(FGraphBarSizes);
  Repaint();
}

void TZvDrawGraphique::SetGraphColors(const TGraphColors& AValue) {
  AValue.AssignTo(FGraphColors);
  Repaint();
}

void TZvDrawGraphique::SetGraphDrawOptions(const TGraphDrawOptions& AValue) {
  AValue.AssignTo(FGraphDrawOptions);
  Repaint();
}

void TZvDrawGraphique::SetGraphStrings(const TGraphStrings& AValue) {
  AValue.AssignTo(FGraphStrings);
  Repaint();
}

TSerie* TZvDrawGraphique::NewSerie(const String& AName, TColor AColor, TypeGenreSerie AGenre) {
  auto* const Serie = new TSerie;
  Serie->FNom = AName;
  Serie->FCouleur = AColor;
  Serie->FGenre = AGenre;
  Serie->FEpaisseurTrait = 1;
  // Added last, since AddSerie repaints and the drawing reads the name, colour and kind set above.
  AddSerie(Serie);
  return Serie;
}

void TZvDrawGraphique::AddSerie(TSerie* ASerie) {
  FSeries->Add(ASerie);
  Repaint();
}

std::vector<TZvDrawGraphique::TAbscisse>& TZvDrawGraphique::GetAbscisses() {
  EnsureAbscisses();
  return FAbscisses;
}

// The list only grows: when the series get shorter, the texts and colours of the extra abscissae
// are kept. Loops must therefore stop at FNbAbs, not at the size of the list. Growing may move the
// records, so a reference to one does not outlast this call.
void TZvDrawGraphique::EnsureAbscisses() {
  FNbAbs = MaxValueCount();
  while (Integer(FAbscisses.size()) < FNbAbs)
    FAbscisses.push_back(TAbscisse::Default(String()));
}

Integer TZvDrawGraphique::MaxValueCount() const {
  Integer Resultat = 0;
  for (const TSerie* Serie : *FSeries)
    Resultat = std::max(Resultat, Serie->Count());
  return Resultat;
}

bool TZvDrawGraphique::Empile() const {
  return FGraphDrawOptions.GetDrawBarStyle() == TGraphDrawOptions::TDrawBarStyle::bsRepartition;
}

// The list is built with false so that freeing it leaves the graph's series alive. Background
// series are left out.
TPossede<TSeries> TZvDrawGraphique::OrderedSeries(Integer& ANbBar) const {
  TPossede<TSeries> Resultat(new TSeries(false));
  for (const TypeGenreSerie Genre : {TypeGenreSerie::gsBarres, TypeGenreSerie::gsPoints})
    for (TSerie* const Serie : *FSeries)
      if (Serie->FGenre == Genre) Resultat->Add(Serie);
  ANbBar = BarSeriesCount();
  return Resultat;
}

// At least 1, even with dots alone, because CalcAbsWidth divides by it. Stacked bars share one
// slot.
Integer TZvDrawGraphique::BarSeriesCount() const {
  if (Empile()) return 1;
  Integer Resultat = 0;
  for (const TSerie* Serie : *FSeries)
    if (Serie->FGenre == TypeGenreSerie::gsBarres) ++Resultat;
  return std::max(1, Resultat);
}

void TZvDrawGraphique::CalcAutoOrds() {
  TGraphAxisOptions& Axes = FGraphAxisOptions;
  if (!Axes.FAutoOrds) {
    if (Empile()) Axes.FMinOrd = 0;
    return;
  }
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  FNbAbs = MaxValueCount();
  double Min = NaN, Max = NaN;
  // One total per abscissa over the bar series: bars of 15 and 5 at the first abscissa give 20.
  // The size comes from the longest series, so every index below is in range.
  FAbsSums.assign(std::size_t(FNbAbs), 0);
  for (const TSerie* Serie : *FSeries)
    if (Serie->FGenre == TypeGenreSerie::gsBarres)
      for (Integer I = 0; I < Serie->Count(); ++I)
        FAbsSums[std::size_t(I)] += Serie->GetValeur(I)->ValDoubleNoNan();
  // Stacked, the highest total is the maximum and Min stays NaN, which becomes 0 at the end.
  if (Empile()) {
    for (const double Somme : FAbsSums)
      if (std::isnan(Max) || Somme > Max) Max = Somme;
  } else {
    for (const TSerie* Serie : *FSeries)
      for (const TGraphValue* Valeur : *Serie) {
        const double V = Valeur->ValDouble;
        if (std::isnan(V)) continue;
        if (std::isnan(Max) || V > Max) Max = V;
        if (std::isnan(Min) || V < Min) Min = V;
      }
    // A single repeated value would give a range without height: all at 50 become 45 to 55, all at
    // -50 become -55 to -45. All at 0 stay 0 to 0, a case ValToY and YToVal test for.
    if (!std::isnan(Min) && Min == Max) {
      Min -= ElargissementValeursEgales * std::abs(Min);
      Max += ElargissementValeursEgales * std::abs(Max);
    }
  }
  Axes.FMinOrd = std::isnan(Min) ? 0 : Min;
  Axes.FMaxOrd = std::isnan(Max) ? 0 : Max;
}

void TZvDrawGraphique::DrawBuffer(Integer, Integer) {
  // Measured before anything else, since the margins, the title and the legend are sized from it.
  FTextHeight = DrawCanvas().TextHeight(u"0"_s);
  DrawGraph();
}

void TZvDrawGraphique::DrawGraph() {
  TCanvas& Dessin = DrawCanvas();
  // A narrow plot area lowers the bar space for this drawing only.
  const Integer BarSpace = FGraphBarSizes.FBarSpace;
  // The guard covers a step that throws; the normal path already restores the space before the
  // axes and the legend are drawn.
  const TALaSortie RetablirBarSpace([this, BarSpace] { FGraphBarSizes.FBarSpace = BarSpace; });
  EnsureAbscisses();
  CalcAutoOrds();
  CalcLegendSize();
  CalcGraphTopBottom();
  ClampLegendHeight();
  CalcGraphLeftRight();
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  Dessin.Brush().SetColor(FGraphColors.GetGraphBkgClr());
  Dessin.FillRect(FGraphRect);
  CalcAbsWidth();
  // Metafile output leaves FFirstAbs and FLastAbs as they stand.
  if (!IsMetafileOutput()) CalcVisibleRange();
  CalcValueDomains();
  DrawAbsBackgrounds();
  DrawBackgroundSeries();
  DrawAbscissae();
  // Full ordinate lines go under the series; without them, the ordinates are drawn after the
  // series instead.
  if (FGraphAxisOptions.GetDrawOrdsLines()) DrawOrdinates();
  DrawSeries();
  DrawBkgValueTexts();
  if (!FGraphAxisOptions.GetDrawOrdsLines()) DrawOrdinates();
  // The plot area ends at the last visible slot: origin 40, slots of 30 and five visible give 190.
  // What lies to its right is wiped in the control's colour, so the legend must come later.
  // Without abscissae AbsToX gives FOriginX and the area closes.
  const Integer XFin = AbsToX(FLastAbs + 1, true);
  if (XFin < FGraphRect.Right) {
    FGraphRect.Right = XFin;
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
    Dessin.Brush().SetColor(GetColor());
    Dessin.FillRect(Rect(XFin + 1, FGraphRect.Top, GetBufferRect().Right, FGraphRect.Bottom + 1));
  }
  UpdateScrollBar();
  FGraphBarSizes.FBarSpace = BarSpace;
  const TColor Axe = FGraphColors.GetAxisColor();
  DrawAbsLine(0, Axe, TPenStyle::psSolid);
  DrawOrdLine(0, Axe, TPenStyle::psSolid);
  DrawLegend();
  DrawMeanMedianLines();
  DrawTitle();
  if (IsMetafileOutput() || !FSelected) return;
  const Integer Epaisseur = ScaleLength(EpaisseurCadreSelection);
  TRect Cadre = GetBufferRect();
  // The pen is centred on the outline, so moving in by half its width keeps the frame inside the
  // buffer: 1 pixel for a width of 2.
  Cadre.Inflate(-(Epaisseur / 2), -(Epaisseur / 2));
  Dessin.Pen().SetColor(FGraphColors.GetSelectedFrameColor());
  Dessin.Pen().SetWidth(Epaisseur);
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  Dessin.Rectangle(Cadre);
  Dessin.Pen().SetWidth(1);
}

void TZvDrawGraphique::CalcLegendSize() {
  FLegendSize = {};
  if (!FGraphDrawOptions.GetShowLegend()) return;
  TCanvas& Dessin = DrawCanvas();
  // Names 60 and 80 wide and 15 high, with a text height of 15 and a margin of 20, give a width of
  // 80 + 15 + 20 = 115 and a height of 2 × 16 = 32.
  for (const TSerie* Serie : *FSeries) {
    const TSize Taille = Dessin.TextExtent(Serie->FNom);
    FLegendSize.cx = std::max(FLegendSize.cx, Taille.cx + FTextHeight);
    FLegendSize.cy += Taille.cy + 1;
  }
  FLegendSize.cx += FMargin;
}

void TZvDrawGraphique::ClampLegendHeight() {
  if (FGraphRect.Top + FLegendSize.cy > FGraphRect.Bottom) FLegendSize.cy = FGraphRect.Height();
}

void TZvDrawGraphique::CalcOrdValues() {
  FOrdValues.clear();
  TGraphAxisOptions& Axes = FGraphAxisOptions;
  double Min = Axes.FMinOrd, Max = Axes.FMaxOrd;
  // The bounds are worked on as copies and written back only for an automatic range, so one set by
  // hand stays as set.
  if (CalculerGraduations(FSeries.Get(), Min, Max, FOrdValues, Axes.FNbMinOrdLines, Axes.FAutoOrds) && Axes.FAutoOrds) {
    Axes.FMinOrd = Min;
    Axes.FMaxOrd = Max;
  }
  FOrdLabelWidth = 0;
  for (const double Graduation : FOrdValues)
    FOrdLabelWidth = std::max(FOrdLabelWidth, DrawCanvas().TextWidth(FormatOrd(Graduation)));
}

void TZvDrawGraphique::CalcGraphTopBottom() {
  FGraphRect.Top = FTextHeight;
  // With a text height of 15, the top is 15, or 37 under a title (22.5 is cut to 22).
  if (!FGraphStrings.GetTitle().isEmpty()) FGraphRect.Top += Integer(1.5 * FTextHeight);
  const Integer BasTampon = GetBufferRect().Bottom;
  FGraphRect.Bottom = BasTampon;
  if (!FGraphStrings.GetAbsString().isEmpty()) FGraphRect.Bottom -= FTextHeight;
  // Must come before the test on GetMinOrd below, because it can change the minimum.
  CalcOrdValues();
  if (FGraphDrawOptions.GetDrawAbsValues()) {
    const TVerticalAlignment Alignement = FGraphAxisOptions.GetAbsLabelVAlignment();
    if (Alignement == TVerticalAlignment::taAlignBottom ||
        (Alignement == TVerticalAlignment::taVerticalCenter && FGraphAxisOptions.GetMinOrd() >= 0))
      FGraphRect.Bottom -= FTextHeight;
  }
  // Kept only when neither the axis text nor the labels took a line at the bottom.
  if (FGraphRect.Bottom == BasTampon) FGraphRect.Bottom -= FBottomMargin;
}

void TZvDrawGraphique::CalcGraphLeftRight() {
  FOriginX = FOrdLabelWidth + (FGraphStrings.GetOrdString().isEmpty() ? 1 : 2) * FTextHeight;
  FGraphRect.Left = FOriginX;
  const TRect Tampon = GetBufferRect();
  FGraphRect.Right = Tampon.Right - FMargin;
  if (FGraphDrawOptions.GetShowLegend()) {
    FGraphRect.Right -= FLegendSize.cx;
  } else {
    for (const TSerie* Serie : *FSeries)
      if (Serie->FAfficherMoyenne) {
        FGraphRect.Right -= 2 * FMargin;
        break;
      }
  }
  // The zero line sits on the edge nearest zero, or inside when the range straddles it: -50 to 150
  // over 200 pixels gives a share of -50, so 50 pixels above the bottom.
  const double Min = FGraphAxisOptions.GetMinOrd(), Max = FGraphAxisOptions.GetMaxOrd();
  if (Min >= 0)
    FZeroY = FGraphRect.Bottom;
  else if (Max <= 0)
    FZeroY = FGraphRect.Top;
  else {
    // Halves, so that a range past the largest double still gives its share of the height; an infinite bound
    // gives none (infinity over infinity), and the zero line stays at the bottom as a value out of range does.
    const double Part = Min / 2 / (Max / 2 - Min / 2) * FGraphRect.Height();
    FZeroY = FGraphRect.Bottom + (std::isnan(Part) ? 0 : Integer(std::nearbyint(Part)));
  }
  if (FGraphRect.Width() > Tampon.Width() || FGraphRect.Width() < 0) FGraphRect.Right = FGraphRect.Left;
}

// Width 400, five abscissae, two bars, space 4 and pen 1 give a first slot of 70, then bars of (70
// - 8) / 2 = 31. With a maximum of 20, the slot shrinks to 8 + 40 + 1 = 49.
void TZvDrawGraphique::CalcAbsWidth() {
  const Integer W = FGraphRect.Width();
  FAbsWidth = W;
  if (FNbAbs == 0) return;
  const Integer N = BarSeriesCount();
  TBarSizes& Tailles = FGraphBarSizes;
  const Integer S = Tailles.FBarSpace, P = FGraphAxisOptions.GetPenWidth();
  FAbsWidth = std::max(N + 2 * S, (W - 2 * P - 2 * S * FNbAbs) / FNbAbs - P);
  Integer B = (FAbsWidth - 2 * S) / N;
  B = Tailles.FMin > B ? Tailles.FMin : std::max(1, B);
  // Applied after the minimum, so the maximum wins when they conflict; 0 means no maximum.
  if (Tailles.FMax > 0) B = std::min(B, Tailles.FMax);
  FAbsWidth = 2 * S + N * B + P;
  if (FAbsWidth <= W) return;
  FAbsWidth = W;
  // Gives up space to leave the bars a pixel each: width 10, four bars and space 5 lower the space
  // to 3.
  if (W - 2 * S < N) Tailles.FBarSpace = (W - N) / 2;
}

void TZvDrawGraphique::CalcVisibleRange() {
  const Integer W = FGraphRect.Width();
  Integer K = FNbAbs;
  // Finds how many whole slots fit, at least one, in 64 bits against overflow: slots of 49 in 400
  // pixels give 8. With 20 abscissae, the first is then held to 12 at most, so that the last page
  // stays full.
  while (K > 1 && Int64(K) * FAbsWidth > W)
    --K;
  if (FNbAbs > 0 && K < FNbAbs) {
    FFirstAbs = std::min(FFirstAbs, FNbAbs - K);
    FLastAbs = FFirstAbs + K - 1;
    FVisibleAbsCount = K;
  } else if (FNbAbs > 0 && FFirstAbs == 0) {
    FLastAbs = FNbAbs - 1;
    FVisibleAbsCount = FNbAbs;
  } else {
    // Reached when everything fits again after scrolling, or with no abscissa; FLastAbs is then
    // -1.
    SetScrollBarVisible(false);
    FFirstAbs = 0;
    FLastAbs = FNbAbs - 1;
  }
}

void TZvDrawGraphique::CalcValueDomains() {
  if (FNbAbs <= 0) return;
  const Integer P = FGraphAxisOptions.GetPenWidth();
  for (Integer I = 0; I < FNbAbs; ++I)
    FAbscisses[std::size_t(I)].AbsDomain =
        I < FFirstAbs ? TGraphValue::TDomain{} : TGraphValue::TDomain{AbsToX(I, true), AbsToX(I + 1, true) - P + 1};
  // Values before the first visible one keep an empty slot: neither drawn nor hit.
  for (const TSerie* Serie : *FSeries) {
    Integer I = 0;
    for (TGraphValue* const Valeur : *Serie) {
      Valeur->ValDomain = FAbscisses[std::size_t(I++)].AbsDomain;
      // Cleared so that a value not drawn this time does not keep its previous place.
      Valeur->ValRect = {};
    }
  }
}

Integer TZvDrawGraphique::AbsToX(Integer APos, bool ARelative) const {
  if (FNbAbs <= 0 || FAbsWidth <= 0) return FOriginX;
  // With FFirstAbs 3, origin 40 and slots of 50, position 5 is at 140; positions scrolled off the
  // left all give the origin.
  return FOriginX + std::max(0, APos - (ARelative ? FFirstAbs : 0)) * FAbsWidth;
}

Integer TZvDrawGraphique::ValToY(double AValue) const {
  const double Min = FGraphAxisOptions.GetMinOrd(), Max = FGraphAxisOptions.GetMaxOrd();
  if (Max == Min || std::isnan(AValue)) return FZeroY;
  const Integer Top = FGraphRect.Top, Bottom = FGraphRect.Bottom;
  // When the range straddles zero, each side is scaled from the zero line. For -50 to 150 between
  // rows 0 and 200, zero is at 150, 75 at row 75 and -25 at row 175. Otherwise the scale starts at
  // the bound nearest zero: in 10 to 30, 20 falls halfway.
  const bool Autour = Max > 0 && Min < 0;
  // A range wider than a double holds (1E308 to -1E308) gives offsets no integer holds, or none: they stop far
  // outside any plot area, or at zero.
  const auto Pixels = [](double ADecalage) {
    return std::isnan(ADecalage) ? 0 : Integer(std::clamp(ADecalage, -1E7, 1E7));
  };
  if (AValue < 0) {
    if (Min == 0 || Bottom < FZeroY) return FZeroY;
    return FZeroY +
           Pixels(Autour ? (Bottom - FZeroY) * AValue / Min : (Bottom - FZeroY) * (AValue - Max) / (Min - Max));
  }
  if (Max == 0 || FZeroY < Top) return FZeroY;
  return FZeroY - Pixels(Autour ? (FZeroY - Top) * AValue / Max : (FZeroY - Top) * (AValue - Min) / (Max - Min));
}

double TZvDrawGraphique::XToAbs(Integer AX) const {
  if (AX <= 0 || FNbAbs <= 0 || FAbsWidth == 0) return 0;
  // The fraction is the place within the slot: with FFirstAbs 3, origin 40 and slots of 50, 165
  // gives 5.5.
  return FFirstAbs + double(AX - FOriginX) / FAbsWidth;
}

double TZvDrawGraphique::YToVal(Integer AY) const {
  const double Min = FGraphAxisOptions.GetMinOrd(), Max = FGraphAxisOptions.GetMaxOrd();
  if (AY <= 0 || Max == Min) return 0;
  // A plot area without height, or a range on one pixel row, has no number per pixel.
  const auto Quotient = [](double ANumerateur, double ADenominateur) {
    return ADenominateur == 0 ? 0 : ANumerateur / ADenominateur;
  };
  // Reverses ValToY, measuring against the rows it gives for the bounds so that both round alike:
  // for -50 to 150 between rows 0 and 200, row 175 gives -50 × 25 / 50 = -25.
  if (Max > 0 && Min < 0) {
    if (AY < FZeroY) return Max * Quotient(FZeroY - AY, FZeroY - ValToY(Max));
    return Min * Quotient(AY - FZeroY, ValToY(Min) - FZeroY);
  }
  // Here FZeroY is an edge of the area and stands for the bound nearest zero: for 10 to 30 over
  // 200 pixels, 100 above the bottom gives 20.
  const double Pixels = ValToY(Min) - ValToY(Max);
  if (Max > 0) return Min + (Max - Min) * Quotient(FZeroY - AY, Pixels);
  return Max + (Min - Max) * Quotient(AY - FZeroY, Pixels);
}

TGraphValue* TZvDrawGraphique::ValueAt(Integer AX, Integer AY) const {
  Integer NbBarres;
  const TPossede<TSeries> Ordonnees = OrderedSeries(NbBarres);
  // Backwards through the drawing order, so that dots come before bars and the later series wins
  // where two overlap.
  for (Integer I = Ordonnees->Count() - 1; I >= 0; --I)
    for (TGraphValue* const Valeur : *Ordonnees->GetSerie(I))
      if (Valeur->ValRectMin().Contains({AX, AY})) return Valeur;
  return nullptr;
}
