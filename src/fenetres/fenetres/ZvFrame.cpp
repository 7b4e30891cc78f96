/*
 * Turns the frame's size, paint and life-cycle notifications into a drawn caption and events. A
 * size change outside loading only signals a deferred object, which later calls
 * ApresRedimensionnement to tell OnPostResize and repaint the caption. Painting lets the base draw
 * first, then lays the caption over it.
 */
#include "fenetres/fenetres/ZvFrame.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include <QEvent>

TZvCustomFrame::TZvCustomFrame(TComponent* AOwner) : TFrame(AOwner) {
  InitialiserPoliceStandard(&Font());
  SetColor(GetCouleurFondClair());
}

void TZvCustomFrame::SetShowCaption(const TShowCaption& ACaption) {
  // The copy brings in the caller's rectangle too, so the one last drawn is put back until the
  // next painting.
  const TRect Dessine = FShowCaption.RectTexte;
  FShowCaption = ACaption;
  FShowCaption.RectTexte = Dessine;
  Invalidate();
}

void TZvCustomFrame::Resize() {
  TFrame::Resize();
  if (!ComponentState().Contient(TComponentStateItem::csLoading)) FApresRedimensionnement.Signaler();
}

void TZvCustomFrame::VisibleChanged() {
  TFrame::VisibleChanged();
  if (GetVisible()) FApresRedimensionnement.Precipiter();
}

void TZvCustomFrame::ApresRedimensionnement() {
  if (OnPostResize) OnPostResize(this);
  if (!FShowCaption.Texte.isEmpty()) Invalidate();
}

void TZvCustomFrame::DessinerCaption(TCanvas& ACanvas) {
  if (FShowCaption.Texte.isEmpty()) {
    FShowCaption.RectTexte = TRect{};
    return;
  }
  FShowCaption.Dessiner(ACanvas, GetColor(), ClientRect());
}

void TZvCustomFrame::paintEvent(QPaintEvent* AEvenement) {
  TFrame::paintEvent(AEvenement);
  TCanvasQt Canvas(this);
  DessinerCaption(Canvas);
}

TZvSkinFrame::TZvSkinFrame(TComponent* AOwner, TZvSkinData* ASkinData) : TComposantSkinnable(AOwner) {
  ZvSkinInformations().SetOnInitialiseSkinData([this](TObject*, TZvSkinData*) {
    // The event is still empty when the constructor sets the skin data, hence the test at each
    // call.
    if (OnPostInitSkinData) OnPostInitSkinData(this);
  });
  if (ASkinData) SetZvSkinData(ASkinData);
}

void TZvSkinFrame::Free() {
  if (OnDestroy) OnDestroy();
  TComposantSkinnable::Free();
}

void TZvSkinFrame::Loaded() {
  TComposantSkinnable::Loaded();
  if (OnLoaded) OnLoaded();
}

bool TZvSkinFrame::event(QEvent* AEvenement) {
  // Qt polishes a widget once, after its constructors and before it first shows.
  if (AEvenement->type() == QEvent::Polish) {
    // Called from here and not from the constructor, the virtual InitialiserFrame reaches the
    // override of a derived frame.
    InitialiserFrame();
    if (OnCreate) OnCreate();
  }
  return TComposantSkinnable::event(AEvenement);
}

void TZvSkinFrame::AppliquerParent(TWinControl* AParent) {
  TComposantSkinnable::AppliquerParent(AParent);
  // Done after the base has taken the parent; losing the parent, or a state such as csLoading,
  // skips it.
  if (AParent && ComponentState().EstVide()) ZvSkinInformations().InitSiNecessaire();
}

void TZvSkinFrame::VisibleChanged() {
  TComposantSkinnable::VisibleChanged();
  SurChangementAffichage();
}

void TZvSkinFrame::SurChangementAffichage() {
  if (OnShowingChanged) OnShowingChanged();
}
