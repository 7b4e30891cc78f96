/*
 * Draws antialiased lines, polygons, ellipses and sectors, and the controls built from them, with
 * a QPainter borrowed from the canvas. A TGraphicsGdiPlus saves that painter, turns smoothing on
 * and restores it when destroyed. Colours and widths come from the canvas's pen and brush or from
 * arguments, and CrayonGdiPlus and Remplir translate them for Qt. The composed drawings, such as
 * the check box or the radio button, change the canvas's pen and brush for the primitives they
 * call, then put the changed settings back. DessinerTexteAjuste uses the same primitives to fit a
 * text in a shape.
 */
#include "graphisme/dessin/ZvGdiPlus.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "plateforme/ALaSortie.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

QColor CouleurArgb(TColor ACouleur, Byte AOpacite) {
  // OpaciteOpaque is turned into Qt's full alpha of 255; other opacities are used as the alpha
  // directly.
  return CouleurVersQColor(ACouleur, AOpacite == OpaciteOpaque ? 255 : AOpacite);
}

Qt::BrushStyle Hachure(Integer AHachure) {
  switch (AHachure) {
  case 0: return Qt::HorPattern;
  case 1: return Qt::VerPattern;
  case 2: return Qt::FDiagPattern;
  case 3:
  case HachureDiagonaleMontanteFoncee: return Qt::BDiagPattern;
  case 4: return Qt::CrossPattern;
  case 5: return Qt::DiagCrossPattern;
  // An unlisted hatch, HachureAucune included, would give a half-dense dot pattern, so Remplir
  // tests for HachureAucune before calling.
  default: return Qt::Dense4Pattern;
  }
}

// The canvas's pen as a Qt pen, at least one pixel wide. A psClear pen comes out solid here, so a
// routine that must respect it tests the style before stroking. Flat caps end a line exactly at
// its last point.
QPen CrayonGdiPlus(TCanvas& ACanvas) {
  Qt::PenStyle Style = Qt::SolidLine;
  switch (ACanvas.Pen().GetStyle()) {
  case TPenStyle::psDash: Style = Qt::DashLine; break;
  case TPenStyle::psDot: Style = Qt::DotLine; break;
  case TPenStyle::psDashDot: Style = Qt::DashDotLine; break;
  case TPenStyle::psDashDotDot: Style = Qt::DashDotDotLine; break;
  default: break;
  }
  return QPen(CouleurVersQColor(ACanvas.Pen().GetColor()), std::max(1, ACanvas.Pen().GetWidth()), Style, Qt::FlatCap,
              Qt::MiterJoin);
}

bool PinceauVide(TCanvas& ACanvas) { return ACanvas.Brush().GetStyle() == TBrushStyle::bsClear; }
bool CrayonVide(TCanvas& ACanvas) { return ACanvas.Pen().GetStyle() == TPenStyle::psClear; }

// Fills APath: a solid brush at the opacity, or a hatch of the pen's colour over the brush's.
void Remplir(QPainter& APeintre, TCanvas& ACanvas, const QPainterPath& AChemin, Byte AOpacite, Integer AHachure) {
  const QColor Fond = CouleurArgb(ACanvas.Brush().GetColor(), AOpacite);
  // The opacity applies to this base fill only; the hatch goes over it in the pen's colour, and
  // the fill shows between its lines.
  APeintre.fillPath(AChemin, Fond);
  if (AHachure != HachureAucune)
    APeintre.fillPath(AChemin, QBrush(CouleurVersQColor(ACanvas.Pen().GetColor()), Hachure(AHachure)));
}

// The rectangle of a stroke, inset by half the pen width rounded up.
QRectF RectTrait(const TRect& ARect, Integer ALargeurCrayon) {
  // Qt centres a stroke on its path, so the inset keeps it inside ARect. With a pen of 3, R is 2:
  // a 20-pixel side becomes 16, and the stroke covers 0.5 to 19.5.
  const Integer R = ALargeurCrayon / 2 + ALargeurCrayon % 2;
  return QRectF(ARect.Left + R, ARect.Top + R, ARect.Width() - 2 * R, ARect.Height() - 2 * R);
}

// The contour is closed whether or not the list repeats its first point; an empty list gives an
// empty path, which fills nothing.
QPainterPath Polygone(const std::vector<TPoint>& APoints) {
  QPainterPath Chemin;
  if (APoints.empty()) return Chemin;
  Chemin.moveTo(APoints[0].X, APoints[0].Y);
  for (std::size_t I = 1; I < APoints.size(); ++I)
    Chemin.lineTo(APoints[I].X, APoints[I].Y);
  Chemin.closeSubpath();
  return Chemin;
}

// Angles as the design gives them: degrees, clockwise from the x axis.
void Arc(QPainterPath& AChemin, const QRectF& ARect, double ADebut, double AAngle) {
  // Qt counts angles counterclockwise, hence the two negations. arcTo also draws a line from the
  // current point to the start of the arc, and the shapes below rely on it for their straight
  // edges.
  AChemin.arcTo(ARect, -ADebut, -AAngle);
}

// Starts at the top of the left half circle, goes round it to the bottom, then up the right one.
// The bottom edge is the line arcTo adds between the arcs, and closing the path gives the top
// edge. A square rectangle gives a circle.
QPainterPath Capsule(const QRectF& R) {
  const double H = R.height();
  QPainterPath Chemin;
  Chemin.arcMoveTo(QRectF(R.left(), R.top(), H, H), 90);
  Arc(Chemin, QRectF(R.left(), R.top(), H, H), -90, -180);
  Arc(Chemin, QRectF(R.right() - H, R.top(), H, H), 90, -180);
  Chemin.closeSubpath();
  return Chemin;
}

