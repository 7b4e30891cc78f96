#pragma once
// How a server object reaches its server: over TCP for a remote server, over the local pipe for a server of
// this machine. The set of servers gives each server object one factory. Main thread.

#include "communication/adresses/AdressesSocket.h"
#include "communication/connecteurs/I_ConnecteurServiceCommunication.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/I_Attente.h"

struct IFabriqueConnecteursServicesCommunication : IInterface {
  static constexpr TGUID IID = TGUID::De("{68C680FA-C504-40AF-B5DD-3844A22E9DF0}");

  virtual IRef<IConnecteurServiceCommunication> CreerConnecteur(
      const IRef<IAttente>& AAttente, const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs) = 0;
  // Applies the factory's settings to a connector it made.
  virtual void ConfigurerConnecteur(IConnecteurServiceCommunication& AConnecteur) = 0;
  // The server is on this machine.
  virtual bool EstLocal() = 0;

protected:
  ~IFabriqueConnecteursServicesCommunication() = default;
};

class TFabriqueConnecteursClientsSockets final
    : public TImplemente<TObjetInterfacable, IFabriqueConnecteursServicesCommunication> {
  NORVIK_CLASSE(TFabriqueConnecteursClientsSockets, TObjetInterfacable);

  explicit TFabriqueConnecteursClientsSockets(const TAdresseSocket& AAdresse) : TImplemente(true), FAdresse(AAdresse) {}

  IRef<IConnecteurServiceCommunication> CreerConnecteur(
      const IRef<IAttente>& AAttente, const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs) override;
  // Sets the factory's address on a socket connector.
  void ConfigurerConnecteur(IConnecteurServiceCommunication& AConnecteur) override;
  bool EstLocal() override { return false; }

private:
  TAdresseSocket FAdresse;
};

class TFabriqueConnecteursClientsTubesNommes final
    : public TImplemente<TObjetInterfacable, IFabriqueConnecteursServicesCommunication> {
  NORVIK_CLASSE(TFabriqueConnecteursClientsTubesNommes, TObjetInterfacable);

  // ATube: the pipe name, "\\.\pipe\…".
  explicit TFabriqueConnecteursClientsTubesNommes(const String& ATube) : TImplemente(true), FTube(ATube) {}

  IRef<IConnecteurServiceCommunication> CreerConnecteur(
      const IRef<IAttente>& AAttente, const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs) override;
  void ConfigurerConnecteur(IConnecteurServiceCommunication&) override {}
  bool EstLocal() override { return true; }

private:
  String FTube;
};
