/*
 * Measures, paints and clicks the check box, the radio button and the toggle switch. Recalculer
 * stores the text sizes for the font then on the current canvas, and the natural widths, the paint
 * and the hint of the switch reuse them, so a new text or style has to be measured before the next
 * paint. PreparerCanvas comes before any use of those sizes for a width, because it sets the font
 * and calls Recalculer when the font size has changed. The clicks share one template, which stores
 * the new value before the click handler runs.
 */
#include "controles/controlesdessines/ZvDrawCheckbox.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/AdaptationDPI.h"

#include "plateforme/ALaSortie.h"

namespace {

// Nothing unless enabled and pressed; then the new value, the click handler and the release, and a redraw
// last, also when the handler raises.
template <class C>
void CliquerAvecValeur(C& AControle, bool AValeur) {
  if (!AControle.GetActif() || !AControle.EstEnfonce()) return;
  // Declared first, so it runs last: after the release that TDrawControl::Cliquer makes on its own
  // way out. It holds the control by reference, so a click handler must leave the control alive
  // until this function returns.
  const TALaSortie Redessin([&AControle] { AControle.Redessiner(); });
  AControle.SetCoche(AValeur);
  // The qualified name reaches the base version directly; a virtual call would come back to the
  // override that called this template and never end.
  AControle.TDrawControl::Cliquer();
}

TCheckDrawState EtatCase(bool ACoche, bool AActif, bool AChaud) {
  TCheckDrawState Etat;
  Etat.Checked = ACoche;
  Etat.Enabled = AActif;
  Etat.Hot = AChaud;
  return Etat;
}

// The side texts of a switch: one line, cut without ellipsis.
constexpr TOptionsTexte OptionsTexteLateral{TOptionTexte::otLigneUnique, TOptionTexte::otSansPointsSuspension};

}  // namespace

// Measures at once because the caption's width depends on the style; nothing here redraws, so the
// new style shows at the next paint.
void TDrawCBRB::SetStylePolice(TFontStyles AStyle) {
  FStylePolice = AStyle;
  Recalculer();
}

// Leaves FStylePolice on the canvas font. Without a canvas the former size stays.
void TDrawCBRB::Recalculer() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  Canvas->Font().SetStyle(FStylePolice);
  FTailleTexte = Canvas->TextExtent(GetLibelle());
}

Integer TDrawCBRB::GetLargeurNaturelle() {
  PreparerCanvas();
  const Integer H = GetHauteur();
  // One H for the box and one for the gap and some slack: with H = 11 and a caption 40 wide, 2 *
  // 11 + 40 = 62.
  return GetLibelle().isEmpty() ? H : 2 * H + FTailleTexte.cx;
}

void TDrawCBRB::Dessiner() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  const TPoint Position = GetPosition();
  const Integer H = GetHauteur();
  DessinerCase(Bounds(Position.X, Position.Y, H, H), EtatCase(FCoche, GetActif(), EstChaud()));
  if (GetLibelle().isEmpty()) return;
  PreparerCanvas();
  TRect Zone = GetRectangle();
  // With X = 10, H = 11 and a character 15 high, the caption starts at 10 + 11 + 5 = 26; its right
  // edge stays that of the control.
  Zone.Left = Position.X + H + FTailleCaractere.cy / 3;
  // DessinerFondSurvol fills the rectangle only when FBackgroundColor is not 0. With 0 the former
  // caption is still on the screen, and a hot repaint would write over it.
  if (!EstChaud() || GetCouleurs().FBackgroundColor != 0) {
    if (!GetActif()) Canvas->Font().SetColor(GetCouleurTexteEtat(false));
    Canvas->Brush().SetStyle(TBrushStyle::bsClear);
    Canvas->Font().SetStyle(FStylePolice);
    DessinerTexteMesureCentre(*Canvas, Zone, GetLibelle(), FTailleTexte, TAlignment::taLeftJustify,
                              {TOptionTexte::otLigneUnique}, clNone);
  }
  // Stored even when the caption was not written again: SetEtatSouris empties FRectTexte before
  // each paint, and GetTexteHint compares the caption with its width.
  FRectTexte = Zone;
}

