// The axes, their labels and captions, the legend and the title of the bar and curve graph, and the text
// routines they share with the series.

#include "controles/graphes/ZvDrawGraphiques.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "controles/graphes/ZvGraphDrawFunctions.h"

#include "plateforme/Nombres.h"

#include <QPainter>

namespace {

// Length in pixels of the graduation marks. DrawAbsTick draws it downwards from the zero line,
// DrawOrdTick counts it rightwards from FOriginX.
constexpr Integer LongueurGraduation = 5;
constexpr Byte OpaciteFondEtiquette = 100;
constexpr Cardinal AssombrissementSymbole = 80;
constexpr Integer FlecheBas = 3;
const String PointsSuspension = u"..."_s;

}  // namespace

// APos counts from 1 while FAbscisses counts from 0, so position 3 reads FAbscisses[2]. A position
// outside the list, or one without text, falls back to its number. The event comes last and can
// replace the text, even by an empty one, in which case DrawAbscissae writes no label.
String TZvDrawGraphique::FormatAbs(Integer APos) {
  String Texte;
  if (APos >= 1 && APos <= Integer(FAbscisses.size())) Texte = FAbscisses[std::size_t(APos - 1)].AbsText;
  if (Texte.isEmpty()) Texte = String::number(APos);
  if (OnAbsTxtEvt) OnAbsTxtEvt(this, APos, Texte);
  return Texte;
}

// The handler receives the default text by way of Texte and can rewrite it before the label is
// drawn.
String TZvDrawGraphique::FormatOrd(double AValue) {
  String Texte = FloatToStr(AValue);
  if (OnOrdTxtEvt) OnOrdTxtEvt(this, AValue, Texte);
  return Texte;
}

void TZvDrawGraphique::DrawAbsBackgrounds() {
  TCanvas& Dessin = DrawCanvas();
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  for (const TAbscisse& Abscisse : FAbscisses) {
    // clNone means that the column has no background of its own, so whatever is already on the
    // canvas stays visible there.
    if (Abscisse.AbsBkgBrushColor == clNone) continue;
    Dessin.Brush().SetColor(Abscisse.AbsBkgBrushColor);
    Dessin.FillRect(Rect(Abscisse.AbsDomain.X1, FGraphRect.Top, Abscisse.AbsDomain.X2, FGraphRect.Bottom));
  }
}

void TZvDrawGraphique::DrawAbscissae() {
  const bool Lignes = FGraphAxisOptions.GetDrawAbsLines(), Valeurs = FGraphDrawOptions.GetDrawAbsValues();
  // FFirstAbs and FLastAbs are indexes from 0, positions count from 1: with 0 and 4, the loop
  // handles positions 1 to 5. Full lines take precedence over ticks, and ticks appear only along
  // with the values.
  for (Integer A = FFirstAbs + 1; A <= FLastAbs + 1; ++A) {
    if (Lignes)
      DrawAbsLine(A, FGraphColors.GetAbsColor(), TPenStyle::psSolid);
    else if (Valeurs)
      DrawAbsTick(A);
    if (!Valeurs) continue;
    const String Texte = FormatAbs(A);
    if (!Texte.isEmpty()) DrawAbsLabel(A, Texte);
  }
  // The loop starts at position 1 at the lowest, so the label of the origin is written apart. It
  // has a meaning only when labels belong to lines rather than to the spaces between them, and
  // only while the first column is in view.
  const String Abs0 = FGraphStrings.GetAbs0String();
  if (!Abs0.isEmpty() && Valeurs && FGraphAxisOptions.GetAbsLabelOnAbsLine() && FFirstAbs == 0) DrawAbsLabel(0, Abs0);
}

