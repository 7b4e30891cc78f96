#pragma once
// Colour arithmetic in the hue, luminance and saturation space, grey detection and readable text colours.
// A colour is red in the low byte, then green, then blue; a negative value names a system colour by the
// index in its low byte. Every routine resolves system colours first, except AjusterCouleur when it does
// not apply.

#include "plateforme/Types.h"

using TColor = Integer;

// Each component on a scale of 0 to 240; a grey has saturation 0 and hue 160.
struct TypeCouleurTSL {
  Word Teinte = 0;
  Word Luminance = 0;
  Word Saturation = 0;

  TColor VersCouleur() const;
  friend bool operator==(const TypeCouleurTSL&, const TypeCouleurTSL&) = default;
};

// System colours come from a fixed table of the default desktop colours, so that results never depend on
// the running desktop; an unknown index gives black.
TColor CouleurVersRGB(TColor ACouleur);
TypeCouleurTSL CouleurVersTSL(TColor ACouleur);

// Luminance lowered by AQuantite, not below 0.
TColor AssombrirCouleur(TColor ACouleur, Cardinal AQuantite);
// Luminance raised by AQuantite, at most 240.
TColor EclaircirCouleur(TColor ACouleur, Cardinal AQuantite);
// Luminance and saturation scaled by percentages (results kept within 0..240); the colour unchanged, and
// unresolved, when AAppliquer is false.
TColor AjusterCouleur(bool AAppliquer, TColor ACouleur, Integer APourcentageLuminance, Integer APourcentageSaturation);
// Grey when no two channels differ by more than 9, or when the saturation is below 8.
void AnalyserCouleur(TColor ACouleur, Byte& ARouge, Byte& AVert, Byte& ABleu, bool& AGris);
// A light tint of the colour for backgrounds.
TColor GetCouleurFondClaire(TColor ACouleur);

// WCAG 2 relative luminance and contrast ratio (at least 1).
double LuminanceRelative(TColor ACouleur);
double RapportContraste(TColor ACouleur1, TColor ACouleur2);
// White when the background contrasts with white by at least 4.5, black otherwise.
TColor GetCouleurTexteContrastee(TColor ACouleurFond);
