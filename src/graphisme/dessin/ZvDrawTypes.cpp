/*
 * Computes where a rectangle or a picture goes inside a container, and draws the picture there.
 * DessinerPngDansRect asks AjusterImageDansRect for a place; that one reduces the size and leaves
 * the alignment to PositionnerRectDansRect, so the horizontal and vertical kinds pass through
 * unchanged. None of them keeps any state.
 */
#include "graphisme/dessin/ZvDrawTypes.h"

TRect PositionnerRectDansRect(Integer AWidth, Integer AHeight, const TRect& AContainer, Integer AHorizontal,
                              Integer AVertical) {
  TRect Resultat = AContainer;
  switch (AHorizontal) {
  case 0: Resultat.Right = AContainer.Left + AWidth; break;
  case 1: Resultat.Left = AContainer.Right - AWidth; break;
  case 2: {
    // The same margin is taken off both sides, so an odd difference changes the width by one
    // pixel: 7 in 10 gives a margin of 1 and a width of 8.
    const Integer Marge = (AContainer.Width() - AWidth) / 2;
    Resultat.Left = AContainer.Left + Marge;
    Resultat.Right = AContainer.Right - Marge;
    break;
  }
  default: break;
  }
  switch (AVertical) {
  case 0: Resultat.Bottom = AContainer.Top + AHeight; break;
  case 1: Resultat.Top = AContainer.Bottom - AHeight; break;
  case 2: {
    const Integer Marge = (AContainer.Height() - AHeight) / 2;
    Resultat.Top = AContainer.Top + Marge;
    Resultat.Bottom = AContainer.Bottom - Marge;
    break;
  }
  default: break;
  }
  return Resultat;
}

bool AjusterImageDansRect(const TRect& ARect, const TGraphic* AImage, Integer AHorizontal, Integer AVertical,
                          TRect& APlaced) {
  if (!AImage || AImage->Empty() || ARect.Width() <= 0 || ARect.Height() <= 0) {
    APlaced = Rect(ARect.Left, ARect.Top, ARect.Left, ARect.Top);
    return false;
  }
  Integer Largeur = AImage->Width();
  Integer Hauteur = AImage->Height();
  // Width first, then height on the already reduced size, and never an enlargement: 400 × 300 in
  // 100 × 50 becomes 100 × 75, then 66 × 50. Int64 keeps the products from overflowing.
  if (Largeur > ARect.Width()) {
    Hauteur = Integer(Int64(Hauteur) * ARect.Width() / Largeur);
    Largeur = ARect.Width();
  }
  if (Hauteur > ARect.Height()) {
    Largeur = Integer(Int64(Largeur) * ARect.Height() / Hauteur);
    Hauteur = ARect.Height();
  }
  APlaced = PositionnerRectDansRect(Largeur, Hauteur, ARect, AHorizontal, AVertical);
  return true;
}

void DessinerPngDansRect(TCanvas& ACanvas, const TRect& ARect, const TGraphic* AImage, Integer AHorizontal,
                         Integer AVertical) {
  TRect Place;
  if (!AjusterImageDansRect(ARect, AImage, AHorizontal, AVertical, Place)) return;
  if (Place.Width() == AImage->Width() && Place.Height() == AImage->Height())
    ACanvas.Draw(Place.Left, Place.Top, *AImage);
  else
    ACanvas.StretchDraw(Place, *AImage);
}
