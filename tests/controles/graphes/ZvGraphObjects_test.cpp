/*
 * Checks the data behind the graphs without creating a graph: the ticks computed for a range, then
 * the order, text, identifiers, copies and hit rectangle of values, and the test of a point
 * against a polygon. CalculerGraduations takes its bounds and tick list by reference and changes
 * them, so its tests look at the arguments as well as the returned flag. Values are reached
 * through their series, and series through a collection, and the copy tests show which links still
 * lead back to the source.
 */
#include "controles/graphes/ZvGraphObjects.h"

#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/Leve.h"

#include "controles/graphes/EssaisGraphes.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A series of the given numbers, named "v0", "v1"…
TPossede<TSeries> Series(std::initializer_list<double> AValeurs) {
  // Both levels are created here, but only the collection is returned: the series inside is
  // reached through it. An empty list still gives one series, without values.
  TPossede<TSeries> Resultat(new TSeries);
  auto* const Serie = Resultat->Add(new TSerie);
  Integer I = 0;
  for (const double Valeur : AValeurs)
    Serie->AjouterValeurSimple(u"v"_s + String::number(I++), Valeur, clRed);
  return Resultat;
}

// Fifteen significant digits hide the last-bit noise of repeated additions: 0.1 + 0.2 prints as
// 0.3, so the dump does not depend on how a tick was summed.
String Nombre(double AValeur) { return String::number(AValeur, 'g', 15); }

}  // namespace

// The ticks of a table of ranges, compared with the expected dump (scripts/rafraichir-dispositions-html).
TEST(TEssaiDispositionGraphes, Graduations) {
  struct TCas {
    double Min, Max;
    Integer Lignes;
    bool Ajuster;
    std::initializer_list<double> Donnees;
  };
  // Some ranges come with and without adjustment, to compare the bounds left by each. Reversed
  // bounds, a range of no width and a NaN bound are there for the failing path.
  const TCas Cas[] = {
      {0, 100, 5, true, {}},
      {0, 2, 5, true, {0, 2}},
      {0, 2, 5, false, {0.5}},
      {-37, 412, 5, true, {}},
      {-37, 412, 5, false, {}},
      {0.001, 0.0042, 5, true, {0.002}},
      {1, 1E6, 2, true, {}},
      {-5, -1, 10, true, {-5}},
      {0, 1, 50, false, {0.25}},
      {3, 1, 5, true, {}},
      {0, 0, 5, true, {}},
      {NaN, 4, 5, true, {}},
      {12.5, 13.25, 5, false, {12.75}},
      {0, 7, 2, false, {7}},
  };
  String Obtenu;
  for (const TCas& LCas : Cas) {
    const TPossede<TSeries> LSeries = Series(LCas.Donnees);
    // Copies, because the call writes to its bounds. The dump then shows the range asked for
    // beside the one obtained.
    double Min = LCas.Min, Max = LCas.Max;
    // The 42 is a leftover on purpose: it would show up in the dump if the list were not emptied
    // first.
    std::vector<double> Graduations{42};
    const bool Resultat = CalculerGraduations(LSeries.Get(), Min, Max, Graduations, LCas.Lignes, LCas.Ajuster);
    Obtenu += Nombre(LCas.Min) + u".."_s + Nombre(LCas.Max) + u" lignes "_s + String::number(LCas.Lignes) +
              (LCas.Ajuster ? u" ajuste"_s : u""_s) + u" -> "_s + (Resultat ? u"vrai"_s : u"faux"_s) + u" ["_s +
              Nombre(Min) + u".."_s + Nombre(Max) + u"]"_s;
    for (const double Graduation : Graduations)
      Obtenu += u' ' + Nombre(Graduation);
    Obtenu += u'\n';
  }
  ComparerDisposition(u"graduations.txt"_s, Obtenu);
}

