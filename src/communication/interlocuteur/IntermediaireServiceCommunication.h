#pragma once
// One open channel of an interlocutor bound to a communication service: turns the messages it is handed
// into bodies for the connector, hands what arrives to the interlocutor, batches records, keeps messages for
// later, keeps an idle channel alive, detects a peer that never speaks and performs the negotiated close.
// Owner thread of the service only; no lock.
#include "communication/connecteurs/I_ConnecteurServiceCommunication.h"
#include "communication/protocole/ChiffreursCanal.h"
#include "communication/protocole/ProtocoleCommunication.h"
#include "plateforme/RefFaible.h"

#include <memory>

inline constexpr Int64 DelaiInactiviteCanal = 180000;

inline constexpr TChaineRessource RS_RejetConnexion{
    u"Le processus distant a rejeté la connexion (le canal de communication a été ouvert et fermé aussitôt).",
    u"RS_RejetConnexion"};
inline constexpr TChaineRessource RS_FermetureNegociee{u"Fermeture négociée du canal de communication.",
                                                       u"RS_FermetureNegociee"};

using TIntermediairesSansDonnees = std::shared_ptr<QList<IRef<IIntermediaire>>>;

struct TypeParamEchangeARenvoyer {
  TGUID IdSource;
  TGUID IdCible;
  Integer IdEchange = 0;
  Integer Autorisations = 0;
  TBytes Donnees;
};

class TIntermediaireServiceCommunication final : public TImplemente<TObjetInterfacable, IIntermediaireCommunication> {
  NORVIK_CLASSE(TIntermediaireServiceCommunication, TObjetInterfacable);

  // AIntermediairesSansDonnees: the interlocutor's list of channels that have received nothing yet, shared
  // so that either side may go first; it holds this intermediary until its first body.
  TIntermediaireServiceCommunication(const IRef<IInterlocuteur>& AInterlocuteur,
                                     const TIntermediairesSansDonnees& AIntermediairesSansDonnees,
                                     const IRef<IConnecteurServiceCommunication>& AConnecteur, THandleCanal ACanal,
                                     const String& ANomCanal);

  IRef<IRefJsonObject> GetInfoProtection() override { return FInfoProtection; }
  void Transmettre(const IRef<IIntermediaire>& AEmetteur, const TGUID& AIdSource, const TGUID& AIdDestination,
                   Integer ANumero, Integer AAutorisations, const TBytes& ACharge) override;
  // A secret tells the communication thread that the peer has logged in.
  void DefinirSecretCanal(const TBytes& ASecret) override;
  void FermerCanal() override;

  THandleCanal Canal() const { return FCanal; }

  void TraiterFermetureCanal(THandleCanal ACanal);
  void TraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange);
  void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees);
  void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption);
  void VerifierInactivite();

protected:
  ~TIntermediaireServiceCommunication() override;

private:
  // Runs once.
  void Fermer();
  void RetirerDesSansDonnees();
  void RafraichirActivite();
  // The batch of the kept records, which are forgotten, sent with number 0; a failure is swallowed.
  void EnvoyerEnregistrementsEnAttente();
  void Envoyer(TBytes& ACorps, Integer AIdEchange);
  void RemettreALInterlocuteur(TypeMessageCommunication&& AMessage);

  Cardinal FCodeProtocole;
  IRef<IInterlocuteur> FInterlocuteur;
  TIntermediairesSansDonnees FIntermediairesSansDonnees;
  bool FAucuneDonneeRecue = true;
  // The channel was connected by this side, not accepted.
  bool FCoteClient = false;
  IRef<IConnecteurServiceCommunication> FConnecteur;
  THandleCanal FCanal;
  IRef<IRefJsonObject> FInfoProtection;
  // The subscribers reach this object through it; cut at close, so they never keep it alive.
  TCibleRefsFaibles<TIntermediaireServiceCommunication> FCible{this};
  IRef<IAbonneCommunication> FDelegueCommunication;
  IRef<IAbonneServiceAvecDemandesDifferees> FDelegueDemandesDifferees;
  TypeChiffreursCanal FChiffreurs;
  TypeLimitesProtocole FLimites;
  TGUID FIdInterlocuteurLocal;
  TGUID FIdSourceDerniereRequete;
  TGUID FIdPair;
  QList<TBytes> FEnregistrementsEnAttente;
  QList<TypeParamEchangeARenvoyer> FEchangesARenvoyer;
  // 0 while the inactivity watch has not started.
  Int64 FDerniereActivite = 0;
};
