/*
 * Runs the modal window that edits the OAuth part of a copy of the SMTP settings. The constructor
 * duplicates the configuration, prepares the presets, creates the controls and fills them, in that
 * order, as each step reads what the former ones set. Clicks change FScenario and FUtiliserPreset,
 * then MajVisibilite shows the controls that fit. Before a token request, a refresh, a test or the
 * final result, LireControles moves the typed values into Config(), and the token calls write
 * their tokens there too. EditerConfigOAuthSmtp hands the result to the caller only after OK.
 */
#include "messagerie/oauth/FicheConfigOAuthSmtp.h"

#include "messagerie/oauth/ApplicationsOAuthPredefinies.h"
#include "messagerie/oauth/RecuperateurJetonOAuth2ClientGraphique.h"
#include "courrier/smtp/ImplMethodeEnvoiEMailSmtpAsync.h"
#include "courrier/smtp/TestParametresSMTP.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "dialogues/dialogues/GestionMessageSimpleSkin.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/TouchesDiagnostic.h"

#include "application/documentation/LienDocumentation.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Possession.h"
#include "application/I_MessageSimple.h"

namespace {

constexpr Integer Largeur = 520;
constexpr Integer HauteurLigne = 24;
constexpr Integer HauteurGroupe = 80;
constexpr Integer LargeurLibelle = 210;
constexpr Integer LargeurBouton = 150;
const String CodeLangue = u"fr"_s;

// A line: its label on the left, its edit taking the rest.
template <class E = TZvEdit>
TZvSkinPanel* Ligne(TWinControl* AParent, const String& ALibelle, E*& AEdit) {
  // The edit comes back through AEdit and the panel as the result, so that the caller can order or
  // hide the label and its edit together.
  TZvSkinPanel* const Panel = NouveauPanneau(AParent, TAlign::alTop, AdapterDPIEcran(HauteurLigne));
  TZvLabel* const LLibelle = NouveauLibelle(Panel, ALibelle);
  // Automatic sizing is turned off before the width is set: otherwise the label would follow its
  // text and the edits would not line up.
  LLibelle->SetAutoSize(false);
  LLibelle->SetWidth(AdapterDPIEcran(LargeurLibelle));
  LLibelle->SetAlign(TAlign::alLeft);
  AEdit = NouveauAligne<E>(Panel, TAlign::alClient);
  return Panel;
}

TZvCustomGroupBox* Groupe(TWinControl* AParent, const String& ATitre) {
  auto* const Resultat = NouveauAligne<TZvGroupBox>(AParent, TAlign::alTop);
  Resultat->SetCaption(ATitre);
  // A common starting height; CreerControles raises it for the group that holds a third row.
  Resultat->SetHeight(AdapterDPIEcran(HauteurGroupe));
  Resultat->SetAlignWithMargins(true);
  return Resultat;
}

// A preset on Microsoft's identity platform for one grant.
TypeConfigOAuthSmtp Preset(const TypeApplicationsOAuthPredefinies& AApplications, const String& ATenant,
                           TypeScenarioOAuth AScenario, const TypeLoginOffusque& AIdClient,
                           const TypeMotDePasseOffusque& ASecret) {
  // With ATenant "common" the path is /common/oauth2/v2.0/, to which authorize, devicecode or
  // token is then appended.
  const String Base = u"https://"_s + AApplications.HoteIdentite + u'/' + ATenant + u"/oauth2/v2.0/"_s;
  TypeConfigOAuthSmtp Resultat;
  Resultat.Scenario = AScenario;
  // Only the endpoint of the chosen grant is filled in; the other one keeps its default, and
  // MajVisibilite hides its line.
  if (AScenario == TypeScenarioOAuth::soaCodeGrant) {
    Resultat.PointTermAutorisation = Base + u"authorize"_s;
    Resultat.Pkce = true;
  } else {
    Resultat.PointTermPeripherique = Base + u"devicecode"_s;
  }
  Resultat.PointTermJeton = Base + u"token"_s;
  // offline_access asks for a refresh token as well, which btnActualiserJetonsClick relies on.
  Resultat.Etendue = AApplications.RessourceMessagerie + u"/SMTP.Send offline_access"_s;
  // Duplicated because the registrations are local to PreparerPresets, and the same identifier may
  // serve two presets.
  Resultat.IdClient = AIdClient.Dupliquer();
  Resultat.SecretClient = ASecret.Dupliquer();
  return Resultat;
}

}  // namespace

