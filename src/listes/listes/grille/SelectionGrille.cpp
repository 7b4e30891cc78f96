/*
 * Keeps a grid's selection as a set of data row numbers and a list of cell coordinates, both
 * stored in the grid, and changes them on clicks, ranges, column marks or direct requests. Row
 * changes from the mouse end in AffecterLignesSelectionnees, which filters the rows, copies them
 * to a display table that keeps references, drops the cells and signals the change. Selecting a
 * cell or a block first empties the rows and the column marks. Around a tree deployment the
 * selection is noted as article numbers by grid row, the row count is adjusted, and the numbers
 * are turned back into positions.
 */
#include "listes/listes/grille/SelectionGrille.h"

#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/collections/IndexXi.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <QSet>

#include <algorithm>

namespace {

// The row decides and the column only breaks a tie: {X 5, Y 2} comes before {X 1, Y 3}.
bool CelluleAvantParLigne(const TListCoord& A, const TListCoord& B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; }

}  // namespace

// The grid as the display table sees its selection: articles in, articles out. The grid cuts the link as it
// detaches or goes.
class TGestionSelectionGrille final : public TImplemente<TObjetInterfacable, ISelectionManagerListe> {
  NORVIK_CLASSE(TGestionSelectionGrille, TObjetInterfacable);

public:
  explicit TGestionSelectionGrille(TRefFaible<TNorvikListe> AGrille) : TImplemente(true), FGrille(std::move(AGrille)) {}

  // The weak reference is resolved at each call, so a manager that outlives its link does nothing
  // here and returns an empty list below.
  void SetNumerosSelectionnes(const QList<Cardinal>& ANumeros) override {
    if (TNorvikListe* const Grille = FGrille.Get()) Grille->Selection().AffecterArticlesSelectionnes(ANumeros);
  }
  QList<Cardinal> GetNumerosSelectionnes() override {
    TNorvikListe* const Grille = FGrille.Get();
    return Grille ? Grille->GetArticlesSelectionnes() : QList<Cardinal>();
  }

private:
  const TRefFaible<TNorvikListe> FGrille;
};

IRef<ISelectionManagerListe> TSelectionGrille::CreerGestionSelection() {
  // A precondition: the grid must already have its table interface when the manager is created.
  NORVIK_VERIFIER(FGrille.Interfaceur() != nullptr);
  // A new target: the manager of an earlier attachment stays cut.
  FCibleGestionSelection.emplace(&FGrille);
  return IRef<ISelectionManagerListe>(Creer<TGestionSelectionGrille>(FCibleGestionSelection->Ref()));
}

// A position in the comparison index counts from 1 and is used directly as the data row number.
// Articles for which the index gives no positive position are dropped. Cells, column marks and the
// anchor are left alone.
void TSelectionGrille::AffecterArticlesSelectionnes(const QList<Cardinal>& ANumeros) {
  TIndexComparaison_* const Index = FGrille.Interfaceur() ? FGrille.Interfaceur()->GetIndexComparaison() : nullptr;
  // Emptied before the index is tested, so without an index the result is no selected row rather
  // than the old ones.
  FGrille.FLignesSelectionnees.Vider();
  if (Index == nullptr) return;
  for (const Cardinal Numero : ANumeros)
    if (const Integer Position = Index->PositionDeNumero(Numero); Position > 0)
      FGrille.FLignesSelectionnees.Inclure(Cardinal(Position));
}

QList<Cardinal> TSelectionGrille::GetArticlesSelectionnes() {
  QList<Cardinal> Resultat;
  TIndexComparaison_* const Index = FGrille.Interfaceur() ? FGrille.Interfaceur()->GetIndexComparaison() : nullptr;
  if (Index == nullptr) return Resultat;
  // A row number beyond the index's count has no article to give and is skipped instead of being
  // looked up.
  for (const Cardinal Ligne : FGrille.FLignesSelectionnees)
    if (Integer(Ligne) <= Index->GetNombre()) Resultat.append(Index->NumeroEnPosition(Integer(Ligne)));
  return Resultat;
}

const TypeEnsemble<Cardinal>& TSelectionGrille::LignesSelectionnees() const { return FGrille.FLignesSelectionnees; }

const QList<TListCoord>& TSelectionGrille::CellulesSelectionnees() const { return FGrille.FCellulesSelectionnees; }

bool TSelectionGrille::EstLigneSelectionnee(Cardinal ALigne) const {
  return FGrille.FLignesSelectionnees.Contient(ALigne);
}

