/*
 * Paints the cells that join a text to a picture, a glyph or a shape, and the glyphs and shapes
 * that stand alone. The cell procedures pass their one pictogram, with blank values for the other
 * kinds, to DessinerCellulePictoTexte, which measures it, shares the width with the text and has
 * DessinerPicto paint it. The standalone procedures compute their own box. While exporting, the
 * cell layout goes to ExporterPictoTexte and the standalone procedures answer a rectangle of no
 * width. Shapes take their height from the usable line height, less one zoomed unit above and
 * below, and not from the row.
 */
#include "listes/listes/peinture/DessinCellules.h"

#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "vcl/graphiques/Images.h"

#include <algorithm>

namespace {

constexpr TColor Blanc = CouleurHtml(0xFFFFFF);
constexpr TColor Noir = CouleurHtml(0x000000);

// Stands for "nothing painted": no width, at the left edge, with the height of the cell kept.
TRect RectVideAGauche(const TRect& ARect) { return Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom); }

bool FormeRectangulaire(TypeCharShape AForme) {
  return AForme == TypeCharShape::csRect || AForme == TypeCharShape::csRoundRect;
}

}  // namespace

TypeZonesDessinCellule TDessinCellules::DrawPicCell(const TRect& ARect, const TGraphic* AGraphic,
                                                    TListKivDrawState AState, TAlignment APicAlign,
                                                    TVerticalAlignment APicVAlign, const String& ATexte,
                                                    TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor,
                                                    TBrushStyle ABrushStyle) {
  const TTraceDessin Trace(FSupport, u"DrawPicCell");
  return DessinerCellulePictoTexte(ARect, AGraphic, TypeInfoChar(), TShapeInfos(), APicAlign, APicVAlign, AState,
                                   ATexte, ATextAlign, AStyle, AFontColor, ABrushStyle, true);
}

TypeZonesDessinCellule TDessinCellules::DrawPelmFontCell(const TRect& ARect, const TypeInfoChar& AGlyph,
                                                         TListKivDrawState AState, TAlignment APicAlign,
                                                         TVerticalAlignment APicVAlign, const String& ATexte,
                                                         TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor,
                                                         TBrushStyle ABrushStyle) {
  const TTraceDessin Trace(FSupport, u"DrawPelmFontCell");
  return DessinerCellulePictoTexte(ARect, nullptr, AGlyph, TShapeInfos(), APicAlign, APicVAlign, AState, ATexte,
                                   ATextAlign, AStyle, AFontColor, ABrushStyle, true);
}

TypeZonesDessinCellule TDessinCellules::DrawShapeCell(const TRect& ARect, const TShapeInfos& AShape,
                                                      TListKivDrawState AState, TAlignment APicAlign,
                                                      TVerticalAlignment APicVAlign, const String& ATexte,
                                                      TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor,
                                                      TBrushStyle ABrushStyle) {
  const TTraceDessin Trace(FSupport, u"DrawShapeCell");
  return DessinerCellulePictoTexte(ARect, nullptr, TypeInfoChar(), AShape, APicAlign, APicVAlign, AState, ATexte,
                                   ATextAlign, AStyle, AFontColor, ABrushStyle, true);
}

