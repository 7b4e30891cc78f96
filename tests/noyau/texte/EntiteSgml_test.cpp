/*
 * Checks entity lookup by character and by name, on the base table, on the XML one and on a table
 * extended by the test. A lookup by character yields an entity even when no name is registered,
 * with the numeric form standing in for the name. A lookup by name also accepts numeric
 * references, and either reports failure or throws.
 */
#include "noyau/texte/EntiteSgml.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Gives the tests access to the inherited AjouterEntite, so that they can register names
// themselves.
class TEntitesEssai final : public TEntitesSgml {
public:
  void Ajouter(Cardinal ACaractere, const String& ANom) { AjouterEntite(ACaractere, ANom); }
};

TEST(EntiteSgml, ParCaractere) {
  const TEntitesSgml Sgml;
  EXPECT_EQ(Sgml.ChercherEntiteParCaractere(38)->GetFormeNommee(), u"&amp;"_s);
  const IEntiteSgml E = Sgml.ChercherEntiteParCaractere(233);
  EXPECT_EQ(E->GetFormeNommee(), u"&#233;"_s);
  EXPECT_EQ(E->GetFormeNumerique(), u"&#233;"_s);
  EXPECT_EQ(E->GetTexte(), u"é"_s);
  EXPECT_EQ(Sgml.ChercherEntiteParCaractere(0x1F600)->GetTexte(), u"\U0001F600"_s);
  EXPECT_EQ(Sgml.ChercherEntiteParCaractere(39)->GetFormeNommee(), u"&#39;"_s);
  EXPECT_EQ(TEntitesXml().ChercherEntiteParCaractere(39)->GetFormeNommee(), u"&apos;"_s);
}

TEST(EntiteSgml, ParNom) {
  const TEntitesXml Xml;
  struct Cas {
    String Nom;
    Cardinal Caractere;
  };
  // After '#' the number may be decimal or carry a hexadecimal prefix, x, X, $ or 0x: 41 is then 4
  // * 16 + 1 = 65. A leading blank and a plus sign are accepted.
  const Cas Trouves[] = {{u"lt"_s, 60},
                         {u"apos"_s, 39},
                         {u"#65"_s, 65},
                         {u"#x41"_s, 65},
                         {u"#X41"_s, 65},
                         {u"#$41"_s, 65},
                         {u"#0x41"_s, 65},
                         {u"# +65"_s, 65},
                         // Not a character: U+FFFD.
                         {u"#xD800"_s, 0xFFFD},
                         {u"#x110000"_s, 0xFFFD},
                         {u"#4294967295"_s, 0xFFFD}};
  for (const Cas& C : Trouves) {
    IEntiteSgml E;
    ASSERT_TRUE(Xml.TryChercherEntiteParNom(C.Nom, E)) << C.Nom.toStdString();
    EXPECT_EQ(E->GetCaractere(), C.Caractere) << C.Nom.toStdString();
  }
  EXPECT_EQ(Xml.ChercherEntiteParNom(u"#xD800"_s)->GetTexte(), u"\uFFFD"_s);
  // 4294967296 is 2^32 and no longer fits in 32 bits, so the lookup fails, whereas 4294967295 fits
  // and becomes U+FFFD.
  for (const String& Nom : {u"LT"_s, u"#4294967296"_s, u"#"_s, u"#x"_s, u"#-1"_s, u"#12a"_s, String()}) {
    // Starts with a real entity to show that a failed lookup resets the output to null.
    IEntiteSgml E = Xml.ChercherEntiteParCaractere(1);
    EXPECT_FALSE(Xml.TryChercherEntiteParNom(Nom, E)) << Nom.toStdString();
    EXPECT_EQ(E, nullptr);
  }
  EXPECT_LEVE(Xml.ChercherEntiteParNom(u"foo"_s), Exception, u"L'entité 'foo' est inconnue"_s);
}

TEST(EntiteSgml, EnregistrerDeuxFoisEstRefuse) {
  TEntitesEssai Table;
  Table.Ajouter(233, u"eacute"_s);
  EXPECT_EQ(Table.ChercherEntiteParNom(u"eacute"_s)->GetFormeNommee(), u"&eacute;"_s);
  EXPECT_EQ(Table.ChercherEntiteParCaractere(233)->GetFormeNommee(), u"&eacute;"_s);
  // Characters and names must each be unique: 233 was added above, and amp comes with the base
  // table.
  EXPECT_THROW(Table.Ajouter(233, u"autre"_s), EListError);
  EXPECT_THROW(Table.Ajouter(234, u"amp"_s), EListError);
}

}  // namespace
