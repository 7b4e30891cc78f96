// The selection is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

IRef<ISelectionManagerListe> TNorvikListe::CreerGestionSelection() { return FSelection.CreerGestionSelection(); }

void TNorvikListe::OublierGestionSelection() { FSelection.OublierGestionSelection(); }

QList<Cardinal> TNorvikListe::GetArticlesSelectionnes() { return FSelection.GetArticlesSelectionnes(); }

bool TNorvikListe::LigneAvecCelluleSelectionnee(const QList<TListCoord>& ACellules, Integer ARow) {
  return TSelectionGrille::LigneAvecCelluleSelectionnee(ACellules, ARow);
}

bool TNorvikListe::SelectionnerLigne(Cardinal ALigne) { return FSelection.SelectionnerLigne(ALigne); }

Cardinal TNorvikListe::GetLigneSelectionnee(Integer APosition) const {
  return FSelection.GetLigneSelectionnee(APosition);
}

void TNorvikListe::SetLignesSelectionnees(const QList<Cardinal>& ALignes) {
  FSelection.SetLignesSelectionnees(ALignes);
}

void TNorvikListe::ViderLignesSelectionnees() { FSelection.ViderLignesSelectionnees(); }

void TNorvikListe::SelectionnerTout() { FSelection.SelectionnerTout(); }

void TNorvikListe::RendreLignesSelectionneesVisibles() { FSelection.RendreLignesSelectionneesVisibles(); }
