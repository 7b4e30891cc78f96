#pragma once
// The small modal dialog through which the console asks for a login and a password (the login to a server,
// the connection of a secondary server, a proxy's authentication). It only collects the two texts and checks
// that neither is blank; the caller wraps them at once into their obfuscated records. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource DlgVerificationMDP_RS_Identification{u"Identification",
                                                                       u"DlgVerificationMDP_RS_Identification"};
inline constexpr TChaineRessource DlgVerificationMDP_RS_Connexion{u"Connexion", u"DlgVerificationMDP_RS_Connexion"};
inline constexpr TChaineRessource DlgVerificationMDP_RS_IdentifiantConnexion{
    u"Identifiant de connexion", u"DlgVerificationMDP_RS_IdentifiantConnexion"};
inline constexpr TChaineRessource DlgVerificationMDP_RS_MotDePasse{u"Mot de passe",
                                                                   u"DlgVerificationMDP_RS_MotDePasse"};
inline constexpr TChaineRessource DlgVerificationMDP_RS_Valider{u"Valider", u"DlgVerificationMDP_RS_Valider"};
inline constexpr TChaineRessource DlgVerificationMDP_RS_Annuler{u"Annuler", u"DlgVerificationMDP_RS_Annuler"};
// The program's own text, misspelt as it has always been shown.
inline constexpr TChaineRessource DlgVerificationMDP_RS_IdentifiantObligatoire{
    u"La saisie de votre idenfiant est obligatoire", u"DlgVerificationMDP_RS_IdentifiantObligatoire"};
inline constexpr TChaineRessource DlgVerificationMDP_RS_MotDePasseObligatoire{
    u"La saisie du mot de passe est obligatoire", u"DlgVerificationMDP_RS_MotDePasseObligatoire"};

class TZvButton;
class TZvCustomEdit;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvEditPassword;
class TZvLabel;

class TDlgVerificationMDP final : public TZvSkinForm {
  NORVIK_CLASSE(TDlgVerificationMDP, TZvSkinForm);

  static constexpr Integer LongueurMaxLogin = 128;

  explicit TDlgVerificationMDP(TComponent* AOwner);

  // The edit that takes the focus when the form shows.
  void AffecterEditInitial(TZvCustomEdit* AEdit) { FEditInitial = AEdit; }
  // The buttons, the password edit and the form.
  void AutoriserSaisie();
  void InterdireSaisie();
  // As typed, blanks included.
  String GetLoginSaisi() const;
  String GetMotDePasseSaisi() const;

  TZvLabel& LabelExplication() { return *FLabelExplication; }
  TZvLabel& LUserName() { return *FLUserName; }
  TZvEdit& PUserName() { return *FPUserName; }
  TZvLabel& Label1() { return *FLabel1; }
  TZvEditPassword& EditMotDePasse() { return *FEditMotDePasse; }
  TZvButton& BtnOK() { return *FBtnOK; }
  TZvButton& BtnCancel() { return *FBtnCancel; }

protected:
  ~TDlgVerificationMDP() override = default;

private:
  void FormShow();
  void BtnOKClick();
  // A blank text (nothing above the space once trimmed) shows AMessage and gives AEdit the focus back.
  bool VerifierSaisie(TZvCustomEdit& AEdit, const TChaineRessource& AMessage);
  // The height follows the controls shown.
  void AjusterHauteur();

  TZvLabel* FLabelExplication;
  TZvLabel* FLUserName;
  TZvEdit* FPUserName;
  TZvLabel* FLabel1;
  TZvEditPassword* FEditMotDePasse;
  TZvCustomSkinPanel* FPanelBouton;
  TZvButton* FBtnOK;
  TZvButton* FBtnCancel;
  TZvCustomEdit* FEditInitial = nullptr;
};

// Asks for a login and a password. An empty caption gives "Identification", an empty message no
// explanation line; with an initial login the focus starts in the password. True when confirmed: the
// outputs then hold the texts as typed; otherwise both are empty.
bool DemanderLoginMotDePasse(const String& ACaption, const String& AMessage, const String& ALoginInitial,
                             String& ALogin, String& AMotDePasse);
