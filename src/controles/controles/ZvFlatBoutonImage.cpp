/*
 * Implements a flat button that shows a PNG picture, a font glyph or three dots, with an optional
 * caption, and that can latch within a group, repeat its click and drop a menu. Mouse, keyboard
 * and enabling events change the set FEtats through ChangerEtat; MettreAJourEtat then derives
 * FTypeImageCourante from it and repaints. Paint draws the background, face, image, caption and
 * focus frame in that order. Sizing and drawing share the same measurements, so MesurerPolice has
 * to run before the margins and rectangles are computed.
 */
#include "controles/controles/ZvFlatBoutonImage.h"

#include "controles/controles/ZvCurseurs.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "controles/menus/ZvPopupMenu.h"

#include "application/TracePngEcran.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Exceptions.h"

#include <QMouseEvent>

#include <algorithm>

using enum EnumFBITypeImage;
using enum TypeEtatFlatBouton;

namespace {

// One timer serves the repetition. It is armed for a single tick at a time and set again by
// TimerTick.
constexpr Cardinal TimerRepetition = 1;
// The first repeated click comes this long after the press, the next ones at this period.
constexpr Int64 DelaiPremiereRepetition = 450;
constexpr Int64 PeriodeRepetition = 150;
// The accent blue of the focus frame.
constexpr TColor CouleurCadreFocus = 0x00E47401;

// Pressed and latched states alike use the "down" look of the pictogram.
bool EtatBas(EnumFBITypeImage AEtat) {
  return AEtat == FBITI_Click || AEtat == FBITI_Down || AEtat == FBITI_DownMouseOn;
}

// The outline with cut corners of a focus frame.
std::vector<TPoint> PointsCadreCoinsCoupes(const TRect& ARect) {
  // Right and bottom are exclusive, so the last pixel is at R - 1 and B - 1. For a square of 20
  // the top edge runs from (2, 0) to (17, 0), then cuts to (19, 2). The first point comes back at
  // the end to close the outline.
  const Integer L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  return {{L + 2, T},     {R - 3, T}, {R - 1, T + 2}, {R - 1, B - 3}, {R - 3, B - 1},
          {L + 2, B - 1}, {L, B - 3}, {L, T + 2},     {L + 2, T}};
}

}  // namespace

// FAutosize is set directly, since SetAutosize would measure the button before its font is
// initialised.
TZvFlatBoutonImage::TZvFlatBoutonImage(TComponent* AOwner) : TComposantImplemente(AOwner) {
  FAutosize = true;
  SetTabStop(true);
  TControl::SetCursor(crCurseurClic);
  SetColor(clNone);
  InitialiserPoliceStandard(&Font());
  SetBounds(Left(), Top(), 20, 20);
}

// The callback runs first, while the object is still a complete button; once this body ends, the
// members of the class are destroyed.
TZvFlatBoutonImage::~TZvFlatBoutonImage() {
  if (FSurDestruction) FSurDestruction(this);
  Destroying();
}

void TZvFlatBoutonImage::SetCaptionLayout(TypeFlatTextLayout AValeur) {
  FCaptionLayout = AValeur;
  Invalidate();
}

void TZvFlatBoutonImage::SetCaptionLineCount(Integer AValeur) {
  FCaptionLineCount = AValeur;
  Invalidate();
}

// The cached pictures depend on whether the source holds one state or six, so they are dropped
// here and rebuilt by ImageEtat on demand.
void TZvFlatBoutonImage::SetButtonStates(TypeButtonStates AValeur) {
  FButtonStates = AValeur;
  for (auto& Image : FImagesEtats)
    Image.reset();
  Invalidate();
}

void TZvFlatBoutonImage::SetAutosize(bool AValeur) {
  FAutosize = AValeur;
  if (AValeur) AjusterTailleAuto();
}

// The face colour and the control's own colour are kept equal. Both are compared, because the
// control's colour may have been changed on its own since the last call.
void TZvFlatBoutonImage::SetFaceColor(TColor AValeur) {
  if (AValeur == FFaceColor && AValeur == GetColor()) return;
  FFaceColor = AValeur;
  SetColor(AValeur);
  Invalidate();
}

// The permission belongs to the whole group: NotifierGroupe makes the other buttons copy it in
// BoutonPresse.
void TZvFlatBoutonImage::SetAllowAllUp(bool AValeur) {
  if (AValeur == FAllowAllUp) return;
  FAllowAllUp = AValeur;
  NotifierGroupe();
}

void TZvFlatBoutonImage::SetDrawButtonFace(bool AValeur) {
  FDrawButtonFace = AValeur;
  Invalidate();
}

void TZvFlatBoutonImage::SetFaceStyle(TypeFaceStyle AValeur) {
  FFaceStyle = AValeur;
  Invalidate();
}

void TZvFlatBoutonImage::SetAutoRepeat(bool AValeur) {
  FAutoRepeat = AValeur;
  if (!AValeur) ArreterRepetition();
}

void TZvFlatBoutonImage::SetPelmFontRatio(TypePelmFontRatio AValeur) {
  FPelmFontRatio = AValeur;
  AjusterTailleAuto();
  Invalidate();
}

// Changes one flag and reports only a real change. It does not choose the picture or repaint:
// callers follow it with MettreAJourEtat once their flags are all set.
void TZvFlatBoutonImage::ChangerEtat(TypeEtatFlatBouton AEtat, bool AValeur) {
  if (FEtats.Contient(AEtat) == AValeur) return;
  if (AValeur)
    FEtats.Include(AEtat);
  else
    FEtats.Exclude(AEtat);
  SurChangementEtat();
}

