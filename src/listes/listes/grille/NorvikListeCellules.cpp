/*
 * Finds the article shown on a grid row and gathers what a cell or a cumul needs before it is
 * drawn or located. GetNumeroArticleLigne turns the row into an article number through the display
 * index; the readers given an ANumero of 0 call it first, and a nonzero ANumero skips that lookup.
 * The cumul readers then take the cumul from FInterfaceur and let a column complete it, while
 * LireCelluleColonne asks the column for the cell alone. FLecturesCellule stays raised while a
 * column fills in a cell or a cumul.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "objets/collections/IndexXi.h"
#include "plateforme/ALaSortie.h"

#include <algorithm>

// AArticle is 0 whenever the answer is false, so callers can use 0 as "no article".
bool TNorvikListe::GetNumeroArticleLigne(Integer ARow, Cardinal& AArticle, bool ADeploye) {
  AArticle = 0;
  if (ARow < FFixedRows || !FInterfaceur) return false;
  TIndexComparaison_* const Index = FInterfaceur->GetIndexComparaison();
  // Without its display index the table is not ready: it has no row to give.
  if (Index == nullptr) return false;
  // Positions in the index start at 1: with 2 fixed rows, row 2 is position 1 and row 5 is
  // position 4.
  const Integer Rang = ARow - FFixedRows + 1;
  if (Rang > Index->GetNombre()) return false;
  if (ADeploye && Index->GetNombre() == 0) return false;
  AArticle = Index->NumeroEnPosition(Rang);
  return AArticle != 0;
}

namespace {

bool DessinEnCellule(const TypeInfoCumul& AInfosCumul) {
  return AInfosCumul.DessinCumul == TypeDessinCumul::dcCellule || AInfosCumul.DessinCumul == TypeDessinCumul::dcCustom;
}

// A cumul drawn across the row stays indented by its level (after the first column in the fixed-column mode); one
// drawn cell by cell takes, without a column of its own, the column of its level.
void DonnerColonneCumul(TypeInfoCumul& AInfosCumul, bool AColonnesFixes) {
  if (!DessinEnCellule(AInfosCumul)) {
    // Column 0 is kept clear of the cumul: an index of -1 or 0 becomes 1, while 3 stays 3.
    if (AColonnesFixes) AInfosCumul.CustomColIndex = std::max(AInfosCumul.CustomColIndex, Integer(1));
  } else if (AInfosCumul.CustomColIndex < 0) {
    // A negative index means no column was chosen: a cumul of level 2 gets column 2 and a negative
    // indent of 2. An index of 0 or more is left as it is.
    AInfosCumul.CustomColIndex = AInfosCumul.FLevel;
    AInfosCumul.CustomIndentNegatif = AInfosCumul.FLevel;
  }
}

}  // namespace

// Answers for the whole row, with no column given: the visible columns are tried in order and the
// first to complete the cumul wins. The answer is still true when none does.
bool TNorvikListe::GetInfoCumulLigne(Integer ARow, TypeInfoCumul& AInfosCumul) {
  AInfosCumul = TypeInfoCumul();
  Cardinal Numero = 0;
  if (!GetNumeroArticleLigne(ARow, Numero, false) || !FInterfaceur->GetInfosCumul(Numero, AInfosCumul)) return false;
  TypeInfosCell Cellule;
  // A counter rather than a flag, so a read begun inside another does not end the outer one's
  // mark.
  ++FLecturesCellule;
  const TALaSortie Fin([this] { --FLecturesCellule; });
  for (TAbstractInfoColonneBase* Colonne : FColonnesVisibles)
    if (Colonne->CompleterInfosCumul(Numero, AInfosCumul, Cellule)) {
      // The column of the arrow as the drawn cells have it: the mouse finds the arrow where it is drawn.
      DonnerColonneCumul(AInfosCumul, FProprietaire.ModeColonnesFixes());
      break;
    }
  // Written after the columns have had their turn, so the number is the row's own whatever they
  // did to the cumul.
  AInfosCumul.NumeroArticle = Numero;
  return true;
}

// ANumero is a copy that the first test fills in when it is 0; the tests must keep this order,
// since GetInfosCumul needs the number found.
bool TNorvikListe::GetInfosCellEtCumul(Integer ACol, Integer ARow, TypeInfoCumul& AInfosCumul,
                                       TypeInfosCell& AInfosCell, Cardinal ANumero) {
  AInfosCumul = TypeInfoCumul();
  // CompleterCellule starts from a blank cell itself: only a refusal here resets it.
  if ((ANumero == 0 && !GetNumeroArticleLigne(ARow, ANumero, false)) || GetInfoColonneGrille(ACol) == nullptr ||
      !FInterfaceur || !FInterfaceur->GetInfosCumul(ANumero, AInfosCumul)) {
    AInfosCell.ReinitialiserCellule();
    return false;
  }
  const bool Complete = CompleterCellule(ACol, ANumero, AInfosCumul, AInfosCell);
  AInfosCumul.NumeroArticle = ANumero;
  return Complete;
}

// The cell is blanked again on failure because a column may have written part of it before
// refusing. AInfosCumul is not restored.
bool TNorvikListe::CompleterCellule(Integer ACol, Cardinal ANumero, TypeInfoCumul& AInfosCumul,
                                    TypeInfosCell& AInfosCell) {
  AInfosCell.ReinitialiserCellule();
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol);
  if (Colonne != nullptr && CompleterCumul(Colonne, ACol, ANumero, AInfosCumul, AInfosCell, false)) return true;
  AInfosCell.ReinitialiserCellule();
  return false;
}

// Blanks the cell neither before nor after a failure, unlike CompleterCellule, and lets the
// first-cell-of-level mark survive for the caller.
bool TNorvikListe::CompleterCelluleColonne(TAbstractInfoColonneBase* AColonne, Cardinal ANumero,
                                           TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell) {
  return CompleterCumul(AColonne, Integer(FColonnesVisibles.indexOf(AColonne)), ANumero, AInfosCumul, AInfosCell, true);
}

bool TNorvikListe::CompleterCumul(TAbstractInfoColonneBase* AColonne, Integer ACol, Cardinal ANumero,
                                  TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell, bool AGarderPremiere) {
  ++FLecturesCellule;
  const TALaSortie Fin([this] { --FLecturesCellule; });
  // Taken once, before the column can change the drawing style, so the mark set before the call
  // and the one settled after it follow the same decision.
  const bool EnCellule = DessinEnCellule(AInfosCumul);
  const bool Repetee = EnCellule && AColonne->EstCelluleRepetee(ANumero, ACol, AInfosCumul);
  if (EnCellule) {
    // Being first wins over being repeated while the column completes the cumul. A cell that is
    // both is declared first here, then ends as ccRepetition unless the caller keeps the first
    // mark.
    if (AColonne->EstPremiereCelluleDeNiveau(ANumero, ACol, AInfosCumul))
      AInfosCumul.DeclarerTypeCellule(TypeCelluleCumul::ccPremiereCelluleDeNiveau);
    else if (Repetee)
      AInfosCumul.DeclarerTypeCellule(TypeCelluleCumul::ccRepetition);
  }
  if (!AColonne->CompleterInfosCumul(ANumero, AInfosCumul, AInfosCell)) return false;
  // Must follow the column's completion, which can still change the style or the column index that
  // this step reads.
  DonnerColonneCumul(AInfosCumul, FProprietaire.ModeColonnesFixes());
  const bool GarderPremiere = AGarderPremiere &&
                              AInfosCumul.FCelluleCumul == TypeCelluleCumul::ccPremiereCelluleDeNiveau;
  if (EnCellule && !GarderPremiere)
    AInfosCumul.FCelluleCumul = Repetee ? TypeCelluleCumul::ccRepetition : TypeCelluleCumul::ccNonDefinie;
  if (FProprietaire.ModeTableur()) AInfosCumul.OptionsCumul.Include(TypeOptionCumul::ocSelectionnable);
  return true;
}

bool TNorvikListe::GetInfosCellColonne(Integer ACol, Integer ARow, const TRect& ARect, TypeInfosCell& AInfosCell,
                                       Cardinal ANumero) {
  // The defaults go in before the read, so a refused read still leaves the caller a cell with its
  // rectangle and position.
  AInfosCell.DefaultInfoCell(ARect, TPoint{ACol, ARow});
  return LireCelluleColonne(ACol, ARow, ARect, AInfosCell, ANumero);
}

bool TNorvikListe::LireCelluleColonne(Integer ACol, Integer ARow, const TRect& ARect, TypeInfosCell& AInfosCell,
                                      Cardinal ANumero) {
  Cardinal Numero = ANumero;
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol);
  // Returns before touching AInfosCell, which keeps what the caller put in it.
  if ((Numero == 0 && !GetNumeroArticleLigne(ARow, Numero, false)) || Colonne == nullptr) return false;
  TListKivDrawState Etat;
  ++FLecturesCellule;
  const TALaSortie Fin([this] { --FLecturesCellule; });
  if (!Colonne->GetInfosCell(Numero, Etat, AInfosCell)) return false;
  AInfosCell.DefaultsProps(ARect, TPoint{ACol, ARow});
  // The drawing state can only add the ban on editing; a cell the column itself made non-editable
  // stays so.
  if (!AInfosCell.NonEditable && Etat.Contient(TKivDrawState::gdNotEditable)) AInfosCell.NonEditable = true;
  return true;
}

void TNorvikListe::SetAvecFusionCellules(bool AValeur) {
  if (AValeur == FAvecFusionCellules) return;
  FAvecFusionCellules = AValeur;
  Invalidate();
}
