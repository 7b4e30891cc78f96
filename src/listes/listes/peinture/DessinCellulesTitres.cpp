/*
 * Draws title cells that pair a picture with a text and reports where each landed and whether the
 * text overflowed. Three entry points take a graphic, a glyph or a shape, complete unset colours
 * where needed, and pass neutral values for the other kinds to one shared routine. That routine
 * draws an empty title over the whole cell, measures in bold, shortens, wraps or drops the text,
 * then places the two parts. The measures must precede the placing, which relies on the final
 * text, width and position.
 */
#include "listes/listes/peinture/DessinCellules.h"

#include "vcl/graphiques/Images.h"

#include <algorithm>

TypeZonesDessinCellule TDessinCellules::DrawPicTitle(const TRect& ARect, const TGraphic* AGraphic,
                                                     TPicTextPosition APosition, const String& ATitre,
                                                     const String& ATitreCourt) {
  // A named local lives until the return, so the trace spans the whole drawing.
  const TTraceDessin Trace(FSupport, u"DrawPicTitle");
  return DessinerTitrePictoTexte(ARect, AGraphic, TypeInfoChar(), TShapeInfos(), APosition, ATitre, ATitreCourt);
}

TypeZonesDessinCellule TDessinCellules::DrawPelmFontTitle(const TRect& ARect, const TypeInfoChar& AGlyph,
                                                          TPicTextPosition APosition, const String& ATitre,
                                                          const String& ATitreCourt) {
  const TTraceDessin Trace(FSupport, u"DrawPelmFontTitle");
  // The defaults are filled into a copy; the caller's glyph stays as it was.
  TypeInfoChar Glyphe = AGlyph;
  if (Glyphe.InfoSuperposition.SuperposClr == TypePelmFontColor::fcNone)
    Glyphe.InfoSuperposition.SuperposClr = TypePelmFontColor::fcBaseColor;
  // clNone stands for "not set"; a colour chosen by the caller is kept.
  if (Glyphe.FontColor == clNone) Glyphe.FontColor = FSupport.Couleurs().TexteTitre;
  return DessinerTitrePictoTexte(ARect, nullptr, Glyphe, TShapeInfos(), APosition, ATitre, ATitreCourt);
}

TypeZonesDessinCellule TDessinCellules::DrawShapeTitle(const TRect& ARect, const TShapeInfos& AShape,
                                                       TPicTextPosition APosition, const String& ATitre,
                                                       const String& ATitreCourt) {
  const TTraceDessin Trace(FSupport, u"DrawShapeTitle");
  TShapeInfos Forme = AShape;
  if (Forme.Colors.FFontColor == clNone) Forme.Colors.FFontColor = FSupport.Couleurs().TexteTitre;
  return DessinerTitrePictoTexte(ARect, nullptr, TypeInfoChar(), Forme, APosition, ATitre, ATitreCourt);
}

