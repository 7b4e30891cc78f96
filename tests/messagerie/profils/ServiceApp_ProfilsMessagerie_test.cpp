// The profile service across the bytes of a call: the obfuscated values and the token expiry arrive as sent.
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"

#include "messagerie/DeclarationsMetaInfos.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "plateforme/ALaSortie.h"
#include "support/InvocateurEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Stays at 5 000 000 for the whole test. Profil() counts the expiry from it and the test clock
// returns it, so two separate calls to Profil() give equal records, with an expiry of 5 060 000.
Int64 GMaintenant = 5000000;

// The service's side of the call. AjouterProfil keeps what arrived and RecupererListe hands the
// same array back, so a profile makes the trip twice, once as a parameter and once as a result,
// before the test compares it.
class TServiceEssai final : public TImplemente<TObjetInterfacable, IServiceProfilsMessagerie> {
  NORVIK_CLASSE(TServiceEssai, TObjetInterfacable);
  TServiceEssai() : TImplemente(true) {}
  TArrayProfilMessagerie RecupererListe() override { return Profils; }
  void AjouterProfil(const TypeProfilMessagerie& AProfil) override { Profils.append(AProfil); }
  void ModifierProfil(const String& AIdentifiant, const TypeProfilMessagerie&) override {
    // Raised on the service's side, so the caller can see this text only if the error itself makes
    // the trip back.
    throw Exception(u"Profil %1 inconnu"_s.arg(AIdentifiant));
  }
  void SupprimerProfil(const String& AIdentifiant) override { Supprimes.append(AIdentifiant); }
  TArrayProfilMessagerie Profils;
  QStringList Supprimes;
};

TypeProfilMessagerie Profil() {
  TypeProfilMessagerie Resultat{{}, u"Académie"_s, {}};
  TypeConfigSmtp& Config = Resultat.ConfigSmtp;
  Config.NomServeur = u"smtp.exemple.fr"_s;
  Config.PortTcpServeur = 465;
  Config.AvecAuthentification = true;
  Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
  Config.Identifiant.SetValeur(u"Léa"_s);
  Config.MotDePasse.SetValeur(u"secret"_s);
  Config.ConfigOAuth.Scenario = TypeScenarioOAuth::soaDeviceGrant;
  Config.ConfigOAuth.IdClient.SetValeur(u"client"_s);
  Config.ConfigOAuth.AvecJetons = true;
  Config.ConfigOAuth.JetonAcces.SetValeur(u"jeton"_s);
  Config.ConfigOAuth.ExpirationJetonAcces = GMaintenant + 60000;
  Config.Confirmes = true;
  return Resultat;
}

}  // namespace

TEST(ServiceProfilsMessagerie, AllerRetour) {
  DeclarerMetaInfosMessagerie();
  THorlogeApplication::Definir([] { return GMaintenant; });
  // Takes the test clock away on leaving, even when ASSERT_EQ returns early; a clock left in place
  // would still answer the tests that follow in the same program.
  const TALaSortie Horloge([] { THorlogeApplication::Definir(nullptr); });
  TListeProxiesServicesInvocables Serveur;
  const IRef<TServiceEssai> Service = Creer<TServiceEssai>();
  const auto Servi = CreerProxyGenerique<IServiceProfilsMessagerie>(0xFFFFFFFF, false);
  Servi->SetService(Service->CommeInterface());
  Serveur.AjouterProxy(Servi);
  const auto Client = CreerProxyGenerique<IServiceProfilsMessagerie>(0xFFFFFFFF, false);
  // The client proxy is given no service, just an invocator over the server's list, so a call on
  // it has to go through that list to reach Service.
  Client->SetInvocateur(Creer<TInvocateurEssai>(Serveur));
  const auto Distant = Interroger<IServiceProfilsMessagerie>(Client->CommeInterface());

  // Both sides read one clock here: the expiry comes back as the same instant.
  Distant->AjouterProfil(Profil());
  const TArrayProfilMessagerie Lus = Distant->RecupererListe();
  // Stops here on an empty list, before Lus[0] is read.
  ASSERT_EQ(Lus.size(), 1);
  const TypeConfigSmtp& Lu = Lus[0].ConfigSmtp;
  EXPECT_EQ(Lus[0].Nom, u"Académie"_s);
  EXPECT_TRUE(Lu.Equals(Profil().ConfigSmtp));
  EXPECT_EQ(Lu.Identifiant.EnClair(), u"Léa"_s);
  EXPECT_EQ(Lu.ConfigOAuth.JetonAcces.EnClair(), u"jeton"_s);
  EXPECT_EQ(Lu.ConfigOAuth.ExpirationJetonAcces, GMaintenant + 60000);
  EXPECT_EQ(Lu.ConfigOAuth.Scenario, TypeScenarioOAuth::soaDeviceGrant);

  Distant->SupprimerProfil(u"P1"_s);
  // Read on the service object itself, not through the proxy: the identifier did reach the other
  // side.
  EXPECT_EQ(Service->Supprimes, QStringList{u"P1"_s});
  EXPECT_LEVE(Distant->ModifierProfil(u"P9"_s, Profil()), Exception, u"Profil P9 inconnu"_s);
}
