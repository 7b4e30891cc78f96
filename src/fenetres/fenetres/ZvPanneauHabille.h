#pragma once
// What every skinned panel of the library shares over its VCL panel: a skin object, taken from the nearest
// skinned ancestor when the panel gets its parent or first paints; the standard font, no bevel, no border,
// no caption of the platform, and the parent's colour (the light background until it has a parent).

#include "fenetres/fenetres/ZvComposantSkinnable.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "vcl/controles/ExtCtrls.h"

template <class TBase>
class TPanneauHabille : public TComposantSkinnable<TBase> {
public:
  explicit TPanneauHabille(TComponent* AOwner) : TComposantSkinnable<TBase>(AOwner) {
    InitialiserPoliceStandard(&this->Font());
    this->SetColor(GetCouleurFondClair());
    this->SetBevelOuter(TBevelCut::bvNone);
    this->SetBevelInner(TBevelCut::bvNone);
    this->SetParentFont(false);
    this->SetShowCaption(false);
    this->SetParentColor(true);
  }

protected:
  ~TPanneauHabille() override = default;

  void AppliquerParent(TWinControl* AParent) override {
    TComposantSkinnable<TBase>::AppliquerParent(AParent);
    if (AParent && this->ComponentState().EstVide()) this->ZvSkinInformations().InitSiNecessaire();
  }
  void Paint() override {
    this->ZvSkinInformations().InitSiNecessaire();
    TComposantSkinnable<TBase>::Paint();
  }
};