TypeZonesDessinCellule TDessinCellules::DessinerCellulePictoTexte(
    const TRect& ARect, const TGraphic* AGraphic, const TypeInfoChar& AGlyph, const TShapeInfos& AShape,
    TAlignment APicAlign, TVerticalAlignment APicVAlign, TListKivDrawState AState, const String& ATexte,
    TAlignment ATextAlign, TFontStyles AStyle, TColor AFontColor, TBrushStyle ABrushStyle, bool AAvecMarge) {
  // An empty graphic counts as none, so a glyph or a shape given with it is used instead.
  const TGraphic* const Graphique = AGraphic != nullptr && !AGraphic->Empty() ? AGraphic : nullptr;
  const bool AvecGlyphe = Graphique == nullptr && AGlyph.Initialized();
  const bool AvecForme = Graphique == nullptr && !AvecGlyphe && AShape.Initialized();
  TypeZonesDessinCellule Zones;
  if (Graphique == nullptr && !AvecGlyphe && !AvecForme) {
    Zones.RectTexte = DrawStdCell(ARect, ATexte, AState, ATextAlign, AStyle, AFontColor, ABrushStyle,
                                  TVerticalAlignment::taVerticalCenter);
    return Zones;
  }
  const TypeInfoChar Glyphe = AvecGlyphe ? AGlyph : TypeInfoChar();
  const TShapeInfos Forme = AvecForme ? AShape : TShapeInfos();
  if (EstEnExport())
    return ExporterPictoTexte(ARect, Graphique, Glyphe, Forme, APicAlign, ATexte, ATextAlign, AStyle, AFontColor);

  TCanvas& Canvas = FSupport.GetCanvasDessin();
  // A clear brush means that the ground already there is kept.
  if (ABrushStyle != TBrushStyle::bsClear) FillStdCell(ARect, AState);
  Canvas.Font().SetStyle(AStyle);
  Canvas.Font().SetColor(AdapterCouleurListe(AState, AFontColor));
  Canvas.Brush().SetStyle(ABrushStyle);
  // Measured after the style is set, because a bold text is wider than a normal one.
  const TSize T = Canvas.TextExtent(ATexte);
  TRect P = ARect;
  P.Top += 1;
  P.Bottom -= 1;
  Integer W = 0;
  if (Graphique != nullptr) {
    W = Graphique->Width();
    // A picture taller than the cell is narrowed in proportion: 32 by 48 in a cell 24 high gives
    // 32 * 24 / 48 = 16. Multiplying first keeps the integer division from losing the ratio.
    if (Graphique->Height() > ARect.Height() && ARect.Height() > 0) W = W * ARect.Height() / Graphique->Height();
  } else if (AvecGlyphe) {
    // The line height with a gap on each side, held to the cell less its two border pixels: with a
    // gap of 2 and a line of 16, a cell 20 high gives min(20, 18) = 18.
    W = std::min(2 * GetEcart2() + HauteurLigne(), P.Height());
  } else {
    W = LargeurForme(Forme.FShape, Forme.FText, Forme.Colors, Forme.FPerimetre, ARect.Width(), false);
  }
  const Integer G1 = AAvecMarge ? GetEcart4() : 0;
  const Integer G2 = GetEcart2();
  if (!ATexte.isEmpty()) {
    // In a cell 100 wide with G1 = 4 and G2 = 2, a picture of 16 and a text of 60 need 86 and fit;
    // a text of 80 needs 106 and overflows. The picture is then held to two thirds of the cell,
    // here 66, so that a wide one leaves some room for the text.
    Zones.TexteDeborde = ARect.Width() < T.cx + W + 2 * G1 + G2;
    if (Zones.TexteDeborde) W = std::min(W, 2 * ARect.Width() / 3);
    TRect Texte = ARect;
    TAlignment Alignement = ATextAlign;
    switch (APicAlign) {
    // In a cell from 0 to 100 with a picture of 16, the picture takes 4 to 20 and the text 22 to
    // 96. The right case mirrors this.
    case TAlignment::taLeftJustify:
      P.Left = ARect.Left + G1;
      P.Right = P.Left + W;
      Texte.Left = P.Right + G2;
      Texte.Right = ARect.Right - G1;
      break;
    case TAlignment::taRightJustify:
      P.Right = ARect.Right - G1;
      P.Left = P.Right - W;
      Texte.Left = ARect.Left + G1;
      Texte.Right = P.Left - G2;
      break;
    case TAlignment::taCenter: {
      // The text hugs the picture on the side it stands.
      const Integer LargeurTexte = std::min(T.cx, ARect.Width() - W - 2 * G1 - G2);
      const Integer X0 = ARect.Left + (ARect.Width() - LargeurTexte - W - G2) / 2;
      // Cell of 100, text of 40, picture of 16: X0 = (100 - 40 - 16 - 2) / 2 = 21. With a
      // right-aligned text the picture takes 21 to 37 and the text starts at 39. Otherwise the
      // text ends at 61 and the picture takes 63 to 79. The alignment is turned towards the
      // picture, because the text's rectangle runs on to the cell margin and the text would
      // otherwise drift away from it.
      if (ATextAlign == TAlignment::taRightJustify) {
        P.Left = X0;
        P.Right = X0 + W;
        Texte.Left = P.Right + G2;
        Texte.Right = ARect.Right - G1;
        Alignement = TAlignment::taLeftJustify;
      } else {
        Texte.Left = ARect.Left + G1;
        Texte.Right = X0 + LargeurTexte;
        P.Left = Texte.Right + G2;
        P.Right = P.Left + W;
        Alignement = TAlignment::taRightJustify;
      }
      break;
    }
    }
    // Called with an empty text for the look of the fixed cell alone, and before the text and the
    // picture, which it would otherwise cover.
    if (AState.Contient(TKivDrawState::gdFixed) && !AState.Contient(TKivDrawState::gdNotEditable))
      DrawFixedCell(ARect, String(), AState, ATextAlign, AStyle, AFontColor, ABrushStyle, APicVAlign);
    // DrawFixedCell leaves its own font and brush on the canvas, so both are set again; the clear
    // brush lets the text stand on the ground just painted.
    Canvas.Font().SetColor(AdapterCouleurListe(AState, AFontColor));
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    // The margin is 0 because G1 is already taken off the rectangle.
    Zones.RectTexte = DessinerTexteCellule(Texte, ATexte, AState, 0, Alignement, APicVAlign, AStyle,
                                           TOptionsTexte{TOptionTexte::otSansPointsSuspension});
    // P is exactly W wide, so the side is already settled and only the vertical alignment still
    // counts.
    Zones.RectImage = DessinerPicto(P, Graphique, Glyphe, Forme, AState, W, TAlignment::taLeftJustify, APicVAlign);
  } else {
    W = std::min(W, ARect.Width());
    // The margin shrinks when the picture nearly fills the cell: with G1 = 4 and a picture of 16,
    // a cell of 40 keeps 4 on each side and a cell of 20 keeps 2.
    const Integer Retrait = std::max(std::min(G1, (ARect.Width() - W) / 2), 0);
    P = ARect;
    P.Inflate(-Retrait, -1);
    Zones.RectTexte = RectVideAGauche(ARect);
    Zones.RectImage = DessinerPicto(P, Graphique, Glyphe, Forme, AState, W, APicAlign, APicVAlign);
  }
  // The hint of a shape covers the whole cell. That of a glyph is recorded by DrawPelmFontType, on
  // its box alone.
  if (AvecForme) AjouterDrawHintForme(Forme, ARect);
  return Zones;
}

