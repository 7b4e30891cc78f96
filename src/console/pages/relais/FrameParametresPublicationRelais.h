#pragma once
// The publication settings page of a relay: its host name, its listening TCP port with the error of its last
// activation and a retry button, the UDP answer to network searches (on or off, port, IPv4 multicast group,
// error of its last activation) and the choice of IPv6. Each change goes to the relay at once; the page then
// shows what the relay answers. Main thread.

#include "console/affichage/AffichageAS.h"

#include "fenetres/fenetres/ZvFrame.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "objets/administration/Types_ConfCommunication.h"

class TGestionASConfCommunication;
class TGestionServeurAdministreRelais;
class TZvButton;
class TZvCheckBox;
class TZvCheckBoxGroupBox;
class TZvCustomGroupBox;
class TZvCustomPanelTitre;
class TZvEdit;
class TZvLabel;
class TZvPanelEdit;

inline constexpr TChaineRessource Publication_RS_Titre{u"Paramètres de publication", u"Publication_RS_Titre"};
inline constexpr TChaineRessource Publication_RS_ConfigurationIP{u"Configuration IP",
                                                                 u"Publication_RS_ConfigurationIP"};
inline constexpr TChaineRessource Publication_RS_RetenterTCP{u"Retenter activation TCP", u"Publication_RS_RetenterTCP"};
inline constexpr TChaineRessource Publication_RS_PortUDP{u"Port UDP :", u"Publication_RS_PortUDP"};
inline constexpr TChaineRessource Publication_RS_PortTCP{u"Port TCP :", u"Publication_RS_PortTCP"};
inline constexpr TChaineRessource Publication_RS_AdresseMulticast{u"Adresse groupe multicast :",
                                                                  u"Publication_RS_AdresseMulticast"};
inline constexpr TChaineRessource Publication_RS_Adresse{u"Adresse :", u"Publication_RS_Adresse"};
inline constexpr TChaineRessource Publication_RS_CocherPourModifier_S{
    u"Pour modifier la valeur, veuillez cocher \"%s\"", u"Publication_RS_CocherPourModifier_S"};
inline constexpr TChaineRessource PublicationRelais_RS_GroupeUDP{u"Connexion par recherche automatique du relais",
                                                                 u"PublicationRelais_RS_GroupeUDP"};
inline constexpr TChaineRessource PublicationRelais_RS_CommentaireUDP{
    u"A saisir dans les paramètres de connexion du client pour une recherche automatique des relais accessibles.",
    u"PublicationRelais_RS_CommentaireUDP"};
inline constexpr TChaineRessource PublicationRelais_RS_GroupeTCP{u"Connexion directe au relais",
                                                                 u"PublicationRelais_RS_GroupeTCP"};
inline constexpr TChaineRessource PublicationRelais_RS_CommentaireTCP{
    u"A saisir dans les paramètres de connexion du client pour une connexion directe au relais.",
    u"PublicationRelais_RS_CommentaireTCP"};
inline constexpr TChaineRessource PublicationRelais_RS_IPv6{u"Le relais n'est pas accessible en IP v4, utiliser IP v6",
                                                            u"PublicationRelais_RS_IPv6"};

// The orange of the UDP activation error (blue-green-red value).
inline constexpr TColor CouleurErreurActivationUDP = 0x008CFF;
// The longest multicast group that the entry takes.
inline constexpr Integer LongueurMaxAdresseMulticast = 15;

struct TypeTextesPublication {
  String CaptionUDP;
  String CommentaireUDP;
  String CaptionTCP;
  String CommentaireTCP;
  String CaptionIPv6;
};

class TFrameParametresPublicationServeurAvecUDP : public TComposantImplemente<TZvSkinFrame, IActualisable> {
  NORVIK_CLASSE(TFrameParametresPublicationServeurAvecUDP, TZvSkinFrame);

  // The derived page shows the values once it is whole.
  TFrameParametresPublicationServeurAvecUDP(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                                            const TypeTextesPublication& ATextes);

  // The message to show for this state, whether to show it, and whether the settings may change.
  virtual void GetAutorisations(const TypeEtatActivationCommunication& AEtat, String& AMessage, bool& AAfficher,
                                bool& AModifiable) = 0;
  void Afficher();
  void Actualiser() override { Afficher(); }

