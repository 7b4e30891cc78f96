/*
 * Feeds sets of cells to a statistics object and checks what it works out: functions by kind,
 * column and level, and groups of cells under a caption. The fixture holds one TStatsEssai through
 * two interfaces: Calculer hands the cells in through FSource, and the tests read groups,
 * positions, texts and data through FAcces. A new call to Calculer replaces the earlier results,
 * so one test can run several cases in turn. Positions in a group are indexes into the list handed
 * in.
 */
#include "listes/listes/statistiques/StatistiquesListe.h"

#include "StatistiquesEssai.h"

#include "plateforme/DateHeure.h"
#include "plateforme/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The column goes into the cell's position and the level into the cell itself; these are what
// CalculerFonctions filters on.
TypeInfosCell Nombre(double AValeur, Integer AColonne = 1, Integer ALevel = 0) {
  TypeInfosCell Cellule;
  Cellule.CreateNombre(AValeur, 0, TypeAffichageZero::azDefaut, false);
  Cellule.FCellPos = TPoint{AColonne, 1};
  Cellule.Level = ALevel;
  return Cellule;
}

TypeInfosCell Texte(const String& ATexte) {
  TypeInfosCell Cellule;
  Cellule.CreateStd(ATexte, TAlignment::taLeftJustify, String());
  return Cellule;
}

TypeInfosCell Date(Word AAnnee, Word AMois, Word AJour) {
  TypeInfosCell Cellule;
  Cellule.CreateDate(EncodeDate(AAnnee, AMois, AJour), {}, TDateTime(0));
  return Cellule;
}

TypeInfosCell Heure(Word AHeure, Word AMinute, Word ASeconde = 0) {
  TypeInfosCell Cellule;
  Cellule.CreateTime(EncodeTime(AHeure, AMinute, ASeconde, 0));
  return Cellule;
}

class TEssaiStatistiquesListe : public ::testing::Test {
protected:
  void Calculer(const QList<TypeInfosCell>& ACellules) { FSource->SetDonnees(-1, &ACellules); }
  QStringList Libelles() {
    QStringList Resultat;
    for (const TGroupedValues& Groupe : FAcces->GetValeursGroupees())
      Resultat.append(Groupe.FCaption);
    return Resultat;
  }
  QStringList Textes(TFuncResult& AResultat) {
    QStringList Resultat;
    for (TypeInfosCell& Cellule : AResultat)
      Resultat.append(Cellule.ToString(TypeInfoCellExport::iceStat));
    return Resultat;
  }

  // FAcces is obtained from FSource, so FSource must stay declared first. No titles are given, so
  // the source has no columns and the cells come from Calculer alone.
  IRef<IDataSourceListe> FSource{Creer<TStatsEssai>(QStringList())};
  IRef<IDataAccess> FAcces{Interroger<IDataAccess>(FSource)};
};

}  // namespace

TEST_F(TEssaiStatistiquesListe, FonctionsParGenreColonneEtNiveau) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  // Column 0 holds -4, -1 and -7, with -1 alone at level 2, so level 1 sums to -11 and all levels
  // to -12.
  Calculer({Nombre(-4, 0, 1), Nombre(-1, 0, 2), Nombre(-7, 0, 1), Nombre(NaN, 0, 1), Nombre(10, 3, 1), Texte(u"a"_s)});
  const TXiStatsData& Donnees = FAcces->GetDonnees();
  // All five number cells are counted here, the NaN included, whereas the count function below
  // gives 4 over all columns.
  EXPECT_EQ(Donnees.NombreParType(TypeDrawCell::dwNombre), 5);
  EXPECT_EQ(Donnees.NombreParType(TypeDrawCell::dwTexte), 0);
  struct Cas {
    Integer Colonne;
    Integer Niveau;
    QStringList Attendu;  // min, max, sum, average, count
  };
  // Negative numbers only: the maximum is the one closest to zero; the NaN is left out; column 0 is a column
  // of its own.
  for (const Cas& LCas : {Cas{0, -1, {u"-7"_s, u"-1"_s, u"-12,00"_s, u"-4,00"_s, u"3"_s}},
                          Cas{0, 1, {u"-7"_s, u"-4"_s, u"-11,00"_s, u"-5,50"_s, u"2"_s}},
                          Cas{3, -1, {u"10"_s, u"10"_s, u"10,00"_s, u"10,00"_s, u"1"_s}},
                          Cas{-1, -1, {u"-7"_s, u"10"_s, u"-2,00"_s, u"-0,50"_s, u"4"_s}}}) {
    TFuncResult Resultat;
    ASSERT_TRUE(Donnees.CalculerFonctions(TypeDrawCell::dwNombre, LCas.Colonne, LCas.Niveau, Resultat));
    EXPECT_EQ(Textes(Resultat), LCas.Attendu) << LCas.Colonne << " " << LCas.Niveau;
  }
  TFuncResult Resultat;
  // No number lies in column 5 and no text is counted, so both calls answer false, and the results
  // then read as 0.
  EXPECT_FALSE(Donnees.CalculerFonctions(TypeDrawCell::dwNombre, 5, -1, Resultat));
  EXPECT_FALSE(Donnees.CalculerFonctions(TypeDrawCell::dwTexte, -1, -1, Resultat));
  EXPECT_EQ(Textes(Resultat), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
}

