/*
 * Places the columns' editors over the grid's cells and works out which cell comes next.
 * EditerCellule and EditerCreation are the two loops: each tracks a cell with SuivreCellule,
 * raises FBoucleEdition, lets EditerContenuCellule run the column's editors, then turns the key
 * that ended the entry into a step. AjusterRect takes an entry's place from the tracked
 * FRectEdition, so tracking must come before the editors run; without it the cell is looked up
 * under the centre of the proposed rectangle. Scope guards drop the tracking and put back the menu
 * and the pending action, whichever way an entry ends.
 */
#include "listes/listes/grille/EditionGrille.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <algorithm>

namespace {

// The skinned panel that holds the grid, whose transient message the grid shows and closes.
TZvCustomSkinPanel* PanneauHabille(TWinControl* AGrille) {
  // The search starts above the grid and stops at the first skinned ancestor, so with nested
  // panels the innermost one shows the message.
  for (TWinControl* Parent = AGrille->GetParent(); Parent != nullptr; Parent = Parent->GetParent())
    if (auto* const Panneau = dynamic_cast<TZvCustomSkinPanel*>(Parent)) return Panneau;
  return nullptr;
}

// The sub-cells of a split cell, depth first, the split ones themselves left out.
void CollecterSousCellules(TypeInfosCell& ACellule, std::vector<TypeInfosCell*>& ASousCellules) {
  // The pointers lead into the nested FSplittedCells themselves, so they hold only while ACellule
  // lives and its sub-cells are neither added to nor removed.
  for (TypeInfosCell& Sous : ACellule.FSplittedCells)
    if (Sous.FDrawCell == TypeDrawCell::dwSplittedCell)
      CollecterSousCellules(Sous, ASousCellules);
    else
      ASousCellules.push_back(&Sous);
}

// One text line of the rectangle, inset by the margin, as an entry over a cell wants it.
TRect RectDansCellule(TRect ARect, Integer AMarge, Integer AHauteurLigne) {
  // Without a margin the rectangle keeps its full height; the cut to one line below goes with the
  // inset.
  if (AMarge <= 0) return ARect;
  ARect.Left += AMarge;
  ARect.Right -= AMarge;
  // With a margin of 4 and a line of 16, a height of 30 moves the top down by 4. A height of 20 is
  // under the 24 needed, so the line is centred, (20 - 16) / 2 = 2. A height of 12 gives -2: the
  // line overhangs by 2 above and below.
  ARect.Top += ARect.Height() >= AHauteurLigne + 2 * AMarge ? AMarge : (ARect.Height() - AHauteurLigne) / 2;
  ARect.Bottom = ARect.Top + AHauteurLigne;
  return ARect;
}

}  // namespace

void TEditionGrille::SuivreCellule(const TListCoord& ACell) {
  // With a margin of 0 the rectangle comes back before the one-line cut, so the full cell is
  // tracked; AjusterRect takes out the margin and the single line later.
  TRect Rect = GetRectEditionCellule(ACell.X, ACell.Y, 0, true);
  // The owner is called before anything is stored, so that the client and the screen rectangles
  // come from the same values.
  FProprietaire.SurEditCustomRect(ACell.X, ACell.Y, Rect);
  SuivreCelluleRect(ACell, Rect);
}

void TEditionGrille::SuivreCelluleRect(const TListCoord& ACell, const TRect& ARect) {
  FSuiviEdition = true;
  FRectEditionParPosition = false;
  FCelluleEditee = ACell;
  FRectEdition = ARect;
  // The screen copy is the client rectangle moved by the client origin: with the origin at (200,
  // 150), a left edge of 10 becomes 210. It goes stale when the window moves, until the cell is
  // tracked again.
  const TPoint Origine = FGrille.ClientToScreen({0, 0});
  FRectEditionEcran = ARect;
  FRectEditionEcran.Offset(Origine.X, Origine.Y);
  FGrille.Invalidate();
}

void TEditionGrille::OublierCelluleSuivie() {
  // Any one of the three flags is enough to clear everything, since GetRectEditionAuPoint can
  // raise FRectEditionParPosition with no cell tracked.
  if (!FSuiviEdition && !FRectEditionParPosition && !FBoucleEdition) return;
  FSuiviEdition = FRectEditionParPosition = FBoucleEdition = false;
  FCelluleEditee = {-1, -1};
  FRectEdition = FRectEditionEcran = TRect();
}

