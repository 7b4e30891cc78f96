/*
 * Builds an SMTP settings page in code and moves data between its controls and the stored record
 * FParametresSmtp.ConfigSmtp. The constructor creates the controls, then Charger fills them;
 * GetConfigSmtp goes the other way and writes the fields back into the stored record. Edits reach
 * MajVisibilite through the event handlers, and it enables or greys the parts that depend on one
 * another. Interrogating the server and opening the OAuth settings both start with GetConfigSmtp,
 * so they work on what is currently typed.
 */
#include "messagerie/fenetres/FrameParametresMessagerie.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "controles/controles/editions/ZvSpinEdit.h"
#include "fenetres/fenetres/FenetreAttente.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/TouchesDiagnostic.h"
#include "messagerie/fenetres/ConfigurationFenetresMessagerie.h"
#include "messagerie/oauth/FicheConfigOAuthSmtp.h"
#include "courrier/smtp/CallBackClientSmtpInterrogateurServeur.h"
#include "noyau/texte/Chaine.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/Format.h"
#include "securite/tls/IdentificationTLS.h"
#include "application/I_MessageSimple.h"

#include <cmath>

namespace {

// Sizes before scaling: each use passes through AdapterDPIEcran, and a new use must do the same to
// stay in proportion with the rest.
constexpr Integer LargeurFrame = 520;
constexpr Integer Marge = 4;
constexpr Integer Retrait = 20;
constexpr Integer HauteurLigne = 24;
constexpr Integer LargeurPort = 80;
constexpr Integer LargeurBouton = 180;
constexpr TypeCodeChar GlypheParametres = 61459;
// Slider bounds in seconds, whereas the record's TimeOut is in milliseconds; Charger and
// GetConfigSmtp convert between the two.
constexpr Integer TimeoutMin = 10;
constexpr Integer TimeoutMax = 60;

template <class T>
T* Controle(TWinControl* AParent, const String& ACaption = {}) {
  // T needs SetCaption even where no caption is passed, because the call is compiled in either
  // case. An empty caption leaves the control's own text alone.
  auto* const Resultat = new T(AParent);
  if (!ACaption.isEmpty()) Resultat->SetCaption(ACaption);
  return Resultat;
}

TZvCustomSkinPanel* Panneau(TWinControl* AParent) { return new TZvSkinPanel(AParent); }

// A label, wrapped to the width of its parent.
TZvLabel* Libelle(TWinControl* AParent, const String& ATexte) {
  TZvLabel* const Resultat = NouveauLibelle(nullptr, ATexte, AParent);
  Resultat->SetWordWrap(true);
  return Resultat;
}

// The panel's height follows its children, stacked. It first takes room for all of them: aligned in a shorter
// parent, a child is squeezed into what is left and keeps that height.
void Empiler(const std::vector<TControl*>& AControles, TWinControl* AParent) {
  // Each child adds its height and two margins to the present height. At a scale of 1, three
  // children of 24 add 3 * (24 + 2 * 4) = 96.
  Integer Place = AParent->Height();
  for (const TControl* const Controle : AControles)
    Place += Controle->Height() + 2 * AdapterDPIEcran(Marge);
  AParent->SetHeight(Place);
  // The provisional height is then replaced by the one the stacking gives, plus a closing margin.
  AParent->SetHeight(EmpilerEnHaut(AControles, AParent, AdapterDPIEcran(Marge)) + AdapterDPIEcran(Marge));
}

// A sub-panel indented from its parent's left.
void Indenter(TZvCustomSkinPanel* APanneau) {
  // The left margin has an effect only with AlignWithMargins switched on, hence the pair of calls.
  APanneau->Margins().Left = AdapterDPIEcran(Retrait);
  APanneau->SetAlignWithMargins(true);
}

String InviteServeur() {
  const QStringList& Exemples = TypeConfigurationFenetresMessagerie::Courante().ExemplesServeursSmtp;
  // With the examples "a" and "b" the text ends in "par exemple a, b :"; an empty list adds
  // neither the space nor any name, just the closing colon.
  const String Invite = FrameParametresMessagerie_RS_InviteServeur.Chaine();
  return (Exemples.isEmpty() ? Invite : Invite + u' ' + Exemples.join(u", "_s)) + u" :"_s;
}

}  // namespace

