/*
 * Builds a text button that places itself on the right of a title panel. JeuCourant picks its
 * colours: the default skin's set when there is a skin manager, the neutral set when the pointer
 * is null.
 */
#include "gui/assistance/TuningBoutonAssistance2022.h"

#include "fenetres/fenetres/ZvPanelTitre.h"

namespace {

TJeuxCouleurs JeuCourant(IGestionSkin* AGestionSkin) {
  return AGestionSkin ? AGestionSkin->GetJeuCouleurSkinData(NumeroSkinParDefaut) : JeuCouleursNeutre();
}

}  // namespace

TBoutonAssistance::TBoutonAssistance(TZvCustomPanelTitre* APanelTitre, IGestionSkin* AGestionSkin)
    : TBoutonSansImageEcranPrincipaux(APanelTitre, BoutonAssistance_RS_Assistance.Chaine(),
                                      JeuCourant(AGestionSkin).Sombre, JeuCourant(AGestionSkin).Moyen,
                                      JeuCourant(AGestionSkin).Sombre) {
  SetName(NomBoutonAssistance);
  APanelTitre->AjouterControle(this, TZvCustomPanelTitre::CoteDroit, 5);
}
