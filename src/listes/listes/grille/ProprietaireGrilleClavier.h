#pragma once
// What the grid asks its owner about the keyboard: the component's own key handling around the grid's, and
// what the keyboard's moves depend on. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "vcl/composants/Component.h"

class TProprietaireGrilleClavier {
public:
  // The component's key handling before the grid's: its OnKeyDown, Esc closing its search panel.
  virtual void SurKeyDown(Word&, TShiftState) {}
  // The component's shortcuts, once the grid has had the key's release.
  virtual void SurKeyUp(Word, TShiftState) {}
  virtual bool AutoriserTouche(Word, TShiftState) { return true; }
  // May switch between row and cell selection for the cell about to be selected.
  virtual void ChoisirModeSelection(const TListCoord&) {}
  virtual bool AscenseurVerticalActif() { return true; }

protected:
  ~TProprietaireGrilleClavier() = default;
};