TFicheConfigOAuthSmtp::TFicheConfigOAuthSmtp(TComponent* AOwner, IInformationApplication* AInformationApplication,
                                             TSessionClientsHttp* ASessionHttp, IAttente* AAttente,
                                             const TypeParametresSmtp& AParametres, const String& AUrlPasserelle,
                                             bool AAfficherChoixScenario, TCustomTraceur* ATraceur, bool AShiftEtCtrl)
    : TZvSkinForm(AOwner, FicheConfigOAuthSmtp_RS_Titre.Chaine()),
      FInformationApplication(AInformationApplication),
      FSessionHttp(ASessionHttp),
      FAttente(AAttente),
      FParametres(AParametres),
      FUrlPasserelle(AUrlPasserelle),
      FAfficherChoixScenario(AAfficherChoixScenario),
      FTraceur(ATraceur),
      FLoginHint(AParametres.ConfigSmtp.Identifiant.EnClairOuVide()) {
  // The OAuth part is duplicated explicitly after the copy of the settings, so the window edits a
  // configuration of its own.
  FParametres.ConfigSmtp.ConfigOAuth = AParametres.ConfigSmtp.ConfigOAuth.Dupliquer();
  // Done before PreparerPresets, which compares the identifier with those of the registrations.
  Config().CompleterValeursParDefaut();
  PreparerPresets(AShiftEtCtrl);
  SetPosition(TPosition::poMainFormCenter);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  CreerControles();
  gbScenario->SetVisible(FAfficherChoixScenario);
  // Must come before Afficher: MajInfoJetons sets the enabled state of this button only when it is
  // visible. A test needs a login and complete sender accounts.
  btnTestEMail->SetVisible(!FLoginHint.isEmpty() && !FParametres.ComptesExpediteur.ParametresIncomplets());
  Afficher(Config(), true);
  MajVisibilite();
}