  // What the controls do, the in-place entries set aside: each sends, fetches again and shows.
  // ATag 0: the UDP port, 1: the TCP port; sent even when unchanged; shown again in every case.
  void EnvoyerPort(Integer ATag, Word APort);
  // Unchanged or empty: nothing; a text that is no address: its error, and nothing sent.
  void EnvoyerAdresseMulticast(const String& ATexte);
  void EnvoyerActiverUDP(bool AActiver);
  void EnvoyerIPv6(bool AIPv6);
  void RetenterActivationTCP();

  TZvCustomGroupBox& GBConfigurationTCP() const;
  TZvCheckBoxGroupBox& GBConfigurationUDP() const { return *FGBConfigurationUDP; }
  TZvLabel& LabelErreurActivationTCP() const { return *FLabelErreurActivationTCP; }
  TZvButton& BtnRetenterActivationTCP() const { return *FBtnRetenterActivationTCP; }
  TZvLabel& LabelCommentaireUDP() const { return *FLabelCommentaireUDP; }
  TZvLabel& LabelMessage() const { return *FLabelMessage; }
  TZvPanelEdit& PanelSaisiePortDEcouteUDP() const { return *FPanelSaisiePortDEcouteUDP; }
  TZvPanelEdit& PanelSaisiePortDEcouteTCP() const { return *FPanelSaisiePortDEcouteTCP; }
  TZvPanelEdit& EditAdresseMulticast() const { return *FEditAdresseMulticast; }
  TZvCheckBox& CbIPv6() const { return *FCbIPv6; }
  TZvEdit& EditNomAvecDomaine() const { return *FEditNomAvecDomaine; }

protected:
  ~TFrameParametresPublicationServeurAvecUDP() override;

private:
  void CreerControles(const TypeTextesPublication& ATextes);
  // Runs AEnvoi, fetches again and shows; an error is shown and ends the rest.
  bool Envoyer(const std::function<void()>& AEnvoi);
  void PanelSaisiePortClick(TZvPanelEdit* APanel);
  void EditAdresseMulticastClick();

  TGestionServeurAdministreRelais* FEntite;
  TGestionASConfCommunication* FGestionConfCommunication;
  String FCommentaireUDP;
  TZvCustomPanelTitre* FPanelTitreConnexions;
  TZvLabel* FLabelMessage;
  TZvCustomGroupBox* FGBConfigurationTCP;
  TZvEdit* FEditNomAvecDomaine;
  TZvPanelEdit* FPanelSaisiePortDEcouteTCP;
  TZvLabel* FLabelErreurActivationTCP;
  TZvButton* FBtnRetenterActivationTCP;
  TZvLabel* FLabelCommentaireTCP;
  TZvCheckBoxGroupBox* FGBConfigurationUDP;
  TZvLabel* FLabelCommentaireUDP;
  TZvPanelEdit* FPanelSaisiePortDEcouteUDP;
  TZvPanelEdit* FEditAdresseMulticast;
  TZvCustomGroupBox* FGBIPv6;
  TZvCheckBox* FCbIPv6;
};

// The relay's version: its settings may always change.
class TFrameParametresPublicationRelais final : public TFrameParametresPublicationServeurAvecUDP {
  NORVIK_CLASSE(TFrameParametresPublicationRelais, TFrameParametresPublicationServeurAvecUDP);

  // Shown at once.
  TFrameParametresPublicationRelais(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                                    const TypeTextesPublication& ATextes)
      : TFrameParametresPublicationServeurAvecUDP(AOwner, AEntite, ATextes) {
    Afficher();
  }

  void GetAutorisations(const TypeEtatActivationCommunication&, String& AMessage, bool& AAfficher,
                        bool& AModifiable) override {
    AMessage.clear();
    AAfficher = false;
    AModifiable = true;
  }

protected:
  ~TFrameParametresPublicationRelais() override = default;
};

class TInstanciateurFrameParametresPublicationRelais final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurFrameParametresPublicationRelais, TInstanciateurFrameAS);

  using TInstanciateurFrameAS::TInstanciateurFrameAS;

  TControl* CreerFrame(TComponent* AOwner) override;

protected:
  ~TInstanciateurFrameParametresPublicationRelais() override = default;
};
