/*
 * Sets the name, size, style and colour of fonts, the ready-made variants all going through
 * InitialiserPolice. The size level is one value for the whole process, and a change shows only in
 * fonts prepared afterwards.
 */
#include "graphisme/fondation/PolicesGui.h"

#include "graphisme/fondation/CouleursTheme.h"

#include <algorithm>

namespace {

Integer NiveauTaillePolice = 0;

Integer TailleBase(TypeFontName AGenre) { return AGenre == TypeFontName::fontSmall ? 7 : 8; }

}  // namespace

String GetNomPolice(TypeFontName AGenre) {
  switch (AGenre) {
  case TypeFontName::fontSmall: return u"Small Fonts"_s;
  case TypeFontName::fontChasseFixe: return u"Courier New"_s;
  default: return QString::fromUtf16(NomPoliceGui);
  }
}

void InitialiserPolice(TFont* AFont, TFontStyles AStyle, Integer ATaille, TColor ACouleur) {
  if (!AFont) return;
  // Made once: every drawn control prepares its font at each paint.
  static const String Nom = QString::fromUtf16(NomPoliceGui);
  AFont->SetName(Nom);
  AFont->SetSize(ATaille);
  AFont->SetStyle(AStyle);
  AFont->SetColor(ACouleur);
}

void InitialiserPoliceStandard(TFont* AFont) { InitialiserPolice(AFont, {}, 8, GetCouleurTexte(true)); }

void InitialiserPoliceGras(TFont* AFont, TColor ACouleur) {
  // clWindowText acts as "no particular colour" here; other colours are kept as given.
  InitialiserPolice(AFont, {TFontStyle::fsBold}, 8, ACouleur == clWindowText ? GetCouleurTexte(true) : ACouleur);
}

void AppliquerPoliceNormale(TFont* AFont) { InitialiserPolice(AFont, {}, 9, clWindowText); }

void AppliquerPoliceAgrandie(TFont* AFont) {
  InitialiserPolice(AFont, {}, 8 + NiveauTaillePolice, GetCouleurTexte(true));
}

Integer GetNiveauTaillePolice() { return NiveauTaillePolice; }

// Out-of-range levels are brought to the nearest bound: 5 becomes 3 and -1 becomes 0.
void SetNiveauTaillePolice(Integer ANiveau) { NiveauTaillePolice = std::clamp(ANiveau, 0, 3); }

Integer GetTaillePoliceSelonNiveau(Integer ANiveau, TypeFontName AGenre) { return TailleBase(AGenre) + ANiveau; }

// Inverse of GetTaillePoliceSelonNiveau: 9 points is level 2 for fontSmall (7 + 2) but level 1 for
// the other kinds (8 + 1).
Integer GetNiveauSelonTaillePolice(Integer ATaille, TypeFontName AGenre) {
  for (Integer Niveau = 0; Niveau <= 3; ++Niveau)
    if (GetTaillePoliceSelonNiveau(Niveau, AGenre) == ATaille) return Niveau;
  return 0;
}
