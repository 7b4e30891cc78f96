/*
 * Checks which OAuth application the SMTP settings window offers for a given server and login, and
 * what configuration it hands back. SetUp writes the hosts, domains, label and client identifiers
 * into the machine configuration, and this has to come before a window is built, because the
 * expected addresses and identifiers derive from those values. A test then shapes its input with
 * Parametres, builds the window with Fiche, and compares the visible controls with the result of
 * GetConfigOAuth. The last test leaves the configuration aside and measures where the buttons lie
 * once the window is shown.
 */
#include "messagerie/oauth/FicheConfigOAuthSmtp.h"

#include "messagerie/oauth/ApplicationsOAuthPredefinies.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "plateforme/Possession.h"
#include "plateforme/Registre.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/ApplicationWidgets.h"
#include "support/Environnement.h"
#include "support/RegistreEssai.h"

#include <gtest/gtest.h>

namespace {

const String HoteSmtp = u"smtp.messagerie.test"_s;
const String LibelleMinistere = u"- Application prédéfinie enregistrée par le ministère -"_s;

class FicheConfigOAuthSmtp : public TEssaiEnvironnementPrive {
protected:
  // Qt needs its application object before the first widget is built, so that call comes ahead of
  // the configuration. The values written here are the source of the strings expected further
  // down, such as identite.test in the authorisation address.
  void SetUp() override {
    ApplicationWidgets();
    EcrireConfigurationMachine(CleApplicationsOAuth, u"HoteSmtp"_s, HoteSmtp);
    EcrireConfigurationMachine(CleApplicationsOAuth, u"HoteIdentite"_s, u"identite.test"_s);
    EcrireConfigurationMachine(CleApplicationsOAuth, u"RessourceMessagerie"_s, u"https://courrier.test"_s);
    // Two domains in one value, separated by a semicolon. The cases use a login from each, so a
    // reader that took the whole string as one domain would fail both.
    EcrireConfigurationMachine(CleApplicationsOAuth, u"DomainesMinistere"_s, u"ministere.test;academie.test"_s);
    EcrireConfigurationMachine(CleApplicationsOAuth, u"LibelleMinistere"_s, LibelleMinistere);
    TCleRegistre Cle;
    // Ouvrir returns 0 on success. A fatal failure inside SetUp keeps the test body from running,
    // so no test goes on with half a configuration.
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleApplicationsOAuth, true, false), 0);
    // The identifiers and the secret are stored as binary values produced by OffusquerChaine,
    // unlike the plain strings above. There is a secret for the ministry and none for the maker,
    // which is why the maker's cases expect an empty secret.
    for (const auto& [Nom, Valeur] :
         {std::pair{u"IdClientNorvik"_s, u"id-norvik"_s}, std::pair{u"IdClientMinistere"_s, u"id-ministere"_s},
          std::pair{u"SecretClientMinistere"_s, u"secret-ministere"_s}})
      ASSERT_EQ(Cle.EcrireValeur(Nom, {TypeValeurRegistre::REG_BINARY, OffusquerChaine(Valeur)}), 0);
  }

  // Without AIdClient the OAuth part holds just what CompleterValeursParDefaut puts there, as for
  // an account not yet set up. With one, a secret and a token address come along, so that a test
  // can see whether the secret goes when the identifier is erased.
  static TypeParametresSmtp Parametres(const String& AServeur, const String& AIdentifiant,
                                       const String& AIdClient = {}) {
    TypeParametresSmtp Resultat;
    Resultat.ConfigSmtp.NomServeur = AServeur;
    Resultat.ConfigSmtp.Identifiant = TypeLoginOffusque::Create(AIdentifiant);
    if (!AIdClient.isEmpty()) {
      Resultat.ConfigSmtp.ConfigOAuth.IdClient = TypeLoginOffusque::Create(AIdClient);
      Resultat.ConfigSmtp.ConfigOAuth.SecretClient = TypeMotDePasseOffusque::Create(u"secret-perso"_s);
      Resultat.ConfigSmtp.ConfigOAuth.PointTermJeton = u"https://perso.test/jeton"_s;
    }
    Resultat.CompleterValeursParDefaut();
    return Resultat;
  }

  // The caller owns the window, which is destroyed with the returned TPossede. AShiftEtCtrl takes
  // the place of the two keys being held, so the tests need no keyboard events.
  static TPossede<TFicheConfigOAuthSmtp> Fiche(const TypeParametresSmtp& AParametres, bool AShiftEtCtrl = false) {
    return TPossede<TFicheConfigOAuthSmtp>(new TFicheConfigOAuthSmtp(
        nullptr, nullptr, nullptr, nullptr, AParametres, u"https://passerelle.test"_s, true, nullptr, AShiftEtCtrl));
  }
};

}  // namespace

