#pragma once
// The dark theme for the length of one test.

#include "objets/options/OptionsLibrairies.h"

class TThemeSombre {
public:
  TThemeSombre() : FAvant(OptionsLibrairies().GestionThemesVCL.ModeSombre) {
    OptionsLibrairies().GestionThemesVCL.ModeSombre = true;
  }
  ~TThemeSombre() { OptionsLibrairies().GestionThemesVCL.ModeSombre = FAvant; }

private:
  bool FAvant;
};