struct TCouleursCoche {
  TColor Marque;
  TColor Fond;
  TColor Contour;
};

// A disabled state decides first and ignores Hot and Contrast. Otherwise the later tests win:
// Contrast over Hot, Hot over the colour chosen by Round. Grayed changes only the mark.
TCouleursCoche CouleursCoche(const TCheckDrawState& AState) {
  if (!AState.Enabled)
    return {AState.Grayed ? CouleurHtml(0xC5C5C5) : CouleurHtml(0x6B6E77), CouleurHtml(0xEDEDED),
            CouleurHtml(0xC5C5C5)};
  TColor Contour = AState.Round ? CouleurHtml(0x6B6E77) : CouleurHtml(0xB0B0B0);
  if (AState.Hot) Contour = CouleurHtml(0x0175E4);
  if (AState.Contrast) Contour = clBlack;
  return {AState.Grayed ? CouleurHtml(0x999999) : clBlack, clWhite, Contour};
}

// Saves the painter for one routine and restores it, even when drawing raises.
class TSauvegardePeintre final {
public:
  explicit TSauvegardePeintre(QPainter& APeintre) : FPeintre(APeintre) { FPeintre.save(); }
  ~TSauvegardePeintre() { FPeintre.restore(); }
  TSauvegardePeintre(const TSauvegardePeintre&) = delete;
  TSauvegardePeintre& operator=(const TSauvegardePeintre&) = delete;

private:
  QPainter& FPeintre;
};

// Right and Bottom lie just past the last pixel, so the path is one pixel shorter on each axis;
// moved by half a pixel, it runs through the centres of the border pixels. Qt takes radii, hence
// the halved diameter.
QPainterPath RectangleArrondi(const TRect& ARect, double ADiametre) {
  const QRectF R(ARect.Left, ARect.Top, ARect.Width() - 1, ARect.Height() - 1);
  QPainterPath Chemin;
  Chemin.addRoundedRect(R, ADiametre / 2, ADiametre / 2);
  return Chemin;
}

}  // namespace

// The painter is borrowed, not owned, and may be null: the object then does nothing, and callers
// test Peintre() before drawing. Saved states form a stack, so an object created while another is
// alive on the same painter must be destroyed first.
TGraphicsGdiPlus::TGraphicsGdiPlus(TCanvas& ACanvas) : FPeintre(ACanvas.Peintre()) {
  if (!FPeintre) return;
  FPeintre->save();
  FPeintre->setRenderHint(QPainter::Antialiasing, true);
  FPeintre->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

TGraphicsGdiPlus::~TGraphicsGdiPlus() {
  if (FPeintre) FPeintre->restore();
}

std::unique_ptr<TGraphicsGdiPlus> CreerGraphicsGdiPlus(TCanvas& ACanvas) {
  return std::make_unique<TGraphicsGdiPlus>(ACanvas);
}

// The line is left open: for a closed outline the caller repeats the first point at the end, as
// PointsPolygoneRegulier does. Fewer than two points draw nothing.
void DessinerLignesGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const std::vector<TPoint>& APoints) {
  QPainter* const P = AGraphics.Peintre();
  if (!P || APoints.size() < 2) return;
  TSauvegardePeintre Sauvegarde(*P);
  P->setPen(CrayonGdiPlus(ACanvas));
  QPolygonF Ligne;
  for (const TPoint& Point : APoints)
    Ligne << QPointF(Point.X, Point.Y);
  P->drawPolyline(Ligne);
}

void RemplirPolygoneGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const std::vector<TPoint>& APoints,
                            Byte AOpacite, Integer AHachure) {
  QPainter* const P = AGraphics.Peintre();
  // A clear brush suppresses the hatch as well as the fill.
  if (!P || PinceauVide(ACanvas)) return;
  TSauvegardePeintre Sauvegarde(*P);
  Remplir(*P, ACanvas, Polygone(APoints), AOpacite, AHachure);
}

void RemplirSecteurGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, double ADebut,
                           double AAngle, Byte AOpacite, Integer AHachure) {
  QPainter* const P = AGraphics.Peintre();
  if (!P || PinceauVide(ACanvas)) return;
  TSauvegardePeintre Sauvegarde(*P);
  const QRectF R(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
  // The path starts at the centre, so the arc brings the first radius with it and closing the path
  // adds the second. A start of 0 with an angle of 90 fills the lower right quarter.
  QPainterPath Chemin(R.center());
  Arc(Chemin, R, ADebut, AAngle);
  Chemin.closeSubpath();
  Remplir(*P, ACanvas, Chemin, AOpacite, AHachure);
}

void DessinerArcGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, double ADebut,
                        double AAngle) {
  QPainter* const P = AGraphics.Peintre();
  if (!P) return;
  TSauvegardePeintre Sauvegarde(*P);
  P->setPen(CrayonGdiPlus(ACanvas));
  // Without this, drawPath would fill the area between the arc and its chord with the painter's
  // current brush.
  P->setBrush(Qt::NoBrush);
  const QRectF R = RectTrait(ARect, ACanvas.Pen().GetWidth());
  QPainterPath Chemin;
  // Moves to the start of the arc first, otherwise arcTo would draw a line to it from the origin.
  // This is a direct Qt call, so the angle is negated here.
  Chemin.arcMoveTo(R, -ADebut);
  Arc(Chemin, R, ADebut, AAngle);
  P->drawPath(Chemin);
}

void DessinerSecteurGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, double ADebut,
                            double AAngle) {
  QPainter* const P = AGraphics.Peintre();
  if (!P) return;
  TSauvegardePeintre Sauvegarde(*P);
  P->setPen(CrayonGdiPlus(ACanvas));
  P->setBrush(Qt::NoBrush);
  const QRectF R = RectTrait(ARect, ACanvas.Pen().GetWidth());
  QPainterPath Chemin(R.center());
  Arc(Chemin, R, ADebut, AAngle);
  Chemin.closeSubpath();
  P->drawPath(Chemin);
}

void RemplirEllipseGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, Byte AOpacite,
                           Integer AHachure) {
  QPainter* const P = AGraphics.Peintre();
  if (!P || PinceauVide(ACanvas)) return;
  TSauvegardePeintre Sauvegarde(*P);
  QPainterPath Chemin;
  Chemin.addEllipse(QRectF(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()));
  Remplir(*P, ACanvas, Chemin, AOpacite, AHachure);
}

void DessinerEllipseGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect) {
  QPainter* const P = AGraphics.Peintre();
  if (!P) return;
  TSauvegardePeintre Sauvegarde(*P);
  P->setPen(CrayonGdiPlus(ACanvas));
  P->setBrush(Qt::NoBrush);
  P->drawEllipse(RectTrait(ARect, ACanvas.Pen().GetWidth()));
}

void DessinerLigneGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TPoint& ADe, const TPoint& AA) {
  QPainter* const P = AGraphics.Peintre();
  if (!P) return;
  // Only the pen changes: it alone is put back, a graph draws its lines by the thousand and a whole saved
  // state costs more than the line.
  const QPen Ancien = P->pen();
  // The lambda refers to Ancien, which must be declared before this guard so that it still exists
  // when the guard runs it.
  const TALaSortie RemettreCrayon([P, &Ancien] { P->setPen(Ancien); });
  P->setPen(CrayonGdiPlus(ACanvas));
  // Pixel offset off for the line: its coordinates name pixel centres.
  P->drawLine(QPointF(ADe.X + 0.5, ADe.Y + 0.5), QPointF(AA.X + 0.5, AA.Y + 0.5));
}

void DessinerRectangleGdiPlus(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, Byte AOpacite,
                              Integer AHachure) {
  QPainter* const P = AGraphics.Peintre();
  if (!P) return;
  TSauvegardePeintre Sauvegarde(*P);
  // The fill comes before the half-pixel shift below, so that it covers ARect to its exact edges
  // and the outline lies on top. The guard undoes the shift.
  if (!PinceauVide(ACanvas)) {
    QPainterPath Chemin;
    Chemin.addRect(QRectF(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()));
    Remplir(*P, ACanvas, Chemin, AOpacite, AHachure);
  }
  if (!CrayonVide(ACanvas)) {
    P->setPen(CrayonGdiPlus(ACanvas));
    P->setBrush(Qt::NoBrush);
    // Pixel offset off: the outline's coordinates name pixel centres.
    P->translate(0.5, 0.5);
    P->drawRect(RectTrait(ARect, std::max(1, ACanvas.Pen().GetWidth())));
  }
}

void DessinerCapsule(TCanvas& ACanvas, const TRect& ARect, Byte AOpacite) {
  if (PinceauVide(ACanvas) && CrayonVide(ACanvas)) return;
  TGraphicsGdiPlus Graphics(ACanvas);
  QPainter* const P = Graphics.Peintre();
  if (!P) return;
  const QPainterPath Chemin = Capsule(RectTrait(ARect, ACanvas.Pen().GetWidth()));
  if (!PinceauVide(ACanvas)) P->fillPath(Chemin, CouleurArgb(ACanvas.Brush().GetColor(), AOpacite));
  if (!CrayonVide(ACanvas)) P->strokePath(Chemin, CrayonGdiPlus(ACanvas));
}

// Fills a tab rounded on one side only: 0 the top, 1 the right, 2 the bottom, any other value the
// left. Each case walks the outline clockwise; in another order the joining lines would cross the
// shape. No outline is drawn.
void RemplirOngletArrondi(TCanvas& ACanvas, const TRect& ARect, Integer ACote, Integer ARayon, Byte AOpacite) {
  TGraphicsGdiPlus Graphics(ACanvas);
  QPainter* const P = Graphics.Peintre();
  if (!P) return;
  // The scaled ARayon is the side of the square that holds each corner's circle, so the corner
  // curves over half of it: 10 gives a radius of 5.
  const double D = AdapterDPIEcran(ARayon);
  // Dr and B name the last column and row for the rounded corners; the + 1 further down takes the
  // square side to the edge of ARect.
  const double G = ARect.Left, H = ARect.Top, Dr = ARect.Right - 1, B = ARect.Bottom - 1;
  QPainterPath Chemin;
  switch (ACote) {
  case 0:
    Chemin.arcMoveTo(QRectF(G, H, D, D), 180);
    Arc(Chemin, QRectF(G, H, D, D), 180, 90);
    Arc(Chemin, QRectF(Dr - D, H, D, D), 270, 90);
    Chemin.lineTo(Dr, B + 1);
    Chemin.lineTo(G, B + 1);
    break;
  case 1:
    Chemin.moveTo(G, H);
    Arc(Chemin, QRectF(Dr - D, H, D, D), 270, 90);
    Arc(Chemin, QRectF(Dr - D, B - D, D, D), 0, 90);
    Chemin.lineTo(G, B + 1);
    break;
  case 2:
    Chemin.moveTo(G, H);
    Chemin.lineTo(Dr + 1, H);
    Arc(Chemin, QRectF(Dr - D, B - D, D, D), 0, 90);
    Arc(Chemin, QRectF(G, B - D, D, D), 90, 90);
    break;
  default:
    Chemin.moveTo(Dr + 1, B + 1);
    Arc(Chemin, QRectF(G, B - D, D, D), 90, 90);
    Arc(Chemin, QRectF(G, H, D, D), 180, 90);
    Chemin.lineTo(Dr + 1, H);
    break;
  }
  Chemin.closeSubpath();
  P->fillPath(Chemin, CouleurArgb(ACanvas.Brush().GetColor(), AOpacite));
}

