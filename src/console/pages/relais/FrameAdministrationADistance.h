#pragma once
// The remote-administration page of a relay of this machine: whether consoles of other machines may
// administer it, on which TCP port, and from which IP blocks. Each change goes to the relay at once; the page
// shows the remote-administration manager's last fetch. Main thread.

#include "console/affichage/AffichageAS.h"

#include "console/adressesip/EditionBlocsIp.h"

#include "communication/adresses/AdressesIp.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "noyau/interfaces/I_Actualisable.h"

class TGestionASAdministrationADistance;
class TGestionServeurAdministreRelais;
class TListeBlocsIp;
class TZvButton;
class TZvCheckBox;
class TZvCustomPanelTitre;
class TZvLabel;
class TZvPanelEdit;
class TZvSkinListe;

inline constexpr TChaineRessource AdministrationDistance_RS_Autoriser{u"Autoriser l'administration à distance",
                                                                      u"AdministrationDistance_RS_Autoriser"};
inline constexpr TChaineRessource AdministrationDistance_RS_Port{u"Port d'administration TCP",
                                                                 u"AdministrationDistance_RS_Port"};
inline constexpr TChaineRessource AdministrationDistance_RS_Politique{u"Paramètres de sécurité",
                                                                      u"AdministrationDistance_RS_Politique"};
inline constexpr TChaineRessource AdministrationDistance_RS_InfoSecurite{
    u"Définissez les blocs d'adresses IP autorisées à se connecter au serveur à distance :",
    u"AdministrationDistance_RS_InfoSecurite"};
inline constexpr TChaineRessource AdministrationDistance_RS_Defaut{u"Valeurs par défaut",
                                                                   u"AdministrationDistance_RS_Defaut"};
inline constexpr TChaineRessource AdministrationDistance_RS_AucuneAdresse{
    u"Vous n'avez défini aucun bloc d'adresses IP : personne n'est autorisé à se connecter au serveur à distance",
    u"AdministrationDistance_RS_AucuneAdresse"};
inline constexpr TChaineRessource AdministrationDistance_RS_HintCocher{
    u"Pour modifier cette valeur, veuillez cocher l'option \"Configurer l'administration\"",
    u"AdministrationDistance_RS_HintCocher"};
inline constexpr TChaineRessource AdministrationDistance_RS_ImpossibleActiver{
    u"Impossible d'activer l'administration à distance", u"AdministrationDistance_RS_ImpossibleActiver"};
inline constexpr TChaineRessource AdministrationDistance_RS_ImpossibleDesactiver{
    u"Impossible de désactiver l'administration à distance", u"AdministrationDistance_RS_ImpossibleDesactiver"};

class TFrameAdministrationADistance final : public TComposantImplemente<TZvSkinFrame, IActualisable> {
  NORVIK_CLASSE(TFrameAdministrationADistance, TZvSkinFrame);

  TFrameAdministrationADistance(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite);

  void Afficher();
  void Actualiser() override { Afficher(); }

  // What the controls do, the in-place entry set aside. A refused (de)activation shows the relay's message
  // under the title of what was asked; the manager fetches again in every case.
  void Envoyer(bool AActiver, Word APort);
  void ChangerActivation(bool AActiver);
  // Sent even when unchanged.
  void ChangerPort(Word APort);
  void RetablirDefaut();
  // The IP-range dialog for the block at that index, or for a new block at a negative index; the blocks entered
  // are merged with the others and sent; true when the dialog was validated. A refusal is shown, and the next refresh shows the
  // relay's blocks.
  bool EditerBloc(Integer AIndex);
  // Removes the block at that index of the list and sends the rest; a refusal is shown, and the next refresh
  // shows the relay's blocks.
  void SupprimerBloc(Integer AIndex);

  const TypeBlocsIp& GetBlocsIp() const { return FEditionBlocs.BlocsIp; }
  // The texts of the blocks, as the list shows them.
  const QStringList& NomsBlocsIp() const { return FEditionBlocs.NomsBlocsIp; }
  TZvCheckBox& ChkAutoriser() const { return *FChkAutoriser; }
  TZvPanelEdit& PanelEditPort() const { return *FZvPanelEditPort; }
  TZvSkinListe& Liste() const { return *FZvSkinListe1; }
  TZvButton& BtnDefaut() const { return *FBtnDefaut; }
  TZvLabel& LabelAucuneAdresseDefinie() const { return *FLabelAucuneAdresseDefinie; }
  TZvLabel& LabelErreurActivation() const { return *FLabelErreurActivation; }

protected:
  ~TFrameAdministrationADistance() override;

private:
  void CreerControles();
  void MettreAJourListe();
  void EnvoyerBlocs();
  void ZvPanelEditPortClick();

  TGestionServeurAdministreRelais* FEntite;
  TGestionASAdministrationADistance* FGestionAdministration;
  TypeEditionBlocsIp FEditionBlocs;
  TZvCustomPanelTitre* FZvPanelTitre;
  TZvCheckBox* FChkAutoriser;
  TZvPanelEdit* FZvPanelEditPort;
  TZvSkinListe* FZvSkinListe1;
  std::unique_ptr<TListeBlocsIp> FListeBlocs;
  TZvButton* FBtnDefaut;
  TZvLabel* FLabelAucuneAdresseDefinie;
  TZvLabel* FLabelErreurActivation;
};

class TInstanciateurFrameAdministrationADistance final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurFrameAdministrationADistance, TInstanciateurFrameAS);

  using TInstanciateurFrameAS::TInstanciateurFrameAS;

  TControl* CreerFrame(TComponent* AOwner) override;

protected:
  ~TInstanciateurFrameAdministrationADistance() override = default;
};
