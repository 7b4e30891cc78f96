/*
 * Shows a stored value as framed text and computes the size that takes. The host sets the kind,
 * value, text and glyph; Dessiner has GetTexteAffiche turn them into a string, then paints the
 * frame, the glyph and the text in that order. The size methods and Dessiner share the same two
 * margins, so a change to a margin moves both the layout and the drawing.
 */
#include "controles/controlesdessines/ZvDrawEdit.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "noyau/dates/FormatDate.h"

#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"

#include <cmath>

void TDrawEdit::Initialiser() {
  FBordure = 2;
  FGenre = TypeValeurDrawEdit::vdeTexte;
  FTexte.clear();
  FAlignement = TAlignment::taLeftJustify;
}

TCursor TDrawEdit::GetCurseur() { return GetActif() ? crIBeam : crDefault; }

// A border of 0 still leaves 2 pixels at each side, and 1 above and below in MargeVerticale.
Integer TDrawEdit::MargeHorizontale() const { return std::max(2, AdapterDPIEcran(FBordure)); }

Integer TDrawEdit::MargeVerticale() const { return std::max(1, AdapterDPIEcran(FBordure)); }

Integer TDrawEdit::GetLargeurNaturelle() {
  PreparerCanvas();
  Integer Largeur = std::max(FLargeurCaracteres, 2) * FTailleCaractere.cx + 2 * MargeHorizontale();
  // The glyph takes a square of the inner height plus the half margin that Dessiner leaves before
  // it. With a height of 20 and both margins at 2, this adds 20 + 1 - 4 = 17.
  if (FGlyphe.Initialized()) Largeur += GetHauteur() + MargeHorizontale() / 2 - 2 * MargeVerticale();
  return Largeur;
}

Integer TDrawEdit::GetHauteur() {
  PreparerCanvas();
  return FTailleCaractere.cy + 2 * MargeVerticale();
}

String TDrawEdit::FormaterNombre(double AValeur) const {
  // Truncated first because "%.0f" alone would round: 2.7 gives "2", not "3".
  if (FGenre == TypeValeurDrawEdit::vdeEntier) return Format(u"%.0f"_s, {std::trunc(AValeur)});
  // The inner Format builds the pattern: with 2 decimals, "%%.%df" becomes "%.2f".
  return Format(Format(u"%%.%df"_s, {FDecimales}), {AValeur});
}

String TDrawEdit::GetTexteAffiche() {
  switch (FGenre) {
  case TypeValeurDrawEdit::vdeTexte: return FTexte;
  case TypeValeurDrawEdit::vdeNombre:
  case TypeValeurDrawEdit::vdeEntier: return FormaterNombre(FValeur);
  case TypeValeurDrawEdit::vdeNombreUnite: return FormaterNombre(FValeur) + u' ' + FTexte;
  case TypeValeurDrawEdit::vdeHeure: return FormaterHeureLocale(TDateTime(FValeur), {});
  case TypeValeurDrawEdit::vdeDuree: return DureeEnChaineHeuresCumulees(TDateTime(FValeur), {});
  case TypeValeurDrawEdit::vdeDate: {
    // The negated test also catches NaN, which a plain "<= 0" would let through to the date
    // formatting.
    if (!(FValeur > 0)) return String();
    String FormatAffichage, Masque, DateVide;
    GetMasquesSaisieDate(FormatAffichage, Masque, DateVide);
    return FormatDateTime(FormatAffichage, TDateTime(FValeur));
  }
  }
  return String();
}

void TDrawEdit::Dessiner() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  const TRect Cadre = GetRectangle();
  const Integer MH = MargeHorizontale(), MV = MargeVerticale();
  Canvas->Pen().SetColor(EstChaud() ? GetCouleurAccentuation() : GetCouleurTrait());
  Canvas->Brush().SetColor(GetCouleurFond(false));
  Canvas->Rectangle(Cadre);
  TRect Zone = Rect(Cadre.Left + MH, Cadre.Top + MV, Cadre.Right - MH, Cadre.Bottom - MV);
  const String Texte = GetTexteAffiche();
  Canvas->Brush().SetStyle(TBrushStyle::bsClear);
  Canvas->Font().SetColor(GetCouleurTexte(GetActif()));
  if (FGlyphe.Initialized()) {
    const TRect ZoneGlyphe = Rect(Zone.Left, Zone.Top + MV - 1, Zone.Right, Zone.Bottom - 1);
    const TRect Glyphe = DessinerInfoChar(*Canvas, ZoneGlyphe, FGlyphe, TAlignment::taRightJustify,
                                          TVerticalAlignment::taVerticalCenter, clNone);
    // The glyph is drawn before the text because its left edge decides where the text must stop.
    Zone.Right = Glyphe.Left - MH / 2;
  }
  TFontStyles Style = Canvas->Font().GetStyle();
  Style.Include(TFontStyle::fsBold);
  Canvas->Font().SetStyle(Style);
  DessinerTexteCentre(*Canvas, Zone, Texte, FAlignement,
                      {TOptionTexte::otLigneUnique, TOptionTexte::otSansPointsSuspension}, clNone);
}
