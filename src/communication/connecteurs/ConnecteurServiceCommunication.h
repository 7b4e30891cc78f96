#pragma once
// The base of the connectors over a communication service.

#include "communication/connecteurs/I_ConnecteurServiceCommunication.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"

class TConnecteurServiceCommunication : public TImplemente<TObjetInterfacable, IConnecteurServiceCommunication> {
  NORVIK_CLASSE(TConnecteurServiceCommunication, TObjetInterfacable);

  TConnecteurServiceCommunication(const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs,
                                  Cardinal ACodeProtocole);

  bool EstActif() override { return FService && FService->GetCommunicationActive(); }
  void Activer(bool AActiver) override;
  IRef<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return FFabriqueInvocateurs; }
  Cardinal GetCodeProtocole() override { return FCodeProtocole; }
  TInvocateurMultiple<IAbonneCommunication> GetInvocateurCommunication() override { return FInvocateurCommunication; }
  TInvocateurMultiple<IAbonneServiceAvecDemandesDifferees> GetInvocateurDemandesDifferees() override {
    return FInvocateurDemandesDifferees;
  }
  void Demarrer() override;
  void EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) override;
  void DemanderExecutionDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) override;
  void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                              TypeGraviteErreurCommunication AGravite) override;
  void SignalerCleCanal(THandleCanal ACanal) override;
  void DetacherService() override { AttacherService(nullptr); }

  // The attached service; nil when none.
  IRef<IServiceCommunication> Service() const { return FService; }

protected:
  // Never waits: the service is unregistered and released, and a service that goes with it stops its thread
  // without reporting. An owner that wants the last reports stops first (Activer(false), DetacherService).
  ~TConnecteurServiceCommunication() override;
  // Stops (waiting) and unregisters the current service, then registers AService for idle time, inactive.
  void AttacherService(const IRef<IServiceCommunication>& AService);

private:
  // Unregisters the current service and takes the invokers back from it, then forgets it.
  void Delier();

  IRef<IFabriqueInvocateursInterlocuteurs> FFabriqueInvocateurs;
  Cardinal FCodeProtocole;
  TPileInvocationsMultiples FPileInvocations;
  TInvocateurMultiple<IAbonneCommunication> FInvocateurCommunication;
  TInvocateurMultiple<IAbonneServiceAvecDemandesDifferees> FInvocateurDemandesDifferees;
  IRef<IServiceCommunication> FService;
};
