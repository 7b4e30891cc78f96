// The hover is its part's: these forward to it. The children of the grid are told to it as they come and go.
#include "listes/listes/grille/NorvikListe.h"

#include <QChildEvent>

void TNorvikListe::MarquerDessinTemporaire() { FSurvol.MarquerDessinTemporaire(); }

void TNorvikListe::EffacerSurvol() { FSurvol.EffacerSurvol(); }

void TNorvikListe::PresenterBitmap() { FSurvol.PresenterBitmap(); }

void TNorvikListe::EffacerDessinsTemporaires() { FSurvol.EffacerDessinsTemporaires(); }

void TNorvikListe::PeindreSurvol(TCanvas& ACanvas) { FSurvol.PeindreSurvol(ACanvas); }

TypeCadran TNorvikListe::GetCadranAuPoint(const TPoint& APoint) { return FSurvol.GetCadranAuPoint(APoint); }

TDrawControl* TNorvikListe::TrouverDrawControl(Integer AX, Integer AY, TypeCadran ACadran, Integer AMode,
                                               bool AIgnorerVisibilite) {
  return FSurvol.TrouverDrawControl(AX, AY, ACadran, AMode, AIgnorerVisibilite);
}

void TNorvikListe::SurvolerDrawControls(const TPoint& APoint) { FSurvol.SurvolerDrawControls(APoint); }

void TNorvikListe::RemplirSurvol(TCanvas& ACanvas, const TRect& ARect) { FSurvol.RemplirSurvol(ACanvas, ARect); }

TRect TNorvikListe::GetRectLigneFixe(Integer ARow) { return FSurvol.GetRectLigneFixe(ARow); }

Integer TNorvikListe::GetTailleFlecheTri(const TRect& ARect, Integer& AY) {
  return FSurvol.GetTailleFlecheTri(ARect, AY);
}

Integer TNorvikListe::GetBoutonCumulA(const TypeInfoCumul& ACumul, Integer AX, const TRect& ACellule, TRect& ABouton) {
  return FSurvol.GetBoutonCumulA(ACumul, AX, ACellule, ABouton);
}

void TNorvikListe::EncadrerCelluleSurvolee() { FSurvol.EncadrerCelluleSurvolee(); }

void TNorvikListe::EncadrerCelluleSousSouris() { FSurvol.EncadrerCelluleSousSouris(); }

void TNorvikListe::childEvent(QChildEvent* AEvenement) {
  TCustomControl::childEvent(AEvenement);
  // The controls are gone while the grid is destroyed.
  FSurvol.EnfantChange(*AEvenement, FDrawControls && FDrawControls->EstListeDeroulanteVisible());
}

void TNorvikListe::SurvolSouris(TShiftState AShift, Integer AX, Integer AY, TypeCadran ACadran) {
  FSurvol.SurvolSouris(AShift, AX, AY, ACadran);
}
