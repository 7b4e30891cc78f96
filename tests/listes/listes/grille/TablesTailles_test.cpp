/*
 * Checks the size table of a grid through one chain of changes, where each step starts from the
 * previous result, then through refused ones. Tailles copies every entry out, so order and values
 * are compared together.
 */
#include "listes/listes/grille/TablesTailles.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

std::vector<Integer> Tailles(const TTableTailles& ATable) {
  std::vector<Integer> Resultat;
  for (Integer I = 0; I < ATable.Nombre(); ++I)
    Resultat.push_back(ATable.Taille(I));
  return Resultat;
}

}  // namespace

TEST(TablesTailles, AjustementEtDeplacement) {
  TTableTailles Table;
  EXPECT_FALSE(Table.Existe());
  // Moving entries in a table that has none yet is accepted and leaves no trace in the sizes
  // checked below.
  Table.Deplacer(0, 1);
  Table.Ajuster(3, 10);
  Table.SetTaille(1, 20);
  Table.Ajuster(5, 7);
  EXPECT_EQ(Tailles(Table), (std::vector<Integer>{10, 20, 10, 7, 7}));
  Table.Deplacer(1, 3);
  EXPECT_EQ(Tailles(Table), (std::vector<Integer>{10, 10, 7, 20, 7}));
  Table.Deplacer(3, 0);
  EXPECT_EQ(Tailles(Table), (std::vector<Integer>{20, 10, 10, 7, 7}));
  // Each size is multiplied by 3 and divided by 2, dropping the fraction: 7 gives 10.5, kept as
  // 10.
  Table.Echelonner(3, 2);
  EXPECT_EQ(Tailles(Table), (std::vector<Integer>{30, 15, 15, 10, 10}));
  Table.Ajuster(0, 1);
  EXPECT_FALSE(Table.Existe());
}

// A refused change leaves the table as it was.
TEST(TablesTailles, ErreursSansChangement) {
  TTableTailles Table;
  Table.Ajuster(2, 4);
  EXPECT_LEVE(Table.Modifier(3, 1, 0), EInvalidListOperation, u"Index de grille hors limites"_s);
  EXPECT_LEVE(Table.Modifier(-1, 1, 0), EInvalidListOperation, u"Index de grille hors limites"_s);
  EXPECT_LEVE(Table.Modifier(2, -3, 0), EInvalidListOperation, u"Trop de lignes ou colonnes supprimées"_s);
  EXPECT_LEVE(Table.Ajuster(TTableTailles::NombreMaximum + 1, 0), EInvalidListOperation,
              u"Grille trop grande pour l'opération"_s);
  EXPECT_EQ(Tailles(Table), (std::vector<Integer>{4, 4}));
  // A change of zero entries is accepted even at index 5, past the end.
  Table.Modifier(5, 0, 0);
  EXPECT_EQ(Table.Nombre(), 2);
}
