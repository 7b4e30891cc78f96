#pragma once
// Colour arithmetic in the hue, luminance and saturation space, grey detection and readable text colours.
// A colour is red in the low byte, then green, then blue; a negative value names a system colour by the
// index in its low byte. Every routine resolves system colours first, except AjusterCouleur when it does
// not apply.

#include "plateforme/Types.h"

using TColor = Integer;

// No colour: a field holding it is not painted.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours: the index of the desktop colour table in the low byte.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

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
