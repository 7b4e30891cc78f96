#include "communication/transport/ThreadCommunication.h"

#include "plateforme/ALaSortie.h"

TThreadCommunication::TThreadCommunication(const IRef<IReveilThread>& AReveilThreadService,
                                           IPointDAttacheCanauxCommunication* APointDAttache,
                                           IAbonneCommunication* AAbonne, bool AEncapsulerMessagesEnModeFlux,
                                           const TypeLimitesLecture& ALimites)
    : TZvThread(AReveilThreadService, false),
      FAbonneCommunication(AAbonne),
      FSequenceur(
          std::make_unique<TSequenceurCommunication>(APointDAttache, AAbonne, AEncapsulerMessagesEnModeFlux, ALimites)),
      FProxySequenceur([this](TActionSequenceurCommunication* AAction) { Empiler(AAction); }) {
  FSequenceur->SetTraitementCommandes([this](Integer ACode) {
    if (ACode == 0) TraiterActions();
  });
}

TThreadCommunication::~TThreadCommunication() {
  WaitFor();
  FPileInterne.TransfererDepuis(FPileExterne);
  TObjetEmpilable* Action = nullptr;
  while (FPileInterne.TryDepiler(Action)) {
    const TALaSortie Liberer([Action] { Action->Free(); });
    static_cast<TActionSequenceurCommunication*>(Action)->Annuler(FAbonneCommunication);
  }
}

void TThreadCommunication::Execute() {
  const TALaSortie Finaliser([this] { FSequenceur->Finaliser(); });
  FSequenceur->Initialiser();
  FSequenceur->Boucler();
}

void TThreadCommunication::Empiler(TActionSequenceurCommunication* AAction) {
  bool EtaitVide = false;
  {
    const std::lock_guard Verrou(FSectionCritique);
    EtaitVide = FPileExterne.EstVide();
    FPileExterne.Empiler(AAction);
  }
  if (EtaitVide) FSequenceur->SignalerCommandes();
}

void TThreadCommunication::TraiterActions() {
  {
    const std::lock_guard Verrou(FSectionCritique);
    FPileInterne.TransfererDepuis(FPileExterne);
  }
  TObjetEmpilable* Action = nullptr;
  while (FPileInterne.TryDepiler(Action)) {
    const TALaSortie Liberer([Action] { Action->Free(); });
    static_cast<TActionSequenceurCommunication*>(Action)->Executer(*FSequenceur);
  }
}
