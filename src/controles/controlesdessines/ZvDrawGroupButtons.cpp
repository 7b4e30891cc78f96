/*
 * Lays out, paints and runs a row of buttons held in one vector. Each painting first computes the
 * button rectangles, and the mouse, cursor and hint methods then find a button through those
 * stored rectangles, so they reflect the last layout. A press changes the checked or down states
 * according to the grouping mode, redraws, then asks the click handler, which may refuse the
 * change. The hot button is an index, -1 for none, kept apart from the hot state of the whole
 * control.
 */
#include "controles/controlesdessines/ZvDrawGroupButtons.h"

#include "controles/controlesdessines/ZvDrawButton.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "plateforme/Format.h"
#include "plateforme/Nombres.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The colours of clrRed to clrGray.
constexpr std::array<TColor, 9> CouleursBoutons{CouleurHtml(0xE41D36), CouleurHtml(0xF16D71), CouleurHtml(0xE6A446),
                                                CouleurHtml(0xF2D0A2), CouleurHtml(0x1E7751), CouleurHtml(0xC3DDCC),
                                                CouleurHtml(0x6699FF), CouleurHtml(0xB7CEFD), CouleurHtml(0xBDBDBD)};

String TexteCompteur(Integer ACompteur) { return Format(u"x%d"_s, {ACompteur}); }

// The font's style for the duration of a measure or a drawing.
class TStylePolice final {
public:
  // FAvant is read in the initialiser list, before the body changes the style, so it holds the
  // style to restore.
  TStylePolice(TFont& AFont, TFontStyles AStyle) : FFont(AFont), FAvant(AFont.GetStyle()) { AFont.SetStyle(AStyle); }
  // Runs on each way out of the scope, early returns and exceptions included. The font must
  // outlive this object, which keeps only a reference to it.
  ~TStylePolice() { FFont.SetStyle(FAvant); }
  TStylePolice(const TStylePolice&) = delete;
  TStylePolice& operator=(const TStylePolice&) = delete;

private:
  TFont& FFont;
  TFontStyles FAvant;
};

TFontStyles StyleBouton(bool ACoche) { return ACoche ? TFontStyles{TFontStyle::fsBold} : TFontStyles{}; }

}  // namespace

// ANumero is not checked here: the caller must pass an existing button.
TColor TDrawGroupButtons::GetCouleurBouton(Integer ANumero, EnumFBITypeImage AEtat) const {
  const TGroupButton& Bouton = FBoutons[size_t(ANumero)];
  switch (Bouton.FActiveClr) {
  case TGroupButtonColor::clrButton: return GetCouleurEtat(AEtat);
  case TGroupButtonColor::clrCustom: return Bouton.FColor;
  // The enum value is the index into the palette, clrRed being 0 and clrGray 8, so both lists must
  // keep the same order. clrButton and clrCustom lie past its end and need their own cases above.
  default: return CouleursBoutons[size_t(Bouton.FActiveClr)];
  }
}

Integer TDrawGroupButtons::GetEcart() const { return AdapterDPIEcran(2); }

// Shares the width between the buttons, with 2 * Ecart between neighbours, hence 2 * N - 2 half
// gaps in all. For a width of 201, three buttons and an Ecart of 2, the share is (201 - 8) / 3,
// truncated to 64: the buttons span 0-64, 68-132 and 136-201.
void TDrawGroupButtons::DisposerBoutons() {
  const Integer N = NombreBoutons();
  if (N == 0) return;
  TRect Aire = GetRectangle();
  // With automatic width, the buttons keep to their natural width when the control is wider, and
  // shrink with it when it is narrower.
  if (GetLargeurAuto()) Aire.Right = Aire.Left + std::min(Aire.Width(), GetLargeurNaturelle());
  const Integer Ecart = GetEcart();
  const Integer Partagee = Integer(std::trunc(double(Aire.Width() - (2 * N - 2) * Ecart) / N));
  Integer X = Aire.Left;
  for (Integer I = 0; I < N; ++I) {
    TGroupButton& Bouton = FBoutons[size_t(I)];
    // A non-zero FWidth replaces the share. Otherwise the last button runs to the edge of the
    // area, which absorbs the pixels lost by truncation.
    const Integer Droite = Bouton.FWidth != 0 ? X + Bouton.FWidth : (I == N - 1 ? Aire.Right : X + Partagee);
    Bouton.FRect = Rect(X, Aire.Top, Droite, Aire.Bottom);
    X = Droite + 2 * Ecart;
  }
}