// The order of the tests is the priority: disabled, then pressed, then hovered, then latched or
// normal. A latched button under the pointer thus gets FBITI_DownMouseOn, and FBITI_Click as long
// as it is pressed.
void TZvFlatBoutonImage::MettreAJourEtat() {
  if (!EstActif())
    FTypeImageCourante = FBITI_Disabled;
  else if (FEtats.Contient(efbClic))
    FTypeImageCourante = FBITI_Click;
  else if (FEtats.Contient(efbSurvol))
    FTypeImageCourante = EstEnfonce() ? FBITI_DownMouseOn : FBITI_MouseOn;
  else
    FTypeImageCourante = EstEnfonce() ? FBITI_Down : FBITI_Normal;
  Repaint();
}

// Only a button with a group can latch: with group 0 even a true value clears the flag. Latching
// tells the group, so that the previous button comes up; releasing needs no such notice, and it
// does not consult FAllowAllUp, which restricts clicks alone.
void TZvFlatBoutonImage::SetEnfonce(bool AValeur) {
  if (FGroupIndex == 0) {
    ChangerEtat(efbEnfonce, false);
    MettreAJourEtat();
  } else if (AValeur && !EstEnfonce()) {
    ChangerEtat(efbEnfonce, true);
    MettreAJourEtat();
    NotifierGroupe();
  } else if (!AValeur && EstEnfonce()) {
    ChangerEtat(efbEnfonce, false);
    MettreAJourEtat();
  }
}

// OnClick is taken out for the length of the change, so that nothing set off by it can reach the
// handler.
void TZvFlatBoutonImage::SetEnfonceSansClic(bool AValeur) {
  TNotifyEvent Gestionnaire = std::exchange(OnClick, nullptr);
  SetEnfonce(AValeur);
  OnClick = std::move(Gestionnaire);
}

// A group is made of the direct children of one parent that share a number; the same number under
// another parent is another group. This button is called too, and BoutonPresse ignores it.
void TZvFlatBoutonImage::NotifierGroupe() {
  TWinControl* const Parent = GetParent();
  if (FGroupIndex == 0 || !Parent) return;
  for (Integer I = 0; I < Parent->ControlCount(); ++I)
    if (auto* const Bouton = dynamic_cast<TZvFlatBoutonImage*>(Parent->Controls(I)))
      Bouton->BoutonPresse(FGroupIndex, this);
}

// Comes up when another button of the group is down, and takes over its FAllowAllUp. It does not
// notify the group in turn, which would send the notice round again.
void TZvFlatBoutonImage::BoutonPresse(Integer AGroupe, TZvFlatBoutonImage* ASource) {
  if (AGroupe != FGroupIndex || ASource == this) return;
  if (ASource->EstEnfonce() && EstEnfonce()) {
    ChangerEtat(efbEnfonce, false);
    MettreAJourEtat();
  }
  FAllowAllUp = ASource->FAllowAllUp;
}

// A button without a glyph gets a downward angle as the sign of its menu. The menu opens from
// Click, when the pointer is on the image.
void TZvFlatBoutonImage::SetMenuDeroulant(TZvPopupMenu* AMenu) {
  FMenuDeroulant = AMenu;
  if (!FInfoChar.Initialized())
    SetPelmFontInfo(
        TypeInfoChar::CreateBasic(C_icon_angle_down, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal));
}

// A caption equal to the component's name counts as no caption.
bool TZvFlatBoutonImage::AUnLibelle() const { return !GetCaption().isEmpty() && GetCaption() != GetName(); }

// Automatic size covers a button without caption, or with a single line beside or centred with the
// image. Several lines or a caption below the image keep the size they were given, as does a
// button still being loaded.
bool TZvFlatBoutonImage::TailleAutoApplicable() const {
  if (!FAutosize || ComponentState().Contient(TComponentStateItem::csReading)) return false;
  return !AUnLibelle() || (FCaptionLineCount == 1 && FCaptionLayout != TypeFlatTextLayout::ftlBottom);
}

// Takes the height of a "0" as the unit for the whole layout and leaves the button's font in the
// canvas for the text measurements that follow. With a height of 16, a glyph is 32, 24, 16 or 12
// pixels wide for the large, medium, normal and small ratios; 12.8 is cut to 12.
void TZvFlatBoutonImage::MesurerPolice() {
  Canvas().Font().Assign(Font());
  FTailleTexte = Canvas().TextExtent(u"0"_s);
  const Integer H = FTailleTexte.cy;
  Integer Cote = H;
  if (FGenreImage != TypeGenreImage::giPng) {
    switch (FPelmFontRatio) {
    case TypePelmFontRatio::rGrand: Cote = 2 * H; break;
    case TypePelmFontRatio::rMoyen: Cote = Integer(H * 1.5); break;
    case TypePelmFontRatio::rPetit: Cote = Integer(H * 0.8); break;
    case TypePelmFontRatio::rNormal: break;
    }
  }
  FTailleGlyphe = {Cote, Cote};
}

// Reads FTailleTexte, so MesurerPolice must have run. Beside a glyph the margin is a tenth of the
// text height, cut to an integer: 1 for a height of 16.
Integer TZvFlatBoutonImage::GetMarge() {
  if (FGenreImage == TypeGenreImage::giPng || (AUnLibelle() && FCaptionLayout == TypeFlatTextLayout::ftlBottom))
    return AdapterDPI(3, GetPixelsPerInch());
  if (AUnLibelle()) return Integer(0.1 * FTailleTexte.cy);
  return 1;
}

// The curved ends of a capsule would cut into the content, so the side where the image sits, or
// both sides for the other layouts, gets a quarter of the height: 10 pixels for a height of 40.
void TZvFlatBoutonImage::GetMargesLibelle(Integer AMarge, Integer& AGauche, Integer& ADroite) const {
  AGauche = AMarge;
  ADroite = AMarge;
  if (FFaceStyle != TypeFaceStyle::fsRounded) return;
  const Integer Quart = Height() / 4;
  switch (FCaptionLayout) {
  case TypeFlatTextLayout::ftlRight: AGauche = Quart; break;
  case TypeFlatTextLayout::ftlLeft: ADroite = Quart; break;
  default: AGauche = Quart; ADroite = Quart;
  }
}

