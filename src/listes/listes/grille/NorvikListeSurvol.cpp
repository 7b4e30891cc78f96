// The hover is its part's: these forward to it. The children of the grid are told to it as they come and go.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/SurvolGrille.h"

#include <QChildEvent>

void TNorvikListe::childEvent(QChildEvent* AEvenement) {
  TCustomControl::childEvent(AEvenement);
  // The controls are gone while the grid is destroyed.
  Survol().EnfantChange(*AEvenement, FDrawControls && FDrawControls->EstListeDeroulanteVisible());
}

void TNorvikListe::PresenterBitmap() { Survol().PresenterBitmap(); }
