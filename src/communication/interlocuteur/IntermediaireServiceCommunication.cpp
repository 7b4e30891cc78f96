/*
 * Links one channel of a communication service to the interlocutor. Outgoing messages go through
 * Transmettre, which encodes them by the connector's protocol and either sends them or leaves them
 * in a batch; incoming bytes are decoded and handed to the interlocutor one message at a time.
 * Deferred requests flush the batch and hand back returned messages, and a periodic check keeps
 * the channel alive or gives up on a silent peer. FCanal equal to CanalAucun marks the closed
 * state, set once by Fermer, after which the connector and interlocutor are no longer held.
 */
#include "communication/interlocuteur/IntermediaireServiceCommunication.h"

#include "communication/protocole/LotEnregistrements.h"
#include "communication/protocole/TrameCompatibilite.h"
#include "communication/routage/InfosRoutage.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/options/OptionsLibrairies.h"

#include <boost/json.hpp>

namespace {

using TReference = TRefFaible<TIntermediaireServiceCommunication>;

// Each event reaches the intermediary only while the reference still designates it, and holds it meanwhile.
class TDelegueCommunication final : public TImplemente<TObjetInterfacable, IAbonneCommunication> {
  NORVIK_CLASSE(TDelegueCommunication, TObjetInterfacable);

  explicit TDelegueCommunication(TReference AReference) : TImplemente(true), FReference(std::move(AReference)) {}

  // Activation, openings, errors and traces concern the service as a whole and are handled by the
  // interlocutor's own delegate.
  void TraiterActivation() override {}
  void TraiterDesactivation() override {}
  void TraiterOuvertureCanal(THandleCanal, const String&) override {}
  // The connector's events cover all its channels, so the handle is passed on and the target
  // compares it with its own.
  void TraiterFermetureCanal(THandleCanal ACanal) override {
    if (const IRef<TIntermediaireServiceCommunication> Cible = FReference.Get()) Cible->TraiterFermetureCanal(ACanal);
  }
  void TraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange) override {
    if (const IRef<TIntermediaireServiceCommunication> Cible = FReference.Get())
      Cible->TraiterEnvoiDonnees(ACanal, AIdEchange);
  }
  void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) override {
    if (const IRef<TIntermediaireServiceCommunication> Cible = FReference.Get())
      Cible->TraiterReceptionDonnees(ACanal, ADonnees);
  }
  void TraiterErreur(THandleCanal, const String&, TypeGraviteErreurCommunication) override {}
  void TraiterTrace(const String&) override {}

private:
  const TReference FReference;
};

// Same weak link as the other delegate, for the connector's second invoker: deferred work and the
// inactivity check.
class TDelegueDemandesDifferees final : public TImplemente<TObjetInterfacable, IAbonneServiceAvecDemandesDifferees> {
  NORVIK_CLASSE(TDelegueDemandesDifferees, TObjetInterfacable);

  explicit TDelegueDemandesDifferees(TReference AReference) : TImplemente(true), FReference(std::move(AReference)) {}

  void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) override {
    if (const IRef<TIntermediaireServiceCommunication> Cible = FReference.Get())
      Cible->ExecuterDemandesDifferees(AOption);
  }
  void VerifierInactivite() override {
    if (const IRef<TIntermediaireServiceCommunication> Cible = FReference.Get()) Cible->VerifierInactivite();
  }

private:
  const TReference FReference;
};

}  // namespace

TIntermediaireServiceCommunication::TIntermediaireServiceCommunication(
    const IRef<IInterlocuteur>& AInterlocuteur, const TIntermediairesSansDonnees& AIntermediairesSansDonnees,
    const IRef<IConnecteurServiceCommunication>& AConnecteur, THandleCanal ACanal, const String& ANomCanal)
    : TImplemente(true),
      FCodeProtocole(AConnecteur->GetCodeProtocole()),
      FInterlocuteur(AInterlocuteur),
      FIntermediairesSansDonnees(AIntermediairesSansDonnees),
      FConnecteur(AConnecteur),
      FCanal(ACanal),
      FInfoProtection(TRefJsonObject::CreerDepuisChaine(ANomCanal)),
      FChiffreurs(TypeChiffreursCanal::DepuisOptions(OptionsLibrairies().reseau)),
      FLimites(TypeLimitesProtocole::DepuisOptions(OptionsLibrairies().reseau)) {
  // The shared list holds a reference to this object until the peer speaks or the channel closes.
  FIntermediairesSansDonnees->append(IRef<IIntermediaire>(this));
  // A missing role, or one that is not a string, counts as the listening side.
  const boost::json::value* const Role = FInfoProtection->GetJsonObject().if_contains("role");
  FCoteClient = Role && Role->is_string() && Role->as_string() == "client";
  // Reception in this protocol takes source and destination from these fields rather than from the
  // frame, so the peer is given an identifier made up for this channel.
  if (FCodeProtocole == CodeProtocoleCompatibilite) {
    FIdInterlocuteurLocal = FInterlocuteur->GetIdentifiant();
    FIdPair = CreateGUID();
  }
  FDelegueCommunication = Creer<TDelegueCommunication>(FCible.Ref());
  FDelegueDemandesDifferees = Creer<TDelegueDemandesDifferees>(FCible.Ref());
  // Subscribing comes last, so an event cannot find the members half built.
  FConnecteur->GetInvocateurCommunication().Abonner(FDelegueCommunication);
  FConnecteur->GetInvocateurDemandesDifferees().Abonner(FDelegueDemandesDifferees);
}