TEST_F(TEssaiStatistiquesListe, SommesParGenre) {
  TypeInfosCell Coche;
  Coche.CreateCoche(TypeCocheSelec::csCocheVerteAvecCadre, false);
  TypeInfosCell Vide;
  Vide.CreateCoche(TypeCocheSelec::csCocheVideAvecCadre, false);
  TypeInfosCell Euros;
  Euros.CreateMonetaire(1.5, 2, u"€"_s, false);
  // Times add their hours and minutes apart, the seconds dropped: 10:30:59 + 11:45 = 22:15, on average 11:07:30;
  // their sum shows as a time of 0.
  Calculer({Heure(10, 30, 59), Heure(11, 45), Coche, Vide, Coche, Euros, Euros});
  // One result object serves three kinds in turn, so each call has to overwrite what the previous
  // one left.
  TFuncResult Resultat;
  const TXiStatsData& Donnees = FAcces->GetDonnees();
  ASSERT_TRUE(Donnees.CalculerFonctions(TypeDrawCell::dwTime, -1, -1, Resultat));
  // The hours give 21 and the minutes 75, which carry over to 22 hours and 15 minutes before the
  // division by two cells.
  EXPECT_DOUBLE_EQ(Resultat[std::size_t(TFuncType::ftAvg)].GetStatDouble(), (22.0 / 24 + 15.0 / 1440) / 2);
  EXPECT_EQ(Resultat[std::size_t(TFuncType::ftSum)].FDrawCell, TypeDrawCell::dwTime);
  EXPECT_EQ(Resultat[std::size_t(TFuncType::ftSum)].GetStatDouble(), 0);
  ASSERT_TRUE(Donnees.CalculerFonctions(TypeDrawCell::dwCoche, -1, -1, Resultat));
  EXPECT_EQ(Textes(Resultat)[std::size_t(TFuncType::ftSum)], u"3"_s);  // the count of boxes, ticked or not
  EXPECT_EQ(Resultat[std::size_t(TFuncType::ftMax)].FTypeCoche, TypeCocheSelec::csCocheVerteAvecCadre);
  ASSERT_TRUE(Donnees.CalculerFonctions(TypeDrawCell::dwCurrency, -1, -1, Resultat));
  EXPECT_EQ(Resultat[std::size_t(TFuncType::ftSum)].FDrawCell, TypeDrawCell::dwCurrency);
  EXPECT_DOUBLE_EQ(Resultat[std::size_t(TFuncType::ftAvg)].GetStatDouble(), 1.5);
  EXPECT_EQ(Resultat[std::size_t(TFuncType::ftSum)].FSuffix, u"€"_s);
}

TEST_F(TEssaiStatistiquesListe, SelectionVide) {
  // Fills the results first, so that the empty list has something to clear.
  Calculer({Nombre(1), Texte(u"a"_s)});
  Calculer({});
  EXPECT_TRUE(FAcces->GetValeursGroupees().isEmpty());
  EXPECT_TRUE(FAcces->GetCellulesParLibelle().empty());
  EXPECT_TRUE(FAcces->GetTextes().isEmpty());
  EXPECT_TRUE(FAcces->GetDonnees().Lignes().empty());
  EXPECT_EQ(FAcces->GetDonnees().NombreParType(TypeDrawCell::dwNombre), 0);
}

