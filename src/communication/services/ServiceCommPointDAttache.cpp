#include "communication/services/ServiceCommPointDAttache.h"

#include "plateforme/ALaSortie.h"

TServiceCommPointDAttache::TServiceCommPointDAttache(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache,
                                                     const IRef<IAttente>& AAttente, bool AEncapsulerMessagesEnModeFlux)
    : TServiceCommunication(AAttente, APointDAttache->AvecVerificationInactivite()),
      FPointDAttache(APointDAttache),
      FEncapsulerMessagesEnModeFlux(AEncapsulerMessagesEnModeFlux),
      FLimites(TypeLimitesLecture::DepuisOptions()),
      FProxyAbonne([this](TActionAbonneCommunication* AAction) { EmpilerAction(AAction); }) {}

TServiceCommPointDAttache::~TServiceCommPointDAttache() {
  SetActif(false);
  // A stop that could not wait (the application ending) still ends the thread before its subscriber goes.
  if (FThread) {
    FThread->ProxySequenceur().DemanderArret(true);
    FThread.reset();
  }
}

void TServiceCommPointDAttache::Demarrer() {
  if (TServicesApplication::GetArretEnCours(TypeDeclenchementServiceNorvik::dsiIdle))
    throw Exception(RS_ArretApplicationEnCours);
  if (FThread) return;
  FThread = std::make_unique<TThreadCommunication>(IRef<IReveilThread>(FAttente.Get()), FPointDAttache.Get(),
                                                   &FProxyAbonne, FEncapsulerMessagesEnModeFlux, FLimites);
  FThread->Start();
}

void TServiceCommPointDAttache::Arreter(bool AForcerFermeture) {
  if (FThread) FThread->ProxySequenceur().DemanderArret(AForcerFermeture);
}

void TServiceCommPointDAttache::EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) {
  TBytes Donnees;
  Donnees.swap(ADonnees);
  if (FThread) FThread->ProxySequenceur().DemanderEnvoiDonnees(ACanal, Donnees, AIdEchange);
}

void TServiceCommPointDAttache::DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                                       TypeGraviteErreurCommunication AGravite) {
  if (FThread) FThread->ProxySequenceur().DemanderFermetureCanal(ACanal, ARaison, AGravite);
}

void TServiceCommPointDAttache::EmpilerAction(TActionAbonneCommunication* AAction) {
  bool EtaitVide = false;
  {
    const std::lock_guard Verrou(FSectionCritique);
    EtaitVide = FPileExterne.EstVide();
    FPileExterne.Empiler(AAction);
    FAucuneActionEmpilee = false;
  }
  if (EtaitVide) FAttente->Reveiller(nullptr);
}

void TServiceCommPointDAttache::TraiterActions() {
  {
    const std::lock_guard Verrou(FSectionCritique);
    FPileInterne.TransfererDepuis(FPileExterne);
    FAucuneActionEmpilee = true;
  }
  TObjetEmpilable* Action = nullptr;
  while (FPileInterne.TryDepiler(Action)) {
    const TALaSortie Liberer([Action] { Action->Free(); });
    static_cast<TActionAbonneCommunication*>(Action)->Executer(&DelegueCommunication());
  }
  bool RienEmpile = false;
  {
    const std::lock_guard Verrou(FSectionCritique);
    RienEmpile = FAucuneActionEmpilee;
  }
  // A thread that ended without its last report.
  if (FThread && FThread->Finished() && RienEmpile) TraiterDesactivation();
}

bool TServiceCommPointDAttache::AvecTravailEnAttente() {
  if (TServiceCommunication::AvecTravailEnAttente() || !FPileInterne.EstVide()) return true;
  const std::lock_guard Verrou(FSectionCritique);
  return !FAucuneActionEmpilee;
}

void TServiceCommPointDAttache::TraiterDesactivation() {
  if (FThread) {
    std::unique_ptr<TThreadCommunication> Thread = std::move(FThread);
    Thread->WaitFor();
    if (const std::unique_ptr<Exception> Erreur = Thread->PrendreExceptionFatale())
      DelegueCommunication().TraiterErreur(CanalAucun, Erreur->Message(),
                                           TypeGraviteErreurCommunication::gecPonctuelle);
    Thread.reset();
  }
  TServiceCommunication::TraiterDesactivation();
}

IRef<IServiceCommunication> CreerServiceCommPointDAttache(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache,
                                                          const IRef<IAttente>& AAttente,
                                                          bool AEncapsulerMessagesEnModeFlux) {
  return IRef<IServiceCommunication>(
      Creer<TServiceCommPointDAttache>(APointDAttache, AAttente, AEncapsulerMessagesEnModeFlux));
}
