#pragma once
// The dialog in which the administrator types how to reach a remote server: host, TCP port and designation,
// or takes a server found by the UDP search of the local network. Modal. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "gui/serveurs/FicheRechercheServeurParUDP.h"

class TZvButton;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvFlatBoutonImage;
class TZvLabel;

inline constexpr TChaineRessource SaisieConnexion_RS_TitreCreation{u"Paramètres de connexion au serveur",
                                                                   u"SaisieConnexion_RS_TitreCreation"};
inline constexpr TChaineRessource SaisieConnexion_RS_TitreModification{u"Modifier le serveur",
                                                                       u"SaisieConnexion_RS_TitreModification"};
inline constexpr TChaineRessource SaisieConnexion_RS_Explications{
    u"Saisissez les paramètres de connexion directe au serveur :", u"SaisieConnexion_RS_Explications"};
inline constexpr TChaineRessource SaisieConnexion_RS_NomDomaine{u"Adresse de la machine (Nom ou IP) :",
                                                                u"SaisieConnexion_RS_NomDomaine"};
inline constexpr TChaineRessource SaisieConnexion_RS_Port{u"Port TCP :", u"SaisieConnexion_RS_Port"};
inline constexpr TChaineRessource SaisieConnexion_RS_Description{u"Désignation du serveur :",
                                                                 u"SaisieConnexion_RS_Description"};
inline constexpr TChaineRessource SaisieConnexion_RS_Valider{u"&Valider", u"SaisieConnexion_RS_Valider"};
inline constexpr TChaineRessource SaisieConnexion_RS_Annuler{u"&Annuler", u"SaisieConnexion_RS_Annuler"};
inline constexpr TChaineRessource SaisieConnexion_RS_RechercherUDP{
    u"Recherchez un serveur si vous êtes sur le réseau d'un établissement", u"SaisieConnexion_RS_RechercherUDP"};
inline constexpr TChaineRessource SaisieConnexion_RS_Selectionner{u"Sélectionner", u"SaisieConnexion_RS_Selectionner"};

// What the dialog is given, and what it gives back on validation.
struct TypeSaisieConnexion {
  String Hote;
  Word Port = 0;
  String Designation;
  // The kind of a server found by the search, given back when the host or the port changed.
  TypeProduitNorvik GenreProduit = TypeProduitNorvik::PZV_NONASSIGNE;
};

// The UDP search, when it is offered.
struct TypeRechercheConnexion {
  bool Offerte = false;
  TypeParametresRechercheUDPClient Defauts;
  // Read and written by the search window, given back in every case.
  TypeParametresRechercheUDPClient Parametres;
  TypeReglagesRechercheUDP Reglages;
};

class TFicheSaisieConnexionClient final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheSaisieConnexionClient, TZvSkinForm);

  explicit TFicheSaisieConnexionClient(TComponent* AOwner);

  // True when the user validated; ASaisie then holds the trimmed host, the port, the designation.
  static bool SaisirConnexion(const IRef<IInformationApplication>& AInformation, TypeRechercheConnexion& ARecherche,
                              const QList<Word>& APortsInterdits, TypeSaisieConnexion& ASaisie);

  void Initialiser(const IRef<IInformationApplication>& AInformation, const TypeRechercheConnexion& ARecherche,
                   const QList<Word>& APortsInterdits, bool ACreation, const TypeSaisieConnexion& ASaisie);
  // The values as typed, once validated; AInitiale: the values given in.
  TypeSaisieConnexion Resultat(const TypeSaisieConnexion& AInitiale) const;
  // Whether the port typed is valid; the message (a warning included) in an error box with AAfficher.
  bool VerifierPort(bool AAfficher);

  TZvEdit* GetEditNomDHote() const { return FEditNomDHote; }
  TZvEdit* GetEditPort() const { return FEditPort; }
  TZvEdit* GetEditDescription() const { return FEditDescription; }
  TZvButton* GetBoutonValider() const { return FBtnValider; }
  TZvButton* GetBoutonAnnuler() const { return FBtnAnnuler; }
  TZvFlatBoutonImage* GetBoutonRechercher() const { return FBtnRechercherServeurUDP; }
  const TypeRechercheConnexion& GetRecherche() const { return FRecherche; }

protected:
  ~TFicheSaisieConnexionClient() override = default;

private:
  void CreerControles();
  void MettreAJourValidation();
  void SortieHote();
  void SortiePort();
  void RechercherServeurUDP();

  IRef<IInformationApplication> FInformation;
  TypeRechercheConnexion FRecherche;
  QList<Word> FPortsInterdits;
  std::optional<TypeAffichageServeurUDP> FServeurUDP;
  bool FChoisiParRecherche = false;
  TZvCustomSkinPanel* FPanelSaisieManuelle;
  TZvEdit* FEditNomDHote;
  TZvEdit* FEditPort;
  TZvEdit* FEditDescription;
  TZvCustomSkinPanel* FPanelRechercheUDP;
  TZvLabel* FLabelRechercherServeurUDP;
  TZvFlatBoutonImage* FBtnRechercherServeurUDP;
  TZvCustomSkinPanel* FPanelBoutons;
  TZvButton* FBtnValider;
  TZvButton* FBtnAnnuler;
};
