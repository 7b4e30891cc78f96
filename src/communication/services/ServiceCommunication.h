#pragma once
// The general part of a communication service: the active flag, the deferred requests, the exchange
// numbers, the idle pass and the waits of activation and stop. The attach point, the thread and the queue
// of its reports are TServiceCommPointDAttache's.

#include "communication/services/I_ServiceCommunication.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/RefFaible.h"

#include <QList>

inline constexpr TChaineRessource RS_EchecOuvertureCanal{u"Échec de l'ouverture du canal de communication.",
                                                         u"RS_EchecOuvertureCanal"};
inline constexpr TChaineRessource RS_DelaiOuvertureCanalDepasse{
    u"Le délai maximal pour l'ouverture du canal de communication est dépassé.", u"RS_DelaiOuvertureCanalDepasse"};

// How long a stop waits for the channels' pending writes before it forces them closed, in ms.
inline constexpr Int64 DelaiArretServiceCommunication = 3000;

class TServiceCommunication : public TImplemente<TObjetInterfacable, IServiceCommunication> {
  NORVIK_CLASSE(TServiceCommunication, TObjetInterfacable);

  explicit TServiceCommunication(const IRef<IAttente>& AAttente, bool AAvecVerificationInactivite);
  // Never waits: a service still active gives its periodic wake-ups back without telling its subscribers.
  ~TServiceCommunication() override;

  // IServiceNorvik: active, or with work pending; SetActif(false) waits for the pending work.
  bool EstActif() override { return FActif || AvecTravailEnAttente(); }
  void SetActif(bool AActif) override;
  bool Executer() override;
  // Passes may nest: a report run by a pass may wait, and the wait runs passes.
  bool DebuterExecution() override { return true; }
  void TerminerExecution() override {}

  TPileInvocationsMultiples* GetPileInvocationsMultiples() override { return FPileInvocations; }
  void SetPileInvocationsMultiples(TPileInvocationsMultiples* APile) override { FPileInvocations = APile; }
  IRef<TObjInvocateurMultipleInterface> GetInvocateurCommunication() override { return FInvocateurCommunication; }
  void SetInvocateurCommunication(const IRef<TObjInvocateurMultipleInterface>& AInvocateur) override {
    FInvocateurCommunication = AInvocateur;
  }
  IRef<TObjInvocateurMultipleInterface> GetInvocateurDemandesDifferees() override {
    return FInvocateurDemandesDifferees;
  }
  void SetInvocateurDemandesDifferees(const IRef<TObjInvocateurMultipleInterface>& AInvocateur) override {
    FInvocateurDemandesDifferees = AInvocateur;
  }
  bool GetCommunicationActive() override { return FActif; }
  void Activer(bool AActiver) override;
  void DemanderExecutionDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) override;
  Integer GetNouveauNumeroEchange() override;

protected:
  // The reports, on the owner thread; each is delivered to the subscribers.
  void TraiterActivation();
  virtual void TraiterDesactivation();
  void Diffuser(const std::function<void(IAbonneCommunication&)>& AAppel);
  // Runs the reports that the thread has queued.
  virtual void TraiterActions() = 0;
  virtual bool AvecTravailEnAttente();
  // The receiver of the queued reports: the subscribers, through this service.
  IAbonneCommunication& DelegueCommunication() { return *FDelegueCommunication; }

  IRef<IAttente> FAttente;
  bool FActif = false;
  bool FAvecVerificationInactivite;

private:
  class TDelegueAbonneCommunication;

  void DiffuserDemandesDifferees(const std::function<void(IAbonneServiceAvecDemandesDifferees&)>& AAppel);
  // The reports that end a wait of Activer, told after the subscribers to the condition of every Activer under
  // way: an activation may run inside the wait of another (a pass that reloads the servers, a reconnection).
  void InformerCondition(const std::function<void(IAbonneCommunication&)>& AAppel);

  TPileInvocationsMultiples* FPileInvocations = nullptr;
  IRef<TObjInvocateurMultipleInterface> FInvocateurCommunication;
  IRef<TObjInvocateurMultipleInterface> FInvocateurDemandesDifferees;
  Integer FDernierNumeroEchange = 0;
  bool FExecuterAvantTraitements = false;
  bool FExecuterApresTraitements = false;
  // The conditions of the Activer under way, outermost first; they do not depend on the invokers being set.
  QList<IAbonneCommunication*> FConditionsActivation;
  TCibleRefsFaibles<TServiceCommunication> FCible{this};
  IRef<IAbonneCommunication> FDelegueCommunication;
};