void TEditionGrille::SuivreDefilement() {
  // Tracking the same cell again recomputes both rectangles and calls the owner once more. Without
  // the test, the (-1, -1) that stands for no cell would reach the geometry.
  if (FSuiviEdition) SuivreCellule(FCelluleEditee);
}

void TEditionGrille::DeplacerSaisieVers(const TListCoord& ACell) {
  // Forgotten first, so that a scroll made by ClampInView finds no old cell to follow; the new
  // rectangle is read once the cell has its final place.
  OublierCelluleSuivie();
  FGrille.Geometrie().ClampInView(ACell);
  SuivreCellule(ACell);
}

// Works in three steps: the cell's rectangle widened to its span, then its left edge moved past
// the grouping on a group row, then the margin taken out.
TRect TEditionGrille::GetRectEditionCellule(Integer ACol, Integer ARow, Integer AMarge, bool AUneLigne) {
  TypeSpanCellule Span;
  TRect R = FGrille.Geometrie().CellRect(ACol, ARow, false);
  if (FGrille.Geometrie().GetSpanCellule({ACol, ARow}, Span, true)) {
    R.Left = Span.Gauche;
    R.Right = Span.Droite;
  }
  TypeInfoCumul Cumul;
  TypeInfosCell Cellule;
  const bool Complete = FGrille.GetInfosCellEtCumul(ACol, ARow, Cumul, Cellule);
  // A detail row is drawn as an ordinary cell; a group row or a repeated cell starts after the grouping.
  const bool Groupe = Cumul.Initialized &&
                      (Cumul.FLevel < Cumul.FLevelMax || Cumul.FCelluleCumul == TypeCelluleCumul::ccRepetition);
  // A cumul customised on a column edits in its customised cell, whether or not the column completes it.
  if (Groupe && (Complete || Cumul.CustomColIndex >= 0)) {
    R = FGrille.DessinCellule().GetRectTexteCumul(R, Cumul);
    // Shifted left by the same amount that AjusterRect adds back as its margin, so the entry's
    // left edge ends where the cumul's text rectangle starts: 50 becomes 46, then 50 again.
    if (!Cellule.Initialized()) R.Left -= FGrille.GetEcart4();
  } else if (Groupe && !(FGrille.AvecColonneCoche() && ACol == 0)) {
    // The check column of a list with checks never gets here: its cell stays whole even on a group
    // row.
    const Integer X = FGrille.DessinCellule().GetXFinBoutonsCumul(Cumul);
    if (Cumul.DessinCumul == TypeDessinCumul::dcLigne || Cumul.DessinCumul == TypeDessinCumul::dcTitre) {
      // A row drawn across the list has no column bounds, so its entry runs from the end of the
      // buttons to the edge of the list.
      R.Left = X;
      R.Right = FGrille.Geometrie().StructPaint().FDrawInfo.ListBoundaryX;
    } else if (X > R.Left && X < R.Right) {
      // Moved only when the buttons end inside the cell: in a cell from 100 to 180, an end at 130
      // moves the left edge there, while an end at 60 leaves it at 100.
      R.Left = X;
    }
  }
  // Without a margin the work stops here, so AUneLigne counts only when a margin is given.
  if (AMarge <= 0) return R;
  const Integer H = FGrille.TailleCaractere().cy;
  if (R.Height() >= H + 2 * AMarge) {
    R.Top += AMarge;
    R.Bottom -= AMarge;
  } else {
    R.Top += (R.Height() - H) / 2;
  }
  // A row too low for its margins was only centred from the top, so its bottom is set here. With a
  // line of 16, a height of 12 puts the top 2 higher and leaves 14, which is less than a line: the
  // bottom moves to 16 below the top.
  if (AUneLigne || R.Height() < H) R.Bottom = R.Top + H;
  R.Left += AMarge;
  R.Right -= AMarge;
  return R;
}

