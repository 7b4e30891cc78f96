/*
 * Joins the service handling of the base connector with an address that can be read and replaced.
 * SetAdresse builds each new service from the wait object and the channel factory kept here, while
 * the other calls go straight to the base. Without a service these calls do nothing.
 */
#pragma once
// The connector of a TCP client channel; its address can change, which replaces the service.

#include "communication/connecteurs/ConnecteurServiceCommunication.h"
#include "communication/pointsattache/PointDAttacheClientSocket.h"
#include "noyau/threads/I_Attente.h"

class TConnecteurClientSocket final : public TImplemente<TConnecteurServiceCommunication, IConnecteurSockets> {
  NORVIK_CLASSE(TConnecteurClientSocket, TConnecteurServiceCommunication);

  // AFabriqueVoie, when given, wraps every connected socket (a TLS context).
  TConnecteurClientSocket(const IRef<IAttente>& AAttente, const TAdresseSocket& AAdresse,
                          const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs, Cardinal ACodeProtocole,
                          TFabriqueVoieOctets AFabriqueVoie = {});

  // Answers from the stored copy, so the address stays readable after DetacherService; passing it
  // to SetAdresse again builds a new service.
  TAdresseSocket GetAdresse() override { return FAdresse; }
  // An active service is stopped first and its replacement starts inactive, so a caller that wants
  // to go on must call Activer(true) again.
  void SetAdresse(const TAdresseSocket& AAdresse) override;

  // This override and the ones below serve any base that declares the same virtual method. The
  // call must stay qualified with the base's name: unqualified, it would call itself without end.
  bool EstActif() override { return TConnecteurServiceCommunication::EstActif(); }
  void Activer(bool AActiver) override { TConnecteurServiceCommunication::Activer(AActiver); }
  IRef<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override {
    return TConnecteurServiceCommunication::GetFabriqueInvocateurs();
  }
  Cardinal GetCodeProtocole() override { return TConnecteurServiceCommunication::GetCodeProtocole(); }
  TInvocateurMultiple<IAbonneCommunication> GetInvocateurCommunication() override {
    return TConnecteurServiceCommunication::GetInvocateurCommunication();
  }
  TInvocateurMultiple<IAbonneServiceAvecDemandesDifferees> GetInvocateurDemandesDifferees() override {
    return TConnecteurServiceCommunication::GetInvocateurDemandesDifferees();
  }
  void Demarrer() override { TConnecteurServiceCommunication::Demarrer(); }
  void EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) override {
    TConnecteurServiceCommunication::EnvoyerDonnees(ACanal, ADonnees, AIdEchange);
  }
  void DemanderExecutionDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) override {
    TConnecteurServiceCommunication::DemanderExecutionDemandesDifferees(AOption);
  }
  void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                              TypeGraviteErreurCommunication AGravite) override {
    TConnecteurServiceCommunication::DemanderFermetureCanal(ACanal, ARaison, AGravite);
  }
  void SignalerCleCanal(THandleCanal ACanal) override { TConnecteurServiceCommunication::SignalerCleCanal(ACanal); }
  void DetacherService() override { TConnecteurServiceCommunication::DetacherService(); }

private:
  // Kept after construction because SetAdresse needs it for every service it creates.
  IRef<IAttente> FAttente;
  TAdresseSocket FAdresse{};
  TFabriqueVoieOctets FFabriqueVoie;
};
