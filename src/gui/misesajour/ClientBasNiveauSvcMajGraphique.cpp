/*
 * Decides whether the running application may be stopped for an update, and gives the base
 * client's remote calls an interruptible wait. The refusals known on the spot come first, each
 * with its reason in ARaisonRefus; the base class decides last.
 */
#include "gui/misesajour/ClientBasNiveauSvcMajGraphique.h"

#include "gui/misesajour/PatienceInterlocuteur.h"
#include "graphisme/fondation/I_Saisies.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"
#include "application/I_MessageSimple.h"

namespace {

constexpr Byte GenreQuestion = 1;

}  // namespace

TClientBasNiveauSvcMajGraphique::TClientBasNiveauSvcMajGraphique(
    const IRef<IInformationApplication>& AInformationApplication, const IRef<IAttente>& AAttente,
    const IRef<IPersistanceParametresApplicatif>& APersistance, const IRef<IConfigClientsHttp>& AConfigClientsHttp,
    const TypeParamClientSvcMaj& AParamDefaut)
    : TClientBasNiveauSvcMaj(AInformationApplication, AAttente, APersistance, AConfigClientsHttp, AParamDefaut,
                             Creer<TPatienceInterlocuteur>(true), nullptr, [] { Application().Terminate(); }) {}

bool TClientBasNiveauSvcMajGraphique::ArretPossible(bool AAvecQuestion, String& ARaisonRefus) {
  // Tested whether or not a question is allowed: an open entry refuses the stop at once, before
  // the box appears.
  if (TSingletonGestionSaisies::EstEnSaisie()) {
    ARaisonRefus = String(ClientBasNiveauSvcMajGraphique_RS_SaisieEnCours);
    return false;
  }
  // The box closed by its delay agrees, as OK does.
  if (AAvecQuestion &&
      AfficherMessageSimpleEtendu(ClientBasNiveauSvcMajGraphique_RS_DemandeArret,
                                  GetInformationApplication()->GetNomApplication(), DelaiQuestionArret, GenreQuestion,
                                  {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, true, 0, 0) == mrCancel) {
    ARaisonRefus = String(ClientBasNiveauSvcMajGraphique_RS_Annulee);
    return false;
  }
  // Reached without a question, or on an answer other than mrCancel; the base class may still
  // refuse.
  return TClientBasNiveauSvcMaj::ArretPossible(AAvecQuestion, ARaisonRefus);
}