void TDrawGroupButtons::DessinerFond() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  // The layout must come before the fill, and Dessiner relies on this call for the rectangles it
  // draws in.
  DisposerBoutons();
  const TColor Fond = GetCouleurs().FClientColor;
  Canvas->Brush().SetColor(Fond != clNone ? Fond : GetCouleurFondClair());
  // Only the buttons are filled; the gaps between them keep what is already on the canvas.
  for (const TGroupButton& Bouton : FBoutons)
    Canvas->FillRect(Bouton.FRect);
}

Integer TDrawGroupButtons::GetHauteur() {
  PreparerCanvas();
  return FTailleCaractere.cy + 2 * AdapterSelonHauteurPolice(AppliquerZoom(2));
}

// Every button counts as wide as the widest one. If that is a caption of 51 pixels with a counter
// of 14, it needs 71 + 14 = 85, and three buttons with an Ecart of 2 need 3 * 85 + 4 * 2 = 263.
Integer TDrawGroupButtons::GetLargeurNaturelle() {
  TCanvas* const Canvas = GetCanvasCourant();
  const Integer N = NombreBoutons();
  if (!Canvas || N == 0) return 0;
  // Taken before bold is set, because GetHauteur prepares the canvas font again and could undo the
  // style.
  const Integer Hauteur = GetHauteur();
  const Integer Ecart = GetEcart();
  // Checked captions are drawn bold, so measuring all of them in bold keeps the width the same
  // whichever button is checked.
  const TStylePolice Gras(Canvas->Font(), {TFontStyle::fsBold});
  Integer Largeur = 0;
  for (const TGroupButton& Bouton : FBoutons) {
    Integer L = Integer(std::trunc(Canvas->TextWidth(Bouton.FCaption) * 1.4));
    if (Bouton.FInfoChar.Initialized())
      L += MesurerInfoChar(*Canvas, Bounds(0, 0, Hauteur, Hauteur), Bouton.FInfoChar).Width() + 2 * Ecart;
    if (Bouton.FCompteurMulti > 0) L += Canvas->TextWidth(TexteCompteur(Bouton.FCompteurMulti));
    Largeur = std::max(Largeur, L);
  }
  return N * Largeur + (2 * N - 2) * Ecart;
}

bool TDrawGroupButtons::GetCoche(Integer ANumero) const {
  return ANumero >= 0 && ANumero < NombreBoutons() && FBoutons[size_t(ANumero)].FChecked;
}

// Does nothing out of range or when the state is already the one asked for; otherwise redraws at
// once. It does not call the click handler, so code can use it without triggering a click.
void TDrawGroupButtons::SetCoche(Integer ANumero, bool AValeur) {
  if (ANumero < 0 || ANumero >= NombreBoutons() || FBoutons[size_t(ANumero)].FChecked == AValeur) return;
  // Every mode but the independent one clears the whole row first, so at most one button stays
  // checked.
  if (FModeGroupement != mgIndependants)
    for (TGroupButton& Bouton : FBoutons)
      Bouton.FChecked = false;
  // With exactly one required, unchecking the checked button sets it again after the clearing
  // above; in mgAuPlusUn the same call leaves none checked.
  FBoutons[size_t(ANumero)].FChecked = FModeGroupement == mgExactementUn ? true : AValeur;
  Redessiner();
}

String TDrawGroupButtons::GetLibelleBouton(Integer ANumero) const {
  return ANumero >= 0 && ANumero < NombreBoutons() ? FBoutons[size_t(ANumero)].FCaption : String();
}

