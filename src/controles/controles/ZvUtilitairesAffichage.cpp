/*
 * Helpers that place and size controls: bounds taken to the screen through the parent, heights
 * scaled by DPI and text widths from Qt's font metrics.
 */
#include "controles/controles/ZvUtilitairesAffichage.h"

#include "graphisme/fondation/AdaptationDPI.h"

TRect GetRectEcranControle(const TControl* AControl) {
  const TRect Bornes = AControl->BoundsRect();
  const TWinControl* const Parent = AControl->GetParent();
  if (!Parent) return Bornes;
  // BoundsRect is relative to the parent, so the parent converts both corners.
  const TPoint HautGauche = Parent->ClientToScreen(Bornes.TopLeft());
  const TPoint BasDroit = Parent->ClientToScreen(Bornes.BottomRight());
  return Rect(HautGauche.X, HautGauche.Y, BasDroit.X, BasDroit.Y);
}

Integer GetHauteurStandard(const TControl* AControl) {
  return AdapterDPI(20, AControl ? AControl->GetPixelsPerInch() : GetDPIEcran());
}

void FixerHauteur(TControl& AControl, Integer AHauteur) {
  TSizeConstraints Contraintes = AControl.Constraints();
  // Equal limits pin the height; the width limits, read above, are kept.
  Contraintes.MinHeight = AHauteur;
  Contraintes.MaxHeight = AHauteur;
  AControl.SetConstraints(Contraintes);
}

Integer TZvRetaillageObjet::LargeurTexteSelonPolice(const TFont& AFont, const String& ATexte) {
  return QFontMetrics(AFont.VersQFont()).horizontalAdvance(ATexte);
}
