#pragma once
// The managers of a relay's server object, one per administration task whose state outlives a page: the
// communication settings, the connection of the relay to its data server, and its remote administration. Each reaches the relay only
// through one remote service, taken from the server object; each is refreshed with the entity's full
// refreshes. Main thread.

#include "noyau/interfaces/I_Actualisable.h"
#include "noyau/interfaces/I_GestionConnexionServeur.h"
#include "serveurs/relais/ServicesAdministrationRelais.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

inline constexpr TChaineRessource GestionsAS_RS_ExplicationPortEcoute{
    u"Pour changer de port d'écoute, le relais doit désactiver puis se réactiver sur le nouveau port.",
    u"GestionsAS_RS_ExplicationPortEcoute"};

// Created without automatic freeing: registered on its server object, which frees it.
class TGestionASConfCommunication final : public TImplemente<TObjetInterfacable, IActualisable> {
  NORVIK_CLASSE(TGestionASConfCommunication, TObjetInterfacable);

  // AExplication: why a change needs the relay to stop its publication and start it again.
  TGestionASConfCommunication(TGestionServeurAdministre* AServeur, const String& AExplication)
      : TImplemente(false), FServeur(AServeur), FExplication(AExplication) {}

  // Nothing when the relay does not offer the service.
  void Actualiser() override;
  // The setters raise to the caller, a relay that offers no service included.
  void SetActiverUDP(bool AActiver);
  void SetPortUDP(Word APort);
  void SetAdresseGroupeMulticast(const TBytes& AAdresse);
  // The publication restarts: while clients are connected the user is asked whether to drop them; any
  // other refusal is shown.
  void SetPortTCP(Word APort);
  void SetIPv6(bool AIPv6);

  const TypeParametresConfCommunication& GetParametres() const { return FParametres; }
  const TypeEtatActivationCommunication& GetEtat() const { return FEtat; }

protected:
  ~TGestionASConfCommunication() override = default;

private:
  // AAppeler sends the change with the context; repeated without the clients' check while the user agrees.
  void ChangerPublication(
      const std::function<void(IServiceASConfCommunication&, const TypeContexteDepublication&)>& AAppeler);

  TGestionServeurAdministre* FServeur;
  String FExplication;
  TypeParametresConfCommunication FParametres;
  TypeEtatActivationCommunication FEtat;
};

inline constexpr Integer EtatConnexionDeconnecte = 1;
inline constexpr Integer EtatConnexionReconnexion = 2;
inline constexpr Integer EtatConnexionConnecte = 3;

class TGestionASConnexionServeurSecondaire final
    : public TImplemente<TObjetInterfacable, IGestionConnexionServeur, IActualisable> {
  NORVIK_CLASSE(TGestionASConnexionServeurSecondaire, TObjetInterfacable);

  explicit TGestionASConnexionServeurSecondaire(TGestionServeurAdministre* AServeur)
      : TImplemente(false), FServeur(AServeur), FDernierLogin(TypeLoginOffusque::Create({})) {}

  void Actualiser() override;
  Integer GetEtatConnexion() override;
  Word GetPortTcp() override { return FParametres.PortTcp; }
  // The errors of the call are shown; a relay that offers no service raises to the caller.
  void SetPortTcp(Word APort) override;
  String GetAdresseIp() override { return FParametres.AdresseIp; }
  void SetAdresseIp(const String& AAdresse) override;
  void Reserve() override {}
  void BasculerConnexion() override;

  bool EstActualise() const { return FActualise; }
  const TypeInfosEtatConnexionServeur& GetInfos() const { return FInfos; }
  TypeLoginOffusque GetDernierLogin() const { return FDernierLogin; }

protected:
  ~TGestionASConnexionServeurSecondaire() override = default;

private:
  void SeConnecter();
  void SeDeconnecter();
  // Runs AAppeler on the service, then follows the connection on the pages for 4 s; errors of the call shown.
  void Appeler(const std::function<void(IServiceASConnexionServeurSecondaire&)>& AAppeler, bool ASuivre);

  TGestionServeurAdministre* FServeur;
  bool FActualise = false;
  TypeInfosEtatConnexionServeur FInfos;
  TypeParametresConnexion FParametres;
  TypeLoginOffusque FDernierLogin;
};

// Only reads: the remote-administration page sets the values itself.
class TGestionASAdministrationADistance final : public TImplemente<TObjetInterfacable, IActualisable> {
  NORVIK_CLASSE(TGestionASAdministrationADistance, TObjetInterfacable);

  explicit TGestionASAdministrationADistance(TGestionServeurAdministre* AServeur)
      : TImplemente(false), FServeur(AServeur) {}

  // Nothing when the relay does not offer the service.
  void Actualiser() override;

  const TypeParametresAdministrationDistance& GetParametres() const { return FParametres; }
  const TypeBlocsIp& GetBlocsIpAutorisees() const { return FBlocsIpAutorisees; }
  const String& GetMessage() const { return FMessage; }

protected:
  ~TGestionASAdministrationADistance() override = default;

private:
  TGestionServeurAdministre* FServeur;
  TypeParametresAdministrationDistance FParametres;
  TypeBlocsIp FBlocsIpAutorisees;
  String FMessage;
};
