#pragma once
// What the grid asks its owner about in-place editing and the creation of rows. Main thread only.

#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/cellules/TypesListeNorvik.h"

class TProprietaireGrilleEdition {
public:
  // In-place editing: may change the entry rectangle of a cell; the step to the next cell after a final key
  // (false: the grid's own); the end of an editing loop; whether a creation goes on with another pass.
  virtual void SurEditCustomRect(Integer, Integer, TRect&) {}
  virtual bool SurContinuerEdition(const TListCoord&, TypeToucheDeValidation, TListCoord&) { return false; }
  virtual void SurTerminerEdition() {}
  virtual bool SurTerminerCreation() { return true; }
  // Esc during a creation: the display and its information again.
  virtual void AnnulerCreation() {}
  // The whole list painted again: its fixed parts show what an entry changed.
  virtual void InvaliderListe() {}

protected:
  ~TProprietaireGrilleEdition() = default;
};