// Decides which presets exist from the SMTP host, the domain of the login and the two keys, then
// drops from the edited configuration a registration that belongs to another case. When the host
// is not the configured one, or none is configured, no preset exists and the administrator enters
// a registration.
void TFicheConfigOAuthSmtp::PreparerPresets(bool AShiftEtCtrl) {
  const TypeApplicationsOAuthPredefinies Applications = LireApplicationsOAuthPredefinies();
  const TypeMotDePasseOffusque SansSecret = TypeMotDePasseOffusque::Create({});
  // A reference into FParametres, not a copy: it sees the replacement made below, so the
  // comparisons have to come before it.
  const TypeLoginOffusque& IdClient = Config().IdClient;
  bool Etranger = false;
  if (!Applications.HoteSmtp.isEmpty() &&
      FParametres.ConfigSmtp.NomServeur.compare(Applications.HoteSmtp, Qt::CaseInsensitive) == 0) {
    bool Ministere = false;
    for (const String& Domaine : Applications.DomainesMinistere)
      Ministere = Ministere || FLoginHint.endsWith(u'@' + Domaine, Qt::CaseInsensitive);
    // Equal when an ordinary login comes without the keys (false, false) or a ministry login comes
    // with them (true, true): both get the Norvik registration. The two mixed cases get the
    // ministry's, so the keys swap the choice.
    if (Ministere == AShiftEtCtrl) {
      FPresets[0] =
          Preset(Applications, u"common"_s, TypeScenarioOAuth::soaCodeGrant, Applications.IdClientNorvik, SansSecret);
      // Same identifier as the code grant, again without a secret; only the grant and its endpoint
      // differ.
      FPresets[1] =
          Preset(Applications, u"common"_s, TypeScenarioOAuth::soaDeviceGrant, Applications.IdClientNorvik, SansSecret);
      FPresetExiste = {true, true};
      FLibelleAppNorvik = FicheConfigOAuthSmtp_RS_AppNorvik.Chaine();
      // The foreign registration is the one that this branch does not offer.
      Etranger = IdClient.MemeValeurQue(Applications.IdClientMinistere);
    } else {
      // The tenant "organizations" admits work and school accounts only, whereas "common" also
      // admits personal ones.
      FPresets[0] = Preset(Applications, u"organizations"_s, TypeScenarioOAuth::soaCodeGrant,
                           Applications.IdClientMinistere, Applications.SecretClientMinistere);
      // No device grant for this registration: slot 1 keeps a default configuration that must not
      // be offered.
      FPresetExiste = {true, false};
      FLibelleAppNorvik = Applications.LibelleMinistere;
      Etranger = IdClient.MemeValeurQue(Applications.IdClientNorvik);
    }
  } else {
    // With no preset, both known registrations are foreign.
    Etranger = IdClient.MemeValeurQue(Applications.IdClientNorvik) ||
               IdClient.MemeValeurQue(Applications.IdClientMinistere);
  }
  // A registration carried for another case is never used here, nor its secret.
  if (Etranger && !IdClient.EnClairOuVide().isEmpty()) {
    // Reached only with a non-empty identifier. A registration that is not configured reads as
    // empty and could equal an empty identifier, which would wrongly clear a secret typed alone.
    Config().IdClient = TypeLoginOffusque::Create({});
    Config().SecretClient = TypeMotDePasseOffusque::Create({});
    // Needed again, as both values have just been replaced by new objects.
    Config().CompleterValeursParDefaut();
  }
  for (TypeConfigOAuthSmtp& LPreset : FPresets)
    LPreset.CompleterValeursParDefaut();
  // Set even when no preset exists, because slot 0 is also the starting point of an empty
  // configuration, which therefore begins with PKCE on.
  FPresets[0].Pkce = true;
  // A duplicate, so that later edits do not alter the preset. When the preset exists, Afficher
  // then recognises its identifier and starts in preset mode.
  if (Config().EstVide()) Config() = FPresets[0].Dupliquer();
}

