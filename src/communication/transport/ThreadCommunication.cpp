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
      FCommandes([this] { FSequenceur->SignalerCommandes(); }) {
  FSequenceur->SetTraitementCommandes([this](Integer ACode) {
    if (ACode == 0) FCommandes.Traiter();
  });
}

TThreadCommunication::~TThreadCommunication() { WaitFor(); }

void TThreadCommunication::Execute() {
  // The commands accepted before the close meet the ended sequencer; the later ones are refused.
  const TALaSortie Clore([this] {
    FCommandes.Fermer();
    FCommandes.Traiter();
  });
  const TALaSortie Finaliser([this] { FSequenceur->Finaliser(); });
  FSequenceur->Initialiser();
  FSequenceur->Boucler();
}

void TThreadCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, TBytes ADonnees, Integer AIdEchange) {
  const bool Acceptee = FCommandes.Poster([this, ACanal, Donnees = std::move(ADonnees), AIdEchange]() mutable {
    FSequenceur->DemanderEnvoiDonnees(ACanal, std::move(Donnees), AIdEchange);
  });
  if (!Acceptee) SignalerEnvoiInterrompu(*FAbonneCommunication, ACanal, AIdEchange);
}

void TThreadCommunication::DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                                  TypeGraviteErreurCommunication AGravite) {
  FCommandes.Poster(
      [this, ACanal, ARaison, AGravite] { FSequenceur->DemanderFermetureCanal(ACanal, ARaison, AGravite); });
}

void TThreadCommunication::DemanderArret(bool AForcerFermeture) {
  FCommandes.Poster([this, AForcerFermeture] { FSequenceur->DemanderArret(AForcerFermeture); });
}

void TThreadCommunication::SignalerCleCanal(THandleCanal ACanal) {
  FCommandes.Poster([this, ACanal] { FSequenceur->SignalerCleCanal(ACanal); });
}