TEST(TEssaiGraduations, CasDeReference) {
  double Min = 0, Max = 100;
  std::vector<double> Graduations;
  // The series may be null, in which case the range alone decides. Five lines over 0..100 give a
  // step of 100 / 4 = 25.
  ASSERT_TRUE(CalculerGraduations(nullptr, Min, Max, Graduations, 5, true));
  EXPECT_EQ(Graduations, (std::vector<double>{0, 25, 50, 75, 100}));
  EXPECT_EQ(Min, 0);
  EXPECT_EQ(Max, 100);
  // A step of 0.5 would give the five lines asked for on 0..2, but with the whole numbers 0 and 2
  // as data the step stays at 1.
  const TPossede<TSeries> Entiers = Series({0, 2});
  Max = 2;
  ASSERT_TRUE(CalculerGraduations(Entiers.Get(), Min, Max, Graduations, 5, true));
  EXPECT_EQ(Graduations, (std::vector<double>{0, 1, 2}));
  // With the minimum above the maximum the call fails, and it also empties the ticks left by the
  // previous call.
  Min = 3;
  Max = 1;
  EXPECT_FALSE(CalculerGraduations(nullptr, Min, Max, Graduations, 5, true));
  EXPECT_TRUE(Graduations.empty());
}

// Ranges that no step divides: the search ends, with no tick and the range as it was.
TEST(TEssaiGraduations, PlageSansPas) {
  constexpr double Infini = std::numeric_limits<double>::infinity();
  // The width of the first range overflows to infinity, and the next three are infinite from the
  // start. The last is the smallest positive double, which gives 0 when divided by 4, so a search
  // that keeps adding or shrinking a step would not end.
  const std::pair<double, double> Plages[] = {
      {-1E308, 1E308}, {0, Infini}, {-Infini, 3}, {-Infini, Infini}, {0, std::numeric_limits<double>::denorm_min()}};
  for (const auto& [Bas, Haut] : Plages)
    for (const bool Ajuster : {true, false}) {
      double Min = Bas, Max = Haut;
      std::vector<double> Graduations{42};
      EXPECT_FALSE(CalculerGraduations(nullptr, Min, Max, Graduations, 5, Ajuster)) << Bas << ".." << Haut;
      EXPECT_TRUE(Graduations.empty());
      EXPECT_EQ(Min, Bas);
      EXPECT_EQ(Max, Haut);
    }
}

TEST(TEssaiValeursGraphe, OrdreParNombrePuisLibelle) {
  TPossede<TSerie> Serie(new TSerie);
  Serie->AjouterValeurSimple(u"b"_s, 2 + 1E-13, clRed);
  Serie->AjouterValeurSimple(u"A"_s, 2, clRed);
  Serie->AjouterValeurSimple(u"manquante"_s, NaN, clRed);
  Serie->AjouterValeurSimple(u"négative"_s, -1, clRed);
  Serie->AjouterValeurSimple(u"ab"_s, 2, clRed);
  EXPECT_FALSE(Serie->EstTrie());
  Serie->Trier();
  EXPECT_TRUE(Serie->EstTrie());
  String Ordre;
  for (const TGraphValue* Valeur : *Serie)
    Ordre += Valeur->ValName + u' ';
  // The missing value lands between -1 and 2, where a 0 would stand. The two values equal to 2 are
  // ordered by label, "A" before "ab".
  EXPECT_EQ(Ordre, u"négative manquante A ab b "_s);
  // Adding a value ends the sorted state, so Trier has to be called again after an addition.
  Serie->AjouterValeurSimple(u"z"_s, 0, clRed);
  EXPECT_FALSE(Serie->EstTrie());
}

TEST(TEssaiValeursGraphe, TexteDeLaValeur) {
  TPossede<TSerie> Serie(new TSerie);
  TGraphValue* const Valeur = Serie->AjouterValeurSimple(u"x"_s, NaN, clRed);
  struct TCas {
    double Valeur, Secours;
    String Texte;
  };
  // A backup other than 0 replaces the number, so 12 with 7 gives "7", and so does NaN with 7. A
  // value of exactly 0 keeps its "0", and a backup of 0 counts as none. Whole numbers are written
  // without decimals, others with two.
  const TCas Cas[] = {{NaN, 0, String()}, {12, 0, u"12"_s}, {12.5, 0, u"12,50"_s},
                      {12, 7, u"7"_s},    {0, 7, u"0"_s},   {NaN, 7, u"7"_s}};
  for (const TCas& LCas : Cas) {
    Valeur->ValDouble = LCas.Valeur;
    Valeur->ValDoubleBackup = LCas.Secours;
    EXPECT_EQ(Valeur->ValDoubleToString(), LCas.Texte) << LCas.Valeur << " " << LCas.Secours;
  }
}