// Draws the vertical line of a position over the whole ordinate range. A position past the right
// edge is dropped, and clNone stands for the usual abscissa colour. On return the pen is solid and
// in the axis colour again, but it keeps the axis width.
void TZvDrawGraphique::DrawAbsLine(Integer APos, TColor AColor, TPenStyle AStyle) {
  const Integer X = AbsToX(APos, true);
  if (X > FGraphRect.Right) return;
  TCanvas& Dessin = DrawCanvas();
  Dessin.Pen().SetWidth(FGraphAxisOptions.GetPenWidth());
  Dessin.Pen().SetStyle(AStyle);
  // The control's colour fills the gaps of a dotted line.
  if (AStyle == TPenStyle::psDot) Dessin.Brush().SetColor(GetColor());
  Dessin.Pen().SetColor(AColor == clNone ? FGraphColors.GetAbsColor() : AColor);
  Dessin.MoveTo(X, ValToY(FGraphAxisOptions.GetMinOrd()));
  Dessin.LineTo(X, ValToY(FGraphAxisOptions.GetMaxOrd()));
  Dessin.Pen().SetStyle(TPenStyle::psSolid);
  Dessin.Pen().SetColor(FGraphColors.GetAxisColor());
}

// The mark starts on the zero line, not at the bottom of the graph, so it moves with FZeroY when
// the graph has negative values.
void TZvDrawGraphique::DrawAbsTick(Integer APos) {
  const Integer X = AbsToX(APos, true);
  if (X > FGraphRect.Right) return;
  TCanvas& Dessin = DrawCanvas();
  Dessin.Pen().SetWidth(FGraphAxisOptions.GetPenWidth());
  Dessin.Pen().SetStyle(TPenStyle::psSolid);
  Dessin.Pen().SetColor(FGraphColors.GetAxisColor());
  Dessin.MoveTo(X, FZeroY);
  Dessin.LineTo(X, FZeroY + LongueurGraduation);
}

// Writes the label in a box two text lines high. A label on its line starts at that line and is as
// wide as the column before it; otherwise it is centred between the previous line and its own. The
// origin has no previous line, so its box starts at the left edge, past the pen width and the
// indent.
void TZvDrawGraphique::DrawAbsLabel(Integer APos, const String& AText) {
  TCanvas& Dessin = DrawCanvas();
  // The centred alignment keeps this value, which puts the label just under the zero line.
  Integer Y0 = FZeroY;
  switch (FGraphAxisOptions.GetAbsLabelVAlignment()) {
  case TVerticalAlignment::taAlignTop: Y0 = FGraphRect.Top - FTextHeight; break;
  case TVerticalAlignment::taAlignBottom: Y0 = FGraphRect.Bottom; break;
  case TVerticalAlignment::taVerticalCenter: break;
  }
  Dessin.Font().SetColor(FGraphColors.GetGraphTxtColor());
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  const bool SurLigne = FGraphAxisOptions.GetAbsLabelOnAbsLine();
  TRect R;
  Cardinal Alignement = DT_LEFT;
  if (APos <= 0) {
    const Integer X = FGraphRect.Left + FGraphAxisOptions.GetPenWidth() + FAbsLabelIndent;
    R = Rect(X, Y0, X + FAbsWidth, Y0 + 2 * FTextHeight);
  } else {
    const Integer X2 = AbsToX(APos, true), X1 = AbsToX(APos - 1, true);
    R = SurLigne ? Rect(X2, Y0, X2 + (X2 - X1), Y0 + 2 * FTextHeight) : Rect(X1, Y0, X2, Y0 + 2 * FTextHeight);
    if (!SurLigne) Alignement = DT_CENTER;
  }
  const Cardinal Format = Alignement | DT_WORDBREAK | DT_NOPREFIX;
  TRect Texte = R;
  // The returned height of the text serves to size the frame below. R itself is kept apart,
  // because the frame and the second writing both start from it.
  const Integer Hauteur = Dessin.DrawText(AText, Texte, Format);
  // A frame needs the data of an abscissa and a label placed between two lines, so labels on lines
  // and the origin stop here.
  if (SurLigne || APos < 1 || APos > Integer(FAbscisses.size())) return;
  const TAbscisse& Abscisse = FAbscisses[std::size_t(APos - 1)];
  if (Abscisse.AbsPenClr == clNone && Abscisse.AbsLblBrushColor == clNone) return;
  const TColor Crayon = Abscisse.AbsPenClr != clNone ? Abscisse.AbsPenClr : Abscisse.AbsLblBrushColor;
  // The frame follows the text but stays within the box. With a text height of 14 the box is 28
  // high: a one-line text of 14 gets a frame of 14, while a wrapped text of 42 is framed at 28.
  const TRect Cadre = Rect(R.Left, R.Top, R.Right, R.Top + std::min(Hauteur, R.Height()));
  // Without a background colour, the brush is still clear from above and Rectangle leaves just the
  // outline, in the abscissa's own pen style.
  if (Abscisse.AbsLblBrushColor == clNone) {
    Dessin.Pen().SetColor(Crayon);
    Dessin.Pen().SetStyle(Abscisse.AbsPenStyle);
    Dessin.Rectangle(Cadre);
    Dessin.Pen().SetStyle(TPenStyle::psSolid);
  } else {
    RemplirRectTransparent(Dessin, OpaciteFondEtiquette, Cadre, Crayon, Abscisse.AbsLblBrushColor);
  }
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  // The text is written again because the frame was painted over the first writing.
  Texte = R;
  Dessin.DrawText(AText, Texte, Format);
}