// Groups by caption, largest first, equal values in order of appearance; the positions of each group's
// cells; the eleventh group takes the first colour again.
TEST_F(TEssaiStatistiquesListe, GroupesPositionsEtCouleurs) {
  // A blank text is an empty one.
  QList<TypeInfosCell> Cellules{Texte(u"b"_s), Texte(u"a"_s), Texte(u"b"_s), Texte(String()), Texte(u" "_s)};
  // These take indexes 5 to 13 after the five cells above: fourteen cells in all, for twelve
  // groups.
  for (Integer I = 0; I < 9; ++I)
    Cellules.append(Texte(u"t%1"_s.arg(I)));
  Calculer(Cellules);
  const QList<TGroupedValues>& Groupes = FAcces->GetValeursGroupees();
  ASSERT_EQ(Groupes.size(), 12);
  // Both b and <vide> hold two cells; b comes first because it appeared first.
  EXPECT_EQ(Libelles().mid(0, 4), (QStringList{u"b"_s, u"<vide>"_s, u"a"_s, u"t0"_s}));
  EXPECT_EQ(Groupes[0].FValue, 2);
  EXPECT_EQ(Groupes[0].FType, TypeDrawCell::dwTexte);
  EXPECT_EQ(Groupes[0].FColor, CouleursStatistiques[0]);
  EXPECT_EQ(Groupes[9].FColor, CouleursStatistiques[9]);
  EXPECT_EQ(Groupes[10].FColor, CouleursStatistiques[0]);
  EXPECT_EQ(FAcces->GetCellulesParLibelle().at(u"b"_s).GetCopieTableau(), (QList<Integer>{0, 2}));
  // Blank texts are not among the texts.
  EXPECT_EQ(FAcces->GetTextes().size(), 12);
  EXPECT_EQ(FAcces->GetCellulesParLibelle().at(u"<vide>"_s).GetCopieTableau(), (QList<Integer>{3, 4}));
  // Vider drops the cells and their positions, while the groups read before it still count 12.
  FSource->Vider();
  EXPECT_TRUE(FAcces->GetCellules().isEmpty());
  EXPECT_TRUE(FAcces->GetCellulesParLibelle().empty());
  EXPECT_EQ(Groupes.size(), 12);
}

TEST_F(TEssaiStatistiquesListe, IntervallesDeNombres) {
  struct Cas {
    const char* Nom;
    QList<TypeInfosCell> Cellules;
    bool Intervalles;
  };
  // Values run from 0 to ADistinctes - 1, then start again: 31 over 60 gives 31 different values,
  // the last two seen once.
  auto Serie = [](Integer ADistinctes, Integer ANombre) {
    QList<TypeInfosCell> Resultat;
    for (Integer I = 0; I < ANombre; ++I)
      Resultat.append(Nombre(I % ADistinctes));
    return Resultat;
  };
  // The cases sit at two limits: 31 different values of 60 are more than half and give intervals,
  // 31 of 62 are exactly half and do not, and 30 are too few even when all differ.
  for (const Cas& LCas : {Cas{"31 sur 60", Serie(31, 60), true}, Cas{"31 sur 62", Serie(31, 62), false},
                          Cas{"30 sur 30", Serie(30, 30), false}}) {
    Calculer(LCas.Cellules);
    EXPECT_EQ(Libelles().first().contains(u" < X < "_s), LCas.Intervalles) << LCas.Nom;
  }
  // Bounds from zero, not from the minimum: from 5 to 105 the width is 10.
  QList<TypeInfosCell> Cellules;
  // This gives 51 different numbers, enough for intervals, and (105 - 5) / 10 gives the width.
  for (Integer I = 5; I <= 105; I += 2)
    Cellules.append(Nombre(I));
  Calculer(Cellules);
  // Groups weigh the sum of their numbers: the interval of 90 to 100 (five numbers) comes first.
  EXPECT_EQ(Libelles().first(), u"90,0 < X < 100,0"_s);
  // The last interval holds 101, 103 and 105, a sum of 309 against 475 for 91 to 99; 5, 7 and 9
  // weigh only 21 and so come last.
  EXPECT_TRUE(Libelles().contains(u"100,0 < X < 110,0"_s));
  EXPECT_EQ(Libelles().last(), u"0,0 < X < 10,0"_s);
  EXPECT_EQ(Libelles().size(), 11);
  // A negative value falls in the interval of its quotient truncated toward zero.
  Cellules = {Nombre(-3)};
  for (Integer I = 7; I <= 97; I += 2)
    Cellules.append(Nombre(I));
  Calculer(Cellules);
  // The width is again 10, and -3 / 10 truncates to 0, so index 0 joins 7 and 9 at indexes 1 and
  // 2. Rounding down would put it in an interval below zero.
  EXPECT_EQ(FAcces->GetCellulesParLibelle().at(u"0,0 < X < 10,0"_s).GetCopieTableau(), (QList<Integer>{0, 1, 2}));
}