// Does nothing on a hidden button, which VisibleChanged brings back here when it shows, nor on one
// that fills its parent, whose size is not its own to choose.
void TZvFlatBoutonImage::AjusterTailleAuto() {
  if (!GetVisible() || GetAlign() == TAlign::alClient || !TailleAutoApplicable()) return;
  MesurerPolice();
  Integer LargeurImage, HauteurImage;
  if (FGenreImage == TypeGenreImage::giPng) {
    const TZvPngImage* const Image = ImageEtat(FTypeImageCourante);
    LargeurImage = Image ? Image->Width() : 0;
    HauteurImage = Image ? Image->Height() : 0;
  } else {
    // A glyph button is given a fixed image width instead of the glyph's own, doubled when a
    // caption follows: 40 pixels where the adapted height is 20.
    HauteurImage = AdapterDPI(20, GetPixelsPerInch());
    LargeurImage = AUnLibelle() ? 2 * HauteurImage : HauteurImage;
  }
  Integer Largeur = Width(), Hauteur = Height();
  if (AUnLibelle()) {
    const Integer M = GetMarge();
    Integer G, D;
    GetMargesLibelle(M, G, D);
    // Measured in the font that MesurerPolice has just put in the canvas. With an image width of
    // 40, margins of 1 and a caption of 50, the button becomes 40 + 1 + 1 + 50 + 1 = 93 pixels
    // wide.
    const TSize Libelle = Canvas().TextExtent(GetCaption());
    Largeur = LargeurImage + G + M + Libelle.cx + D;
    if (FGenreImage == TypeGenreImage::giPng) Hauteur = std::max(Libelle.cy + 2 * M, HauteurImage + 2 * M);
  } else if (FDrawButtonFace) {
    // A drawn face without caption is kept square, on the present height.
    Largeur = Hauteur;
  }
  // An aligned button has one dimension imposed by its parent, so only the other one may change.
  switch (GetAlign()) {
  case TAlign::alTop:
  case TAlign::alBottom: Largeur = Width(); break;
  case TAlign::alLeft:
  case TAlign::alRight: Hauteur = Height(); break;
  default: break;
  }
  // An unchanged size is not set again, which avoids a needless layout and repaint.
  if (Largeur != Width() || Hauteur != Height()) SetBounds(Left(), Top(), Largeur, Hauteur);
}

// When alignment keeps a glyph button from being square, its face is the largest square at the top
// left: 20 by 20 in a button of 30 by 20. In other cases the face is the whole client area.
TRect TZvFlatBoutonImage::GetRectFace() const {
  TRect Face = ClientRect();
  const bool Glyphe = FGenreImage != TypeGenreImage::giPng;
  if (Glyphe && FDrawButtonFace && TailleAutoApplicable() && !AUnLibelle() && Width() != Height()) {
    const Integer Cote = std::min(Width(), Height());
    Face = Rect(0, 0, Cote, Cote);
  }
  return Face;
}

// Computes where the image goes, for painting and for telling whether the pointer is on it. It
// measures the font itself, so MouseMove can call it outside a paint.
TRect TZvFlatBoutonImage::GetRectImage() {
  MesurerPolice();
  const Integer H = FTailleTexte.cy, N = FCaptionLineCount, M = GetMarge();
  const bool Png = FGenreImage == TypeGenreImage::giPng;
  const TZvPngImage* const Image = Png ? ImageEtat(FTypeImageCourante) : nullptr;
  const Integer LargeurPng = Image ? Image->Width() : 0, HauteurPng = Image ? Image->Height() : 0;
  if (!AUnLibelle()) {
    TRect Resultat = GetRectFace();
    if (Png) return Resultat;
    Integer Retrait;
    const Integer Cote = FTailleGlyphe.cy;
    if (FCaptionLayout != TypeFlatTextLayout::ftlBottom)
      Retrait = (Resultat.Height() - Cote) / 2;
    else if (!FDrawButtonFace && FPelmFontRatio == TypePelmFontRatio::rNormal)
      Retrait = M;
    else if (FGenreImage == TypeGenreImage::giPelmFontNom || FGenreImage == TypeGenreImage::giTroisPoints)
      Retrait = AdapterDPI(2, GetPixelsPerInch());
    else {
      // Indexed by the numeric value of FPelmFontRatio: the enumerators must stay within 0 to 3,
      // and reordering them would change the insets.
      static constexpr Integer Retraits[] = {1, 3, 4, 5};
      Retrait = AdapterDPI(Retraits[Byte(FPelmFontRatio)], GetPixelsPerInch());
    }
    // A glyph larger than the face gives a negative inset, for instance (20 - 32) / 2 = -6; the
    // face is then used whole instead of being enlarged.
    if (Retrait > 0) Resultat.Inflate(-Retrait, -Retrait);
    return Resultat;
  }
  if (FCaptionLayout == TypeFlatTextLayout::ftlBottom) {
    if (Png) {
      // Picture, margin and caption lines are centred as one block: with a height of 60, a picture
      // of 24, one line of 16 and a margin of 3, the top is (60 - 24 - 16 - 3) / 2 = 8.
      const Integer Haut = (Height() - HauteurPng - N * H - M) / 2;
      const Integer Gauche = (Width() - LargeurPng) / 2;
      return Rect(Gauche, Haut, Gauche + LargeurPng, Haut + HauteurPng);
    }
    // Three margins are set aside: above the image, between image and caption, and below the
    // caption.
    const Integer Disponible = Height() - 3 * M;
    Integer HauteurImage, Haut;
    // When the caption needs more than half of the room, the image takes what is left. With a
    // height of 40, a margin of 3 and one line of 16, 31 pixels are available and the image gets
    // 15.
    if (Disponible / 2 < N * H) {
      HauteurImage = Disponible - N * H;
      Haut = M;
    } else {
      HauteurImage = Disponible - N * H < Integer(1.2 * N * H) ? Integer(1.2 * N * H) : N * H;
      Haut = std::max(M, (Disponible - HauteurImage - N * H) / 2);
    }
    return Rect(M, Haut, Width() - M, Haut + HauteurImage);
  }
  Integer G, D;
  GetMargesLibelle(M, G, D);
  TRect Resultat;
  if (Png) {
    const Integer Haut = (Height() - HauteurPng) / 2;
    Resultat = Rect(G, Haut, G + LargeurPng, Haut + HauteurPng);
  } else {
    // The glyph is capped so that a margin remains above and below it in a low button.
    const Integer Cote = std::min(FTailleGlyphe.cy, Height() - 2 * M);
    const Integer Haut = (Height() - Cote) / 2;
    Resultat = Rect(G, Haut, G + Cote, Haut + Cote);
  }
  if (FCaptionLayout == TypeFlatTextLayout::ftlLeft) {
    // The rectangle was laid out from the left edge and is mirrored here: in a width of 100, 1 to
    // 17 moves by 82 and becomes 83 to 99.
    Resultat.Offset(Width() - Resultat.Left - Resultat.Right, 0);
  } else if (FCaptionLayout == TypeFlatTextLayout::ftlCenter) {
    // With a glyph, half its width is set aside as well when the image and caption are centred. In
    // a width of 120, a glyph of 16 and a caption of 40 give (120 - 8 - 16 - 40) / 2 = 28, never
    // less than the left margin.
    const Integer Demi = Png ? 0 : Resultat.Width() / 2;
    const Integer Gauche =
        std::max(Resultat.Left, (Width() - Demi - Resultat.Width() - Canvas().TextWidth(GetCaption())) / 2);
    Resultat.Offset(Gauche - Resultat.Left, 0);
  }
  return Resultat;
}