// Draws the graduations that fall inside the graph, then the captions of both axes. The zero
// graduation gets a full line in the axis colour whatever the options say; the others get a line
// or a tick depending on GetDrawOrdsLines.
void TZvDrawGraphique::DrawOrdinates() {
  for (const double Graduation : FOrdValues) {
    const Integer Y = ValToY(Graduation);
    if (Y < FGraphRect.Top || Y > FGraphRect.Bottom) continue;
    if (Graduation == 0)
      DrawOrdLine(0, FGraphColors.GetAxisColor(), TPenStyle::psSolid);
    else if (FGraphAxisOptions.GetDrawOrdsLines())
      DrawOrdLine(Graduation, FGraphColors.GetOrdsColor(), TPenStyle::psSolid);
    else
      DrawOrdTick(Graduation);
    DrawOrdLabel(Graduation, FormatOrd(Graduation));
  }
  const String Ordonnees = FGraphStrings.GetOrdString();
  if (!Ordonnees.isEmpty()) {
    const TSize E = RotatedTextExtent(Ordonnees);
    // The caption is turned, so its length E.cx is taken vertically and its height E.cy
    // horizontally. With a graph top of 20, a height of 200 and a length of 80, it runs from Y 80
    // to Y 160.
    const Integer Y = FGraphRect.Top + (FGraphRect.Height() - E.cx) / 2;
    DrawRotatedText(Rect(0, Y, E.cy, Y + E.cx), 900, Ordonnees, FGraphColors.GetGraphTxtColor());
  }
  const String Abscisses = FGraphStrings.GetAbsString();
  if (Abscisses.isEmpty()) return;
  const TSize E = DrawCanvas().TextExtent(Abscisses);
  // The caption is centred under the graph, and one text height lower when abscissa values are
  // drawn, to leave them a line.
  TextOutGraph(FOriginX + (FGraphRect.Width() - E.cx) / 2,
               FGraphDrawOptions.GetDrawAbsValues() ? FGraphRect.Bottom + E.cy : FGraphRect.Bottom, Abscisses,
               FGraphColors.GetGraphTxtColor(), clNone);
}

void TZvDrawGraphique::DrawOrdLine(double AValue, TColor AColor, TPenStyle AStyle) {
  const Integer Y = ValToY(AValue);
  TCanvas& Dessin = DrawCanvas();
  Dessin.Pen().SetWidth(FGraphAxisOptions.GetPenWidth());
  Dessin.Pen().SetStyle(AStyle);
  if (AStyle == TPenStyle::psDot) Dessin.Brush().SetColor(GetColor());
  Dessin.Pen().SetColor(AColor == clNone ? FGraphColors.GetOrdsColor() : AColor);
  // The line starts one pen width to the right of FOriginX, so it does not paint over that strip.
  Dessin.MoveTo(FOriginX + FGraphAxisOptions.GetPenWidth(), Y);
  Dessin.LineTo(FGraphRect.Right, Y);
  Dessin.Pen().SetStyle(TPenStyle::psSolid);
  Dessin.Pen().SetColor(FGraphColors.GetAxisColor());
}

