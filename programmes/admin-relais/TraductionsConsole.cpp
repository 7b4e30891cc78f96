#include "TraductionsConsole.h"

#include "application/ChangementDeLangue.h"
#include "application/ImplDossierSpecial.h"
#include "application/InfosVersionExecutable.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/fichiers/I_SurchargeRepertoiresWindows.h"
#include "http/telechargement/TelechargementModuleLangueHttps.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <QFile>

namespace {

// Sessions made only when a module is really fetched, in the shared folder whose proxy settings every
// console of the machine uses: the application's own sessions do not exist yet.
class TTelechargementModulePremierDemarrage final
    : public TImplemente<TObjetInterfacable, ITelechargementModuleLangue> {
  NORVIK_CLASSE(TTelechargementModulePremierDemarrage, TObjetInterfacable);

  TTelechargementModulePremierDemarrage() : TImplemente(true) {}

  bool Telecharger(const String& AUrl, TBytes& ACorps) override {
    if (!FSessions) {
      TDictionnaireExtensions* const Extensions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
      const IRef<IDossierSpecial> Dossiers(
          Creer<TDossierSpecial>(Extensions->Get<IInformationApplication>(false), nullptr,
                                 Extensions->Get<ISurchargeRepertoiresWindows>(true).Get()));
      FSessions =
          Creer<TSessionsClientsHttp>(Dossiers->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                                           TypeNiveauDossierSpecial::NDS_Societe, 0, u"Commun"_s),
                                      u"MiseAJourModuleDeRessources"_s);
    }
    // Counted, so that it goes with its reference to the sessions: the sessions' configuration thread ends with
    // them.
    const IRef<ITelechargementModuleLangue> Telechargement(Creer<TTelechargementModuleLangueHttps>(FSessions.Get()));
    return Telechargement->Telecharger(AUrl, ACorps);
  }

private:
  IRef<ISessionsClientsHttp> FSessions;
};

}  // namespace

void ChargerTraductionsConsole(const String& ACheminExe) {
  QFile Table(u":/traductions/cles-ressources.drc"_s);
  // Without the map, the dictionary has nothing to load: the start-up reports the installation as incorrect.
  const QByteArray Cles = Table.open(QIODevice::ReadOnly) ? Table.readAll() : QByteArray();
  try {
    ChargerTraductionsProcessus(ACheminExe, GetVersionExecutable(), nullptr, Cles);
  } catch (const Exception&) {
    // A first install may find its module only in the web folder of the ".lng" file: fetched now, since the
    // refresh that runs once the console has its sessions comes too late. Without a web folder nothing is
    // fetched and the same error is raised.
    const IRef<ITelechargementModuleLangue> Telechargement(Creer<TTelechargementModulePremierDemarrage>());
    ChargerTraductionsProcessus(ACheminExe, GetVersionExecutable(), Telechargement.Get(), Cles);
  }
}