bool TSelectionGrille::CelluleDansSelection(const TListCoord& ACell) const {
  return FGrille.FCellulesSelectionnees.contains(ACell);
}

// The owner is asked last, once the grid's own rules have accepted the cell. Spreadsheet mode and
// grouping rows are settled without that question.
bool TSelectionGrille::EstCelluleSelectionnable(const TListCoord& ACell, bool AFixes) {
  if (!EstCelluleSelectionnableSansRequete(ACell, AFixes)) return false;
  if (FDisposition.ModeTableur()) return true;
  TypeInfoCumul Cumul;
  // A grouping row that gets here has already shown ocSelectionnable in the test above, so its
  // level is enough to accept it.
  if (FGrille.GetInfoCumulLigne(ACell.Y, Cumul) && Cumul.FLevel > 0) return true;
  return FProprietaire.SurRequeteSelection(ACell);
}

bool TSelectionGrille::EstCelluleSelectionnableSansRequete(const TListCoord& ACell, bool AFixes) {
  if (ACell.Y < 0 || ACell.Y >= FGrille.RowCount()) return false;
  // In spreadsheet mode a height above 0 is the only condition left: SansSelection, fixed rows and
  // fixed columns are not looked at.
  if (FDisposition.ModeTableur()) return FGrille.GetHauteurLigne(ACell.Y) > 0;
  if (FGrille.KivOptions().Contient(TKivOption::SansSelection) || ACell.Y < FGrille.FixedRows() ||
      FGrille.GetHauteurLigne(ACell.Y) == 0)
    return false;
  if (AFixes && ACell.X < FGrille.FixedCols() && !FGrille.KivOptions().Contient(TKivOption::AvecSelectionFixedCol))
    return false;
  // Level 0, or no grouping information, means an ordinary row, which is accepted at this stage.
  TypeInfoCumul Cumul;
  if (FGrille.GetInfoCumulLigne(ACell.Y, Cumul) && Cumul.FLevel > 0)
    return Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable);
  return true;
}

bool TSelectionGrille::LigneAvecCelluleSelectionnee(const QList<TListCoord>& ACellules, Integer ARow) {
  return std::any_of(ACellules.cbegin(), ACellules.cend(), [ARow](const TListCoord& C) { return C.Y == ARow; });
}

// True means the click fell in the selectable area, not that the selection changed: a cell refused
// later still gives true, and the current cell has moved.
bool TSelectionGrille::SelectionnerSurClic(TListCoord ACell, TShiftState AShift) {
  if (ACell.Y < FGrille.FixedRows() ||
      (ACell.X < FGrille.FixedCols() && !FGrille.KivOptions().Contient(TKivOption::AvecSelectionFixedCol)))
    return false;
  FGrille.SetCelluleCourante(ACell.X, ACell.Y);
  const bool Multi = FGrille.KivOptions().Contient(TKivOption::AvecMultiSelec);
  const bool DragMulti = FGrille.KivOptions().Contient(TKivOption::AvecDragMulti);
  const bool Shift = AShift.Contient(TShiftStateItem::ssShift);
  const bool Ctrl = AShift.Contient(TShiftStateItem::ssCtrl);
  if (!FGrille.Options().Contient(TListOption::goCellSelect)) {
    // Grid rows become data rows by removing the fixed ones: with 2 fixed rows, grid row 2 is data
    // row 1 and grid row 6 is data row 5.
    const bool Selectionnee = EstLigneSelectionnee(Cardinal(ACell.Y - FGrille.FixedRows() + 1));
    // The order of the cases matters. Without multi-selection, Ctrl reaches BasculerLigne only on
    // a selected row, so it can remove that row but not add a second one. With AvecDragMulti, a
    // plain click on a selected row leaves the whole selection in place.
    if (Shift && Multi)
      EtendreSelectionLignes(ACell);
    else if (Ctrl && (Multi || Selectionnee))
      BasculerLigne(ACell);
    else if (!(DragMulti && Selectionnee))
      SelectionnerLigneSeule(ACell);
    return true;
  }
  // Any cell of a merged area is replaced by the area's first cell, so the area has a single entry
  // in the list and the searches below find it.
  ACell = FGrille.Geometrie().GetDebutSpan(ACell);
  if (Multi) {
    if (Shift) {
      // The first cell of the list serves as the fixed corner. SelectionnerBlocCellules fills its
      // list starting from that corner, so the next Shift click extends from the same cell as long
      // as it remains selectable.
      if (FGrille.FCellulesSelectionnees.isEmpty())
        SelectionnerCellule(ACell);
      else
        SelectionnerBlocCellules(FGrille.FCellulesSelectionnees.first(), ACell);
    } else if (Ctrl) {
      // Ctrl toggles: a cell found in the list is removed, otherwise it is added at the end if it
      // may be selected. A refused cell changes nothing and signals nothing.
      if (FGrille.FCellulesSelectionnees.removeOne(ACell)) {
        FGrille.SignalerSelection();
      } else if (EstCelluleSelectionnable(ACell, true)) {
        FGrille.FCellulesSelectionnees.append(ACell);
        FGrille.SignalerSelection();
      }
    } else if (!(DragMulti && CelluleDansSelection(ACell))) {
      SelectionnerCellule(ACell);
    }
  } else if (Ctrl) {
    // Without multi-selection, Ctrl empties the cell list whichever cell was clicked.
    FGrille.FCellulesSelectionnees.clear();
    FGrille.SignalerSelection();
  } else {
    SelectionnerCellule(ACell);
  }
  return true;
}

