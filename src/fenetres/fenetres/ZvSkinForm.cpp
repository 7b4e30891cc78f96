/*
 * Gives a form the skin data of its number and relays the skin's initialisation to
 * OnPostInitSkinData.
 */
#include "fenetres/fenetres/ZvSkinForm.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

TZvSkinForm::TZvSkinForm(TComponent* AOwner, Integer ANumeroSkin) : TComposantSkinnable(AOwner) {
  // Nobody can have set the event while the constructor runs, hence the test.
  ZvSkinInformations().SetOnInitialiseSkinData([this](TObject*, TZvSkinData*) {
    if (OnPostInitSkinData) OnPostInitSkinData(this);
  });
  IRef<IGestionSkin> Skins;
  if (TSingletonDictionnaireExtensions::TryGet(Skins)) SetZvSkinData(Skins->GetSkinData(ANumeroSkin));
}

TZvSkinForm::TZvSkinForm(TComponent* AOwner, const String& ACaption, Integer ANumeroSkin)
    : TZvSkinForm(AOwner, ANumeroSkin) {
  SetCaption(ACaption);
}
