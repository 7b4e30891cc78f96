/*
 * Builds the colours of grouping rows and totals from a colour set and picks one by level or by
 * total style.
 */
#include "gui/listes/peinture/CouleursCumuls.h"

TCouleursCumuls TCouleursCumuls::Creer(const TJeuxCouleurs& AJeu) {
  TCouleursCumuls Resultat;
  Resultat.UnNiveau = AJeu.Claire;
  Resultat.TroisACinqNiveaux = {AJeu.Moyen, AJeu.Claire, Gris(4), Gris(3)};
  Resultat.SixNiveauxEtPlus = {AJeu.Fonce, AJeu.Moyen, AJeu.Claire, Gris(4), Gris(3)};
  const TCouleursTotal Clair{{Gris(3), Gris(3), Gris(2)}, CouleurHtml(0x000000)};
  // Indexed by TypeTotalStyle; the second and third styles share the same colours.
  Resultat.Totaux = {TCouleursTotal{{Gris(7), Gris(8), Gris(7)}, CouleurHtml(0xFFFFFF)}, Clair, Clair};
  return Resultat;
}

TColor TCouleursCumuls::GetCouleurNiveau(Integer ALevel, Integer ALevelCount) const {
  // Level 0 and the levels past the last colour share the last one.
  const auto Choisir = [ALevel](const auto& ACouleurs) {
    // With four levels, level 2 reads index 1, AJeu.Claire, while level 4 or 0 reads index 3,
    // Gris(3).
    const Integer Dernier = Integer(ACouleurs.size());
    return ACouleurs[std::size_t((ALevel >= 1 && ALevel < Dernier ? ALevel : Dernier) - 1)];
  };
  if (ALevelCount <= 2) return UnNiveau;
  if (ALevelCount <= 5) return Choisir(TroisACinqNiveaux);
  return Choisir(SixNiveauxEtPlus);
}

TColor TCouleursCumuls::GetFondTotal(TypeTotalStyle AStyle, TListKivDrawState AState) const {
  const TCouleursTotal& Total = Totaux[std::size_t(AStyle)];
  // gdAlternate1 wins when both flags are set.
  if (AState.Contient(TKivDrawState::gdAlternate1)) return Total.Fonds[1];
  if (AState.Contient(TKivDrawState::gdAlternate2)) return Total.Fonds[2];
  return Total.Fonds[0];
}