// Works on a copy so that AffecterLignesSelectionnees can compare old and new. With {2, 5}
// selected, row 5 gives {2}, while row 3 gives {3} joined to {2, 5}. If row 3 is refused, the
// union gives back {2, 5}.
void TSelectionGrille::BasculerLigne(const TListCoord& ACell) {
  if (ACell.Y < FGrille.FixedRows() || ACell.Y >= FGrille.RowCount()) return;
  const Cardinal Ligne = Cardinal(ACell.Y - FGrille.FixedRows() + 1);
  TypeEnsemble<Cardinal> Copie = FGrille.FLignesSelectionnees;
  if (!Copie.Exclure(Ligne)) {
    Copie.Vider();
    if (EstCelluleSelectionnable(ACell, true)) {
      Copie.Inclure(Ligne);
      // The anchor moves only when a row is added; removing one leaves it, and
      // EtendreSelectionLignes checks that it is still selected.
      FLigneAncre = Integer(Ligne);
    }
    Copie = TypeEnsemble<Cardinal>::CreerUnion(Copie, FGrille.FLignesSelectionnees);
  }
  AffecterLignesSelectionnees(Copie);
}

void TSelectionGrille::SelectionnerLigneSeule(const TListCoord& ACell) {
  if (ACell.Y < FGrille.FixedRows() || ACell.Y >= FGrille.RowCount() || !EstCelluleSelectionnable(ACell, true)) return;
  AffecterLignesSelectionnees(
      TypeEnsemble<Cardinal>::CreerDepuisTableau({Cardinal(ACell.Y - FGrille.FixedRows() + 1)}));
  FGrille.SetCelluleCourante(FGrille.CelluleCourante().X, ACell.Y);
}

void TSelectionGrille::SelectionnerCellule(TListCoord ACell) {
  // Rows and column marks are dropped before any test, so they are gone even when the cell is then
  // refused.
  ViderLignesSelectionnees();
  DeselectionnerColonnes();
  ACell = FGrille.Geometrie().GetDebutSpan(ACell);
  const Integer PremiereColonne =
      FGrille.KivOptions().Contient(TKivOption::AvecSelectionFixedCol) ? 0 : FGrille.FixedCols();
  if (ACell.X < PremiereColonne || ACell.Y < FGrille.FixedRows()) return;
  if (!EstCelluleSelectionnable(ACell, true)) return;
  // The list is rebuilt only if it is not already this one cell; the current cell and the signal
  // follow in both cases.
  if (FGrille.FCellulesSelectionnees.size() != 1 || !CelluleDansSelection(ACell)) {
    FGrille.FCellulesSelectionnees.clear();
    FGrille.FCellulesSelectionnees.append(ACell);
  }
  FGrille.SetCelluleCourante(ACell.X, ACell.Y);
  FGrille.SignalerSelection();
}

