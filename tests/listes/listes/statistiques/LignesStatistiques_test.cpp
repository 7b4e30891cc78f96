/*
 * Builds statistics rows with TXiLignesAffichage and checks how TInfoColStat columns show them.
 * Construire takes levels, titles and source columns, and a callback gives five results per source
 * column and level. Calculer, the usual callback, answers with texts that name its own arguments,
 * so a misplaced result shows at once in the expected lists. A block takes six ranks, a header and
 * five functions, so headers stand at ranks 1, 7, 13 and so on. The columns are built on the
 * shared FLignes, so Construire must run before a test reads their cells.
 */
#include "listes/listes/statistiques/LignesStatistiques.h"

#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

// Results that say their column, level and function: the minimum of number column 2 at level 1 is "2/1/0".
bool Calculer(TypeDrawCell AKind, Integer AIndex, Integer ALevel, TFuncResult& AResultat) {
  // Only dates at level 2 are refused; a number column still answers there, which keeps the block
  // of level 2 in BlocsParNiveau.
  if (AKind == TypeDrawCell::dwDate && ALevel == 2) return false;
  for (Integer F = 0; F < 5; ++F) {
    AResultat[std::size_t(F)].CreateStd(u"%1/%2/%3"_s.arg(AIndex).arg(ALevel).arg(F), TAlignment::taRightJustify,
                                        String());
    // The position tells column and function too: function 0 of column 2 gives {2, 10}, which
    // UnBloc reads back from the cell.
    AResultat[std::size_t(F)].FCellPos = TPoint{AIndex, 10 + F};
  }
  return true;
}

class TEssaiStatistiques : public ::testing::Test {
protected:
  TInfoColStat* Colonne(TypeDrawCell AType, Integer AIndex) {
    // The count is passed before it grows, so the first column gets 0; TitresParGenre expects this
    // number as the column's name.
    auto* const LColonne = new TInfoColStat(AType, *FLignes, AIndex, FNombreColonnes);
    ++FNombreColonnes;
    FColonnes.emplace_back(LColonne);
    return LColonne;
  }
  // The texts of a column, row by row in display order.
  QStringList Textes(TInfoColStat* AColonne) {
    QStringList Resultat;
    for (Integer Rang = 1; Rang <= FLignes->GetNombreLignesTriees(); ++Rang) {
      TListKivDrawState Etat;
      TypeInfosCell Cellule;
      // A check that does not stop the test: a refused cell still adds a text, so rank n stays at
      // index n - 1.
      EXPECT_TRUE(AColonne->GetInfosCell(FLignes->GetNumeroAuRang(Rang), Etat, Cellule));
      Resultat.append(Cellule.ToString(TypeInfoCellExport::iceDefault));
    }
    return Resultat;
  }

  TPossede<TXiLignesAffichage> FLignes{Creer<TXiLignesAffichage>()};
  Integer FNombreColonnes = 0;
  // Declared after FLignes, so the columns are destroyed before the rows they were built on.
  std::vector<TPossede<TInfoColStat>> FColonnes;
};

}  // namespace

TEST_F(TEssaiStatistiques, TitresParGenre) {
  struct Cas {
    TypeDrawCell Genre;
    String Titre;
  };
  for (const Cas& LCas : {Cas{TypeDrawCell::dwDefault, u"Fonctions"_s}, Cas{TypeDrawCell::dwNombre, u"Nombre"_s},
                          Cas{TypeDrawCell::dwDate, u"Date"_s}, Cas{TypeDrawCell::dwTime, u"Heures"_s},
                          Cas{TypeDrawCell::dwDuree, u"Volume horaire"_s}, Cas{TypeDrawCell::dwValTexte, u"Valeur"_s},
                          Cas{TypeDrawCell::dwTexte, String()}}) {
    TInfoColStat* const LColonne = Colonne(LCas.Genre, 0);
    EXPECT_EQ(LColonne->TitreLong, LCas.Titre);
    EXPECT_EQ(LColonne->Nom, String::number(FNombreColonnes - 1));
    EXPECT_EQ(LColonne->NombreMinChar, 12);
    EXPECT_EQ(LColonne->NombreMaxChar, 20);
  }
}

