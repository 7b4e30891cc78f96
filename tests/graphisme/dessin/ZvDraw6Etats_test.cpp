/*
 * Compares, pixel by pixel, the framed face from PreparerCanvas6Etats with an octagon drawn
 * directly by QPainter. One canvas and one image serve all the rectangles of a state, and the
 * image is filled with white before each. The reference takes its pen and brush colours from the
 * canvas after the call, so the test covers the shape and not the choice of colours.
 */
#include "graphisme/dessin/ZvDraw6Etats.h"

#include "vcl/graphiques/CanvasQt.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// The octagon as the painter draws it, the canvas's tools being those the face set.
QImage OctogoneReference(const TRect& ARect, const QTransform& ATransformation, TColor ACrayon, TColor APinceau) {
  QImage Image(60, 40, QImage::Format_RGB32);
  Image.fill(Qt::white);
  QPainter Peintre(&Image);
  Peintre.setTransform(ATransformation);
  QPen Crayon(CouleurVersQColor(ACrayon), 1);
  Crayon.setJoinStyle(Qt::MiterJoin);
  Peintre.setPen(Crayon);
  Peintre.setBrush(CouleurVersQColor(APinceau));
  const Integer G = ARect.Left, H = ARect.Top, D = ARect.Right, B = ARect.Bottom;
  // Right and bottom are exclusive: for Rect(3, 4, 55, 30) the top edge runs from x = 5 to 52 and
  // the right edge lies at x = 54. In a tiny rectangle such as Rect(1, 1, 4, 3) the top edge runs
  // backwards, from 3 to 1, and the face must match even then.
  const QPoint Sommets[] = {{G + 2, H},     {D - 3, H}, {D - 1, H + 2}, {D - 1, B - 3}, {D - 3, B - 1},
                            {G + 2, B - 1}, {G, B - 3}, {G, H + 2},     {G + 2, H}};
  Peintre.drawPolygon(Sommets, int(std::size(Sommets)));
  return Image;
}

TEST(ZvDraw6Etats, FaceEncadreeCommeLePolygone) {
  ApplicationWidgets();
  struct LCas {
    const char* Nom;
    TRect Rectangle;
    QTransform Transformation;
  };
  // Sizes one after the other on the same canvas: each face has its own octagon, none is kept for another.
  const LCas Cas[] = {
      {"bouton", Rect(3, 4, 55, 30), {}},
      {"même largeur, moins haut", Rect(3, 4, 55, 12), {}},
      {"même hauteur, plus étroit", Rect(3, 4, 20, 12), {}},
      {"minuscule", Rect(1, 1, 4, 3), {}},
      {"un pixel", Rect(7, 7, 8, 8), {}},
      {"déplacé", Rect(0, 0, 30, 20), QTransform::fromTranslate(11, 6)},
      {"agrandi", Rect(0, 0, 20, 12), QTransform::fromScale(2, 2)},
  };
  for (const EnumFBITypeImage Etat : {EnumFBITypeImage::FBITI_Normal, EnumFBITypeImage::FBITI_MouseOn}) {
    QImage Image(60, 40, QImage::Format_RGB32);
    TCanvasQt Canvas(&Image);
    for (const LCas& C : Cas) {
      SCOPED_TRACE(C.Nom);
      Image.fill(Qt::white);
      // setTransform replaces the former matrix, so a case's shift or scale does not add up with
      // the next one's.
      Canvas.Peintre()->setTransform(C.Transformation);
      PreparerCanvas6Etats(Canvas, C.Rectangle, Etat, true, false, clNone, clNone, clNone, clNone);
      Canvas.Terminer();
      EXPECT_EQ(Image,
                OctogoneReference(C.Rectangle, C.Transformation, Canvas.Pen().GetColor(), Canvas.Brush().GetColor()));
    }
  }
}

}  // namespace