void TSelectionGrille::EtendreSelectionLignes(const TListCoord& ACell) {
  // With no row selected there is nothing to extend from, and the call has no effect.
  if (FGrille.FLignesSelectionnees.Nombre == 0 || ACell.Y < FGrille.FixedRows()) return;
  // An anchor that was never set or is no longer selected is replaced by the first selected row.
  // After row 7 alone is chosen while the anchor was 3, the range starts from 7.
  if (FLigneAncre == 0 || !FGrille.FLignesSelectionnees.Contient(Cardinal(FLigneAncre)))
    FLigneAncre = Integer(FGrille.FLignesSelectionnees.GetElement(0));
  const Integer Cliquee = ACell.Y - FGrille.FixedRows() + 1;
  const Integer Debut = std::min(FLigneAncre, Cliquee);
  const Integer Fin = std::max(FLigneAncre, Cliquee);
  TypeEnsemble<Cardinal> Plage;
  // With anchor 4 and a click on row 2 the range is 2 to 4, whatever the direction. Each row is
  // tested separately, so refused rows leave gaps. The anchor does not move, so later extensions
  // pivot on it.
  for (Integer Ligne = Debut; Ligne <= Fin; ++Ligne)
    if (EstCelluleSelectionnable({ACell.X, Ligne + FGrille.FixedRows() - 1}, true)) Plage.Inclure(Cardinal(Ligne));
  if (Plage.EstEgal(FGrille.FLignesSelectionnees)) return;
  AffecterLignesSelectionnees(Plage);
  if (!FDisposition.ModeTableur()) FProprietaire.SurRequeteSelectionBloc();
}

// The corners are taken by value because a caller passes the first element of the very list that
// is emptied or replaced here.
void TSelectionGrille::SelectionnerBlocCellules(TListCoord ADe, TListCoord AA) {
  if (ADe.X < 0 || ADe.Y < 0 || AA.X < 0 || AA.Y < 0) return;
  ViderLignesSelectionnees();
  DeselectionnerColonnes();
  const Integer PasLigne = AA.Y >= ADe.Y ? 1 : -1;
  const Integer PasColonne = AA.X >= ADe.X ? 1 : -1;
  QList<TListCoord> Bloc;
  // Both loops step towards AA and leave on equality, after handling the cell, so both corners are
  // included. From {3, 5} to {1, 4} the columns run 3, 2, 1 on row 5, then on row 4.
  for (Integer Ligne = ADe.Y;; Ligne += PasLigne) {
    for (Integer Col = ADe.X;; Col += PasColonne) {
      const TListCoord Cellule = FGrille.Geometrie().GetDebutSpan({Col, Ligne});
      // Several coordinates of a merged area lead to the same first cell, which must be added
      // once.
      if (!Bloc.contains(Cellule) && EstCelluleSelectionnable(Cellule, true)) Bloc.append(Cellule);
      if (Col == AA.X) break;
    }
    if (Ligne == AA.Y) break;
  }
  // The comparison includes the order: the same cells gathered from another corner count as a
  // change.
  if (Bloc == FGrille.FCellulesSelectionnees) return;
  FGrille.FCellulesSelectionnees = Bloc;
  FGrille.SignalerSelection();
  if (!FDisposition.ModeTableur()) FProprietaire.SurRequeteSelectionBloc();
}

void TSelectionGrille::AffecterLignesSelectionnees(const TypeEnsemble<Cardinal>& ALignes) {
  TypeEnsemble<Cardinal> Copie;
  // Rows past the end of the grid are dropped as well as hidden ones. With 10 grid rows and 2
  // fixed, data row 8 is grid row 9 and passes, while data row 9 does not.
  for (const Cardinal Ligne : ALignes)
    if (Integer(Ligne) + FGrille.FixedRows() - 1 < FGrille.RowCount() &&
        FGrille.GetHauteurLigne(Integer(Ligne) + FGrille.FixedRows() - 1) > 0)
      Copie.Inclure(Ligne);
  // The table is told only of a real difference, whereas the cells are emptied and the signal sent
  // even when the rows are the same.
  if (Copie.EstDifferent(FGrille.FLignesSelectionnees)) {
    FGrille.FLignesSelectionnees = Copie;
    MemoriserSelectionTable();
  }
  DeselectionnerColonnes();
  FGrille.FCellulesSelectionnees.clear();
  FGrille.SignalerSelection();
}

void TSelectionGrille::MemoriserSelectionTable() {
  if (!FGrille.Interfaceur() || !FGrille.Interfaceur()->AvecReferences()) return;
  // The span only views this list, which therefore has to stay alive during the call.
  const QList<Cardinal> Lignes = FGrille.FLignesSelectionnees.GetCopieTableau();
  FGrille.Interfaceur()->MemoriserSelection(std::span<const Cardinal>(Lignes.constData(), Lignes.size()));
}