TRect TEditionGrille::GetRectEditionAuPoint(const TRect& ARect) {
  const TListCoord Cellule =
      FGrille.Geometrie().MouseCoord(ARect.Left + ARect.Width() / 2, ARect.Top + ARect.Height() / 2);
  // A negative coordinate means no cell is there. The flag is raised only after this test, so an
  // entry left where it was proposed does not pass for one placed on a cell.
  if (Cellule.X < 0 || Cellule.Y < 0) return ARect;
  FRectEditionParPosition = true;
  return GetRectEditionCellule(Cellule.X, Cellule.Y, FGrille.GetEcart4(), true);
}

void TEditionGrille::AjusterRect(TRect& ARect, const TRect& ARectPropose) {
  // An empty tracked rectangle counts as no tracking: an entry placed in it would have no width.
  if (!FSuiviEdition || FRectEdition.IsEmpty()) {
    ARect = GetRectEditionAuPoint(ARectPropose);
    return;
  }
  ARect = RectDansCellule(FRectEdition, FGrille.GetEcart4(), FGrille.TailleCaractere().cy);
  FRectEditionParPosition = true;
}

bool TEditionGrille::EstActionEditionClic(const TListCoord& ACell, TMouseButton AButton, TShiftState AShift) {
  const bool Double = AShift.Contient(TShiftStateItem::ssDouble);
  TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(ACell.X);
  Cardinal Article = 0;
  // A row without a record, or a place without a column, has no edit action to ask for, so the
  // double click decides alone.
  if (Colonne == nullptr || !FGrille.GetNumeroArticleLigne(ACell.Y, Article, false)) return Double;
  switch (Colonne->GetActionEdition(Article, ACell.Y)) {
  case TypeActionEdition::aeDblClick: return Double;
  // A press flagged as double is turned down here, so a double click does not ask for the edit a
  // second time. The button matters only in this case.
  case TypeActionEdition::aeClick: return AButton == TMouseButton::mbLeft && !Double;
  default: return false;
  }
}

void TEditionGrille::EditerContenuCellule(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer ARow,
                                          TypeToucheDeValidation& AToucheFinale, bool& AContinuer, Integer AMode,
                                          const TRect& ARect, QList<Integer>& AIdentifiants) {
  NORVIK_VERIFIER(AColonne != nullptr);
  // A right click during the entry must not open the list's menu over it.
  TPopupMenu* const Menu = FGrille.PopupMenu();
  FGrille.SetPopupMenu(nullptr);
  // The menu pointer is captured by value and put back even when an editor throws; otherwise the
  // list would stay without its menu.
  const TALaSortie RemettreMenu([this, Menu] {
    FGrille.SetPopupMenu(Menu);
    FGrille.Invalidate();
  });
  FGrille.Geste().RelacherGeste();
  bool Edite = false;
  Cardinal Article = 0;
  // A row without a record number skips the record's editors and goes straight to the column's own
  // procedure at the end.
  if (FGrille.GetNumeroArticleLigne(ARow, Article, false)) {
    TypeInfosCell Infos;
    Infos.DefaultsProps(FRectEdition, {ACol, ARow});
    TListKivDrawState Etat;
    if (AColonne->GetInfosCell(Article, Etat, Infos)) {
      // A record made afresh by the column has lost its place.
      Infos.DefaultsProps(FRectEdition, {ACol, ARow});
      if (Infos.FDrawCell == TypeDrawCell::dwSplittedCell) {
        // The sub-cells have no rectangles of their own until they are laid out, and both the
        // click test and the tracking below read FCellRect.
        FGrille.DessinCellule().DisposerCellulesScindees(Infos);
        std::vector<TypeInfosCell*> SousCellules;
        CollecterSousCellules(Infos, SousCellules);
        for (TypeInfosCell* const Sous : SousCellules) {
          const Integer Id = Sous->CustomIdEditionSplitted;
          if (AMode == 1) {
            // An intersection equal to ARect means the sub-cell contains it whole. EditerCellule
            // passes one pixel: a click at (120, 35) gives (120, 35, 121, 36), which a sub-cell
            // whose right edge is 120 does not hold.
            if (!(IntersectRect(Sous->FCellRect, ARect) == ARect)) continue;
            AIdentifiants.append(Id);
          } else if (AMode == 2 && !AIdentifiants.contains(Id)) {
            continue;
          }
          // A sub-cell with a negative identifier is not opened for entry, whatever the mode.
          if (Id < 0) continue;
          // The tracking narrows to the sub-cell, so that AjusterRect places the entry over it and
          // not over the whole cell.
          SuivreCelluleRect(FCelluleEditee, Sous->FCellRect);
          // The call stands before the || on purpose: the other way round, the first editor that
          // ran would keep those of the following sub-cells from being called.
          Edite = AColonne->AppliquerProcedureEditionInfosCell(Article, *Sous, AToucheFinale, AContinuer) || Edite;
        }
      } else {
        Edite = AColonne->AppliquerProcedureEditionInfosCell(Article, Infos, AToucheFinale, AContinuer);
      }
    }
  }
  // Also reached when each sub-cell was skipped, so a click that hits none of them still falls
  // back on the column's procedure.
  if (!Edite) AColonne->AppliquerProcedureEdition(ACol, ARow, AToucheFinale, AContinuer);
}

