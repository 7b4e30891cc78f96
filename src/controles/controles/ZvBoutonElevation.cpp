/*
 * Paints a push button with a shield beside its caption while elevation is required, and leaves
 * the painting to TZvButton otherwise.
 */
#include "controles/controles/ZvBoutonElevation.h"

#include "controles/controles/FaceBouton.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/images/ChargementImages.h"

#include <algorithm>

TZvBoutonElevation::TZvBoutonElevation(TComponent* AOwner) : TZvButton(AOwner) {}

TZvBoutonElevation::~TZvBoutonElevation() = default;

void TZvBoutonElevation::SetElevationRequired(bool AValeur) {
  if (AValeur == FElevationRequired) return;
  FElevationRequired = AValeur;
  // Loaded at the first need and kept when the flag is cleared. Paint dereferences the picture
  // whenever the flag is set, so it has to be loaded here.
  if (AValeur && !FBouclier) FBouclier = ChargerPngRessource(NomRessourceBouclier);
  Invalidate();
}

void TZvBoutonElevation::Paint() {
  if (!FElevationRequired) {
    FRectBouclier = {};
    TZvButton::Paint();
    return;
  }
  TCanvas& LCanvas = Canvas();
  PeindreFaceBouton(*this, LCanvas);
  const Integer Ecart = AdapterDPI(4, GetPixelsPerInch());
  TRect Mesure = ClientRect();
  // DT_CALCRECT only adjusts Mesure to the text and draws nothing.
  LCanvas.DrawText(GetCaption(), Mesure, DT_CALCRECT | DT_SINGLELINE);
  const Integer LargeurTexte = Mesure.Width();
  // Centred with its caption; against the left edge when the caption takes the whole width.
  const Integer Gauche = std::max(Ecart, (ClientWidth() - FBouclier->Width() - Ecart - LargeurTexte) / 2);
  const Integer Haut = (ClientHeight() - FBouclier->Height()) / 2;
  LCanvas.Draw(Gauche, Haut, *FBouclier);
  FRectBouclier = Rect(Gauche, Haut, Gauche + FBouclier->Width(), Haut + FBouclier->Height());
  // In a width of 200, with a shield of 16, a gap of 4 and a text of 80, the shield starts at 50
  // and the caption at 70.
  TRect Zone = Rect(FRectBouclier.Right + Ecart, 0, ClientWidth(), ClientHeight());
  LCanvas.DrawText(GetCaption(), Zone, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
