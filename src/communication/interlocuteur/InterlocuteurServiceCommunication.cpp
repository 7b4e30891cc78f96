/*
 * Ties the events of a communication service to an interlocutor. A delegate subscribed to the
 * connector holds a weak reference and forwards events while the interlocutor exists: activation,
 * errors and traces go on to its subscribers, and an opened channel gets an intermediary on which
 * the routes are declared. Received data is decoded by that intermediary; here it is merely
 * discarded when the interlocutor is inactive or gone. Fermer undoes the subscription before it
 * detaches the service. The free functions at the end locate the channel nearest to the holder in
 * an itinerary and send a secret to its owner.
 */
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"

namespace {

using TReference = TRefFaible<TInterlocuteurServiceCommunication>;

// Reaches the interlocutor only while the reference still designates it, and holds it meanwhile.
class TDelegueAbonneCommunicationPourInterlocuteur final
    : public TImplemente<TObjetInterfacable, IAbonneCommunication> {
  NORVIK_CLASSE(TDelegueAbonneCommunicationPourInterlocuteur, TObjetInterfacable);

  // The reference is weak because the interlocutor holds both the connector and this delegate: a
  // strong one would make a loop that keeps the interlocutor alive.
  explicit TDelegueAbonneCommunicationPourInterlocuteur(TReference AReference)
      : TImplemente(true), FReference(std::move(AReference)) {}

  void TraiterActivation() override {
    if (const IRef<TInterlocuteurServiceCommunication> Cible = FReference.Get()) Cible->TraiterActivation();
  }
  void TraiterDesactivation() override {
    if (const IRef<TInterlocuteurServiceCommunication> Cible = FReference.Get()) Cible->TraiterDesactivation();
  }
  void TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) override {
    if (const IRef<TInterlocuteurServiceCommunication> Cible = FReference.Get())
      Cible->TraiterOuvertureCanal(ACanal, ANomCanal);
  }
  // Closing and end of writing concern a single channel, whose own intermediary subscribes
  // separately and handles them.
  void TraiterFermetureCanal(THandleCanal) override {}
  void TraiterEnvoiDonnees(THandleCanal, Integer) override {}
  void TraiterReceptionDonnees(THandleCanal, TBytes& ADonnees) override {
    // An empty buffer has already been consumed, since the intermediary that reads a message
    // leaves the buffer empty.
    if (ADonnees.isEmpty()) return;
    const IRef<TInterlocuteurServiceCommunication> Cible = FReference.Get();
    if (Cible)
      Cible->TraiterReceptionDonnees(ADonnees);
    else
      ADonnees.clear();
  }
  void TraiterErreur(THandleCanal, const String& AMessage, TypeGraviteErreurCommunication AGravite) override {
    if (const IRef<TInterlocuteurServiceCommunication> Cible = FReference.Get())
      Cible->TraiterErreur(AMessage, AGravite);
  }
  void TraiterTrace(const String& ATrace) override {
    if (const IRef<TInterlocuteurServiceCommunication> Cible = FReference.Get()) Cible->TraiterTrace(ATrace);
  }

private:
  const TReference FReference;
};

}  // namespace

// Members are initialised in the order of their declaration, and FCible is declared before
// FDelegueCommunication so that FCible.Ref() reads a finished object; keep that order. AConnecteur
// must not be nil, as it is used at once.
TInterlocuteurServiceCommunication::TInterlocuteurServiceCommunication(
    Cardinal ARoles, const IRef<IConnecteurServiceCommunication>& AConnecteur,
    const IRef<IRefJsonObject>& AInfoProtection, bool AModeIsolation, const TGUID& AIdIsolation,
    TypeClasseFormatSerialisation AFormat)
    : TInterlocuteur(ARoles, AConnecteur, AInfoProtection, AModeIsolation, AIdIsolation, AFormat),
      FConnecteurService(AConnecteur),
      FIntermediairesSansDonnees(std::make_shared<QList<IRef<IIntermediaire>>>()),
      FDelegueCommunication(Creer<TDelegueAbonneCommunicationPourInterlocuteur>(FCible.Ref())) {
  FConnecteurService->GetInvocateurCommunication().Abonner(FDelegueCommunication);
}

void TInterlocuteurServiceCommunication::Fermer() {
  TInterlocuteur::Fermer();
  // A second call stops here, after the base Fermer has run again.
  if (!FConnecteurService) return;
  FConnecteurService->GetInvocateurCommunication().Desabonner(FDelegueCommunication);
  FDelegueCommunication = nullptr;
  // Unsubscribing does not recall an event already being delivered: once the reference is cut, the
  // delegate finds no target and does nothing.
  FCible.Couper();
  // The list is shared with the intermediaries, so clearing it empties it for them too; resetting
  // the pointer alone would drop just this share.
  FIntermediairesSansDonnees->clear();
  FIntermediairesSansDonnees = nullptr;
  // The field is emptied before the call, so anything that comes back in during the detachment
  // sees a closed interlocutor, while the local reference keeps the connector alive to the end.
  const IRef<IConnecteurServiceCommunication> Connecteur = std::exchange(FConnecteurService, nullptr);
  Connecteur->DetacherService();
}

void TInterlocuteurServiceCommunication::TraiterActivation() {
  GetInvocateurAbonnes().Diffuseur()->SurActivationConnecteur();
}

void TInterlocuteurServiceCommunication::TraiterDesactivation() {
  GetInvocateurAbonnes().Diffuseur()->SurDesactivationConnecteur();
}

