/*
 * Draws everything of a push button except its caption, which the caller adds on the same canvas
 * afterwards.
 */
#include "controles/controles/FaceBouton.h"

#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/fondation/CouleursTheme.h"

void PeindreFaceBouton(TCustomButton& ABouton, TCanvas& ACanvas) {
  using enum EnumFBITypeImage;
  ACanvas.Font().Assign(ABouton.Font());
  ACanvas.Brush().SetColor(ABouton.GetParent() ? ABouton.GetParent()->GetColor() : GetCouleurFondFenetre());
  ACanvas.FillRect(ABouton.ClientRect());
  // The first true test wins: a disabled button ignores the mouse, and a pressed one under the
  // pointer gets the click face.
  const EnumFBITypeImage Etat = !ABouton.EstActif()    ? FBITI_Disabled
                                : ABouton.EstPresse()  ? FBITI_Click
                                : ABouton.EstSurvole() ? FBITI_MouseOn
                                                       : FBITI_Normal;
  PreparerCanvas6Etats(ACanvas, ABouton.ClientRect(), Etat, true, false, clNone, clNone, clNone,
                       ABouton.Focused() || ABouton.GetDefault() ? GetCouleurAccentuation() : clNone);
  // Keeps the caption's text from filling its background over the face.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
}