// Creates every control once, including those that the current grant does not use; MajVisibilite
// later chooses among them. The handlers are attached here, but the initial values come from
// Afficher.
void TFicheConfigOAuthSmtp::CreerControles() {
  gbScenario = Groupe(this, FicheConfigOAuthSmtp_RS_Scenario.Chaine());
  rbCodeGrant = new TZvRadioButton(gbScenario);
  rbCodeGrant->SetParent(gbScenario);
  rbCodeGrant->SetCaption(FicheConfigOAuthSmtp_RS_CodeGrant.Chaine());
  rbCodeGrant->SetAlign(TAlign::alTop);
  rbCodeGrant->OnClick = [this](TObject*) { rbCodeGrantClick(); };
  rbDeviceGrant = new TZvRadioButton(gbScenario);
  rbDeviceGrant->SetParent(gbScenario);
  rbDeviceGrant->SetCaption(FicheConfigOAuthSmtp_RS_DeviceGrant.Chaine());
  rbDeviceGrant->SetAlign(TAlign::alTop);
  rbDeviceGrant->OnClick = [this](TObject*) { rbDeviceGrantClick(); };
  // Controls with the same alignment stack by position, so the wanted order is stated rather than
  // left to creation.
  OrdonnerControlesAlignes({rbCodeGrant, rbDeviceGrant});

  gbAppPerso = Groupe(this, FicheConfigOAuthSmtp_RS_Enregistrement.Chaine());
  TZvSkinPanel* const LigneId = Ligne(gbAppPerso, FicheConfigOAuthSmtp_RS_Identifiant.Chaine(), edIdClient);
  TZvSkinPanel* const LigneSecret = Ligne(gbAppPerso, FicheConfigOAuthSmtp_RS_Secret.Chaine(), edSecretClient);
  // Masks the secret on screen; GetText still returns it for LireControles.
  edSecretClient->SetPasswordChar(u'*');
  btnVersAppNorvik = NouveauBoutonAligne(gbAppPerso, FicheConfigOAuthSmtp_RS_VersAppNorvik.Chaine(), TAlign::alTop,
                                         AdapterDPIEcran(LargeurBouton), [this](TObject*) { btnVersAppNorvikClick(); });
  OrdonnerControlesAlignes({LigneId, LigneSecret, btnVersAppNorvik});
  // Two edit lines and a button: 80 + 24 = 104 before scaling.
  gbAppPerso->SetHeight(AdapterDPIEcran(HauteurGroupe + HauteurLigne));

  gbAppNorvik = Groupe(this, FicheConfigOAuthSmtp_RS_Enregistrement.Chaine());
  // The label text was set by PreparerPresets, which must have run. Without a preset it is empty,
  // but the group then stays hidden.
  lbAppNorvik = NouveauLibelle(gbAppNorvik, FLibelleAppNorvik);
  lbAppNorvik->SetAlign(TAlign::alTop);
  btnVersAppPerso = NouveauBoutonAligne(gbAppNorvik, FicheConfigOAuthSmtp_RS_VersAppPerso.Chaine(), TAlign::alTop,
                                        AdapterDPIEcran(LargeurBouton), [this](TObject*) { btnVersAppPersoClick(); });
  OrdonnerControlesAlignes({lbAppNorvik, btnVersAppPerso});

  pnPointTermAutorisation =
      Ligne(this, FicheConfigOAuthSmtp_RS_PointTermAutorisation.Chaine(), edPointTermAutorisation);
  pnPointTermPeripherique =
      Ligne(this, FicheConfigOAuthSmtp_RS_PointTermPeripherique.Chaine(), edPointTermPeripherique);
  pnPointTermJeton = Ligne(this, FicheConfigOAuthSmtp_RS_PointTermJeton.Chaine(), edPointTermJeton);
  pnEtendue = Ligne(this, FicheConfigOAuthSmtp_RS_Etendue.Chaine(), edEtendue);
  cbPkce = new TZvCheckBox(this);
  cbPkce->SetParent(this);
  cbPkce->SetCaption(FicheConfigOAuthSmtp_RS_Pkce.Chaine());
  cbPkce->SetAlign(TAlign::alTop);

  pnInfo = NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(2 * HauteurLigne));
  lbInfoJetons = NouveauLibelle(pnInfo);
  lbInfoJetons->SetWordWrap(true);
  lbInfoJetons->SetAlign(TAlign::alTop);
  lbInfoJetons->OnClick = [this](TObject*) { MajVisibilite(); };
  lbEnSavoirPlus = NouveauLibelle(pnInfo, FicheConfigOAuthSmtp_RS_EnSavoirPlus.Chaine());
  lbEnSavoirPlus->SetLblStyle(TypeLblStyle::lHyperText);
  lbEnSavoirPlus->SetAlign(TAlign::alTop);
  lbEnSavoirPlus->OnClick = [this](TObject*) { lbEnSavoirPlusClick(); };
  OrdonnerControlesAlignes({lbInfoJetons, lbEnSavoirPlus});

  // 2 * 24 + 8 = 56 before scaling: the first row takes 28 and leaves 28 to the second.
  pnBoutons = NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(2 * HauteurLigne + 8));
  // Two rows: the five buttons are wider together than the window.
  TZvSkinPanel* const LigneJetons = NouveauPanneau(pnBoutons, TAlign::alTop, AdapterDPIEcran(HauteurLigne + 4));
  TZvSkinPanel* const LigneValidation = NouveauPanneau(pnBoutons, TAlign::alClient);
  btnDemanderJetons = NouveauBoutonAligne(LigneJetons, FicheConfigOAuthSmtp_RS_DemanderJetons.Chaine(), TAlign::alLeft,
                                          AdapterDPIEcran(LargeurBouton),
                                          [this](TObject*) { btnDemanderJetonsClick(); });
  btnActualiserJetons = NouveauBoutonAligne(LigneJetons, FicheConfigOAuthSmtp_RS_ActualiserJetons.Chaine(),
                                            TAlign::alLeft, AdapterDPIEcran(LargeurBouton),
                                            [this](TObject*) { btnActualiserJetonsClick(); });
  btnTestEMail = NouveauBoutonAligne(LigneJetons, FicheConfigOAuthSmtp_RS_TestEMail.Chaine(), TAlign::alLeft,
                                     AdapterDPIEcran(LargeurBouton), [this](TObject*) { btnTestEMailClick(); });
  OrdonnerControlesAlignes({btnDemanderJetons, btnActualiserJetons, btnTestEMail});
  btnValider = NouveauBoutonAligne(LigneValidation, FicheConfigOAuthSmtp_RS_Valider.Chaine(), TAlign::alRight,
                                   AdapterDPIEcran(LargeurBouton));
  // No click handler: the modal result closes the window and EditerConfigOAuthSmtp then reads the
  // controls. Completeness is checked only when tokens are requested or refreshed.
  btnValider->SetModalResult(mrOk);
  btnValider->SetDefault(true);
  btnAnnuler = NouveauBoutonAligne(LigneValidation, FicheConfigOAuthSmtp_RS_Annuler.Chaine(), TAlign::alRight,
                                   AdapterDPIEcran(LargeurBouton));
  btnAnnuler->SetModalResult(mrCancel);
  btnAnnuler->SetCancel(true);
  // The buttons at the bottom, the token information above them.
  OrdonnerControlesAlignes({pnBoutons, pnInfo});
}