void TInterlocuteurServiceCommunication::TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) {
  if (!EstActif() || !FConnecteurService) return;
  // Declaring the routes can lead to Fermer, which empties the field; the local reference lets the
  // error path still ask for the channel to be closed.
  const IRef<IConnecteurServiceCommunication> Connecteur = FConnecteurService;
  IRef<TIntermediaireServiceCommunication> Intermediaire;
  try {
    // The constructor puts the new intermediary in the shared list, which keeps it alive after
    // this method returns, until the peer sends its first data.
    Intermediaire = Creer<TIntermediaireServiceCommunication>(IRef<IInterlocuteur>(this), FIntermediairesSansDonnees,
                                                              Connecteur, ACanal, ANomCanal);
    DeclarerConnectes(Intermediaire);
  } catch (const Exception& E) {
    // Intermediaire is nil if its creation failed, and the list is nil if Fermer ran meanwhile.
    if (Intermediaire && FIntermediairesSansDonnees)
      FIntermediairesSansDonnees->removeAll(IRef<IIntermediaire>(Intermediaire));
    Connecteur->DemanderFermetureCanal(ACanal, E.Message(), TypeGraviteErreurCommunication::gecPonctuelle);
  }
}

void TInterlocuteurServiceCommunication::TraiterReceptionDonnees(TBytes& ADonnees) {
  // Emptying the buffer is the signal to the channel's intermediary, which ignores empty data.
  if (!EstActif()) ADonnees.clear();
}

void TInterlocuteurServiceCommunication::TraiterErreur(const String& AMessage,
                                                       TypeGraviteErreurCommunication AGravite) {
  GetInvocateurAbonnes().Diffuseur()->SurErreur(IRef<IInterlocuteur>(this), AMessage,
                                                GenresErreurSelonGravite(AGravite));
}

void TInterlocuteurServiceCommunication::TraiterTrace(const String& ATrace) {
  GetInvocateurAbonnes().Diffuseur()->SurTrace(ATrace);
}

TypeGenresErreurInterlocuteur GenresErreurSelonGravite(TypeGraviteErreurCommunication AGravite) {
  using enum TypeGenreErreurInterlocuteur;
  switch (AGravite) {
  // An empty set leaves reconnection open; the other gravities mark it as useless.
  case TypeGraviteErreurCommunication::gecPonctuelle: return {};
  case TypeGraviteErreurCommunication::gecFatale:
  case TypeGraviteErreurCommunication::gecIncompatibilite: return {gei_ReconnexionInutile};
  case TypeGraviteErreurCommunication::gecProtocoleCommunicationNorvikObsolete:
    return {gei_ReconnexionInutile, gei_ConnecteAServeurNorvikProtocoleObsolete};
  case TypeGraviteErreurCommunication::gecProtocoleCommunicationNorvikNonEncoreSupporte:
    return {gei_ReconnexionInutile, gei_ConnecteAServeurNorvikProcoleNonEncoreSupporte};
  }
  // Reached by a value outside the enumeration, which is treated like a fatal error.
  return {gei_ReconnexionInutile};
}

// Searches from the holder's end for two adjacent channel steps, the two ends of one channel. With
// P for an interlocutor and C for a channel step, [P, C, C] gives AIdLocal, since the channel is
// the last step, and [P, C, C, X] gives the identifier of X. [P, C, X] gives nothing, as the lone
// C has no other end.
std::optional<TGUID> VoisinCanalItineraire(const TypeInfoItineraire& AItineraire, const TGUID& AIdLocal) {
  const qsizetype Dernier = AItineraire.size() - 1;
  // The size is signed, so an empty itinerary gives -1 and the loop does not run. It stops at 1
  // because the body reads the step before.
  for (qsizetype I = Dernier; I >= 1; --I) {
    if (AItineraire[I].EstInterlocuteur) continue;
    if (AItineraire[I - 1].EstInterlocuteur) return std::nullopt;
    if (I == Dernier) return AIdLocal;
    if (AItineraire[I + 1].EstInterlocuteur) return AItineraire[I + 1].IDInterlocuteur;
    return std::nullopt;
  }
  return std::nullopt;
}

bool DefinirSecretCanalVers(const IRef<IInterlocuteur>& AInterlocuteur, const TBytes& ASecret) {
  const TGUID IdLocal = AInterlocuteur->GetIdentifiant();
  const TGUID IdOrig = AInterlocuteur->GetIdOrig();
  const std::optional<TGUID> Voisin = VoisinCanalItineraire(AInterlocuteur->GetItineraire(IdOrig), IdLocal);
  // Nothing is sent when no channel is found; the caller learns it from the result alone.
  if (!Voisin) return false;
  AInterlocuteur->TransmettreAIntermediaire(IdLocal, IdOrig, *Voisin, ASecret);
  return true;
}

bool RetirerSecretCanalVers(const IRef<IInterlocuteur>& AInterlocuteur) {
  return DefinirSecretCanalVers(AInterlocuteur, {});
}

void DefinirSecretCanalVersOuErreur(const IRef<IInterlocuteur>& AInterlocuteur, const TBytes& ASecret) {
  if (!DefinirSecretCanalVers(AInterlocuteur, ASecret)) throw Exception(RS_CanalAChiffrerInconnu);
}

void RetirerSecretCanalVersOuErreur(const IRef<IInterlocuteur>& AInterlocuteur) {
  DefinirSecretCanalVersOuErreur(AInterlocuteur, {});
}
