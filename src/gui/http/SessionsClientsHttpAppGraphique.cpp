/*
 * Runs the configuration dialog modally and asks the user for a proxy's credentials. While the
 * dialog is open, an idle service polls this same object, which is also the configuration the
 * dialog edits, for changes. The service is registered before the dialog is built and removed
 * after it is destroyed.
 */
#include "gui/http/SessionsClientsHttpAppGraphique.h"

#include "gui/authentification/DlgVerificationMDP.h"
#include "gui/http/FicheConfigClientsHttp.h"

#include "application/ServicesApplication.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"

#include <QTimer>

namespace {

// Lives while the dialog is open: each pass checks for a change of the configuration, without the
// machine's settings.
class TServiceVerificationChangementConfig final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceVerificationChangementConfig, TServiceNorvikNonReentrant);

public:
  explicit TServiceVerificationChangementConfig(IConfigClientsHttp& AConfig)
      : TServiceNorvikNonReentrant(true), FConfig(AConfig) {}
  bool Executer() override {
    FConfig.VerifierChangementConfig(false);
    return true;
  }

private:
  // A reference, not owned: the configuration must outlive the service's registration.
  IConfigClientsHttp& FConfig;
};

}  // namespace

void TSessionsClientsHttpAppGraphique::AfficherConfiguration(IAttente* AAttente, bool ARechercherDeSuite) {
  LancerDetectionsProxies();
  const IRef<IServiceNorvik> Service(Creer<TServiceVerificationChangementConfig>(*this));
  TServicesApplication::Ajouter(Service.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
  // Declared before the dialog, so that on leaving, even by an exception, the dialog is destroyed
  // first, then the service removed, then its reference released.
  const TALaSortie LRetrait([&] { TServicesApplication::Enlever(Service.Get()); });
  const TPossede<TFicheConfigClientsHttp> Fiche(new TFicheConfigClientsHttp(nullptr, *this, AAttente));
  // The search waits for the dialog to show, and is skipped when it is already closing.
  if (ARechercherDeSuite)
    QTimer::singleShot(0, Fiche.Get(), [LFiche = Fiche.Get()] {
      if (LFiche->GetModalResult() == mrNone) LFiche->Rechercher(false);
    });
  Fiche->ShowModal();
}

// False when the entry is not validated, and AInfoAuth is then left untouched; both values are
// written only after success.
bool TSessionsClientsHttpAppGraphique::DemanderInfoAuthProxy(const String& AProxy, TypeInfoAuthHttp& AInfoAuth) {
  String Login, MotDePasse;
  if (!DemanderLoginMotDePasse(SessionsClientsHttpAppGraphique_RS_TitreAuthentification,
                               Format(SessionsClientsHttpAppGraphique_RS_MessageAuthentification.Chaine(), {AProxy}),
                               String(), Login, MotDePasse))
    return false;
  AInfoAuth.Identifiant.SetValeur(Login);
  AInfoAuth.MotDePasse.SetValeur(MotDePasse);
  return true;
}
