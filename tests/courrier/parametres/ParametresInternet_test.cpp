/*
 * Pins down the rules of the SMTP settings in memory: defaults, completeness, equality, copying,
 * token expiry and the choice of the sender account. The helpers build settings that are already
 * complete, and the tests then change a detail to see which check reacts. Completeness is tested
 * at three levels, the OAuth part, the SMTP settings and the whole with its sender accounts, since
 * the upper levels take the lower ones into account only in some modes. The expiry test replaces
 * the application clock and has to put it back.
 */
#include "courrier/parametres/ParametresInternet.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreAuthentificationSmtp;

// Settings complete for password authentication.
TypeConfigSmtp ConfigComplete() {
  TypeConfigSmtp Config;
  Config.NomServeur = u"smtp.exemple.fr"_s;
  Config.AvecAuthentification = true;
  Config.Identifiant = TypeLoginOffusque::Create(u"moi"_s);
  Config.MotDePasse = TypeMotDePasseOffusque::Create(u"secret"_s);
  // Confirmation is part of completeness: the same settings without it are reported as incomplete.
  Config.Confirmes = true;
  Config.CompleterValeursParDefaut();
  return Config;
}

// Complete with Scenario left at its default and no device endpoint, which OAuthIncomplet relies
// on. No token values are given, so completeness with tokens rests on the AvecJetons flag here.
TypeConfigOAuthSmtp OAuthComplet() {
  TypeConfigOAuthSmtp OAuth;
  OAuth.IdClient = TypeLoginOffusque::Create(u"client"_s);
  OAuth.PointTermAutorisation = u"https://auth.exemple.fr/autoriser"_s;
  OAuth.PointTermJeton = u"https://auth.exemple.fr/jeton"_s;
  OAuth.Etendue = u"smtp"_s;
  OAuth.AvecJetons = true;
  OAuth.CompleterValeursParDefaut();
  return OAuth;
}

TypeInfoExpediteurSmtp CompteComplet(const String& AAdresse) {
  TypeInfoExpediteurSmtp Info;
  Info.NomEtAdresse = {u"Moi"_s, AAdresse};
  Info.Confirmes = true;
  return Info;
}

// A fixed time lets an expiry be tested to the exact unit, without waiting.
Int64 Horloge1000() { return 1000; }

TEST(ParametresInternet, ValeursParDefaut) {
  TypeParametresSmtp Parametres;
  EXPECT_EQ(Parametres.ConfigSmtp.PortTcpServeur, 587);
  EXPECT_EQ(Parametres.ConfigSmtp.TimeOut, 10000);
  EXPECT_EQ(Parametres.ConfigSmtp.GenreAuthentification, gasIdentifiantMotDePasse);
  // The port, the timeout and the authentication kind are checked before this call, so
  // construction alone must set them. The client name is checked after it, and only for being
  // filled and in lower case.
  Parametres.CompleterValeursParDefaut();
  EXPECT_FALSE(Parametres.ConfigSmtp.NomClient.isEmpty());
  EXPECT_EQ(Parametres.ConfigSmtp.NomClient, Parametres.ConfigSmtp.NomClient.toLower());
  EXPECT_EQ(Parametres.ConfigSmtp.Identifiant.EnClair(), String());
  // The client identifier compares exactly, unlike a login.
  EXPECT_EQ(Parametres.ConfigSmtp.ConfigOAuth.IdClient.ModeComparaison, TOptionsComparaison());
  EXPECT_TRUE(Parametres.ConfigSmtp.ConfigOAuth.EstVide());
  const TypeInfoExpediteurSmtp Info;
  EXPECT_TRUE(Info.TousEnCopieCachee && Info.EnvoyerSurLeServeur && Info.UtiliserIdentiteConnecte);
  EXPECT_FALSE(Info.ConserverUneCopie || Info.EstPartage || Info.Confirmes);
}

TEST(ParametresInternet, TextesDesEnumerations) {
  TypeGenreAuthentificationSmtp Genre = gasIdentifiantMotDePasse;
  EXPECT_TRUE(LireGenreAuthentificationSmtp(GenreAuthentificationSmtpVersTexte(gasOAuth), Genre));
  EXPECT_EQ(Genre, gasOAuth);
  // A refused text returns false and leaves the output as it was, so Genre still holds the value
  // from the successful read.
  EXPECT_FALSE(LireGenreAuthentificationSmtp(u"oauth"_s, Genre));
  EXPECT_EQ(Genre, gasOAuth);
  TypeScenarioOAuth Scenario = TypeScenarioOAuth::soaCodeGrant;
  EXPECT_TRUE(LireScenarioOAuth(u"DeviceGrant"_s, Scenario));
  EXPECT_EQ(Scenario, TypeScenarioOAuth::soaDeviceGrant);
  // Reading is case sensitive: the accepted text is CodeGrant, as the next check shows.
  EXPECT_FALSE(LireScenarioOAuth(u"codegrant"_s, Scenario));
  EXPECT_EQ(ScenarioOAuthVersTexte(TypeScenarioOAuth::soaCodeGrant), u"CodeGrant"_s);
}