// The width comes from DessinerTexteAjuste, which also does the painting, so that the box and the
// drawing agree. With ADeuxCaracteres, round shapes and texts of fewer than two characters are
// answered as squares without measuring.
Integer TDessinCellules::LargeurForme(TypeCharShape AForme, const String& ATexte, const TCtrlColors& ACouleurs,
                                      TypePerimetre APerimetre, Integer ALargeurMax, bool ADeuxCaracteres) {
  const Integer Hauteur = FSupport.GetHauteurUtileLigne() - 2 * FSupport.AuZoom(1);
  if (!FormeRectangulaire(AForme) && ADeuxCaracteres) return Hauteur;
  if (ADeuxCaracteres && ATexte.size() < 2) return Hauteur;
  // The room offered is at least a square: with a height of 18, a cell 10 wide is still measured
  // on 18 by 18.
  const TResultatTexteAjuste Mesure = DessinerTexteAjuste(FSupport.GetCanvasDessin(), AForme,
                                                          Rect(0, 0, std::max(ALargeurMax, Hauteur), Hauteur),
                                                          ACouleurs, ATexte, APerimetre, true, true);
  const Integer Largeur = Mesure.RectForme.Width();
  return FormeRectangulaire(AForme) ? Largeur : std::min(Largeur, Hauteur);
}

// Places a zone ALargeur wide over the full height of APlace, then paints the first kind present
// in it. The answer is the rectangle of the drawing, which can be smaller than the zone.
TRect TDessinCellules::DessinerPicto(const TRect& APlace, const TGraphic* AGraphic, const TypeInfoChar& AGlyph,
                                     const TShapeInfos& AShape, TListKivDrawState AState, Integer ALargeur,
                                     TAlignment AAlign, TVerticalAlignment AVAlign) {
  const TRect Zone = PositionnerRectDansRect(ALargeur, APlace.Height(), APlace, Integer(AAlign), Integer(AVAlign));
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  if (AGraphic != nullptr) {
    TRect Place;
    // Takes the same zone and alignments as the painting below, so that the rectangle answered is
    // the one the picture fills.
    AjusterImageDansRect(Zone, AGraphic, Integer(AAlign), Integer(AVAlign), Place);
    DessinerPngDansRect(Canvas, Zone, AGraphic, Integer(AAlign), Integer(AVAlign));
    return Place;
  }
  // With clNone, DrawPelmFontType judges the contrast against the cell's ground for its draw
  // state.
  if (AGlyph.Initialized()) return DrawPelmFontType(Zone, AGlyph, AState, AAlign, AVAlign, clNone);
  const Integer Hauteur = FSupport.GetHauteurUtileLigne() - 2 * FSupport.AuZoom(1);
  // In a tall row the shape keeps the height of one line and is aligned within the zone instead of
  // stretching.
  const TRect Boite = PositionnerRectDansRect(ALargeur, Hauteur, Zone, Integer(AAlign), Integer(AVAlign));
  return DessinerTexteAjuste(Canvas, AShape.FShape, Boite, AShape.Colors, AShape.FText, AShape.FPerimetre, false, true)
      .RectForme;
}

