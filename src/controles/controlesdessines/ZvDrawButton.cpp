/*
 * Draws pictos, images and buttons whose look depends on their state, and places a click zone. The
 * setters record a glyph or a picture together with its picto size, which the drawing and natural
 * size methods use later. Loading a picture raises a version number; the button compares it when
 * drawing and cuts its state images again if they are out of date. A button's drawing first works
 * out the state, then refreshes the text measurements if the font has changed, prepares the face,
 * and finally lays out label and image and keeps their rectangles.
 */
#include "controles/controlesdessines/ZvDrawButton.h"

#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "plateforme/ALaSortie.h"

#include <algorithm>

namespace {

// The side of the replacement strip shown for a picture that cannot be read.
constexpr Integer CoteImageRemplacement = 16;

// FBITI_DownMouseOn is included, so a button that stays down keeps its pressed glyph while the
// mouse is over it.
bool EstEtatBas(EnumFBITypeImage AEtat) {
  using enum EnumFBITypeImage;
  return AEtat == FBITI_Click || AEtat == FBITI_Down || AEtat == FBITI_DownMouseOn;
}

}  // namespace

// The order of the tests sets the priority: inactive, then pressed, then down, then hot. An
// inactive button that is down and hot is FBITI_Disabled; a pressed one ignores the mouse being
// over it.
EnumFBITypeImage EtatBouton(bool AActif, bool AEnfonce, bool ADown, bool AChaud) {
  using enum EnumFBITypeImage;
  if (!AActif) return FBITI_Disabled;
  if (AEnfonce) return ADown ? FBITI_Down : FBITI_Click;
  if (ADown) return AChaud ? FBITI_DownMouseOn : FBITI_Down;
  return AChaud ? FBITI_MouseOn : FBITI_Normal;
}

// A width of 0 means a square: (24, 0) gives 24 by 24. Sets both the size of the control and that
// of the picto, then redraws.
void TDrawPictoClass::SetTaillePicto(Integer AHeight, Integer AWidth) {
  const Integer Largeur = AWidth != 0 ? AWidth : AHeight;
  SetHauteur(AHeight);
  SetLargeur(Largeur);
  FLargeurPicto = Largeur;
  FHauteurPicto = AHeight;
  Redessiner();
}

// Changes only the recorded picto size; the control keeps its own size and is not redrawn.
void TDrawPictoClass::SetDecalagePicto(const TSize& ATaille) {
  FLargeurPicto = ATaille.cx;
  FHauteurPicto = ATaille.cy;
}

void TDrawPictoClass::SetCaractere(TypeCodeChar ACode, Integer AHeight, Integer AWidth) {
  // No font colour is set, which lets TDrawButton draw the glyph in the theme's font colour.
  FInfoChar = TypeInfoChar::CreateBasic(ACode, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  SetTaillePicto(AHeight, AWidth);
}

void TDrawPictoClass::SetInfoChar(const TypeInfoChar& AInfoChar, Integer AHeight, Integer AWidth) {
  FInfoChar = AInfoChar;
  SetTaillePicto(AHeight, AWidth);
}

// The second glyph replaces the first while the button is pressed or down. The other glyph setters
// leave FInfoCharEnfonce as it is.
void TDrawPictoClass::SetInfoChars(const TypeInfoChar& AInfoChar, const TypeInfoChar& ADown, Integer AHeight,
                                   Integer AWidth) {
  FInfoChar = AInfoChar;
  FInfoCharEnfonce = ADown;
  SetTaillePicto(AHeight, AWidth);
}

void TDrawPictoClass::ChargerPng(const String& ANomRessource) {
  auto Image = std::make_unique<TZvPngImage>();
  // A picture and glyphs exclude each other here: both glyphs are emptied so that the picture is
  // what gets drawn.
  FInfoChar = TypeInfoChar::Empty();
  FInfoCharEnfonce = TypeInfoChar::Empty();
  try {
    Image->LoadFromResourceNameNoDPI(ANomRessource);
  } catch (const EResNotFound&) {
    TGestionPngImage::GenericPngLoadFromRessError(Image.get(), CoteImageRemplacement);
  } catch (const EInvalidGraphic&) {
    TGestionPngImage::GenericPngLoadFromRessError(Image.get(), CoteImageRemplacement);
  }
  // The old picture is replaced only once the new one is ready, and the new version number makes
  // the button discard the states cut from the old one.
  FImage = std::move(Image);
  ++FVersionImage;
  // A strip holds the six states side by side, so a 96-pixel wide picture gives a 16-pixel picto
  // before adaptation to the font height.
  FLargeurPicto = AdapterSelonHauteurPolice(FBandeEtats ? FImage->Width() / 6 : FImage->Width());
  FHauteurPicto = AdapterSelonHauteurPolice(FImage->Height());
}

void TDrawPictoClass::Finaliser() { FImage.reset(); }

void TDrawImage::Dessiner() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  const TRect Zone = GetRectangle();
  // The picture wins over the glyph and is drawn at its own size from the top left corner; a glyph
  // is centred in the rectangle.
  if (FImage) {
    Canvas->Draw(Zone.Left, Zone.Top, *FImage);
  } else if (FInfoChar.Initialized()) {
    Canvas->Font().SetColor(GetCouleurTexteEtat(GetActif()));
    DessinerInfoChar(*Canvas, Zone, FInfoChar, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                     GetCouleurFondCanvas());
  }
}