// One block over all levels: its header, then "Min" to "Occurence"; a source column shows its results, the
// grouped column their text in the average total look.
TEST_F(TEssaiStatistiques, UnBloc) {
  TInfoColStat* const Fonctions = Colonne(TypeDrawCell::dwDefault, 0);
  TInfoColStat* const Source = Colonne(TypeDrawCell::dwNombre, 2);
  TInfoColStat* const Groupe = Colonne(TypeDrawCell::dwNombre, -1);
  // Level -1 asks for all levels together and column -1 for the grouped results, so both come back
  // as -1 in the texts.
  FLignes->Construire({-1}, {u"Niveau 1"_s}, {{TypeDrawCell::dwNombre, 2}, {TypeDrawCell::dwNombre, -1}}, Calculer);
  EXPECT_EQ(Textes(Fonctions), (QStringList{String(), u"Min"_s, u"Max"_s, u"Somme"_s, u"Moyenne"_s, u"Occurence"_s}));
  EXPECT_EQ(Textes(Source), (QStringList{u"1"_s, u"2/-1/0"_s, u"2/-1/1"_s, u"2/-1/2"_s, u"2/-1/3"_s, u"2/-1/4"_s}));
  EXPECT_EQ(Textes(Groupe),
            (QStringList{u"1"_s, u"-1/-1/0"_s, u"-1/-1/1"_s, u"-1/-1/2"_s, u"-1/-1/3"_s, u"-1/-1/4"_s}));
  TListKivDrawState Etat;
  TypeInfosCell Cellule;
  Groupe->GetInfosCell(FLignes->GetNumeroAuRang(2), Etat, Cellule);
  EXPECT_EQ(Cellule.FLookCell, TypeLookCell::lcTotal);
  EXPECT_EQ(Cellule.FTotalStyle, TypeTotalStyle::tsAverage);
  Source->GetInfosCell(FLignes->GetNumeroAuRang(2), Etat, Cellule);
  EXPECT_EQ(Cellule.FCellPos, (TPoint{2, 10}));
  Source->GetInfosCell(FLignes->GetNumeroAuRang(1), Etat, Cellule);
  // The header is expected to span the three columns created, though the count stood at 1 when
  // Source was built.
  EXPECT_EQ(Cellule.ColSpan, 3);
  TypeInfoCumul Cumul;
  EXPECT_TRUE(FLignes->GetInfosCumul(FLignes->GetNumeroAuRang(1), Cumul));
  EXPECT_EQ(Cumul.Texte, u"Niveau 1"_s);
  EXPECT_FALSE(FLignes->GetInfosCumul(FLignes->GetNumeroAuRang(2), Cumul));
}

// Blocks in ascending levels, the cells outside any level last, titled by rank; a level without results
// for a column shows empty cells there, a level without any result gives no block; a tenth block has no
// title.
TEST_F(TEssaiStatistiques, BlocsParNiveau) {
  Colonne(TypeDrawCell::dwDefault, 0);
  TInfoColStat* const Dates = Colonne(TypeDrawCell::dwDate, 1);
  // Levels given as 2, 0, 1 come out as 1, 2, 0, and the titles follow that output order: level 1
  // takes ranks 1 to 6, level 2 ranks 7 to 12, level 0 ranks 13 to 18.
  FLignes->Construire({2, 0, 1}, {u"A"_s, u"B"_s, u"C"_s}, {{TypeDrawCell::dwDate, 1}, {TypeDrawCell::dwNombre, 4}},
                      Calculer);
  ASSERT_EQ(FLignes->GetNombreLignesTriees(), 18);
  QStringList Titres;
  for (Integer Rang = 1; Rang <= 18; Rang += 6) {
    TypeInfoCumul Cumul;
    FLignes->GetInfosCumul(FLignes->GetNumeroAuRang(Rang), Cumul);
    Titres.append(Cumul.Texte);
  }
  EXPECT_EQ(Titres, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
  const QStringList LTextes = Textes(Dates);
  EXPECT_EQ(LTextes[1], u"1/1/0"_s);
  EXPECT_EQ(LTextes[7], String());  // level 2: no date
  EXPECT_EQ(LTextes[13], u"1/0/0"_s);

  QList<Integer> Dix;
  for (Integer Niveau = 0; Niveau <= 9; ++Niveau)
    Dix.append(Niveau);
  std::vector<String> Neuf;
  for (Integer Niveau = 1; Niveau <= 9; ++Niveau)
    Neuf.push_back(u"Niveau %1"_s.arg(Niveau));
  FLignes->Construire(Dix, Neuf, {{TypeDrawCell::dwNombre, 4}}, Calculer);
  // Ten blocks of six rows, and not 78 rows: Construire replaces the 18 of the earlier call.
  ASSERT_EQ(FLignes->GetNombreLignesTriees(), 60);
  TypeInfoCumul Cumul;
  // The tenth header is at rank 9 * 6 + 1 = 55, past the nine titles; the ninth, at rank 49, still
  // has one.
  FLignes->GetInfosCumul(FLignes->GetNumeroAuRang(55), Cumul);
  EXPECT_EQ(Cumul.Texte, String());
  FLignes->GetInfosCumul(FLignes->GetNumeroAuRang(49), Cumul);
  EXPECT_EQ(Cumul.Texte, u"Niveau 9"_s);

  FLignes->Construire({1}, {}, {{TypeDrawCell::dwDate, 1}},
                      [](TypeDrawCell, Integer, Integer, TFuncResult&) { return false; });
  EXPECT_EQ(FLignes->GetNombreLignesTriees(), 0);
}