// Fills the controls from AConfig. At initialisation it also derives the grant and the preset mode
// from it; later calls pass a preset and leave both, and the token text, as they are.
void TFicheConfigOAuthSmtp::Afficher(const TypeConfigOAuthSmtp& AConfig, bool AInitialisation) {
  if (AInitialisation) {
    // Set first, because PresetExiste and Indice depend on it.
    FScenario = AConfig.Scenario;
    // A preset is recognised by its identifier alone: endpoints or a scope that were changed by
    // hand are still shown from AConfig.
    FUtiliserPreset = PresetExiste() && FPresets[Indice()].IdClient.MemeValeurQue(AConfig.IdClient);
    (FScenario == TypeScenarioOAuth::soaCodeGrant ? rbCodeGrant : rbDeviceGrant)->SetCheckedInterne(true);
    MajInfoJetons();
  }
  // In preset mode the identifier and secret of the registration are not put into the edits, which
  // keep what the administrator typed.
  if (!FUtiliserPreset) {
    edIdClient->SetText(AConfig.IdClient.EnClairOuVide());
    edSecretClient->SetText(AConfig.SecretClient.EnClairOuVide());
  }
  edPointTermAutorisation->SetText(AConfig.PointTermAutorisation);
  edPointTermPeripherique->SetText(AConfig.PointTermPeripherique);
  edPointTermJeton->SetText(AConfig.PointTermJeton);
  edEtendue->SetText(AConfig.Etendue);
  cbPkce->SetChecked(AConfig.Pkce);
}

