/*
 * Checks the dot and histogram page by feeding it cells, refreshing it and reading back its
 * series, title, axis settings and pixels. Cells reach the page in two ways: SetDonnees hands the
 * source a free selection, while Colonne fills a column and marks it selected whole, which leads
 * to the distribution graphs. The page reads the shared source when Actualiser is called, so each
 * test sets its data first and looks at the graph afterwards.
 */
#include "listes/listes/statistiques/FicheGenerationGraphiquePointHisto.h"

#include "controles/graphes/ZvGraphiques.h"

#include "StatistiquesEssai.h"
#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

// AX is the column and AY the row the cell comes from; the tests number rows from 1.
TypeInfosCell Nombre(double AValeur, Integer AX, Integer AY) {
  TypeInfosCell Cellule;
  Cellule.CreateNombre(AValeur, 0, TypeAffichageZero::azDefaut, false);
  Cellule.FCellPos = TPoint{AX, AY};
  return Cellule;
}

// Sets no position, so in these tests a text is matched with a number by its rank in the column's
// list.
TypeInfosCell Texte(const String& ATexte) {
  TypeInfosCell Cellule;
  Cellule.CreateStd(ATexte, TAlignment::taLeftJustify, String());
  return Cellule;
}

// The page over a list of columns a, b and c whose cells the tests give.
class TEssaiPointHisto : public ::testing::Test {
protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is built, so this call stays ahead
    // of the page's creation.
    ApplicationWidgets();
    String Tri1, Tri2;
    FColonnes = FStats->GetColonnes(Tri1, Tri2);
    FPage = new TFormGenerationGraphiquePointHisto(nullptr, FSource);
    FPage->SetBounds(0, 0, 780, 485);
  }
  void TearDown() override { FPage->Free(); }

  // The column's cells, of the kind of the first one, the column selected whole in the list.
  void Colonne(Integer ARang, const QList<TypeInfosCell>& ACellules) {
    FColonnes[ARang]->FStatInfosCell = ACellules;
    // The first cell decides the kind for the whole column; the empty case is handled apart
    // because first() may not be called on an empty list.
    FColonnes[ARang]->FStatTypeCell = ACellules.isEmpty() ? TypeDrawCell::dwDefault : ACellules.first().FDrawCell;
    FColonnes[ARang]->Selected = true;
  }
  TSeries& Series() { return FPage->ZvGraphique->Series(); }
  // Label and number of each value of a series.
  QStringList Valeurs(Integer ASerie) {
    QStringList Resultat;
    const TSerie* const Serie = Series().GetSerie(ASerie);
    for (Integer I = 0; I < Serie->Count(); ++I)
      Resultat.append(u"%1=%2"_s.arg(Serie->GetValeur(I)->ValName).arg(Serie->GetValeur(I)->ValDoubleNoNan()));
    return Resultat;
  }
  String Titre() { return FPage->ZvGraphique->GraphStrings().GetTitle(); }

  // Declared before FSource, which is initialised from it: members are built in declaration order.
  // The raw pointer gives access to the test class behind the interface.
  TStatsEssai* FStats = Creer<TStatsEssai>(QStringList{u"a"_s, u"b"_s, u"c"_s});
  IRef<IDataSourceListe> FSource{FStats};
  QList<TAbstractInfoColonneBase*> FColonnes;
  TFormGenerationGraphiquePointHisto* FPage = nullptr;
};

}  // namespace

// Ten selected numbers: three dot series of the sorted values dealt in turn, abscissae every three.
TEST_F(TEssaiPointHisto, NuageDeLaSelection) {
  QList<TypeInfosCell> Cellules;
  for (const double Valeur : {9, 2, 7, 4, 10, 1, 8, 3, 6, 5})
    Cellules.append(Nombre(Valeur, 1, Integer(Cellules.size()) + 1));
  Cellules.append(Nombre(100, 2, 1));
  FSource->SetDonnees(-1, &Cellules);
  FPage->Actualiser();
  ASSERT_EQ(Series().Count(), 3);
  // The sorted value of rank r goes to series r mod 3: 1, 4, 7 and 10 have ranks 0, 3, 6 and 9, so
  // they land in series 0.
  EXPECT_EQ(Valeurs(0), (QStringList{u"1=1"_s, u"4=4"_s, u"7=7"_s, u"10=10"_s}));
  EXPECT_EQ(Valeurs(2), (QStringList{u"3=3"_s, u"6=6"_s, u"9=9"_s}));
  QStringList Abscisses;
  for (const TZvDrawGraphique::TAbscisse& Abscisse : FPage->ZvGraphique->GetAbscisses())
    Abscisses.append(Abscisse.AbsText);
  // The label is the end of each full group of three, so the last abscissa reads 12 although
  // series 0 has just the value 10 there.
  EXPECT_EQ(Abscisses, (QStringList{u"3"_s, u"6"_s, u"9"_s, u"12"_s}));
  EXPECT_EQ(Titre(), u"Nuage des valeurs de points de \"Sélection personnalisée\""_s);
  EXPECT_TRUE(FPage->AvecResultats());
}

TEST_F(TEssaiPointHisto, RepartitionDesTextes) {
  Colonne(0, {Texte(u"a"_s), Texte(u"b"_s), Texte(u"a"_s), Texte(String())});
  FPage->Actualiser();
  ASSERT_EQ(Series().Count(), 1);
  // Each label carries its number of occurrences; the fourth cell, an empty text, gets no bar.
  EXPECT_EQ(Valeurs(0), (QStringList{u"a=2"_s, u"b=1"_s}));
  EXPECT_EQ(FPage->ZvGraphique->GraphAxisOptions().GetMinOrd(), 0);
  EXPECT_FALSE(FPage->ZvGraphique->GraphAxisOptions().GetAutoOrds());
  EXPECT_EQ(Titre(), u"Répartition de \"a\""_s);
}