// The font adaptation comes first, then the zoom, which cuts the fraction: an adapted 11 at zoom
// 1.5 gives 16, not 17.
Integer TDrawCheckbox::GetHauteur() { return AppliquerZoom(AdapterSelonHauteurPolice(11)); }

void TDrawCheckbox::DessinerCase(const TRect& ARect, const TCheckDrawState& AEtat) {
  TGraphicsGdiPlus Graphics(*GetCanvasCourant());
  DessinerCaseACocher(Graphics, *GetCanvasCourant(), ARect, AEtat);
}

void TDrawCheckbox::Cliquer() { CliquerAvecValeur(*this, !GetCoche()); }

Integer TDrawRadioButton::GetHauteur() { return AppliquerZoom(AdapterSelonHauteurPolice(13)); }

void TDrawRadioButton::DessinerCase(const TRect& ARect, const TCheckDrawState& AEtat) {
  TGraphicsGdiPlus Graphics(*GetCanvasCourant());
  DessinerBoutonRadio(Graphics, *GetCanvasCourant(), ARect, AEtat);
}

void TDrawRadioButton::SetCoche(bool AValeur) {
  TDrawCBRB::SetCoche(AValeur);
  // Called for an uncheck and for an unchanged value too. A handler that unchecks the other
  // buttons through SetCoche is therefore entered again for each of them that has a handler, and
  // must tell these calls apart.
  if (FSurChangement)
    FSurChangement(this);
  else
    Redessiner();
}

void TDrawRadioButton::SetGroupe(Integer AValeur) {
  FGroupe = AValeur;
  SetCoche(GetCoche());
}

void TDrawRadioButton::Cliquer() { CliquerAvecValeur(*this, true); }

void TDrawToggleSwitch::SetCoche(bool AValeur) {
  FCoche = AValeur;
  Redessiner();
}

void TDrawToggleSwitch::SetTextes(const String& ATexteGauche, const String& ATexteDroite) {
  FTexteGauche = ATexteGauche;
  FTexteDroite = ATexteDroite;
  Recalculer();
}

Integer TDrawToggleSwitch::GetHauteur() { return AppliquerZoom(AdapterSelonHauteurPolice(14)); }

// The two side texts swap weight with the position, so both weights are measured here and SetCoche
// needs no new measurement. Only bold is changed; other styles of the font stay in both measures,
// and the font gets its own style back at the end.
void TDrawToggleSwitch::Recalculer() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  TFont& Police = Canvas->Font();
  const TFontStyles Avant = Police.GetStyle();
  const TALaSortie Restaurer([&] { Police.SetStyle(Avant); });
  TFontStyles Normal = Avant, Gras = Avant;
  Normal.Exclude(TFontStyle::fsBold);
  Gras.Include(TFontStyle::fsBold);
  Police.SetStyle(Normal);
  FTailleGauche = Canvas->TextExtent(FTexteGauche);
  FTailleDroite = Canvas->TextExtent(FTexteDroite);
  Police.SetStyle(Gras);
  FTailleGaucheGras = Canvas->TextExtent(FTexteGauche);
  FTailleDroiteGras = Canvas->TextExtent(FTexteDroite);
}

Integer TDrawToggleSwitch::GetLargeurNaturelle() {
  PreparerCanvas();
  const Integer H = GetHauteur();
  // Off, with H = 14, a bold left text of 30 and a normal right text of 20: 28 + (30 + 7) + (20 +
  // 7) = 92. The paint leaves gaps of only H / 3, here 4, so a little room remains.
  Integer Largeur = 2 * H;
  if (!FTexteGauche.isEmpty()) Largeur += (FCoche ? FTailleGauche.cx : FTailleGaucheGras.cx) + H / 2;
  if (!FTexteDroite.isEmpty()) Largeur += (FCoche ? FTailleDroiteGras.cx : FTailleDroite.cx) + H / 2;
  return Largeur;
}

