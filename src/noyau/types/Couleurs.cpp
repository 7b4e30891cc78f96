/*
 * Converts colours between red, green, blue channels and hue, luminance, saturation in integer
 * arithmetic, and derives darker, lighter, pale and contrasting colours. Channels are read through
 * one helper that first resolves system colours; the shading routines usually go to hue space,
 * change luminance or saturation there and come back. Rounding makes that round trip inexact: grey
 * 128 has luminance 120, which comes back as 127. Contrast is computed apart, from the channels
 * turned into linear light.
 */
#include "noyau/types/Couleurs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr Integer Echelle = 240;
constexpr TColor Blanc = 0xFFFFFF;
constexpr TColor Noir = 0;

constexpr TColor RGB(Integer R, Integer G, Integer B) { return R | (G << 8) | (B << 16); }

// The default desktop colours, by system colour index.
constexpr std::array<TColor, 31> CouleursSysteme = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // desktop
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application workspace
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3D dark shadow
    RGB(227, 227, 227),  // 3D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(0, 0, 0),        // unused index
    RGB(0, 102, 204),    // hot-tracked item
    RGB(185, 209, 234),  // active caption gradient
    RGB(215, 228, 242),  // inactive caption gradient
    RGB(51, 153, 255),   // menu highlight
    RGB(240, 240, 240),  // menu bar
};

struct TCanaux {
  Integer R, G, B;
};

// Bits above the third byte are dropped, so clNone, which is not negative and passes through
// unresolved, reads as white.
TCanaux Canaux(TColor ACouleur) {
  const TColor C = CouleurVersRGB(ACouleur);
  return {C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF};
}

Word Borner(Int64 AValeur) { return Word(std::clamp<Int64>(AValeur, 0, Echelle)); }

// The channel level for hue AH between the bounds AM1 and AM2, on the 0..240 scale.
Integer ValeurTeinte(Integer AM1, Integer AM2, Integer AH) {
  // Hue is a circle of 240. One turn is enough as long as the hue is within 0 to 240, since
  // VersCouleur shifts it by at most 80.
  if (AH < 0) AH += Echelle;
  if (AH > Echelle) AH -= Echelle;
  // Rising ramp over a sixth of the circle, with 20 added to round: bounds 0 and 240 at hue 20
  // give (4800 + 20) / 40 = 120.
  if (AH < 40) return AM1 + ((AM2 - AM1) * AH + 20) / 40;
  if (AH < 120) return AM2;
  if (AH < 160) return AM1 + ((AM2 - AM1) * (160 - AH) + 20) / 40;
  return AM1;
}

Integer Octet(Integer AValeur) { return std::clamp(AValeur, 0, 255); }

double Lineaire(Integer ACanal) {
  // Undoes the sRGB transfer curve, which is linear near black and a power above.
  const double C = ACanal / 255.0;
  return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
}

}  // namespace

TColor CouleurVersRGB(TColor ACouleur) {
  if (ACouleur >= 0) return ACouleur;
  const std::size_t Indice = ACouleur & 0xFF;
  return Indice < CouleursSysteme.size() ? CouleursSysteme[Indice] : Noir;
}

TColor TypeCouleurTSL::VersCouleur() const {
  const Integer L = Luminance;
  const Integer S = Saturation;
  if (S == 0) {
    const Integer Gris = Octet(L * 255 / Echelle);
    return RGB(Gris, Gris, Gris);
  }
  // M2 is the strongest channel level and M1 the weakest, placed so that their mean is the
  // luminance: L 180 and S 120 give M2 = 300 - 90 = 210 and M1 = 150.
  const Integer M2 = L <= 120 ? (L * (Echelle + S) + 120) / Echelle : L + S - (L * S + 120) / Echelle;
  const Integer M1 = 2 * L - M2;
  auto Canal = [&](Integer AH) { return Octet((ValeurTeinte(M1, M2, AH) * 255 + 120) / Echelle); };
  return RGB(Canal(Teinte + 80), Canal(Teinte), Canal(Teinte - 80));
}

