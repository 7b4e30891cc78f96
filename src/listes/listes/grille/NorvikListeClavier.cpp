/*
 * Handles the grid's keys and wheel, and walks a column's cells for export or statistics. A key
 * goes through the base class, then the owner, then the grid's parts; a key set to 0 on the way is
 * taken, and the later steps leave it alone. Typed characters end in the type-ahead search and key
 * presses in the navigation part. The column walk brackets its reads with the export canvas and
 * the owner's saved pointers.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/NavigationClavierGrille.h"
#include "listes/listes/grille/RechercheClavierGrille.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/grille/SurvolGrille.h"
#include "objets/collections/IndexXi.h"
#include "plateforme/ALaSortie.h"

#include <QGuiApplication>

namespace {

// Home and End are not among these, so Shift with them marks no selection in KeyDown.
bool EstToucheSelection(Word AKey) {
  return AKey == VK_PRIOR || AKey == VK_NEXT || AKey == VK_LEFT || AKey == VK_UP || AKey == VK_RIGHT || AKey == VK_DOWN;
}

}  // namespace

bool TNorvikListe::RepliParClavier() const { return Navigation().RepliParClavier(); }

void TNorvikListe::KeyUp(Word& AKey, TShiftState AShift) {
  TCustomControl::KeyUp(AKey, AShift);
  // Done before the test on AKey, so the Ctrl frame goes away even when the base class has taken
  // the key.
  if (Survol().RetirerCadreCtrl()) {
    Survol().ReinitialiserCelluleSurvolee();
    Survol().PresenterBitmap();
  }
  if (AKey != 0) FProprietaire.SurKeyUp(AKey, AShift);
}

void TNorvikListe::KeyDown(Word& AKey, TShiftState AShift) {
  TCustomControl::KeyDown(AKey, AShift);
  Navigation().NouvelleTouche();
  if (AKey != 0) FProprietaire.SurKeyDown(AKey, AShift);
  if (AKey == VK_CONTROL) Survol().EncadrerCelluleSousSouris();
  if (AKey == 0) return;
  // Also stops when there is no data row, as with 1 fixed row out of 1. Zeroing the key tells the
  // caller it is used up.
  if (!FProprietaire.AutoriserTouche(AKey, AShift) || FFixedRows >= FRowCount) {
    AKey = 0;
    return;
  }
  // The selection is marked before DeplacerParTouche moves the cell.
  if (AShift.Contient(TShiftStateItem::ssShift) && EstToucheSelection(AKey)) {
    Geste().MarquerSelection();
    FProprietaire.SelectionClavier();
  }
  // With Ctrl held, Delete and Escape skip this block and go straight to the navigation part.
  // Without it, Delete stops here, while Escape goes on to navigation even after cancelling a
  // creation.
  if (!AShift.Contient(TShiftStateItem::ssCtrl)) {
    if (AKey == VK_DELETE) {
      Selection().SupprimerSelection();
      return;
    }
    if (AKey == VK_ESCAPE && EstEditable() && Edition().SaisieCreationEnCours()) FProprietaire.AnnulerCreation();
  }
  Navigation().DeplacerParTouche(AKey, AShift);
}

// The moves are the keyboard navigation part's: these forward to it.
void TNorvikListe::KeyPress(QChar& AKey) {
  TCustomControl::KeyPress(AKey);
  if (AKey.isNull()) return;
  const Qt::KeyboardModifiers Modificateurs = QGuiApplication::keyboardModifiers();
  // Ctrl and Alt combinations, Enter included, neither feed nor reset the search.
  if (Modificateurs.testFlag(Qt::ControlModifier) || Modificateurs.testFlag(Qt::AltModifier)) return;
  if (AKey == QChar(u'\r')) {
    // Enter is swallowed only in an editable grid; the search is reset in both cases.
    if (EstEditable()) AKey = QChar();
    ReinitialiserRecherche();
    return;
  }
  Recherche().Frapper(AKey);
}

// AVisiter is called once per row, fixed rows included: 5 rows with 1 fixed give 5 calls, the
// first with a blank cell. The same cell object serves for each call, so a visitor must copy what
// it wants to keep.
void TNorvikListe::ParcourirCellulesColonne(Integer ACol, TypeInfoCellExport AUsage,
                                            const std::function<void(TypeInfosCell&)>& AVisiter) {
  if (ACol < 0 || ACol >= FColCount) return;
  // When an export of cells is already open, its canvas is used and left open for whoever opened
  // it.
  const bool Ouvert = !Export().EstExportInfosCell();
  if (Ouvert)
    Export().OuvrirCanvasExport(AUsage == TypeInfoCellExport::iceStat ? TModeExport::meCalcInfoCell
                                                                      : TModeExport::meInfosCell);
  bool Donnees = false;
  // Undoes only what was done, in reverse order: pointers first, then the canvas.
  const TALaSortie Fin([this, Ouvert, &Donnees] {
    if (Donnees) FProprietaire.SurRestaurerPointeurs();
    if (Ouvert) Export().FermerCanvasExport();
  });
  // The rows' articles in order, the display index walked once rather than searched for each row.
  TIndexComparaison_* const Index = FInterfaceur ? FInterfaceur->GetIndexComparaison() : nullptr;
  TCurseurIndex Curseur;
  TypeInfosCell Cellule;
  for (Integer Row = 0; Row < FRowCount; ++Row) {
    if (Row >= FFixedRows) {
      // Pointers are saved at the first data row, so a grid with fixed rows alone never moves the
      // owner's position.
      if (!Donnees) {
        FProprietaire.SurSauverPointeurs();
        FProprietaire.SurAccederAuPremier({ACol, Row});
        Donnees = true;
        if (Index) Index->Premier(Curseur);
      } else {
        FProprietaire.SurAvancer({ACol, Row});
        // A number of 0 marks a cursor with no article, which is not moved further.
        if (Index && Curseur.Numero != 0) Index->Suivant(Curseur);
      }
      Export().GetInfosCellExport(Cellule, {ACol, Row}, AUsage, Curseur.Numero);
    } else {
      Cellule.ReinitialiserCellule();
    }
    AVisiter(Cellule);
  }
}

// The type-ahead search is its part's: these forward to it.
void TNorvikListe::ViderCacheRecherche() { Recherche().ViderCacheRecherche(); }

void TNorvikListe::ReinitialiserRecherche() { Recherche().ReinitialiserRecherche(); }

bool TNorvikListe::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (AWheelDelta == 0) return false;
  // Only the sign of the delta counts: -120 and -240 both give one step down, or one zoom step out
  // with Ctrl.
  const bool Bas = AWheelDelta < 0;
  // An open drop-down of a cell takes the wheel; the grid does not scroll under it.
  if (FDrawControls->DeplacerSelectionListeDeroulante(Bas)) return false;
  if (TCustomControl::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    Zoomer(Bas ? -1 : 1);
    return true;
  }
  Navigation().DefilerMolette(Bas);
  return true;
}