// Tests the rectangles of the last layout; a point in a gap gives -1.
Integer TDrawGroupButtons::BoutonEn(Integer AX, Integer AY) const {
  for (Integer I = 0; I < NombreBoutons(); ++I)
    if (FBoutons[size_t(I)].FRect.Contains({AX, AY})) return I;
  return -1;
}

// Accepts the -1 of BoutonEn, so callers can pass its result without testing it.
bool TDrawGroupButtons::EstBoutonActif(Integer ANumero) const {
  return ANumero >= 0 && ANumero < NombreBoutons() && FBoutons[size_t(ANumero)].FEnabled;
}

void TDrawGroupButtons::Dessiner() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  PreparerCanvas();
  DessinerFond();
  const Integer Ecart = GetEcart();
  for (Integer I = 0; I < NombreBoutons(); ++I) {
    TGroupButton& Bouton = FBoutons[size_t(I)];
    const bool Chaud = I == FBoutonChaud;
    const bool ChaudActif = Chaud && Bouton.FEnabled && GetActif();
    Canvas->Pen().SetWidth(1);
    // Set before the caption is measured, so that the size matches the drawn style, and restored
    // at the end of each turn so that bold does not reach the next button.
    const TStylePolice Style(Canvas->Font(), StyleBouton(Bouton.FChecked));
    const TSize TailleLegende = Canvas->TextExtent(Bouton.FCaption);
    TRect R = Bouton.FRect;
    if (Bouton.FChecked) {
      TColor Brosse = GetCouleurBouton(I, EtatBouton(Bouton.FEnabled, false, Bouton.FDown, Chaud));
      if (Bouton.FCompteurMulti > 0) Brosse = GetCouleurFondClaire(Brosse);
      const TColor Texte = GetCouleurTexteContrastee(Brosse);
      PreparerCanvas6Etats(*Canvas, R, EtatBouton(Bouton.FEnabled, Bouton.FDown, false, false), true, false, Brosse,
                           Texte, clNone, ChaudActif ? Texte : Brosse);
    } else {
      PreparerCanvas6Etats(*Canvas, R, EtatBouton(Bouton.FEnabled, Bouton.FDown, false, ChaudActif), true, false,
                           clNone, clNone, clNone, clNone);
    }
    // A clear brush keeps the texts from painting a background over the button face.
    Canvas->Brush().SetStyle(TBrushStyle::bsClear);
    R.Left += Ecart / 2;
    R.Right -= Ecart / 2;
    if (Bouton.FCompteurMulti > 0) {
      const TRect Compteur = DessinerTexteCentre(*Canvas, R, TexteCompteur(Bouton.FCompteurMulti),
                                                 TAlignment::taRightJustify, {TOptionTexte::otLigneUnique}, clNone);
      // The counter is placed first, at the right, and the caption and glyph get only the room
      // left of it.
      R.Right = Compteur.Left;
    }
    TypeParametresLegendeImage Parametres;
    Parametres.Marge = Ecart;
    Parametres.LargeurLegendeFixe = GetLargeurAuto();
    Parametres.Mode = GetDispositionImage();
    Parametres.AlignLegende = Bouton.FTextAlign;
    Parametres.AlignImage = Bouton.FPicHAlign;
    Parametres.ImageEnPremier = Bouton.FPictoLeftPos;
    const TypeDispositionLegendeImage Disposition =
        DessinerLegendeEtImage(*Canvas, R, Bouton.FCaption, Bouton.FInfoChar, nullptr, TailleLegende,
                               Canvas->Brush().GetColor(), {TOptionTexte::otLigneUnique}, Parametres);
    // Kept for GetTexteHint, which needs to know whether the caption was cut.
    Bouton.FDrawTextRect = Disposition.RectLegende;
    Bouton.FDrawPicRect = Disposition.RectImage;
  }
}