void TZvDrawGraphique::DrawOrdTick(double AValue) {
  const Integer Y = ValToY(AValue);
  TCanvas& Dessin = DrawCanvas();
  Dessin.Pen().SetWidth(FGraphAxisOptions.GetPenWidth());
  Dessin.Pen().SetStyle(TPenStyle::psSolid);
  Dessin.Pen().SetColor(FGraphColors.GetAxisColor());
  Dessin.MoveTo(FOriginX + FGraphAxisOptions.GetPenWidth(), Y);
  // The mark ends at a fixed distance from FOriginX, so a thicker pen shortens it: a width of 1
  // leaves 4 pixels, a width of 2 leaves 3.
  Dessin.LineTo(FOriginX + LongueurGraduation, Y);
}

void TZvDrawGraphique::DrawOrdLabel(double AValue, const String& AText) {
  // Codes 1 and 2 make the text end just left of FOriginX and centre it on the height of its
  // value.
  DrawTextAligned(FOriginX, ValToY(AValue), AText, 1, 2, clNone, clNone);
}

// Draws the sample of a series in a square of side AH. For AH = 18, the dot fills the middle
// third, from 6 to 12, and a single rectangle runs from 3 to 15 across.
void TZvDrawGraphique::DrawLegendSymbol(const TSerie& ASerie, Integer AX, Integer AY, Integer AH) {
  TCanvas& Dessin = DrawCanvas();
  if (ASerie.FGenre == TypeGenreSerie::gsPoints) {
    Dessin.Pen().SetColor(ASerie.FCouleur);
    Dessin.Pen().SetWidth(ScaleLength(ASerie.FEpaisseurTrait));
    // The stretch of curve is drawn first, so that the dot comes on top of it as it does in the
    // graph.
    if (FGraphDrawOptions.GetDrawDotLines()) {
      Dessin.MoveTo(AX, AY + AH / 2);
      Dessin.LineTo(AX + AH, AY + AH / 2);
    }
  }
  Dessin.Brush().SetColor(ASerie.FCouleur);
  Dessin.Pen().SetColor(AssombrirCouleur(ASerie.FCouleur, AssombrissementSymbole));
  const auto Rectangle = [&](const TRect& ARect) {
    if (ASerie.AUneImage())
      DessinerRectangleMotif(Dessin, ARect, const_cast<TSerie&>(ASerie).GetImage());
    else
      Dessin.Rectangle(ARect);
  };
  const Integer Tiers = AH / 3, Sixieme = AH / 6;
  switch (ASerie.FGenre) {
  case TypeGenreSerie::gsPoints: DrawDot(Rect(AX + Tiers, AY + Tiers, AX + AH - Tiers, AY + AH - Tiers), ASerie); break;
  case TypeGenreSerie::gsBarres:
    if (Empile()) {
      Rectangle(Rect(AX + Sixieme, AY + 1, AX + AH - Sixieme, AY + AH - 1));
      break;
    }
    // Three bars that get shorter to the right: for AH = 18 they are 18, 12 and 6 high. Each is
    // one pixel wider than its third, so neighbouring outlines overlap.
    for (Integer I = 0; I < 3; ++I)
      Rectangle(Rect(AX + I * Tiers, AY + I * Tiers, AX + I * Tiers + Tiers + 1, AY + AH));
    break;
  case TypeGenreSerie::gsFonds: Rectangle(Rect(AX + Sixieme, AY + 1, AX + AH - Sixieme, AY + AH - 1)); break;
  }
}