TypeCouleurTSL CouleurVersTSL(TColor ACouleur) {
  const auto [R, G, B] = Canaux(ACouleur);
  const Integer Max = std::max({R, G, B});
  const Integer Min = std::min({R, G, B});
  TypeCouleurTSL Resultat;
  Resultat.Luminance = Word(((Max + Min) * Echelle + 255) / 510);
  // Leaves before the divisions below: a grey has no spread to divide by, and black or white would
  // also make a saturation divisor zero.
  if (Max == Min) {
    Resultat.Teinte = 160;
    return Resultat;
  }
  const Integer Ecart = Max - Min;
  const Integer Somme = Max + Min;
  Resultat.Saturation = Word(Resultat.Luminance <= 120 ? (Ecart * Echelle + Somme / 2) / Somme
                                                       : (Ecart * Echelle + (510 - Somme) / 2) / (510 - Somme));
  // How far a channel lies below the maximum, from 0 to 40; the strongest channel sets the base
  // hue, 0, 80 or 160. Red 255, green 0, blue 128 give 20 - 40 = -20, wrapped to 220.
  auto Delta = [&](Integer C) { return ((Max - C) * 40 + Ecart / 2) / Ecart; };
  Integer Teinte = R == Max ? Delta(B) - Delta(G) : G == Max ? 80 + Delta(R) - Delta(B) : 160 + Delta(G) - Delta(R);
  if (Teinte < 0) Teinte += Echelle;
  if (Teinte > Echelle) Teinte -= Echelle;
  Resultat.Teinte = Word(Teinte);
  return Resultat;
}

TColor AssombrirCouleur(TColor ACouleur, Cardinal AQuantite) {
  TypeCouleurTSL TSL = CouleurVersTSL(ACouleur);
  // Widened first, since subtracting an unsigned quantity would wrap: 100 less 150 gives -50, then
  // 0.
  TSL.Luminance = Borner(Int64(TSL.Luminance) - AQuantite);
  return TSL.VersCouleur();
}

TColor EclaircirCouleur(TColor ACouleur, Cardinal AQuantite) {
  TypeCouleurTSL TSL = CouleurVersTSL(ACouleur);
  TSL.Luminance = Borner(Int64(TSL.Luminance) + AQuantite);
  return TSL.VersCouleur();
}

TColor AjusterCouleur(bool AAppliquer, TColor ACouleur, Integer APourcentageLuminance, Integer APourcentageSaturation) {
  if (!AAppliquer) return ACouleur;
  TypeCouleurTSL TSL = CouleurVersTSL(ACouleur);
  TSL.Luminance = Borner(Int64(TSL.Luminance) * APourcentageLuminance / 100);
  TSL.Saturation = Borner(Int64(TSL.Saturation) * APourcentageSaturation / 100);
  return TSL.VersCouleur();
}

void AnalyserCouleur(TColor ACouleur, Byte& ARouge, Byte& AVert, Byte& ABleu, bool& AGris) {
  const auto [R, G, B] = Canaux(ACouleur);
  ARouge = Byte(R);
  AVert = Byte(G);
  ABleu = Byte(B);
  AGris = (std::abs(R - G) <= 9 && std::abs(G - B) <= 9 && std::abs(R - B) <= 9) ||
          CouleurVersTSL(ACouleur).Saturation < 8;
}

TColor GetCouleurFondClaire(TColor ACouleur) {
  Byte R, G, B;
  bool Gris;
  AnalyserCouleur(ACouleur, R, G, B, Gris);
  if (Gris) {
    auto Eclaircir = [](Byte C) { return std::clamp(C + 50, 180, 255); };
    return RGB(Eclaircir(R), Eclaircir(G), Eclaircir(B));
  }
  TypeCouleurTSL TSL = CouleurVersTSL(ACouleur);
  TSL.Saturation = Word(std::max(Integer(TSL.Saturation) - 100, 60));
  // Luminance falls into one of three light steps: 139 gives 160, 150 gives 200, 160 gives 220.
  TSL.Luminance = TSL.Luminance < 140 ? 160 : TSL.Luminance >= 160 ? 220 : 200;
  return TSL.VersCouleur();
}

double LuminanceRelative(TColor ACouleur) {
  const auto [R, G, B] = Canaux(ACouleur);
  return 0.2126 * Lineaire(R) + 0.7152 * Lineaire(G) + 0.0722 * Lineaire(B);
}

double RapportContraste(TColor ACouleur1, TColor ACouleur2) {
  // The 0.05 keeps the divisor above zero for black, and inverting a ratio below 1 makes the
  // argument order irrelevant; white and black give 1.05 / 0.05 = 21.
  const double Rapport = (LuminanceRelative(ACouleur1) + 0.05) / (LuminanceRelative(ACouleur2) + 0.05);
  return Rapport < 1 ? 1 / Rapport : Rapport;
}

TColor GetCouleurTexteContrastee(TColor ACouleurFond) {
  // Mid grey 128 reaches only about 3.95 against white, so it gets black.
  return RapportContraste(ACouleurFond, Blanc) >= 4.5 ? Blanc : Noir;
}
