#pragma once
// The form every window and dialog of the console derives from: the base form with a skin object, which
// takes the skin data of its number from the skin service when one is registered, and hands it down to the
// skinned controls inside.

#include "fenetres/fenetres/ZvComposantSkinnable.h"
#include "fenetres/fenetres/ZvForm.h"
#include "graphisme/fondation/I_GestionSkin.h"

class TZvSkinForm : public TComposantSkinnable<TZvCustomForm> {
  NORVIK_CLASSE(TZvSkinForm, TZvCustomForm);

  explicit TZvSkinForm(TComponent* AOwner, Integer ANumeroSkin = NumeroSkinParDefaut);
  // The caption set, as the forms made without resource are.
  TZvSkinForm(TComponent* AOwner, const String& ACaption, Integer ANumeroSkin = NumeroSkinParDefaut);

  // After skin data was applied to the form.
  TNotifyEvent OnPostInitSkinData;

protected:
  ~TZvSkinForm() override = default;
};
