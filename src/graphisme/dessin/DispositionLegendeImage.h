#pragma once
// How a drawn button lays out its caption and its picture (a glyph, a PNG or the more mark): the boxes of
// both in a zone, from their sizes. The picture is measured and drawn by the icon-font drawing
// (DisposerLegendeEtImage and DessinerLegendeEtImage).

#include "graphisme/dessin/ZvDrawText.h"

struct TypeParametresLegendeImage {
  Integer Marge = 0;
  // The picture is the more mark, three dots.
  bool AvecPlus = false;
  // The caption box keeps the caption's width from the left edge.
  bool LargeurLegendeFixe = false;
  // 0 and 1: the pair placed together, with two ways of placing a centred picture; 2: each by itself.
  Integer Mode = 0;
  TAlignment AlignLegende = TAlignment::taLeftJustify;
  TAlignment AlignImage = TAlignment::taLeftJustify;
  bool ImageEnPremier = false;
};

struct TypeDispositionLegendeImage {
  TRect RectLegende;
  TRect RectImage;
};

// The boxes of a caption of ATailleLegende (none without AAvecLegende) and of a picture of ATailleImage
// (none when empty) in AZone; the picture box is cut to the zone's height and centred vertically in it.
TypeDispositionLegendeImage PlacerLegendeEtImage(const TRect& AZone, bool AAvecLegende, TSize ATailleLegende,
                                                 TSize ATailleImage, const TypeParametresLegendeImage& AParametres);
