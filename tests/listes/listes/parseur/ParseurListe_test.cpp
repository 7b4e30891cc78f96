/*
 * Checks which row of a list a typed text leads to, and by which kind of match. Small builders
 * make grid cells from texts, numbers or amounts with a unit, PourRecherche turns them into what
 * the search reads, and ParserCellules answers a method and a row. One test goes through a table
 * of expected matches, the other feeds input that fits nothing.
 */
#include "listes/listes/parseur/ParseurListe.h"

#include "plateforme/DateHeure.h"

#include <gtest/gtest.h>

namespace {

// The cells as the grid hands them over: each read once for the search, on rows from 1.
QList<TypeCelluleParseur> PourRecherche(const QList<TypeInfosCell>& ACellules, const QList<Integer>& ALignes = {}) {
  QList<TypeCelluleParseur> Resultat;
  // The size is read before the append, so it is the index of the cell being added: without an
  // entry of ALignes there, the row is that index plus 1.
  for (TypeInfosCell Cellule : ACellules)
    Resultat.append({Cellule.FDrawCell, Cellule.FValue, Cellule.FSuffix,
                     Cellule.ToString(TypeInfoCellExport::iceParseur), 0,
                     ALignes.value(Resultat.size(), Integer(Resultat.size()) + 1)});
  return Resultat;
}

QList<TypeCelluleParseur> Textes(std::initializer_list<const char16_t*> ATextes) {
  QList<TypeInfosCell> Lues;
  for (const char16_t* Texte : ATextes)
    Lues.emplace_back().CreateStd(String::fromUtf16(Texte), TAlignment::taLeftJustify, String());
  return PourRecherche(Lues);
}

// Amounts with a unit, as "12a": the value and its text part.
QList<TypeCelluleParseur> ValeursEtTextes(std::initializer_list<std::pair<double, const char16_t*>> ACellules) {
  QList<TypeInfosCell> Lues;
  for (const auto& [Valeur, Texte] : ACellules)
    Lues.emplace_back().CreateValTexte(Valeur, String::fromUtf16(Texte), String(), 0, TypeAffichageZero::azDefaut);
  return PourRecherche(Lues);
}

QList<TypeCelluleParseur> Nombres(std::initializer_list<double> AValeurs) {
  QList<TypeInfosCell> Lues;
  for (double Valeur : AValeurs)
    Lues.emplace_back().CreateNombre(Valeur, 0, TypeAffichageZero::azDefaut, false);
  return PourRecherche(Lues);
}

// Genre has to agree with the builder of Cellules, as dwNombre does with Nombres; Index is the
// expected row.
struct CasParseur {
  const char16_t* Saisie;
  QList<TypeCelluleParseur> Cellules;
  TypeDrawCell Genre;
  TypeMethodeParseur Methode;
  Integer Index;
};

// A number or date without an equal goes to the next one above, not to the nearest: "13" answers
// 20 though 12 is closer. Past the end, "40" gives the last row as apPire.
TEST(ParseurListe, MeilleureLigne) {
  const QList<TypeCelluleParseur> Grecs = Textes({u"alpha", u"bêta", u"gamma"});
  const QList<TypeCelluleParseur> Dizaines = Nombres({10, 20, 30});
  const TDateTime Mai = EncodeDate(2024, 5, 1);
  QList<TypeInfosCell> Jours;
  for (Integer Jour : {3, 12, 20})
    Jours.emplace_back().CreateDate(Mai + (Jour - 1), {}, TDateTime());
  // Rows equal to the days show that the answer is the cell's own row, not its position: "12" is
  // the second date and gives 12.
  const QList<TypeCelluleParseur> Dates = PourRecherche(Jours, {3, 12, 20});
  // Three rows share the value 12: alone it stops at the first, row 2, while "12C" reaches row 4
  // by its unit.
  const QList<TypeCelluleParseur> Mesures =
      ValeursEtTextes({{10, u"a"}, {12, u"a"}, {12, u"b"}, {12, u"c"}, {15, u"a"}});
  const CasParseur Cas[] = {
      {u"BÉ", Grecs, TypeDrawCell::dwTexte, TypeMethodeParseur::apStartsWith, 2},
      {u"bz", Grecs, TypeDrawCell::dwTexte, TypeMethodeParseur::apOrd, 2},
      {u"zzz", Grecs, TypeDrawCell::dwTexte, TypeMethodeParseur::apOrd, 3},
      {u"20", Dizaines, TypeDrawCell::dwNombre, TypeMethodeParseur::apValeur, 2},
      {u"25", Dizaines, TypeDrawCell::dwNombre, TypeMethodeParseur::apValeurPresque, 3},
      {u"40", Dizaines, TypeDrawCell::dwNombre, TypeMethodeParseur::apPire, 3},
      {u"12", Dates, TypeDrawCell::dwDate, TypeMethodeParseur::apValeur, 12},
      {u"13", Dates, TypeDrawCell::dwDate, TypeMethodeParseur::apValeurPresque, 20},
      {u"12b", Mesures, TypeDrawCell::dwValTexte, TypeMethodeParseur::apStartsWith, 3},
      {u"12C", Mesures, TypeDrawCell::dwValTexte, TypeMethodeParseur::apStartsWith, 4},
      {u"12", Mesures, TypeDrawCell::dwValTexte, TypeMethodeParseur::apValeur, 2},
      {u"13a", Mesures, TypeDrawCell::dwValTexte, TypeMethodeParseur::apValeurTextePresque, 5},
      {u"alphabetiquement-plus-long", Textes({u"alphabetiquement-plus", u"alphabetiquement-plus-long-encore"}),
       TypeDrawCell::dwTexte, TypeMethodeParseur::apStartsWith, 1},
  };
  for (CasParseur C : Cas) {
    const TMatchParse Resultat = ParserCellules(String::fromUtf16(C.Saisie), C.Cellules, C.Genre);
    const std::string Nom = String::fromUtf16(C.Saisie).toStdString();
    EXPECT_EQ(Resultat.Methode, C.Methode) << Nom;
    EXPECT_EQ(Resultat.Index, C.Index) << Nom;
  }
}

TEST(ParseurListe, RienNeConvientSansException) {
  const QList<TypeCelluleParseur> Vides = Textes({u"", u""});
  for (const String& Saisie : {String(), u"1/"_s, u"/2"_s, u"--"_s, u"\u0001\u0002"_s, String(300, u'9')}) {
    TMatchParse Resultat;
    EXPECT_NO_THROW(Resultat = ParserCellules(Saisie, Vides, TypeDrawCell::dwTexte));
    EXPECT_EQ(Resultat.Methode, TypeMethodeParseur::apPire) << Saisie.toStdString();
  }
  // Without cells there is no row to fall back on, hence -1.
  EXPECT_EQ(ParserCellules(u"a"_s, {}, TypeDrawCell::dwTexte).Index, -1);
}

}  // namespace