// Builds the picture of the state when needed. The array keeps ownership: the pointer must not be
// held across a call that resets the pictures, such as SetImagePng, SetButtonStates or
// ChangeScale.
const TZvPngImage* TZvFlatBoutonImage::ImageEtat(EnumFBITypeImage AEtat) {
  MettreAJourImagesEtats(AEtat);
  return FImagesEtats[size_t(AEtat)].get();
}

void TZvFlatBoutonImage::MettreAJourImagesEtats(EnumFBITypeImage AEtat) {
  // A button that was never given a picture shows the generic error picture, so there is a source
  // to derive the states from.
  if (!FImageSource) {
    FImageSource = std::make_unique<TZvPngImage>();
    TGestionPngImage::GenericPngLoadFromRessError(FImageSource.get(), 20);
  }
  TGestionPngImage::AddOrUpdateState(FImagesEtats, FImageSource.get(), AEtat,
                                     FButtonStates == TypeButtonStates::bs6Etats ? 6 : 1);
}

void TZvFlatBoutonImage::SetImagePng(const String& ANom) {
  FInfoChar = TypeInfoChar::Empty();
  FInfoCharAlterne = TypeInfoChar::Empty();
  FGenreImage = TypeGenreImage::giPng;
  // The name alone decides on loading: coming back to the same PNG after a glyph reuses the source
  // already held.
  if (ANom == FNomImagePng) return;
  FNomImagePng = ANom;
  auto Image = std::make_unique<TZvPngImage>();
  // A missing resource or an invalid picture is replaced by the generic error picture, so these
  // two failures do not reach the caller.
  try {
    Image->LoadFromResourceNameNoDPI(ANom);
  } catch (const EResNotFound&) {
    TGestionPngImage::GenericPngLoadFromRessError(Image.get(), 20);
  } catch (const EInvalidGraphic&) {
    TGestionPngImage::GenericPngLoadFromRessError(Image.get(), 20);
  }
  // The new source is installed only once it is loaded. The state pictures derive from the old one
  // and have to go before the size is computed, since AjusterTailleAuto reads the current picture.
  FImageSource = std::move(Image);
  for (auto& Variante : FImagesEtats)
    Variante.reset();
  AjusterTailleAuto();
  MettreAJourImagesEtats(FBITI_Normal);
  MettreAJourEtat();
}

void TZvFlatBoutonImage::SetPelmFontGlyphes(TypeCodeChar ACode, TypeCodeChar ACodeAlterne, TColor ACouleur,
                                            TColor ACouleurAlterne) {
  using enum TypePelmFontState;
  FInfoChar = TypeInfoChar::CreateBasic(ACode, ACouleur, efsNormal, TypePelmFontRatio::rNormal);
  FInfoCharAlterne = TypeInfoChar::CreateBasic(ACodeAlterne, ACouleurAlterne, efsNormal, TypePelmFontRatio::rNormal);
  FGenreImage = TypeGenreImage::giPelmFont;
  AjusterTailleAuto();
  Invalidate();
}

void TZvFlatBoutonImage::SetPelmFontGlyphe(TypeCodeChar ACode, TColor ACouleur) {
  SetPelmFontGlyphes(ACode, 0, ACouleur, clNone);
}

void TZvFlatBoutonImage::SetPelmFontNom(const String& ANom) {
  FGenreImage = TypeGenreImage::giPelmFontNom;
  FInfoChar = TypeInfoChar::CreateBaseString(ANom, clNone, TypePelmFontState::efsNormal);
  FInfoChar.FRatio = TypePelmFontRatio::rNormal;
  AjusterTailleAuto();
  Invalidate();
}

void TZvFlatBoutonImage::SetPelmFontChars(const TypeInfoChar& AInfo, const TypeInfoChar& AInfoAlterne) {
  const bool Alterne = EstEnfonce() && FInfoCharAlterne.Initialized();
  // A copy, taken before the fields are overwritten, so that the glyph on display can be compared
  // before and after. Changing the alternate glyph of a button that is not latched then asks for
  // no repaint here.
  const TypeInfoChar Visible = Alterne ? FInfoCharAlterne : FInfoChar;
  FGenreImage = TypeGenreImage::giPelmFont;
  FInfoChar = AInfo;
  FInfoCharAlterne = AInfoAlterne;
  const bool AlterneApres = EstEnfonce() && FInfoCharAlterne.Initialized();
  if (!((AlterneApres ? FInfoCharAlterne : FInfoChar) == Visible)) Invalidate();
  AjusterTailleAuto();
}

