/*
 * Holds the texts, the controls and the pending state of a modal settings window. A caller creates
 * it, passes the settings to Charger, shows it and, when it closes with mrOk, takes the outcome
 * from Lire; the sending manager has to be supplied before a test is run. In between, the state
 * lives partly in the controls and partly in FConfigSmtp and FConfirme, and Lire joins the two.
 * The handlers and many of the controls are public, so the window can also be driven by code,
 * without clicks.
 */
#pragma once
// The window in which the administrator sets, for this workstation, who the mails come from, the reply
// address, a copy of every mail, blind copies, and how mails leave: through the administered server or
// through SMTP settings of this workstation. It also runs the test mail. Nothing is stored by the window
// itself. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "courrier/envoi/I_GestionnaireMethodeEnvoiEMail.h"
#include "messagerie/fenetres/I_IdentiteUtilisateurConnecte.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"
#include "application/I_InformationApplication.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/threads/I_Attente.h"

#include <vector>

// The controls appear below as pointers and references only, so these declarations are enough and
// including this header does not pull in theirs. Code that calls a member of a control must
// include that control's own header.
class TCustomTraceur;
class TZvButton;
class TZvCheckBox;
class TZvCustomGroupBox;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvFlatBoutonImage;
class TZvLabel;
class TZvRadioButton;

// Each text pairs its wording with an identifier equal to the constant's name; keep the two in
// step when adding one. Being inline, the definitions can be included by several source files.
inline constexpr TChaineRessource FicheParametresInternet_RS_Titre{u"Paramétrer l'envoi d'e-mails pour ce poste",
                                                                   u"FicheParametresInternet_RS_Titre"};
inline constexpr TChaineRessource FicheParametresInternet_RS_EnvoiEMails{u"Envoi d'e-mails",
                                                                         u"FicheParametresInternet_RS_EnvoiEMails"};
inline constexpr TChaineRessource FicheParametresInternet_RS_Identite{u"Personnalisation de l'identité de l'expéditeur",
                                                                      u"FicheParametresInternet_RS_Identite"};
inline constexpr TChaineRessource FicheParametresInternet_RS_IdentiteConnectee{
    u"Utiliser l'identité de l'utilisateur connecté", u"FicheParametresInternet_RS_IdentiteConnectee"};
// Filled by position, the name first and then the first address: X and Y give "X (Y)".
inline constexpr TChaineRessource FicheParametresInternet_RS_NomEtAdresse_SS{
    u"%s (%s)", u"FicheParametresInternet_RS_NomEtAdresse_SS"};
inline constexpr TChaineRessource FicheParametresInternet_RS_IdentitePersonnalisee{
    u"Utiliser les informations suivantes :", u"FicheParametresInternet_RS_IdentitePersonnalisee"};
inline constexpr TChaineRessource FicheParametresInternet_RS_Nom{u"Nom :", u"FicheParametresInternet_RS_Nom"};
inline constexpr TChaineRessource FicheParametresInternet_RS_Email{u"Adresse e-mail :",
                                                                   u"FicheParametresInternet_RS_Email"};
inline constexpr TChaineRessource FicheParametresInternet_RS_Options{u"Options", u"FicheParametresInternet_RS_Options"};
inline constexpr TChaineRessource FicheParametresInternet_RS_AdresseReponse{
    u"Personnaliser l'adresse de réponse :", u"FicheParametresInternet_RS_AdresseReponse"};
inline constexpr TChaineRessource FicheParametresInternet_RS_ConserverCopie{
    u"Conserver une copie des e-mails envoyés dans la boite mail :", u"FicheParametresInternet_RS_ConserverCopie"};
inline constexpr TChaineRessource FicheParametresInternet_RS_CopieCachee{
    u"Masquer les adresses des destinataires des e-mails (Copie Cachée)", u"FicheParametresInternet_RS_CopieCachee"};
inline constexpr TChaineRessource FicheParametresInternet_RS_ParametresEnvoi{
    u"Paramètres d'envoi", u"FicheParametresInternet_RS_ParametresEnvoi"};
inline constexpr TChaineRessource FicheParametresInternet_RS_ParamServeur{u"Utiliser les paramètres du serveur",
                                                                          u"FicheParametresInternet_RS_ParamServeur"};