// Copies the grant, the registration, the endpoints, the scope and PKCE into Config(). It assigns
// no token field, so tokens already obtained remain beside the new values.
void TFicheConfigOAuthSmtp::LireControles() {
  TypeConfigOAuthSmtp& LConfig = Config();
  LConfig.Scenario = FScenario;
  if (FUtiliserPreset) {
    // The index is valid here because preset mode is kept only while the current grant has a
    // preset.
    LConfig.IdClient = FPresets[Indice()].IdClient.Dupliquer();
    LConfig.SecretClient = FPresets[Indice()].SecretClient.Dupliquer();
  } else {
    LConfig.IdClient = TypeLoginOffusque::Create(edIdClient->GetText());
    LConfig.SecretClient = TypeMotDePasseOffusque::Create(edSecretClient->GetText());
    // An identifier compares exactly, unlike a login.
    LConfig.CompleterValeursParDefaut();
  }
  // Hidden lines are read as well, so the endpoint of the grant not in use is kept with its last
  // text.
  LConfig.PointTermAutorisation = edPointTermAutorisation->GetText();
  LConfig.PointTermPeripherique = edPointTermPeripherique->GetText();
  LConfig.PointTermJeton = edPointTermJeton->GetText();
  LConfig.Etendue = edEtendue->GetText();
  LConfig.Pkce = cbPkce->GetChecked();
}

TypeConfigOAuthSmtp TFicheConfigOAuthSmtp::GetConfigOAuth() {
  LireControles();
  return Config().Dupliquer();
}

void TFicheConfigOAuthSmtp::rbCodeGrantClick() {
  // Changed before the tests below, which look up the preset of the new grant.
  FScenario = TypeScenarioOAuth::soaCodeGrant;
  if (FUtiliserPreset) {
    // Reloads the endpoints, scope and PKCE of that grant's preset. With the administrator's own
    // registration, the typed values stay.
    if (PresetExiste())
      Afficher(FPresets[Indice()], false);
    else
      FUtiliserPreset = false;
  }
  MajVisibilite();
}

void TFicheConfigOAuthSmtp::rbDeviceGrantClick() {
  FScenario = TypeScenarioOAuth::soaDeviceGrant;
  if (FUtiliserPreset) {
    // With the ministry's registration this grant has no preset, so the window turns to the
    // administrator's own registration. Going back to the code grant does not restore preset mode:
    // btnVersAppNorvik does.
    if (PresetExiste())
      Afficher(FPresets[Indice()], false);
    else
      FUtiliserPreset = false;
  }
  MajVisibilite();
}

void TFicheConfigOAuthSmtp::btnVersAppNorvikClick() {
  // Set without a test, because MajVisibilite shows this button only when the current grant has a
  // preset.
  FUtiliserPreset = true;
  // Replaces the endpoints, the scope and PKCE, but not the administrator's identifier and secret,
  // which reappear if btnVersAppPerso is clicked later.
  Afficher(FPresets[Indice()], false);
  MajVisibilite();
}

void TFicheConfigOAuthSmtp::btnVersAppPersoClick() {
  // Only the registration changes hands: the endpoints and scope of the preset stay in their edits
  // as a starting point.
  FUtiliserPreset = false;
  MajVisibilite();
}

// Derives what is shown from FScenario and FUtiliserPreset alone, so it can be called again at
// will and must be called after either changes. Exactly one of the two registration groups is
// visible.
void TFicheConfigOAuthSmtp::MajVisibilite() {
  gbAppPerso->SetVisible(!FUtiliserPreset);
  gbAppNorvik->SetVisible(FUtiliserPreset);
  // Offers the way back only if there is a preset for the current grant.
  btnVersAppNorvik->SetVisible(!FUtiliserPreset && PresetExiste());
  const bool CodeGrant = FScenario == TypeScenarioOAuth::soaCodeGrant;
  pnPointTermAutorisation->SetVisible(CodeGrant);
  cbPkce->SetVisible(CodeGrant);
  pnPointTermPeripherique->SetVisible(!CodeGrant);
  // Ordered again after each change of visibility, before the window is fitted to the controls
  // shown; the width stays 520 before scaling.
  OrdonnerControlesAlignes({gbScenario, gbAppPerso, gbAppNorvik, pnPointTermAutorisation, pnPointTermPeripherique,
                            pnPointTermJeton, pnEtendue, cbPkce});
  AjusterFicheAuContenu(*this, AdapterDPIEcran(Largeur));
}

