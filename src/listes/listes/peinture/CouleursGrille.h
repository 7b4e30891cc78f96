#pragma once
// The colours a grid paints with, built from the list's colour set and the theme: the backgrounds of the
// draw states, the titles, the accent, the shade and the lines. Rebuilt when the list's colours or the
// theme change. Main thread only.

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "listes/listes/cellules/TypesListeNorvik.h"

#include <array>

struct TCouleursGrille {
  // In this order: not editable with gdAlternate1, with gdAlternate2, with gdFixed, not editable alone,
  // gdAlternate1, gdAlternate2, gdFixed, plain, gdDeactivate.
  std::array<TColor, 9> FondsEtats{};
  TColor Fond = clNone;
  TColor LigneCentrale = clNone;
  TColor LigneFixe = clNone;
  TColor FondTitre = clNone;
  TColor TexteTitre = clNone;
  TColor Accent = clNone;
  TColor FondOmbre = clNone;
  TColor TexteOmbre = clNone;
  TColor FondCreation = clNone;
  TColor SigneCreation = clNone;
  TColor GrisFort = clNone;
  // Cumul backgrounds: every level of lists of up to two levels; levels 1 to 3 then deeper of lists of 3 to
  // 5 levels; levels 1 to 4 then deeper of deeper lists.
  TColor CumulUnNiveau = clNone;
  std::array<TColor, 4> CumulsMoyens{};
  std::array<TColor, 5> CumulsProfonds{};
  // Per total style: the plain, gdAlternate1 and gdAlternate2 backgrounds, then the text.
  std::array<std::array<TColor, 4>, 3> Totaux{};

  static TCouleursGrille Creer(const TJeuxCouleurs& AJeu);
  // gdSelected gives ASelection; otherwise the state's background.
  TColor GetCouleurFond(TListKivDrawState AState, TColor ASelection) const;
  // The background of a group row of ALevel among ALevelCount levels.
  TColor GetCouleurNiveau(Integer ALevel, Integer ALevelCount) const;
  // The background of a total by its style and the row's alternation.
  TColor GetFondTotal(TypeTotalStyle AStyle, TListKivDrawState AState) const;
};

// A text colour for a state: the selection's text when selected, the theme's text for "no colour"; in the
// dark theme pure red, green and blue turn into the theme's.
TColor AdapterCouleurListe(TListKivDrawState AState, TColor ACouleur);