inline constexpr TChaineRessource FicheParametresInternet_RS_ParamPerso{u"Définir mes propres paramètres",
                                                                        u"FicheParametresInternet_RS_ParamPerso"};
inline constexpr TChaineRessource FicheParametresInternet_RS_Tester{u"Tester l'envoi d'e-mails",
                                                                    u"FicheParametresInternet_RS_Tester"};
inline constexpr TChaineRessource FicheParametresInternet_RS_Journal{u"Voir le journal d'envoi d'emails",
                                                                     u"FicheParametresInternet_RS_Journal"};
inline constexpr TChaineRessource FicheParametresInternet_RS_Valider{u"Valider", u"FicheParametresInternet_RS_Valider"};
inline constexpr TChaineRessource FicheParametresInternet_RS_Annuler{u"Annuler", u"FicheParametresInternet_RS_Annuler"};
inline constexpr TChaineRessource FicheParametresInternet_RS_SmtpNonDefini{
    u"Les paramètres SMTP liés à ce poste ne sont pas définis", u"FicheParametresInternet_RS_SmtpNonDefini"};
inline constexpr TChaineRessource FicheParametresInternet_RS_SmtpDefini{u"Les paramètres définis pour ce poste sont :",
                                                                        u"FicheParametresInternet_RS_SmtpDefini"};
// The placeholders are numbered, so a wording may swap the two parts without a change to the code:
// %0 is the title of the section, %1 the state of the server.
inline constexpr TChaineRessource FicheParametresInternet_RS_TitreEtEtat_SS{
    u"%0:s : %1:s", u"FicheParametresInternet_RS_TitreEtEtat_SS"};
inline constexpr TChaineRessource FicheParametresInternet_RS_ServeurEnvoie{
    u"le serveur est configuré pour prendre en charge l'envoi", u"FicheParametresInternet_RS_ServeurEnvoie"};
inline constexpr TChaineRessource FicheParametresInternet_RS_ServeurNEnvoiePas{
    u"le serveur n'est pas configuré pour prendre en charge l'envoi", u"FicheParametresInternet_RS_ServeurNEnvoiePas"};
// Shown when the server does not send, where the two radios stay hidden because there is nothing
// to choose.
inline constexpr TChaineRessource FicheParametresInternet_RS_EnvoiParLeClient{
    u"L'envoi se fait obligatoirement via le client.", u"FicheParametresInternet_RS_EnvoiParLeClient"};
inline constexpr TChaineRessource FicheParametresInternet_RS_NomManquant{
    u"Vous devez spécifier le nom de l'expéditeur.", u"FicheParametresInternet_RS_NomManquant"};
inline constexpr TChaineRessource FicheParametresInternet_RS_AdresseManquante{
    u"Vous devez spécifier l'adresse électronique de l'expéditeur.", u"FicheParametresInternet_RS_AdresseManquante"};
inline constexpr TChaineRessource FicheParametresInternet_RS_AdresseCopiesManquante{
    u"Vous devez spécifier l'adresse électronique de destination des copies.",
    u"FicheParametresInternet_RS_AdresseCopiesManquante"};
inline constexpr TChaineRessource FicheParametresInternet_RS_JetonsActualises{
    u"Les jetons OAuth pour l'envoi des e-mails ont été actualisés.", u"FicheParametresInternet_RS_JetonsActualises"};
inline constexpr TChaineRessource FicheParametresInternet_RS_EchecConnexion{
    u"La connexion avec le serveur SMTP a échoué", u"FicheParametresInternet_RS_EchecConnexion"};
inline constexpr TChaineRessource FicheParametresInternet_RS_ConnexionEtablie{
    u"La connexion avec le serveur SMTP a pu être établie à partir de ce poste.",
    u"FicheParametresInternet_RS_ConnexionEtablie"};

