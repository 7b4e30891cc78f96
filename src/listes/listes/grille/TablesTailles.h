#pragma once
// The widths of a grid's columns or the heights of its rows, one entry per column or row. An empty table
// stands for "every entry at the default": the grid only builds one when a single size differs.

#include "listes/listes/cellules/TypesListeNorvik.h"

#include <vector>

inline constexpr TChaineRessource TablesTailles_RS_IndexHorsLimites{u"Index de grille hors limites",
                                                                    u"TablesTailles_RS_IndexHorsLimites"};
inline constexpr TChaineRessource TablesTailles_RS_TropSupprimees{u"Trop de lignes ou colonnes supprimées",
                                                                  u"TablesTailles_RS_TropSupprimees"};
inline constexpr TChaineRessource TablesTailles_RS_GrilleTropGrande{u"Grille trop grande pour l'opération",
                                                                    u"TablesTailles_RS_GrilleTropGrande"};

class TTableTailles final {
public:
  // Beyond this count a table is refused, whatever the memory.
  static constexpr Integer NombreMaximum = 134'217'725;

  bool Existe() const { return !FTailles.empty(); }
  Integer Nombre() const { return Integer(FTailles.size()); }
  Integer Taille(Integer AIndex) const { return FTailles[std::size_t(AIndex)]; }
  void SetTaille(Integer AIndex, Integer ATaille) { FTailles[std::size_t(AIndex)] = ATaille; }
  // Brings the table to Nombre() + AQuantite entries, those from APosition on at ADefaut.
  // EInvalidListOperation, the table unchanged, for a position outside the table or a count below 0 or
  // above NombreMaximum.
  void Modifier(Integer APosition, Integer AQuantite, Integer ADefaut);
  void Ajuster(Integer ANombre, Integer ADefaut) { Modifier(Nombre(), ANombre - Nombre(), ADefaut); }
  // Moves one entry, those between shifting by one; nothing without a table.
  void Deplacer(Integer ADe, Integer AVers);
  // Every entry times AM / AD, multiplied first.
  void Echelonner(Integer AM, Integer AD);
  void Vider() { FTailles.clear(); }

private:
  std::vector<Integer> FTailles;
};