// Adds one row to the set and sends the table that row alone. It returns false for a refused row
// but also for one already selected, although the current cell then still moves. It does not
// signal or repaint; that is left to the caller.
bool TSelectionGrille::SelectionnerLigne(Cardinal ALigne) {
  const Integer Row = Integer(ALigne) + FGrille.FixedRows() - 1;
  // Column 0 is asked with AFixes false, so that the rule on fixed columns does not refuse the
  // row.
  if (ALigne == 0 || !EstCelluleSelectionnable({0, Row}, false)) return false;
  const bool Insere = FGrille.FLignesSelectionnees.Inclure(ALigne);
  if (Insere && FGrille.Interfaceur() && FGrille.Interfaceur()->AvecReferences())
    FGrille.Interfaceur()->AjouterLigneSelection(ALigne);
  FGrille.SetCelluleCourante(FGrille.CelluleCourante().X, Row);
  return Insere;
}

bool TSelectionGrille::DeselectionnerLigne(Cardinal ALigne) {
  if (!FGrille.FLignesSelectionnees.Exclure(ALigne)) return false;
  if (FGrille.Interfaceur() && FGrille.Interfaceur()->AvecReferences())
    FGrille.Interfaceur()->RetirerLigneSelection(ALigne);
  return true;
}

// Positions count from 1 here and from 0 in the set. Out of range gives 0, which is no data row.
Cardinal TSelectionGrille::GetLigneSelectionnee(Integer APosition) const {
  if (APosition <= 0 || APosition > FGrille.FLignesSelectionnees.Nombre) return 0;
  return FGrille.FLignesSelectionnees.GetElement(APosition - 1);
}

// Goes through SelectionnerLigne row by row, so the current cell ends on the last accepted row.
// The grid is repainted, but the change is not signalled.
void TSelectionGrille::SetLignesSelectionnees(const QList<Cardinal>& ALignes) {
  ViderLignesSelectionnees();
  for (const Cardinal Ligne : ALignes)
    if (Ligne > 0) SelectionnerLigne(Ligne);
  MemoriserSelectionTable();
  FGrille.Invalidate();
}

// Empties the table's copy along with the set, without a signal; selected cells are not touched.
void TSelectionGrille::ViderLignesSelectionnees() {
  if (FGrille.Interfaceur() && FGrille.Interfaceur()->AvecReferences()) FGrille.Interfaceur()->MemoriserSelection({});
  FGrille.FLignesSelectionnees.Vider();
}

void TSelectionGrille::DeselectionnerTout() {
  AffecterLignesSelectionnees({});
  // The current cell keeps its column and goes just above the first data row: row 0 with one fixed
  // row, -1 with none.
  FGrille.SetCelluleCourante(FGrille.CelluleCourante().X, FGrille.FixedRows() - 1);
}

void TSelectionGrille::SelectionnerTout() {
  if (FGrille.KivOptions().Contient(TKivOption::SansSelection) ||
      !FGrille.KivOptions().Contient(TKivOption::AvecMultiSelec))
    return;
  FGrille.FLignesSelectionnees.Vider();
  FGrille.FCellulesSelectionnees.clear();
  const bool Cellules = FGrille.Options().Contient(TListOption::goCellSelect);
  for (Integer Row = FGrille.FixedRows(); Row < FGrille.RowCount(); ++Row) {
    if (Cellules) {
      for (Integer Col = 0; Col < FGrille.ColCount(); ++Col) {
        // In cell mode the owner's kind decides for every column, fixed ones included, instead of
        // EstCelluleSelectionnable.
        const TypeCellSelectKind Genre = FProprietaire.SurSelectKind({Col, Row}, true);
        if (Genre == TypeCellSelectKind::ctkCol || Genre == TypeCellSelectKind::ctkCell)
          FGrille.FCellulesSelectionnees.append({Col, Row});
      }
    } else if (EstCelluleSelectionnable({FGrille.FixedCols(), Row}, true)) {
      FGrille.FLignesSelectionnees.Inclure(Cardinal(Row - FGrille.FixedRows() + 1));
    }
  }
  MemoriserSelectionTable();
  FGrille.SignalerSelection();
}

