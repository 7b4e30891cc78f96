// The settings records and their transport form: every field makes the trip, the obfuscated values travel
// obfuscated with their comparison mode, and the token's expiry as the time left on the writer's clock.
#include "messagerie/profils/ProfilsMessagerieDistants.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

Int64 GMaintenant = 0;

// Every field away from its default; the client identifier compares exactly, the login without case.
TypeProfilMessagerie ProfilComplet() {
  TypeProfilMessagerie Profil{u"P7"_s, u"Rectorat"_s, {}};
  TypeConfigSmtp& Config = Profil.ConfigSmtp;
  Config.NomServeur = u"smtp.rectorat.fr"_s;
  Config.PortTcpServeur = 465;
  Config.NomClient = u"poste.lycee.fr"_s;
  Config.AvecAuthentification = true;
  Config.Identifiant = TypeLoginOffusque::Create(u"Léa"_s);
  Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
  Config.MotDePasse = TypeMotDePasseOffusque::Create(u"mdp"_s);
  Config.TLSImplicite = true;
  Config.SansChiffrement = true;
  Config.AccepterAnciennesVersionsTLS = true;
  Config.TimeOut = 30000;
  Config.Confirmes = true;
  TypeConfigOAuthSmtp& OAuth = Config.ConfigOAuth;
  OAuth.Scenario = TypeScenarioOAuth::soaDeviceGrant;
  OAuth.IdClient = TypeLoginOffusque::Create(u"Client-A"_s);
  OAuth.IdClient.ModeComparaison = {};
  OAuth.SecretClient = TypeMotDePasseOffusque::Create(u"secret"_s);
  OAuth.PointTermAutorisation = u"https://auth.fr/autoriser"_s;
  OAuth.PointTermJeton = u"https://auth.fr/jeton"_s;
  OAuth.PointTermPeripherique = u"https://auth.fr/appareil"_s;
  OAuth.Etendue = u"smtp offline_access"_s;
  OAuth.Pkce = true;
  OAuth.AvecJetons = true;
  OAuth.JetonAcces = TypeMotDePasseOffusque::Create(u"acces"_s);
  OAuth.JetonActualisation = TypeMotDePasseOffusque::Create(u"actualisation"_s);
  return Profil;
}

class ProfilsMessagerieDistants : public ::testing::Test {
protected:
  void SetUp() override {
    THorlogeApplication::Definir([] { return GMaintenant; });
  }
  void TearDown() override { THorlogeApplication::Definir(nullptr); }
};

}  // namespace

// Written at 5 000 000 on one clock, read at 9 000 000 on another: the minute left stays a minute left.
TEST_F(ProfilsMessagerieDistants, AllerRetour) {
  TypeProfilMessagerie Profil = ProfilComplet();
  GMaintenant = 5000000;
  Profil.ConfigSmtp.ConfigOAuth.ExpirationJetonAcces = GMaintenant + 60000;
  const TypeProfilMessagerieDistant Distant = TypeProfilMessagerieDistant::De(Profil);

  const TypeConfigSmtpDistante& Config = Distant.ConfigSmtp;
  EXPECT_EQ(Config.ConfigOAuth.DureeRestanteJetonAcces, 60000);
  EXPECT_EQ(Config.Identifiant.ValeurOffusquee, Profil.ConfigSmtp.Identifiant.ValeurOffusquee);
  EXPECT_NE(Config.Identifiant.ValeurOffusquee, u"Léa"_s.toUtf8());
  EXPECT_EQ(Config.Identifiant.ModeComparaison, TCompareOptions{TCompareOption::coIgnoreCase});
  EXPECT_EQ(Config.ConfigOAuth.IdClient.ModeComparaison, TCompareOptions{});
  EXPECT_EQ(Config.ConfigOAuth.JetonActualisation.ValeurOffusquee,
            Profil.ConfigSmtp.ConfigOAuth.JetonActualisation.ValeurOffusquee);

  GMaintenant = 9000000;
  const TypeProfilMessagerie Lu = Distant.Vers();
  Profil.ConfigSmtp.ConfigOAuth.ExpirationJetonAcces = GMaintenant + 60000;
  EXPECT_EQ(Lu.Identifiant, u"P7"_s);
  EXPECT_EQ(Lu.Nom, u"Rectorat"_s);
  EXPECT_TRUE(Lu.ConfigSmtp.Equals(Profil.ConfigSmtp));
  EXPECT_TRUE(Lu.ConfigSmtp.Confirmes);
  const TypeConfigOAuthSmtp& OAuth = Lu.ConfigSmtp.ConfigOAuth;
  EXPECT_EQ(OAuth.ExpirationJetonAcces, 9060000);
  EXPECT_EQ(OAuth.JetonActualisation.EnClair(), u"actualisation"_s);
  // The identifier keeps its exact comparison, the login its comparison without case.
  TypeLoginOffusque Sonde = TypeLoginOffusque::Create(u"client-a"_s);
  Sonde.ModeComparaison = {};
  EXPECT_FALSE(OAuth.IdClient.MemeValeurQue(Sonde));
  Sonde.SetValeur(u"LÉA"_s);
  Sonde.ModeComparaison = {};
  EXPECT_TRUE(Lu.ConfigSmtp.Identifiant.MemeValeurQue(Sonde));
}

