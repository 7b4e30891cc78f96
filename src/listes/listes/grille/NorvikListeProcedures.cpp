#include "listes/listes/grille/NorvikListe.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "listes/listes/grille/SurvolGrille.h"

namespace {

// The skinned panel that holds the grid, whose transient message the grid shows and closes.
TZvCustomSkinPanel* PanneauHabille(TWinControl* AGrille) {
  for (TWinControl* Parent = AGrille->GetParent(); Parent != nullptr; Parent = Parent->GetParent())
    if (auto* const Panneau = dynamic_cast<TZvCustomSkinPanel*>(Parent)) return Panneau;
  return nullptr;
}

}  // namespace

bool TNorvikListe::PeutAgirDrawControl(TDrawControl*) { return !FModificationEnCours && !EstEnExport(); }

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
  if (TZvCustomSkinPanel* const Panneau = PanneauHabille(this))
    Panneau->AfficherToastTemporaire(0, AMessage, 0, Integer(ADureeMs));
}

void TNorvikListe::MasquerPanneauSaisie() {
  if (TZvCustomSkinPanel* const Panneau = PanneauHabille(this); Panneau != nullptr && Panneau->ToastVisible())
    Panneau->MasquerToast();
  if (FDestruction) return;
  Survol().PresenterBitmap();
  DonnerFocusSiPossible(this);
}
