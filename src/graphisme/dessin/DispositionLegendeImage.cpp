/*
 * Computes where a caption and a picture go in a zone, from their sizes alone, without drawing.
 * PlacerLegendeEtImage first limits the sizes to the zone, then hands the horizontal positions to
 * PlacerPaire when both are present in modes 0 and 1, or to PlacerSeul for each one otherwise. It
 * then turns the positions into rectangles: the caption's has the full height of the zone, the
 * picture's is centred in it.
 */
#include "graphisme/dessin/DispositionLegendeImage.h"

#include <algorithm>

namespace {

// One box by itself in the zone.
Integer PlacerSeul(TAlignment AAlign, Integer AGauche, Integer ADroite, Integer ALargeur) {
  // A box of 30 in a zone from 0 to 100 goes to 70 on the right or 35 in the centre. A box wider
  // than the zone starts left of it in these two cases.
  switch (AAlign) {
  case TAlignment::taRightJustify: return ADroite - ALargeur;
  case TAlignment::taCenter: return AGauche + (ADroite - AGauche - ALargeur) / 2;
  case TAlignment::taLeftJustify: break;
  }
  return AGauche;
}

struct TPlacement {
  Integer XLegende = 0;
  Integer LargeurLegende = 0;
  Integer XImage = 0;
};

// Caption and picture both present, in modes 0 and 1.
TPlacement PlacerPaire(const TRect& AZone, Integer ALargeurLegende, Integer ALargeurImage,
                       const TypeParametresLegendeImage& AP) {
  using enum TAlignment;
  // P is the room the picture takes with its margin. Both boxes start at the left edge, and the
  // branches change only what differs.
  const Integer L = AZone.Left, Rr = AZone.Right, W = AZone.Width(), A = AP.Marge, P = ALargeurImage + A;
  TPlacement R{L, ALargeurLegende, L};
  Integer& Lx = R.XLegende;
  Integer& Lw = R.LargeurLegende;
  Integer& Px = R.XImage;
  const Integer Wi = ALargeurImage;
  const TAlignment AlL = AP.AlignLegende, AlI = AP.AlignImage;
  if (AlL == taLeftJustify && AlI == taLeftJustify) {
    if (AP.ImageEnPremier)
      Lx = L + Wi + A;
    else
      Px = L + Lw + A;
  } else if (AlL == taLeftJustify && AlI == taRightJustify) {
    Px = Rr - Wi;
  } else if (AlL == taRightJustify && AlI == taLeftJustify) {
    Lx = Rr - A - Lw;
  } else if (AlL == taRightJustify && AlI == taRightJustify) {
    if (AP.ImageEnPremier) {
      Lx = Rr - Lw;
      Px = Lx - A - Wi;
    } else {
      Px = Rr - Wi;
      Lx = Px - A - Lw;
    }
  } else if (AlL == taCenter && AlI == taCenter) {
    // Centres the pair as one block. With W 200, a caption of 80, a margin of 4 and a picture of
    // 16, the block starts at 50; the second box is at 70 with the picture first, at 134
    // otherwise.
    const Integer Debut = L + (W - (Lw + A + Wi)) / 2;
    if (AP.ImageEnPremier) {
      Px = Debut;
      Lx = Debut + Wi + A;
    } else {
      Lx = Debut;
      Px = Debut + Lw + A;
    }
  } else if (AP.Mode == 1) {
    if (AlL == taLeftJustify) {
      // The picture keeps its place near the middle and the caption gives way: with W 200, A 4 and
      // P 20, Px is 98 and the caption is cut to 90.
      Px = L + W / 2 + 2 * A - P / 2;
      Lw = std::min(Lw, Px - 2 * A - L);
    } else if (AlL == taRightJustify) {
      Px = L + W / 2 + A - P / 2;
      Lw = std::min(Lw, Rr - 2 * A - (Px + Wi));
      Lx = Rr - 2 * A - Lw;
    } else {
      Lw = std::min(Lw, W - P - A);
      Lx = L + W / 2 - Lw / 3;
      if (AlI == taLeftJustify) {
        Px = L;
        if (Rr - Lx < Lx + Lw) Lw = Rr - A - Lx;
      } else {
        Px = Rr - A - Wi;
        if (Rr - P - Lx < Lx + Lw) Lw = Px - A - Lx;
      }
    }
  } else if (AlL == taLeftJustify) {
    // With little room left the picture follows the caption directly. For a zone of 200, A 4 and P
    // 20, a caption of 170 leaves 30, under 40, and Px is 174; a caption of 60 leaves 140 and Px
    // is 114.
    const Integer Reste = Rr - (Lx + Lw);
    Px = Reste < 2 * P ? Lx + Lw + A : Lx + Lw + Reste / 2 + A - Lw / 3;
  } else if (AlL == taRightJustify) {
    Lx = Rr - Lw;
    Px = Lx - L - 2 * A < P + 2 * A ? Lx + A - Wi : L + (Rr - 2 * A - Lw - L) / 2 - P / 3;
  } else if (AlI == taLeftJustify) {
    Px = L;
    Lx = Px + Wi + (Rr - (Px + Wi) - Lw) / 2;
  } else {
    Px = Rr - P;
    Lx = L + W / 2 - Lw / 2 + A;
    // The caption is centred in the whole zone unless it would run into the picture; it is then
    // centred in the space before it.
    if (Lx + Lw > Px) Lx = L + (Px - L - Lw) / 2;
  }
  // In a narrow zone the limits above can go below zero.
  Lw = std::max(0, Lw);
  return R;
}

}  // namespace

TypeDispositionLegendeImage PlacerLegendeEtImage(const TRect& AZone, bool AAvecLegende, TSize ATailleLegende,
                                                 TSize ATailleImage, const TypeParametresLegendeImage& AParametres) {
  TSize Image = ATailleImage;
  Image.cy = std::min(Image.cy, AZone.Height());
  const bool AvecImage = Image.cx > 0 && Image.cy > 0;
  const bool AvecLegende = AAvecLegende;
  const Integer A = AParametres.Marge, W = AZone.Width();
  const Integer P = AvecImage ? Image.cx + A : 0;

  TPlacement Place{AZone.Left, 0, AZone.Left};
  // In a zone of 100 with a margin of 4, the caption gets at most 96, or 76 beside a picture of
  // 16.
  if (AvecLegende) Place.LargeurLegende = std::max(0, std::min(ATailleLegende.cx, AvecImage ? W - P - A : W - A));
  if (AvecLegende && AvecImage && AParametres.Mode != 2) {
    Place = PlacerPaire(AZone, Place.LargeurLegende, Image.cx, AParametres);
  } else {
    Place.XLegende = PlacerSeul(AParametres.AlignLegende, AZone.Left, AZone.Right, Place.LargeurLegende);
    Place.XImage = PlacerSeul(AParametres.AlignImage, AZone.Left, AZone.Right, Image.cx);
  }

  TypeDispositionLegendeImage Resultat;
  if (AvecLegende) {
    const Integer Droite = AParametres.LargeurLegendeFixe || !AvecImage || AParametres.Mode == 2
                               ? Place.XLegende + Place.LargeurLegende
                               : std::min(Place.XLegende + Place.LargeurLegende, AZone.Right - A);
    Resultat.RectLegende = Rect(Place.XLegende, AZone.Top, Droite, AZone.Bottom);
  }
  if (AvecImage)
    Resultat.RectImage = Bounds(Place.XImage, AZone.Top + (AZone.Height() - Image.cy) / 2, Image.cx, Image.cy);
  return Resultat;
}
