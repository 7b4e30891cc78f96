/*
 * Checks how column descriptors are built, how a super-column is made from a first sub-column and
 * grows with others, and in which order a list of columns is sorted. The columns come from one
 * helper that derives their texts from the name, and the tests read the resulting fields directly.
 * No application or widget is set up, since only values are compared.
 */
#include "controles/controles/Type_DescriptifColonne.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// For the name "a" the texts are "a", "a court", "a long" and "a aide", so an expected value shows
// which field it was taken from.
TypeDescriptifColonne Colonne(const String& ANom, bool AVisible, Integer ARang = 0, Integer AIndexSurcolonne = 0) {
  return TypeDescriptifColonne::Create(ANom, ANom + u" court"_s, ANom + u" long"_s, ANom + u" aide"_s, AVisible, false,
                                       false, ARang, AIndexSurcolonne);
}

TEST(Type_DescriptifColonne, CreationEtSurcolonne) {
  const TypeDescriptifColonne Simple = Colonne(u"nom"_s, true, 4, 3);
  EXPECT_EQ(Simple.Couleur, clNone);
  EXPECT_EQ(Simple.InfoPelmFont, TypeInfoChar::Empty());
  EXPECT_EQ(Simple.InfoPelmFont.BkgColor, clNone);
  EXPECT_FALSE(Simple.Cumulable);

  // The flag is set on a copy, so a true Cumulable in Sur can only come from the sub-column.
  TypeDescriptifColonne Sous = Simple;
  Sous.Cumulable = true;
  const TypeDescriptifColonne Sur = TypeDescriptifColonne::CreateSurcol(u"Groupe"_s, Sous);
  // The 3 is the sub-column's IndexSurcolonne, its rank being 4; the given title goes to the two
  // captions and not to the name.
  EXPECT_EQ(Sur.Nom, u"Surcol_3"_s);
  EXPECT_EQ(Sur.LibelleCourt, u"Groupe"_s);
  EXPECT_EQ(Sur.LibelleLong, u"Groupe"_s);
  EXPECT_EQ(Sur.Hint, u"nom aide"_s);
  EXPECT_TRUE(Sur.Visible && Sur.Cumulable);
  EXPECT_EQ(Sur.Rang, 4);
  EXPECT_EQ(Sur.IndexSurcolonne, 3);
  EXPECT_FALSE(Sur.EstAutogen);
  ASSERT_EQ(Sur.Souscolonnes.size(), 1u);
  EXPECT_EQ(Sur.Souscolonnes[0].Nom, u"nom"_s);
}

// Visibility is the or of both; only an automatic super-column gathers names and titles, the hint always.
TEST(Type_DescriptifColonne, AjouterSouscolonne) {
  TypeDescriptifColonne Sur = TypeDescriptifColonne::CreateSurcol(u"G"_s, Colonne(u"a"_s, true));
  Sur.AjouterSouscolonne(Colonne(u"b"_s, false));
  EXPECT_TRUE(Sur.Visible);
  EXPECT_EQ(Sur.Nom, u"Surcol_0"_s);
  EXPECT_EQ(Sur.LibelleCourt, u"G"_s);
  EXPECT_EQ(Sur.Hint, u"a aide / b aide"_s);
  EXPECT_EQ(Sur.Souscolonnes.size(), 2u);

  // Starts hidden, so its visibility afterwards comes from the added column, the reverse of the
  // case above.
  TypeDescriptifColonne Auto = Colonne(u"a"_s, false);
  Auto.EstAutogen = true;
  Auto.AjouterSouscolonne(Colonne(u"b"_s, true));
  EXPECT_TRUE(Auto.Visible);
  EXPECT_EQ(Auto.Nom, u"a / b"_s);
  EXPECT_EQ(Auto.LibelleCourt, u"a court / b court"_s);
  EXPECT_EQ(Auto.LibelleLong, u"a long / b long"_s);
}

TEST(Type_DescriptifColonne, Trier) {
  // The input is out of order on purpose. Ranks go upwards, so c0 leads although hidden; at the
  // shared rank 1 the visible c1 passes cachee1, given before it; droite has rank 0 but ends last
  // through FixedRight.
  std::vector<TypeDescriptifColonne> Colonnes{Colonne(u"droite"_s, true, 0), Colonne(u"c2"_s, true, 2),
                                              Colonne(u"cachee1"_s, false, 1), Colonne(u"c1"_s, true, 1),
                                              Colonne(u"c0"_s, false, 0)};
  Colonnes[0].FixedRight = true;
  TUtilitaireDescriptifColonne::Trier(Colonnes);
  QStringList Ordre;
  for (const TypeDescriptifColonne& C : Colonnes)
    Ordre << C.Nom;
  EXPECT_EQ(Ordre, QStringList({u"c0"_s, u"c1"_s, u"cachee1"_s, u"c2"_s, u"droite"_s}));
  std::vector<TypeDescriptifColonne> Vide;
  TUtilitaireDescriptifColonne::Trier(Vide);
  EXPECT_TRUE(Vide.empty());
}

}  // namespace