void TSelectionGrille::DeselectionnerColonnes() {
  bool Marquee = false;
  for (TAbstractInfoColonneBase* Colonne : FGrille.ColonnesVisibles())
    Marquee = std::exchange(Colonne->Selected, false) || Marquee;
  // The cells of a whole column sit in the same list as single cells, so the entire list goes when
  // a mark was found, and is kept otherwise.
  if (Marquee) FGrille.FCellulesSelectionnees.clear();
}

// The position among visible columns is also the grid column of the cells added. Callers send the
// signal.
void TSelectionGrille::SelectionnerColonne(Integer APosition, bool ASelectionner) {
  if (APosition < 0 || APosition >= FGrille.ColonnesVisibles().size()) return;
  TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesVisibles()[APosition];
  if (Colonne->Selected == ASelectionner) return;
  if (ASelectionner) {
    // Cells already selected are skipped to keep the list free of duplicates, since a Ctrl click
    // removes only one entry.
    for (Integer Row = FGrille.FixedRows(); Row < FGrille.RowCount(); ++Row)
      if (!CelluleDansSelection({APosition, Row})) FGrille.FCellulesSelectionnees.append({APosition, Row});
  } else {
    FGrille.FCellulesSelectionnees.removeIf([APosition](const TListCoord& C) { return C.X == APosition; });
  }
  Colonne->Selected = ASelectionner;
}

void TSelectionGrille::SelectionnerColonneSeule(Integer APosition) {
  FGrille.FCellulesSelectionnees.clear();
  ViderLignesSelectionnees();
  // The marks must be cleared before the call below: SelectionnerColonne returns at once for a
  // column already marked, which would leave the emptied list without its cells.
  for (TAbstractInfoColonneBase* Colonne : FGrille.ColonnesVisibles())
    Colonne->Selected = false;
  SelectionnerColonne(APosition, true);
  FGrille.SignalerSelection();
}

void TSelectionGrille::SelectionnerColonnes(Integer ADe, Integer AA) {
  ViderLignesSelectionnees();
  // The bounds may come in either order: 4 and 2 select columns 2 to 4, and marked columns outside
  // lose their mark and cells.
  const Integer Debut = std::min(ADe, AA);
  const Integer Fin = std::max(ADe, AA);
  for (Integer Position = 0; Position < FGrille.ColonnesVisibles().size(); ++Position)
    SelectionnerColonne(Position, Position >= Debut && Position <= Fin);
  FGrille.SignalerSelection();
}

void TSelectionGrille::RendreLignesSelectionneesVisibles() {
  if (FGrille.FLignesSelectionnees.Nombre == 0) return;
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  const Integer Derniere = DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  for (const Cardinal Ligne : FGrille.FLignesSelectionnees) {
    const Integer Row = Integer(Ligne) + FGrille.FixedRows() - 1;
    // One selected row between the top scrolled row and the last complete one is enough to leave
    // the scrolling as it is.
    if (Row >= FGrille.HautGauche().Y && Row <= Derniere) return;
  }
  FGrille.Geometrie().ClampInView(
      {FGrille.CelluleCourante().X, Integer(FGrille.FLignesSelectionnees.GetElement(0)) + FGrille.FixedRows() - 1});
}

void TSelectionGrille::RendreCellulesSelectionneesVisibles() {
  if (FGrille.FCellulesSelectionnees.isEmpty()) return;
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  const Integer DerniereLigne = DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  const Integer DerniereCol = DrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete);
  for (const TListCoord& Cellule : FGrille.FCellulesSelectionnees)
    if (Cellule.Y >= FGrille.HautGauche().Y && Cellule.Y <= DerniereLigne && Cellule.X >= FGrille.HautGauche().X &&
        Cellule.X <= DerniereCol)
      return;
  // No selected cell is in view, so the grid scrolls to the one selected first.
  FGrille.Geometrie().ClampInView(FGrille.FCellulesSelectionnees.first());
}

