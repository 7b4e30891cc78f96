/*
 * Builds the picture and chooses the cursor that follow a dragged control. The current action, the
 * target and whether it accepts the drop are reduced to a look number, which indexes one table of
 * text, glyph, colour and cursor. A change of target in GetDragCursor first saves or restores the
 * title and width, then redraws the picture, then notifies the listener. RecreateImgDrag measures
 * a title box and an optional action box with the same font name it draws them with, so the two
 * passes must stay in step.
 */
#include "listes/listes/glisser/DragControlNorvik.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "html/ZvDrawHTML.h"
#include "html/ZvHTMLUtils.h"
#include "noyau/modele/DictionnaireExtensions.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "vcl/graphiques/CanvasQt.h"

#include <algorithm>
#include <array>

namespace {

// A key rather than a TColor, because the table of looks is constexpr while the colours are
// obtained by calls at run time; CouleurLook makes the conversion.
enum class TCouleurLook : Byte { clAucune, clRouge, clVert, clOrange };

// A null Texte means the table supplies no text, and a Glyphe of 0 means no glyph. The text is
// held by pointer and becomes a String only when TexteLook is called.
struct TypeLook {
  const TChaineRessource* Texte;
  TypeCodeChar Glyphe;
  TCouleurLook Couleur;
  TCursor Curseur;
};

// Shared by the refusal looks 3, 5, 7 and 11; look 9 is also a refusal but shows its text without
// a glyph.
constexpr TypeCodeChar GlypheImpossible = 59717;

// By look number; look 6 takes its text from the drop line.
constexpr std::array<TypeLook, 12> Looks{{
    {nullptr, 0, TCouleurLook::clAucune, crDrag},
    {&DragControlNorvik_RS_Supprimer, 61453, TCouleurLook::clRouge, 42},
    {&DragControlNorvik_RS_Deplacement, 61676, TCouleurLook::clAucune, 40},
    {&DragControlNorvik_RS_DeplacementImpossible, GlypheImpossible, TCouleurLook::clRouge, 38},
    {&DragControlNorvik_RS_InsererAuRang, 59882, TCouleurLook::clAucune, 39},
    {&DragControlNorvik_RS_InsertionImpossible, GlypheImpossible, TCouleurLook::clRouge, 38},
    {nullptr, 61556, TCouleurLook::clAucune, 41},
    {&DragControlNorvik_RS_RangReserve, GlypheImpossible, TCouleurLook::clRouge, 38},
    {&DragControlNorvik_RS_DeposerDedans, 61584, TCouleurLook::clVert, 31},
    {&DragControlNorvik_RS_AjoutImpossible, 0, TCouleurLook::clAucune, 38},
    {&DragControlNorvik_RS_Retirer, 61579, TCouleurLook::clOrange, 42},
    {&DragControlNorvik_RS_RetraitImpossible, GlypheImpossible, TCouleurLook::clRouge, 38},
}};

TColor CouleurLook(TCouleurLook ACouleur) {
  switch (ACouleur) {
  case TCouleurLook::clRouge: return GetCouleurRouge(false);
  case TCouleurLook::clVert: return GetCouleurVert(false);
  case TCouleurLook::clOrange: return GetCouleurOrange(false);
  case TCouleurLook::clAucune: break;
  }
  return clNone;
}

constexpr TColor Blanc = CouleurHtml(0xFFFFFF);
constexpr TColor Argent = CouleurHtml(0xC0C0C0);

// The platform's cursor side, at the screen's resolution.
Integer LargeurCurseur() { return AdapterDPIEcran(32); }

}  // namespace

// FTarget starts as the dragged control itself, so the first move to another target takes the
// Backup branch of GetDragCursor.
TDragControlNorvik::TDragControlNorvik(TControl* AControl, TDragAction ADefaultAction)
    : TDragControlObjectEx(AControl),
      FSousCurseur(AControl),
      FIcone(TypeInfoChar::Empty()),
      FTarget(AControl),
      FHtmlDoc(new THtmlDocument()),
      FDefaultAction(ADefaultAction),
      FDicoExtensions(new TDictionnaireExtensions()) {}

