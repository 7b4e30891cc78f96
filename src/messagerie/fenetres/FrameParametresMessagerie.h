/*
 * Holds the page's texts as named resources and the frame class that shows them. Values enter
 * through the constructor or SetConfigSmtp, live in the controls while the user edits, and reach
 * the stored record again when GetConfigSmtp is called. The accessors hand out the live controls,
 * so embedding code can adjust them, but the stored record does not follow until that next read.
 */
#pragma once
// The one page on which the settings of an SMTP server are edited: server and port, the name announced to
// it, the time-out, TLS, and authentication by password or OAuth2. It edits its own copy; the window that
// embeds it reads it back. From it the server is interrogated. Main thread only.

#include "application/I_InformationApplication.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "courrier/parametres/ParametresInternet.h"
#include "noyau/threads/I_Attente.h"

// Forward declarations are enough because the class holds and returns only pointers and references
// to these types. Code that calls a method on a control obtained here must include that control's
// own header.
class TZvButton;
class TZvCheckBox;
class TZvCustomGroupBox;
class TZvCustomSkinPanel;
class TZvEdit;
class TZvEditPassword;
class TZvFlatBoutonImage;
class TZvLabel;
class TZvRadioButton;
class TZvSpinEdit;
class TZvTrackBar;

// Each resource pairs its text with a key that repeats the constant's name; keep the two identical
// when adding or renaming one. Being inline, the constants can be defined in a header that several
// sources include.
inline constexpr TChaineRessource FrameParametresMessagerie_RS_ServeurSmtp{u"Serveur SMTP",
                                                                           u"FrameParametresMessagerie_RS_ServeurSmtp"};
// Has no closing colon: the code appends the example servers, if there are any, and then the
// colon.
inline constexpr TChaineRessource FrameParametresMessagerie_RS_InviteServeur{
    u"Spécifiez le nom de votre serveur SMTP, par exemple", u"FrameParametresMessagerie_RS_InviteServeur"};