TIntermediaireServiceCommunication::~TIntermediaireServiceCommunication() {
  // After Fermer the connector reference is nil, so nothing below may run.
  if (FCanal == CanalAucun) return;
  // An exception leaving a destructor would end the program.
  try {
    FConnecteur->DemanderFermetureCanal(FCanal, String(), TypeGraviteErreurCommunication::gecPonctuelle);
  } catch (...) {
    // The service may already be gone; the channel dies with it.
  }
  Fermer();
}

void TIntermediaireServiceCommunication::Transmettre(const IRef<IIntermediaire>&, const TGUID& AIdSource,
                                                     const TGUID& AIdDestination, Integer ANumero,
                                                     Integer AAutorisations, const TBytes& ACharge) {
  const auto Flags = static_cast<Cardinal>(AAutorisations);
  if (FCanal == CanalAucun) {
    // Fermer withdraws routes after it has marked the channel closed, so a withdrawal that arrives
    // here is expected and dropped; any other message raises an error.
    if (Flags & CMessageRetrait) return;
    throw Exception(RS_CanalFerme);
  }
  // Such a notification is lost rather than kept until a channel cipher is installed.
  if (!FChiffreurs.Canal && (Flags & CMessageNotification) && (Flags & CMessageSupprimableAvantCle)) return;
  // The message is not written to the channel: it is queued and returned to the interlocutor after
  // the current processing, which avoids entering it again from within its own call.
  if (Flags & CMessageRenvoiSource) {
    FEchangesARenvoyer.append({AIdSource, AIdDestination, ANumero, AAutorisations, ACharge});
    FConnecteur->DemanderExecutionDemandesDifferees(
        TypeOptionExecutionDemandeDiffereeService::oedExecuterApresTraitements);
    return;
  }
  // A negative number survives the trip: it becomes a large unsigned value here and is cast back
  // on reception.
  const TypeMessageCommunication Message{Flags, AIdSource, AIdDestination, static_cast<Cardinal>(ANumero), ACharge};
  TBytes Corps;
  if (FCodeProtocole == CodeProtocoleLots) {
    // The record is encoded now, with the ciphers of this moment; a secret changed later does not
    // affect records already waiting.
    const TBytes Enregistrement = EcrireEnregistrement(Message, FChiffreurs);
    FEnregistrementsEnAttente.append(Enregistrement);
    // A flagged message waits for the deferred request or for the next unflagged one. If A and B
    // are flagged and C is not, C leaves at once in a batch A, B, C, and the deferred request then
    // finds the queue empty.
    if (Flags & CMessageAttenteLot) {
      FConnecteur->DemanderExecutionDemandesDifferees(
          TypeOptionExecutionDemandeDiffereeService::oedExecuterAvantTraitements);
      return;
    }
    Corps = EcrireLot(FEnregistrementsEnAttente);
    FEnregistrementsEnAttente.clear();
  } else if (FCodeProtocole == CodeProtocoleCompatibilite) {
    // A declaration is not sent in this protocol. The answer is made up here, a single route to
    // FIdPair, and given to the interlocutor as if the peer had declared itself; this happens
    // inside the interlocutor's own sending call.
    if (Flags & CMessageDeclaration) {
      TypeInfoInterlocuteurConnectePortable Pair;
      Pair.Identifiant = FIdPair;
      Pair.IdCible = FIdPair;
      Pair.IdInterlocuteurOrig = FIdPair;
      const TBytes Reponse = EcrireInfosRoutage({FIdPair, {Pair}});
      FInterlocuteur->Transmettre(this, FIdPair, AIdDestination, ANumero, AAutorisations, Reponse);
      return;
    }
    // Each request replaces the previous value, and an answer is later addressed to this latest
    // requester.
    if (Flags & CMessageRequete) FIdSourceDerniereRequete = AIdSource;
    Corps = EcrireTrameCompatibilite(Message, FChiffreurs);
    // An empty result means that the message has nothing to put on the channel.
    if (Corps.isEmpty()) return;
  } else {
    LeverFormatIncorrect();
  }
  RafraichirActivite();
  // Only the end of the negotiated close's write is wanted back: reporting the end of every other write
  // would wake the owner thread once more for each message, for nothing.
  Envoyer(Corps, (Flags & CMessageSignalIntermediaire) ? -1 : 0);
}

