#pragma once
// A communication service: one attach point, its communication thread, and the reports of that thread run
// on the owner thread (the main thread) at idle time, through the connector's multicast invokers.

#include "application/ServicesApplication.h"
#include "communication/transport/I_AbonneCommunication.h"
#include "objets/invocation/InvocateurMultiple.h"

enum class TypeOptionExecutionDemandeDiffereeService : Byte {
  oedExecuterAvantTraitements,
  oedExecuterApresTraitements
};
BOOST_DESCRIBE_ENUM(TypeOptionExecutionDemandeDiffereeService, oedExecuterAvantTraitements, oedExecuterApresTraitements)

// What the channel intermediaries run at each pass of their service.
NORVIK_INTERFACE_INVOCABLE(IAbonneServiceAvecDemandesDifferees, "{581B698A-882A-4299-B450-C270CD3C26DA}",
                           (void, ExecuterDemandesDifferees, (TypeOptionExecutionDemandeDiffereeService, AOption))  //
                           (void, VerifierInactivite, ));

// Every operation runs on the owner thread.
struct IServiceCommunication : IServiceNorvik {
  static constexpr TGUID IID = TGUID::De("{C1889DB8-5827-4BF3-9903-218C72D56BB0}");

  // The queue that the connector's two invokers share; not owned.
  virtual TPileInvocationsMultiples* GetPileInvocationsMultiples() = 0;
  virtual void SetPileInvocationsMultiples(TPileInvocationsMultiples* APile) = 0;
  // Invokers of IAbonneCommunication and of IAbonneServiceAvecDemandesDifferees; nil when none.
  virtual IRef<TObjInvocateurMultipleInterface> GetInvocateurCommunication() = 0;
  virtual void SetInvocateurCommunication(const IRef<TObjInvocateurMultipleInterface>& AInvocateur) = 0;
  virtual IRef<TObjInvocateurMultipleInterface> GetInvocateurDemandesDifferees() = 0;
  virtual void SetInvocateurDemandesDifferees(const IRef<TObjInvocateurMultipleInterface>& AInvocateur) = 0;
  virtual bool GetCommunicationActive() = 0;
  // Starts (waiting for the outcome, and raising the errors of the attempt, or the deadline passed when the
  // thread reports nothing in the connection limit and 3000 ms) or stops (waiting, forcing the channels closed
  // after 3000 ms and waiting 3000 ms more at most, never raising) the communication.
  virtual void Activer(bool AActiver) = 0;
  // The next five only send commands to the thread; none waits.
  virtual void Demarrer() = 0;
  virtual void Arreter(bool AForcerFermeture) = 0;
  // Takes the bytes over (ADonnees ends empty); without thread they are dropped.
  virtual void EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) = 0;
  virtual void DemanderExecutionDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) = 0;
  virtual void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                      TypeGraviteErreurCommunication AGravite) = 0;
  // The channel has its key (its peer has logged in): a peer accepted from the network may then send bodies
  // up to the full limit, and no longer has a time limit to log in.
  virtual void SignalerCleCanal(THandleCanal ACanal) = 0;
  // 1 after the largest Integer.
  virtual Integer GetNouveauNumeroEchange() = 0;

protected:
  ~IServiceCommunication() = default;
};

// The invocable interfaces of the transport and of the services, for their multicast invokers. Called at
// start-up.
void DeclarerMetaInfosServicesCommunication();
