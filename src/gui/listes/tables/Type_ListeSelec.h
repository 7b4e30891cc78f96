#pragma once
// A cell of a selection list: its column and its rank.

#include "plateforme/Types.h"

#include <compare>

struct TypeCoordListeSelec {
  Integer Colonne = 0;
  Integer Rang = 0;

  static TypeCoordListeSelec Create(Integer AColonne, Integer ARang) { return {AColonne, ARang}; }
  friend auto operator<=>(const TypeCoordListeSelec&, const TypeCoordListeSelec&) = default;
};
