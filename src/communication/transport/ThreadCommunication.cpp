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

void TThreadCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, TBytes ADonnees, Integer AIdEchange,
                                                bool AEcritureDirecte) {
  // A small body goes out from this thread when the socket takes it at once: a call's request or response
  // then costs no wake-up of the communication thread.
  using TypeEcriture = TSequenceurCommunication::TypeEcritureDirecte;
  const TypeEcriture Ecriture = AEcritureDirecte ? FSequenceur->EcrireDirectement(ACanal, ADonnees, AIdEchange)
                                                 : FSequenceur->CompterEcritureThread(ACanal);
  if (Ecriture == TypeEcriture::edEcrite) return;
  // A rest refused after the end goes with the closed channel; no end of it was asked for.
  if (Ecriture == TypeEcriture::edReste) {
    FCommandes.Poster([this, ACanal] { FSequenceur->EcrireReste(ACanal); });
    return;
  }
  const bool Comptee = Ecriture == TypeEcriture::edAPosterComptee;
  const bool Acceptee = FCommandes.Poster([this, ACanal, Donnees = std::move(ADonnees), AIdEchange, Comptee]() mutable {
    FSequenceur->DemanderEnvoiDonnees(ACanal, std::move(Donnees), AIdEchange, Comptee);
  });
  if (!Acceptee) SignalerEnvoiInterrompu(*FAbonneCommunication, ACanal, AIdEchange);
}

void TThreadCommunication::DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                                  TypeGraviteErreurCommunication AGravite) {
  FSequenceur->RefuserEcrituresDirectes(ACanal);
  FCommandes.Poster(
      [this, ACanal, ARaison, AGravite] { FSequenceur->DemanderFermetureCanal(ACanal, ARaison, AGravite); });
}

void TThreadCommunication::DemanderArret(bool AForcerFermeture) {
  FSequenceur->RefuserEcrituresDirectes(CanalAucun);
  FCommandes.Poster([this, AForcerFermeture] { FSequenceur->DemanderArret(AForcerFermeture); });
}

void TThreadCommunication::SignalerCleCanal(THandleCanal ACanal) {
  FCommandes.Poster([this, ACanal] { FSequenceur->SignalerCleCanal(ACanal); });
}
