/*
 * An image button of the list which, if asked at construction, gives the focus to the inner list
 * after each click.
 */
#include "gui/listes/composant/ZvSkinListeBoutonImage.h"

#include "gui/fenetres/UtilDisposition.h"
#include "gui/listes/composant/ZvSkinListe.h"

TZvSkinListeBoutonImage::TZvSkinListeBoutonImage(TZvCustomSkinListe* AListe, bool ADonnerFocus)
    : TZvFlatBoutonImage(AListe), FListe(AListe), FDonnerFocus(ADonnerFocus) {
  SetDrawButtonFace(false);
  SetAutosize(false);
}

void TZvSkinListeBoutonImage::Click() {
  // The inherited click runs before the focus moves; without an inner list no focus is given.
  TZvFlatBoutonImage::Click();
  if (FDonnerFocus && FListe->GetListe() != nullptr) DonnerFocusSiPossible(FListe->GetListe());
}
