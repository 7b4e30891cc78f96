/*
 * Gives the GUI's colours by role, mostly as a dark and light pair between which Selon chooses by
 * reading the theme option at each call. Functions taking ASurFondFonce also return their
 * dark-theme colour in the light theme when the caller paints on a dark background.
 * GetCouleurSelonEtats ignores the theme and picks from the caller's own table.
 */
#include "graphisme/fondation/CouleursTheme.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "objets/options/OptionsLibrairies.h"

namespace {

// The dark colour comes first; swapping the arguments still compiles and inverts the themes.
TColor Selon(TColor ASombre, TColor AClair) { return EstThemeSombre() ? ASombre : AClair; }

}  // namespace

bool EstThemeSombre() { return OptionsLibrairies().GestionThemesVCL.ModeSombre; }

TColor GetCouleurFond(bool AGrise) { return AGrise ? Selon(Gris(7), Gris(2)) : Selon(clBlack, clWhite); }

TColor GetCouleurTexte(bool AActif) {
  // Active text in the light theme follows the system's window text colour, while the dark theme
  // uses fixed white.
  return AActif ? Selon(clWhite, clWindowText) : Selon(CouleurHtml(0x808080), Gris(7));
}

TColor GetCouleurPictogramme(bool AActif) { return AActif ? Selon(clWhite, Gris(8)) : Selon(Gris(7), Gris(5)); }

TColor GetCouleurBleuTheme() { return Selon(CouleurHtml(0x5889EF), CouleurHtml(0x1452D2)); }

TColor GetCouleurGrisMoyen(bool ASurFondFonce) { return Selon(Gris(4), ASurFondFonce ? Gris(4) : Gris(7)); }

TColor GetCouleurOrange(bool ASurFondFonce) {
  // The light theme's own colour is used only on a light background; the red, green and blue
  // functions below follow the same rule.
  return EstThemeSombre() || ASurFondFonce ? CouleurHtml(0xFF7F50) : CouleurHtml(0xFFA500);
}

TColor GetCouleurRouge(bool ASurFondFonce) {
  return EstThemeSombre() || ASurFondFonce ? CouleurHtml(0xF58B91) : CouleurHtml(0xDC001E);
}

TColor GetCouleurVert(bool ASurFondFonce) {
  return EstThemeSombre() || ASurFondFonce ? CouleurHtml(0xC0DCC0) : CouleurHtml(0x008000);
}

TColor GetCouleurBleu(bool ASurFondFonce) {
  return EstThemeSombre() || ASurFondFonce ? CouleurHtml(0x87CEFA) : CouleurHtml(0x0000FF);
}

TColor GetCouleurBleuClair(bool ASurFondFonce) {
  return EstThemeSombre() || ASurFondFonce ? CouleurHtml(0xADD8E6) : CouleurHtml(0x0E78D5);
}

TColor GetCouleurAccentuation() { return CouleurHtml(0x0175E4); }

TColor GetCouleurTexteSelection() { return clHighlightText; }

TColor GetCouleurTrait() { return Selon(Gris(1), Gris(7)); }

TColor GetCouleurFondPale() { return CouleurHtml(0xF9F9F9); }

TColor GetCouleurCadre() { return Selon(clWhite, Gris(5)); }

TColor GetCouleurTexteContraste() { return Selon(clWhite, clBlack); }

TColor GetCouleurFondFenetre() { return Selon(clBlack, clWhite); }

TColor GetCouleurFondAlterne() { return Selon(Gris(7), clWhite); }

TColor GetCouleurGrise() { return Selon(Gris(8), Gris(3)); }

TColor GetCouleurFondClair() { return Selon(clBlack, Gris(0)); }

TColor GetCouleurSelonEtats(Cardinal AEtats, const std::array<TColor, 9>& ACouleurs) {
  // Bits count from 0, so bit 1 is the mask 2; bit 0 is not read.
  auto Bit = [AEtats](int AN) { return (AEtats & (1u << AN)) != 0; };
  if (Bit(5)) return ACouleurs[8];
  // States 0x14 (bits 4 and 2) give index 0, 0x08 (bit 3 alone) gives 5, and 0 falls through to 7.
  const std::size_t Base = Bit(4) ? 0 : 4;
  if (Bit(2)) return ACouleurs[Base];
  if (Bit(3)) return ACouleurs[Base + 1];
  if (Bit(1)) return ACouleurs[Base + 2];
  return ACouleurs[Base + 3];
}
