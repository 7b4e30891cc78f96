/*
 * Declares the window, its texts and the function that opens it. The state lies in three places:
 * FParametres holds the edited settings and the tokens, FScenario and FUtiliserPreset hold the
 * choices that drive the display, and the edits hold typed text until LireControles moves it into
 * FParametres. Indice() ties the current grant to its slot in the preset arrays. The handlers and
 * controls are public, so code outside the class can drive the window as a user would.
 */
#pragma once
// The OAuth2 settings window of the SMTP settings: the grant, the application registration (a preset that
// the program carries for Microsoft's hosted mail service, or the administrator's own), the endpoints, the
// scope and PKCE; it obtains and refreshes tokens through the grants and may send a test mail. It edits a
// copy: the caller takes GetConfigOAuth after a modal result of OK. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

#include "application/I_InformationApplication.h"
#include "courrier/parametres/ParametresInternet.h"
#include "noyau/threads/I_Attente.h"

#include <array>

// Only pointers to these types are used here, so the declarations suffice and the .cpp includes
// their headers.
class TCustomTraceur;
class TSessionClientsHttp;
class TZvButton;
class TZvCheckBox;
class TZvCustomGroupBox;
class TZvEdit;
class TZvEditPassword;
class TZvLabel;
class TZvRadioButton;

