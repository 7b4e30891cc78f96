/*
 * Carries an application from construction to destruction around one shared registry, where each
 * service is found by its GUID. The constructor registers the objects it is handed and chains the
 * libraries' start-up routines, which run only later, when Initialiser calls
 * ExecuterInitialisationApplication. Execute then drives the virtual steps, and Finaliser and the
 * destructor withdraw the services, largely in the reverse order of their registration.
 */
#include "application/ApplicationNorvik.h"

#include "application/GestionGlobaleEvenements.h"
#include "application/GestionIcu.h"
#include "application/ImplDossierSpecial.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "application/TachesPlanifiees.h"
#include "noyau/dates/IntervalleDateTime.h"
#include "objets/durees/OutilDuree.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/modele/ClasseFinalisable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/IdentiteApplication.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "noyau/types/TypeNote.h"
#include "objets/options/OptionsWrapper.h"
#include "objets/options/OptionsWrapperAdminServeur.h"
#include "plateforme/InitialisationApplication.h"
#include "securite/DeclarationsMetaInfos.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"

#include <QThread>

#include <exception>
#include <mutex>

#include <pthread.h>

namespace {

// Qt's name in full; the system's is cut to the 15 bytes it keeps, as debuggers and ps show it.
void NommerThreadCourant(const String& ANom) {
  QThread::currentThread()->setObjectName(ANom);
  // pthread_setname_np refuses a name that is too long instead of cutting it, so the cut is made
  // here. "Thread principal" is 16 bytes in UTF-8 and reaches the system as "Thread principa".
  pthread_setname_np(pthread_self(), ANom.toUtf8().left(15).constData());
}

// What the libraries need once per process, before the first application registers its services: the
// cipher self-test, the comparers of the containers that need one, and the option files (ICU's option
// among them, read by the collation service).
void InitialiserLibrairies() {
  InstallerComparateurTypeNote();
  InstallerComparateurIntervalles();
  RecenserOptionsWrappersObjets();
  ChargerOptionsAuDemarrage();
}

void ChainerInitialisationsLibrairies() {
  static std::once_flag Chainees;
  // Each construction of an application comes through here, but the flag lets the two routines
  // join the chain a single time. A second application object in the same process adds nothing.
  std::call_once(Chainees, [] {
    ChainerInitialisationApplication(&TesterChiffrementCng);
    ChainerInitialisationApplication(&InitialiserLibrairies);
  });
}

}  // namespace

TApplicationNorvik::TApplicationNorvik(const IRef<IInformationApplication>& AInformationApplication,
                                       const IRef<IContexteExecution>& AContexteExecution) {
  InitialiserRestrictionsApiWindows();
  ChainerInitialisationsLibrairies();
  // Must come before the first AjouterExtension, which goes through this pointer.
  FDictionnaireExtensions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
  AjouterExtension(IInformationApplication::IID, AInformationApplication);
  if (AInformationApplication) AjouterExtension(IContexteExecution::IID, AContexteExecution);
  AjouterExtension(ISurchargeRepertoiresWindows::IID,
                   IRef<ISurchargeRepertoiresWindows>(Creer<TSurchargeRepertoireWindows>()));
}

// The three removals have to come before FinaliserTout: the registry goes with that list, and
// FDictionnaireExtensions must not be used after it.
TApplicationNorvik::~TApplicationNorvik() {
  SupprimerExtension(ISurchargeRepertoiresWindows::IID);
  SupprimerExtension(IContexteExecution::IID);
  SupprimerExtension(IInformationApplication::IID);
  TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
}

// The inner blocks sort out the Exception descendants. The outer one keeps whatever else escapes,
// including what a failure handler itself raises, so that Finaliser still runs before the error
// travels on.
void TApplicationNorvik::Execute() {
  std::exception_ptr Erreur;
  try {
    bool Initialisee = false;
    try {
      Initialiser();
      Initialisee = true;
    } catch (const Exception& E) {
      SurEchecInitialisation(E.NomClasse(), E.Message());
    }
    // After a failed start the services Derouler relies on may be missing, so only Finaliser
    // follows.
    if (Initialisee) {
      try {
        Derouler();
      } catch (const Exception& E) {
        SurEchecDeroulement(E.NomClasse(), E.Message());
      }
    }
  } catch (...) {
    Erreur = std::current_exception();
  }
  try {
    Finaliser();
  } catch (const Exception& E) {
    SurEchecFinalisation(E.NomClasse(), E.Message());
  }
  // Rethrows the stored exception itself, so the caller can still catch it by its own type.
  if (Erreur) std::rethrow_exception(Erreur);
}

void TApplicationNorvik::Initialiser() {
  const IRef<IContexteExecution> Contexte = Extension<IContexteExecution>(true);
  const IRef<IDossierSpecial> Dossiers = Extension<IDossierSpecial>(true);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(true);
  // Unlike the three lookups above, this one raises when the service is absent: the constructor
  // has registered it, so nil would mean a broken life cycle.
  const IRef<ISurchargeRepertoiresWindows> Surcharges = Extension<ISurchargeRepertoiresWindows>(false);
  ExecuterInitialisationApplication();
  NommerThreadCourant(u"Thread principal"_s);
  InitialiserAppUserModelIdProcessus();
  AjouterExtension(IGestionIcu::IID, IRef<IGestionIcu>(Creer<TGestionIcu>()));
  AjouterExtension(IGestionGlobaleEvenements::IID, IRef<IGestionGlobaleEvenements>(Creer<TGestionGlobaleEvenements>()));
  // A special folders service that is already registered is kept, since adding the same GUID again
  // would raise.
  if (Information && !Dossiers)
    AjouterExtension(IDossierSpecial::IID,
                     IRef<IDossierSpecial>(Creer<TDossierSpecial>(Information, Contexte.Get(), Surcharges.Get())));
  AjouterExtension(IListePersistanceParametresApplicatif::IID,
                   IRef<IListePersistanceParametresApplicatif>(Creer<TListePersistanceParametresApplicatif>()));
  RecenserOutilDuree();
  TSingletonTachesPlanifiees::RecenserExtension();
  // On the main thread, before the application starts any other.
  DeclarerMetaInfosSecurite();
}

void TApplicationNorvik::Finaliser() {
  SupprimerExtension(IServiceTachesPlanifiees::IID);
  RetirerOutilDuree();
  SupprimerExtension(IListePersistanceParametresApplicatif::IID);
  SupprimerExtension(IDossierSpecial::IID);
  // The lookup accepts nil because Initialiser may have raised before registering the service. The
  // reference lives only as long as this statement, so it is released before the removal below.
  if (const IRef<IGestionGlobaleEvenements> Evenements = Extension<IGestionGlobaleEvenements>(true))
    Evenements->GetGestionnaireInvocateursMultiples().GetInvocateur<TNotifFermetureApplication>().Diffuseur()();
  SupprimerExtension(IGestionGlobaleEvenements::IID);
  SupprimerExtension(IGestionIcu::IID);
}
