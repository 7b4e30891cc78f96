/*
 * Turns key presses and wheel steps into a new current cell or a new top row. DeplacerParTouche
 * derives a target from the key, bounds it, then selects it, scrolls to it through DefilerVers and
 * makes it current, in that order. Left and right may instead open or close a grouped row through
 * NaviguerCumul, while up and down look for a selectable row. The wheel moves only the view.
 * Positions, selection and scrolling state live in the grid.
 */
#include "listes/listes/grille/NavigationClavierGrille.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "objets/collections/IndexXi.h"
#include "plateforme/Verification.h"

#include <algorithm>

void TNavigationClavierGrille::DeplacerParTouche(Word& AKey, TShiftState AShift) {
  const Integer Colonnes = FGrille.ColCount();
  const Integer Lignes = FGrille.RowCount();
  const Integer LignesFixes = FGrille.FixedRows();
  // At least one row must follow the fixed ones, or the std::clamp on Y below would get a low
  // bound above its high one.
  NORVIK_VERIFIER(LignesFixes < Lignes);
  const TListCoord Courante = FGrille.CelluleCourante();
  const TListCoord HautGauche = FGrille.HautGauche();
  TListCoord Cible = Courante;
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  const TSize Visibles = FGrille.Geometrie().GetNombreVisibles(DrawInfo);
  const Integer R = Visibles.cy;
  const bool Cellules = FGrille.Options().Contient(TListOption::goCellSelect);
  const bool Shift = AShift.Contient(TShiftStateItem::ssShift);
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    switch (AKey) {
    case VK_PRIOR: Cible.Y = HautGauche.Y; break;
    case VK_NEXT:
      // With no complete row below the fixed ones, the index could fall among them; the first
      // scrollable row is then taken.
      Cible.Y = std::max(DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete), LignesFixes);
      break;
    case VK_END: Cible = {Colonnes - 1, Lignes - 1}; break;
    case VK_HOME: Cible = {FGrille.FixedCols(), LignesFixes}; break;
    default: break;
    }
  } else {
    switch (AKey) {
    // With 1 fixed row and pages of 10, row 15 goes to 5 and row 8 stops at 1. Down, among 100
    // rows, 50 goes to 60 and 95 stops at 99.
    case VK_PRIOR: Cible.Y = Cible.Y > LignesFixes + R - 1 ? Cible.Y - R : LignesFixes; break;
    case VK_NEXT: Cible.Y = Cible.Y < Lignes - 1 - R ? Cible.Y + R : Lignes - 1; break;
    case VK_END:
      if (Cellules)
        Cible.X = Colonnes - 1;
      else
        Cible.Y = Lignes - 1;
      break;
    case VK_HOME:
      if (Cellules)
        Cible.X = FGrille.FixedCols();
      else
        Cible.Y = LignesFixes;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (Cellules) {
        // The spans come from the painted cells, so before any painting these keys leave the
        // target where it is.
        if (!FGrille.Geometrie().StructPaint().FMatricesInfosCells.empty()) {
          TypeSpanCellule Span;
          // A cell spanning columns 2 to 4 is left as a whole, to 1 or to 5; without a span the
          // cell counts as one column.
          if (!FGrille.Geometrie().GetSpanCellule(Cible, Span, true)) Span = {Cible.X, Cible.X};
          Cible.X = std::clamp(AKey == VK_LEFT ? Span.PremiereColonne - 1 : Span.DerniereColonne + 1, Integer(0),
                               Colonnes - 1);
        }
      } else {
        // The result is not needed: a jump shows in the target, and opening or closing a row
        // leaves it unchanged.
        NaviguerCumul(Cible, AKey == VK_RIGHT);
      }
      break;
    case VK_UP:
      if (Cible.Y > LignesFixes) LigneSelectionnablePrecedente(Cible);
      break;
    case VK_DOWN:
      if (Cible.Y < Lignes - 1) LigneSelectionnableSuivante(Cible);
      break;
    default: break;
    }
  }
  // The counts and the current cell are read again, as NaviguerCumul may have opened or closed
  // rows since the start.
  if (!(Cible == FGrille.CelluleCourante())) {
    Cible.X = std::clamp(Cible.X, Integer(0), FGrille.ColCount() - 1);
    Cible.Y = std::clamp(Cible.Y, FGrille.FixedRows(), FGrille.RowCount() - 1);
  }
  // Nothing to move: the key stays unconsumed for the caller, but the grid still takes the focus.
  if (Cible == FGrille.CelluleCourante()) {
    DonnerFocusSiPossible(&FGrille);
    return;
  }
  const bool Multi = FGrille.KivOptions().Contient(TKivOption::AvecMultiSelec);
  if (FGrille.Selection().EstCelluleSelectionnable(Cible, true)) {
    FGrille.ReinitialiserRecherche();
    FProprietaire.ChoisirModeSelection(Cible);
    if (FGrille.Options().Contient(TListOption::goCellSelect)) {
      // Shift extends from the first selected cell, so without a selection there is no anchor and
      // the target is selected alone.
      if (Multi && Shift && !FGrille.Selection().CellulesSelectionnees().isEmpty())
        FGrille.Selection().SelectionnerBlocCellules(FGrille.Selection().CellulesSelectionnees().first(), Cible);
      else
        FGrille.Selection().SelectionnerCellule(Cible);
    } else if (Multi && Shift && FGrille.GetNombreLignesSelectionnees() > 0) {
      FGrille.Selection().EtendreSelectionLignes(Cible);
    } else {
      FGrille.Selection().SelectionnerLigneSeule(Cible);
    }
    DefilerVers(Cible, FGrille.HautGauche(), Visibles.cx, R, false);
    FGrille.SetCelluleCourante(Cible.X, Cible.Y);
    AKey = 0;
    DonnerFocusSiPossible(&FGrille);
  } else if (!FGrille.KivOptions().Contient(TKivOption::SansSelection)) {
    // A target that cannot be selected still becomes the current row, in the same column; the
    // selection is not changed here and the view returns to the first scrollable column.
    DefilerVers(Cible, FGrille.HautGauche(), Visibles.cx, R, true);
    FGrille.SetCelluleCourante(FGrille.CelluleCourante().X, Cible.Y);
    FGrille.Invalidate();
  }
}