TEST(ParametresInternet, ConfigSmtpIncomplete) {
  struct LCas {
    const char* Nom;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*Modifier)(TypeConfigSmtp&);
    bool Incomplete;
  };
  // Each entry states the change made to complete settings and the expected answer. An identifier
  // made of a single space counts as missing.
  const LCas Cas[] = {
      {"complète", [](TypeConfigSmtp&) {}, false},
      {"non confirmée", [](TypeConfigSmtp& AConfig) { AConfig.Confirmes = false; }, true},
      {"sans serveur", [](TypeConfigSmtp& AConfig) { AConfig.NomServeur.clear(); }, true},
      {"port 0", [](TypeConfigSmtp& AConfig) { AConfig.PortTcpServeur = 0; }, true},
      {"sans identifiant", [](TypeConfigSmtp& AConfig) { AConfig.Identifiant.SetValeur(u" "_s); }, true},
      {"sans mot de passe", [](TypeConfigSmtp& AConfig) { AConfig.MotDePasse.SetValeur(String()); }, true},
      {"sans authentification ni mot de passe",
       [](TypeConfigSmtp& AConfig) {
         // The password is dropped as in the case above, but with authentication off it is no
         // longer required, so the settings stay complete.
         AConfig.AvecAuthentification = false;
         AConfig.MotDePasse.SetValeur(String());
       },
       false},
      {"OAuth sans jetons",
       [](TypeConfigSmtp& AConfig) {
         AConfig.GenreAuthentification = gasOAuth;
         AConfig.ConfigOAuth = OAuthComplet();
         // The password from ConfigComplete is still there, so the result shows that it cannot
         // stand in for the tokens in OAuth mode.
         AConfig.ConfigOAuth.AvecJetons = false;
       },
       true},
      {"OAuth complet",
       [](TypeConfigSmtp& AConfig) {
         AConfig.GenreAuthentification = gasOAuth;
         AConfig.ConfigOAuth = OAuthComplet();
       },
       false},
  };
  for (const LCas& UnCas : Cas) {
    // Fresh settings for each case keep one change from leaking into the next.
    TypeConfigSmtp Config = ConfigComplete();
    UnCas.Modifier(Config);
    EXPECT_EQ(Config.ParametresIncomplets(), UnCas.Incomplete) << UnCas.Nom;
  }
  TypeConfigSmtp Config = ConfigComplete();
  Config.MotDePasse.SetValeur(String());
  EXPECT_LEVE(Config.Verifier(), Exception, u"Les paramètres d'envoi des e-mails sont incomplets."_s);
}

TEST(ParametresInternet, OAuthIncomplet) {
  TypeConfigOAuthSmtp OAuth = OAuthComplet();
  // The argument says whether tokens are required. Once AvecJetons is false, the same settings are
  // incomplete with true and complete with false.
  EXPECT_FALSE(OAuth.ParametresIncomplets(true));
  OAuth.AvecJetons = false;
  EXPECT_TRUE(OAuth.ParametresIncomplets(true));
  EXPECT_FALSE(OAuth.ParametresIncomplets(false));
  // Each grant needs its own endpoint.
  OAuth.Scenario = TypeScenarioOAuth::soaDeviceGrant;
  // The authorization endpoint is still set but does not help this grant; the device endpoint is
  // what is missing.
  EXPECT_TRUE(OAuth.ParametresIncomplets(false));
  OAuth.PointTermPeripherique = u"https://auth.exemple.fr/appareil"_s;
  EXPECT_FALSE(OAuth.ParametresIncomplets(false));
  OAuth.Etendue.clear();
  EXPECT_TRUE(OAuth.ParametresIncomplets(false));
}