TDragControlNorvik::~TDragControlNorvik() { FDicoExtensions->Vider(); }

// The flag makes RecreateImgDrag keep this icon instead of the look's glyph, until Reinitialiser
// clears it. The icon is drawn only beside an action text, and the picture changes only at the
// next rebuild.
void TDragControlNorvik::SetIcone(const TypeInfoChar& AIcone) {
  FIcone = AIcone;
  FCustomImg = true;
}

// Title and width are saved once only. When the drag comes back to its source and leaves again,
// the first values are kept, not those set meanwhile for a target.
void TDragControlNorvik::Backup() {
  if (!FBkp) {
    FBkpTitle = Title;
    FBkpDefaultWidth = DefaultWidth;
    FBkp = true;
  }
  Reinitialiser();
}

// FBkp stays true, so the same saved values serve for every later change of target.
void TDragControlNorvik::Restore() {
  if (FBkp) {
    Title = FBkpTitle;
    DefaultWidth = FBkpDefaultWidth;
  }
  Reinitialiser();
}

// Drops what was set for the previous target, so that its hint, icon or acceptance does not carry
// over to the next one.
void TDragControlNorvik::Reinitialiser() {
  FDragAction = FDefaultAction;
  Hint.clear();
  FCustomImg = false;
  FAcceptDrag = false;
  FIcone = TypeInfoChar::Empty();
}

// Refusals have odd numbers and the matching acceptance is the number just below. For example
// dlaDeplacement gives 3 when refused and 2 when accepted; dlaChangerPosition gives 5 or 4 when
// SomeWhereElse is true, otherwise 7 or 6. New rows in the table must keep these pairs.
Integer TDragControlNorvik::GetNumeroLook() const {
  // Tested before NoWhere, so a deletion keeps look 1 even without a target, and whatever
  // FAcceptDrag says.
  if (FDragAction == TDragAction::dlaSuppression) return 1;
  if (NoWhere()) return 0;
  Integer A = SomeWhereElse() ? 5 : 7;
  switch (FDragAction) {
  case TDragAction::dlaChangerPosition: break;
  case TDragAction::dlaDeplacement: A = 3; break;
  case TDragAction::dlaInsererDedans: A = 9; break;
  case TDragAction::dlaExtraire: A = 11; break;
  case TDragAction::dlaSuppression:
  case TDragAction::dlaAucun: return 0;
  }
  return FAcceptDrag ? A - 1 : A;
}

String TDragControlNorvik::TexteLook(Integer ALook, TDropLinePosition ALigne) {
  if (ALook == 6) {
    switch (ALigne) {
    case TDropLinePosition::dlpNone: return String(DragControlNorvik_RS_ChangerDeRang);
    case TDropLinePosition::dlpBottom: return String(DragControlNorvik_RS_DeplacerEnDessous);
    case TDropLinePosition::dlpTop: return String(DragControlNorvik_RS_DeplacerAuDessus);
    // No text for this position: unless Hint is set, the picture then has only its title box.
    case TDropLinePosition::dlpInside: break;
    }
    return String();
  }
  // The index is not checked here; it must be 0 to 11, the range GetNumeroLook returns.
  const TChaineRessource* const Texte = Looks[std::size_t(ALook)].Texte;
  return Texte != nullptr ? String(*Texte) : String();
}

TypeInfoChar TDragControlNorvik::GlypheLook(Integer ALook) {
  const TypeLook& Look = Looks[std::size_t(ALook)];
  if (Look.Glyphe == 0) return TypeInfoChar::Empty();
  return TypeInfoChar::CreateBasic(Look.Glyphe, CouleurLook(Look.Couleur), TypePelmFontState::efsNormal,
                                   TypePelmFontRatio::rNormal);
}

TCursor TDragControlNorvik::CurseurLook(Integer ALook) { return Looks[std::size_t(ALook)].Curseur; }

// A Hint replaces the text of the look, but not its glyph or cursor.
String TDragControlNorvik::TexteAction() const {
  return Hint.isEmpty() ? TexteLook(GetNumeroLook(), OverlayLine) : Hint;
}

