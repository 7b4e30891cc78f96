#include "application/ApplicationNorvik.h"

#include "application/GestionGlobaleEvenements.h"
#include "noyau/modele/ClasseFinalisable.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "securite/DeclarationsMetaInfos.h"

#include <QThread>

#include <exception>

#include <pthread.h>

namespace {

// Qt's name in full; the system's is cut to the 15 bytes it keeps, as debuggers and ps show it.
void NommerThreadCourant(const String& ANom) {
  QThread::currentThread()->setObjectName(ANom);
  pthread_setname_np(pthread_self(), ANom.toUtf8().left(15).constData());
}

}  // namespace

TApplicationNorvik::TApplicationNorvik(const IRef<IInformationApplication>& AInformationApplication,
                                       const IRef<IContexteExecution>& AContexteExecution,
                                       bool AOrdreStrictSuppressions) {
  InitialiserRestrictionsApiWindows();
  FDictionnaireExtensions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions(AOrdreStrictSuppressions);
  AjouterExtension(IInformationApplication::IID, AInformationApplication);
  if (AInformationApplication) AjouterExtension(IContexteExecution::IID, AContexteExecution);
  AjouterExtension(ISurchargeRepertoiresWindows::IID,
                   IRef<ISurchargeRepertoiresWindows>(Creer<TSurchargeRepertoireWindows>()));
}

TApplicationNorvik::~TApplicationNorvik() {
  SupprimerExtension(ISurchargeRepertoiresWindows::IID);
  SupprimerExtension(IContexteExecution::IID);
  SupprimerExtension(IInformationApplication::IID);
  TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
}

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
  if (Erreur) std::rethrow_exception(Erreur);
}

void TApplicationNorvik::Initialiser() {
  NommerThreadCourant(u"Thread principal"_s);
  // On the main thread, before the application starts any other.
  DeclarerMetaInfosSecurite();
  AjouterExtension(IGestionGlobaleEvenements::IID, IRef<IGestionGlobaleEvenements>(Creer<TGestionGlobaleEvenements>()));
}

void TApplicationNorvik::Finaliser() {
  if (const IRef<IGestionGlobaleEvenements> Evenements = Extension<IGestionGlobaleEvenements>(true))
    Evenements->GetGestionnaireInvocateursMultiples().GetInvocateur<TNotifFermetureApplication>().Diffuseur()();
  SupprimerExtension(IGestionGlobaleEvenements::IID);
}
