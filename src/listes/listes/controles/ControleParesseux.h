#pragma once
// A control that a list's content creates while a cell is painted, for the cells that show only, and hands to
// the selection list (TListeSelec::AnnoncerControleParesseux). The list tells it when scrolling starts and
// settles and releases it when the user scrolls, the list is resized or its rows are filled again; a control
// that refuses stays and follows the scroll. Main thread only.

#include "plateforme/Objet.h"
#include "plateforme/Types.h"

class TNorvikListe;

class TControleParesseuxBase : public TObject {
  NORVIK_CLASSE(TControleParesseuxBase, TObject);

public:
  // The list takes the control: its grid, the number the control announced itself with, and whether a
  // scroll is under way (the control then waits for TerminerDefilement before it shows).
  virtual void Attacher(TNorvikListe* AGrille, Integer AParametre, bool ADefilementEnCours) = 0;
  // True keeps the control through a release (the user is working in it).
  virtual bool RefuserLiberation() = 0;
  // The list lets the control go: it frees itself, now or once it may.
  virtual void Liberer() = 0;
  // Cells move under a kept control: it hides, or follows them.
  virtual void DebuterDefilement() = 0;
  // The scroll settled: a kept control goes back over its cell.
  virtual void TerminerDefilement() = 0;

protected:
  ~TControleParesseuxBase() override = default;
};
