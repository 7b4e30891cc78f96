#include "listes/listes/grille/NorvikListe.h"

// In-place editing is its part's: these forward to it.
void TNorvikListe::SuivreCellule(const TListCoord& ACell) { FEdition.SuivreCellule(ACell); }

void TNorvikListe::SuivreCelluleRect(const TListCoord& ACell, const TRect& ARect) {
  FEdition.SuivreCelluleRect(ACell, ARect);
}

void TNorvikListe::OublierCelluleSuivie() { FEdition.OublierCelluleSuivie(); }

void TNorvikListe::DeplacerSaisieVers(const TListCoord& ACell) { FEdition.DeplacerSaisieVers(ACell); }

TRect TNorvikListe::GetRectEditionCellule(Integer ACol, Integer ARow, Integer AMarge, bool AUneLigne) {
  return FEdition.GetRectEditionCellule(ACol, ARow, AMarge, AUneLigne);
}

TRect TNorvikListe::GetRectEditionAuPoint(const TRect& ARect) { return FEdition.GetRectEditionAuPoint(ARect); }

void TNorvikListe::AjusterRect(TRect& ARect, const TRect& ARectPropose) { FEdition.AjusterRect(ARect, ARectPropose); }

bool TNorvikListe::EstActionEditionClic(const TListCoord& ACell, TMouseButton AButton, TShiftState AShift) {
  return FEdition.EstActionEditionClic(ACell, AButton, AShift);
}

bool TNorvikListe::EditerCellule(TListCoord ACell, Integer AGenreClic, Integer AX, Integer AY) {
  return FEdition.EditerCellule(ACell, AGenreClic, AX, AY);
}

TListCoord TNorvikListe::GetDeplacementApresSaisie(TypeToucheDeValidation AToucheFinale) const {
  return FEdition.GetDeplacementApresSaisie(AToucheFinale);
}