// Without tokens no expiry travels, whatever the record held, and none comes back.
TEST_F(ProfilsMessagerieDistants, SansJetonsPasDExpiration) {
  TypeProfilMessagerie Profil = ProfilComplet();
  GMaintenant = 5000000;
  Profil.ConfigSmtp.ConfigOAuth.AvecJetons = false;
  Profil.ConfigSmtp.ConfigOAuth.ExpirationJetonAcces = 4000000;
  const TypeProfilMessagerieDistant Distant = TypeProfilMessagerieDistant::De(Profil);
  EXPECT_EQ(Distant.ConfigSmtp.ConfigOAuth.DureeRestanteJetonAcces, 0);
  GMaintenant = 9000000;
  EXPECT_EQ(Distant.Vers().ConfigSmtp.ConfigOAuth.ExpirationJetonAcces, 0);
}

// Extreme expiries and times left, from the settings or from a relay, are bounded to a year either way.
TEST_F(ProfilsMessagerieDistants, DureesExtremesBornees) {
  constexpr Int64 Annee = Int64{366} * 24 * 3600 * 1000;
  constexpr Int64 Max = std::numeric_limits<Int64>::max();
  constexpr Int64 Min = std::numeric_limits<Int64>::min();
  GMaintenant = 9000000;
  const std::pair<Int64, Int64> Envoyes[] = {{Max, Annee}, {Min, -Annee}, {GMaintenant + 60000, 60000}};
  for (const auto& [Expiration, Duree] : Envoyes) {
    TypeProfilMessagerie Profil = ProfilComplet();
    Profil.ConfigSmtp.ConfigOAuth.ExpirationJetonAcces = Expiration;
    EXPECT_EQ(TypeProfilMessagerieDistant::De(Profil).ConfigSmtp.ConfigOAuth.DureeRestanteJetonAcces, Duree)
        << Expiration;
  }
  const std::pair<Int64, Int64> Recus[] = {{Max, GMaintenant + Annee},
                                           {Min, GMaintenant - Annee},
                                           {Annee + 1, GMaintenant + Annee},
                                           {60000, GMaintenant + 60000}};
  for (const auto& [Duree, Expiration] : Recus) {
    TypeProfilMessagerieDistant Distant = TypeProfilMessagerieDistant::De(ProfilComplet());
    Distant.ConfigSmtp.ConfigOAuth.DureeRestanteJetonAcces = Duree;
    EXPECT_EQ(Distant.Vers().ConfigSmtp.ConfigOAuth.ExpirationJetonAcces, Expiration) << Duree;
  }
}