// Microsoft's host: the ministry's registration for its domains, the maker's otherwise; Shift and Ctrl swap them.
TEST_F(FicheConfigOAuthSmtp, ApplicationsPredefinies) {
  const struct {
    String Serveur;
    String Identifiant;
    bool ShiftEtCtrl;
    bool Ministere;
  } Cas[] = {
      {HoteSmtp, u"agent@ministere.test"_s, false, true}, {HoteSmtp.toUpper(), u"Agent@Academie.TEST"_s, false, true},
      {HoteSmtp, u"agent@ministere.test"_s, true, false}, {HoteSmtp, u"alice@exemple.fr"_s, false, false},
      {HoteSmtp, u"alice@exemple.fr"_s, true, true},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Identifiant.toStdString() + (C.ShiftEtCtrl ? " Shift+Ctrl" : ""));
    const auto LFiche = Fiche(Parametres(C.Serveur, C.Identifiant), C.ShiftEtCtrl);
    EXPECT_TRUE(LFiche->GetUtiliserPreset());
    EXPECT_TRUE(LFiche->gbAppNorvik->GetVisible());
    EXPECT_FALSE(LFiche->gbAppPerso->GetVisible());
    EXPECT_EQ(LFiche->lbAppNorvik->GetCaption(),
              C.Ministere ? LibelleMinistere : u"- Application prédéfinie enregistrée par Norvik -"_s);
    const TypeConfigOAuthSmtp Config = LFiche->GetConfigOAuth();
    EXPECT_EQ(Config.IdClient.EnClair(), C.Ministere ? u"id-ministere"_s : u"id-norvik"_s);
    EXPECT_EQ(Config.SecretClient.EnClair(), C.Ministere ? u"secret-ministere"_s : String());
    // The two registrations differ in one path segment, organizations for the ministry and common
    // for the maker. The host is the HoteIdentite value from SetUp.
    EXPECT_EQ(Config.PointTermAutorisation, C.Ministere ? u"https://identite.test/organizations/oauth2/v2.0/authorize"_s
                                                        : u"https://identite.test/common/oauth2/v2.0/authorize"_s);
    // The scope is the RessourceMessagerie value followed by /SMTP.Send. The offline_access part
    // is what asks the provider for a refresh token.
    EXPECT_EQ(Config.Etendue, u"https://courrier.test/SMTP.Send offline_access"_s);
    EXPECT_TRUE(Config.Pkce);
    // The device grant: the maker's registration has one, the ministry's not.
    LFiche->rbDeviceGrant->Click();
    // With the ministry's application this click brings up the group for one's own application, as
    // no predefined one is left to use. With the maker's it stays hidden.
    EXPECT_EQ(LFiche->gbAppPerso->GetVisible(), C.Ministere);
    EXPECT_FALSE(LFiche->btnVersAppNorvik->GetVisible());
    EXPECT_TRUE(LFiche->pnPointTermPeripherique->GetVisible());
    EXPECT_FALSE(LFiche->pnPointTermAutorisation->GetVisible());
    // GetConfigOAuth is called again after the click, because its result follows the grant chosen
    // at that moment. The ministry's case is left out, having no predefined device address to
    // compare.
    if (!C.Ministere) {
      EXPECT_EQ(LFiche->GetConfigOAuth().PointTermPeripherique,
                u"https://identite.test/common/oauth2/v2.0/devicecode"_s);
    }
  }
}