void TIntermediaireServiceCommunication::DefinirSecretCanal(const TBytes& ASecret) {
  FChiffreurs.DefinirSecretCanal(ASecret);
  // The service is told of a key that is installed, not of one that is removed.
  if (!ASecret.isEmpty() && FCanal != CanalAucun) FConnecteur->SignalerCleCanal(FCanal);
}

// This only asks: the state is cleaned up when the service reports the closing.
void TIntermediaireServiceCommunication::FermerCanal() {
  if (FCanal != CanalAucun)
    FConnecteur->DemanderFermetureCanal(FCanal, String(), TypeGraviteErreurCommunication::gecPonctuelle);
}

void TIntermediaireServiceCommunication::TraiterFermetureCanal(THandleCanal ACanal) {
  if (ACanal == FCanal) Fermer();
}

void TIntermediaireServiceCommunication::TraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange) {
  // -1 is the number Transmettre gives to the write of an intermediary signal; other writes carry
  // 0. The channel is thus closed once that last message has gone out.
  if (ACanal != FCanal || AIdEchange != -1) return;
  FConnecteur->DemanderFermetureCanal(FCanal, RS_FermetureNegociee, TypeGraviteErreurCommunication::gecPonctuelle);
  // Must follow the request above, because Fermer releases the connector.
  Fermer();
}

void TIntermediaireServiceCommunication::TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) {
  if (ACanal != FCanal || ADonnees.isEmpty()) return;
  // A client keeps its own period whatever it hears: idle, it still speaks once a period, which is how a
  // listener tells it from a peer gone silent.
  if (!FCoteClient) RafraichirActivite();
  // This drops the list's reference; the delegate that delivers the event holds another for the
  // length of the call.
  if (FAucuneDonneeRecue) RetirerDesSansDonnees();
  // Takes the bytes and leaves the buffer empty, so that no later subscriber processes them again.
  const TBytes Corps = std::exchange(ADonnees, TBytes());
  try {
    if (FCodeProtocole == CodeProtocoleLots) {
      // One batch may carry several messages, and each is handed over as it is read.
      LireLot(Corps, FChiffreurs, FLimites,
              [this](TypeMessageCommunication&& AMessage) { RemettreALInterlocuteur(std::move(AMessage)); });
    } else if (FCodeProtocole == CodeProtocoleCompatibilite) {
      TypeMessageCommunication Message = LireTrameCompatibilite(Corps, FChiffreurs, FLimites);
      Message.IdSource = FIdPair;
      // A request goes to the local interlocutor; anything else is taken as the answer to the last
      // request sent.
      Message.IdCible = (Message.Flags & CMessageRequete) ? FIdInterlocuteurLocal : FIdSourceDerniereRequete;
      RemettreALInterlocuteur(std::move(Message));
    } else {
      LeverFormatIncorrect();
    }
  } catch (const Exception& E) {
    // Handing over a message may itself have closed the channel, and the connector is then nil.
    // Otherwise an error, whether from decoding or from the interlocutor, closes the channel as an
    // incompatibility.
    if (FCanal == CanalAucun) return;
    FConnecteur->DemanderFermetureCanal(FCanal, E.Message(), TypeGraviteErreurCommunication::gecIncompatibilite);
    Fermer();
  }
}

void TIntermediaireServiceCommunication::RemettreALInterlocuteur(TypeMessageCommunication&& AMessage) {
  // The channel may close while the interlocutor takes a message; what follows is lost with it.
  if (!FInterlocuteur) return;
  FInterlocuteur->Transmettre(this, AMessage.IdSource, AMessage.IdCible, static_cast<Integer>(AMessage.IdEchange),
                              static_cast<Integer>(AMessage.Flags), AMessage.Charge);
}

