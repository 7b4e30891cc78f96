/*
 * Runs the base class's handling of a click, then gives the focus to the list's grid if
 * ADonnerFocus was set and the grid exists.
 */
#include "listes/listes/composant/ZvSkinListeBoutonImage.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "listes/listes/composant/ZvSkinListe.h"

TZvSkinListeBoutonImage::TZvSkinListeBoutonImage(TZvCustomSkinListe* AListe, bool ADonnerFocus)
    : TZvFlatBoutonImage(AListe), FListe(AListe), FDonnerFocus(ADonnerFocus) {
  SetDrawButtonFace(false);
  SetAutosize(false);
}

void TZvSkinListeBoutonImage::Click() {
  TZvFlatBoutonImage::Click();
  if (FDonnerFocus && FListe->GetListe() != nullptr) DonnerFocusSiPossible(FListe->GetListe());
}