void TZvFlatBoutonImage::SetPelmFontInfo(const TypeInfoChar& AInfo) { SetPelmFontChars(AInfo, TypeInfoChar::Empty()); }

void TZvFlatBoutonImage::SetSuperposition(TypePelmFontSuperposition ASuperposition, TypePelmFontColor ACouleur,
                                          TVerticalAlignment AAlignement) {
  if (FInfoChar.UpdateSuperposition(ASuperposition, ACouleur, AAlignement)) Invalidate();
}

void TZvFlatBoutonImage::SetSuperpositionTexte(const String& ATexte, TypePelmFontColor ACouleur,
                                               TVerticalAlignment AAlignement) {
  if (FInfoChar.UpdateSuperpositionText(ATexte, ACouleur, AAlignement)) Invalidate();
}

// The drawn face is switched on before the size is adjusted, because that is what makes a button
// without caption square.
void TZvFlatBoutonImage::SetTroisPoints() {
  FDrawButtonFace = true;
  FFaceStyle = TypeFaceStyle::fsRect;
  FGenreImage = TypeGenreImage::giTroisPoints;
  AjusterTailleAuto();
  Invalidate();
}

// Climbs to the topmost parent and gives up when there is none or when it is disabled. SetFocus
// can still refuse by an exception, which is absorbed.
void TZvFlatBoutonImage::PrendreFocusSiPossible() {
  const TControl* Fiche = this;
  while (Fiche->GetParent())
    Fiche = Fiche->GetParent();
  if (Fiche == this || !Fiche->EstActif() || !CanFocus()) return;
  try {
    SetFocus();
  } catch (const EInvalidOperation&) {
    // The focus stays where it is.
  }
}

TPoint TZvFlatBoutonImage::GetPointSousBouton() { return ClientToScreen({0, Height()}); }

// Shows the button down whatever its state, until TerminerAffichageEnfonce. Meanwhile HintShow
// leaves the hint alone, and a mouse press marks the next click to be ignored.
void TZvFlatBoutonImage::DebuterAffichageEnfonce() {
  FAffichageEnfonceForce = true;
  Repaint();
}

void TZvFlatBoutonImage::TerminerAffichageEnfonce() {
  FAffichageEnfonceForce = false;
  Repaint();
}

TRect TZvFlatBoutonImage::GetRectEcran() {
  const TPoint Origine = ClientToScreen({0, 0});
  return Bounds(Origine.X, Origine.Y, Width(), Height());
}

// Settles the latch and the group before any handler runs, so that handlers see the final state.
// Within a group, a click on the latched button releases it only when FAllowAllUp permits.
void TZvFlatBoutonImage::Click() {
  if (FGroupIndex == 0)
    ChangerEtat(efbEnfonce, false);
  else if (!EstEnfonce())
    ChangerEtat(efbEnfonce, true);
  else if (FAllowAllUp)
    ChangerEtat(efbEnfonce, false);
  MettreAJourEtat();
  NotifierGroupe();
  // The mark is used up by one click: the latch has already followed it, but no handler is called
  // and no menu opens.
  if (std::exchange(FIgnorerClicSuivant, false)) return;
  TControl::Click();
  // The image's own action and the menu depend on where the pointer was last seen, also when the
  // click comes from the keyboard.
  if (!FEtats.Contient(efbSurvolImage)) return;
  if (OnImageClick) OnImageClick(this);
  if (FMenuDeroulant) {
    const TPoint Point = GetPointSousBouton();
    FMenuDeroulant->Popup(Point.X, Point.Y);
  }
}

// Tells whether the press may go on. After SetFocus it checks that the focus really came, since
// the control being left may keep it; a press that needs no focus change passes at once.
bool TZvFlatBoutonImage::PrendreFocusAuClic(const QMouseEvent& AEvenement) {
  if (AEvenement.button() != Qt::LeftButton || Focused() || !CanFocus()) return true;
  SetFocus();
  return window()->focusWidget() == this;
}

void TZvFlatBoutonImage::mousePressEvent(QMouseEvent* AEvenement) {
  // The control that had the focus kept it: the press is dropped, and no click follows.
  if (PrendreFocusAuClic(*AEvenement)) TComposantImplemente::mousePressEvent(AEvenement);
}

// Qt sends the second press of a double click as this event instead of a press, so the same focus
// check is needed here.
void TZvFlatBoutonImage::mouseDoubleClickEvent(QMouseEvent* AEvenement) {
  if (PrendreFocusAuClic(*AEvenement)) TComposantImplemente::mouseDoubleClickEvent(AEvenement);
}

void TZvFlatBoutonImage::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (FAffichageEnfonceForce) FIgnorerClicSuivant = true;
  FBoutonTenu = true;
  FPositionSouris = {AX, AY};
  // A latched PNG button does not take the pressed look; a latched glyph button does.
  if (AButton == TMouseButton::mbLeft && EstActif() && (!EstEnfonce() || FGenreImage != TypeGenreImage::giPng)) {
    ChangerEtat(efbClic, true);
    ChangerEtat(efbSurvol, false);
    MettreAJourEtat();
  }
  TControl::MouseDown(AButton, AShift, AX, AY);
  // Tested after the inherited call, whose handler may have begun to destroy the button. The start
  // time is noted here because the later repeats are all counted from it.
  if (AButton == TMouseButton::mbLeft && FAutoRepeat && !FRepetitionEnCours &&
      !ComponentState().Contient(TComponentStateItem::csDestroying)) {
    FRepetitionEnCours = true;
    FDebutRepetition = THorlogeApplication::Maintenant();
    FClicsRepetes = 0;
    SetTimer(TimerRepetition, Integer(DelaiPremiereRepetition));
  }
}