Integer TDrawImage::GetLargeurNaturelle() { return AppliquerZoom(AdapterSelonHauteurPolice(FLargeurPicto)); }

// With neither picture nor glyph the height is 0.
Integer TDrawImage::GetHauteur() {
  if (FImage) return AdapterSelonHauteurPolice(AppliquerZoom(FImage->Height()));
  if (FInfoChar.Initialized()) return AppliquerZoom(TDrawPictoClass::GetHauteur());
  return 0;
}

void TDrawButton::Initialiser() {
  FAvecCadre = true;
  // Pictures loaded into a button are taken as strips of six states unless this is changed before
  // ChargerPng computes the picto width.
  FBandeEtats = true;
  FEspacement = 2;
  FAlignLegende = TAlignment::taCenter;
  FAlignImage = TAlignment::taCenter;
  FInfoChar = TypeInfoChar::Empty();
  FInfoCharEnfonce = TypeInfoChar::Empty();
}

void TDrawButton::Finaliser() {
  for (auto& Image : FImagesEtats)
    Image.reset();
  TDrawPictoClass::Finaliser();
}

void TDrawButton::SetLibelle(const String& ATexte) {
  // A label switches the frame on, but removing the label does not switch it off.
  if (!ATexte.isEmpty()) FAvecCadre = true;
  TDrawPictoClass::SetLibelle(ATexte);
}

void TDrawButton::SetPlus(bool AValeur) {
  FPlus = AValeur;
  if (AValeur)
    FInfoChar = TypeInfoChar::CreateBasic(C_icon_ellipsis_horizontal, clNone, TypePelmFontState::efsNormal,
                                          TypePelmFontRatio::rNormal);
}

// Measures the label and records the font used, which PoliceMesureChangee compares later. An empty
// label takes the character size, so the text height is not lost. Without a canvas the old
// measurements stay.
void TDrawButton::Recalculer() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  const TFont& Police = Canvas->Font();
  FNomPoliceMesure = Police.GetName();
  FHauteurPoliceMesure = Police.GetHeight();
  FPPPPoliceMesure = Police.GetPixelsPerInch();
  FStylePoliceMesure = Police.GetStyle();
  FTailleTexte = GetLibelle().isEmpty() ? FTailleCaractere : Canvas->TextExtent(GetLibelle());
}

bool TDrawButton::PoliceMesureChangee(const TFont& AFont) const {
  return AFont.GetHeight() != FHauteurPoliceMesure || AFont.GetPixelsPerInch() != FPPPPoliceMesure ||
         AFont.GetStyle() != FStylePoliceMesure || AFont.GetName() != FNomPoliceMesure;
}

// Never less than 2 pixels, even if the DPI adaptation gives a smaller result.
Integer TDrawButton::GetEspacement() { return std::max(2, AdapterDPIEcran(FEspacement)); }

Integer TDrawButton::GetLargeurNaturelle() {
  if (GetCanvasCourant()) PreparerCanvas();
  Integer Largeur = AppliquerZoom(FLargeurPicto);
  // The text height is added as a margin around the label: a 16-pixel picto with a 60 by 14 text
  // gives 16 + 60 + 14 = 90.
  if (!GetLibelle().isEmpty()) Largeur += FTailleTexte.cx + FTailleTexte.cy;
  return Largeur;
}

Integer TDrawButton::GetLargeur() {
  if (GetLargeurAuto()) return GetLargeurNaturelle();
  // Without automatic width, the set width acts as a maximum: with a natural width of 90, a set
  // width of 120 gives 90 and one of 50 gives 50.
  return std::min(TDrawPictoClass::GetLargeur(), GetLargeurNaturelle());
}

Integer TDrawButton::GetHauteur() {
  if (FInfoChar.Initialized() || FInfoCharEnfonce.Initialized()) return AppliquerZoom(FHauteurPicto);
  // Without a glyph, the height is one line of text plus a margin above and below.
  return 2 * AdapterSelonHauteurPolice(AppliquerZoom(2)) + FTailleCaractere.cy;
}

