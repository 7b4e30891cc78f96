/*
 * Fills a band, then places a caption in it: the size that DessinerTexteXY returns is aligned
 * inside the band less its side margins, and the text is drawn in the resulting rectangle.
 */
#include "fenetres/fenetres/ZvShowCaption.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/PolicesGui.h"

void DessinerShowCaption(TCanvas& ACanvas, TColor ACouleur, const TRect& AR, const String& ATexte, TAlignment AHAlign,
                         TVerticalAlignment AVAlign, TypePCaptionFormat AFormat, TRect& ARTexte) {
  // Reset before the early return, so that the caller does not keep the rectangle of an earlier
  // text.
  ARTexte = TRect{};
  if (ATexte.isEmpty()) return;
  switch (AFormat) {
  case TypePCaptionFormat::pcfDefault: InitialiserPoliceStandard(&ACanvas.Font()); break;
  case TypePCaptionFormat::pcfMainInformation:
    InitialiserPolice(&ACanvas.Font(), {TFontStyle::fsBold}, 8, clWindowText);
    break;
  case TypePCaptionFormat::pcfCustomized: break;
  }
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Brush().SetColor(ACouleur);
  ACanvas.FillRect(AR);
  TRect Zone = AR;
  const Integer Marge = AdapterDPIEcran(2);
  Zone.Left += Marge;
  Zone.Right -= Marge;
  const Integer Genre = Integer(AHAlign);
  // Read once the format has set the font, so that the bold of pcfMainInformation reaches both the
  // measure and the drawing.
  const TFontStyles Style = ACanvas.Font().GetStyle();
  const TRect Mesure = DessinerTexteXY(ACanvas, 0, 0, Zone.Width(), ATexte, Genre, Style, {});
  ARTexte = PositionnerRectDansRect(Mesure.Width(), Mesure.Height(), Zone, Genre, Integer(AVAlign));
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  DessinerTexteRect(ACanvas, ARTexte, ATexte, Genre, Style, {}, clNone);
}
