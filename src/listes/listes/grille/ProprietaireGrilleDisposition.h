#pragma once
// What the grid asks its owner about its layout: the fixed right columns and fixed bottom rows it lays out
// around the scrolling area, the title rows and the sorts they show, the columns' widths and order, the zoom,
// the display modes, and a new layout. Each answer has the component's default when no handler is set.
// Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"

#include <QList>

class TAbstractInfoColonneBase;

struct TypeColonneFixeDroite {
  TAbstractInfoColonneBase* Colonne = nullptr;  // not owned; none for a column without information
  Integer Largeur = 0;
  // How many fixed bottom rows the column fills with its footer cells.
  Integer NombreCellulesPied = 0;
};

class TProprietaireGrilleDisposition {
public:
  // May give a column's optimal width (ALargeur) or refuse to compute one (AAccepter false).
  virtual void SurCalculerLargeurOptimale(Integer, Integer&, bool&) {}
  // AAccepter comes in with the grid's own answer.
  virtual void SurAutoriserChangerTailleColonne(Integer, bool&) {}
  virtual void LargeurColonneChangee(Integer) {}
  // A column was asked to hide: what depends on the visible columns follows.
  virtual void ColonnesChangees() {}
  // Lay the grid, the bars and the fixed parts out again.
  virtual void Disposer() {}
  virtual void ActiverBoutonsZoom(bool, bool) {}
  // Zoom needs the vertical bar that carries its buttons and no CSV export in progress.
  virtual bool PermetZoom() { return true; }

  virtual QList<TypeColonneFixeDroite> ColonnesFixesDroite() { return {}; }
  virtual QList<Integer> HauteursLignesFixesBas() { return {}; }
  // Sorted columns show their cursor on the last title row, which then keeps the standard height.
  virtual Integer NombreTris() { return 0; }
  // The number of the column sorted by cursor 1 or 2; 0 for none.
  virtual Integer NumeroColonneTri(Integer) { return 0; }
  // Whether hovering the title of the column named offers its sort.
  virtual bool SurAutoriserTri(Integer, Integer, const String&) { return true; }
  // Columns before this one share one caption cell on each fixed bottom row.
  virtual Integer PremiereColonneLignesFixesBas() { return 0; }
  // The list's width left to the columns, for optimal widths; -1 without a limit of its own.
  virtual Integer LargeurPourColonnes() { return -1; }
  virtual bool HauteurTitresAutomatique() { return true; }
  // Grouping rows keep to the data columns in the fixed-column mode; every one is selectable in the
  // spreadsheet mode.
  virtual bool ModeColonnesFixes() { return false; }
  virtual bool ModeTableur() { return false; }
  // Whether column ACol may move to APosition (-1: not known yet).
  virtual bool SurAutoriserDeplacementColonne(Integer ACol, Integer) { return ACol > 0 || !ModeColonnesFixes(); }
  virtual void SurColonneDeplacee(Integer, Integer) {}

protected:
  ~TProprietaireGrilleDisposition() = default;
};