void TZvFlatBoutonImage::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  FPositionSouris = {AX, AY};
  // A copy of the flags, to repaint on a move only when the pointer has crossed the edge of an
  // image that has its own click.
  const TypeEtatsFlatBouton Avant = FEtats;
  ChangerEtat(efbSurvolImage, GetRectImage().Contains({AX, AY}));
  if (OnImageClick && !(Avant == FEtats)) MettreAJourEtat();
  TControl::MouseMove(AShift, AX, AY);
}

void TZvFlatBoutonImage::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  FBoutonTenu = false;
  FPositionSouris = {AX, AY};
  // The pressed look goes before the inherited call, so that handlers find the button released;
  // the hover flag is worked out afterwards from the last position.
  if (FEtats.Contient(efbClic)) {
    ChangerEtat(efbClic, false);
    MettreAJourEtat();
  }
  TControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton == TMouseButton::mbLeft) {
    ChangerEtat(efbSurvol, SourisSurBouton());
    MettreAJourEtat();
    ArreterRepetition();
  }
}

// Relies on the position of the last mouse event received, not on a fresh query of the pointer.
bool TZvFlatBoutonImage::SourisSurBouton() const { return ClientRect().Contains(FPositionSouris); }

void TZvFlatBoutonImage::ArreterRepetition() {
  KillTimer(TimerRepetition);
  FRepetitionEnCours = false;
  FClicsRepetes = 0;
}

void TZvFlatBoutonImage::TimerTick(Cardinal AId) {
  if (AId != TimerRepetition) return;
  KillTimer(TimerRepetition);
  // A handler that stops the repetition during Click below still sees the timer armed once more;
  // that last tick ends here.
  if (!FRepetitionEnCours) return;
  // Leaving the button ends the repetition until the next press; it does not pause it. The pressed
  // flag stays while the mouse button is held, and MouseUp clears it.
  if (!FBoutonTenu || !SourisSurBouton()) {
    FRepetitionEnCours = false;
    if (!FBoutonTenu) ChangerEtat(efbClic, false);
    ChangerEtat(efbSurvol, SourisSurBouton());
    MettreAJourEtat();
    return;
  }
  // The clock decides: a tick that comes early only waits for the rest of the delay.
  const Int64 Echeance = FDebutRepetition + DelaiPremiereRepetition + FClicsRepetes * PeriodeRepetition;
  if (THorlogeApplication::Maintenant() >= Echeance) {
    ++FClicsRepetes;
    Click();
  }
  // The due time counts from the press, not from this tick, so delays do not add up: 450 ms, then
  // 600, then 750. A late repeat is caught up after 1 ms, the lower limit of the clamp.
  const Int64 Suivante = FDebutRepetition + DelaiPremiereRepetition + FClicsRepetes * PeriodeRepetition;
  SetTimer(TimerRepetition, Integer(std::clamp<Int64>(Suivante - THorlogeApplication::Maintenant(), 1, 1000)));
}

// The inherited call comes first: a key handler can change AKey, which is passed by reference, and
// so prevent the click.
void TZvFlatBoutonImage::KeyDown(Word& AKey, TShiftState AShift) {
  TControl::KeyDown(AKey, AShift);
  if ((AKey == VK_RETURN || AKey == VK_SPACE) && EstActif()) Click();
}

bool TZvFlatBoutonImage::WantSpecialKey(Word AKey, TShiftState) { return AKey == VK_RETURN; }

// The state pictures were made for the previous scale. They are dropped and built again from the
// source before the new size is computed.
void TZvFlatBoutonImage::ChangeScale(Integer AM, Integer AD) {
  TCustomControl::ChangeScale(AM, AD);
  for (auto& Image : FImagesEtats)
    Image.reset();
  if (FGenreImage == TypeGenreImage::giPng) MettreAJourImagesEtats(FTypeImageCourante);
  AjusterTailleAuto();
}

void TZvFlatBoutonImage::MouseEnter() {
  TControl::MouseEnter();
  ChangerEtat(efbSurvol, true);
  MettreAJourEtat();
}

// The image flag is cleared too, since no further move will do it. The pressed flag is kept: the
// mouse button may still be held.
void TZvFlatBoutonImage::MouseLeave() {
  TControl::MouseLeave();
  ChangerEtat(efbSurvol, false);
  ChangerEtat(efbSurvolImage, false);
  MettreAJourEtat();
}

void TZvFlatBoutonImage::EnabledChanged() {
  // A window disabled for a while (a wait window, a remote call) leaves the latch as it was: only the
  // button's own Enabled brings it up.
  const bool GarderEnfonce = EstEnfonce() && GetEnabled() == FEnabledVu;
  FEnabledVu = GetEnabled();
  // The set is rebuilt from scratch, which drops hover and press and leaves exactly one of the
  // active and inactive flags. Because this bypasses ChangerEtat, the change is reported by hand.
  FEtats = EstActif() ? TypeEtatsFlatBouton{efbActif} : TypeEtatsFlatBouton{efbInactif};
  if (GarderEnfonce) FEtats.Include(efbEnfonce);
  SurChangementEtat();
  MettreAJourEtat();
}

void TZvFlatBoutonImage::TextChanged() {
  if (TailleAutoApplicable())
    AjusterTailleAuto();
  else
    Invalidate();
}

void TZvFlatBoutonImage::FontChanged() {
  AjusterTailleAuto();
  Invalidate();
}

// Catches up with the changes of caption, font or picture made while the button was hidden, when
// AjusterTailleAuto returns at once.
void TZvFlatBoutonImage::VisibleChanged() {
  if (GetVisible()) AjusterTailleAuto();
}

void TZvFlatBoutonImage::Resize() {
  TCustomControl::Resize();
  Invalidate();
}