TCursor TDrawGroupButtons::GetCurseurEn(Integer AX, Integer AY, TCursor ADefaut) {
  return GetActif() && EstBoutonActif(BoutonEn(AX, AY)) ? GetCurseur() : ADefaut;
}

String TDrawGroupButtons::GetTexteHint(Integer AX, Integer AY) {
  const Integer Numero = BoutonEn(AX, AY);
  TCanvas* const Canvas = GetCanvasCourant();
  if (!GetActif() || !EstBoutonActif(Numero) || !Canvas) return String();
  const TGroupButton& Bouton = FBoutons[size_t(Numero)];
  const String Libelle = Bouton.FCompteurMulti >= 1 ? Format(u"%s x%d"_s, {Bouton.FCaption, Bouton.FCompteurMulti})
                                                    : Bouton.FCaption;
  // The text must be measured in the style it was painted with, since a bold caption can be cut
  // where a plain one fits.
  const TStylePolice Style(Canvas->Font(), StyleBouton(Bouton.FChecked));
  return ChoisirHint(Bouton.FHint, Libelle, Bouton.FDrawTextRect);
}

void TDrawGroupButtons::SourisEnfoncee(TShiftState AShift, Integer AX, Integer AY) {
  TDrawControl::SourisEnfoncee(AShift, AX, AY);
  const Integer Numero = BoutonEn(AX, AY);
  if (!GetActif() || !EstBoutonActif(Numero)) return;
  // The states before the press, put back if the handler refuses. With button 0 of three checked
  // in mgAuPlusUn, pressing button 2 checks it alone; a refusal checks button 0 again and clears
  // button 2.
  std::vector<bool> Coches;
  Coches.reserve(FBoutons.size());
  for (const TGroupButton& Bouton : FBoutons)
    Coches.push_back(Bouton.FChecked);
  switch (FModeGroupement) {
  case mgAuPlusUn:
  // Pressing a checked button unchecks it in both modes; SetCoche decides what happens to the
  // others.
  case mgIndependants: SetCoche(Numero, !FBoutons[size_t(Numero)].FChecked); break;
  case mgExactementUn: SetCoche(Numero, true); break;
  case mgMomentane:
    for (Integer I = 0; I < NombreBoutons(); ++I)
      FBoutons[size_t(I)].FDown = I == Numero;
    Redessiner();
    break;
  default: break;
  }
  if (!FSurClicBouton) return;
  bool Accepter = true;
  // Called after the change, so the handler sees the new states. It can reach the vector through
  // GetBoutons, which is why the restoring loop is bounded by both sizes.
  FSurClicBouton(this, Numero, Accepter);
  // Shown again by the redraw of the release.
  if (!Accepter)
    for (size_t I = 0; I < FBoutons.size() && I < Coches.size(); ++I)
      FBoutons[I].FChecked = Coches[I];
}

void TDrawGroupButtons::SourisDeplacee(TShiftState AShift, Integer AX, Integer AY) {
  TDrawControl::SourisDeplacee(AShift, AX, AY);
  const Integer Numero = BoutonEn(AX, AY);
  // Moves within the same button stop here, so a repaint happens only when the pointer changes
  // button or enters a gap.
  if (Numero == FBoutonChaud) return;
  // Stored before SetEtatSouris, whose drawing reads it.
  FBoutonChaud = Numero;
  SetEtatSouris(true, FTailleCaractere);
}

bool TDrawGroupButtons::SourisRelachee(TShiftState AShift, Integer AX, Integer AY) {
  // The pressed state must be read before the base call below, which ends the press.
  if (EstEnfonce() && GetActif())
    for (TGroupButton& Bouton : FBoutons)
      Bouton.FDown = false;
  return TDrawControl::SourisRelachee(AShift, AX, AY);
}

void TDrawGroupButtons::SourisSortie() {
  // The base clears the hot state first, and the hot button follows, so that the redraw shows
  // neither.
  TDrawControl::SourisSortie();
  FBoutonChaud = -1;
  Redessiner();
}
