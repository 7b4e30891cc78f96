#include "http/rapports/ServiceRapportErreur.h"

#include "RapportsEssai.h"
#include "objets/xml/DomXml.h"
#include "objets/xml/XMLUtils.h"

namespace {

using ServiceRapportErreur = TEssaiRapportsErreur;

TypeContenuRapportErreur ContenuAvecSecrets() {
  TypeContenuRapportErreur Contenu;
  Contenu.CodeProduit = u"KIV"_s;
  Contenu.CodePaysDistribution = u"FR"_s;
  Contenu.Version = TypeVersion::Create({4, 2, 17});
  Contenu.NomClasse = u"EAccessViolation"_s;
  Contenu.Message = u"Échec de https://alice:Secret-7@relais.test/ : Proxy-Authorization: Basic U2VjcmV0LTc="_s;
  Contenu.Commentaire = u"J'ai saisi password=Secret-7 puis <Envoyer>"_s;
  return Contenu;
}

}  // namespace

TEST_F(ServiceRapportErreur, Adresse) {
  EXPECT_EQ(UrlRapportErreur(), u"https://www.norvik.fr/rapport-erreur.php"_s);
  OptionsCommunProduits().RapportErreurTest = {false, u"https://localhost:1/rapport-erreur.php"_s};
  EXPECT_EQ(UrlRapportErreur(), u"https://www.norvik.fr/rapport-erreur.php"_s);
  OptionsCommunProduits().RapportErreurTest.urlactive = true;
  EXPECT_EQ(UrlRapportErreur(), u"https://localhost:1/rapport-erreur.php"_s);
}

// The server receives the document as XML in UTF-8, the secrets masked.
TEST_F(ServiceRapportErreur, RapportRecuParLeServeur) {
  TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  Envoyer(u"https://localhost:%1/rapport-erreur.php"_s.arg(Serveur.Port()), ContenuAvecSecrets());
  const TServeurHttpEssai::TRapportRecu Recu = Serveur.RapportRecu(30000);
  EXPECT_EQ(Recu.TypeContenu, QByteArray("application/xml; charset=\"utf-8\""));
  EXPECT_TRUE(Recu.Corps.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  for (const char* Secret : {"Secret-7", "U2VjcmV0LTc="})
    EXPECT_FALSE(Recu.Corps.contains(Secret)) << Secret;
  const IDOMElement Racine = IDOMDocument::DepuisOctets(Recu.Corps).documentElement();
  const auto Valeur = [&](const QString& AChemin) { return TXMLUtils::ValeurTexte(Racine, AChemin, {}); };
  EXPECT_EQ(Valeur(u"IdentificationErreur/Produit/@NomProduit"_s), u"KIV"_s);
  EXPECT_EQ(Valeur(u"ClassName"_s), u"EAccessViolation"_s);
  EXPECT_TRUE(Valeur(u"CauseTechnique"_s).startsWith(u"Échec de https://alice:"_s));
  EXPECT_EQ(Valeur(u"Commentaire"_s), u"J ai saisi password=******** puis  Envoyer "_s);
}

// A server whose certificate chains to no trusted root gets nothing; neither it nor a server that does not
// listen makes the sending raise.
TEST_F(ServiceRapportErreur, EchecsIgnores) {
  TServeurHttpEssai Serveur(Chemin(u"inconnu.pem"_s), Chemin(u"cle-inconnue.pem"_s));
  Envoyer(u"https://localhost:%1/rapport-erreur.php"_s.arg(Serveur.Port()), ContenuAvecSecrets());
  EXPECT_TRUE(Serveur.RapportRecu(200).Corps.isEmpty());
  Envoyer(u"https://localhost:%1/rapport-erreur.php"_s.arg(TPairEssai::PortLibre()), ContenuAvecSecrets());
}
