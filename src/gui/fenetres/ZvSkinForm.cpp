/*
 * Builds the form with its skin object; the relay to OnPostInitSkinData is installed before the
 * service's data is handed over, and without a registered service the constructor hands over none.
 */
#include "gui/fenetres/ZvSkinForm.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

TZvSkinForm::TZvSkinForm(TComponent* AOwner, Integer ANumeroSkin)
    : TComposantImplemente(AOwner), FSkin(new TZvCustomSkinnable(this)) {
  FSkin->SetOnInitialiseSkinData([this](TObject*, TZvSkinData*) {
    if (OnPostInitSkinData) OnPostInitSkinData(this);
  });
  IRef<IGestionSkin> Skins;
  if (TSingletonDictionnaireExtensions::TryGet(Skins)) FSkin->SetZvSkinData(Skins->GetSkinData(ANumeroSkin));
}

TZvSkinForm::TZvSkinForm(TComponent* AOwner, const String& ACaption, Integer ANumeroSkin)
    : TZvSkinForm(AOwner, ANumeroSkin) {
  SetCaption(ACaption);
}
