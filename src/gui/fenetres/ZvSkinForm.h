#pragma once
// The form every window and dialog of the console derives from: the base form with a skin object, which
// takes the skin data of its number from the skin service when one is registered, and hands it down to the
// skinned controls inside.

#include "gui/fenetres/ZvForm.h"
#include "gui/fondation/I_GestionSkin.h"
#include "gui/fondation/ZvSkinnable.h"

#include "plateforme/Possession.h"

class TZvSkinForm : public TComposantImplemente<TZvCustomForm, ISkinnable> {
  NORVIK_CLASSE(TZvSkinForm, TZvCustomForm);

  explicit TZvSkinForm(TComponent* AOwner, Integer ANumeroSkin = NumeroSkinParDefaut);
  // The caption set, as the forms made without resource are.
  TZvSkinForm(TComponent* AOwner, const String& ACaption, Integer ANumeroSkin = NumeroSkinParDefaut);

  TZvCustomSkinnable& ZvSkinInformations() { return *FSkin; }
  TZvSkinData* GetZvSkinData() override { return FSkin->GetZvSkinData(); }
  void SetZvSkinData(TZvSkinData* ASkinData) override { FSkin->SetZvSkinData(ASkinData); }
  bool IsInitialized() override { return FSkin->IsInitialized(); }
  TEventInitSkinData GetOnInitialiseSkinData() override { return FSkin->GetOnInitialiseSkinData(); }
  void SetOnInitialiseSkinData(TEventInitSkinData AGestionnaire) override {
    FSkin->SetOnInitialiseSkinData(std::move(AGestionnaire));
  }
  bool GetUseSkinFont() override { return FSkin->GetUseSkinFont(); }
  void SetUseSkinFont(bool AValeur) override { FSkin->SetUseSkinFont(AValeur); }
  void ResetSkinData(bool ATraiteControleFils) override { FSkin->ResetSkinData(ATraiteControleFils); }

  // After skin data was applied to the form.
  TNotifyEvent OnPostInitSkinData;

protected:
  ~TZvSkinForm() override = default;

private:
  TPossede<TZvCustomSkinnable> FSkin;
};