void DessinerFormeArrondieGdiPlus(TCanvas& ACanvas, const TRect& ARect, Byte AOpacite, Integer ARayon) {
  TGraphicsGdiPlus Graphics(ACanvas);
  QPainter* const P = Graphics.Peintre();
  if (!P) return;
  const double D = AdapterDPIEcran(ARayon);
  if (!PinceauVide(ACanvas)) P->fillPath(RectangleArrondi(ARect, D), CouleurArgb(ACanvas.Brush().GetColor(), AOpacite));
  if (CrayonVide(ACanvas)) return;
  const QPen Crayon(CouleurVersQColor(ACanvas.Pen().GetColor()), 1);
  TRect Contour = ARect;
  // A wide pen is drawn as nested one-pixel outlines going inwards, so the shape never grows
  // beyond ARect: a width of 3 gives outlines inset by 0, 1 and 2. A width below 1 still gives
  // one.
  for (Integer I = 0; I < std::max(1, ACanvas.Pen().GetWidth()); ++I) {
    QPainterPath Chemin = RectangleArrondi(Contour, D);
    P->strokePath(Chemin.translated(0.5, 0.5), Crayon);
    Contour.Inflate(-1, 0);
    Contour.Inflate(0, -1);
  }
}

// The box is a square as high as ARect, at its left edge; the rest of the width is not used.
// AState is a copy, so forcing Round to the square box's colours does not reach the caller.
void DessinerCaseACocher(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, TCheckDrawState AState) {
  AState.Round = false;
  const TCouleursCoche C = CouleursCoche(AState);
  const TColor CrayonAvant = ACanvas.Pen().GetColor(), PinceauAvant = ACanvas.Brush().GetColor();
  const Integer Cote = ARect.Height();
  const TRect Boite = Bounds(ARect.Left, ARect.Top, Cote, Cote);
  // Both margins follow the size but never go below 2 pixels: a side of 20 gives 2 and 4. M1 is
  // also the thickness of the mark.
  const Integer M1 = std::max(2, Integer(std::lround(Cote * 0.1)));
  const Integer M2 = std::max(2, Integer(std::lround(Cote * 0.19)));
  ACanvas.Pen().SetColor(C.Contour);
  ACanvas.Brush().SetColor(C.Fond);
  ACanvas.Rectangle(Boite);
  // The indeterminate state wins over Checked: a box with both is hatched and has no mark.
  if (AState.Grayed) {
    const TRect Hachure = Rect(Boite.Left + M1, Boite.Top + M1, Boite.Right - M1 - 1, Boite.Bottom - M1 - 1);
    ACanvas.Pen().SetColor(C.Contour);
    RemplirPolygoneGdiPlus(AGraphics, ACanvas,
                           {{Hachure.Left, Hachure.Top},
                            {Hachure.Right, Hachure.Top},
                            {Hachure.Right, Hachure.Bottom},
                            {Hachure.Left, Hachure.Bottom}},
                           OpaciteOpaque, HachureDiagonaleMontanteFoncee);
  } else if (AState.Checked) {
    const Integer Largeur = ACanvas.Pen().GetWidth();
    ACanvas.Pen().SetColor(C.Marque);
    ACanvas.Pen().SetWidth(M1);
    // The mark goes down to a low point, then up to the right. For a side of 20 at (0, 0) its
    // points are (4, 10), (8, 15) and (16, 4).
    DessinerLignesGdiPlus(AGraphics, ACanvas,
                          {{Boite.Left + M2, Boite.Bottom - Cote / 2},
                           {Boite.Left + Integer(Cote * 2 / 5), Boite.Bottom - M2 - 1},
                           {Boite.Right - M2, Boite.Top + M2}});
    ACanvas.Pen().SetWidth(Largeur);
  }
  ACanvas.Pen().SetColor(CrayonAvant);
  ACanvas.Brush().SetColor(PinceauAvant);
}

void DessinerBoutonRadio(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, TCheckDrawState AState) {
  AState.Round = true;
  const TCouleursCoche C = CouleursCoche(AState);
  const TColor CrayonAvant = ACanvas.Pen().GetColor(), PinceauAvant = ACanvas.Brush().GetColor();
  const Integer LargeurAvant = ACanvas.Pen().GetWidth();
  // The ring is a tenth of the width, and DessinerEllipseGdiPlus reads it back from the pen for
  // both the stroke and its inset.
  ACanvas.Pen().SetWidth(Integer(std::lround(ARect.Width() * 0.1)));
  ACanvas.Pen().SetColor(C.Contour);
  ACanvas.Brush().SetColor(C.Fond);
  RemplirEllipseGdiPlus(AGraphics, ACanvas, ARect, OpaciteOpaque, HachureAucune);
  DessinerEllipseGdiPlus(AGraphics, ACanvas, ARect);
  if (AState.Checked) {
    // The dot is inset by half the ring, rounded up, plus a margin of at least 2. For a width of
    // 20 the pen is 2, R is 1 and M is 4: the dot goes from 5 to 15.
    const Integer R = ACanvas.Pen().GetWidth() / 2 + ACanvas.Pen().GetWidth() % 2;
    const Integer M = std::max(2, Integer(std::lround(ARect.Width() * 0.19)));
    ACanvas.Brush().SetColor(C.Marque);
    RemplirEllipseGdiPlus(AGraphics, ACanvas,
                          Rect(ARect.Left + R + M, ARect.Top + R + M, ARect.Right - R - M, ARect.Bottom - R - M),
                          OpaciteOpaque, HachureAucune);
  }
  ACanvas.Pen().SetWidth(LargeurAvant);
  ACanvas.Pen().SetColor(CrayonAvant);
  ACanvas.Brush().SetColor(PinceauAvant);
}