void TNavigationClavierGrille::DefilerVers(const TListCoord& ACell, TListCoord AHautGauche, Integer AVisiblesCol,
                                           Integer AVisiblesRow, bool AGaucheFixe) {
  const Integer Colonnes = FGrille.ColCount();
  const Integer Lignes = FGrille.RowCount();
  NORVIK_VERIFIER(ACell.X >= 0 && ACell.X < Colonnes && ACell.Y >= 0 && ACell.Y < Lignes);
  const Integer ColonnesFixes = FGrille.FixedCols();
  const Integer LignesFixes = FGrille.FixedRows();
  const TListCoord Avant = AHautGauche;
  if (AGaucheFixe)
    AHautGauche.X = ColonnesFixes;
  else if (ACell.X < AHautGauche.X || ACell.X > AHautGauche.X + AVisiblesCol)
    AHautGauche.X = ACell.X;
  // With top row 10 and 5 visible rows, rows 10 to 14 leave the view alone; row 15 is proposed as
  // the new top.
  if (ACell.Y < AHautGauche.Y || ACell.Y > AHautGauche.Y + AVisiblesRow - 1) AHautGauche.Y = ACell.Y;
  if (AHautGauche == Avant) return;
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  const TListCoord Max = FGrille.Geometrie().CalcHautGaucheMax({Colonnes - 1, Lignes - 1}, DrawInfo);
  // The proposal is held back so that the view does not pass the last page: with a maximum of 90,
  // row 97 gives 90. The inner max keeps the bounds ordered when the maximum falls below the fixed
  // part.
  AHautGauche.X = std::clamp(AHautGauche.X, ColonnesFixes, std::max(Max.X, ColonnesFixes));
  AHautGauche.Y = std::clamp(AHautGauche.Y, LignesFixes, std::max(Max.Y, LignesFixes));
  if (!(AHautGauche == FGrille.HautGauche())) FGrille.DeplacerHautGauche(AHautGauche.X, AHautGauche.Y);
}