// The constructor creates the controls, so the accessors can be used as soon as it returns.
// Charger still has to follow: until then FConfigSmtp holds its default value and the fields have
// received nothing from the settings.
class TFicheParametresInternet final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheParametresInternet, TZvSkinForm);

  // The two services of the server and the identity may be nil; ATraceur too.
  TFicheParametresInternet(TComponent* AOwner, const IRef<ISessionsClientsHttp>& ASessionsHttp,
                           const IRef<IServiceEnvoiMailServeur>& AServiceEnvoiMail,
                           const IRef<IServiceProfilsMessagerie>& AServiceProfils,
                           const IRef<IInformationApplication>& AInformationApplication,
                           const IRef<IIdentiteUtilisateurConnecte>& AIdentite, const IRef<IAttente>& AAttente,
                           bool AMasquerIdentiteConnectee, TCustomTraceur* ATraceur, bool AMasquerCopie,
                           bool AAnciennesVersionsTLS);

  // Runs the test mail.
  void SetGestionnaireMethodeEnvoiEMail(const IRef<IGestionnaireMethodeEnvoiEMail>& AGestionnaire) {
    // Read when a test starts, so it can be set after construction; a later call replaces the
    // manager for the next test.
    FGestionnaire = AGestionnaire;
  }
  // Replaces the SMTP settings held and the content of the fields, so edits in progress are lost.
  void Charger(const TypeParametresSmtp& AParametres);
  // Can be called repeatedly, also after the window has closed, as long as the object exists. Both
  // confirmation flags come out true only if the user validated or if both were already true when
  // loaded.
  TypeParametresSmtp Lire() const;

  // The sender fields: an error box and the focus on the first that fails.
  bool VerifierChamps();
  // Leaves the window open whatever the outcome, so the user can correct the settings and try
  // again.
  void BtnTesterSmtpClick();
  void BtnParamSMTPServeurClick();
  // Closes the window with mrOk only when VerifierChamps accepts the fields.
  void BtnValiderClick();
  void btnJournalEvtClick();
  // Common to the two sending radios. It works from their state alone, so it can be called without
  // a click.
  void chkIgnorerServeurClick();
  void OnChoixIdentite();

  // A reference to the member, not a copy: it shows the effect of a later Charger or of an
  // accepted sub-window, and must not be kept longer than the window.
  const TypeConfigSmtp& ConfigSmtp() const { return FConfigSmtp; }
  // The accessors dereference pointers assigned during construction. No method creates the
  // controls again, so a reference keeps designating the same control.
  TZvRadioButton& rbUtiliserIdenteConnectee() { return *FrbUtiliserIdenteConnectee; }
  TZvLabel& lblIdentiteConnectee() { return *FlblIdentiteConnectee; }
  TZvRadioButton& rbIdentitePersonnalisee() { return *FrbIdentitePersonnalisee; }
  TZvEdit& EditName() { return *FEditName; }
  TZvEdit& EditEmail() { return *FEditEmail; }
  TZvCheckBox& chkCustomReply() { return *FchkCustomReply; }
  TZvEdit& EditReplyTo() { return *FEditReplyTo; }
  TZvCheckBox& CBConserverUneCopie() { return *FCBConserverUneCopie; }
  TZvEdit& EditAdresseDesCopies() { return *FEditAdresseDesCopies; }
  TZvCheckBox& CBEnCopieCachee() { return *FCBEnCopieCachee; }
  TZvLabel& PuceParametresServeurSMTP() { return *FPuceParametresServeurSMTP; }
  TZvLabel& lblPriseEnCharge() { return *FlblPriseEnCharge; }
  TZvRadioButton& rbParamServeur() { return *FrbParamServeur; }
  TZvRadioButton& rbParamPerso() { return *FrbParamPerso; }
  TZvCustomSkinPanel& pnlSMTPServeurAvecApercu() { return *FpnlSMTPServeurAvecApercu; }
  TZvLabel& lblParamSMTPServeur() { return *FlblParamSMTPServeur; }
  TZvLabel& lblApercuParamSMTPServeur() { return *FlblApercuParamSMTPServeur; }
  TZvFlatBoutonImage& BtnParamSMTPServeur() { return *FBtnParamSMTPServeur; }
  TZvButton& BtnTesterSmtp() { return *FBtnTesterSmtp; }
  TZvButton& btnJournalEvt() { return *FbtnJournalEvt; }
  TZvButton& BtnValider() { return *FBtnValider; }
  TZvButton& BtnAnnuler() { return *FBtnAnnuler; }

protected:
  // Protected, so outside code can neither declare the window as a local variable nor delete it
  // through this type; it has to be created with new.
  ~TFicheParametresInternet() override = default;