TFrameParametresMessagerie::TFrameParametresMessagerie(TComponent* AOwner,
                                                       const IRef<IInformationApplication>& AInformationApplication,
                                                       const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                                       const IRef<IAttente>& AAttente,
                                                       const TypeParametresSmtp& AParametres,
                                                       bool AAnciennesVersionsTLS)
    : TZvSkinFrame(AOwner),
      FInformationApplication(AInformationApplication),
      FSessionsHttp(ASessionsHttp),
      FAttente(AAttente),
      FParametresSmtp(AParametres),
      FAnciennesVersionsTLS(AAnciennesVersionsTLS),
      FIdentifiantParDefaut(AParametres.GetInfoExpediteur().NomEtAdresse.Adresse) {
  SetName(u"FrameParametresMessagerie"_s);
  SetWidth(AdapterDPIEcran(LargeurFrame));
  CreerControles();
  // Hidden after CreerControles has already stacked it, so the height of the encryption panel was
  // computed with this box included and is not recomputed here.
  FcbAccepterAnciennesVersionsTLS->SetVisible(FAnciennesVersionsTLS);
  // Offered as asked, but the user is told when this system's library will not use them anyway.
  if (FAnciennesVersionsTLS && !BibliothequeTLSAccepteAnciennesVersions()) {
    FcbAccepterAnciennesVersionsTLS->SetHint(FrameParametresMessagerie_RS_AnciennesVersionsTLSRefusees.Chaine());
    FcbAccepterAnciennesVersionsTLS->SetShowHint(true);
  }
  Charger(FParametresSmtp.ConfigSmtp);
}

