#pragma once
// The colours of the light and dark themes. Nothing is cached: a theme change shows at the next paint.
// Main thread only.

#include "noyau/types/Couleurs.h"

#include <array>

// The dark theme is on (option ModeSombre of the library options).
bool EstThemeSombre();

TColor GetCouleurFond(bool AGrise);
TColor GetCouleurTexte(bool AActif);
TColor GetCouleurPictogramme(bool AActif);
TColor GetCouleurBleuTheme();
TColor GetCouleurGrisMoyen(bool ASurFondFonce);
TColor GetCouleurOrange(bool ASurFondFonce);
TColor GetCouleurRouge(bool ASurFondFonce);
TColor GetCouleurVert(bool ASurFondFonce);
TColor GetCouleurBleu(bool ASurFondFonce);
TColor GetCouleurBleuClair(bool ASurFondFonce);
TColor GetCouleurAccentuation();
TColor GetCouleurTexteSelection();
TColor GetCouleurTrait();
TColor GetCouleurFondPale();
TColor GetCouleurCadre();
TColor GetCouleurTexteContraste();
TColor GetCouleurFondFenetre();
TColor GetCouleurFondAlterne();
TColor GetCouleurGrise();
TColor GetCouleurFondClair();

// One colour of nine by state bits 1 to 5 (bit 5: the last; bit 4 picks the first four or the next four,
// then bits 2, 3 and 1 in that order pick within them).
TColor GetCouleurSelonEtats(Cardinal AEtats, const std::array<TColor, 9>& ACouleurs);
