/*
 * Builds the table of colours a grid paints with from a colour set and the current theme, then
 * answers lookups on it by cell state, group level or total style. Creer reads the theme and
 * stores plain values, so the three lookup methods follow a theme change only once the table has
 * been built again. AdapterCouleurListe stands apart: it needs no table and asks the theme at each
 * call.
 */
#include "listes/listes/peinture/CouleursGrille.h"

#include "graphisme/fondation/CouleursTheme.h"

namespace {

constexpr TColor Blanc = CouleurHtml(0xFFFFFF);
constexpr TColor Noir = CouleurHtml(0x000000);

}  // namespace

TCouleursGrille TCouleursGrille::Creer(const TJeuxCouleurs& AJeu) {
  const bool Sombre = EstThemeSombre();
  TCouleursGrille Resultat;
  // GetCouleurFond computes its index into these nine entries, so their order must not change: 0
  // to 3 not editable, 4 to 7 the others, 8 deactivated.
  if (Sombre)
    Resultat.FondsEtats = {Gris(8), Gris(7), Gris(8), Gris(7), CouleurHtml(0x9C9C9C), Noir, Gris(8), Noir, Gris(5)};
  else
    Resultat.FondsEtats = {Gris(3), Gris(2), Gris(3), Gris(2), Gris(0), Blanc, Gris(3), Blanc, Gris(6)};
  Resultat.Fond = GetCouleurFondClair();
  Resultat.LigneCentrale = GetCouleurCadre();
  Resultat.LigneFixe = GetCouleurCadre();
  Resultat.FondTitre = Sombre ? AJeu.Sombre : GetCouleurFondClair();
  Resultat.TexteTitre = Sombre ? Blanc : AJeu.Fonce;
  Resultat.Accent = Sombre ? AJeu.Claire : AJeu.Fonce;
  Resultat.FondOmbre = Sombre ? Gris(5) : Gris(2);
  Resultat.TexteOmbre = Sombre ? Gris(2) : Gris(5);
  // Copied from entries set above, so FondsEtats and Accent must be filled first.
  Resultat.FondCreation = Resultat.FondsEtats[7];
  Resultat.SigneCreation = Resultat.Accent;
  Resultat.GrisFort = Sombre ? Gris(1) : Gris(7);
  Resultat.CumulUnNiveau = AJeu.Claire;
  Resultat.CumulsMoyens = {AJeu.Moyen, AJeu.Claire, Gris(4), Gris(3)};
  Resultat.CumulsProfonds = {AJeu.Fonce, AJeu.Moyen, AJeu.Claire, Gris(4), Gris(3)};
  Resultat.Totaux = {
      {{Gris(7), Gris(8), Gris(7), Blanc}, {Gris(3), Gris(3), Gris(2), Noir}, {Gris(3), Gris(3), Gris(2), Noir}}};
  return Resultat;
}

TColor TCouleursGrille::GetCouleurFond(TListKivDrawState AState, TColor ASelection) const {
  // The first match wins: selection hides deactivation, which hides the rest, and an alternation
  // hides gdFixed.
  if (AState.Contient(TKivDrawState::gdSelected)) return ASelection;
  if (AState.Contient(TKivDrawState::gdDeactivate)) return FondsEtats[8];
  // A not editable gdAlternate2 cell reads entry 0 + 1 = 1; a gdFixed cell without gdNotEditable
  // reads 4 + 2 = 6.
  const std::size_t Base = AState.Contient(TKivDrawState::gdNotEditable) ? 0 : 4;
  if (AState.Contient(TKivDrawState::gdAlternate1)) return FondsEtats[Base];
  if (AState.Contient(TKivDrawState::gdAlternate2)) return FondsEtats[Base + 1];
  if (AState.Contient(TKivDrawState::gdFixed)) return FondsEtats[Base + 2];
  return FondsEtats[Base + 3];
}

TColor TCouleursGrille::GetCouleurNiveau(Integer ALevel, Integer ALevelCount) const {
  if (ALevelCount <= 2) return CumulUnNiveau;
  // Level 0 and the levels past the last own colour take the last one.
  auto Selon = [ALevel](const auto& ACouleurs) {
    const Integer Dernier = Integer(ACouleurs.size()) - 1;
    // With four levels Dernier is 3: level 1 reads entry 0, level 3 entry 2, level 4 entry 3. The
    // lower bound keeps level 0 from giving a negative index.
    return ALevel >= 1 && ALevel <= Dernier ? ACouleurs[std::size_t(ALevel - 1)] : ACouleurs[std::size_t(Dernier)];
  };
  return ALevelCount <= 5 ? Selon(CumulsMoyens) : Selon(CumulsProfonds);
}

TColor TCouleursGrille::GetFondTotal(TypeTotalStyle AStyle, TListKivDrawState AState) const {
  // The style's ordinal is the row, so it must stay within 0 to 2.
  const auto& Couleurs = Totaux[std::size_t(AStyle)];
  if (AState.Contient(TKivDrawState::gdAlternate1)) return Couleurs[1];
  if (AState.Contient(TKivDrawState::gdAlternate2)) return Couleurs[2];
  return Couleurs[0];
}

TColor AdapterCouleurListe(TListKivDrawState AState, TColor ACouleur) {
  const bool Selection = AState.Contient(TKivDrawState::gdSelected);
  if (!EstThemeSombre()) {
    if (Selection) return GetCouleurTexteSelection();
    return ACouleur == clNone ? GetCouleurTexte(true) : ACouleur;
  }
  // Black counts as "no colour" here, because it would vanish on the black background of plain
  // cells.
  if (ACouleur == Noir || ACouleur == clNone || ACouleur == clWindowText)
    return Selection ? GetCouleurTexteSelection() : GetCouleurTexte(true);
  // Only these exact values are translated; another colour is returned unchanged, even for a
  // selected cell.
  if (ACouleur == CouleurHtml(0xFF0000)) return GetCouleurRouge(Selection);
  if (ACouleur == CouleurHtml(0x008000)) return GetCouleurVert(Selection);
  if (ACouleur == CouleurHtml(0x0000FF)) return GetCouleurBleu(Selection);
  return ACouleur;
}