// A latched button without a hint of its own uses the released one, and with neither the incoming
// text stays. OnHint runs last and can override the choice.
bool TZvFlatBoutonImage::HintShow(THintInfo& AHintInfo) {
  if (FAffichageEnfonceForce) return true;
  if (EstEnfonce() && !FHintEnfonce.isEmpty())
    AHintInfo.HintStr = FHintEnfonce;
  else if (!FHintRelache.isEmpty())
    AHintInfo.HintStr = FHintRelache;
  if (OnHint) OnHint(AHintInfo);
  return true;
}

void TZvFlatBoutonImage::focusInEvent(QFocusEvent* AEvenement) {
  TCustomControl::focusInEvent(AEvenement);
  if (PeutAfficherFocus()) Invalidate();
}

void TZvFlatBoutonImage::focusOutEvent(QFocusEvent* AEvenement) {
  TCustomControl::focusOutEvent(AEvenement);
  if (PeutAfficherFocus()) Invalidate();
}

// The frame shows only at rest, on a button reached by the tab key, and with a flat or rectangular
// look; rounded faces do not get one.
bool TZvFlatBoutonImage::PeutAfficherFocus() {
  return !FEtats.Contient(efbClic) && GetTabStop() && (!FDrawButtonFace || FFaceStyle == TypeFaceStyle::fsRect);
}

bool TZvFlatBoutonImage::DessinerFondPersonnalise(EnumFBITypeImage AEtat) {
  if (!OnCustomBkg) return false;
  OnCustomBkg(this, Canvas(), AEtat);
  return true;
}

// Paints the face and returns true only for the framed rectangle. DessinerImage then merely
// prepares its font and pen instead of painting the same face twice.
bool TZvFlatBoutonImage::DessinerFace(EnumFBITypeImage AEtat, const TRect& AFace) {
  TCanvas& LCanvas = Canvas();
  const bool Png = FGenreImage == TypeGenreImage::giPng;
  if (DessinerFondPersonnalise(AEtat) || !FDrawButtonFace) {
    if (!Png) {
      PreparerCanvas6Etats(LCanvas, AFace, AEtat, false, false, FFaceColor, clNone, clNone, clNone);
    } else if (EstThemeSombre() || FFaceColor != clNone) {
      LCanvas.Brush().SetColor(EstThemeSombre() ? Gris(3) : FFaceColor);
      LCanvas.FillRect(AFace);
    }
    return false;
  }
  if (FFaceStyle == TypeFaceStyle::fsRect) {
    PreparerCanvas6Etats(LCanvas, AFace, AEtat, true, false, FFaceColor, clNone, clNone, clNone);
    return true;
  }
  if (!GetParent()) return false;
  // Without a face colour the fill follows the state; with one it stays fixed, apart from the
  // lighter shade of a disabled button.
  const TColor Face = FFaceColor == clNone ? GetCouleurEtat(AEtat) : FFaceColor;
  LCanvas.Brush().SetColor(AEtat == FBITI_Disabled ? EclaircirCouleur(Face, 80) : Face);
  TRect Forme = AFace;
  if (AEtat == FBITI_Normal || AEtat == FBITI_Disabled) {
    LCanvas.Pen().SetStyle(TPenStyle::psClear);
  } else {
    LCanvas.Pen().SetStyle(TPenStyle::psSolid);
    // The outline is lighter than a dark face and darker than a light one, the contrasting text
    // colour telling which it is. The shape shrinks by one pixel so that the outline stays inside.
    LCanvas.Pen().SetColor(GetCouleurTexteContrastee(Face) == clWhite ? EclaircirCouleur(Face, 80)
                                                                      : AssombrirCouleur(Face, 80));
    LCanvas.Pen().SetWidth(1);
    Forme.Inflate(-1, -1);
  }
  if (FFaceStyle == TypeFaceStyle::fsRoundRect)
    DessinerFormeArrondieGdiPlus(LCanvas, Forme, OpaciteOpaque, 10);
  else
    DessinerCapsule(LCanvas, Forme, OpaciteOpaque);
  // The pen is shared by all drawing on this canvas; left clear, it would hide the lines drawn
  // next.
  LCanvas.Pen().SetStyle(TPenStyle::psSolid);
  return false;
}

