#pragma once
// The named colour sets of the GUI, the grey palette and the description of a colour for diagnostics.

#include "noyau/types/Couleurs.h"
#include "plateforme/ChaineRessource.h"

#include <array>
#include <vector>

struct TJeuxCouleurs {
  TColor Claire = clNone;
  TColor Moyen = clNone;
  TColor Fonce = clNone;
  TColor Sombre = clNone;
  String Nom;

  friend bool operator==(const TJeuxCouleurs&, const TJeuxCouleurs&) = default;
};

inline constexpr TChaineRessource RS_JeuFramboise{u"Framboise", u"RS_JeuFramboise"};
inline constexpr TChaineRessource RS_JeuFraise{u"Fraise", u"RS_JeuFraise"};
inline constexpr TChaineRessource RS_JeuCitrouille{u"Citrouille", u"RS_JeuCitrouille"};
inline constexpr TChaineRessource RS_JeuMandarine{u"Mandarine", u"RS_JeuMandarine"};
inline constexpr TChaineRessource RS_JeuMure{u"Mûre", u"RS_JeuMure"};
inline constexpr TChaineRessource RS_JeuLavande{u"Lavande", u"RS_JeuLavande"};
inline constexpr TChaineRessource RS_JeuPrune{u"Prune", u"RS_JeuPrune"};
inline constexpr TChaineRessource RS_JeuBleu{u"Bleu", u"RS_JeuBleu"};
inline constexpr TChaineRessource RS_JeuBleuOcean{u"Bleu océan", u"RS_JeuBleuOcean"};
inline constexpr TChaineRessource RS_JeuBleuCanard{u"Bleu canard", u"RS_JeuBleuCanard"};
inline constexpr TChaineRessource RS_JeuEmeraude{u"Emeraude", u"RS_JeuEmeraude"};
inline constexpr TChaineRessource RS_JeuFeuille{u"Feuille", u"RS_JeuFeuille"};
inline constexpr TChaineRessource RS_JeuTaupe{u"Taupe", u"RS_JeuTaupe"};
inline constexpr TChaineRessource RS_JeuChocolat{u"Chocolat", u"RS_JeuChocolat"};
inline constexpr TChaineRessource RS_JeuKiv{u"Kiv", u"RS_JeuKiv"};
inline constexpr TChaineRessource RS_JeuIdentiteKiv{u"Jeu couleur identité Kiv", u"RS_JeuIdentiteKiv"};

// A colour written #RRGGBB, as a TColor.
constexpr TColor CouleurHtml(Cardinal ARRGGBB) {
  return TColor(((ARRGGBB >> 16) & 0xFF) | (ARRGGBB & 0xFF00) | ((ARRGGBB & 0xFF) << 16));
}

// The nine greys, lightest first.
inline constexpr std::array<TColor, 9> PaletteGris = {
    CouleurHtml(0xF8F8F8), CouleurHtml(0xF6F6F6), CouleurHtml(0xEDEDED), CouleurHtml(0xE2E2E2), CouleurHtml(0xD9DBDC),
    CouleurHtml(0xC5C5C5), CouleurHtml(0x949494), CouleurHtml(0x6B6E77), CouleurHtml(0x4B4B4B)};
inline constexpr TColor Gris(Integer AEntree) { return PaletteGris[std::size_t(AEntree)]; }

// The 17 sets, in the order of the list ("GRIS", "NEUTRE", then the named ones).
std::vector<TJeuxCouleurs> GetJeuxCouleurs();
TJeuxCouleurs JeuCouleursNeutre();
// The product's own colours, and the colours of the wait windows; neither is in the list.
TJeuxCouleurs JeuCouleursIdentiteKiv();
TJeuxCouleurs JeuCouleursIdentiteAttente();

// "<colour's text> <description>": the set and role of the first set colour it equals, else its place in
// the neutral palette, else nothing after the text.
String DecrireCouleur(TColor ACouleur);