// The 587 is wording only; the number shown in the field comes from the loaded configuration.
inline constexpr TChaineRessource FrameParametresMessagerie_RS_PortTcp{
    u"Spécifiez le numéro de port utilisé (587 par défaut) :", u"FrameParametresMessagerie_RS_PortTcp"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_NomClient{
    u"Nom du poste transmis au serveur SMTP (commande SMTP EHLO) :", u"FrameParametresMessagerie_RS_NomClient"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_Config{u"Configuration du client SMTP",
                                                                      u"FrameParametresMessagerie_RS_Config"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_Timeout{u"Délai d'attente du serveur :",
                                                                       u"FrameParametresMessagerie_RS_Timeout"};
// The %d receives the slider position in seconds, so any rewording has to keep exactly one integer
// placeholder.
inline constexpr TChaineRessource FrameParametresMessagerie_RS_ValeurTimeout_D{
    u"%d secondes", u"FrameParametresMessagerie_RS_ValeurTimeout_D"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_Chiffrement{u"Chiffrer la comminication avec TLS (SSL)",
                                                                           u"FrameParametresMessagerie_RS_Chiffrement"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_TLSExplicite{
    u"Communication chiffrée sur demande du serveur (commande STARTTLS)", u"FrameParametresMessagerie_RS_TLSExplicite"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_TLSImplicite{
    u"Communication chiffrée dès la connexion", u"FrameParametresMessagerie_RS_TLSImplicite"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_AnciennesVersionsTLS{
    u"Autoriser les anciennes versions de TLS (moins sécurisées)",
    u"FrameParametresMessagerie_RS_AnciennesVersionsTLS"};
// Used as the hint of the check box, and only when old versions are offered while the system's
// library refuses them.
inline constexpr TChaineRessource FrameParametresMessagerie_RS_AnciennesVersionsTLSRefusees{
    u"La bibliothèque TLS de ce système refuse TLS 1.0 et TLS 1.1 : cocher cette case ne les rend pas utilisables.",
    u"FrameParametresMessagerie_RS_AnciennesVersionsTLSRefusees"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_RequiertAuthentification{
    u"Mon serveur requiert une authentification", u"FrameParametresMessagerie_RS_RequiertAuthentification"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_Identifiant{u"Identifiant :",
                                                                           u"FrameParametresMessagerie_RS_Identifiant"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_IdMdp{
    u"Authentification par identifiant et mot de passe", u"FrameParametresMessagerie_RS_IdMdp"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_MotDePasse{u"Mot de passe :",
                                                                          u"FrameParametresMessagerie_RS_MotDePasse"};
// Visible only while the typed server name matches, regardless of case, the one set in the window
// configuration.
inline constexpr TChaineRessource FrameParametresMessagerie_RS_MdpGMail{
    u"Attention, pour GMail si la validation en deux étapes est activée, vous devez générer un mot de passe "
    u"d'application",
    u"FrameParametresMessagerie_RS_MdpGMail"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_OAuth{
    u"Une autorisation doit être obtenue au préalable en utilisant le protocole OAuth",
    u"FrameParametresMessagerie_RS_OAuth"};
// This text and the next are alternatives, chosen by the AvecJetons flag of the stored OAuth
// settings.
inline constexpr TChaineRessource FrameParametresMessagerie_RS_AvecJetons{
    u"Il y a un jeton d'accès et un jeton d'actualisation OAuth.", u"FrameParametresMessagerie_RS_AvecJetons"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_SansJeton{u"Il n'y a pas de jeton OAuth pour l'instant",
                                                                         u"FrameParametresMessagerie_RS_SansJeton"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_Interroger{u"Interroger le serveur SMTP",
                                                                          u"FrameParametresMessagerie_RS_Interroger"};
// This message and the next belong to Validation, which shows at most one of them per call.
inline constexpr TChaineRessource FrameParametresMessagerie_RS_ServeurManquant{
    u"Vous devez spécifier le nom ou l'adresse IP du serveur SMTP dans la rubrique \"Courrier sortant (SMTP)\".",
    u"FrameParametresMessagerie_RS_ServeurManquant"};
inline constexpr TChaineRessource FrameParametresMessagerie_RS_IdentifiantManquant{
    u"Vous devez spécifier un identifiant pour la connexion au serveur SMTP.",
    u"FrameParametresMessagerie_RS_IdentifiantManquant"};

// The frame keeps two states that can differ: the controls, and the record last stored. Methods
// that need current input call GetConfigSmtp first to bring them together.
class TFrameParametresMessagerie final : public TZvSkinFrame {
  NORVIK_CLASSE(TFrameParametresMessagerie, TZvSkinFrame);

  // AParametres: the whole settings, whose sender gives the default identifier; its ConfigSmtp is loaded.
  TFrameParametresMessagerie(TComponent* AOwner, const IRef<IInformationApplication>& AInformationApplication,
                             const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                             const TypeParametresSmtp& AParametres, bool AAnciennesVersionsTLS);

  // Fills the controls.
  void Charger(const TypeConfigSmtp& AConfig);
  // Becomes the edited record, then loaded.
  void SetConfigSmtp(const TypeConfigSmtp& AConfig);
  // Reads the controls into the edited record (Confirmes set) and answers a copy.
  TypeConfigSmtp GetConfigSmtp();
  // The server name, then the identifier when authentication is asked: an error box and the focus on the
  // first missing one. Tested on the texts as typed.
  bool Validation();
  // The enabled and visible states that follow the server name and the boxes.
  void MajVisibilite();
  // Runs on slider changes and in Charger; it only rewrites the caption beside the slider.
  void MettreAJourLabelValeurTimeout();
  // Interrogates the server with the fields (Shift and Ctrl held: traced) and loads back what it found.
  void btnInterrogerClick();
  // Opens the OAuth2 settings; none until that window is given here.
  void btnOAuthClick();

  // Gives the stored record without reading the controls, so edits made since the last
  // GetConfigSmtp are absent. Call that first when current values are needed. The reference lives
  // no longer than the frame.
  const TypeParametresSmtp& ParametresSmtp() const { return FParametresSmtp; }

  // The accessors from here on return the frame's own controls, valid as long as the frame is.
  // Disabling this box from outside does not by itself disable the configuration box:
  // MajVisibilite must run afterwards to carry the change over.
  TZvCustomGroupBox& gbServeurSmtp() { return *FgbServeurSmtp; }
  TZvCustomGroupBox& gbConfig() { return *FgbConfig; }
  TZvLabel& lbServeurSmtp() { return *FlbServeurSmtp; }
  TZvEdit& EditSmtp() { return *FEditSmtp; }
  TZvSpinEdit& EditPortSmtp() { return *FEditPortSmtp; }
  TZvEdit& EditNomClient() { return *FEditNomClient; }
  TZvTrackBar& RegletteTimeout() { return *FRegletteTimeout; }
  TZvLabel& LabelValeurTimeout() { return *FLabelValeurTimeout; }
  TZvCheckBox& cbChiffrement() { return *FcbChiffrement; }
  TZvCustomSkinPanel& pnChiffrement() { return *FpnChiffrement; }
  TZvRadioButton& rbTLSExplicite() { return *FrbTLSExplicite; }
  TZvRadioButton& rbTLSImplicite() { return *FrbTLSImplicite; }
  // Checking this box from outside has no effect on the record when the frame was built without
  // old TLS versions, since GetConfigSmtp then writes false.
  TZvCheckBox& cbAccepterAnciennesVersionsTLS() { return *FcbAccepterAnciennesVersionsTLS; }
  TZvCheckBox& CheckBoxRequiertAuthentification() { return *FCheckBoxRequiertAuthentification; }
  TZvCustomSkinPanel& pnAuthentification() { return *FpnAuthentification; }
  TZvEdit& EditNomCompteSMTP() { return *FEditNomCompteSMTP; }
  TZvRadioButton& rbIdMdp() { return *FrbIdMdp; }
  TZvRadioButton& rbOAuth() { return *FrbOAuth; }
  TZvCustomSkinPanel& pnMotDePasse() { return *FpnMotDePasse; }
  TZvEditPassword& EditMotDePasseSMTP() { return *FEditMotDePasseSMTP; }
  TZvLabel& lbMdpGMail() { return *FlbMdpGMail; }
  TZvCustomSkinPanel& pnOAuth() { return *FpnOAuth; }
  TZvLabel& lbOAuth() { return *FlbOAuth; }
  TZvFlatBoutonImage& btnOAuth() { return *FbtnOAuth; }
  TZvButton& btnInterroger() { return *FbtnInterroger; }

protected:
  // Protected, so outside code can neither delete the frame through this type nor declare one as a
  // local variable. Nothing is freed by hand: the controls were given their parent on creation.
  ~TFrameParametresMessagerie() override = default;

private:
  // Called once, by the constructor, before anything else touches a control.
  void CreerControles();
  // Reads the stored record, so it has to be called after ConfigOAuth changes there, as
  // btnOAuthClick does.
  void MettreAJourLabelOAuth();

  // This reference and the two after it serve only to open the OAuth settings window.
  IRef<IInformationApplication> FInformationApplication;
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IAttente> FAttente;
  // The frame's own copy of the settings. After construction only its ConfigSmtp part is modified;
  // the rest stays as received.
  TypeParametresSmtp FParametresSmtp;
  // Fixed at construction. It decides whether the old-versions box is visible, and both loading
  // and reading are masked by it.
  bool FAnciennesVersionsTLS;
  // The sender's address as it was at construction, put in the identifier field whenever a loaded
  // configuration has none.
  String FIdentifiantParDefaut;

  // The control pointers have no initialiser here: CreerControles assigns them all, and a control
  // added to this list must be created there before the handlers are attached.
  TZvCustomGroupBox* FgbServeurSmtp;
  TZvLabel* FlbServeurSmtp;
  TZvEdit* FEditSmtp;
  TZvLabel* FlbPortTcp;
  TZvSpinEdit* FEditPortSmtp;
  TZvButton* FbtnInterroger;
  TZvCustomGroupBox* FgbConfig;
  TZvLabel* FlbNomClient;
  TZvEdit* FEditNomClient;
  TZvLabel* FLabelTimeout;
  TZvTrackBar* FRegletteTimeout;
  TZvLabel* FLabelValeurTimeout;
  TZvCheckBox* FcbChiffrement;
  TZvCustomSkinPanel* FpnChiffrement;
  TZvRadioButton* FrbTLSExplicite;
  TZvRadioButton* FrbTLSImplicite;
  TZvCheckBox* FcbAccepterAnciennesVersionsTLS;
  TZvCheckBox* FCheckBoxRequiertAuthentification;
  TZvCustomSkinPanel* FpnAuthentification;
  TZvLabel* FLabelNomCompteSMTP;
  TZvEdit* FEditNomCompteSMTP;
  TZvRadioButton* FrbIdMdp;
  TZvCustomSkinPanel* FpnMotDePasse;
  TZvLabel* FLabelMotDePasseSMTP;
  TZvEditPassword* FEditMotDePasseSMTP;
  TZvLabel* FlbMdpGMail;
  TZvRadioButton* FrbOAuth;
  TZvCustomSkinPanel* FpnOAuth;
  TZvLabel* FlbOAuth;
  TZvFlatBoutonImage* FbtnOAuth;
};
