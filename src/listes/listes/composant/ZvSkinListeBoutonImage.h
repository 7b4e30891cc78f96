#pragma once
// The flat image button of a list: drawn without a button face and kept at its set size; the built-in
// buttons of the scroll bars give the focus back to the list's grid after their click, the list's own
// buttons do not. Main thread only.

#include "controles/controles/ZvFlatBoutonImage.h"
#include "plateforme/RefFaible.h"

class TZvCustomSkinListe;

class TZvSkinListeBoutonImage final : public TZvFlatBoutonImage {
  NORVIK_CLASSE(TZvSkinListeBoutonImage, TZvFlatBoutonImage);

public:
  // AListe owns the button and outlives it.
  TZvSkinListeBoutonImage(TZvCustomSkinListe* AListe, bool ADonnerFocus);

  bool DonneFocus() const { return FDonnerFocus; }
  // Nil once the button goes, before the base classes' destruction.
  TRefFaible<TZvSkinListeBoutonImage> RefFaible() const { return FCible.Ref(); }
  void Click() override;

protected:
  ~TZvSkinListeBoutonImage() override = default;

private:
  TZvCustomSkinListe* FListe;
  bool FDonnerFocus;
  TCibleRefsFaibles<TZvSkinListeBoutonImage> FCible{this};
};
