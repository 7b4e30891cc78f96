/*
 * Draws the vertical tabs of the console's navigation bar and reports page changes. Each tab picks
 * its icon and background from its state, while its measurements come from the normal icon and the
 * caption font, so they stay the same when the state changes. The bar supplies the tab class, and
 * after an activation it notifies its listener with the page actually reached, which may be a
 * sub-page.
 */
#include "console/affichage/ZvControleCollectionAffichageAS.h"

#include "console/affichage/AffichageAS.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"

#include <cmath>

namespace {

constexpr Integer DiametreCoinOnglet = 8;
constexpr Integer TaillePoliceOnglet = 10;
// The darkest grey of the palette, in both themes.
constexpr TColor CouleurTexteOnglet = TColor(0x4B4B4B);
// No halo behind the caption.
constexpr TColor SansHalo = TColor(0x1FFFFFFF);
// Icon and caption are spaced by a tenth of the icon.
constexpr double RapportEspacementIcone = 1.1;

TSize GetTailleImage(const TGraphic* AImage) { return AImage ? TSize{AImage->Width(), AImage->Height()} : TSize{}; }

}  // namespace

TOngletAS* TGraphicOngletAS::GetOngletAS() const { return dynamic_cast<TOngletAS*>(GetObjetAffichage()); }

// An inactive tab keeps its inactive icon even when hovered, since that test comes first. Null
// when the object is no TOngletAS or has no icon.
const TGraphic* TGraphicOngletAS::GetIcone() const {
  const TOngletAS* const Onglet = GetOngletAS();
  if (!Onglet) return nullptr;
  if (!EstActif()) return Onglet->GetImageInactive();
  return EstCourant() || GetSurvole() ? Onglet->GetImageActive() : Onglet->GetImageNormale();
}

TSize TGraphicOngletAS::GetTailleIcone() const {
  const TOngletAS* const Onglet = GetOngletAS();
  return GetTailleImage(Onglet ? Onglet->GetImageNormale() : nullptr);
}

// Despite its name this yields a height, the larger of icon and caption. A 32 pixel icon needs
// trunc(35.2) = 35; with text lines of 16 the caption needs 48, so 48 is returned.
Integer TGraphicOngletAS::GetLargeurNecessaire(Byte) {
  return std::max(Integer(std::trunc(GetTailleIcone().cy * RapportEspacementIcone)), GetRectLibelleOnglet().Height());
}

// The font must be applied first, as TextHeight measures with the canvas's current font. The
// caption starts after the icon and its spacing, and has room for three lines.
TRect TGraphicOngletAS::GetRectLibelleOnglet() {
  AppliquerPolice();
  const Integer Gauche = Integer(std::trunc(GetTailleIcone().cx * RapportEspacementIcone));
  return TRect{Gauche, 0, Width(), 3 * Canvas().TextHeight(u"0"_s)};
}

void TGraphicOngletAS::DessinerLibelle() {
  // A clear brush keeps the text from painting over the background already drawn.
  Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  const TRect Zone = GetRectLibelleOnglet();
  DessinerTexteCentre(Canvas(), Zone, GetLibelle(), TAlignment::taLeftJustify, {}, SansHalo);
}

void TGraphicOngletAS::DessinerFondArrondi(TColor AColor) {
  // The light colour goes first because it stays visible outside the rounded left corners.
  RemplirFond(GetCouleurFondClair());
  Canvas().Brush().SetColor(AColor);
  Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas().Pen().SetColor(AColor);
  // Drawn past the right edge, which the tab cuts straight.
  const Integer Diametre = AdapterDPIEcran(DiametreCoinOnglet);
  Canvas().RoundRect(TRect{0, 0, Width() + Diametre, Height()}, Diametre, Diametre);
  DessinerIcone();
}

void TGraphicOngletAS::DessinerFondCourant() { DessinerFondArrondi(GetBarre()->GetJeuxCouleurs().Fonce); }

void TGraphicOngletAS::DessinerFondSurvol() { DessinerFondArrondi(GetBarre()->GetJeuxCouleurs().Claire); }

void TGraphicOngletAS::DessinerFondNormal() {
  RemplirFond(GetCouleurFondClair());
  DessinerIcone();
}

void TGraphicOngletAS::DessinerIcone() {
  if (const TGraphic* const Icone = GetIcone()) DessinerPngDansRect(Canvas(), ClientRect(), Icone, 0, 2);
}

void TGraphicOngletAS::AppliquerPolice() {
  TFont& Police = Canvas().Font();
  Police.SetName(Font().GetName());
  Police.SetColor(EstCourant() ? clWhite : CouleurTexteOnglet);
  Police.SetStyle(TFontStyles{});
  Police.SetSize(TaillePoliceOnglet);
}

TZvControleCollectionAffichageAS::TZvControleCollectionAffichageAS(TComponent* AOwner)
    : TZvControleCollectionAffichage(AOwner) {
  SetClasseOnglet([](TZvControleCollectionAffichage* ABarre, TObjetAffichage* AObjet) -> TGraphicTab* {
    return new TGraphicOngletAS(ABarre, AObjet);
  });
  SetOrientation(TOrientationGraphicTab::OGT_Vertical);
}

// AOnglet must not be null. The base class activates first; then, if the page has a child
// collection with visible, accessible elements, the listener receives that collection's current
// object instead of the tab's own.
void TZvControleCollectionAffichageAS::ActiverPage(TGraphicTab* AOnglet, bool AForcer) {
  TZvControleCollectionAffichage::ActiverPage(AOnglet, AForcer);
  Invalidate();
  TObjetAffichage* Affichage = AOnglet->GetObjetAffichage();
  if (const TCollectionAffichage* const SousPages = Affichage->GetCollectionFille();
      SousPages && SousPages->ADesElementsVisiblesDroitAcces())
    Affichage = SousPages->GetObjetAffichageCourant();
  if (OnChangementAffichage) OnChangementAffichage(this, Affichage);
  RepositionnerOnglets();
}
