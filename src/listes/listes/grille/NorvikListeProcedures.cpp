/*
 * Answers the controls drawn in the cells when they ask the grid whether they may act or show
 * themselves, report a change, or need a font. The answers come from the state of the grid: a
 * modification or an export under way, and the count of cell readings that the paint part keeps.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/SurvolGrille.h"

bool TNorvikListe::PeutAgirDrawControl(TDrawControl*) { return !FModificationEnCours && !FDessin.EstEnExport(); }

// The paint part raises the counter around a column's reading of a cell.
bool TNorvikListe::PeutMontrerDrawControl(TDrawControl*) { return FLecturesCellule == 0; }

void TNorvikListe::ApresChangementDrawControl(TDrawControl*) { Survol().PresenterBitmap(); }

void TNorvikListe::PreparerCanvasDrawControl(TDrawControl* AControle, TCanvas& ACanvas) {
  // Over the title rows a cell image takes the title's look.
  const bool Titre = dynamic_cast<IAccepterLookTitre*>(AControle) != nullptr &&
                     AControle->GetPosition().Y < FStructPaint.FDrawInfo.FixedBoundaryY;
  if (Titre)
    InitialiserPolice(&ACanvas.Font(), {TFontStyle::fsBold}, GetTaillePoliceZoom(), GetCouleurTexteInverse());
  else
    InitialiserPolice(&ACanvas.Font(), {}, GetTaillePoliceZoom(), GetCouleurTexte(true));
}

void TNorvikListe::AfficherMessageTemporaire(const String& AMessage, Cardinal ADureeMs) {
  Edition().AfficherMessageTemporaire(AMessage, ADureeMs);
}