// Works from the inside out: a panel is stacked as soon as its children exist, because Empiler on
// the level above reads its final height. Stacking an outer box before its inner panels would
// reserve the wrong room.
void TFrameParametresMessagerie::CreerControles() {
  FgbServeurSmtp = Controle<TZvGroupBox>(this, FrameParametresMessagerie_RS_ServeurSmtp.Chaine());
  FlbServeurSmtp = Libelle(FgbServeurSmtp, InviteServeur());
  FEditSmtp = Controle<TZvEdit>(FgbServeurSmtp);
  FlbPortTcp = Libelle(FgbServeurSmtp, FrameParametresMessagerie_RS_PortTcp.Chaine());
  TZvCustomSkinPanel* const LignePort = Panneau(FgbServeurSmtp);
  LignePort->SetHeight(AdapterDPIEcran(HauteurLigne));
  FEditPortSmtp = NouveauAligne<TZvSpinEdit>(LignePort, TAlign::alLeft);
  FEditPortSmtp->SetWidth(AdapterDPIEcran(LargeurPort));
  // These bounds are the valid TCP ports, and they also keep the value within 16 bits for the
  // conversion to Word in GetConfigSmtp.
  FEditPortSmtp->SetMinValue(1);
  FEditPortSmtp->SetMaxValue(65535);
  FEditPortSmtp->SetIncrement(1);
  // Against the row's right edge, without margins.
  FbtnInterroger = NouveauBouton(LignePort, FrameParametresMessagerie_RS_Interroger.Chaine(),
                                 [this](TObject*) { btnInterrogerClick(); });
  // Automatic sizing goes off before the width is set, so that the caption does not decide the
  // width instead.
  FbtnInterroger->SetAutoSize(false);
  FbtnInterroger->SetWidth(AdapterDPIEcran(LargeurBouton));
  FbtnInterroger->SetAlign(TAlign::alRight);
  Empiler({FlbServeurSmtp, FEditSmtp, FlbPortTcp, LignePort}, FgbServeurSmtp);

  FgbConfig = Controle<TZvGroupBox>(this, FrameParametresMessagerie_RS_Config.Chaine());
  FlbNomClient = Libelle(FgbConfig, FrameParametresMessagerie_RS_NomClient.Chaine());
  FEditNomClient = Controle<TZvEdit>(FgbConfig);
  FLabelTimeout = Libelle(FgbConfig, FrameParametresMessagerie_RS_Timeout.Chaine());
  TZvCustomSkinPanel* const LigneTimeout = Panneau(FgbConfig);
  LigneTimeout->SetHeight(AdapterDPIEcran(HauteurLigne));
  // Created before the slider because the slider's OnChange handler writes into this label.
  FLabelValeurTimeout = NouveauAligne<TZvLabel>(LigneTimeout, TAlign::alRight);
  FRegletteTimeout = NouveauAligne<TZvTrackBar>(LigneTimeout, TAlign::alClient);
  // The range is set before OnChange is attached, so adjusting it cannot call the handler while
  // the page is half built.
  FRegletteTimeout->SetMin(TimeoutMin);
  FRegletteTimeout->SetMax(TimeoutMax);
  FRegletteTimeout->OnChange = [this](TObject*) { MettreAJourLabelValeurTimeout(); };
  FcbChiffrement = Controle<TZvCheckBox>(FgbConfig, FrameParametresMessagerie_RS_Chiffrement.Chaine());
  FpnChiffrement = Panneau(FgbConfig);
  Indenter(FpnChiffrement);
  // Charger checks one button of this pair and GetConfigSmtp reads only the implicit one, so both
  // rely on the two excluding each other. They have a panel of their own, apart from the
  // authentication pair.
  FrbTLSExplicite = Controle<TZvRadioButton>(FpnChiffrement, FrameParametresMessagerie_RS_TLSExplicite.Chaine());
  FrbTLSImplicite = Controle<TZvRadioButton>(FpnChiffrement, FrameParametresMessagerie_RS_TLSImplicite.Chaine());
  FcbAccepterAnciennesVersionsTLS =
      Controle<TZvCheckBox>(FpnChiffrement, FrameParametresMessagerie_RS_AnciennesVersionsTLS.Chaine());
  // The panel must have its height here, before FgbConfig is stacked further down.
  Empiler({FrbTLSExplicite, FrbTLSImplicite, FcbAccepterAnciennesVersionsTLS}, FpnChiffrement);

  FCheckBoxRequiertAuthentification =
      Controle<TZvCheckBox>(FgbConfig, FrameParametresMessagerie_RS_RequiertAuthentification.Chaine());
  FpnAuthentification = Panneau(FgbConfig);
  Indenter(FpnAuthentification);
  FLabelNomCompteSMTP = Libelle(FpnAuthentification, FrameParametresMessagerie_RS_Identifiant.Chaine());
  FEditNomCompteSMTP = Controle<TZvEdit>(FpnAuthentification);
  FrbIdMdp = Controle<TZvRadioButton>(FpnAuthentification, FrameParametresMessagerie_RS_IdMdp.Chaine());
  FpnMotDePasse = Panneau(FpnAuthentification);
  Indenter(FpnMotDePasse);
  FLabelMotDePasseSMTP = Libelle(FpnMotDePasse, FrameParametresMessagerie_RS_MotDePasse.Chaine());
  FEditMotDePasseSMTP = Controle<TZvEditPassword>(FpnMotDePasse);
  FEditMotDePasseSMTP->SetPasswordChar(u'*');
  FlbMdpGMail = Libelle(FpnMotDePasse, FrameParametresMessagerie_RS_MdpGMail.Chaine());
  Empiler({FLabelMotDePasseSMTP, FEditMotDePasseSMTP, FlbMdpGMail}, FpnMotDePasse);
  FrbOAuth = Controle<TZvRadioButton>(FpnAuthentification, FrameParametresMessagerie_RS_OAuth.Chaine());
  FpnOAuth = Panneau(FpnAuthentification);
  Indenter(FpnOAuth);
  // This panel gets a fixed height because its children are aligned left and client inside it
  // rather than stacked by Empiler.
  FpnOAuth->SetHeight(AdapterDPIEcran(HauteurLigne));
  FbtnOAuth = NouveauAligne<TZvFlatBoutonImage>(FpnOAuth, TAlign::alLeft);
  FbtnOAuth->SetPelmFontGlyphe(GlypheParametres, clNone);
  FbtnOAuth->OnClick = [this](TObject*) { btnOAuthClick(); };
  FlbOAuth = NouveauAligne<TZvLabel>(FpnOAuth, TAlign::alClient);
  FlbOAuth->SetAlignWithMargins(true);
  // The list gives the order from top to bottom: each radio button is followed by the indented
  // panel that it enables.
  Empiler({FLabelNomCompteSMTP, FEditNomCompteSMTP, FrbIdMdp, FpnMotDePasse, FrbOAuth, FpnOAuth}, FpnAuthentification);
  Empiler({FlbNomClient, FEditNomClient, FLabelTimeout, LigneTimeout, FcbChiffrement, FpnChiffrement,
           FCheckBoxRequiertAuthentification, FpnAuthentification},
          FgbConfig);
  // The frame takes its own height last, once both group boxes have theirs.
  SetHeight(EmpilerEnHaut({FgbServeurSmtp, FgbConfig}, this, AdapterDPIEcran(Marge)) + AdapterDPIEcran(Marge));

  // Attached once every control exists, since MajVisibilite dereferences controls from both group
  // boxes. From here on, the setters called in Charger may run it several times; it reads and
  // changes only controls, never the stored record.
  FEditSmtp->OnChange = [this](TObject*) { MajVisibilite(); };
  for (TZvCheckBox* const Case : {FcbChiffrement, FCheckBoxRequiertAuthentification})
    Case->OnClick = [this](TObject*) { MajVisibilite(); };
  for (TZvRadioButton* const Bouton : {FrbTLSExplicite, FrbTLSImplicite, FrbIdMdp, FrbOAuth})
    Bouton->OnClick = [this](TObject*) { MajVisibilite(); };
}

