/*
 * Works out the rectangle of a column group's title, starting from that of one column's title in
 * ARect and changing it in place. Where the row has no group for the column, the rectangle can
 * grow over neighbouring title rows and the result is 0. Otherwise it grows sideways over the
 * neighbours of the same group, is cut so that the title stays visible, and is stored back in the
 * group, whose ID is returned. The measuring needs the bold font to be set first.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"

#include <algorithm>

Integer TNorvikListe::CalculerRectTitreGroupe(const String& ANom, Integer ACol, TRect& ARect, Integer ARow, bool ATous,
                                              bool ADerniereVisible, TAbstractInfoColonneBase* AColonne) {
  if (!ColonnesGrille().AvecGroupesColonnes()) return 0;
  // ACol counts from 1, while T and the loops below count grid columns from 0.
  const Integer T = ACol - 1;
  TListKivDrawInfo Info;
  CalcDrawInfo(Info);
  const Integer Ligne = Info.EffectiveHorzLineWidth;
  const Integer Marge = GetEcart4();
  const Integer NombreTitres = FFixedRows - (FKivOptions.Contient(TKivOption::AvecCreation) ? 1 : 0);
  TGroupeColonne Groupe;
  if (!ColonnesGrille().ChercherGroupeColonne(ANom, ARow, Groupe)) {
    // Without a group on this row, the title stretches over the title rows where the column has none.
    QList<Integer> AvecGroupe;
    for (Integer Row = 0; Row < NombreTitres; ++Row)
      if (ColonnesGrille().ChercherGroupeColonne(ANom, Row, Groupe)) AvecGroupe.append(Row);
    // Without ATous, a group on any title row stops the stretching. With it, groups above ARow are
    // accepted, but one on ARow or below still stops it.
    if ((!ATous && !AvecGroupe.isEmpty()) ||
        std::any_of(AvecGroupe.cbegin(), AvecGroupe.cend(), [ARow](Integer ARang) { return ARang >= ARow; }))
      return 0;
    const Integer EV = Info.EffectiveVertLineWidth;
    // The rows were gathered in rising order, so the last is the lowest. With a group on row 0 and
    // ARow 2, the title grows up over row 1 and stops there.
    const Integer Haut = AvecGroupe.isEmpty() ? 0 : AvecGroupe.last() + 1;
    for (Integer Row = ARow - 1; Row >= Haut; --Row)
      ARect.Top -= GetHauteurLigne(Row) + EV;
    for (Integer Row = ARow + 1; Row < NombreTitres; ++Row)
      ARect.Bottom += GetHauteurLigne(Row) + EV;
    return 0;
  }

  auto DansGroupe = [&Groupe](const TAbstractInfoColonneBase* AAutre) {
    return AAutre != nullptr && Groupe.NomsColonnes.Contient(AAutre->Nom);
  };
  const bool FixeDroite = AColonne != nullptr && AColonne->Fixed();
  const bool DansFixes = T < FFixedCols;
  const Integer DerniereVisible = Info.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
  // A title in the fixed columns does not run on into the scrolling ones.
  const Integer Derniere = DansFixes ? FFixedCols - 1 : (ADerniereVisible ? DerniereVisible : FColCount - 1);
  const QList<TypeColonneFixeDroite> Droite = FProprietaire.ColonnesFixesDroite();
  qsizetype RangDroite = -1;
  if (!FixeDroite) {
    // This goes on through columns scrolled out of view, so Left can end far outside the grid; it
    // is brought back further down.
    for (Integer Col = std::min(T - 1, Derniere); Col >= 0; --Col) {
      const TAbstractInfoColonneBase* const Autre = GetInfoColonneGrille(Col);
      if (!DansGroupe(Autre) || Autre->IsListBreaker()) break;
      ARect.Left -= GetLargeurColonneBrute(Col) + Ligne;
    }
    for (Integer Col = std::max(T + 1, DansFixes ? 1 : FHautGauche.X); Col <= Derniere; ++Col) {
      const TAbstractInfoColonneBase* const Autre = GetInfoColonneGrille(Col);
      if (!DansGroupe(Autre)) break;
      // A list breaker ends the group on its right, and the title gives up two margins in front of
      // it.
      if (Autre->IsListBreaker()) {
        ARect.Right -= 2 * Marge;
        break;
      }
      ARect.Right += GetLargeurColonneBrute(Col) + Ligne;
    }
  } else {
    for (qsizetype Rang = 0; Rang < Droite.size(); ++Rang)
      if (Droite[Rang].Colonne == AColonne) RangDroite = Rang;
    // The title grows to the left, over the columns of lower rank. If the column is not in the
    // list, RangDroite stays -1 and the loop does not run.
    for (qsizetype Rang = RangDroite - 1; Rang >= 0; --Rang) {
      const TAbstractInfoColonneBase* const Autre = Droite[Rang].Colonne;
      if (!DansGroupe(Autre)) break;
      if (Autre->IsListBreaker()) {
        ARect.Right -= 2 * Marge;
        break;
      }
      ARect.Left -= Droite[Rang].Largeur;
    }
  }

  // The group title, wrapped when the row holds two lines, and its buttons.
  AppliquerPoliceGras();
  TCanvas& Canvas = GetCanvasDessin();
  Integer LargeurTitre = Canvas.TextWidth(Groupe.Titre);
  // With characters 16 high and a margin of 4, wrapping starts above a height of 40. DT_CALCRECT
  // draws nothing and sets Mesure to the size needed, so the width becomes that of the widest
  // wrapped line.
  if (ARect.Height() > 2 * (FTailleCaractere.cy + Marge)) {
    TRect Mesure = Rect(0, 0, std::max(ARect.Width() - 2 * Marge, Integer(0)), ARect.Height());
    Canvas.DrawText(Groupe.Titre, Mesure, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    LargeurTitre = Mesure.Width();
  }
  for (const TDrawButton* Bouton : {Groupe.BtnParametres, Groupe.BtnAction, Groupe.BtnPopup})
    if (Bouton != nullptr) LargeurTitre += GetTailleImageCellule(0) + GetEcart3();

  Integer Arret = 0;
  if (FixeDroite) {
    Arret = Info.ListBoundaryX;
  } else if (FFixedCols > 0) {
    const bool FinDefilante = !DansFixes;
    Arret = FinDefilante ? Info.FixedBoundaryX : ARect.Left;
    // The part that has slid under the fixed columns is cut off.
    if (FinDefilante) ARect.Left = std::max(ARect.Left, Arret);
  }
  // The title stays in view.
  const Integer Debut = ARect.Left + (ARect.Width() - LargeurTitre) / 2;
  // A rectangle from -300 to 100 with a title of 100 would start it at -150. With no fixed columns
  // Left becomes 0, and the title is centred in what can be seen.
  if (Debut < 0) ARect.Left = Arret;
  // In a grid 500 wide, a rectangle from 300 to 900 would start a title of 100 at 550, past the
  // limit of 400. Right then comes back to 500 at most.
  if (Debut > Width() - LargeurTitre) {
    if (FixeDroite) {
      const Integer DroiteColonne = RangDroite >= 0 ? Droite[RangDroite].Colonne->DisplayRect().Right
                                                    : Info.CoinFixeDroitX;
      ARect.Right = std::min(Width(), std::max(Info.CoinFixeDroitX, DroiteColonne));
    } else {
      ARect.Right = std::min(Width(), Geometrie().GetRectCelluleInfos(Derniere, ARow, Info, false).Right);
    }
  }
  // Groupe is a local copy, so the rectangle has to be handed back through RemplacerGroupe.
  Groupe.Rect = ARect;
  ColonnesGrille().RemplacerGroupe(Groupe);
  return Groupe.ID;
}