TypeZonesDessinCellule TDessinCellules::DessinerTitrePictoTexte(const TRect& ARect, const TGraphic* AGraphic,
                                                                const TypeInfoChar& AGlyph, const TShapeInfos& AShape,
                                                                TPicTextPosition APosition, const String& ATitre,
                                                                const String& ATitreCourt) {
  const auto Titre = [&](const TRect& AZone, const String& ATexte, TAlignment AAlign) {
    return DrawTitleExt(AZone, ATexte, clNone, AAlign, TVerticalAlignment::taVerticalCenter, false, clNone, clNone,
                        TFontStyles());
  };
  // The empty title covers all of ARect, so it must come before the picture and text drawn on the
  // same area.
  Titre(ARect, String(), TAlignment::taCenter);
  TypeZonesDessinCellule Zones;
  const Integer G = GetEcart3();
  String Texte = ATitre.isEmpty() ? ATitreCourt : ATitre;
  TCanvas& Canvas = FSupport.GetCanvasDessin();
  FSupport.AppliquerPoliceGras();
  // Set before TextExtent, since every width compared below must be that of the bold text.
  Canvas.Font().SetStyle({TFontStyle::fsBold});
  TSize T = Canvas.TextExtent(Texte);
  const bool Graphique = AGraphic != nullptr && !AGraphic->Empty();
  // Without a usable graphic the picture is a square as high as the text; a graphic keeps its own
  // size, capped to the cell.
  TSize Image{T.cy, T.cy};
  if (Graphique) Image = {std::min(AGraphic->Width(), ARect.Width()), std::min(AGraphic->Height(), ARect.Height())};
  TPicTextPosition Position = APosition;
  // An export skips the fitting: the text is neither shortened, wrapped nor dropped.
  if (!Texte.isEmpty() && !EstEnExport()) {
    // TexteDeborde judges the first text, TitreDeborde the one finally kept. In a cell of 100 with
    // G 3 and a picture of 16, a title of 90 needs 109 and overflows; a short title of 60 needs 79
    // and fits.
    Zones.TexteDeborde = ARect.Width() < T.cx + G + Image.cx;
    if (Zones.TexteDeborde && !ATitre.isEmpty() && !ATitreCourt.isEmpty()) {
      Texte = ATitreCourt;
      T = Canvas.TextExtent(Texte);
    }
    Zones.TitreDeborde = ARect.Width() < T.cx + G + Image.cx;
    const Integer Reste = ARect.Width() - G - Image.cx;
    // Wrapping needs more than two lines of height and some width beside the picture. T then takes
    // the wrapped width, which narrows the block centred below.
    if (Zones.TitreDeborde && ARect.Height() > 2 * T.cy && Reste > T.cy) {
      TRect Mesure = Rect(0, 0, Reste, 0);
      Canvas.DrawText(Texte, Mesure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_WORD_ELLIPSIS);
      T = {Mesure.Width(), std::min(Mesure.Height(), ARect.Height())};
    }
    // No room for the text beside the picture: the picture alone, centred.
    if (Reste < 2 * HauteurLigne()) {
      // The text zone becomes a strip of zero width on the side where the text would have stood,
      // right of the picture or left of it.
      const bool ADroite = Position == TPicTextPosition::ptpLeftPicCenterTxt ||
                           Position == TPicTextPosition::ptpCenterPicRightTxt;
      Zones.RectTexte = ADroite ? Rect(ARect.Right, ARect.Top, ARect.Right, ARect.Bottom)
                                : Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Bottom);
      // Clearing the text leads to the last branch, where this position means a centred picture.
      Texte.clear();
      Position = TPicTextPosition::ptpCenterPicRightTxt;
    }
  }
  const TShapeInfos& Forme = AShape;
  const auto Picto = [&](const TRect& APlace, TAlignment AAlign) {
    return DessinerPicto(APlace, Graphique ? AGraphic : nullptr, AGlyph, Forme, {TKivDrawState::gdFixed}, Image.cx,
                         AAlign, TVerticalAlignment::taVerticalCenter);
  };
  if (!Texte.isEmpty()) {
    // With a cell from 0 to 100, a text of 40, G 3 and a picture of 16, Bloc is 59 and X0 is 20.
    const Integer Bloc = T.cx + G + Image.cx;
    const Integer X0 = ARect.Left + (ARect.Width() - Bloc) / 2;
    // A centred block that does not fit falls back to a side.
    if (X0 < ARect.Left) {
      // The picture stays on the same side of the text. The two tests cannot chain, as neither
      // result matches the other's condition.
      if (Position == TPicTextPosition::ptpCenterPicRightTxt) Position = TPicTextPosition::ptpLeftPicCenterTxt;
      if (Position == TPicTextPosition::ptpCenterPicLeftTxt) Position = TPicTextPosition::ptpRightPicCenterTxt;
    }
    switch (Position) {
    case TPicTextPosition::ptpLeftPicCenterTxt: {
      // The gap G separates the picture from the cell's edge; the text is centred in all the width
      // that remains.
      const TRect Place = Rect(ARect.Left + G, ARect.Top, ARect.Left + G + Image.cx, ARect.Bottom);
      Zones.RectImage = Picto(Place, TAlignment::taLeftJustify);
      Zones.RectTexte = Titre(Rect(Place.Right, ARect.Top, ARect.Right, ARect.Bottom), Texte, TAlignment::taCenter);
      break;
    }
    case TPicTextPosition::ptpRightPicCenterTxt: {
      const TRect Place = Rect(ARect.Right - G - Image.cx, ARect.Top, ARect.Right - G, ARect.Bottom);
      Zones.RectImage = Picto(Place, TAlignment::taRightJustify);
      Zones.RectTexte = Titre(Rect(ARect.Left, ARect.Top, Place.Left, ARect.Bottom), Texte, TAlignment::taCenter);
      break;
    }
    case TPicTextPosition::ptpCenterPicLeftTxt:
      // The text ends exactly G before the picture: with the numbers above, text 20 to 60 and
      // picture 63 to 79.
      Zones.RectTexte = Titre(Rect(X0, ARect.Top, X0 + T.cx, ARect.Bottom), Texte, TAlignment::taRightJustify);
      Zones.RectImage = Picto(Rect(X0 + T.cx + G, ARect.Top, X0 + Bloc, ARect.Bottom), TAlignment::taLeftJustify);
      break;
    case TPicTextPosition::ptpCenterPicRightTxt:
      Zones.RectImage = Picto(Rect(X0, ARect.Top, X0 + Image.cx, ARect.Bottom), TAlignment::taLeftJustify);
      // The text zone runs on to the cell's right edge, not just over the measured width.
      Zones.RectTexte =
          Titre(Rect(X0 + Image.cx + G, ARect.Top, ARect.Right, ARect.Bottom), Texte, TAlignment::taLeftJustify);
      break;
    }
  } else {
    TRect Place = ARect;
    // Only the sides are inset. When no title was given at all, the caller's position still
    // chooses left, right or centre.
    Place.Inflate(-G, 0);
    const TAlignment Alignement = Position == TPicTextPosition::ptpLeftPicCenterTxt    ? TAlignment::taLeftJustify
                                  : Position == TPicTextPosition::ptpRightPicCenterTxt ? TAlignment::taRightJustify
                                                                                       : TAlignment::taCenter;
    Zones.RectImage = Picto(Place, Alignement);
  }
  // A glyph's hint area is recorded by its drawing.
  return Zones;
}