TCursor TDragControlNorvik::GetDragCursor(TControl* ACible) {
  FSousCurseur = ACible;
  // Nothing is rebuilt while the pointer stays over the same target. The test on FTarget below
  // must come before its update, since it asks whether the drag is leaving its source.
  if (ACible != FTarget) {
    if (FTarget == Control())
      Backup();
    else
      Restore();
    // Set here as well as in RecreateImgDrag, which returns before doing so when the title is
    // empty.
    FTarget = ACible;
    RecreateImgDrag(ACible);
    if (FOnNotifyTargetChange) FOnNotifyTargetChange(this);
  }
  // The look's own cursor serves only where drag images are not supported; elsewhere the picture
  // carries the information.
  return RestrictionsApi().SansSupportDragImageList ? CurseurLook(GetNumeroLook()) : crDefault;
}

TCursor TDragControlNorvik::GetDragCursor(bool, Integer, Integer) { return GetDragCursor(DragTarget()); }

TSize TDragControlNorvik::MesurerBoite(TCanvas& ACanvas, const String& ATexte, TFontStyles AStyle, bool AAvecGlyphe) {
  // An empty text takes no room at all, not even the margins, so an absent action adds nothing to
  // the picture.
  if (ATexte.isEmpty()) return {0, 0};
  const Integer W = AdapterDPIEcran(DefaultWidth);
  const Integer P = AdapterDPIEcran(5);
  TSize Taille;
  if (EstHtmlNorvik(ATexte)) {
    Integer Largeur = 0;
    const String Html = RetirerMarqueHtmlNorvik(ATexte, Largeur, W);
    FHtmlDoc->AffecterHTML(Html);
    FHtmlDoc->FDocMargin = 0;
    FHtmlDoc->SetDefaultFont(u"Arial"_s, FontSize, AStyle);
    FHtmlDoc->FLineSpacing = THtmlDocument::TypeLineSpacing::lsTiny;
    TypeDrawErrors Erreurs;
    // Only measures: the height of 65535 leaves the text free to grow downwards within Largeur.
    const TRect Mesure = FHtmlDoc->Draw(ACanvas, Rect(0, 0, Largeur, 65535), {TypeDrawOption::doCalcSize}, Erreurs);
    Taille = {Mesure.Width(), Mesure.Height()};
  } else {
    const TRect Mesure = DessinerTexteXY(ACanvas, 0, 0, W, ATexte, ktGauche, AStyle, {});
    Taille = {Mesure.Width(), Mesure.Height()};
  }
  // The glyph is given a square as high as the text, plus a gap. With P at 5, a text of 100 by 16
  // becomes 121 wide here, and the box 131 by 26 once the margins are added.
  if (AAvecGlyphe) Taille.cx += Taille.cy + P;
  return {Taille.cx + 2 * P, Taille.cy + 2 * P};
}

// Draws the content only; the caller has already painted the background and frame. ABoite should
// come from MesurerBoite with the same text and style, as the same margin P is taken off here.
void TDragControlNorvik::DessinerBoite(TCanvas& ACanvas, const TRect& ABoite, const String& ATexte, TFontStyles AStyle,
                                       const TypeInfoChar* AGlyphe) {
  const Integer P = AdapterDPIEcran(5);
  TRect Interieur = ABoite;
  Interieur.Inflate(-P, -P);
  if (AGlyphe != nullptr) {
    // A column as wide as a line, the glyph at its top when the box holds more than two lines.
    const Integer H = ACanvas.TextHeight(u"0"_s);
    const TRect Colonne = Rect(Interieur.Left, Interieur.Top, Interieur.Left + H, Interieur.Bottom);
    DessinerInfoChar(ACanvas, Colonne, *AGlyphe, TAlignment::taCenter,
                     Interieur.Height() > 2 * H ? TVerticalAlignment::taAlignTop : TVerticalAlignment::taVerticalCenter,
                     clNone);
    Interieur.Left = Colonne.Right + P;
  }
  ACanvas.Font().SetColor(GetCouleurTexte(true));
  // A clear brush lets the text be drawn over the box without filling behind it.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  if (EstHtmlNorvik(ATexte)) {
    Integer Largeur = 0;
    FHtmlDoc->AffecterHTML(RetirerMarqueHtmlNorvik(ATexte, Largeur, AdapterDPIEcran(DefaultWidth)));
    FHtmlDoc->SetDefaultFont(u"Arial"_s, FontSize, AStyle);
    TypeDrawErrors Erreurs;
    FHtmlDoc->Draw(ACanvas, Interieur, {TypeDrawOption::doDoNotEraseBkg}, Erreurs);
  } else {
    DessinerTexteRect(ACanvas, Interieur, ATexte, ktGauche, AStyle, {}, clNone);
  }
}