void TDrawToggleSwitch::Dessiner() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  const TPoint Position = GetPosition();
  const Integer X = Position.X, W = GetLargeur(), H = GetHauteur();
  const bool EcrireTextes = !EstChaud() || GetCouleurs().FBackgroundColor != 0;
  // Emptied first, because the returns below may skip a text and GetTexteHint must not find the
  // rectangle of an earlier paint.
  FRectTexteGauche = TRect{};
  FRectTexteDroite = TRect{};
  Integer DebutInterrupteur = X;
  if (!FTexteGauche.isEmpty()) {
    PreparerCanvas();
    Canvas->Brush().SetStyle(TBrushStyle::bsClear);
    const bool AvecDroite = !FTexteDroite.isEmpty();
    // Neither value depends on FCoche, so the switch does not move when it is toggled. With a
    // right text, X = 10, H = 14 and a left text of 30 in bold and 27 in normal style, the text
    // starts at 13 and the switch at 10 + 30 + 4 = 44.
    const Integer Largeur = AvecDroite ? FTailleGaucheGras.cx : FTailleGauche.cx;
    const Integer Debut = AvecDroite ? X + FTailleGaucheGras.cx - FTailleGauche.cx : X;
    FRectTexteGauche = Rect(Debut, Position.Y, std::min(Debut + Largeur, X + W), Position.Y + H);
    if (EcrireTextes) {
      Canvas->Font().SetStyle(FCoche ? TFontStyles{} : TFontStyles{TFontStyle::fsBold});
      DessinerTexteMesureCentre(*Canvas, FRectTexteGauche, FTexteGauche, FCoche ? FTailleGauche : FTailleGaucheGras,
                                TAlignment::taLeftJustify, OptionsTexteLateral, clNone);
    }
    DebutInterrupteur = X + Largeur + H / 3;
  }
  const TRect Interrupteur = Bounds(DebutInterrupteur, Position.Y, 2 * H, H);
  if (Interrupteur.Right > X + W) return;
  {
    // The inner block destroys the GDI+ object before the right text is written on the same canvas
    // by other means.
    TGraphicsGdiPlus Graphics(*Canvas);
    DessinerInterrupteur(Graphics, *Canvas, Interrupteur, EtatCase(FCoche, GetActif(), EstChaud()), AppliquerZoom(1));
  }
  if (FTexteDroite.isEmpty()) return;
  const TRect Zone = Rect(Interrupteur.Right + H / 3, Position.Y, X + W, Position.Y + H);
  if (Zone.Width() <= 0) return;
  // Recorded before the hot repaint returns, so that the hint still knows where the right text
  // stands.
  FRectTexteDroite = Zone;
  if (!EcrireTextes) return;
  PreparerCanvas();
  if (!FTexteGauche.isEmpty()) Canvas->Font().SetStyle(FCoche ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
  Canvas->Font().SetColor(GetCouleurTexteEtat(GetActif()));
  Canvas->Brush().SetStyle(TBrushStyle::bsClear);
  // Beside a left text the weight was just set from FCoche. A right text alone keeps the style
  // PreparerCanvas gave the font, so the weight is read from there to pick the matching size.
  const bool Gras = FTexteGauche.isEmpty() ? Canvas->Font().GetStyle().Contient(TFontStyle::fsBold) : FCoche;
  DessinerTexteMesureCentre(*Canvas, Zone, FTexteDroite, Gras ? FTailleDroiteGras : FTailleDroite,
                            TAlignment::taLeftJustify, OptionsTexteLateral, clNone);
}

void TDrawToggleSwitch::Cliquer() { CliquerAvecValeur(*this, !FCoche); }

String TDrawToggleSwitch::GetTexteHint(Integer AX, Integer AY) {
  if (!GetHint().isEmpty()) return GetHint();
  const TPoint Point{AX, AY};
  // Compares the full width in the weight of the current position with the room of the last paint:
  // a text of 30 in a rectangle of 20 is given as the hint.
  if (FRectTexteGauche.Contains(Point) && (FCoche ? FTailleGauche.cx : FTailleGaucheGras.cx) > FRectTexteGauche.Width())
    return FTexteGauche;
  if (FRectTexteDroite.Contains(Point) && (FCoche ? FTailleDroiteGras.cx : FTailleDroite.cx) > FRectTexteDroite.Width())
    return FTexteDroite;
  return String();
}
