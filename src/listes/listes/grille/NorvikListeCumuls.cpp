/*
 * Places and draws the head of a cumul row: a level offset, an arrow, then buttons. Each stage
 * starts where the one before it ends, so GetDecalageNiveauCumul gives the arrow's left,
 * GetIndentationCumul the first button's, and GetXFinBoutonsCumul the end of the whole head. The
 * drawing methods return the rectangle they occupy, even when nothing is painted there. The
 * offsets depend on the draw info held in FStructPaint, which must have been calculated for the
 * current scroll position.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "listes/listes/grille/GeometrieGrille.h"

#include <algorithm>

Integer TNorvikListe::GetDecalageNiveauCumul(const TypeInfoCumul& ACumul, bool AAvecEcart) {
  // Without AAvecEcart the result leaves out both the leading gap and the level steps, and keeps
  // just the widths of columns.
  Integer Resultat = AAvecEcart ? GetEcart4() : 0;
  const Integer Pas = 2 * FTailleCaractere.cx;
  const TListKivDrawInfo& Info = FStructPaint.FDrawInfo;
  // Columns that are not drawn add nothing, so the offset is one on the screen and shrinks as the
  // list scrolls. A zero or negative count adds nothing either.
  auto AjouterColonnes = [&](Integer ANombre) {
    for (Integer Col = 0; Col < ANombre && Col < FColCount; ++Col)
      if (Geometrie().EstColonneDessinee(Info, Col))
        Resultat += GetLargeurColonneBrute(Col) + Info.EffectiveHorzLineWidth;
  };
  if (ACumul.CustomColIndex < 0) {
    const bool EnLigne = ACumul.DessinCumul == TypeDessinCumul::dcLigne ||
                         ACumul.DessinCumul == TypeDessinCumul::dcLigneCustom ||
                         ACumul.DessinCumul == TypeDessinCumul::dcTitre;
    if (!EnLigne) {
      // Level 1 starts at the left edge and deeper levels under a later column. With columns 50
      // and 60 wide and lines of 1, level 3 is offset by 51 + 61 = 112, plus the gap if asked for.
      AjouterColonnes(ACumul.FLevel - 1);
      return Resultat;
    }
    // A row drawn across the list starts after the check column, which keeps its check box.
    Resultat += GetLargeurColonneCoche();
    if (AAvecEcart) Resultat += Pas * std::max(ACumul.FLevel - 1, Integer(0));
    return Resultat;
  }
  // The floor at zero keeps a large negative indent from moving the row left of its column. Level
  // 4 with CustomIndentNegatif 1 gives two steps, and level 1 gives none.
  if (AAvecEcart) Resultat += Pas * std::max(ACumul.FLevel - ACumul.CustomIndentNegatif - 1, Integer(0));
  AjouterColonnes(ACumul.CustomColIndex);
  return Resultat;
}

Integer TNorvikListe::GetIndentationCumul(const TypeInfoCumul& ACumul) {
  Integer Resultat = GetDecalageNiveauCumul(ACumul, true);
  // A dcTitre row has no arrow, so no room is kept for one.
  if (ACumul.DessinCumul != TypeDessinCumul::dcTitre) Resultat += GetTailleFlecheCumul() + GetEcart4();
  return Resultat;
}

bool TNorvikListe::EstFlecheAffichee(Cardinal ANumero) const {
  return !FInterfaceur || !FInterfaceur->GetAvecArborescence() || FInterfaceur->AFils(ANumero);
}

// The room for the arrow is returned even when none is drawn, so rows with and without children
// line up. For a dcTitre row it has no width.
TRect TNorvikListe::DessinerFlecheCumul(const TRect& ARect, const TypeInfoCumul& ACumul, TListKivDrawState AState) {
  const Integer Gauche = GetDecalageNiveauCumul(ACumul, true);
  if (ACumul.DessinCumul == TypeDessinCumul::dcTitre) return Rect(Gauche, ARect.Top, Gauche, ARect.Bottom);
  const TRect Resultat = Rect(Gauche, ARect.Top, GetIndentationCumul(ACumul), ARect.Bottom);
  if (EstEnExport()) return Resultat;
  const bool AvecFils = EstFlecheAffichee(ACumul.NumeroArticle);
  // A row without children follows its cumul's setting: no arrow, or one pointing right, grey or not.
  if (!AvecFils &&
      (ACumul.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssInvisible || ACumul.FLevel >= ACumul.FLevelMax))
    return Resultat;
  const bool Deploye = AvecFils && ACumul.FEstDeploye;
  // With children, grey means that the cumul cannot be opened or closed. Grey also wins over the
  // white of a selected row in the choice of colour below.
  const bool Grise = AvecFils ? !ACumul.EstDeployable()
                              : ACumul.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssGrisee;
  const bool Selection = AState.Contient(TKivDrawState::gdSelected);
  TColor Couleur = FCouleurs.GrisFort;
  if (Grise)
    Couleur = Gris(5);
  else if (Selection ||
           GetCouleurTexteContrastee(FDessin.GetCouleurCumul(AState, ACumul.FLevel, ACumul.FLevelMax)) == clWhite)
    Couleur = clWhite;
  else if (Deploye)
    Couleur = FCouleurs.Accent;
  const Integer Taille = GetTailleFlecheCumul() - (Deploye ? 1 : 0);
  const Integer H0 = FTailleCaractere.cy;
  // With characters 16 high and a gap of 4, a row of 24 or more centres the arrow in its top part,
  // GetHauteurUtileLigne high. A lower row uses its full height.
  const TRect Hauteur = ARect.Height() >= H0 + 2 * GetEcart4()
                            ? Rect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + GetHauteurUtileLigne())
                            : ARect;
  const Integer Genre = Deploye ? 3 : 1;
  const TSize Fleche = TailleFleche(Taille, Genre);
  DessinerFleche(GetCanvasDessin(), Gauche, Hauteur.Top + (Hauteur.Height() - Fleche.cy) / 2, Taille, Genre, Couleur,
                 Couleur);
  return Resultat;
}

TRect TNorvikListe::DessinerBoutonsCumul(const TRect& ARect, const TypeInfoCumul& ACumul, TListKivDrawState AState) {
  Integer X = GetIndentationCumul(ACumul);
  if (ACumul.BoutonsCumul.empty()) return Rect(X, ARect.Top, X, ARect.Bottom);
  const Integer Cote = GetLargeurBoutonCumul();
  const TColor Couleur = AState.Contient(TKivDrawState::gdSelected) ? clWhite : FCouleurs.Accent;
  const Integer Debut = X;
  for (std::size_t I = 0; I < ACumul.BoutonsCumul.size(); ++I) {
    if (I > 0) X += GetEcart3();
    const TRect Bouton =
        Rect(X, ARect.Top + (ARect.Height() - Cote) / 2, X + Cote, ARect.Top + (ARect.Height() + Cote) / 2);
    if (!EstEnExport())
      DessinerInfoChar(
          GetCanvasDessin(), Bouton,
          TypeInfoChar::CreateBasic(C_icon_plus, Couleur, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
          TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
    X += Cote;
  }
  // The width comes from GetXFinBoutonsCumul and not from X, as it also counts the gap after the
  // last button.
  return Rect(Debut, ARect.Top, GetXFinBoutonsCumul(ACumul), ARect.Bottom);
}

Integer TNorvikListe::GetXFinBoutonsCumul(const TypeInfoCumul& ACumul) {
  const Integer Debut = GetIndentationCumul(ACumul);
  const Integer Nombre = Integer(ACumul.BoutonsCumul.size());
  if (Nombre == 0) return Debut;
  // Three buttons 16 wide, with 3 between them and 2 at the end, take 48 + 6 + 2 = 56.
  return Debut + Nombre * GetLargeurBoutonCumul() + (Nombre - 1) * GetEcart3() + GetEcart2();
}
