#pragma once
// The interlocutor that reaches its peers through a communication service: one channel intermediary for
// every channel that opens, and the service's reports passed on to its own subscribers.
#include "communication/interlocuteur/Interlocuteur.h"
#include "communication/interlocuteur/IntermediaireServiceCommunication.h"
#include "plateforme/RefFaible.h"

#include <optional>

inline constexpr TChaineRessource RS_CanalAChiffrerInconnu{
    u"Le canal de communication à chiffrer n'a pas pu être identifié.", u"RS_CanalAChiffrerInconnu"};

class TInterlocuteurServiceCommunication final : public TInterlocuteur {
  NORVIK_CLASSE(TInterlocuteurServiceCommunication, TInterlocuteur);

  // The delegate is subscribed at the end of the connector's communication invoker.
  TInterlocuteurServiceCommunication(Cardinal ARoles, const IRef<IConnecteurServiceCommunication>& AConnecteur,
                                     const IRef<IRefJsonObject>& AInfoProtection, bool AModeIsolation,
                                     const TGUID& AIdIsolation = {}, TypeClasseFormatSerialisation AFormat = nullptr);

  void Fermer() override;

  void TraiterActivation();
  void TraiterDesactivation();
  void TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal);
  void TraiterReceptionDonnees(TBytes& ADonnees);
  void TraiterErreur(const String& AMessage, TypeGraviteErreurCommunication AGravite);
  void TraiterTrace(const String& ATrace);

  // The channels opened whose peer has not spoken yet.
  Integer NombreIntermediairesSansDonnees() const {
    return FIntermediairesSansDonnees ? Integer(FIntermediairesSansDonnees->size()) : 0;
  }

protected:
  ~TInterlocuteurServiceCommunication() override = default;

private:
  IRef<IConnecteurServiceCommunication> FConnecteurService;
  TIntermediairesSansDonnees FIntermediairesSansDonnees;
  TCibleRefsFaibles<TInterlocuteurServiceCommunication> FCible{this};
  IRef<IAbonneCommunication> FDelegueCommunication;
};

// The kinds of error that a report of this gravity gives the subscribers.
TypeGenresErreurInterlocuteur GenresErreurSelonGravite(TypeGraviteErreurCommunication AGravite);

// The neighbour that owns the near end of the channel nearest to the holder of the itinerary (AIdLocal when
// it is the holder's own), or nothing when the itinerary shows no channel.
std::optional<TGUID> VoisinCanalItineraire(const TypeInfoItineraire& AItineraire, const TGUID& AIdLocal);

// Installs ASecret (an empty one removes the channel cipher) on the channel that leads to AInterlocuteur;
// false when none is found.
bool DefinirSecretCanalVers(const IRef<IInterlocuteur>& AInterlocuteur, const TBytes& ASecret);
bool RetirerSecretCanalVers(const IRef<IInterlocuteur>& AInterlocuteur);
// The same, raising RS_CanalAChiffrerInconnu.
void DefinirSecretCanalVersOuErreur(const IRef<IInterlocuteur>& AInterlocuteur, const TBytes& ASecret);
void RetirerSecretCanalVersOuErreur(const IRef<IInterlocuteur>& AInterlocuteur);