// Numbers against repeated numbers: their sums, sorted, with the mean; against texts: counts per text.
TEST_F(TEssaiPointHisto, DeuxColonnes) {
  Colonne(0, {Nombre(5, 0, 1), Nombre(1, 0, 2), Nombre(2, 0, 3), Nombre(4, 0, 4), Nombre(3, 0, 5)});
  Colonne(1, {Nombre(10, 1, 1), Nombre(20, 1, 2), Nombre(10, 1, 3), Nombre(30, 1, 4), Nombre(20, 1, 5)});
  FPage->Actualiser();
  ASSERT_EQ(Series().Count(), 1);
  // Pairs by rank give 10: 5 + 2 = 7, 20: 1 + 3 = 4 and 30: 4. Bars go by ascending sum, and 20
  // stays ahead of 30 on the tie.
  EXPECT_EQ(Valeurs(0), (QStringList{u"20=4"_s, u"30=4"_s, u"10=7"_s}));
  EXPECT_TRUE(Series().GetSerie(0)->FAfficherMoyenne);
  EXPECT_EQ(Titre(), u"Répartition des valeurs de \"a\" par \"b\""_s);

  Colonne(1, {Texte(u"x"_s), Texte(u"y"_s), Texte(u"x"_s), Texte(u"y"_s), Texte(u"x"_s)});
  FPage->Actualiser();
  ASSERT_EQ(Series().Count(), 2);
  EXPECT_EQ(Series().GetSerie(0)->FNom, u"x"_s);
  // A label joins the text and the number, and the value is a count: x faces 5, 2 and 3, once
  // each, listed in ascending order.
  EXPECT_EQ(Valeurs(0), (QStringList{u"x - 2=1"_s, u"x - 3=1"_s, u"x - 5=1"_s}));
  EXPECT_EQ(Series().GetSerie(1)->FCouleur, CouleursStatistiques[1]);
  EXPECT_EQ(Titre(), u"Répartition de \"a\" par \"b\""_s);
}

TEST_F(TEssaiPointHisto, LongueursDifferentesEtMonnaie) {
  Colonne(0, {Nombre(5, 0, 1), Nombre(1, 0, 2), Nombre(2, 0, 3), Nombre(4, 0, 4)});
  Colonne(1, {Nombre(10, 1, 1), Nombre(20, 1, 2), Nombre(10, 1, 3), Nombre(30, 1, 4), Nombre(20, 1, 5)});
  FPage->Actualiser();
  // Four cells cannot be paired with five, so the page draws nothing and its title asks for
  // another selection.
  EXPECT_EQ(Series().Count(), 0);
  EXPECT_EQ(Titre(), u"Sélectionner une colonne en ordonnée contenant des valeurs numériques"_s);
  EXPECT_FALSE(FPage->AvecResultats());

  TypeInfosCell Dollars;
  Dollars.CreateMonetaire(12, 2, u"$"_s, false);
  // Without this the single amount would face the five cells of the other column, again two
  // unequal lengths.
  FColonnes[1]->Selected = false;
  Colonne(0, {Dollars});
  FPage->Actualiser();
  EXPECT_TRUE(FPage->FormaterOrdonnee(12).contains(u"€"_s));
}

// Nine equal numbers give three dot series piled at each abscissa: each pile shows a disc in the series
// colour around its dots; spread values show none.
TEST_F(TEssaiPointHisto, PointsSuperposes) {
  // Counts the clearly red pixels in a square of 31 by 31, or 961 pixels, centred on the dot.
  const auto Rouges = [](const QImage& AImage, const TRect& ADot) {
    const TPoint Centre{(ADot.Left + ADot.Right) / 2, (ADot.Top + ADot.Bottom) / 2};
    Integer Nombre = 0;
    for (Integer Y = Centre.Y - 15; Y <= Centre.Y + 15; ++Y)
      for (Integer X = Centre.X - 15; X <= Centre.X + 15; ++X) {
        const QRgb P = AImage.pixel(X, Y);
        if (qRed(P) > 200 && qGreen(P) < 60 && qBlue(P) < 60) ++Nombre;
      }
    return Nombre;
  };
  // A step of 0 gives nine times 5; a step of 50 gives 5, 55, 105 and so on, so the three dots of
  // an abscissa lie apart.
  for (const double Pas : {0.0, 50.0}) {
    QList<TypeInfosCell> Cellules;
    for (Integer I = 0; I < 9; ++I)
      Cellules.append(Nombre(5 + Pas * I, 1, I + 1));
    FSource->SetDonnees(-1, &Cellules);
    FPage->Actualiser();
    ASSERT_EQ(Series().Count(), 3);
    // The drawing must precede the reads below, so that the image and the dot rectangles belong to
    // the same pass and share its coordinates.
    FPage->ZvGraphique->RebuildBuffer(780, 420);
    const QImage Image = FPage->ZvGraphique->Buffer().Image();
    for (Integer Rang = 0; Rang < 3; ++Rang) {
      const TRect Point = Series().GetSerie(0)->GetValeur(Rang)->ValRect;
      ASSERT_FALSE(Point.IsEmpty());
      if (Pas == 0)
        EXPECT_GT(Rouges(Image, Point), 200) << Rang;
      else
        EXPECT_LT(Rouges(Image, Point), 60) << Rang;
    }
  }
}
