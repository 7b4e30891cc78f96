// The mouse and the drag of rows are their parts': the handlers keep the order between them and the gesture
// part, and report to the base control and the owner.
#include "listes/listes/grille/NorvikListe.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/NavigationClavierGrille.h"
#include "listes/listes/grille/SourisGrille.h"
#include "listes/listes/grille/SurvolGrille.h"
#include "plateforme/ALaSortie.h"

void TNorvikListe::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  Souris().RelacherDrawControl();
  // Presenting the picture again would wipe the hover drawing that a sizing drag keeps: only a message shown
  // is closed.
  if (Edition().PanneauSaisieAffiche()) Edition().MasquerPanneauSaisie();
  if (Navigation().RepliParClavier()) {
    Navigation().NouvelleTouche();
    Invalidate();
  }
  if (Souris().AppuyerDrawControl(AButton, AShift, AX, AY)) return;
  FProprietaire.SurAvantAppuiSouris(AButton, AShift, AX, AY);
  if (!Souris().PreparerAppui(AX, AY)) return;
  if (AShift.Contient(TShiftStateItem::ssDouble)) Souris().DoubleCliquerCelluleFixe(AX, AY);
  if (AButton == TMouseButton::mbLeft && Geste().CommencerRedimensionnement(AX, AY, AShift)) return;
  using enum TSourisGrille::TypeSuiteAppui;
  switch (Souris().AppuyerCellule(AButton, AShift, AX, AY)) {
  case saSansSignal: return;
  case saCreation: Edition().EditerCreation(Geometrie().MouseCoord(AX, AY).X); break;
  case saDeplacement: Geste().CommencerDeplacement(Geometrie().MouseCoord(AX, AY)); break;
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
  if (Souris().DeplacerControleCapture(AShift, AX, AY)) return;
  if (!Geste().EnCours()) Souris().EtendreSelection(AShift, AX, AY);
  // The gesture, else the drag, follows the mouse.
  if (!Geste().SuivreGeste(AX, AY) && !Glisser().SuivreSouris(AShift, AX, AY)) {
    Souris().ChoisirCurseur(AX, AY);
    Souris().SignalerNoeudsHtml(false, AX, AY);
  }
  TCustomControl::MouseMove(AShift, AX, AY);
  FProprietaire.SurDeplacementSouris(AShift, AX, AY);
  if (!Glisser().DragControl()) Survol().SurvolSouris(AShift, AX, AY, Survol().GetCadranAuPoint({AX, AY}));
}

void TNorvikListe::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  const TALaSortie Reinitialiser([this] { Geste().RelacherGeste(); });
  // A press on the creation row of a grid without an entry order left the creation to the form.
  if (FActionEnAttente == 4) DoCreation();
  const bool SurPlace = Souris().AppuiSurPlace(AX, AY);
  if (Souris().RelacherControle(SurPlace, AX, AY)) return;
  using enum TGesteColonnesGrille::TypeFinGeste;
  const TGesteColonnesGrille::TypeFinGeste Fin = Geste().TerminerGeste();
  if (Fin == fgSansSuite) return;
  // Without a gesture, the release ends the drag, else it is the cell's.
  if (Fin == fgSansGeste &&
      (Glisser().DeposerAuRelachement(AX, AY) || !Souris().RelacherCellule(AButton, AShift, SurPlace, AX, AY)))
    return;
  if (!Geste().AvalerRelachement()) {
    TCustomControl::MouseUp(AButton, AShift, AX, AY);
    FProprietaire.SurRelachementSouris(AButton, AShift, AX, AY);
  }
  if (AButton == TMouseButton::mbLeft && SurPlace && Fin != fgGeste) Souris().CliquerTitre(AX, AY);
}

void TNorvikListe::DoStartDrag(TDragObject*& ADragObject) {
  if (!Glisser().PretACommencer()) {
    EndDrag(*this, false);
    return;
  }
  TControleGlissable::DoStartDrag(ADragObject);
  ADragObject = Glisser().CommencerDrag();
}

void TNorvikListe::DragOver(TObject* ASource, Integer AX, Integer AY, TDragState AState, bool& AAccept) {
  TControleGlissable::DragOver(ASource, AX, AY, AState, AAccept);
  Glisser().SurvolerDrag(ASource, AX, AY, AState, AAccept);
}

void TNorvikListe::DragDrop(TObject* ASource, Integer AX, Integer AY) {
  TControleGlissable::DragDrop(ASource, AX, AY);
  Glisser().RecevoirDepot(ASource);
}

void TNorvikListe::DoEndDrag(TObject* ATarget, Integer AX, Integer AY) {
  TControleGlissable::DoEndDrag(ATarget, AX, AY);
  Glisser().TerminerDrag(ATarget);
}

void TNorvikListe::Click() {
  TCustomControl::Click();
  FProprietaire.SurClic();
}

void TNorvikListe::DblClick() {
  TCustomControl::DblClick();
  FProprietaire.SurDoubleClic();
}

bool TNorvikListe::AppuiSurPlace(Integer AX, Integer AY) const { return Souris().AppuiSurPlace(AX, AY); }