void DessinerInterrupteur(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, TCheckDrawState AState,
                          Integer AEpaisseur) {
  QPainter* const P = AGraphics.Peintre();
  if (!P) return;
  AState.Round = true;
  const TCouleursCoche C = CouleursCoche(AState);
  TSauvegardePeintre Sauvegarde(*P);
  // The canvas's pen sets only this inset; the outline's thickness comes from AEpaisseur, scaled
  // to the screen.
  const QRectF R = RectTrait(ARect, ACanvas.Pen().GetWidth());
  const QPainterPath Chemin = Capsule(R);
  P->fillPath(Chemin, CouleurVersQColor(C.Fond));
  P->strokePath(Chemin, QPen(CouleurVersQColor(C.Contour), std::max(1, AdapterDPIEcran(AEpaisseur))));
  const double H = R.height();
  // The knob takes two thirds of the height, in whole pixels, with equal margins. In 40 × 20 with
  // a pen of 1, H is 18, the knob 12 and the margin 3: it starts at 4 when off and at 24 when
  // checked.
  const double Diametre = std::trunc(H * 2 / 3);
  const double Marge = std::trunc((H - Diametre) / 2);
  const double X = AState.Checked ? R.left() + R.width() - H + Marge : R.left() + Marge;
  QPainterPath Bouton;
  Bouton.addEllipse(QRectF(X, R.top() + Marge, Diametre, Diametre));
  P->fillPath(Bouton, CouleurVersQColor(C.Marque));
}

