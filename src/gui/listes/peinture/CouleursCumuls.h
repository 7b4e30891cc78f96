#pragma once
// The colours of grouping rows and totals that a grid takes from its list's colour set: one background for
// the lists of one or two levels, four for three to five levels, five for six levels or more, and for each
// total style its three backgrounds (plain, gdAlternate1, gdAlternate2) and its text. Main thread only.

#include "gui/fondation/ZvJeuxCouleurs.h"
#include "gui/listes/cellules/TypesListeNorvik.h"

#include <array>

struct TCouleursTotal {
  std::array<TColor, 3> Fonds{};
  TColor Texte = clNone;
};

struct TCouleursCumuls {
  TColor UnNiveau = clNone;
  std::array<TColor, 4> TroisACinqNiveaux{};
  std::array<TColor, 5> SixNiveauxEtPlus{};
  std::array<TCouleursTotal, 3> Totaux{};

  static TCouleursCumuls Creer(const TJeuxCouleurs& AJeu);
  // The background of a grouping row of level ALevel (from 1) in a list of ALevelCount levels.
  TColor GetCouleurNiveau(Integer ALevel, Integer ALevelCount) const;
  // The background of a total by its style and the row's alternation.
  TColor GetFondTotal(TypeTotalStyle AStyle, TListKivDrawState AState) const;
};
