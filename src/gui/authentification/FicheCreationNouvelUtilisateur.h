#pragma once
// The modal form in which the administrator enters the first super-administrator of a server: name, first
// name, login and a password chosen against the server's rules, shown beside the fields and marked when
// the password is refused. Main thread only.

#include "gui/authentification/UtilitaireMotDePasseFrame.h"
#include "fenetres/fenetres/ZvSkinForm.h"

#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_Titre{u"Création du premier superadministrateur",
                                                                          u"FicheCreationNouvelUtilisateur_RS_Titre"};
inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_Nom{u"Nom :",
                                                                        u"FicheCreationNouvelUtilisateur_RS_Nom"};
inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_Prenom{u"Prénom :",
                                                                           u"FicheCreationNouvelUtilisateur_RS_Prenom"};
inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_Login{u"Identifiant de connexion",
                                                                          u"FicheCreationNouvelUtilisateur_RS_Login"};
inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_MotDePasse_D{
    u"Saisie du mot de passe (au moins %d caractères ) :", u"FicheCreationNouvelUtilisateur_RS_MotDePasse_D"};
inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_Confirmation{
    u"Confirmation du mot de passe :", u"FicheCreationNouvelUtilisateur_RS_Confirmation"};
inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_Valider{
    u"Valider", u"FicheCreationNouvelUtilisateur_RS_Valider"};
inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_Annuler{
    u"Annuler", u"FicheCreationNouvelUtilisateur_RS_Annuler"};
inline constexpr TChaineRessource FicheCreationNouvelUtilisateur_RS_BlancsMotDePasse{
    u"Le mot de passe ne peut ni commencer ni finir par un espace.",
    u"FicheCreationNouvelUtilisateur_RS_BlancsMotDePasse"};

class TZvButton;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvEditPassword;
class TZvLabel;

class TFicheCreationNouvelUtilisateur final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheCreationNouvelUtilisateur, TZvSkinForm);

  TFicheCreationNouvelUtilisateur(TComponent* AOwner, Integer ATailleMinMotDePasse,
                                  TypeOptionsGenerationMotDePasse AOptions,
                                  IInformationApplication* AInformationApplication);

  // Shown above the fields when not empty.
  void AffecterExplication(const String& AExplication);

  TZvLabel& LabelExplication() { return *FLabelExplication; }
  TZvLabel& LblMotDePasse() { return *FLblMotDePasse; }
  TZvEdit& EditNom() { return *FEditNom; }
  TZvEdit& EditPrenom() { return *FEditPrenom; }
  TZvEdit& EditLogin() { return *FEditLogin; }
  TZvEditPassword& EditMotDePasse() { return *FEditMotDePasse; }
  TZvEditPassword& EditMotDePasseConf() { return *FEditMotDePasseConf; }
  TZvButton& BtnOK() { return *FBtnOK; }
  TZvButton& BtnCancel() { return *FBtnCancel; }
  TLabelLienPolitiqueMdP& LienPolitique() { return *FLienPolitique; }
  // Made when the form shows.
  TViewerContraintesMDP* Contraintes() const { return FContraintes; }

protected:
  ~TFicheCreationNouvelUtilisateur() override = default;

private:
  void FormShow();
  void EditChange();
  void BtnOKClick();

  Integer FTailleMinMotDePasse;
  TypeOptionsGenerationMotDePasse FOptions;
  TZvCustomSkinPanel* FPanelMotDePasse;
  TZvCustomSkinPanel* FPanelMessages;
  TZvCustomSkinPanel* FPanelBouton;
  TZvLabel* FLabelExplication;
  TZvLabel* FLabelNom;
  TZvEdit* FEditNom;
  TZvLabel* FLabelPrenom;
  TZvEdit* FEditPrenom;
  TZvLabel* FLabelLogin;
  TZvEdit* FEditLogin;
  TZvLabel* FLblMotDePasse;
  TZvEditPassword* FEditMotDePasse;
  TZvLabel* FLblConfirmationMDP;
  TZvEditPassword* FEditMotDePasseConf;
  TZvButton* FBtnOK;
  TZvButton* FBtnCancel;
  TLabelLienPolitiqueMdP* FLienPolitique;
  TViewerContraintesMDP* FContraintes = nullptr;
};

// Asks for the first super-administrator. An empty caption gives the default title, an empty explanation no
// explanation line. The four values prefill the form; true when confirmed, and only then are they replaced:
// the name, first name and login trimmed, the password as typed (a password with blanks at either end is
// refused in the form, so that the same typing logs in later).
bool SaisirNouvelUtilisateur(const String& ACaption, const String& AExplication,
                             TypeOptionsGenerationMotDePasse AOptions, Integer ATailleMinMotDePasse,
                             IInformationApplication* AInformationApplication, String& ANom, String& APrenom,
                             TypeLoginOffusque& ALogin, TypeMotDePasseOffusque& AMotDePasse);