bool TEditionGrille::CelluleSuivanteEdition(TListCoord& ACell, TListCoord APas) {
  NORVIK_VERIFIER(ACell.X >= 0 && ACell.X < FGrille.ColCount() && ACell.Y >= 0 && ACell.Y < FGrille.RowCount());
  if (APas.X > 0) {
    TypeSpanCellule Span;
    // A step to the right leaves from the end of the span: from a cell spanning columns 2 to 4, a
    // step of 1 tries column 5, not 3. ACell is changed here even if no next cell is found, so it
    // means something only after a true result.
    if (FGrille.Geometrie().GetSpanCellule(ACell, Span, true)) ACell.X = Span.DerniereColonne;
  }
  if (APas.Y == 0 && APas.X == 0) return false;
  TListCoord Cible = ACell;
  for (Integer Reste = std::abs(APas.Y); Reste > 0;) {
    // Reste goes down only on a row with a height: from row 5, a step of 1 over a hidden row 6
    // lands on row 7. Reaching the fixed rows or the end of the grid fails.
    Cible.Y += APas.Y > 0 ? 1 : -1;
    if (Cible.Y < FGrille.FixedRows() || Cible.Y >= FGrille.RowCount()) return false;
    if (FGrille.GetHauteurLigne(Cible.Y) > 0) --Reste;
  }
  auto Editable = [this](Integer ACol) {
    TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(ACol);
    return Colonne != nullptr && Colonne->EditableAvecProcedureEdition();
  };
  const Integer Colonnes = FGrille.ColCount();
  // From column 4, a step of -1 over a column that cannot be edited goes on to 2 if that one can.
  // A purely vertical step does not test the column; EditerCellule does so at the top of its loop.
  if (std::abs(APas.X) == 1) {
    do {
      Cible.X += APas.X;
      if (Cible.X < 0 || Cible.X >= Colonnes) return false;
    } while (!Editable(Cible.X));
  } else if (APas.X != 0) {
    Cible.X += APas.X;
    if (Cible.X < 0 || Cible.X >= Colonnes || !Editable(Cible.X)) return false;
  }
  ACell = Cible;
  return true;
}