// Fills the controls without storing AConfig; SetConfigSmtp is the method that does both.
void TFrameParametresMessagerie::Charger(const TypeConfigSmtp& AConfig) {
  FEditSmtp->SetText(AConfig.NomServeur);
  FEditPortSmtp->SetValue(AConfig.PortTcpServeur);
  FEditNomClient->SetText(AConfig.NomClient);
  // Milliseconds to whole seconds: 45500 gives 45, which GetConfigSmtp later writes back as 45000.
  FRegletteTimeout->SetPosition(Integer(AConfig.TimeOut / 1000));
  // Called outright, so the caption is right even if the position did not change and raised no
  // event.
  MettreAJourLabelValeurTimeout();
  FcbChiffrement->SetChecked(!AConfig.SansChiffrement);
  (AConfig.TLSImplicite ? FrbTLSImplicite : FrbTLSExplicite)->SetChecked(true);
  // When old versions are not offered the hidden box stays unchecked, whatever the record says,
  // and GetConfigSmtp then writes false.
  FcbAccepterAnciennesVersionsTLS->SetChecked(FAnciennesVersionsTLS && AConfig.AccepterAnciennesVersionsTLS);
  FCheckBoxRequiertAuthentification->SetChecked(AConfig.AvecAuthentification);
  (AConfig.GenreAuthentification == TypeGenreAuthentificationSmtp::gasOAuth ? FrbOAuth : FrbIdMdp)->SetChecked(true);
  const String Identifiant = AConfig.Identifiant.EnClairOuVide();
  // An empty identifier is replaced by the sender's address. The replacement sits only in the
  // field at first; the next GetConfigSmtp stores it as the identifier.
  FEditNomCompteSMTP->SetText(Identifiant.isEmpty() ? FIdentifiantParDefaut : Identifiant);
  FEditMotDePasseSMTP->SetText(AConfig.MotDePasse.EnClairOuVide());
  // The token label is drawn from FParametresSmtp and not from AConfig, so the stored record must
  // already be the right one when this runs.
  MettreAJourLabelOAuth();
  MajVisibilite();
}

