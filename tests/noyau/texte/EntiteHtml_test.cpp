/*
 * Checks the HTML entity table in both directions, from name to character and back to the named
 * form, then the life of the shared table behind GetEntitesHtml.
 */
#include "noyau/texte/EntiteHtml.h"

#include <gtest/gtest.h>

namespace {

TEST(EntiteHtml, NomsEtCaracteres) {
  const TEntitesHtml& Html = GetEntitesHtml();
  struct Cas {
    String Nom;
    Cardinal Caractere;
  };
  // The code points are those of HTML 4: rang is U+232A here, where HTML 5 has U+27E9.
  const Cas Table[] = {{u"quot"_s, 34},      {u"nbsp"_s, 0xA0},   {u"eacute"_s, 0xE9}, {u"yuml"_s, 0xFF},
                       {u"OElig"_s, 0x152},  {u"Alpha"_s, 0x391}, {u"alpha"_s, 0x3B1}, {u"euro"_s, 0x20AC},
                       {u"image"_s, 0x2111}, {u"rang"_s, 0x232A}, {u"diams"_s, 0x2666}};
  for (const Cas& C : Table) {
    IEntiteSgml Entite;
    ASSERT_TRUE(Html.TryChercherEntiteParNom(C.Nom, Entite)) << C.Nom.toStdString();
    EXPECT_EQ(Entite->GetCaractere(), C.Caractere) << C.Nom.toStdString();
    EXPECT_EQ(Html.ChercherEntiteParCaractere(C.Caractere)->GetFormeNommee(), u'&' + C.Nom + u';');
  }
  IEntiteSgml Entite;
  // HTML 4 does not define apos, and names are case-sensitive, so EURO is not euro. A character
  // without a name falls back to its decimal form.
  EXPECT_FALSE(Html.TryChercherEntiteParNom(u"apos"_s, Entite));
  EXPECT_FALSE(Html.TryChercherEntiteParNom(u"EURO"_s, Entite));
  EXPECT_EQ(Html.ChercherEntiteParCaractere(39)->GetFormeNommee(), u"&#39;"_s);
}

TEST(EntiteHtml, TablePartageeRefaiteApresFinalisation) {
  const TEntitesHtml* Premiere = &GetEntitesHtml();
  EXPECT_EQ(&GetEntitesHtml(), Premiere);
  // Premiere must not be read after this call; the next GetEntitesHtml has to supply a filled
  // table again.
  TEntitesHtmlParDefaut::Finaliser();
  IEntiteSgml Entite;
  EXPECT_TRUE(GetEntitesHtml().TryChercherEntiteParNom(u"hearts"_s, Entite));
}

}  // namespace
