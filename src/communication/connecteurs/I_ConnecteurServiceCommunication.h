#pragma once
// Connectors: what an interlocutor holds to reach its peers. Over the communication layer a connector fixes
// the protocol code of its channels, owns the two multicast invokers of its service's reports (their
// subscribers outlive a replaced service) and registers the service for idle time. Owner thread only.

#include "communication/adresses/AdressesSocket.h"
#include "communication/interfaces/I_Interlocuteur.h"
#include "communication/services/I_ServiceCommunication.h"

// Every forwarding operation does nothing without service.
struct IConnecteurServiceCommunication : IConnecteurInterlocuteur {
  static constexpr TGUID IID = TGUID::De("{0E55A671-575B-4BA6-82D0-55FEBD9D580E}");

  virtual Cardinal GetCodeProtocole() = 0;
  virtual TInvocateurMultiple<IAbonneCommunication> GetInvocateurCommunication() = 0;
  virtual TInvocateurMultiple<IAbonneServiceAvecDemandesDifferees> GetInvocateurDemandesDifferees() = 0;
  virtual void Demarrer() = 0;
  // Without service the bytes are left as they are.
  virtual void EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) = 0;
  virtual void DemanderExecutionDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) = 0;
  virtual void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                      TypeGraviteErreurCommunication AGravite) = 0;
  virtual void SignalerCleCanal(THandleCanal ACanal) = 0;
  // Stops (waiting) and forgets the service.
  virtual void DetacherService() = 0;

protected:
  ~IConnecteurServiceCommunication() = default;
};

struct IConnecteurSockets : IConnecteurServiceCommunication {
  static constexpr TGUID IID = TGUID::De("{6E4D8409-EA81-4706-8AFD-424C8D1A40E8}");

  virtual TAdresseSocket GetAdresse() = 0;
  // A new attach point and service for the address, attached inactive; an address of family 0 detaches.
  virtual void SetAdresse(const TAdresseSocket& AAdresse) = 0;

protected:
  ~IConnecteurSockets() = default;
};