void TFrameParametresMessagerie::SetConfigSmtp(const TypeConfigSmtp& AConfig) {
  // Stored before loading, because Charger takes the OAuth label from the stored record.
  FParametresSmtp.ConfigSmtp = AConfig;
  Charger(AConfig);
}

// Overwrites in place just the members that have a control here. The others, such as ConfigOAuth
// with its tokens, keep their stored values, which a freshly built record would lose.
TypeConfigSmtp TFrameParametresMessagerie::GetConfigSmtp() {
  TypeConfigSmtp& Config = FParametresSmtp.ConfigSmtp;
  Config.NomServeur = Rogner(FEditSmtp->GetText());
  // The spin edit's value may carry a fraction, which is dropped: 587.9 becomes 587.
  Config.PortTcpServeur = Word(std::trunc(FEditPortSmtp->GetValue()));
  Config.NomClient = Rogner(FEditNomClient->GetText());
  Config.TimeOut = Int64(FRegletteTimeout->GetPosition()) * 1000;
  Config.SansChiffrement = !FcbChiffrement->GetChecked();
  // Recorded even with encryption off, so the choice between the two modes survives unticking and
  // ticking the box again. The authentication kind below is treated the same way.
  Config.TLSImplicite = FrbTLSImplicite->GetChecked();
  Config.AccepterAnciennesVersionsTLS = FAnciennesVersionsTLS && FcbAccepterAnciennesVersionsTLS->GetChecked();
  Config.AvecAuthentification = FCheckBoxRequiertAuthentification->GetChecked();
  Config.GenreAuthentification = FrbOAuth->GetChecked() ? TypeGenreAuthentificationSmtp::gasOAuth
                                                        : TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse;
  // The identifier and the password are handed over as typed, without the Rogner applied to the
  // server and client names.
  Config.Identifiant = TypeLoginOffusque::Create(FEditNomCompteSMTP->GetText());
  // Must follow the assignment above, which replaces the whole Identifiant member and its
  // comparison mode with it.
  Config.Identifiant.ModeComparaison = {};
  Config.MotDePasse = TypeMotDePasseOffusque::Create(FEditMotDePasseSMTP->GetText());
  Config.Confirmes = true;
  return Config;
}

// Checks the controls only and leaves the stored record as it is, so a caller still needs
// GetConfigSmtp to obtain the values. The password, the port and the presence of OAuth tokens are
// not examined.
bool TFrameParametresMessagerie::Validation() {
  if (FEditSmtp->GetText().isEmpty()) {
    DonnerFocusSiPossible(FEditSmtp);
    AfficherErreur(FrameParametresMessagerie_RS_ServeurManquant.Chaine(), {});
    return false;
  }
  if (FCheckBoxRequiertAuthentification->GetChecked() && FEditNomCompteSMTP->GetText().isEmpty()) {
    DonnerFocusSiPossible(FEditNomCompteSMTP);
    AfficherErreur(FrameParametresMessagerie_RS_IdentifiantManquant.Chaine(), {});
    return false;
  }
  return true;
}