// Works on a copy of the glyph, so the colours adapted here do not reach the caller. ABkgColor is
// not painted: it only serves to choose the outline. The box is square, sized by the glyph's
// ratio, and is answered even for a blank glyph.
TRect TDessinCellules::DrawPelmFontType(const TRect& ARect, const TypeInfoChar& AGlyph, TListKivDrawState AState,
                                        TAlignment AHAlign, TVerticalAlignment AVAlign, TColor ABkgColor) {
  const TTraceDessin Trace(FSupport, u"DrawPelmFontType");
  if (EstEnExport()) return RectVideAGauche(ARect);
  const TListKivDrawState SansSelection = AState - TListKivDrawState{TKivDrawState::gdSelected};
  TypeInfoChar Glyphe = AGlyph;
  // The glyph keeps its unselected colour while the ground below takes the selection into account;
  // the outline makes up for the lost contrast.
  Glyphe.FontColor = AdapterCouleurListe(SansSelection, Glyphe.FontColor);
  const TColor Fond = ABkgColor == clNone ? FSupport.GetCouleurFond(AState) : ABkgColor;
  const Integer Cote = FSupport.GetTailleImageCellule(Integer(Glyphe.FRatio));
  const TRect Boite = PositionnerRectDansRect(Cote, Cote, ARect, Integer(AHAlign), Integer(AVAlign));
  if (!Glyphe.Initialized()) return Boite;
  // A glyph keeps its outline on a dark ground, and a very light glyph gets a grey one.
  if (GetCouleurTexteContrastee(Fond) == Blanc) {
    Glyphe.DetourageColor = Blanc;
    Glyphe.DetourageForce = true;
    Glyphe.AvecRondBlancDessous = true;
  }
  const TypeCouleurTSL Tsl = CouleurVersTSL(Glyphe.FontColor);
  // Tested after the dark ground so that it prevails: a very light, weakly coloured glyph gets the
  // grey outline there too, in place of the white one, and keeps the white disc setting.
  if (Tsl.Luminance > 220 && Tsl.Saturation < 40 && GetCouleurTexteContrastee(Glyphe.FontColor) == Noir) {
    Glyphe.DetourageColor = Gris(4);
    Glyphe.DetourageForce = true;
  }
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  DessinerInfoChar(Canvas, Boite, Glyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
  // A glyph with a ground of its own hides the selection colour, so a frame shows it instead, one
  // pixel outside the box answered. The brush is set because FrameRect draws with it.
  if (AState.Contient(TKivDrawState::gdSelected) && Glyphe.BkgColor != 0 && Glyphe.BkgColor != clNone) {
    TRect Cadre = Boite;
    Cadre.Inflate(1, 1);
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(GetCouleurTexteSelection());
    Canvas.FrameRect(Cadre);
  }
  AjouterDrawHintInfoChar(AGlyph, Boite);
  return Boite;
}

// Keeps a shape off the edge it is aligned to: at normal zoom the shift is 4 - 1 = 3, to the right
// for a left alignment and to the left for a right one. A centred shape does not move.
TRect TDessinCellules::PlacerForme(const TRect& ARect, Integer ALargeur, TAlignment AHAlign,
                                   TVerticalAlignment AVAlign) const {
  const Integer Hauteur = FSupport.GetHauteurUtileLigne() - 2 * FSupport.AuZoom(1);
  TRect Boite = PositionnerRectDansRect(ALargeur, Hauteur, ARect, Integer(AHAlign), Integer(AVAlign));
  const Integer Decalage = GetEcart4() - FSupport.AuZoom(1);
  if (AHAlign == TAlignment::taLeftJustify) Boite.Offset(Decalage, 0);
  if (AHAlign == TAlignment::taRightJustify) Boite.Offset(-Decalage, 0);
  return Boite;
}

TRect TDessinCellules::DrawShapePelmFont(const TRect& ARect, const TypeInfoChar& AGlyph, const TShapeInfos& AShape,
                                         TAlignment AHAlign, TVerticalAlignment AVAlign) {
  const TTraceDessin Trace(FSupport, u"DrawShapePelmFont");
  if (EstEnExport()) return RectVideAGauche(ARect);
  const Integer Hauteur = FSupport.GetHauteurUtileLigne() - 2 * FSupport.AuZoom(1);
  // One line height for each character, and at least one: at a height of 18, two characters give
  // 36 and an empty glyph still gives 18.
  const Integer Largeur = Hauteur * std::max<Integer>(Integer(AGlyph.CharsString().size()), 1);
  const TRect Boite = PlacerForme(ARect, Largeur, AHAlign, AVAlign);
  DessinerInfoCharDansForme(FSupport.GetCanvasDessin(), Boite, AGlyph, AShape.FShape, AShape.Colors, AShape.FPerimetre,
                            false, true);
  // Both hints are recorded on the same box, the glyph's first.
  AjouterDrawHintInfoChar(AGlyph, Boite);
  AjouterDrawHintForme(AShape, Boite);
  return Boite;
}

TRect TDessinCellules::DrawShapeText(const TRect& ARect, const String& ATexte, TypeCharShape AShape,
                                     const TCtrlColors& AColors, TypePerimetre APerimetre, TAlignment AHAlign,
                                     TVerticalAlignment AVAlign) {
  const TTraceDessin Trace(FSupport, u"DrawShapeText");
  if (EstEnExport()) return RectVideAGauche(ARect);
  const Integer Largeur = LargeurForme(AShape, ATexte, AColors, APerimetre, ARect.Width(), true);
  TRect Boite = PlacerForme(ARect, Largeur, AHAlign, AVAlign);
  // A shape as wide as its cell and aligned right is pushed out by the shift of PlacerForme: in a
  // cell from 0 to 40 it would lie from -3 to 37 and is brought back to 0. The start of its text
  // thus stays in the cell.
  if (Boite.Left < ARect.Left) Boite.Offset(ARect.Left - Boite.Left, 0);
  DessinerTexteAjuste(FSupport.GetCanvasDessin(), AShape, Boite, AColors, ATexte, APerimetre, false, true);
  return Boite;
}

// The export receives the parts in the order of the calls, so the text is written before or after
// the pictogram according to its side on screen. A centred pictogram follows the text unless the
// text is right-aligned, as in DessinerCellulePictoTexte.
TypeZonesDessinCellule TDessinCellules::ExporterPictoTexte(const TRect& ARect, const TGraphic* AGraphic,
                                                           const TypeInfoChar& AGlyph, const TShapeInfos& AShape,
                                                           TAlignment APicAlign, const String& ATexte,
                                                           TAlignment ATextAlign, TFontStyles AStyle,
                                                           TColor AFontColor) {
  TCanvasExportCSV& Export = *FSupport.CanvasExport();
  const Integer Ecart = GetEcart2();
  const bool TexteAvant = APicAlign == TAlignment::taRightJustify ||
                          (APicAlign == TAlignment::taCenter && ATextAlign != TAlignment::taRightJustify);
  TypeZonesDessinCellule Zones;
  // Stays without width when there is no text to export.
  Zones.RectTexte = RectVideAGauche(ARect);
  auto ExporterTexte = [&](Integer ADecalage) {
    if (!ATexte.isEmpty()) FSupport.ExporterTexteCellule(ARect, Zones.RectTexte, ADecalage, ATexte, AStyle, AFontColor);
  };
  if (TexteAvant) ExporterTexte(GetEcart4());
  if (AGraphic != nullptr) {
    Zones.RectImage = Bounds(ARect.Left, ARect.Top, AGraphic->Width() + Ecart, ARect.Height());
    Export.Draw(ARect.Left, ARect.Top, *AGraphic);
  } else {
    // A glyph or a shape is told by its hint; a shape by its own text first.
    Zones.RectImage = Bounds(ARect.Left, ARect.Top, ARect.Height() + Ecart, ARect.Height());
    const String Texte = AGlyph.Initialized()     ? AGlyph.HintPelmFont
                         : AShape.FText.isEmpty() ? AShape.FHint
                                                  : AShape.FText;
    // Only the rectangle is reported in this mode, and nothing at all when sizes are computed; the
    // other modes write the words. A graphic, by contrast, is handed over in every mode.
    if (Export.ModeExport() == TModeExport::meCalcInfoCell) {
      Export.UpdateRect(Zones.RectImage);
    } else if (Export.ModeExport() != TModeExport::meCalcSize) {
      TRect Ignore;
      // The rectangle is dropped, since RectTexte must describe the cell's own text and not the
      // words standing for the pictogram.
      FSupport.ExporterTexteCellule(ARect, Ignore, 0, Texte, TFontStyles(), Noir);
    }
  }
  // Starts after the pictogram and one more gap: a picture of 16 with a gap of 2 gives a rectangle
  // of 18 and a shift of 20.
  if (!TexteAvant) ExporterTexte(Zones.RectImage.Right - ARect.Left + Ecart);
  return Zones;
}