void TDrawButton::Dessiner() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  // A highlighted button is drawn as if it were pressed.
  const EnumFBITypeImage Etat = EtatBouton(GetActif(), EstEnfonce() || EstSurligne(), FDown, EstChaud());
  const TZvPngImage* ImageEtat = nullptr;
  if (FImage) {
    // A picture loaded since the last cut replaces the state images.
    if (FVersionImagesEtats != FVersionImage) {
      for (auto& Image : FImagesEtats)
        Image.reset();
      FVersionImagesEtats = FVersionImage;
    }
    // Only the image of the state being drawn is requested, so states are cut as they first
    // appear. A picture that is not a strip counts as a single part.
    TGestionPngImage::AddOrUpdateState(FImagesEtats, FImage.get(), Etat, FBandeEtats ? 6 : 1);
    ImageEtat = FImagesEtats[size_t(Etat)].get();
  }
  PreparerCanvas();
  if (GetLargeurPleine() || PoliceMesureChangee(Canvas->Font())) Recalculer();
  // The height has to be settled first, because a missing width copies it to make the picto
  // square. Both stay in the fields, so later size calculations use them too.
  if (FHauteurPicto == 0) FHauteurPicto = FTailleCaractere.cy;
  if (FLargeurPicto == 0) FLargeurPicto = FHauteurPicto;

  TRect Face = GetRectangle();
  TColor Fond = GetCouleurFondCanvas();
  PreparerCanvas6Etats(*Canvas, Face, Etat, FAvecCadre, GetLibelle().isEmpty(), clNone, clNone, clNone, clNone);
  // With FPlus, the ellipsis in FInfoChar is passed on as it is, without the pressed glyph or the
  // colour changes below.
  const bool AvecGlyphe = FInfoChar.Initialized() && !FPlus;
  const TypeInfoChar& Source = AvecGlyphe && EstEtatBas(Etat) && FInfoCharEnfonce.Initialized() ? FInfoCharEnfonce
                                                                                                : FInfoChar;
  TypeInfoChar Glyphe;
  if (AvecGlyphe) {
    // A copy, so the superposition colour changed below does not alter the stored glyph.
    Glyphe = Source;
    Fond = EstEtatBas(Etat) ? GetCouleurFondCanvas() : GetCouleurs().FClientColor;
    // A glyph with its own colour keeps it; the theme's colour is used only when the glyph has
    // none and the theme defines one.
    if (Glyphe.FontColor == clNone && GetCouleurs().FFontColor != clNone)
      Canvas->Font().SetColor(GetCouleurs().FFontColor);
    if (!SuperpositionEstColoree(Glyphe)) Glyphe.InfoSuperposition.SuperposClr = TypePelmFontColor::fcBaseColor;
  }
  Face.Left += 1;
  Face.Right -= 1;
  TypeParametresLegendeImage Parametres;
  Parametres.Marge = GetEspacement();
  Parametres.AvecPlus = FPlus;
  Parametres.LargeurLegendeFixe = GetLargeurAuto();
  Parametres.Mode = GetDispositionImage();
  Parametres.AlignLegende = FAlignLegende;
  Parametres.AlignImage = FAlignImage;
  Parametres.ImageEnPremier = FImageEnPremier;
  const TypeDispositionLegendeImage Disposition =
      DessinerLegendeEtImage(*Canvas, Face, GetLibelle(), AvecGlyphe ? Glyphe : FInfoChar, ImageEtat, FTailleTexte,
                             Fond, {TOptionTexte::otLigneUnique}, Parametres);
  // Kept so that the positions of label and image are known after drawing.
  FRectTexte = Disposition.RectLegende;
  FRectImage = Disposition.RectImage;
}

void TDrawButton::Cliquer() {
  if (!GetActif() || !EstEnfonce()) return;
  const TPoint Point = GetPointEnfonce();
  // Runs when the routine exits, even through an exception from the click handler, so the button
  // does not stay pressed. The point is read beforehand, as the handler may change the pressed
  // state. The button must outlive the handler, since FMenu and the release are used after it.
  TALaSortie Relacher([this, Point] { SourisRelachee({TShiftStateItem::ssLeft}, Point.X, Point.Y); });
  if (GetSurClic()) GetSurClic()(this);
  if (FMenu) {
    const TPoint Sous = GetPointSous();
    OuvrirMenu(Sous.X, Sous.Y);
  }
}

void TDrawButton::OuvrirMenu(Integer, Integer) {}

// Also makes the zone visible, so placing a hidden zone shows it again.
void TTransparentZoneClick::Placer(Integer AX, Integer AY, Integer AWidth, Integer AHeight) {
  SetVisible(true);
  SetLargeur(AWidth);
  SetHauteur(AHeight);
  SetPosition({AX, AY});
}

void TTransparentZoneClick::PlacerRect(const TRect& ARect) {
  // The rectangle's edges become a position and a size: left 10, top 5, right 40, bottom 25 gives
  // a 30 by 20 zone at (10, 5).
  Placer(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}