void TFrameParametresMessagerie::MajVisibilite() {
  const String Serveur = Rogner(FEditSmtp->GetText());
  const String& ServeurNote = TypeConfigurationFenetresMessagerie::Courante().ServeurSmtpMotDePasseApplication;
  // The test for an empty setting comes first: without it, an empty server field would equal an
  // empty ServeurNote and show the note.
  FlbMdpGMail->SetVisible(!ServeurNote.isEmpty() && Serveur.compare(ServeurNote, Qt::CaseInsensitive) == 0);
  // Everything below hangs on this: a disabled server box or an empty server name turns off the
  // interrogation button and the whole configuration box.
  const bool Actif = FgbServeurSmtp->GetEnabled() && !Serveur.isEmpty();
  FbtnInterroger->SetEnabled(Actif);
  // This method runs at each change of the server name, so the box is touched only when its state
  // really changes.
  if (FgbConfig->GetEnabled() != Actif) FgbConfig->SetEnabled(Actif);
  // The inner panels keep their last state while their parent is disabled; they are brought up to
  // date by the call that finds the box active again.
  if (!Actif) return;
  FpnChiffrement->SetEnabled(FcbChiffrement->GetChecked());
  const bool Authentification = FCheckBoxRequiertAuthentification->GetChecked();
  FpnAuthentification->SetEnabled(Authentification);
  if (!Authentification) return;
  FpnMotDePasse->SetEnabled(FrbIdMdp->GetChecked());
  FpnOAuth->SetEnabled(FrbOAuth->GetChecked());
}

void TFrameParametresMessagerie::MettreAJourLabelValeurTimeout() {
  // The slider position is already in seconds: 30 gives "30 secondes".
  FLabelValeurTimeout->SetCaption(
      Format(FrameParametresMessagerie_RS_ValeurTimeout_D.Chaine(), {FRegletteTimeout->GetPosition()}));
}

void TFrameParametresMessagerie::MettreAJourLabelOAuth() {
  FlbOAuth->SetCaption(FParametresSmtp.ConfigSmtp.ConfigOAuth.AvecJetons
                           ? FrameParametresMessagerie_RS_AvecJetons.Chaine()
                           : FrameParametresMessagerie_RS_SansJeton.Chaine());
}

void TFrameParametresMessagerie::btnInterrogerClick() {
  const TypeConfigSmtp Config = GetConfigSmtp();
  // The keys are sampled once, before the exchange starts, so they can be released during it. The
  // callback lives outside the try block because both the error path and the final report use it.
  const IRef<TCallBackClientSmtpInterrogateurServeur> Callback =
      Creer<TCallBackClientSmtpInterrogateurServeur>(ShiftEtCtrlSeulsEnfonces());
  try {
    const TPossede<TClientSmtp> Client(new TClientSmtp(Config, Callback, true));
    {
      // The inner block ends the life of the wait window before the results are loaded. If
      // EnvoyerTout throws, unwinding destroys the window before the handler runs.
      const TFenetreAttente Attente;
      Client->EnvoyerTout();
    }
    // Skipped on an exception: the fields then keep what the user typed, which GetConfigSmtp has
    // already stored.
    SetConfigSmtp(Client->ConfigSmtp());
  } catch (const Exception& AErreur) {
    Callback->TraiterErreur(AErreur.Message());
  }
  // Reached after success and after a handled error alike.
  Callback->AfficherBilan();
}

void TFrameParametresMessagerie::btnOAuthClick() {
  // True when the stored scenario is anything but soaCodeGrant, or when Shift and Ctrl alone are
  // held; with soaCodeGrant and no keys it is false.
  const bool ChoixScenario = FParametresSmtp.ConfigSmtp.ConfigOAuth.Scenario != TypeScenarioOAuth::soaCodeGrant ||
                             ShiftEtCtrlSeulsEnfonces();
  FParametresSmtp.ConfigSmtp = GetConfigSmtp();
  // The window edits a copy. If it answers false, the stored OAuth settings stay as they were,
  // though the fields read just above remain stored.
  TypeParametresSmtp Parametres = FParametresSmtp;
  if (!EditerConfigOAuthSmtp(Owner(), FInformationApplication.Get(), FSessionsHttp->GetSessionClientsHttp(),
                             FAttente.Get(), Parametres, OptionsCommunProduits().UrlPasserelleNavigateur, ChoixScenario,
                             nullptr))
    return;
  // Only the OAuth part is taken back; any other difference in the copy is dropped.
  FParametresSmtp.ConfigSmtp.ConfigOAuth = Parametres.ConfigSmtp.ConfigOAuth;
  MettreAJourLabelOAuth();
}