bool TNavigationClavierGrille::NaviguerCumul(TListCoord& ACible, bool ADroite) {
  Cardinal Article = 0;
  if (!FGrille.GetNumeroArticleLigne(ACible.Y, Article, true)) return false;
  FRepliParClavier = true;
  IInterfaceurListe* const Interfaceur = FGrille.Interfaceur();
  TypeInfoCumul Cumul;
  bool Deployable = Interfaceur->GetInfosCumul(Article, Cumul) && Cumul.EstDeployable();
  if (Deployable) {
    TypeInfosCell Cellule;
    for (TAbstractInfoColonneBase* Colonne : FGrille.ColonnesVisibles()) {
      // Each column completes its own copy, so that Cumul reaches DeployerCumul as the list gave
      // it; a single column can refuse the opening or closing.
      TypeInfoCumul Copie = Cumul;
      if (Colonne->CompleterInfosCumul(Article, Copie, Cellule) && !Copie.EstDeployable()) {
        Deployable = false;
        break;
      }
    }
  }
  // The first press changes the state, the next one moves: right opens a closed row, then goes to
  // its first child; left closes an open row, then goes to its parent.
  if (Deployable && Cumul.FEstDeploye != ADroite) return FGrille.Selection().DeployerCumul(Cumul, ADroite, Article);
  TIndexComparaison_* const Index = Interfaceur->GetIndexComparaison();
  Cardinal Voisin = 0;
  if (!ADroite) {
    Voisin = Interfaceur->GetNumeroPere(Article);
  } else {
    const QList<Cardinal> Fils = Interfaceur->GetListeFils(Article, true, true);
    if (!Fils.isEmpty()) Voisin = Fils.first();
  }
  const Integer Position = Voisin != 0 ? Index->PositionDeNumero(Voisin) : 0;
  if (Position <= 0) return false;
  // Index positions start at 1, so position 1 is the first row after the fixed ones.
  ACible.Y = Position + FGrille.FixedRows() - 1;
  return true;
}

bool TNavigationClavierGrille::LigneSelectionnableSuivante(TListCoord& ACell) {
  const Integer Lignes = FGrille.RowCount();
  const Integer Memoire = ACell.Y;
  do {
    ++ACell.Y;
  } while (ACell.Y < Lignes && !FGrille.Selection().EstCelluleSelectionnable(ACell, false));
  const bool Trouvee = ACell.Y < Lignes;
  // Past the last row, or on a row of zero height, the target goes back to where it was.
  if (!Trouvee || FGrille.GetHauteurLigne(ACell.Y) == 0) ACell.Y = Memoire;
  return Trouvee;
}

bool TNavigationClavierGrille::LigneSelectionnablePrecedente(TListCoord& ACell) {
  const Integer LignesFixes = FGrille.FixedRows();
  const Integer Memoire = ACell.Y;
  do {
    --ACell.Y;
  } while (ACell.Y > LignesFixes && !FGrille.Selection().EstCelluleSelectionnable(ACell, false));
  // The loop stops at the first scrollable row without testing it, hence this second test. If that
  // row cannot be selected, the target stays on it with a false result, and DeplacerParTouche then
  // only scrolls there.
  const bool Trouvee = ACell.Y >= LignesFixes && FGrille.Selection().EstCelluleSelectionnable(ACell, false);
  if (ACell.Y < LignesFixes || FGrille.GetHauteurLigne(ACell.Y) == 0) ACell.Y = Memoire;
  return Trouvee;
}

void TNavigationClavierGrille::DefilerMolette(bool ABas) {
  if (!FProprietaire.AscenseurVerticalActif()) return;
  const TListCoord HautGauche = FGrille.HautGauche();
  if (ABas) {
    TListKivDrawInfo DrawInfo;
    FGrille.Geometrie().CalcDrawInfo(DrawInfo);
    // One row per step, up to the last top row that CalcHautGaucheMax allows; the current cell and
    // the selection are not touched here.
    if (HautGauche.Y <
        FGrille.Geometrie().CalcHautGaucheMax({FGrille.ColCount() - 1, FGrille.RowCount() - 1}, DrawInfo).Y)
      FGrille.SetTopRow(HautGauche.Y + 1);
  } else if (HautGauche.Y > FGrille.FixedRows()) {
    FGrille.SetTopRow(HautGauche.Y - 1);
  }
}
