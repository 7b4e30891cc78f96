// The mouse and the drag of rows are their parts': the handlers keep the order between them and the gesture
// part, and report to the base control and the owner.
#include "listes/listes/grille/NorvikListe.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "plateforme/ALaSortie.h"

void TNorvikListe::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  FSouris.RelacherDrawControl();
  if (FSouris.AppuyerDrawControl(AButton, AShift, AX, AY)) return;
  FProprietaire.SurAvantAppuiSouris(AButton, AShift, AX, AY);
  if (!FSouris.PreparerAppui(AX, AY)) return;
  if (AShift.Contient(TShiftStateItem::ssDouble)) FSouris.DoubleCliquerCelluleFixe(AX, AY);
  if (AButton == TMouseButton::mbLeft && FGeste.CommencerRedimensionnement(AX, AY, AShift)) return;
  using enum TSourisGrille::TypeSuiteAppui;
  switch (FSouris.AppuyerCellule(AButton, AShift, AX, AY)) {
  case saSansSignal: return;
  case saCreation: FEdition.EditerCreation(FGeometrie.MouseCoord(AX, AY).X); break;
  case saDeplacement: FGeste.CommencerDeplacement(FGeometrie.MouseCoord(AX, AY)); break;
  case saSignaler: break;
  }
  DonnerFocusSiPossible(this);
  // The component's handler must not break the grid's gesture.
  try {
    TCustomControl::MouseDown(AButton, AShift, AX, AY);
    FProprietaire.SurAppuiSouris(AButton, AShift, AX, AY);
  } catch (const Exception&) {
  }
}

void TNorvikListe::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  if (FSouris.DeplacerControleCapture(AShift, AX, AY)) return;
  if (!FGeste.EnCours()) FSouris.EtendreSelection(AShift, AX, AY);
  // The gesture, else the drag, follows the mouse.
  if (!FGeste.SuivreGeste(AX, AY) && !FGlisser.SuivreSouris(AShift, AX, AY)) FSouris.ChoisirCurseur(AX, AY);
  TCustomControl::MouseMove(AShift, AX, AY);
  FProprietaire.SurDeplacementSouris(AShift, AX, AY);
  if (!FGlisser.DragControl()) FSurvol.SurvolSouris(AShift, AX, AY, FSurvol.GetCadranAuPoint({AX, AY}));
}

void TNorvikListe::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  const TALaSortie Reinitialiser([this] { FGeste.RelacherGeste(); });
  const bool SurPlace = FSouris.AppuiSurPlace(AX, AY);
  if (FSouris.RelacherControle(SurPlace, AX, AY)) return;
  using enum TGesteColonnesGrille::TypeFinGeste;
  const TGesteColonnesGrille::TypeFinGeste Fin = FGeste.TerminerGeste();
  if (Fin == fgSansSuite) return;
  // Without a gesture, the release ends the drag, else it is the cell's.
  if (Fin == fgSansGeste &&
      (FGlisser.DeposerAuRelachement(AX, AY) || !FSouris.RelacherCellule(AButton, AShift, SurPlace, AX, AY)))
    return;
  if (!FGeste.AvalerRelachement()) {
    TCustomControl::MouseUp(AButton, AShift, AX, AY);
    FProprietaire.SurRelachementSouris(AButton, AShift, AX, AY);
  }
  if (AButton == TMouseButton::mbLeft && SurPlace && Fin != fgGeste) FSouris.CliquerTitre(AX, AY);
}

void TNorvikListe::DoStartDrag(TDragObject*& ADragObject) {
  if (!FGlisser.PretACommencer()) {
    EndDrag(*this, false);
    return;
  }
  TControleGlissable::DoStartDrag(ADragObject);
  ADragObject = FGlisser.CommencerDrag();
}

void TNorvikListe::DragOver(TObject* ASource, Integer AX, Integer AY, TDragState AState, bool& AAccept) {
  TControleGlissable::DragOver(ASource, AX, AY, AState, AAccept);
  FGlisser.SurvolerDrag(ASource, AX, AY, AState, AAccept);
}

void TNorvikListe::DragDrop(TObject* ASource, Integer AX, Integer AY) {
  TControleGlissable::DragDrop(ASource, AX, AY);
  FGlisser.RecevoirDepot(ASource);
}

void TNorvikListe::DoEndDrag(TObject* ATarget, Integer AX, Integer AY) {
  TControleGlissable::DoEndDrag(ATarget, AX, AY);
  FGlisser.TerminerDrag(ATarget);
}

void TNorvikListe::Click() {
  TCustomControl::Click();
  FProprietaire.SurClic();
}

void TNorvikListe::DblClick() {
  TCustomControl::DblClick();
  FProprietaire.SurDoubleClic();
}
