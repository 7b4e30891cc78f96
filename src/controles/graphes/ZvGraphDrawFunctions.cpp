/*
 * Paints chart bars on a canvas, flat, graduated or tiled with a picture. DessinerRectangleBarre
 * narrows the rectangle, then fills it flat or hands it to DessinerBarreDegradee, and returns the
 * narrowed rectangle in both cases. No state is kept here, but the canvas's brush, and with an
 * outline its pen colour, stay changed after a bar is drawn.
 */
#include "controles/graphes/ZvGraphDrawFunctions.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr Integer PlancherGris = 50;
constexpr Integer EcartDegrade = 50;
constexpr Integer AssombrissementContourGris = 70;
constexpr Integer AssombrissementContourCouleur = 30;
constexpr Integer AvivementTSL = 20;
constexpr Integer TSLMin = 80;
constexpr Integer TSLMax = 200;
constexpr Cardinal AssombrissementBarrePlate = 120;

// Red goes in the low byte: Rgb(1, 2, 3) gives 0x030201. Components must be within 0..255, since
// nothing is masked and an excess would spill into the next one.
TColor Rgb(Integer ARouge, Integer AVert, Integer ABleu) { return TColor(ARouge | AVert << 8 | ABleu << 16); }

struct TComposantes {
  Integer R, V, B;
};

TComposantes Composantes(TColor ACouleur) {
  const TColor C = CouleurVersRGB(ACouleur);
  return {C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF};
}

}  // namespace

void DessinerBarreDegradee(TCanvas& ACanvas, const TRect& ARect, TColor AColor, bool AVertical, bool AOutline) {
  if (ARect.Width() <= 0 || ARect.Height() <= 0) return;
  Byte Rouge, Vert, Bleu;
  bool Gris;
  AnalyserCouleur(AColor, Rouge, Vert, Bleu, Gris);
  TComposantes Debut, Fin;
  TColor Contour;
  if (Gris) {
    // The floor of 50 keeps the end of the gradient at 0 or more: grey 30 runs from 50 to 0, grey
    // 200 from 200 to 150 with an outline of 130.
    Debut = {std::max<Integer>(Rouge, PlancherGris), std::max<Integer>(Vert, PlancherGris),
             std::max<Integer>(Bleu, PlancherGris)};
    Fin = {Debut.R - EcartDegrade, Debut.V - EcartDegrade, Debut.B - EcartDegrade};
    Contour = Rgb(std::max(Debut.R - AssombrissementContourGris, 0), std::max(Debut.V - AssombrissementContourGris, 0),
                  std::max(Debut.B - AssombrissementContourGris, 0));
  } else {
    TypeCouleurTSL Tsl = CouleurVersTSL(Rgb(Rouge, Vert, Bleu));
    // A luminance of 100 gives 120 at the start, 70 at the end and 40 for the outline. As the
    // start is at least 80, the later subtractions go no lower than 0.
    Tsl.Luminance = Word(std::clamp(Tsl.Luminance + AvivementTSL, TSLMin, TSLMax));
    Tsl.Saturation = Word(std::clamp(Tsl.Saturation + AvivementTSL, TSLMin, TSLMax));
    Debut = Composantes(Tsl.VersCouleur());
    Tsl.Luminance = Word(std::max(Tsl.Luminance - EcartDegrade, 0));
    Fin = Composantes(Tsl.VersCouleur());
    Tsl.Luminance = Word(std::max(Tsl.Luminance - AssombrissementContourCouleur, 0));
    Contour = Tsl.VersCouleur();
  }
  const Integer N = AVertical ? ARect.Height() : ARect.Width();
  // The last strip stops one step short of AFin: from 200 to 150 over 10 strips, J = 9 gives 155.
  const auto Pas = [N](Integer ADebut, Integer AFin, Integer AJ) {
    return Integer(ADebut - double(AJ) * (ADebut - AFin) / N);
  };
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  for (Integer J = 0; J < N; ++J) {
    ACanvas.Brush().SetColor(Rgb(Pas(Debut.R, Fin.R, J), Pas(Debut.V, Fin.V, J), Pas(Debut.B, Fin.B, J)));
    ACanvas.FillRect(AVertical ? Rect(ARect.Left, ARect.Top + J, ARect.Right, ARect.Top + J + 1)
                               : Rect(ARect.Left + J, ARect.Top, ARect.Left + J + 1, ARect.Bottom));
  }
  if (!AOutline) return;
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Pen().SetColor(Contour);
  ACanvas.Rectangle(ARect);
}

TRect DessinerRectangleBarre(TCanvas& ACanvas, const TRect& ARect, TColor AColor, Integer AInsetX, Integer AInsetY,
                             bool AGradient, bool AVertical, bool AOutline) {
  TRect R = ARect;
  // An inset that would leave nothing is skipped, not reduced: 5 on a width of 10 is ignored, on
  // 11 it leaves one pixel.
  if (AInsetX > 0 && 2 * AInsetX < R.Width()) {
    R.Left += AInsetX;
    R.Right -= AInsetX;
  }
  if (AInsetY > 0 && 2 * AInsetY < R.Height()) {
    R.Top += AInsetY;
    R.Bottom -= AInsetY;
  }
  if (AGradient) {
    DessinerBarreDegradee(ACanvas, R, AColor, AVertical, AOutline);
    return R;
  }
  ACanvas.Brush().SetColor(AColor);
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  if (AOutline) {
    ACanvas.Pen().SetColor(AssombrirCouleur(AColor, AssombrissementBarrePlate));
    ACanvas.Rectangle(R);
  } else {
    ACanvas.FillRect(R);
  }
  return R;
}

void DessinerRectangleMotif(TCanvas& ACanvas, const TRect& ARect, const TBitmap& AMotif) {
  QPainter* const Peintre = ACanvas.Peintre();
  if (!Peintre || ARect.IsEmpty()) return;
  Peintre->fillRect(ARect.VersQRect(), QBrush(AMotif.Image()));
  // With a clear brush Rectangle draws only the border and leaves the picture visible.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Rectangle(ARect);
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
}