// Each text is paired with the name of its own constant; keep the two alike when renaming.
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Titre{u"Configuration OAuth",
                                                                u"FicheConfigOAuthSmtp_RS_Titre"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Scenario{u"Scénario OAuth",
                                                                   u"FicheConfigOAuthSmtp_RS_Scenario"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_CodeGrant{
    u"Application web ou application native (Code Authorization Grant)", u"FicheConfigOAuthSmtp_RS_CodeGrant"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_DeviceGrant{
    u"Périphérique à entrée limitée (Device Authorization Grant)", u"FicheConfigOAuthSmtp_RS_DeviceGrant"};
// The title of both registration groups, of which only one is visible at a time.
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Enregistrement{u"Enregistrement de l'application",
                                                                         u"FicheConfigOAuthSmtp_RS_Enregistrement"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Identifiant{u"Identifiant :",
                                                                      u"FicheConfigOAuthSmtp_RS_Identifiant"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Secret{u"Secret :", u"FicheConfigOAuthSmtp_RS_Secret"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_VersAppNorvik{u"Revenir à l'application prédéfinie",
                                                                        u"FicheConfigOAuthSmtp_RS_VersAppNorvik"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_VersAppPerso{u"Utiliser votre application",
                                                                       u"FicheConfigOAuthSmtp_RS_VersAppPerso"};
// Shown for the Norvik presets only; the ministry's label comes from the registry.
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_AppNorvik{
    u"- Application prédéfinie enregistrée par Norvik -", u"FicheConfigOAuthSmtp_RS_AppNorvik"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_PointTermAutorisation{
    u"Point de terminaison d'autorisation :", u"FicheConfigOAuthSmtp_RS_PointTermAutorisation"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_PointTermPeripherique{
    u"Point de terminaison de périphérique :", u"FicheConfigOAuthSmtp_RS_PointTermPeripherique"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_PointTermJeton{u"Point de terminaison de jeton :",
                                                                         u"FicheConfigOAuthSmtp_RS_PointTermJeton"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Etendue{u"Autorisations demandées :",
                                                                  u"FicheConfigOAuthSmtp_RS_Etendue"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Pkce{
    u"Utiliser PKCE pour une sécurité renforcée (recommandé)", u"FicheConfigOAuthSmtp_RS_Pkce"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_EnSavoirPlus{u"En savoir plus sur la configuration OAuth",
                                                                       u"FicheConfigOAuthSmtp_RS_EnSavoirPlus"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_DemanderJetons{u"Demander des jetons OAuth",
                                                                         u"FicheConfigOAuthSmtp_RS_DemanderJetons"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_ActualiserJetons{u"Actualiser les jetons OAuth",
                                                                           u"FicheConfigOAuthSmtp_RS_ActualiserJetons"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_TestEMail{u"Tester l'envoi d'e-mails",
                                                                    u"FicheConfigOAuthSmtp_RS_TestEMail"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Annuler{u"Annuler", u"FicheConfigOAuthSmtp_RS_Annuler"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Valider{u"Valider", u"FicheConfigOAuthSmtp_RS_Valider"};
// Followed on the same line by the expiry text and the date.
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_AvecJetons{
    u"Il y a un jeton d'accès et un jeton d'actualisation OAuth.", u"FicheConfigOAuthSmtp_RS_AvecJetons"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Expiration{u"Expiration du jeton d'accès :",
                                                                     u"FicheConfigOAuthSmtp_RS_Expiration"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_SansJeton{u"Il n'y a pas de jeton OAuth pour l'instant",
                                                                    u"FicheConfigOAuthSmtp_RS_SansJeton"};
// Shown by both the token request and the refresh, which then stop before any exchange.
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Incomplete{u"La configuration OAuth est incomplète.",
                                                                     u"FicheConfigOAuthSmtp_RS_Incomplete"};
// Contains <br/> markup, so it has to go to a display that interprets it; only the token request
// passes it on.
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_Explications{
    u"L'obtention d'un jeton d'autorisation OAuth nécessite votre authentification auprès de votre service de "
    u"messagerie.<br/>Par sécurité, cette authentification sera réalisée dans un navigateur externe à "
    u"l'application.",
    u"FicheConfigOAuthSmtp_RS_Explications"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_JetonsObtenus{
    u"Les jetons OAuth ont été obtenus avec succès.", u"FicheConfigOAuthSmtp_RS_JetonsObtenus"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_TestReussi{u"Succès", u"FicheConfigOAuthSmtp_RS_TestReussi"};
inline constexpr TChaineRessource FicheConfigOAuthSmtp_RS_JetonsActualises{
    u"Les jetons OAuth ont été actualisés avec succès.", u"FicheConfigOAuthSmtp_RS_JetonsActualises"};

// Works on its own copy of the settings: nothing reaches the caller until the result is fetched.
// After construction, the controls exist and agree with the grant and the preset mode.
class TFicheConfigOAuthSmtp : public TZvSkinForm {
  NORVIK_CLASSE(TFicheConfigOAuthSmtp, TZvSkinForm);

  // AParametres: a copy of the whole SMTP settings, whose ConfigSmtp.ConfigOAuth is edited. ASessionHttp and
  // AAttente must outlive the window; ATraceur may be nil. AShiftEtCtrl: exactly Shift and Ctrl were held
  // when the window was asked for (they swap the preset registrations).
  TFicheConfigOAuthSmtp(TComponent* AOwner, IInformationApplication* AInformationApplication,
                        TSessionClientsHttp* ASessionHttp, IAttente* AAttente, const TypeParametresSmtp& AParametres,
                        const String& AUrlPasserelle, bool AAfficherChoixScenario, TCustomTraceur* ATraceur,
                        bool AShiftEtCtrl);

  // Reads the controls into the configuration and returns a copy.
  TypeConfigOAuthSmtp GetConfigOAuth();
  // True while the identifier and secret come from the preset of the current grant instead of the
  // edits.
  bool GetUtiliserPreset() const { return FUtiliserPreset; }

  // The two grant handlers set FScenario themselves and do not read the radio buttons, so a direct
  // call changes the grant but not the checked button.
  void rbCodeGrantClick();
  void rbDeviceGrantClick();
  void btnVersAppNorvikClick();
  void btnVersAppPersoClick();
  void lbEnSavoirPlusClick();
  // This handler, the refresh and the test first read the controls into the configuration, so they
  // act on the values on screen even before validation.
  void btnDemanderJetonsClick();
  void btnActualiserJetonsClick();
  void btnTestEMailClick();
  // To be called after any change to FScenario or FUtiliserPreset; it changes neither.
  void MajVisibilite();

  // Null only until CreerControles has run; the constructor calls it before anything uses these
  // pointers.
  TZvCustomGroupBox* gbScenario = nullptr;
  TZvRadioButton* rbCodeGrant = nullptr;
  TZvRadioButton* rbDeviceGrant = nullptr;
  TZvCustomGroupBox* gbAppPerso = nullptr;
  // This edit and the secret's keep the administrator's own registration while a preset is in use,
  // though their group is hidden.
  TZvEdit* edIdClient = nullptr;
  TZvEditPassword* edSecretClient = nullptr;
  TZvButton* btnVersAppNorvik = nullptr;
  TZvCustomGroupBox* gbAppNorvik = nullptr;
  TZvLabel* lbAppNorvik = nullptr;
  TZvButton* btnVersAppPerso = nullptr;
  // Each such panel carries a label and an edit, so hiding it removes the whole line.
  TZvSkinPanel* pnPointTermAutorisation = nullptr;
  TZvEdit* edPointTermAutorisation = nullptr;
  TZvSkinPanel* pnPointTermPeripherique = nullptr;
  TZvEdit* edPointTermPeripherique = nullptr;
  TZvSkinPanel* pnPointTermJeton = nullptr;
  TZvEdit* edPointTermJeton = nullptr;
  TZvSkinPanel* pnEtendue = nullptr;
  TZvEdit* edEtendue = nullptr;
  TZvCheckBox* cbPkce = nullptr;
  TZvSkinPanel* pnInfo = nullptr;
  TZvLabel* lbInfoJetons = nullptr;
  TZvLabel* lbEnSavoirPlus = nullptr;
  TZvSkinPanel* pnBoutons = nullptr;
  TZvButton* btnDemanderJetons = nullptr;
  TZvButton* btnActualiserJetons = nullptr;
  TZvButton* btnTestEMail = nullptr;
  TZvButton* btnAnnuler = nullptr;
  TZvButton* btnValider = nullptr;

protected:
  // Protected, so the window can be neither a local variable nor deleted directly from outside;
  // EditerConfigOAuthSmtp holds it in a TPossede.
  ~TFicheConfigOAuthSmtp() override = default;

private:
  // Must run before CreerControles, which reads FLibelleAppNorvik, and before Afficher, which
  // looks for the preset in use.
  void PreparerPresets(bool AShiftEtCtrl);
  void CreerControles();
  // AInitialisation also sets the grant, the preset mode and the token text; without it only the
  // edits and PKCE change.
  void Afficher(const TypeConfigOAuthSmtp& AConfig, bool AInitialisation);
  // The opposite direction of Afficher; call it before any use of Config() that must reflect the
  // screen.
  void LireControles();
  void MajInfoJetons();
  // A reference into FParametres: writing through it changes the window's copy at once.
  TypeConfigOAuthSmtp& Config() { return FParametres.ConfigSmtp.ConfigOAuth; }
  // The code grant is slot 0 and the device grant slot 1, in both arrays.
  size_t Indice() const { return FScenario == TypeScenarioOAuth::soaCodeGrant ? 0 : 1; }
  bool PresetExiste() const { return FPresetExiste[Indice()]; }

  // Not owned. It may be null, in which case the documentation link does nothing.
  IInformationApplication* FInformationApplication;
  TSessionClientsHttp* FSessionHttp;
  IAttente* FAttente;
  // Copied from the caller, with the OAuth part duplicated; the rest serves the presets, the test
  // button and the test itself.
  TypeParametresSmtp FParametres;
  String FUrlPasserelle;
  bool FAfficherChoixScenario;
  TCustomTraceur* FTraceur;
  // The login in clear, or empty, read once at construction. Its domain selects the registration,
  // the token requests receive it, and the test button is hidden when it is empty.
  String FLoginHint;
  // Per grant (code grant, device grant): the preset and whether it exists.
  std::array<TypeConfigOAuthSmtp, 2> FPresets;
  // {true, true} for the Norvik registration, {true, false} for the ministry's, and both false for
  // another SMTP host.
  std::array<bool, 2> FPresetExiste{};
  String FLibelleAppNorvik;
  // When true, the current grant has a preset: the grant handlers clear it if the new grant has
  // none, so LireControles can index FPresets without a test.
  bool FUtiliserPreset = false;
  // The grant chosen on screen; Config().Scenario follows only when LireControles runs.
  TypeScenarioOAuth FScenario = TypeScenarioOAuth::soaCodeGrant;
};

// Opens the window over AParametres (Shift and Ctrl read from the keyboard); true and AParametres'
// ConfigOAuth replaced when it was validated.
bool EditerConfigOAuthSmtp(TComponent* AOwner, IInformationApplication* AInformationApplication,
                           TSessionClientsHttp* ASessionHttp, IAttente* AAttente, TypeParametresSmtp& AParametres,
                           const String& AUrlPasserelle, bool AAfficherChoixScenario, TCustomTraceur* ATraceur);