TEST(ParametresInternet, EgaliteEtCopie) {
  const TypeConfigSmtp Config = ConfigComplete();
  TypeConfigSmtp Autre = Config.Dupliquer();
  EXPECT_TRUE(Autre.Equals(Config));
  // The addresses are compared, not the contents: a duplicate that merely shared the buffer would
  // show the same pointer.
  EXPECT_NE(Autre.MotDePasse.ValeurOffusquee.constData(), Config.MotDePasse.ValeurOffusquee.constData());
  // Confirmation does not take part in equality, although it does in completeness.
  Autre.Confirmes = false;
  EXPECT_TRUE(Autre.Equals(Config));
  // A login compares without case, a password exactly.
  Autre.Identifiant = TypeLoginOffusque::Create(u"MOI"_s);
  EXPECT_TRUE(Autre.Equals(Config));
  Autre.MotDePasse = TypeMotDePasseOffusque::Create(u"SECRET"_s);
  EXPECT_FALSE(Autre.Equals(Config));
  EXPECT_EQ(Config.Adresse(), u"smtp.exemple.fr:587"_s);

  // The tokens count only when they are meaningful.
  TypeConfigOAuthSmtp OAuth = OAuthComplet();
  TypeConfigOAuthSmtp AutreOAuth = OAuth.Dupliquer();
  AutreOAuth.JetonAcces = TypeMotDePasseOffusque::Create(u"jeton"_s);
  EXPECT_FALSE(AutreOAuth.MemeValeurQue(OAuth));
  // The access tokens still differ here; turning the flag off on both sides is what makes the two
  // equal.
  OAuth.AvecJetons = AutreOAuth.AvecJetons = false;
  EXPECT_TRUE(AutreOAuth.MemeValeurQue(OAuth));
}

TEST(ParametresInternet, JetonsAMettreAJour) {
  THorlogeApplication::Definir(Horloge1000);
  // The clock function is static state that would outlast the test, so the guard resets it when
  // the scope ends.
  const TALaSortie Retablir([] { THorlogeApplication::Definir(nullptr); });
  TypeParametresSmtp Parametres;
  Parametres.ConfigSmtp = ConfigComplete();
  Parametres.ConfigSmtp.GenreAuthentification = gasOAuth;
  Parametres.ConfigSmtp.ConfigOAuth = OAuthComplet();
  // An expiry equal to the clock is not yet due.
  Parametres.ConfigSmtp.ConfigOAuth.ExpirationJetonAcces = 1000;
  EXPECT_FALSE(Parametres.JetonsOAuthAMettreAJour());
  // One unit below the clock: 999 is before 1000, so the token is due.
  Parametres.ConfigSmtp.ConfigOAuth.ExpirationJetonAcces = 999;
  EXPECT_TRUE(Parametres.JetonsOAuthAMettreAJour());
  // The token is still expired, but sending through the server removes the need to refresh it.
  Parametres.ComptesExpediteur.EnvoyerSurLeServeur = true;
  EXPECT_FALSE(Parametres.JetonsOAuthAMettreAJour());
  // Undone so that the next result can only come from authentication being off.
  Parametres.ComptesExpediteur.EnvoyerSurLeServeur = false;
  Parametres.ConfigSmtp.AvecAuthentification = false;
  EXPECT_FALSE(Parametres.JetonsOAuthAMettreAJour());
}

TEST(ParametresInternet, ComptesExpediteur) {
  TypeParametresSmtp Parametres;
  // No account with this address exists. GetInfoExpediteur still answers, with the address in use
  // and an empty name.
  Parametres.ComptesExpediteur.CompteUtilise = u"absent@exemple.fr"_s;
  EXPECT_TRUE(Parametres.ParametresIncomplets());
  EXPECT_EQ(Parametres.GetInfoExpediteur().NomEtAdresse.Adresse, u"absent@exemple.fr"_s);
  EXPECT_TRUE(Parametres.GetInfoExpediteur().NomEtAdresse.Nom.isEmpty());

  Parametres.ComptesExpediteur.AjouterInfoExpediteur(CompteComplet(u"a@exemple.fr"_s));
  // Same address as the account just added, so it replaces that entry and the size stays 1. The
  // account in use has also moved from the absent address to this one.
  TypeInfoExpediteurSmtp Remplacant = CompteComplet(u"a@exemple.fr"_s);
  Remplacant.ConserverUneCopie = true;
  Parametres.ComptesExpediteur.AjouterInfoExpediteur(Remplacant);
  EXPECT_EQ(Parametres.ComptesExpediteur.InfoExpediteurs.size(), 1);
  EXPECT_EQ(Parametres.ComptesExpediteur.CompteUtilise, u"a@exemple.fr"_s);
  // A copy kept without its address is incomplete.
  EXPECT_TRUE(Parametres.ComptesExpediteur.ParametresIncomplets());
  // The first account still lacks its copy address, yet the accounts become complete: one
  // unfinished entry does not block the whole.
  Parametres.ComptesExpediteur.AjouterInfoExpediteur(CompteComplet(u"b@exemple.fr"_s));
  EXPECT_EQ(Parametres.ComptesExpediteur.InfoExpediteurs.size(), 2);
  EXPECT_FALSE(Parametres.ComptesExpediteur.ParametresIncomplets());

  // Sent by the server: the SMTP settings do not count.
  EXPECT_TRUE(Parametres.ParametresIncomplets());
  Parametres.ComptesExpediteur.EnvoyerSurLeServeur = true;
  EXPECT_FALSE(Parametres.ParametresIncomplets());
  // Must not raise: an exception escaping here would fail the test.
  Parametres.Verifier();
}

}  // namespace
