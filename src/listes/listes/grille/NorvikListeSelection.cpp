// The selection is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

IRef<ISelectionManagerListe> TNorvikListe::CreerGestionSelection() { return FSelection.CreerGestionSelection(); }

void TNorvikListe::OublierGestionSelection() { FSelection.OublierGestionSelection(); }

void TNorvikListe::AffecterArticlesSelectionnes(const QList<Cardinal>& ANumeros) {
  FSelection.AffecterArticlesSelectionnes(ANumeros);
}

QList<Cardinal> TNorvikListe::GetArticlesSelectionnes() { return FSelection.GetArticlesSelectionnes(); }

bool TNorvikListe::EstCelluleSelectionnable(const TListCoord& ACell, bool AFixes) {
  return FSelection.EstCelluleSelectionnable(ACell, AFixes);
}

bool TNorvikListe::EstCelluleSelectionnableSansRequete(const TListCoord& ACell, bool AFixes) {
  return FSelection.EstCelluleSelectionnableSansRequete(ACell, AFixes);
}

bool TNorvikListe::LigneAvecCelluleSelectionnee(const QList<TListCoord>& ACellules, Integer ARow) {
  return TSelectionGrille::LigneAvecCelluleSelectionnee(ACellules, ARow);
}

bool TNorvikListe::SelectionnerSurClic(TListCoord ACell, TShiftState AShift) {
  return FSelection.SelectionnerSurClic(ACell, AShift);
}

void TNorvikListe::SelectionnerLigneSeule(const TListCoord& ACell) { FSelection.SelectionnerLigneSeule(ACell); }

void TNorvikListe::SelectionnerCellule(TListCoord ACell) { FSelection.SelectionnerCellule(ACell); }

void TNorvikListe::EtendreSelectionLignes(const TListCoord& ACell) { FSelection.EtendreSelectionLignes(ACell); }

void TNorvikListe::SelectionnerBlocCellules(TListCoord ADe, TListCoord AA) {
  FSelection.SelectionnerBlocCellules(ADe, AA);
}

void TNorvikListe::AffecterLignesSelectionnees(const TypeEnsemble<Cardinal>& ALignes) {
  FSelection.AffecterLignesSelectionnees(ALignes);
}

bool TNorvikListe::SelectionnerLigne(Cardinal ALigne) { return FSelection.SelectionnerLigne(ALigne); }

bool TNorvikListe::DeselectionnerLigne(Cardinal ALigne) { return FSelection.DeselectionnerLigne(ALigne); }

Cardinal TNorvikListe::GetLigneSelectionnee(Integer APosition) const {
  return FSelection.GetLigneSelectionnee(APosition);
}

void TNorvikListe::SetLignesSelectionnees(const QList<Cardinal>& ALignes) {
  FSelection.SetLignesSelectionnees(ALignes);
}

void TNorvikListe::ViderLignesSelectionnees() { FSelection.ViderLignesSelectionnees(); }

void TNorvikListe::DeselectionnerTout() { FSelection.DeselectionnerTout(); }

void TNorvikListe::SelectionnerTout() { FSelection.SelectionnerTout(); }

void TNorvikListe::DeselectionnerColonnes() { FSelection.DeselectionnerColonnes(); }

void TNorvikListe::SelectionnerColonne(Integer APosition, bool ASelectionner) {
  FSelection.SelectionnerColonne(APosition, ASelectionner);
}

void TNorvikListe::SelectionnerColonneSeule(Integer APosition) { FSelection.SelectionnerColonneSeule(APosition); }

void TNorvikListe::SelectionnerColonnes(Integer ADe, Integer AA) { FSelection.SelectionnerColonnes(ADe, AA); }

void TNorvikListe::RendreLignesSelectionneesVisibles() { FSelection.RendreLignesSelectionneesVisibles(); }

void TNorvikListe::RendreCellulesSelectionneesVisibles() { FSelection.RendreCellulesSelectionneesVisibles(); }

QList<TypeInfosCell> TNorvikListe::GetInfosCellsSelection(TypeInfoCellExport AUsage) {
  return FSelection.GetInfosCellsSelection(AUsage);
}

void TNorvikListe::MettreAJourStatistiquesSelection() { FSelection.MettreAJourStatistiquesSelection(); }

void TNorvikListe::SupprimerSelection() { FSelection.SupprimerSelection(); }

void TNorvikListe::SelectionnerEtCliquer(Integer ACol, Integer ARow) { FSelection.SelectionnerEtCliquer(ACol, ARow); }