// An identifier carried for the other case is erased with its secret; one's own stays.
TEST_F(FicheConfigOAuthSmtp, IdentifiantEtranger) {
  // An empty Attendu means that the identifier must be gone. The login is in a ministry domain in
  // all rows, so on the first host id-ministere is the right one and id-norvik the stranger, while
  // on the other server both predefined ones are strangers and id-perso remains.
  const struct {
    String Serveur;
    String IdClient;
    String Attendu;
  } Cas[] = {
      {HoteSmtp, u"id-norvik"_s, String()},
      {HoteSmtp, u"id-ministere"_s, u"id-ministere"_s},
      {u"smtp.autre.test"_s, u"id-ministere"_s, String()},
      {u"smtp.autre.test"_s, u"id-norvik"_s, String()},
      {u"smtp.autre.test"_s, u"id-perso"_s, u"id-perso"_s},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Serveur.toStdString() + " " + C.IdClient.toStdString());
    const auto LFiche = Fiche(Parametres(C.Serveur, u"agent@ministere.test"_s, C.IdClient));
    const TypeConfigOAuthSmtp Config = LFiche->GetConfigOAuth();
    EXPECT_EQ(Config.IdClient.EnClair(), C.Attendu);
    // Parametres gives a secret along with the identifier, so the secret must be empty exactly
    // when the identifier is. A secret left behind by an erased identifier would fail the first
    // row.
    EXPECT_EQ(Config.SecretClient.EnClair().isEmpty(), C.Attendu.isEmpty());
  }
}

// Another server: no preset, an empty configuration opens with PKCE; the test button needs an identifier.
TEST_F(FicheConfigOAuthSmtp, AutreServeurEtBoutonDeTest) {
  // The empty login matters as much as the server: it is what keeps the test button hidden below.
  const auto LFiche = Fiche(Parametres(u"smtp.autre.test"_s, {}));
  EXPECT_FALSE(LFiche->GetUtiliserPreset());
  EXPECT_TRUE(LFiche->gbAppPerso->GetVisible());
  EXPECT_FALSE(LFiche->btnVersAppNorvik->GetVisible());
  EXPECT_TRUE(LFiche->cbPkce->GetChecked());
  EXPECT_FALSE(LFiche->btnTestEMail->GetVisible());
  EXPECT_FALSE(LFiche->btnActualiserJetons->GetEnabled());
  EXPECT_EQ(LFiche->lbInfoJetons->GetCaption(), u"Il n'y a pas de jeton OAuth pour l'instant"_s);
  // The fields are filled directly and the window is not validated. GetConfigOAuth must therefore
  // read the controls as they stand, not a copy taken when the window was built.
  LFiche->edIdClient->SetText(u"mon-id"_s);
  LFiche->edPointTermJeton->SetText(u"https://perso.test/jeton"_s);
  const TypeConfigOAuthSmtp Config = LFiche->GetConfigOAuth();
  EXPECT_EQ(Config.IdClient.EnClair(), u"mon-id"_s);
  EXPECT_EQ(Config.PointTermJeton, u"https://perso.test/jeton"_s);
}

// The five buttons hold in the window side by side without overlap, the token information above them.
TEST_F(FicheConfigOAuthSmtp, BoutonsDansLaFenetre) {
  const auto LFiche = Fiche(Parametres(u"smtp.exemple.fr"_s, u"alice@exemple.fr"_s));
  // The window is shown first so that the layout has given the controls their final places before
  // they are measured.
  LFiche->Show();
  QList<QRect> Boutons;
  for (TZvButton* const Bouton : {LFiche->btnDemanderJetons, LFiche->btnActualiserJetons, LFiche->btnTestEMail,
                                  LFiche->btnAnnuler, LFiche->btnValider}) {
    // A widget's own position is relative to its parent, so the corner is mapped to the window.
    // The rectangles then share one origin even if the buttons sit in different panels.
    const QRect Zone(Bouton->mapTo(LFiche.Get(), QPoint(0, 0)), Bouton->size());
    EXPECT_TRUE(LFiche->rect().contains(Zone)) << Bouton->GetCaption().toStdString();
    EXPECT_GE(Zone.width(), 100) << Bouton->GetCaption().toStdString();
    // The new button is compared with those already placed, which covers the ten pairs of the five
    // buttons without comparing one with itself.
    for (const QRect& Autre : Boutons)
      EXPECT_FALSE(Zone.intersects(Autre)) << Bouton->GetCaption().toStdString();
    Boutons.append(Zone);
  }
  EXPECT_LE(LFiche->pnInfo->Top() + LFiche->pnInfo->Height(), LFiche->pnBoutons->Top());
}