void TDragControlNorvik::RecreateImgDrag(TControl* ASender) {
  // Without a title the previous picture, target and hot spot are left as they were.
  if (Title.isEmpty()) return;
  FTarget = ASender;
  FSousCurseur = ASender;
  const String Action = TexteAction();
  const Integer P = AdapterDPIEcran(5);
  const Integer C = LargeurCurseur() / 2;
  // The action box overlaps the bottom of the title by P. With two boxes 26 high and P at 5, the
  // second starts at 21 and the picture is 47 high.
  const Integer O = Action.isEmpty() ? 0 : -P;
  if (!Action.isEmpty() && !FCustomImg) FIcone = GlypheLook(GetNumeroLook());
  const bool AvecGlyphe = !Action.isEmpty() && FIcone.Initialized();

  // A single pixel is enough, since this image only provides a canvas to measure on before the
  // real size is known.
  QImage Mesure(1, 1, QImage::Format_ARGB32);
  TCanvasQt CanvasMesure(&Mesure);
  CanvasMesure.Font().SetName(QString::fromUtf16(NomPoliceGui));
  const TSize TailleTitre = MesurerBoite(CanvasMesure, Title, {TFontStyle::fsBold}, false);
  const TSize TailleAction = MesurerBoite(CanvasMesure, Action, {}, AvecGlyphe);
  CanvasMesure.Terminer();

  // Transparent where the boxes leave room: the picture needs no key colour.
  FImage = QImage(std::max(TailleTitre.cx + C, TailleAction.cx + C), TailleAction.cy + TailleTitre.cy + O,
                  QImage::Format_ARGB32);
  FImage.fill(Qt::transparent);
  TCanvasQt Canvas(&FImage);
  Canvas.Font().SetName(QString::fromUtf16(NomPoliceGui));
  const TRect Titre = Rect(0, 0, TailleTitre.cx + C, TailleTitre.cy);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(Blanc);
  Canvas.FillRect(Titre);
  Canvas.Brush().SetColor(Argent);
  // The frame stops one pixel short on the right and at the bottom, leaving that column and row to
  // the darker edge drawn next.
  Canvas.FrameRect(Rect(0, 0, Titre.Right - 1, Titre.Bottom - 1));
  Canvas.Pen().SetColor(AssombrirCouleur(Argent, 50));
  Canvas.MoveTo(Titre.Right - 1, 0);
  Canvas.LineTo(Titre.Right - 1, Titre.Bottom - 1);
  // Ends at -1 because LineTo leaves out its end point, so the pixel at 0 is still drawn.
  Canvas.LineTo(-1, Titre.Bottom - 1);
  DessinerBoite(Canvas, Rect(C, 0, Titre.Right, Titre.Bottom), Title, {TFontStyle::fsBold}, nullptr);
  if (!Action.isEmpty()) {
    // Starts at C like the title's text, so the strip to its left, below the title, stays
    // transparent.
    const TRect Boite = Bounds(C, TailleTitre.cy + O, TailleAction.cx, TailleAction.cy);
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Blanc);
    Canvas.FillRect(Boite);
    Canvas.Brush().SetColor(CouleurHtml(0x797676));
    Canvas.FrameRect(Boite);
    DessinerBoite(Canvas, Boite, Action, {}, AvecGlyphe ? &FIcone : nullptr);
  }
  // Painting must end before FImage is used or replaced.
  Canvas.Terminer();
  // The hot spot lies outside the picture, P above and to the left of its corner.
  FPointChaud = {-P, -P};
}
