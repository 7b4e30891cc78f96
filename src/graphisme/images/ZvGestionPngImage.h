#pragma once
// State strips: a PNG whose width holds one picture per drawing state side by side, cut into one image per
// state at the screen's DPI; and the replacement strip shown when a strip cannot be loaded.

#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/images/ZvPNGImage.h"

#include <array>

// One image per state, owned by the control that shows them.
using TGraphicsEtats = std::array<std::unique_ptr<TZvPngImage>, 6>;

class TGestionPngImage final {
public:
  // The picture ANumero (from 0) of a strip of ANombreEtats. Only true-colour strips are cut: grey-scale
  // and palette strips leave AGraphicEtat as it is. Columns beyond ANombreEtats whole pictures are ignored.
  static void CopierGraphicEtatDepuisGraphicComplet(TZvPngImage& AGraphicEtat, const TZvPngImage& AGraphicComplet,
                                                    Integer ANumero, Integer ANombreEtats);
  // The image of AType cut from the strip and enlarged to the screen's DPI, unless it already has the
  // enlarged height; nothing for a missing or empty strip.
  static void AddOrUpdateState(TGraphicsEtats& AGraphicEtats, const TZvPngImage* AGraphicComplet,
                               EnumFBITypeImage AType, Integer ANombreEtats);
  // Six squares of side AHeight, each in its colour and crossed by its diagonals in black; nothing
  // for a missing image.
  static void GenericPngLoadFromRessError(TZvPngImage* APng, Integer AHeight);
};