TEST(TEssaiValeursGraphe, IdentifiantsEtCopies) {
  TPossede<TSeries> LSeries(new TSeries);
  TSerie* const Serie = LSeries->Add(new TSerie);
  LSeries->Add(new TSerie);
  EXPECT_EQ(LSeries->GetSerie(1)->GetNumero(), 1);
  Serie->FNom = u"Ventes"_s;
  Serie->AjouterValeurSimple(u"a"_s, 1, clRed);
  auto* const Ancienne = new TGraphValue;
  // The copy takes identifier 0 with it, and Add does not renumber it, so two values share that
  // identifier. The next value created gets 2, its position, and not 1.
  Ancienne->Assign(*Serie->GetValeur(0));
  Serie->Add(Ancienne);
  EXPECT_EQ(Serie->GetValeur(1)->Id(), 0);
  EXPECT_EQ(Serie->AjouterValeurSimple(u"c"_s, 3, clRed)->Id(), 2);
  EXPECT_EQ(Serie->GetValeur(2)->Serie(), Serie);
  EXPECT_LEVE(Serie->GetValeur(3), EArgumentOutOfRangeException, u"Argument hors limites"_s);
  TPossede<TSeries> Copie(new TSeries);
  Copie->Assign(*LSeries);
  ASSERT_EQ(Copie->Count(), 2);
  EXPECT_EQ(Copie->GetSerie(0)->FNom, u"Ventes"_s);
  ASSERT_EQ(Copie->GetSerie(0)->Count(), 3);
  // The copies keep the source's identifiers and series.
  EXPECT_EQ(Copie->GetSerie(0)->GetValeur(2)->Id(), 2);
  // The link to the series is copied as it is, so it leads to the source's series and may be
  // followed only while that series exists.
  EXPECT_EQ(Copie->GetSerie(0)->GetValeur(2)->Serie(), Serie);
  Integer Notifications = 0;
  // Set after the values were added, so the count covers the emptying alone: one call per value.
  Serie->OnNotification = [&](TGraphValue*, TCollectionNotification) { ++Notifications; };
  Serie->Vider();
  EXPECT_EQ(Notifications, 3);
}

TEST(TEssaiValeursGraphe, RectangleMinimal) {
  ApplicationWidgets();
  TPossede<TSerie> Serie(new TSerie);
  TGraphValue* const Valeur = Serie->AjouterValeurSimple(u"x"_s, 0, clRed);
  // Read from the platform's settings, since a fixed number would fail where the double-click
  // distance differs.
  const Integer H = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  // A rectangle without height is extended by that distance in the direction the bar would grow:
  // upwards from 50 for 0, downwards for -3. One that is already 30 pixels high is returned
  // unchanged.
  Valeur->ValRect = Rect(10, 50, 20, 50);
  EXPECT_EQ(Valeur->ValRectMin(), Rect(10, 50 - H, 20, 50));
  Valeur->ValDouble = -3;
  EXPECT_EQ(Valeur->ValRectMin(), Rect(10, 50, 20, 50 + H));
  Valeur->ValRect = Rect(10, 20, 20, 50);
  EXPECT_EQ(Valeur->ValRectMin(), Rect(10, 20, 20, 50));
}

TEST(TEssaiPolygone, BordsGaucheEtDroit) {
  const std::vector<TPoint> Carre{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  EXPECT_TRUE(PointDansPolygone(15, 15, Carre));
  // The left edge belongs to the polygon and the right edge does not, so of two squares that share
  // an edge only one claims a point on it. An empty list of points contains nothing.
  EXPECT_TRUE(PointDansPolygone(10, 15, Carre));
  EXPECT_FALSE(PointDansPolygone(20, 15, Carre));
  EXPECT_FALSE(PointDansPolygone(25, 15, Carre));
  EXPECT_FALSE(PointDansPolygone(15, 15, {}));
}