// Draws a text in a label with a pointed end and a round one, and returns the inner rectangle.
// With ACote 0 the point is on the left at APoint and the label extends to the right; otherwise it
// is mirrored and ends at APoint.
TRect DessinerEtiquette(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TPoint& APoint, Integer ALargeurMax,
                        const String& ATexte, Integer ACote, TColor ARemplissage, TColor ACrayon) {
  const TSize Texte = ACanvas.TextExtent(ATexte);
  // An odd height has a middle row, which falls on APoint.Y, and makes R even so that R / 2 is
  // exact. A text 50 × 16 gives a height of 19 and a length of 2 * 19 + 50 - 2 = 86.
  const Integer H = RendreImpair(Integer(Texte.cy * 1.2), true);
  const Integer R = H - 1;
  Integer Longueur = 2 * H + Texte.cx - 2;
  if (ALargeurMax > 0) Longueur = std::min(Longueur, ALargeurMax);
  const Integer Haut = APoint.Y - H / 2;
  const TRect Zone = ACote == 0 ? Bounds(APoint.X, Haut, Longueur, H)
                                : Rect(APoint.X - Longueur, Haut, APoint.X, Haut + H);
  // This rectangle is two pixels lower than the label, while the round end has a diameter of H -
  // 1. The arcs therefore start at Y - 1: for a height of 19 they end at Y - 1 + 18, which is Y +
  // Hi, where the straight edges end.
  const QRectF I = RectTrait(Zone, 1);
  const double X = I.left(), Y = I.top(), W = I.width(), Hi = I.height();
  QPainterPath Chemin;
  if (ACote == 0) {
    Chemin.moveTo(X + R / 2, Y - 1);
    Chemin.lineTo(X, Y + R / 2);
    Chemin.lineTo(X + R / 2, Y + Hi);
    Arc(Chemin, QRectF(X + W - R, Y - 1, R, R), 90, -180);
  } else {
    Chemin.arcMoveTo(QRectF(X, Y - 1, R, R), 90);
    Arc(Chemin, QRectF(X, Y - 1, R, R), -90, -180);
    Chemin.lineTo(X + W - R / 2, Y + Hi);
    Chemin.lineTo(X + W, Y + R / 2);
    Chemin.lineTo(X + W - R / 2, Y - 1);
  }
  Chemin.closeSubpath();
  if (QPainter* const P = AGraphics.Peintre()) {
    TSauvegardePeintre Sauvegarde(*P);
    P->fillPath(Chemin, CouleurVersQColor(ARemplissage));
    P->strokePath(Chemin, QPen(CouleurVersQColor(ACrayon), 1));
  }
  const TRect Resultat = Rect(Integer(X), Integer(Y), Integer(X + W), Integer(Y + Hi));
  const TColor PinceauAvant = ACanvas.Brush().GetColor();
  const TBrushStyle StyleAvant = ACanvas.Brush().GetStyle();
  // A clear brush keeps the text from painting a background over the label.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect ZoneTexte = Resultat;
  ZoneTexte.Offset(0, -1);
  ACanvas.DrawText(ATexte, ZoneTexte, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ACanvas.Brush().SetColor(PinceauAvant);
  ACanvas.Brush().SetStyle(StyleAvant);
  return Resultat;
}

// Draws a capsule with a text and an optional picture, on the left for ACote 0 and on the right
// for 1; a value of 2 draws nothing at all. The fill comes first and the outline last, so that the
// border stays whole over the picture and the text.
void DessinerPuce(TGraphicsGdiPlus& AGraphics, TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                  const TGraphic* AImage, Integer ACote) {
  if (ACote == 2) return;
  QPainter* const P = AGraphics.Peintre();
  const TPenStyle StyleCrayon = ACanvas.Pen().GetStyle();
  const TBrushStyle StylePinceau = ACanvas.Brush().GetStyle();
  const QPainterPath Chemin = Capsule(RectTrait(ARect, ACanvas.Pen().GetWidth()));
  if (P) {
    TSauvegardePeintre Sauvegarde(*P);
    P->fillPath(Chemin, CouleurVersQColor(ACanvas.Brush().GetColor()));
  }
  TRect ZoneTexte = ARect;
  // Half the height is taken off each end, which keeps the text and the picture out of the rounded
  // parts.
  ZoneTexte.Inflate(-ARect.Height() / 2, 0);
  if (AImage) {
    TRect ZoneImage = ZoneTexte;
    ZoneImage.Inflate(0, -AdapterDPIEcran(2));
    TRect Place;
    // The text gives up the picture's place and a gap of 3 scaled pixels. Only then is the place
    // reduced by 2 on each side, so the picture is drawn smaller than the room kept for it.
    if (AjusterImageDansRect(ZoneImage, AImage, ACote == 0 ? 0 : 1, 2, Place)) {
      if (ACote == 0)
        ZoneTexte.Left = Place.Right + AdapterDPIEcran(3);
      else
        ZoneTexte.Right = Place.Left - AdapterDPIEcran(3);
      Place.Inflate(-AdapterDPIEcran(2), -AdapterDPIEcran(2));
      DessinerPngDansRect(ACanvas, Place, AImage, 2, 2);
    }
  }
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.DrawText(ATexte, ZoneTexte, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (P && StyleCrayon != TPenStyle::psClear) {
    TSauvegardePeintre Sauvegarde(*P);
    P->strokePath(Chemin, CrayonGdiPlus(ACanvas));
  }
  ACanvas.Pen().SetStyle(StyleCrayon);
  ACanvas.Brush().SetStyle(StylePinceau);
}

void DessinerTroisPoints(TCanvas& ACanvas, const TRect& ARect, Integer ATaillePoint, TColor ACouleur) {
  TGraphicsGdiPlus Graphics(ACanvas);
  QPainter* const P = Graphics.Peintre();
  if (!P || ATaillePoint <= 0) return;
  // The gap is a third of a dot, at least one pixel, and the row is centred. Dots of 6 in a width
  // of 40 give a gap of 2 and a row of 22, with dots starting at 9, 17 and 25.
  const Integer Ecart = std::max(1, ATaillePoint / 3);
  const Integer Largeur = 3 * ATaillePoint + 2 * Ecart;
  const Integer X = ARect.Left + (ARect.Width() - Largeur) / 2;
  const Integer Y = ARect.Top + (ARect.Height() - ATaillePoint) / 2;
  const QColor Couleur = CouleurVersQColor(ACouleur == clNone ? GetCouleurTexte(true) : ACouleur);
  for (Integer I = 0; I < 3; ++I) {
    QPainterPath Point;
    Point.addEllipse(QRectF(X + I * (ATaillePoint + Ecart), Y, ATaillePoint, ATaillePoint));
    P->fillPath(Point, Couleur);
  }
}

void DessinerPlusCercle(TGraphicsGdiPlus& AGraphics, TColor ACouleur, const TRect& ARect) {
  QPainter* const P = AGraphics.Peintre();
  if (!P) return;
  TSauvegardePeintre Sauvegarde(*P);
  // The sign is drawn in the largest square of even side that fits at the top left of ARect; a
  // side of 21 is brought down to 20.
  const Integer Cote = RendrePair(std::min(ARect.Width(), ARect.Height()), false);
  const Integer T = std::max(1, AdapterDPIEcran(1));
  const QColor Couleur = CouleurVersQColor(ACouleur);
  const TRect Carre = Bounds(ARect.Left, ARect.Top, Cote, Cote);
  P->setPen(QPen(Couleur, T));
  P->setBrush(Qt::NoBrush);
  P->drawEllipse(RectTrait(Carre, T));
  // The bars have an odd thickness and stop three pen widths from the square's edge. With a side
  // of 20 and T at 1, they are 14 long and 1 thick, and start at 3.
  const Integer Barre = RendreImpair(T, true);
  TRect Interieur = Carre;
  Interieur.Inflate(-3 * T, -3 * T);
  const Integer Milieu = Interieur.Left + (Interieur.Width() - Barre) / 2;
  const Integer MilieuY = Interieur.Top + (Interieur.Height() - Barre) / 2;
  P->fillRect(QRect(Milieu, Interieur.Top, Barre, Interieur.Height()), Couleur);
  P->fillRect(QRect(Interieur.Left, MilieuY, Interieur.Width(), Barre), Couleur);
}

// Vertices on a circle whose diameter is the width of ARect; its height is not used. ADebut is in
// radians and the points go clockwise on the screen, as y grows downwards. Four sides from 0 in a
// width of 20 give (20, 10), (10, 20), (0, 10) and (10, 0).
std::vector<TPoint> PointsPolygoneRegulier(const TRect& ARect, Integer ACount, double ADebut) {
  std::vector<TPoint> Points;
  if (ACount <= 0) return Points;
  const double Rayon = ARect.Width() / 2.0;
  const double CX = ARect.Left + Rayon, CY = ARect.Top + Rayon;
  for (Integer I = 0; I < ACount; ++I) {
    const double Angle = ADebut + I * 2 * std::numbers::pi / ACount;
    Points.push_back(
        {Integer(std::lround(CX + Rayon * std::cos(Angle))), Integer(std::lround(CY + Rayon * std::sin(Angle)))});
  }
  // Repeated because DessinerLignesGdiPlus does not close its line.
  Points.push_back(Points.front());
  return Points;
}

namespace {

struct TSauvegardeTexteAjuste {
  TFont Police;
  TBrush Pinceau;
  TColor CouleurCrayon;
};

// Without antialiasing, the canvas draws fill and outline in one call. With it they are two steps,
// and the list must end on its first point for the outline to close; pSans then leaves out the
// stroke.
void DessinerPolygoneAjuste(TCanvas& ACanvas, const std::vector<TPoint>& APoints, TypePerimetre APerimetre,
                            bool AAntiAliase) {
  if (!AAntiAliase) {
    ACanvas.Polygon(APoints);
    return;
  }
  TGraphicsGdiPlus Graphics(ACanvas);
  RemplirPolygoneGdiPlus(Graphics, ACanvas, APoints, OpaciteOpaque, HachureAucune);
  if (APerimetre != TypePerimetre::pSans) DessinerLignesGdiPlus(Graphics, ACanvas, APoints);
}

}  // namespace

// Fits a bold text to a shape, computes where both go, then draws them unless AMesureSeule is set.
// The measuring needs the canvas's own font, so that font is changed even for a measure, and each
// return goes through Restaurer.
TResultatTexteAjuste DessinerTexteAjuste(TCanvas& ACanvas, TypeCharShape AForme, const TRect& ARect,
                                         const TCtrlColors& ACouleurs, const String& ATexte, TypePerimetre APerimetre,
                                         bool AMesureSeule, bool AAntiAliase) {
  using enum TypeCharShape;
  TSauvegardeTexteAjuste Sauvegarde{{}, {}, ACanvas.Pen().GetColor()};
  Sauvegarde.Police.Assign(ACanvas.Font());
  Sauvegarde.Pinceau.Assign(ACanvas.Brush());
  auto Restaurer = [&] {
    ACanvas.Font().Assign(Sauvegarde.Police);
    ACanvas.Brush().Assign(Sauvegarde.Pinceau);
    ACanvas.Pen().SetColor(Sauvegarde.CouleurCrayon);
    ACanvas.Pen().SetWidth(1);
  };
  TFont& Police = ACanvas.Font();
  TFontStyles Style = Police.GetStyle();
  Style.Include(TFontStyle::fsBold);
  Police.SetStyle(Style);
  const bool Reduite = AForme == csLosange || AForme == csTriangle;
  // Diamonds and triangles have less room for a text, so it starts at two thirds of the height
  // instead of three quarters: 27 against 30 for a height of 40.
  Integer Hauteur = Integer(std::lround(ARect.Height() * (Reduite ? 2.0 / 3 : 0.75)));
  Police.SetHeight(Hauteur);
  const Integer M = AdapterDPI(2, Police.GetPixelsPerInch());
  const Integer Place = ARect.Width() - 2 * M;
  String Texte = ATexte;
  Integer LargeurTexte = ACanvas.TextWidth(Texte);
  // Too wide a text lowers the font in proportion: height 30, width 120 and room for 80 give 20.
  // csRect and csRoundRect are left out because they widen with their text; a single character is
  // reduced only in csFixedRect.
  if (LargeurTexte > Place && LargeurTexte > 0 &&
      (AForme == csFixedRect || (Texte.size() >= 2 && AForme != csRect && AForme != csRoundRect))) {
    Hauteur = Integer(Int64(Hauteur) * Place / LargeurTexte);
    Police.SetHeight(Hauteur);
  }
  if (Hauteur < 11) Police.SetName(u"Small Fonts"_s);
  // Glyph widths do not follow the height exactly and the font's name may just have changed, so
  // the text is measured again and loses characters from its end until it fits. One character is
  // always kept.
  while (Texte.size() >= 2 && ACanvas.TextWidth(Texte) > Place)
    Texte.chop(1);
  LargeurTexte = ACanvas.TextWidth(Texte);
  TSize Encre;
  TPoint DecalageEncre;
  // The ink box, not the extent, is what gets centred, since the extent includes blank space
  // around the glyphs. The result can be ignored: without ink, the call still gives the extent and
  // a zero offset.
  MesurerEncreTexte(ACanvas, Texte, Encre, DecalageEncre);

  const Integer LargeurCrayon = APerimetre == TypePerimetre::pEpais ? 2 : 1;
  ACanvas.Pen().SetWidth(LargeurCrayon);
  ACanvas.Brush().SetColor(ACouleurs.FClientColor);
  ACanvas.Pen().SetColor(APerimetre == TypePerimetre::pSans ? ACouleurs.FClientColor : ACouleurs.FBorderColor);
  Police.SetColor(ACouleurs.FFontColor);
  TResultatTexteAjuste Resultat;
  Resultat.CouleurContour = ACanvas.Pen().GetColor();
  Resultat.CouleurRemplissage = ACanvas.Brush().GetColor();

  TRect Forme = ARect;
  // These two shapes take the width of their text plus margins, and are at least as wide as ARect
  // is high.
  if (AForme == csRect || AForme == csRoundRect) Forme.SetWidth(std::max(4 * M + LargeurTexte, ARect.Height()));
  if (AForme == csCircle) Forme.SetHeight(Forme.Width());
  // Adds the pixel lost by the halving when the two sizes differ in parity. Ink of 7 in a shape of
  // 20 gives 6 + 1, so 7 pixels before it and 6 after.
  auto Parite = [](Integer A, Integer B) { return EstPair(A) != EstPair(B) ? 1 : 0; };
  TPoint PositionTexte{
      Forme.Left + (Forme.Width() - Encre.cx) / 2 - DecalageEncre.X + Parite(Forme.Width(), Encre.cx),
      Forme.Top + (Forme.Height() - Encre.cy) / 2 - DecalageEncre.Y + Parite(Forme.Height(), Encre.cy)};
  const TSize Etendue = ACanvas.TextExtent(Texte);
  Resultat.RectTexte = Bounds(PositionTexte.X, PositionTexte.Y, Etendue.cx, Etendue.cy);
  // Stored before the shape is limited to ARect, so the caller receives the size the text asks
  // for, which may be larger than what is drawn.
  Resultat.RectForme = Forme;
  // The upper bound also stops a value outside the enumeration, which would otherwise reach the
  // default case and be drawn as an octagon.
  if (AMesureSeule || AForme == csInvalid || AForme > csOctogon) {
    Restaurer();
    return Resultat;
  }

  Forme.SetWidth(std::min(Forme.Width(), ARect.Width()));
  Forme.SetHeight(std::min(Forme.Height(), ARect.Height()));
  // A thick outline is 2 wide, so polygons are inset by 1 to keep their edges within the shape;
  // other outlines need no inset.
  const Integer DemiCrayon = APerimetre == TypePerimetre::pEpais ? LargeurCrayon / 2 : 0;
  const Integer G = Forme.Left, H = Forme.Top, D = Forme.Right, B = Forme.Bottom, Ht = Forme.Height();
  TRect Polygonale = Forme;
  Polygonale.Inflate(-DemiCrayon, -DemiCrayon);
  switch (AForme) {
  case csRect:
  case csFixedRect: {
    TRect Cadre = Forme;
    Cadre.Offset(DemiCrayon, DemiCrayon);
    ACanvas.Rectangle(Cadre);
    break;
  }
  case csRoundRect:
    if (AAntiAliase) {
      // The 10 is passed unscaled because the routine scales it itself; the other branch has to do
      // it here.
      DessinerFormeArrondieGdiPlus(ACanvas, Forme, OpaciteOpaque, 10);
    } else {
      Integer Coin = AdapterDPIEcran(10);
      // A small shape limits its corners to a quarter of its shorter side and goes back to a thin
      // pen: a side of 32 allows 8.
      if (std::min(Forme.Width(), Forme.Height()) / 4 < Coin) {
        Coin = std::min(Forme.Width(), Forme.Height()) / 4;
        ACanvas.Pen().SetWidth(1);
      }
      ACanvas.RoundRect(Forme, Coin, Coin);
    }
    break;
  case csCircle:
    if (AAntiAliase) {
      TGraphicsGdiPlus Graphics(ACanvas);
      RemplirEllipseGdiPlus(Graphics, ACanvas, Forme, OpaciteOpaque, HachureAucune);
      if (APerimetre != TypePerimetre::pSans) DessinerEllipseGdiPlus(Graphics, ACanvas, Forme);
    } else {
      ACanvas.Ellipse(Forme);
    }
    break;
  case csTriangle:
    DessinerPolygoneAjuste(ACanvas,
                           {{(Polygonale.Left + Polygonale.Right) / 2, Polygonale.Top},
                            {Polygonale.Right, Polygonale.Bottom},
                            {Polygonale.Left, Polygonale.Bottom},
                            {(Polygonale.Left + Polygonale.Right) / 2, Polygonale.Top}},
                           APerimetre, AAntiAliase);
    // The text is moved down to the base, where the triangle is widest, instead of staying
    // centred.
    PositionTexte.Y = B - std::abs(Police.GetHeight());
    break;
  case csFicheT:
    // A T whose bar is a quarter of the height and whose stem is inset by a fifth of it: 30 × 20
    // gives a bar of 5 and a stem from 4 to 26. The last two points close the outline and repeat
    // the top edge, so that the first corner is a join rather than two line ends.
    DessinerPolygoneAjuste(ACanvas,
                           {{G, H},
                            {D, H},
                            {D, H + Ht / 4},
                            {D - Ht / 5, H + Ht / 4},
                            {D - Ht / 5, B},
                            {G + Ht / 5, B},
                            {G + Ht / 5, H + Ht / 4},
                            {G, H + Ht / 4},
                            {G, H},
                            {D, H}},
                           APerimetre, AAntiAliase);
    break;
  default: {
    // Only the diamond, pentagon, hexagon and octagon arrive here. The start angle turns each one:
    // -18 degrees puts a vertex of the pentagon at the top, 22.5 gives the octagon a flat top, and
    // 0 sets the diamond on its point.
    const Integer Cotes = AForme == csLosange ? 4 : AForme == csPentagon ? 5 : AForme == csHexagon ? 6 : 8;
    const double Debut = AForme == csPentagon ? -std::numbers::pi / 10 : AForme == csOctogon ? std::numbers::pi / 8 : 0;
    DessinerPolygoneAjuste(ACanvas, PointsPolygoneRegulier(Polygonale, Cotes, Debut), APerimetre, AAntiAliase);
    break;
  }
  }
  // The brush still holds the fill colour; made clear, it lets the text go over the shape without
  // a background of its own.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.TextOut(PositionTexte.X, PositionTexte.Y, Texte);
  Restaurer();
  return Resultat;
}
