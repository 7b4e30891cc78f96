/*
 * Feeds typed text and prepared cells to ParserCellules and checks which row is picked and by
 * which method. Textes and Nombres build the cell lists with rows numbered from 1, and the
 * result's Index is compared with that row number. One test covers the best match for texts,
 * numbers and dates, the other covers input that matches nothing.
 */
#include "gui/listes/parseur/ParseurListe.h"

#include "plateforme/DateHeure.h"

#include <gtest/gtest.h>

namespace {

QList<TypeInfosCell> Textes(std::initializer_list<const char16_t*> ATextes) {
  QList<TypeInfosCell> Cellules;
  Integer Rang = 1;
  for (const char16_t* Texte : ATextes) {
    TypeInfosCell Cellule;
    Cellule.CreateStd(String::fromUtf16(Texte), TAlignment::taLeftJustify, String());
    Cellule.FCellPos = {0, Rang++};
    Cellules.append(Cellule);
  }
  return Cellules;
}

QList<TypeInfosCell> Nombres(std::initializer_list<double> AValeurs) {
  QList<TypeInfosCell> Cellules;
  Integer Rang = 1;
  for (double Valeur : AValeurs) {
    TypeInfosCell Cellule;
    Cellule.CreateNombre(Valeur, 0, TypeAffichageZero::azDefaut, false);
    Cellule.FCellPos = {0, Rang++};
    Cellules.append(Cellule);
  }
  return Cellules;
}

struct CasParseur {
  const char16_t* Saisie;
  QList<TypeInfosCell> Cellules;
  TypeDrawCell Genre;
  TypeMethodeParseur Methode;
  Integer Index;
};

TEST(ParseurListe, MeilleureLigne) {
  const QList<TypeInfosCell> Grecs = Textes({u"alpha", u"bêta", u"gamma"});
  const QList<TypeInfosCell> Dizaines = Nombres({10, 20, 30});
  const TDateTime Mai = EncodeDate(2024, 5, 1);
  QList<TypeInfosCell> Dates;
  // Each row takes the day as its number, so an expected Index of 12 shows that the row number is
  // returned, not the place in the list. 1 May plus 11 days is 12 May.
  for (Integer Jour : {3, 12, 20}) {
    TypeInfosCell Cellule;
    Cellule.CreateDate(Mai + (Jour - 1), {}, TDateTime());
    Cellule.FCellPos = {0, Jour};
    Dates.append(Cellule);
  }
  // "BÉ" finds "bêta" despite case and accent. Without a prefix match, order decides: "bz" falls
  // between "bêta" and "gamma" and takes row 2. Numbers and dates without an equal take the next
  // higher value, so 25 gives 30 and day 13 gives day 20, though 12 is nearer. Above all values,
  // 40 ends on the last row with apPire.
  const CasParseur Cas[] = {
      {u"BÉ", Grecs, TypeDrawCell::dwTexte, TypeMethodeParseur::apStartsWith, 2},
      {u"bz", Grecs, TypeDrawCell::dwTexte, TypeMethodeParseur::apOrd, 2},
      {u"zzz", Grecs, TypeDrawCell::dwTexte, TypeMethodeParseur::apOrd, 3},
      {u"20", Dizaines, TypeDrawCell::dwNombre, TypeMethodeParseur::apValeur, 2},
      {u"25", Dizaines, TypeDrawCell::dwNombre, TypeMethodeParseur::apValeurPresque, 3},
      {u"40", Dizaines, TypeDrawCell::dwNombre, TypeMethodeParseur::apPire, 3},
      {u"12", Dates, TypeDrawCell::dwDate, TypeMethodeParseur::apValeur, 12},
      {u"13", Dates, TypeDrawCell::dwDate, TypeMethodeParseur::apValeurPresque, 20},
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
  QList<TypeInfosCell> Vides = Textes({u"", u""});
  // Empty input, lone separators, control characters and a number of 300 digits must all come back
  // as apPire rather than raise.
  for (const String& Saisie : {String(), u"1/"_s, u"/2"_s, u"--"_s, u"\u0001\u0002"_s, String(300, u'9')}) {
    TMatchParse Resultat;
    EXPECT_NO_THROW(Resultat = ParserCellules(Saisie, Vides, TypeDrawCell::dwTexte));
    EXPECT_EQ(Resultat.Methode, TypeMethodeParseur::apPire) << Saisie.toStdString();
  }
  QList<TypeInfosCell> Aucune;
  // With no cells there is no row to name, so Index is -1 and must be checked before it is used as
  // a row.
  EXPECT_EQ(ParserCellules(u"a"_s, Aucune, TypeDrawCell::dwTexte).Index, -1);
}

}  // namespace