void TFicheConfigOAuthSmtp::MajInfoJetons() {
  const TypeConfigOAuthSmtp& LConfig = Config();
  // The expiry is held as a tick count and converted to a date for display only.
  if (LConfig.AvecJetons)
    lbInfoJetons->SetCaption(FicheConfigOAuthSmtp_RS_AvecJetons.Chaine() + u' ' +
                             FicheConfigOAuthSmtp_RS_Expiration.Chaine() + u' ' +
                             DateTimeToStr(TickCountVersDateTime(LConfig.ExpirationJetonAcces, false)));
  else
    lbInfoJetons->SetCaption(FicheConfigOAuthSmtp_RS_SansJeton.Chaine());
  // A refresh starts from tokens already held, so it is not offered without them.
  btnActualiserJetons->SetEnabled(LConfig.AvecJetons);
  // A test also needs tokens that are not due for renewal: the administrator refreshes them first.
  if (btnTestEMail->GetVisible()) btnTestEMail->SetEnabled(LConfig.AvecJetons && !LConfig.JetonsOAuthAMettreAJour());
}

void TFicheConfigOAuthSmtp::lbEnSavoirPlusClick() {
  // Without application information no link can be built, and the click does nothing.
  if (!FInformationApplication) return;
  const String Lien =
      GetLienDoc(*FInformationApplication, u"configuration_oauth"_s, CodeLangue, u"TFicheConfigOAuthSmtp"_s);
  // Any link that fails either condition is ignored without a message.
  if (Lien.startsWith(u"https://"_s) && SchemaUrlAutorise(Lien)) OuvrirUrl(Lien);
}

// Obtains the first tokens, or replaces those held, through the chosen grant. They are written by
// reference into Config(), the window's own copy, so cancelling the window afterwards loses them.
void TFicheConfigOAuthSmtp::btnDemanderJetonsClick() {
  LireControles();
  TypeConfigOAuthSmtp& LConfig = Config();
  // The refresh passes true here; a first request passes false, as there may be no token yet.
  if (LConfig.ParametresIncomplets(false)) {
    AfficherErreur(FicheConfigOAuthSmtp_RS_Incomplete.Chaine(), GetCaption());
    return;
  }
  try {
    const TPossede<TRecuperateurJetonsOAuth2ClientGraphique> Recuperateur(new TRecuperateurJetonsOAuth2ClientGraphique(
        FAttente, FSessionHttp, FScenario, FUrlPasserelle, LConfig.PointTermAutorisation, LConfig.PointTermPeripherique,
        LConfig.PointTermJeton, LConfig.IdClient, LConfig.SecretClient, LConfig.Etendue, FLoginHint, LConfig.Pkce,
        FicheConfigOAuthSmtp_RS_Explications.Chaine(), false));
    // Starts false: a request that ends without setting it stops below with no message and leaves
    // the token text as it was.
    bool Ok = false;
    if (FScenario == TypeScenarioOAuth::soaCodeGrant)
      Recuperateur->DemanderJetonsCodeGrant(this, FTraceur, Ok, LConfig.AvecJetons, LConfig.JetonAcces,
                                            LConfig.JetonActualisation, LConfig.ExpirationJetonAcces);
    else
      Recuperateur->DemanderJetonsDeviceGrant(this, FTraceur, Ok, LConfig.AvecJetons, LConfig.JetonAcces,
                                              LConfig.JetonActualisation, LConfig.ExpirationJetonAcces);
    if (!Ok) return;
    MajInfoJetons();
    AfficherInformation(FicheConfigOAuthSmtp_RS_JetonsObtenus.Chaine());
  } catch (const EAbort&) {
  } catch (const Exception& E) {
    // EAbort derives from Exception and means a silent stop, so it is caught first and only real
    // errors are shown.
    AfficherErreur(E.Message(), GetCaption());
  }
}