void TZvDrawGraphique::DrawLegend() {
  if (!FGraphDrawOptions.GetShowLegend()) return;
  TCanvas& Dessin = DrawCanvas();
  const Integer H = FTextHeight, X = FGraphRect.Right + FMargin / 2, DroiteTampon = GetBufferRect().Right;
  Integer Y = FGraphRect.Top;
  Dessin.Pen().SetStyle(TPenStyle::psSolid);
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  for (Integer I = 0; I < FSeries->Count(); ++I) {
    TSerie* const Serie = FSeries->GetSerie(I);
    if (!Serie->FSansSymboleLegende) DrawLegendSymbol(*Serie, X, Y, H);
    // The rectangle of the row is stored in the series and extends to the right edge of the
    // buffer, beyond the text.
    Serie->FRectLegende = Rect(X, Y, DroiteTampon, Y + H);
    TextOutGraph(X + H + 1, Y, Serie->FNom, clNone, clNone);
    Y += H + 1;
    // The test comes after a row is drawn, so the first one is written however low the legend is.
    // With H = 14 and a legend height of 50, three rows bring Y to 45 below the top; a fourth
    // would end at 59, so FLegendSize.cy becomes 45 and an arrow shows that series remain.
    if (I < FSeries->Count() - 1 && Y + H > FGraphRect.Top + FLegendSize.cy) {
      FLegendSize.cy = Y - FGraphRect.Top;
      DessinerFleche(Dessin, DroiteTampon - 2 * H, FGraphRect.Bottom - H, H, FlecheBas, clWhite, clBlack);
      return;
    }
  }
}

void TZvDrawGraphique::DrawTitle() {
  const String Titre = FGraphStrings.GetTitle();
  if (Titre.isEmpty()) return;
  TCanvas& Dessin = DrawCanvas();
  // Bold has to be set before the measurement, since it changes the width on which the box and the
  // centring depend.
  Dessin.Font().SetStyle({TFontStyle::fsBold});
  const TSize E = Dessin.TextExtent(Titre);
  // The box is half as large again as the text. In a buffer 400 wide, a title of 100 by 20 gets a
  // box from X 125 to 275 and is written at X 150, Y 6.
  const Integer W = Integer(1.5 * E.cx), HH = Integer(1.5 * E.cy), B = GetBufferRect().Width();
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  Dessin.Brush().SetColor(FGraphColors.GetTitleBkgColor());
  Dessin.Pen().SetColor(FGraphColors.GetTitleBkgColor());
  Dessin.Rectangle(Rect((B - W) / 2, 1, (B - W) / 2 + W, HH));
  Dessin.Font().SetColor(FGraphColors.GetTitleTxtColor());
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  Dessin.TextOut((B - E.cx) / 2, (HH - E.cy) / 2 + 1, Titre);
}

// Common exit for the texts of the graph. clNone as text colour means the graph's text colour, and
// as background it means that nothing is painted behind. The brush style is restored at the end,
// but not the brush colour, which a caller has to set again if it relies on it.
void TZvDrawGraphique::TextOutGraph(Integer AX, Integer AY, const String& AText, TColor ATextColor, TColor ABackColor) {
  TCanvas& Dessin = DrawCanvas();
  const TBrushStyle Style = Dessin.Brush().GetStyle();
  if (ABackColor == clNone) {
    Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  } else {
    Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
    Dessin.Brush().SetColor(ABackColor);
  }
  const TColor Couleur = ATextColor == clNone ? FGraphColors.GetGraphTxtColor() : ATextColor;
  if (FGraphDrawOptions.GetContrastedTxt()) {
    // The outlined text is not given the background colour, so the background is filled by hand
    // first.
    if (ABackColor != clNone) Dessin.FillRect(Bounds(AX, AY, Dessin.TextWidth(AText), Dessin.TextHeight(AText)));
    DessinerTexteContour(Dessin, AX, AY, AText, Couleur, GetCouleurTexteContrastee(Couleur));
  } else {
    Dessin.Font().SetColor(Couleur);
    Dessin.TextOut(AX, AY, AText);
  }
  Dessin.Brush().SetStyle(Style);
}