void TIntermediaireServiceCommunication::ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) {
  if (AOption == TypeOptionExecutionDemandeDiffereeService::oedExecuterAvantTraitements) {
    // An unflagged message may already have carried the batch away; without this test an empty
    // batch would be sent.
    if (!FEnregistrementsEnAttente.isEmpty()) EnvoyerEnregistrementsEnAttente();
    return;
  }
  // The list is taken whole, so a message returned during the loop joins a new list and waits for
  // its own deferred request.
  const QList<TypeParamEchangeARenvoyer> Echanges = std::exchange(FEchangesARenvoyer, {});
  for (const TypeParamEchangeARenvoyer& Echange : Echanges) {
    // Handing back one message may close the channel, which releases the interlocutor.
    if (!FInterlocuteur) return;
    try {
      // Source and destination are swapped so the message travels back to its author, and the
      // return flag is removed so that it is not sent back once more.
      FInterlocuteur->Transmettre(this, Echange.IdCible, Echange.IdSource, Echange.IdEchange,
                                  Echange.Autorisations & ~static_cast<Integer>(CMessageRenvoiSource), Echange.Donnees);
    } catch (const Exception&) {
      // One message that cannot be handed back does not hold back the others.
    }
  }
}

void TIntermediaireServiceCommunication::VerifierInactivite() {
  if (FCanal == CanalAucun) return;
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  // 0 means that the clock has not started: the first check starts it, so the delay runs from
  // there and not from the opening.
  if (FDerniereActivite == 0) {
    FDerniereActivite = Maintenant;
    return;
  }
  if (Maintenant < FDerniereActivite + DelaiInactiviteCanal) return;
  FDerniereActivite = Maintenant;
  // A peer that has said nothing for a whole period is given up; with one that has already spoken,
  // a batch, possibly empty, is sent to keep the channel alive.
  if (FAucuneDonneeRecue) {
    FConnecteur->DemanderFermetureCanal(FCanal, String(), TypeGraviteErreurCommunication::gecPonctuelle);
    Fermer();
  } else {
    EnvoyerEnregistrementsEnAttente();
  }
}

void TIntermediaireServiceCommunication::EnvoyerEnregistrementsEnAttente() {
  // The queue is emptied before sending, so records are not kept for another try if the write
  // fails.
  TBytes Corps = EcrireLot(std::exchange(FEnregistrementsEnAttente, {}));
  RafraichirActivite();
  try {
    Envoyer(Corps, 0);
  } catch (const Exception&) {
    // A failed keep-alive or deferred batch shows up as the channel's closing.
  }
}

void TIntermediaireServiceCommunication::Envoyer(TBytes& ACorps, Integer AIdEchange) {
  FConnecteur->EnvoyerDonnees(FCanal, ACorps, AIdEchange);
}

void TIntermediaireServiceCommunication::RafraichirActivite() {
  // Activity before the first check leaves the clock at 0, since that check is what starts it.
  if (FDerniereActivite != 0) FDerniereActivite = THorlogeApplication::Maintenant();
}

void TIntermediaireServiceCommunication::RetirerDesSansDonnees() {
  FAucuneDonneeRecue = false;
  // May release the list's last hold on this object, so the caller must have its own reference, as
  // Garde gives in Fermer.
  FIntermediairesSansDonnees->removeAll(IRef<IIntermediaire>(this));
}

void TIntermediaireServiceCommunication::Fermer() {
  if (FCanal == CanalAucun) return;
  // Unsubscribing and leaving the list can drop the references that keep this object alive; this
  // one holds it to the end of the method.
  const IRef<TIntermediaireServiceCommunication> Garde = this;
  // Marked closed first, so that calls coming back in during the steps below, a repeated Fermer
  // included, stop at their test of FCanal.
  FCanal = CanalAucun;
  FEnregistrementsEnAttente.clear();
  FEchangesARenvoyer.clear();
  FConnecteur->GetInvocateurCommunication().Desabonner(FDelegueCommunication);
  FConnecteur->GetInvocateurDemandesDifferees().Desabonner(FDelegueDemandesDifferees);
  // An event already on its way to a delegate then finds no target.
  FCible.Couper();
  FDelegueCommunication = nullptr;
  FDelegueDemandesDifferees = nullptr;
  FConnecteur = nullptr;
  // The field is emptied before the routes are withdrawn, so pending loops stop, while the local
  // reference keeps the interlocutor alive for the calls that follow.
  const IRef<IInterlocuteur> Interlocuteur = std::exchange(FInterlocuteur, nullptr);
  Interlocuteur->RetirerConnectes(Interlocuteur->ListerConnectes(nullptr, false), this);
  // A channel that closes before the peer has spoken is reported as a rejected connection, with an
  // empty set of kinds; after first data, no error is reported here.
  if (FAucuneDonneeRecue) {
    RetirerDesSansDonnees();
    Interlocuteur->GetInvocateurAbonnes().Diffuseur()->SurErreur(Interlocuteur, RS_RejetConnexion, {});
  }
}