QList<TypeInfosCell> TSelectionGrille::GetInfosCellsSelection(TypeInfoCellExport AUsage) {
  QList<TypeInfosCell> Resultat;
  // The export canvas is opened, and closed on leaving, only if no export is under way; otherwise
  // the one in use belongs to the caller and must remain open.
  const bool Ouvert = !FGrille.Dessin().EstEnExport();
  if (Ouvert) FGrille.Export().OuvrirCanvasExport(TModeExport::meCalcInfoCell);
  const TALaSortie Fermer([this, Ouvert] {
    if (Ouvert) FGrille.Export().FermerCanvasExport();
  });
  auto Ajouter = [&](const TListCoord& ACell) {
    Resultat.append(TypeInfosCell());
    FGrille.Export().GetInfosCellExport(Resultat.last(), ACell, AUsage);
  };
  // These two uses read the cell list alone, even when rows are selected.
  if (AUsage == TypeInfoCellExport::iceStat || AUsage == TypeInfoCellExport::iceParseur) {
    for (const TListCoord& Cellule : FGrille.FCellulesSelectionnees)
      Ajouter(Cellule);
  } else if (FGrille.FLignesSelectionnees.Nombre == 0) {
    // A copy is sorted because the selection order must survive: the first cell is the fixed
    // corner of a Shift click.
    QList<TListCoord> Cellules = FGrille.FCellulesSelectionnees;
    std::stable_sort(Cellules.begin(), Cellules.end(), CelluleAvantParLigne);
    for (const TListCoord& Cellule : Cellules)
      Ajouter(Cellule);
  } else {
    for (const Cardinal Ligne : FGrille.FLignesSelectionnees)
      for (Integer Col = 0; Col < FGrille.ColCount(); ++Col)
        Ajouter({Col, Integer(Ligne) + FGrille.FixedRows() - 1});
  }
  return Resultat;
}

void TSelectionGrille::MettreAJourStatistiquesSelection() {
  if (!FDisposition.ModeTableur()) return;
  QList<TypeInfosCell> Cellules = GetInfosCellsSelection(TypeInfoCellExport::iceStat);
  FProprietaire.SurStatistiquesSelection(Cellules);
}

void TSelectionGrille::SupprimerSelection() {
  if (FGrille.FLignesSelectionnees.Nombre == 0) return;
  // The question is asked once, for the first selected row, however many are selected.
  if (FGrille.RequeteSuppression(
          {FGrille.FixedCols(), Integer(FGrille.FLignesSelectionnees.GetElement(0)) + FGrille.FixedRows() - 1}))
    FGrille.DoSuppression();
}

void TSelectionGrille::SelectionnerEtCliquer(Integer ACol, Integer ARow) {
  FGrille.SetCelluleCourante(ACol, ARow);
  FGrille.Click();
}

// True also guarantees that the interface and its comparison index exist; the deployment methods
// dereference both on the strength of this test.
bool TSelectionGrille::AvecArborescence() {
  IInterfaceurListe* const Interfaceur = FGrille.Interfaceur();
  return Interfaceur && Interfaceur->GetAvecArborescence() && Interfaceur->GetIndexComparaison();
}

void TSelectionGrille::MemoriserSelection() {
  FNumerosSelection.clear();
  // A table that keeps the selection by its keys restores it itself.
  if (!AvecArborescence() || FGrille.Interfaceur()->AvecReferences()) return;
  Cardinal Article = 0;
  for (Cardinal Ligne : FGrille.FLignesSelectionnees) {
    const Integer Row = Integer(Ligne) + FGrille.FixedRows() - 1;
    if (FGrille.GetNumeroArticleLigne(Row, Article, false)) FNumerosSelection.insert(Row, Article);
  }
  // Cells of one row share a single entry, since the article depends on the row alone.
  for (const TListCoord& Cellule : FGrille.FCellulesSelectionnees)
    if (!FNumerosSelection.contains(Cellule.Y) && FGrille.GetNumeroArticleLigne(Cellule.Y, Article, false))
      FNumerosSelection.insert(Cellule.Y, Article);
}

// Must run after the table has changed, because positions are read from its new index. With no
// numbers noted, the selection is left untouched.
void TSelectionGrille::RestaurerSelection(const QList<Cardinal>& ANumeros) {
  if (ANumeros.isEmpty() || !AvecArborescence() || FGrille.Interfaceur()->AvecReferences()) return;
  TIndexComparaison_* const Index = FGrille.Interfaceur()->GetIndexComparaison();
  QList<TListCoord>& Cellules = FGrille.FCellulesSelectionnees;
  if (Cellules.isEmpty()) {
    FGrille.FLignesSelectionnees = TypeEnsemble<Cardinal>();
    for (Cardinal Numero : ANumeros) {
      const Integer Rang = Index->PositionDeNumero(Numero);
      // An article hidden by a collapsed group has no positive rank and leaves the selection.
      if (Rang > 0) FGrille.FLignesSelectionnees.Inclure(Cardinal(Rang));
    }
  } else if (!FNumerosSelection.isEmpty()) {
    const QSet<Cardinal> Gardes(ANumeros.begin(), ANumeros.end());
    // A cell follows the article its row held, or goes.
    for (qsizetype I = Cellules.size(); I-- > 0;) {
      TListCoord& Cellule = Cellules[I];
      const auto Article = FNumerosSelection.constFind(Cellule.Y);
      const Integer Rang =
          Article != FNumerosSelection.cend() && Gardes.contains(*Article) ? Index->PositionDeNumero(*Article) : 0;
      // An article noted on grid row 5 and now at rank 9 puts its cell on grid row 10 when there
      // are 2 fixed rows.
      if (Rang > 0)
        Cellule.Y = Rang + FGrille.FixedRows() - 1;
      else
        Cellules.removeAt(I);
    }
  }
  FNumerosSelection.clear();
}