// AHAlign 1 ends the text 2 pixels left of AX, 2 centres it, any other value starts it at AX.
// AVAlign 0 puts it above AY, 1 below, 2 centres it. A text of 30 by 12 at (100, 50) with codes 1
// and 2 is written at (68, 44).
void TZvDrawGraphique::DrawTextAligned(Integer AX, Integer AY, const String& AText, Byte AHAlign, Byte AVAlign,
                                       TColor ATextColor, TColor ABackColor) {
  TCanvas& Dessin = DrawCanvas();
  Dessin.Font().SetColor(ATextColor == clNone ? FGraphColors.GetGraphTxtColor() : ATextColor);
  const TSize E = Dessin.TextExtent(AText);
  Integer X = AX, Y = AY;
  if (AHAlign == 1) X = AX - E.cx - 2;
  if (AHAlign == 2) X = AX - E.cx / 2;
  if (AVAlign == 0) Y = AY - E.cy - 1;
  if (AVAlign == 1) Y = AY + 1;
  if (AVAlign == 2) Y = AY - E.cy / 2;
  TextOutGraph(X, Y, AText, ATextColor, ABackColor);
}

void TZvDrawGraphique::DrawTextEllipsis(Integer AX, Integer AY, Integer AWidth, const String& AText, TColor AColor) {
  TCanvas& Dessin = DrawCanvas();
  const Integer E = Dessin.TextWidth(PointsSuspension);
  // A width that cannot hold the ellipsis gets no text at all, even one short enough to fit.
  if (AText.isEmpty() || E >= AWidth) return;
  // Measured whole, a text is narrower than its characters one by one (kerning).
  if (Dessin.TextWidth(AText) <= AWidth) {
    TextOutGraph(AX, AY, AText, AColor, clNone);
    return;
  }
  qsizetype Gardes = 0;
  Integer Largeur = 0;
  // Finds a first cut by adding up single characters. With a width of 50, an ellipsis of 9 and ten
  // characters of 8, it keeps 6 characters, 48 wide; the loop further down then goes back to 5,
  // since 40 + 9 fits and 48 + 9 does not.
  while (Gardes < AText.size()) {
    const Integer Caractere = Dessin.TextWidth(AText.mid(Gardes, 1));
    if (Largeur + Caractere > AWidth) break;
    Largeur += Caractere;
    ++Gardes;
  }
  String Texte;
  // Reached when the characters fit one by one although the whole text measured wider: it is then
  // written uncut.
  if (Gardes == AText.size()) {
    Texte = AText;
  } else if (Gardes == 0) {
    Texte = PointsSuspension;
  } else {
    while (Gardes > 1 && Dessin.TextWidth(AText.left(Gardes)) + E > AWidth)
      --Gardes;
    // When even one character and the ellipsis are too wide, nothing is written.
    if (Dessin.TextWidth(AText.left(Gardes)) + E > AWidth) return;
    Texte = AText.left(Gardes) + PointsSuspension;
  }
  TextOutGraph(AX, AY, Texte, AColor, clNone);
}

// The extent is that of the text before turning: cx runs along the reading direction and cy across
// it, so callers swap them on the screen.
TSize TZvDrawGraphique::RotatedTextExtent(const String& AText) { return DrawCanvas().TextExtent(AText); }

// An angle of 900 makes the text read upwards from the bottom left corner; any other value makes
// it read downwards from the top right corner. Qt turns clockwise for positive angles, hence the
// opposite sign. The height of ARect limits the length of the text, and save and restore keep the
// turned frame from reaching later drawing.
void TZvDrawGraphique::DrawRotatedText(const TRect& ARect, Integer AAngle, const String& AText, TColor AColor) {
  QPainter* const Peintre = DrawCanvas().Peintre();
  if (!Peintre) return;
  Peintre->save();
  // The text is written from the rectangle's corner along its height, in the turned frame.
  if (AAngle == 900) {
    Peintre->translate(ARect.Left, ARect.Bottom);
    Peintre->rotate(-90);
  } else {
    Peintre->translate(ARect.Right, ARect.Top);
    Peintre->rotate(90);
  }
  DrawTextEllipsis(0, 0, ARect.Height(), AText, AColor);
  Peintre->restore();
}
