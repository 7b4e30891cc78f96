// The selection is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/SelectionGrille.h"

// This and the next forwarders add no check of their own.
IRef<ISelectionManagerListe> TNorvikListe::CreerGestionSelection() { return Selection().CreerGestionSelection(); }

void TNorvikListe::OublierGestionSelection() { Selection().OublierGestionSelection(); }

QList<Cardinal> TNorvikListe::GetArticlesSelectionnes() { return Selection().GetArticlesSelectionnes(); }

// The answer depends on the list passed in, not on the current selection: the part's function is
// static and needs no instance.
bool TNorvikListe::LigneAvecCelluleSelectionnee(const QList<TListCoord>& ACellules, Integer ARow) {
  return TSelectionGrille::LigneAvecCelluleSelectionnee(ACellules, ARow);
}

bool TNorvikListe::SelectionnerLigne(Cardinal ALigne) { return Selection().SelectionnerLigne(ALigne); }

// Being const, this goes through the const accessor of the part, so reading a position cannot
// alter the selection.
Cardinal TNorvikListe::GetLigneSelectionnee(Integer APosition) const {
  return Selection().GetLigneSelectionnee(APosition);
}

void TNorvikListe::SetLignesSelectionnees(const QList<Cardinal>& ALignes) {
  Selection().SetLignesSelectionnees(ALignes);
}

void TNorvikListe::ViderLignesSelectionnees() { Selection().ViderLignesSelectionnees(); }

// The part decides what has to scroll; nothing is repainted from here directly.
void TNorvikListe::RendreLignesSelectionneesVisibles() { Selection().RendreLignesSelectionneesVisibles(); }
