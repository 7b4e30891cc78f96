/*
 * Fits a print window to the settings panel it hosts: each fitting request runs the base
 * adjustment first, then hides the vertical scroll bar and sizes the window from the panel's ideal
 * height.
 */
#include "impression/fenetres/parametres/ZvSkinFormImpression.h"

#include "impression/fenetres/parametres/ZvSkinImprimanteListeDesign.h"

TZvSkinFormImpression::TZvSkinFormImpression(TComponent* AOwner, const String& AText,
                                             const IRef<IFournisseurOptionsFicheImpression>& AFournisseur)
    : TZvSkinForm(AOwner, 1), FFournisseur(AFournisseur), FTexte(AText) {}

TZvSkinImprimanteListeDesign* TZvSkinFormImpression::GetPanneauImpression() const {
  for (QObject* const Enfant : children())
    if (auto* const Panneau = dynamic_cast<TZvSkinImprimanteListeDesign*>(Enfant)) return Panneau;
  return nullptr;
}

void TZvSkinFormImpression::AjusterHauteurAuPanneau() {
  TZvSkinImprimanteListeDesign* const Panneau = GetPanneauImpression();
  if (!Panneau) return;
  // The panel's top counts unscrolled.
  RemettreAscenseurVerticalAuDebut();
  const Integer Hauteur = Panneau->Top() + Panneau->GetHauteurIdeale() +
                          (Panneau->GetAlignWithMargins() ? Panneau->Margins().Bottom : 0);
  Panneau->SetAlign(TAlign::alClient);
  // SetBounds takes the outer height, so the frame is added back: with a client of 400 in a window
  // of 439, an ideal of 500 gives 539.
  SetBounds(Left(), Top(), Width(), Hauteur + Height() - ClientHeight());
}

void TZvSkinFormImpression::DemanderAjustement() {
  TZvSkinForm::DemanderAjustement();
  MasquerAscenseurVertical();
  AjusterHauteurAuPanneau();
}