bool TEditionGrille::EditerCellule(TListCoord ACell, Integer AGenreClic, Integer AX, Integer AY) {
  // A click anywhere in a merged cell edits the span's first cell, the one that holds its content.
  ACell = FGrille.Geometrie().GetDebutSpan(ACell);
  if (!FGrille.KivOptions().Contient(TKivOption::AvecModification) || !FGrille.RequeteModification(ACell)) return false;
  DonnerFocusSiPossible(&FGrille);
  // Read before ClampInView can scroll the list, so that Terminer can bring back the view the user
  // had.
  const Integer GaucheAvant = FGrille.LeftCol();
  if (ACell.X < FGrille.ColCount() - 1 && FGrille.Options().Contient(TListOption::goColSizing)) {
    FGrille.Geometrie().ClampInView(ACell);
    FProprietaire.InvaliderListe();
  }
  FGrille.DoModification();
  FGrille.FActionEnAttente = 16;
  // Stays true when the loop ends before a first entry, as on a column without an edit procedure.
  bool Resultat = true;
  const TALaSortie Terminer([this, GaucheAvant] {
    FProprietaire.SurTerminerEdition();
    if (FGrille.LeftCol() != GaucheAvant) FGrille.SetLeftCol(GaucheAvant);
    FGrille.Invalidate();
    FGrille.FActionEnAttente = 0;
  });
  QList<Integer> Identifiants;
  Integer Genre = AGenreClic;
  // Tested again before each cell, since the editors and the owner's handlers run in between and
  // may close or hide the grid.
  while (!FGrille.EnDestruction() && FGrille.isVisible()) {
    TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(ACell.X);
    if (Colonne == nullptr || !Colonne->EditableAvecProcedureEdition()) break;
    FGrille.SetCelluleCourante(ACell.X, ACell.Y);
    SuivreCellule(ACell);
    FBoucleEdition = true;
    bool Continuer = false;
    TypeToucheDeValidation ToucheFinale = TypeToucheDeValidation::tvAucune;
    {
      // The inner block ends the tracking before the next cell is selected and scrolled into view,
      // so that this scroll does not follow the old cell.
      const TALaSortie Oublier([this] { OublierCelluleSuivie(); });
      EditerContenuCellule(Colonne, ACell.X, ACell.Y, ToucheFinale, Continuer, Genre, TRect{AX, AY, AX + 1, AY + 1},
                           Identifiants);
    }
    Resultat = ToucheFinale == TypeToucheDeValidation::tvRetour;
    if (!FDisposition.ColonnesFixesDroite().isEmpty() || !FDisposition.HauteursLignesFixesBas().isEmpty())
      FProprietaire.InvaliderListe();
    // The click point means something only in the first cell. From then on the identifiers
    // gathered there choose: after a click on sub-cell 3 and a move down, the next row opens its
    // own sub-cell 3.
    if (Genre == 1) Genre = 2;
    if (!Continuer) break;
    TListCoord Pas = GetDeplacementApresSaisie(ToucheFinale);
    FProprietaire.SurContinuerEdition(ACell, ToucheFinale, Pas);
    if (!CelluleSuivanteEdition(ACell, Pas)) break;
    if (FGrille.Options().Contient(TListOption::goCellSelect)) {
      FGrille.Selection().SelectionnerCellule(ACell);
      FGrille.Geometrie().ClampInView(ACell);
    } else {
      FGrille.Selection().SelectionnerLigneSeule(ACell);
      FGrille.Selection().RendreLignesSelectionneesVisibles();
    }
  }
  return Resultat;
}

