/*
 * Adds skin support to a class TBase by inheritance: the constructor's arguments go on to the
 * base, and the ISkinnable calls are handed to one skin object created with the control.
 */
#pragma once
// A control of the library that owns its skin object and answers ISkinnable through it: skinned forms,
// frames and panels.

#include "graphisme/fondation/ZvSkinnable.h"

#include "plateforme/Possession.h"

template <class TBase>
class TComposantSkinnable : public TComposantImplemente<TBase, ISkinnable> {
public:
  // The base is built first, then the skin object, which receives this before the derived class's
  // constructor has run; TZvCustomSkinnable's constructor must therefore not count on anything
  // that the derived class sets up.
  template <class... A>
  explicit TComposantSkinnable(A&&... AArguments)
      : TComposantImplemente<TBase, ISkinnable>(std::forward<A>(AArguments)...), FSkin(new TZvCustomSkinnable(this)) {}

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

private:
  TPossede<TZvCustomSkinnable> FSkin;
};