TEST_F(TEssaiStatistiquesListe, TextesParInitiale) {
  // With 29 different texts each keeps its own group; with 30 they all fall under their first
  // letter.
  for (const Integer Distincts : {29, 30}) {
    QList<TypeInfosCell> Cellules;
    for (Integer I = 0; I < Distincts; ++I)
      Cellules.append(Texte(u"x%1"_s.arg(I)));
    Calculer(Cellules);
    EXPECT_EQ(Libelles().size(), Distincts == 30 ? 1 : 29) << Distincts;
  }
  EXPECT_EQ(Libelles(), QStringList{u"x"_s});
}

TEST_F(TEssaiStatistiquesListe, DatesEtHeures) {
  struct Cas {
    const char* Nom;
    QList<TypeInfosCell> Cellules;
    QStringList Libelles;
  };
  // Month captions are expected from the format settings, so the test does not depend on the
  // language of the month names.
  const auto& Mois = FormatSettings.ShortMonthNames;
  for (const Cas& LCas : {
           // Years 2010 and 2012, two apart, still group by month; 2010 and 2013, three apart,
           // group by year in the next case.
           Cas{"par mois", {Date(2010, 1, 5), Date(2012, 12, 5)}, {Mois[0], Mois[11]}},
           Cas{"par année", {Date(2010, 1, 5), Date(2013, 1, 5)}, {u"2010"_s, u"2013"_s}},
           // Days of different months share a group.
           Cas{"par jour", {Date(2010, 1, 5), Date(2010, 3, 5), Date(2010, 2, 7)}, {u"5"_s, u"7"_s}},
           // The minute difference is negative: by second.
           Cas{"par seconde", {Heure(10, 58, 4), Heure(11, 1, 9)}, {u"4"_s, u"9"_s}},
           Cas{"par minute", {Heure(10, 1), Heure(10, 9)}, {u"1"_s, u"9"_s}},
           Cas{"par heure", {Heure(8, 1), Heure(11, 9)}, {u"8"_s, u"11"_s}},
       }) {
    Calculer(LCas.Cellules);
    // Groups of equal weight keep the order of appearance, so the captions can be compared as a
    // list.
    EXPECT_EQ(Libelles(), LCas.Libelles) << LCas.Nom;
  }
  // Any duration groups the times by hour.
  TypeInfosCell Duree;
  Duree.CreateDuree(0.5, nullptr, TypeAffichageZero::azDefaut);
  // The same two times gave the seconds 4 and 9 above. Only the first two captions are compared,
  // which leaves out the duration's own.
  Calculer({Heure(10, 58, 4), Heure(11, 1, 9), Duree});
  EXPECT_EQ(Libelles().mid(0, 2), (QStringList{u"10"_s, u"11"_s}));
}

TEST_F(TEssaiStatistiquesListe, LibellesVides) {
  TypeInfosCell Decochee;
  Decochee.CreateCoche(TypeCocheSelec::csCocheVideAvecCadre, false);
  TypeInfosCell Cochee;
  // A grey ticked box counts as ticked and gets the caption X, like any value that is not blank
  // would get its own.
  Cochee.CreateCoche(TypeCocheSelec::csCocheGriseAvecCadre, false);
  TypeInfosCell Html;
  Html.CreateHtmlStd(u"<b>x</b>"_s);
  // 1899-12-30 is day zero of TDateTime, so that date counts as blank. The HTML cell, at index 4,
  // gives no group.
  Calculer({Texte(String()), Date(1899, 12, 30), Decochee, Cochee, Html});
  EXPECT_EQ(Libelles(), (QStringList{u"<vide>"_s, u"X"_s}));
  EXPECT_EQ(FAcces->GetCellulesParLibelle().at(u"<vide>"_s).GetCopieTableau(), (QList<Integer>{0, 1, 2}));
}
