/*
 * Covers the XML description of a server that a discovery answer carries. A fully filled host is
 * serialised, wrapped in a datagram and read back, then hand-written payloads built from a minimal
 * set of elements check the defaults and the refusals. The last test checks the conversions
 * between application kinds and process kinds, on which both writing and reading rely.
 */
#include "serveurs/decouverte/EnvoiHost.h"

#include "serveurs/decouverte/DatagrammesDecouverte.h"

#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

// The values are chosen to strain the round trip: an accented host name, a planning name whose &
// and < must be escaped in XML, and an identifier of 4000000000, beyond the signed 32-bit maximum
// of 2147483647.
TPossede<TEnvoiHostServeurAncien> HoteComplet() {
  TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  Hote->GenreProduit = TypeProduitNorvik::PZV_KIV;
  Hote->GenreApplication = TypeGenreApplicationNorvik::GAN_Relais;
  Hote->Version = TypeVersion::Create({2026, 1, 4});
  Hote->StrVersion = u"2026.1.4"_s;
  Hote->PaysDeDistribution = TypePaysDistribution::SUISSE;
  Hote->NomFichier = u"base.kiv"_s;
  Hote->Host = u"serveur-école"_s;
  Hote->PortTCP = 49300;
  Hote->IdentServeurDonnees = 4000000000u;
  Hote->NomPlanning = u"Emploi du temps & <salles>"_s;
  Hote->IdentifiantBase = u"B-17"_s;
  Hote->EstUneBaseClient = true;
  Hote->UrlsEspaces = {u"https://a.example/"_s, u"https://b.example/"_s};
  return Hote;
}

// AEnfants goes in as raw markup without escaping, so the caller decides whether the result is
// well formed.
TBytes Payload(const String& AEnfants) {
  return (u"<?xml version=\"1.0\"?><HostServeur>"_s + AEnfants + u"</HostServeur>"_s).toUtf8();
}

// Enough elements for Deserialiser to accept the payload. Tests derive their variants by textual
// replacement, so the exact spelling of each element matters: a replacement that finds nothing
// would leave the payload valid.
const String EnfantsMinimaux =
    u"<GenreProduit>PZV_KIV</GenreProduit><GenreApplication>GAN_Relais</GenreApplication>"
    "<NumeroVersion>1</NumeroVersion><NomFichier>f</NomFichier><Host>h</Host><PortTcp>80</PortTcp>"
    "<IdentServeurDonnees>7</IdentServeurDonnees><IdentifiantBase>b</IdentifiantBase>"_s;

}  // namespace

TEST(EnvoiHost, AllerRetourParLeDatagramme) {
  const TPossede<TEnvoiHostServeurAncien> Source = HoteComplet();
  TPossede<TEnvoiHostServeurAncien> Lu(new TEnvoiHostServeurAncien);
  ASSERT_TRUE(LireReponseDecouverte(ConstruireReponseDecouverte(Source->Serialiser()), *Lu));
  // The reader records which format it recognised; what Serialiser writes is read as
  // VHS_HostServeur4.
  EXPECT_EQ(Lu->VersionDeserialisation, TypeVersionHostServeur::VHS_HostServeur4);
  EXPECT_EQ(Lu->GenreProduit, Source->GenreProduit);
  EXPECT_EQ(Lu->GenreApplication, Source->GenreApplication);
  EXPECT_EQ(Lu->Version, Source->Version);
  EXPECT_EQ(Lu->StrVersion, Source->StrVersion);
  EXPECT_EQ(Lu->PaysDeDistribution, Source->PaysDeDistribution);
  EXPECT_EQ(Lu->Host, Source->Host);
  EXPECT_EQ(Lu->PortTCP, Source->PortTCP);
  EXPECT_EQ(Lu->IdentServeurDonnees, Source->IdentServeurDonnees);
  EXPECT_EQ(Lu->NomPlanning, Source->NomPlanning);
  EXPECT_TRUE(Lu->EstUneBaseClient);
  EXPECT_EQ(Lu->UrlsEspaces, Source->UrlsEspaces);
}

TEST(EnvoiHost, EcritLeGenreDeProcessDeduitDuGenreDApplication) {
  const TBytes Texte = HoteComplet()->Serialiser();
  EXPECT_TRUE(Texte.startsWith("<?xml"));
  // HoteComplet sets no process kind: the element is derived from GAN_Relais while writing.
  EXPECT_TRUE(Texte.contains("<GenreProcess>GP_Relais</GenreProcess>"));
}

