#pragma once
// The relay as an administered server: its managers, its state towards its data server and the main action
// that connects it, interrupts or disconnects it, and the stop of the application. The pages and the actions
// themselves (buttons, menus) belong to the window level, which reads the captions and states here. Main
// thread.

#include "serveurs/relais/GestionsASRelais.h"
#include "serveurs/serveur/GestionServeurAdministreServeurSecondaire.h"

#include <functional>

inline constexpr TChaineRessource Relais_RS_SeConnecter{u"Se connecter", u"Relais_RS_SeConnecter"};
inline constexpr TChaineRessource Relais_RS_Interrompre{u"Interrompre", u"Relais_RS_Interrompre"};
inline constexpr TChaineRessource Relais_RS_SeDeconnecter{u"Se déconnecter", u"Relais_RS_SeDeconnecter"};
inline constexpr TChaineRessource Relais_RS_ChoisirServeur{u"Vous devez choisir un serveur avant de vous connecter.",
                                                           u"Relais_RS_ChoisirServeur"};
inline constexpr TChaineRessource Relais_RS_DroitsInsuffisants{u"Droits insuffisants", u"Relais_RS_DroitsInsuffisants"};
inline constexpr TChaineRessource Relais_RS_InstallerService{u"Installer le service Windows du relais",
                                                             u"Relais_RS_InstallerService"};
inline constexpr TChaineRessource Relais_RS_DemarrerService{u"Démarrer le service Windows du relais",
                                                            u"Relais_RS_DemarrerService"};
inline constexpr TChaineRessource Relais_RS_ArreterService{u"Arrêter le service Windows du relais",
                                                           u"Relais_RS_ArreterService"};

// The relay's state towards its data server.
inline constexpr Byte EtatRelaisInconnu = 0;
inline constexpr Byte EtatRelaisDeconnecte = 1;
inline constexpr Byte EtatRelaisConnexion = 2;
inline constexpr Byte EtatRelaisConnecte = 3;

struct TypeActionPrincipale {
  String Libelle;
  bool Actif = false;
  bool Visible = true;
};

// The role of the relay's interlocutor that carries its security settings.
inline constexpr Cardinal RoleParametresSecuriteRelais = 256;

class TGestionServeurAdministreRelais : public TGestionServeurAdministreServeurSecondaire {
  NORVIK_CLASSE(TGestionServeurAdministreRelais, TGestionServeurAdministreServeurSecondaire);

  TGestionServeurAdministreRelais(const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique,
                                  const String& AIdentifiant,
                                  const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
                                  const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere,
                                  const IRef<IInformationApplication>& AInformationConsole,
                                  const IRef<IAttente>& AAttente, const IRef<IRefJsonObject>& AIdentite);

  // 0 while not connected; else from the connection manager's last refresh.
  Byte GetEtatGenre() override;
  // The publication over TCP is active.
  TypeConditionsEnService GetConditionsEnService() override;
  bool ArretServicePossible() override { return true; }
  // The libraries' options, then the shared products' ones.
  TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() override;

  TypeActionPrincipale MettreAJourActionPrincipale();
  // False when the relay has no data server to connect to: AAfficherChoixServeur (may be empty) shows the page
  // where it is chosen, then the user is told to choose one.
  bool ExecuterActionPrincipale(const std::function<void()>& AAfficherChoixServeur = nullptr);
  // Offered for a relay of this machine that the console reaches and that does not run as a system service
  // (the service's own action stops that one); enabled while connected. The caption is the window level's.
  TypeActionPrincipale MettreAJourActionArreterApplication();
  // After a login, when the current session may stop the relay: its refresh stops, AQuitterPages (the window
  // level's, which leaves the relay's pages) runs, the deferred treatments get up to 2000 ms to take their turn,
  // then the relay stops and the entry locks. The refusal of the rights is shown, the other errors are dropped
  // (the relay goes in any case).
  void ArreterApplication(const std::function<void()>& AQuitterPages = nullptr);
  // The system service of a local relay, hidden for a remote one: installed and started while absent, started
  // while stopped (both only while the console is not connected to the relay), else stopped after a login
  // with the right to stop the server, the entry locked first. The state is read through the extension
  // IGestionServicesNT; the requests go to IExecutantConfigAdminWindows. A full refresh follows.
  TypeActionPrincipale MettreAJourActionServiceWindows();
  void ExecuterActionServiceWindows();
  // The current session carries the right to stop the server.
  bool DroitArretServeur();

  TGestionASConfCommunication& GetConfCommunication() { return *GetObjet<TGestionASConfCommunication>(); }
  TGestionASConnexionServeurSecondaire& GetConnexionServeur() {
    return *GetObjet<TGestionASConnexionServeurSecondaire>();
  }
  TGestionASAdministrationADistance& GetAdministrationADistance() {
    return *GetObjet<TGestionASAdministrationADistance>();
  }

protected:
  ~TGestionServeurAdministreRelais() override = default;
};