// The order is essential: the numbers are noted while the rows still match the old index, the
// table changes, the row count follows, and only then is the selection put back. The owner is told
// once all of this agrees. If the table refuses, the notes are dropped and the grid is unchanged.
bool TSelectionGrille::Deployer(bool ADeployer, const std::function<bool(QList<Cardinal>&)>& ADeployerTable) {
  MemoriserSelection();
  QList<Cardinal> Modifies;
  if (!ADeployerTable(Modifies)) {
    FNumerosSelection.clear();
    return false;
  }
  const QList<Cardinal> Numeros = FNumerosSelection.values();
  FGrille.ChangerTaille(FGrille.ColCount(),
                        FGrille.Interfaceur()->GetIndexComparaison()->GetNombre() + FGrille.FixedRows());
  RestaurerSelection(Numeros);
  FNumerosSelection.clear();
  FModele.SurDeploiement(ADeployer);
  FGrille.Invalidate();
  return true;
}

bool TSelectionGrille::DeployerCumul(const TypeInfoCumul& ACumul, bool ADeployer, Cardinal AArticle) {
  if (ACumul.FEstDeploye == ADeployer || !ACumul.EstDeployable() || FRecherche.RechercheAffichee() ||
      !AvecArborescence())
    return false;
  return Deployer(ADeployer, [this, AArticle, ADeployer](QList<Cardinal>& AModifies) {
    return FGrille.Interfaceur()->DeployerLigne(AArticle, ADeployer, 0, AModifies);
  });
}

void TSelectionGrille::DeployerTout(bool ADeployer) {
  if (FRecherche.RechercheAffichee() || !AvecArborescence()) return;
  Deployer(ADeployer, [this, ADeployer](QList<Cardinal>& AModifies) {
    return FGrille.Interfaceur()->ToutDeployer(ADeployer, 0, AModifies);
  });
}

void TSelectionGrille::DeployerNiveau(Integer ANiveau) {
  if (ANiveau == FModele.NombreNiveaux()) return DeployerTout(true);
  // Level 1 is simply the collapsed tree, so it needs nothing after this call.
  DeployerTout(false);
  // The conditions are tested again because DeployerTout returns silently when they fail.
  if (ANiveau <= 1 || FRecherche.RechercheAffichee() || !AvecArborescence()) return;
  // Collapsed, the table shows the first level alone.
  IInterfaceurListe* const Interfaceur = FGrille.Interfaceur();
  TIndexComparaison_* const Index = Interfaceur->GetIndexComparaison();
  QList<Cardinal> Articles;
  // The article numbers are copied out now, since ranks change as soon as rows are deployed.
  for (Integer Rang = 1; Rang <= Index->GetNombre(); ++Rang)
    Articles.append(Index->NumeroEnPosition(Rang));
  QList<Cardinal> Niveau = Articles;
  // Gathers the levels above the one wanted, as deploying a row shows its children. For level 4,
  // the first level is there already, depth 2 adds the second and depth 3 the third. For level 2
  // the loop does not run.
  for (Integer Profondeur = 2; Profondeur < ANiveau; ++Profondeur) {
    QList<Cardinal> Fils;
    for (Cardinal Article : Niveau)
      Fils.append(Interfaceur->GetListeFils(Article, true, true));
    Articles.append(Fils);
    Niveau = std::move(Fils);
  }
  // Articles can be captured by reference because Deployer calls the function before it returns.
  Deployer(true, [Interfaceur, &Articles](QList<Cardinal>& AModifies) {
    return Interfaceur->DeployerLignes(Articles, true, 0, AModifies);
  });
}
