#pragma once
// The base of the print windows of lists: it keeps a text and an options provider for its descendants,
// offers them InitialiserControles to set up their controls, and, when a print settings panel is one of its
// controls, docks the first one and takes the height it needs each time the window is fitted. Main thread
// only.

#include "impression/fenetres/parametres/I_FournisseurOptionsFicheImpression.h"

#include "fenetres/fenetres/ZvSkinForm.h"

class TZvSkinImprimanteListeDesign;

class TZvSkinFormImpression : public TZvSkinForm {
  NORVIK_CLASSE(TZvSkinFormImpression, TZvSkinForm);

  // Either may be empty.
  TZvSkinFormImpression(TComponent* AOwner, const String& AText,
                        const IRef<IFournisseurOptionsFicheImpression>& AFournisseur);

  virtual void InitialiserControles() {}
  // The first print settings panel among the window's own controls, in their order; nullptr when none.
  TZvSkinImprimanteListeDesign* GetPanneauImpression() const;
  // The panel docked, the window's client as tall as the panel's top plus its ideal height.
  void AjusterHauteurAuPanneau();
  void DemanderAjustement() override;

  const String& GetTexte() const { return FTexte; }
  IFournisseurOptionsFicheImpression* GetFournisseur() const { return FFournisseur.Get(); }

protected:
  ~TZvSkinFormImpression() override = default;

private:
  IRef<IFournisseurOptionsFicheImpression> FFournisseur;
  String FTexte;
};
