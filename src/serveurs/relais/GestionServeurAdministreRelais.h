#pragma once
// The relay as an administered server: its managers, its state towards its data server and the main action
// that connects it, interrupts or disconnects it, and the stop of the application. The pages and the actions
// themselves (buttons, menus) belong to the window level, which reads the captions and states here. Main
// thread.

#include "serveurs/relais/GestionsASRelais.h"
#include "serveurs/serveur/GestionServeurAdministreServeurSecondaire.h"

inline constexpr TChaineRessource Relais_RS_SeConnecter{u"Se connecter", u"Relais_RS_SeConnecter"};
inline constexpr TChaineRessource Relais_RS_Interrompre{u"Interrompre", u"Relais_RS_Interrompre"};
inline constexpr TChaineRessource Relais_RS_SeDeconnecter{u"Se déconnecter", u"Relais_RS_SeDeconnecter"};
inline constexpr TChaineRessource Relais_RS_ChoisirServeur{u"Vous devez choisir un serveur avant de vous connecter.",
                                                           u"Relais_RS_ChoisirServeur"};
inline constexpr TChaineRessource Relais_RS_DroitsInsuffisants{u"Droits insuffisants", u"Relais_RS_DroitsInsuffisants"};

// The relay's state towards its data server.
inline constexpr Byte EtatRelaisInconnu = 0;
inline constexpr Byte EtatRelaisDeconnecte = 1;
inline constexpr Byte EtatRelaisConnexion = 2;
inline constexpr Byte EtatRelaisConnecte = 3;

struct TypeActionPrincipale {
  String Libelle;
  bool Actif = false;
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

  TypeActionPrincipale MettreAJourActionPrincipale();
  void ExecuterActionPrincipale();
  // After a login, when the current session may stop the relay, the relay stops and the entry locks; the
  // refusal of the rights is shown, the other errors are dropped (the relay goes in any case).
  void ArreterApplication();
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
