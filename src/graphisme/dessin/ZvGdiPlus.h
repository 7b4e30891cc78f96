#pragma once
// The anti-aliased shapes of the GUI: sectors, ellipses, capsules, rounded tabs and rectangles, drawn check
// boxes, radio buttons and toggle switches, tags, chips, dots, the circled plus and shapes with a fitted
// text. Colours, pen width and styles come from the canvas, set up as for plain drawing. Each routine
// leaves the painter and the canvas as it found them. Without a device nothing is drawn.

#include "graphisme/dessin/ZvDrawTypes.h"

#include <memory>

class QPainter;

// Opacity 0 means opaque; another value is the alpha.
inline constexpr Byte OpaciteOpaque = 0;
// The hatch style that means a solid brush.
inline constexpr Integer HachureAucune = 53;
inline constexpr Integer HachureDiagonaleMontanteFoncee = 21;

// The anti-aliased drawing of a canvas: 8 × 8 anti-aliasing, high-quality compositing, pixel centres at
// half pixels. Restores the painter when it goes.
class TGraphicsGdiPlus final {
public:
  explicit TGraphicsGdiPlus(TCanvas& ACanvas);
  ~TGraphicsGdiPlus();
  TGraphicsGdiPlus(const TGraphicsGdiPlus&) = delete;
  TGraphicsGdiPlus& operator=(const TGraphicsGdiPlus&) = delete;

  // nullptr when the canvas has no device.
  QPainter* Peintre() const { return FPeintre; }
  // Off: coordinates name pixel centres, as for thin lines.
  void SetDemiPixel(bool AValeur) { FDemiPixel = AValeur; }
  bool GetDemiPixel() const { return FDemiPixel; }

private:
  QPainter* FPeintre;
  bool FDemiPixel = true;
};

std::unique_ptr<TGraphicsGdiPlus> CreerGraphicsGdiPlus(TCanvas& ACanvas);

void DessinerLignesGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const std::vector<TPoint>& APoints);
void RemplirPolygoneGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const std::vector<TPoint>& APoints,
                            Byte AOpacite, Integer AHachure);
void RemplirSecteurGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, double ADebut,
                           double AAngle, Byte AOpacite, Integer AHachure);
void DessinerArcGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, double ADebut,
                        double AAngle);
void DessinerSecteurGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, double ADebut,
                            double AAngle);
void RemplirEllipseGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, Byte AOpacite,
                           Integer AHachure);
void DessinerEllipseGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect);
void DessinerLigneGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TPoint& ADe, const TPoint& AA);
void DessinerRectangleGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, Byte AOpacite,
                              Integer AHachure);

void DessinerCapsule(TCanvas& ACanvas, const TRect& ARect, Byte AOpacite);
// Side 0 rounds the top corners, 1 the right ones, 2 the bottom ones, 3 the left ones.
void RemplirOngletArrondi(TCanvas& ACanvas, const TRect& ARect, Integer ACote, Integer ARayon, Byte AOpacite);
void DessinerFormeArrondieGdiPlus(TCanvas& ACanvas, const TRect& ARect, Byte AOpacite, Integer ARayon);

void DessinerCaseACocher(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, TCheckDrawState AState);
void DessinerBoutonRadio(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, TCheckDrawState AState);
void DessinerInterrupteur(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, TCheckDrawState AState,
                          Integer AEpaisseur);

// A tag pointed on one side (0: the point at APoint, 1: the point at the other end), holding a centred line
// of text; returns its rectangle.
TRect DessinerEtiquette(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TPoint& APoint, Integer ALargeurMax,
                        const String& ATexte, Integer ACote, TColor ARemplissage, TColor ACrayon);
// A capsule with a line of text and an optional picture on side 0 (left) or 1 (right); side 2 draws
// nothing.
void DessinerPuce(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                  const TGraphic* AImage, Integer ACote);
// clNone takes the theme's text colour.
void DessinerTroisPoints(TCanvas& ACanvas, const TRect& ARect, Integer ATaillePoint, TColor ACouleur);
void DessinerPlusCercle(TGraphicsGdiPlus& AGraphics, TColor ACouleur, const TRect& ARect);
// ACount + 1 points, the last repeating the first, on the circle of diameter ARect's width.
std::vector<TPoint> PointsPolygoneRegulier(const TRect& ARect, Integer ACount, double ADebut);

struct TResultatTexteAjuste {
  TRect RectTexte;
  TRect RectForme;
  TColor CouleurContour = clNone;
  TColor CouleurRemplissage = clNone;
};
// A shape filled and outlined with a text fitted inside; with AMesureSeule, only the measures.
TResultatTexteAjuste DessinerTexteAjuste(TCanvas& ACanvas, TypeCharShape AForme, const TRect& ARect,
                                         const TCtrlColors& ACouleurs, const String& ATexte, TypePerimetre APerimetre,
                                         bool AMesureSeule, bool AAntiAliase);