TEST(EnvoiHost, ValeursParDefautEtGenreDeProcess) {
  TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  String Enfants = EnfantsMinimaux;
  // With no application kind in the payload, it is deduced from the process kind: GP_Serveur gives
  // GAN_ServeurDonnees.
  Enfants.replace(u"<GenreApplication>GAN_Relais</GenreApplication>"_s, u"<GenreProcess>GP_Serveur</GenreProcess>"_s);
  ASSERT_TRUE(Hote->Deserialiser(Payload(Enfants)));
  EXPECT_EQ(Hote->GenreApplication, TypeGenreApplicationNorvik::GAN_ServeurDonnees);
  // An absent planning name reads as three question marks, whereas an absent Windows version stays
  // empty.
  EXPECT_EQ(Hote->NomPlanning, u"???"_s);
  EXPECT_FALSE(Hote->EstUneBaseClient);
  EXPECT_TRUE(Hote->VersionWindows.isEmpty());
}

// Each payload is refused, whatever else it holds.
TEST(EnvoiHost, ChargesRefusees) {
  // Most rows spoil the minimal payload in one place. Port 65536 is one past the largest 16-bit
  // value, chopped(3) cuts into the closing root tag, and the version row appends a second,
  // non-numeric element after the valid one. The oversized row fills an otherwise optional
  // element, so its length is what gets it refused.
  const struct {
    const char* Cas;
    TBytes Payload;
  } Cas[] = {
      {"vide", TBytes()},
      {"deux octets", TBytes("<?")},
      {"pas une déclaration", (u"<HostServeur>"_s + EnfantsMinimaux + u"</HostServeur>"_s).toUtf8()},
      {"XML mal formé", Payload(EnfantsMinimaux).chopped(3)},
      {"DOCTYPE", TBytes("<?xml version=\"1.0\"?><!DOCTYPE HostServeur [<!ENTITY e \"x\">]><HostServeur/>")},
      {"sans produit", Payload(String(EnfantsMinimaux).remove(u"<GenreProduit>PZV_KIV</GenreProduit>"_s))},
      {"produit inconnu", Payload(String(EnfantsMinimaux).replace(u"PZV_KIV"_s, u"PZV_AUCUN"_s))},
      {"sans genre", Payload(String(EnfantsMinimaux).remove(u"<GenreApplication>GAN_Relais</GenreApplication>"_s))},
      {"numéro de version", Payload(EnfantsMinimaux + u"<NumeroVersion>x</NumeroVersion>"_s)},
      {"port hors plage", Payload(String(EnfantsMinimaux).replace(u">80<"_s, u">65536<"_s))},
      {"port négatif", Payload(String(EnfantsMinimaux).replace(u">80<"_s, u">-1<"_s))},
      {"sans hôte", Payload(String(EnfantsMinimaux).remove(u"<Host>h</Host>"_s))},
      {"plus de 100000 octets",
       Payload(EnfantsMinimaux + u"<VersionWindows>"_s + String(100000, u'x') + u"</VersionWindows>"_s)},
      {"sans base", Payload(String(EnfantsMinimaux).remove(u"<IdentifiantBase>b</IdentifiantBase>"_s))},
  };
  // The unaltered minimal payload must be accepted first; otherwise the refusals below would prove
  // nothing about the altered part.
  TPossede<TEnvoiHostServeurAncien> Temoin(new TEnvoiHostServeurAncien);
  ASSERT_TRUE(Temoin->Deserialiser(Payload(EnfantsMinimaux)));
  for (const auto& LCas : Cas) {
    TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
    EXPECT_FALSE(Hote->Deserialiser(LCas.Payload)) << LCas.Cas;
  }
}

// The two conversions are not inverses: GAN_AdminRelais becomes GP_AdminClientControleur, which
// converts back to GAN_AdminControleur. A kind without a process counterpart gives GP_Inconnu,
// which converts back to GAN_Indefini.
TEST(EnvoiHost, ConversionsDesGenres) {
  EXPECT_EQ(GenreProcessDepuisGenreApplication(TypeGenreApplicationNorvik::GAN_AdminRelais),
            TypeGenreProcess::GP_AdminClientControleur);
  EXPECT_EQ(GenreProcessDepuisGenreApplication(TypeGenreApplicationNorvik::GAN_Monoposte),
            TypeGenreProcess::GP_Inconnu);
  EXPECT_EQ(GenreApplicationDepuisGenreProcess(TypeGenreProcess::GP_AdminClientControleur),
            TypeGenreApplicationNorvik::GAN_AdminControleur);
  EXPECT_EQ(GenreApplicationDepuisGenreProcess(TypeGenreProcess::GP_Inconnu), TypeGenreApplicationNorvik::GAN_Indefini);
}