// Draws the image and returns the colour for the caption, so that glyph and caption change
// together with the state.
TColor TZvFlatBoutonImage::DessinerImage(EnumFBITypeImage AEtat, const TRect& AFace, const TRect& ARectImage,
                                         bool AFaceCadree) {
  TCanvas& LCanvas = Canvas();
  const bool SurImage = FEtats.Contient(efbSurvolImage);
  if (FGenreImage == TypeGenreImage::giPng) {
    // A picture with an action of its own keeps its normal look until the pointer is on the
    // picture itself.
    const EnumFBITypeImage Etat = (OnImageClick || FMenuDeroulant) && !SurImage ? FBITI_Normal : AEtat;
    const Integer Alignement = FCaptionLayout == TypeFlatTextLayout::ftlBottom ? 2
                               : FCaptionLayout == TypeFlatTextLayout::ftlLeft ? 1
                                                                               : 0;
    DessinerPngDansRect(LCanvas, ARectImage, ImageEtat(Etat), Alignement, 2);
    TDebuggerListeImage::TraceImgRessource(FNomImagePng);
    return Font().GetColor();
  }
  const bool Alterne = FInfoCharAlterne.Initialized();
  TColor CouleurGlyphe;
  // In this mode the glyph is white at rest or disabled, and takes the face colour in the other
  // states.
  if (FGlypheCouleurFace)
    CouleurGlyphe = AEtat == FBITI_Normal || AEtat == FBITI_Disabled ? clWhite : FFaceColor;
  else
    CouleurGlyphe = FGenreImage == TypeGenreImage::giPelmFont && FInfoChar.FontColor != clNone ? FInfoChar.FontColor
                                                                                               : Font().GetColor();
  const TColor CouleurEnfoncee = Alterne && FInfoCharAlterne.FontColor != clNone ? FInfoCharAlterne.FontColor : clWhite;
  // The framed face is opaque and painted just before: painting it again would change no pixel.
  if (FFaceStyle == TypeFaceStyle::fsRect && AFaceCadree)
    PreparerOutils6Etats(LCanvas, AEtat, true, false, FFaceColor, CouleurGlyphe, CouleurEnfoncee, clNone);
  else if (FFaceStyle == TypeFaceStyle::fsRect)
    PreparerCanvas6Etats(LCanvas, AFace, AEtat, FDrawButtonFace, !FDrawButtonFace, FFaceColor, CouleurGlyphe,
                         CouleurEnfoncee, clNone);
  else
    LCanvas.Font().SetColor(CouleurGlyphe);
  if (EstActif() && SurImage && (FDrawButtonFace || AUnLibelle() || FMenuDeroulant) && Alterne &&
      FInfoCharAlterne.FontColor != clNone)
    LCanvas.Font().SetColor(FInfoCharAlterne.FontColor);
  // Read after the state has set the font colour, so the caption gets the colour of the state and
  // not the glyph's original one.
  const TColor CouleurLibelle = LCanvas.Font().GetColor();
  if (FGenreImage == TypeGenreImage::giTroisPoints) {
    DessinerTroisPoints(LCanvas, ARectImage, AdapterDPI(4, GetPixelsPerInch()), LCanvas.Font().GetColor());
    return CouleurLibelle;
  }
  if (FGenreImage == TypeGenreImage::giPelmFontNom) LCanvas.Font().SetStyle({TFontStyle::fsBold});
  const TypePelmFontState EtatPicto = EtatBas(AEtat)            ? TypePelmFontState::efsDown
                                      : AEtat == FBITI_Disabled ? TypePelmFontState::efsDisabled
                                                                : TypePelmFontState::efsNormal;
  // Works on a copy: the colour and state set below hold for this paint only and leave the stored
  // glyph as it was.
  TypeInfoChar Glyphe = Alterne && EstEnfonce() ? FInfoCharAlterne : FInfoChar;
  if (Alterne && EstEnfonce() && Glyphe.InfoSuperposition.SuperposClr == TypePelmFontColor::fcNone)
    Glyphe.InfoSuperposition.SuperposClr = TypePelmFontColor::fcBaseColor;
  Glyphe.FontColor = LCanvas.Font().GetColor();
  Glyphe.PictoState = EtatPicto;
  DessinerInfoChar(LCanvas, ARectImage, Glyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
  return CouleurLibelle;
}

// Places the caption in the room GetRectImage left beside or below the image, so it relies on the
// same margins and on the measurements of the current paint.
void TZvFlatBoutonImage::DessinerLibelle(const TRect& ARectImage, TColor ACouleur) {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  LCanvas.Font().SetColor(EstActif() ? ACouleur : GetCouleurTexte(false));
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  const Integer H = FTailleTexte.cy, NH = FCaptionLineCount * H, M = GetMarge();
  Integer G, D;
  GetMargesLibelle(M, G, D);
  TRect Zone;
  Integer Alignement = ktGauche;
  auto CentrerVerticalement = [&](TRect AZone) {
    TRect Mesure = AZone;
    // Measures the wrapped text without drawing it. The height is capped at the allowed number of
    // lines, then centred: one line of 16 in a height of 40 runs from 12 to 28.
    LCanvas.DrawText(GetCaption(), Mesure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const Integer Hauteur = std::min(Mesure.Height(), NH);
    AZone.Top = (Height() - Hauteur) / 2;
    AZone.Bottom = AZone.Top + Hauteur;
    return AZone;
  };
  switch (FCaptionLayout) {
  case TypeFlatTextLayout::ftlRight:
    Zone = CentrerVerticalement(Rect(ARectImage.Right, 0, Width() - D, Height()));
    break;
  case TypeFlatTextLayout::ftlLeft:
    Zone = CentrerVerticalement(Rect(G, 0, ARectImage.Left, Height()));
    Alignement = ktDroite;
    break;
  case TypeFlatTextLayout::ftlCenter:
    // The text starts right at the image, because GetRectImage has already centred the two as a
    // block.
    Zone = Rect(ARectImage.Right, 0, Width(), Height());
    Zone.Offset(0, (Height() - NH) / 2);
    break;
  case TypeFlatTextLayout::ftlBottom:
    Zone = Rect(G, ARectImage.Bottom + M, Width() - D - G, Height() - M);
    Alignement = ktCentre;
    break;
  }
  DessinerTexteRect(LCanvas, Zone, GetCaption(), Alignement, Font().GetStyle(), {}, clNone);
}

void TZvFlatBoutonImage::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  MesurerPolice();
  const TRect Face = GetRectFace();
  // The forced display replaces the state for this paint only; FTypeImageCourante is untouched and
  // shows again afterwards.
  const EnumFBITypeImage Etat = FAffichageEnfonceForce ? FBITI_Down : FTypeImageCourante;
  // What the face leaves uncovered shows the parent.
  LCanvas.Brush().SetColor(GetParent() ? GetParent()->GetColor() : GetCouleurFondFenetre());
  LCanvas.FillRect(ClientRect());
  const bool FaceCadree = DessinerFace(Etat, Face);
  const TRect RectImage = GetRectImage();
  const TColor CouleurLibelle = DessinerImage(Etat, Face, RectImage, FaceCadree);
  if (AUnLibelle()) DessinerLibelle(RectImage, CouleurLibelle);
  if (PeutAfficherFocus() && Focused()) {
    LCanvas.Pen().SetColor(CouleurCadreFocus);
    LCanvas.Pen().SetWidth(1);
    LCanvas.Pen().SetStyle(TPenStyle::psSolid);
    LCanvas.Polyline(PointsCadreCoinsCoupes(Face));
  }
  // Runs last, so what the handler draws lies over the whole button, focus frame included.
  if (OnPaint) OnPaint(this);
}