void TEditionGrille::EditerCreation(Integer ACol) {
  NORVIK_VERIFIER(ACol >= 0 && ACol < FGrille.ColCount());
  // The creation row is the last of the fixed rows: with 2 fixed rows it is row 1.
  const TListCoord Depart{ACol, FGrille.FixedRows() - 1};
  if (!FGrille.RequeteCreation(Depart)) {
    FGrille.Click();
    return;
  }
  const QList<Integer>& OrdreSaisie = FGrille.ColonnesGrille().OrdreSaisieColonnes();
  if (OrdreSaisie.isEmpty()) {
    FGrille.Selection().DeselectionnerTout();
    // The pending action and the current cell are set before Click, so that its handlers find them
    // in place.
    FGrille.FActionEnAttente = 4;
    FGrille.SetCelluleCourante(Depart.X, Depart.Y);
    FGrille.Click();
    return;
  }
  FGrille.FActionEnAttente = 4;
  // Raised before the loop, since GetDeplacementApresSaisie reads it to allow forward moves only.
  FSaisieCreationEnCours = true;
  const TALaSortie Terminer([this] {
    FProprietaire.SurTerminerEdition();
    FSaisieCreationEnCours = false;
    FGrille.FActionEnAttente = 0;
    FGrille.Invalidate();
  });
  bool Suite = true;
  while (Suite && !FGrille.EnDestruction()) {
    FGrille.Selection().DeselectionnerTout();
    bool Edite = false;
    for (qsizetype Indice = 0; Indice < OrdreSaisie.size();) {
      const Integer Numero = OrdreSaisie[Indice];
      if (Numero <= 0 || Numero > FGrille.ColonnesGrille().GetNombreInfosColonnes()) break;
      // The sequence names columns by number: the entry goes to where the column is shown.
      const Integer Col = FGrille.ColonnesGrille().GetRangVisibleColonne(Numero) - 1;
      TAbstractInfoColonneBase* const Colonne = Col >= 0 ? FGrille.ColonnesGrille().GetInfoColonneGrille(Col) : nullptr;
      if (Colonne == nullptr || !Colonne->EditableAvecProcedureEdition()) {
        ++Indice;
        continue;
      }
      const TListCoord Cellule{Col, Depart.Y};
      FGrille.SetCelluleCourante(Cellule.X, Cellule.Y);
      // Scrolled into view before it is tracked, so that the entry's rectangle is read at its
      // final place.
      FGrille.Geometrie().ClampInView(Cellule);
      SuivreCellule(Cellule);
      FBoucleEdition = true;
      TypeToucheDeValidation ToucheFinale = TypeToucheDeValidation::tvAucune;
      bool Continuer = false;
      {
        const TALaSortie Oublier([this] { OublierCelluleSuivie(); });
        QList<Integer> Identifiants;
        EditerContenuCellule(Colonne, Cellule.X, Cellule.Y, ToucheFinale, Continuer, 0, TRect(), Identifiants);
      }
      // Only an applied entry counts: a pass ended by a cancelled entry, or by a column that asked nothing, ends
      // the creation rather than start again without the user.
      Edite = ToucheFinale != TypeToucheDeValidation::tvAucune;
      TListCoord Pas = GetDeplacementApresSaisie(ToucheFinale);
      if (Continuer) FProprietaire.SurContinuerEdition(Cellule, ToucheFinale, Pas);
      if (!Continuer || Pas.X <= 0) break;
      // The step moves along the entry order, not across the grid: with the order 3, 1, 2, a step
      // of 1 after column 3 leads to column 1.
      Indice += Pas.X;
    }
    // Edite holds the outcome of the last entry alone. When it is false, the && keeps the owner
    // from being asked to complete the creation.
    Suite = Edite && FProprietaire.SurTerminerCreation();
    // The number of columns may have changed during the entries. The inner max keeps the upper
    // bound at 0 or more, as std::clamp requires, even without a column.
    const TListCoord Retour{std::clamp(Depart.X, Integer(0), std::max(FGrille.ColCount() - 1, Integer(0))), Depart.Y};
    FGrille.SetCelluleCourante(Retour.X, Retour.Y);
    FGrille.Geometrie().ClampInView(Retour);
  }
}

TListCoord TEditionGrille::GetDeplacementApresSaisie(TypeToucheDeValidation AToucheFinale) const {
  using enum TypeToucheDeValidation;
  // Return moves to the next column here, while in an ordinary edit it moves down a row.
  if (FSaisieCreationEnCours)
    return AToucheFinale == tvRetour || AToucheFinale == tvTabulationAvant ? TListCoord{1, 0} : TListCoord{0, 0};
  switch (AToucheFinale) {
  case tvRetour:
  case tvFlecheBas:
  case tvPageBas: return {0, 1};
  case tvTabulationAvant:
  case tvFin:
  case tvFlecheDroite: return {1, 0};
  case tvTabulationArriere:
  case tvDebut:
  case tvFlecheGauche: return {-1, 0};
  case tvFlecheHaut:
  case tvPageHaut: return {0, -1};
  case tvAucune: break;
  }
  // A null step makes CelluleSuivanteEdition return false, which ends the editing loop.
  return {0, 0};
}

void TEditionGrille::AfficherMessageTemporaire(const String& AMessage, Cardinal ADureeMs) {
  if (TZvCustomSkinPanel* const Panneau = PanneauHabille(&FGrille))
    Panneau->AfficherToastTemporaire(0, AMessage, 0, Integer(ADureeMs));
}

bool TEditionGrille::PanneauSaisieAffiche() const {
  const TZvCustomSkinPanel* const Panneau = PanneauHabille(&FGrille);
  return Panneau != nullptr && Panneau->ToastVisible();
}

void TEditionGrille::MasquerPanneauSaisie() {
  if (TZvCustomSkinPanel* const Panneau = PanneauHabille(&FGrille); Panneau != nullptr && Panneau->ToastVisible())
    Panneau->MasquerToast();
  // The message is closed first in any case, but a grid being destroyed must neither present its
  // frame nor take the focus.
  if (FGrille.EnDestruction()) return;
  FGrille.PresenterBitmap();
  DonnerFocusSiPossible(&FGrille);
}