void TFicheConfigOAuthSmtp::btnActualiserJetonsClick() {
  LireControles();
  TypeConfigOAuthSmtp& LConfig = Config();
  // Passes true, since a refresh works on the tokens already held.
  if (LConfig.ParametresIncomplets(true)) {
    AfficherErreur(FicheConfigOAuthSmtp_RS_Incomplete.Chaine(), GetCaption());
    return;
  }
  try {
    // No explanation text, unlike the request: a refresh uses the refresh token instead of sending
    // the user to a browser.
    const TPossede<TRecuperateurJetonsOAuth2ClientGraphique> Recuperateur(new TRecuperateurJetonsOAuth2ClientGraphique(
        FAttente, FSessionHttp, FScenario, FUrlPasserelle, LConfig.PointTermAutorisation, LConfig.PointTermPeripherique,
        LConfig.PointTermJeton, LConfig.IdClient, LConfig.SecretClient, LConfig.Etendue, FLoginHint, LConfig.Pkce, {},
        false));
    bool Ok = false;
    // The same fields are passed as both input and output: the held refresh token goes in, and the
    // renewed values land in Config().
    Recuperateur->ActualiserJetons(Ok, LConfig.AvecJetons, LConfig.JetonAcces, LConfig.JetonActualisation,
                                   LConfig.ExpirationJetonAcces);
    if (!Ok) return;
    MajInfoJetons();
    AfficherInformation(FicheConfigOAuthSmtp_RS_JetonsActualises.Chaine());
  } catch (const EAbort&) {
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), GetCaption());
  }
}

void TFicheConfigOAuthSmtp::btnTestEMailClick() {
  // Makes the test use what is on screen, not what was last stored.
  LireControles();
  const TPossede<TTestParametresSMTP> Test(
      new TTestParametresSMTP(IRef<IInformationApplication>(FInformationApplication)));
  // The server and sender accounts are those given to the constructor; only the OAuth part comes
  // from this window.
  Test->SetParametresSmtp(FParametres);
  Test->SetTraceur(FTraceur);
  Test->SetGestionnaireMethodeEnvoiEMail(CreerGestionnaireMethodeEnvoiSmtpAsync(IRef<IAttente>(FAttente)));
  // A null result means success; anything else describes the failure.
  const IRef<IResultat> Resultat = Test->Tester(nullptr);
  // A failure is shown as an error, not in an information box.
  if (Resultat)
    AfficherResultat(Resultat, GetCaption(), false, 0, true);
  else
    AfficherInformation(FicheConfigOAuthSmtp_RS_TestReussi.Chaine());
}

bool EditerConfigOAuthSmtp(TComponent* AOwner, IInformationApplication* AInformationApplication,
                           TSessionClientsHttp* ASessionHttp, IAttente* AAttente, TypeParametresSmtp& AParametres,
                           const String& AUrlPasserelle, bool AAfficherChoixScenario, TCustomTraceur* ATraceur) {
  // Read before the window is built, so that the keys count as they were at the time of the
  // request.
  const bool ShiftEtCtrl = ShiftEtCtrlSeulsEnfonces();
  const TPossede<TFicheConfigOAuthSmtp> Fiche(new TFicheConfigOAuthSmtp(AOwner, AInformationApplication, ASessionHttp,
                                                                        AAttente, AParametres, AUrlPasserelle,
                                                                        AAfficherChoixScenario, ATraceur, ShiftEtCtrl));
  // Any other way of closing leaves AParametres untouched, tokens included.
  if (Fiche->ShowModal() != mrOk) return false;
  // The window still exists after ShowModal, as Fiche owns it, so its controls can be read. The
  // other SMTP settings are not written back.
  AParametres.ConfigSmtp.ConfigOAuth = Fiche->GetConfigOAuth();
  return true;
}