private:
  // Meant for a single call, from the constructor: a second one would create another set of
  // controls and overwrite the pointers to the first.
  void CreerControles();
  // The parts of the group, each in its turn from the top.
  void CreerIdentite(TZvCustomGroupBox* AGroupe);
  void CreerOptions(TZvCustomGroupBox* AGroupe);
  void CreerParametresEnvoi(TZvCustomGroupBox* AGroupe);
  void CreerBoutons();
  // Called through OnShow. It needs the sending choice ticked by Charger to decide on the SMTP
  // panel and the journal button.
  void FormShow();
  void ActualiserApercu();
  // Reads FLignesGroupe, FpnlTest and FpnlBoutons, so it cannot run before these are set.
  void AjusterHauteur();
  // Must follow a change of the identity radios made by code, as in Charger, to bring the fields
  // in line.
  void EnablerExpediteur();

  // Serves the token refresh before a test and is handed to the SMTP sub-window, as is FAttente.
  IRef<ISessionsClientsHttp> FSessionsHttp;
  // When nil, FormShow leaves the server choices hidden.
  IRef<IServiceEnvoiMailServeur> FServiceEnvoiMail;
  IRef<IServiceProfilsMessagerie> FServiceProfils;
  IRef<IInformationApplication> FInformationApplication;
  IRef<IAttente> FAttente;
  IRef<IGestionnaireMethodeEnvoiEMail> FGestionnaire;
  // A plain pointer that the window does not delete: the tracer must outlive it, since it is used
  // at each test without a trace file of its own.
  TCustomTraceur* FTraceur;
  // Makes FormShow hide the copy box and its address. Lire still reads both controls, so the copy
  // settings loaded by Charger are carried through.
  bool FMasquerCopie;
  // Passed on to the SMTP sub-window; nothing else in this class reads it.
  bool FAnciennesVersionsTLS;
  // Replaced whole by Charger and by an accepted sub-window. Lire copies it and then overwrites
  // the confirmation flag with FConfirme.
  TypeConfigSmtp FConfigSmtp;
  // Takes the combined value of the two loaded flags in Charger, and true in BtnValiderClick;
  // cancelling leaves it alone.
  bool FConfirme = false;
  String FNomUtilisateur;
  // Trimmed entries without blanks. The constructor hides the choice of identity when the list is
  // empty, and Lire joins the list with semicolons when the connected identity is used.
  QStringList FAdressesUtilisateur;
  // The rows of the group, top to bottom.
  std::vector<TControl*> FLignesGroupe;

  // These pointers have no initial value. The Creer methods assign them during construction, so a
  // new control must be created there before a handler or an accessor uses it.
  TZvCustomGroupBox* FGroupBoxSmtp;
  TZvLabel* FPuceParametresUtilisateurs;
  TZvRadioButton* FrbUtiliserIdenteConnectee;
  TZvLabel* FlblIdentiteConnectee;
  TZvRadioButton* FrbIdentitePersonnalisee;
  TZvCustomSkinPanel* FpnlInformationsExpediteur;
  TZvLabel* FLabelNom;
  TZvEdit* FEditName;
  TZvLabel* FLabelEmail;
  TZvEdit* FEditEmail;
  TZvLabel* FPuceOptions;
  TZvCheckBox* FchkCustomReply;
  TZvEdit* FEditReplyTo;
  TZvCheckBox* FCBConserverUneCopie;
  TZvEdit* FEditAdresseDesCopies;
  TZvCheckBox* FCBEnCopieCachee;
  TZvLabel* FPuceParametresServeurSMTP;
  TZvLabel* FlblPriseEnCharge;
  TZvRadioButton* FrbParamServeur;
  TZvRadioButton* FrbParamPerso;
  // Follows FrbParamPerso when the server can send; in the other cases it stays visible, as the
  // workstation's own settings are then the ones offered.
  TZvCustomSkinPanel* FpnlSMTPServeurAvecApercu;
  TZvLabel* FlblParamSMTPServeur;
  TZvFlatBoutonImage* FBtnParamSMTPServeur;
  TZvLabel* FlblApercuParamSMTPServeur;
  TZvCustomSkinPanel* FpnlTest;
  TZvButton* FBtnTesterSmtp;
  TZvButton* FbtnJournalEvt;
  TZvCustomSkinPanel* FpnlBoutons;
  TZvButton* FBtnValider;
  TZvButton* FBtnAnnuler;
};
