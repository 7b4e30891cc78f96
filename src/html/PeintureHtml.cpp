/*
 * Draws simple shapes with the pen and brush set on the document's canvas. Where FGraphics exists
 * the GDI+ helpers do the work, otherwise the canvas does; plain rectangles go to the canvas in
 * both cases.
 */
#include "html/PeintureHtml.h"

#include "html/EtatDocumentHtml.h"

#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "vcl/graphiques/Graphics.h"

void TPeintureHtml::Ellipse(const TRect& ARect, Byte AAlpha) {
  if (FDocument.FCanvas == nullptr) return;
  if (FDocument.FGraphics == nullptr) {
    FDocument.FCanvas->Ellipse(ARect);
    return;
  }
  // GDI+ fills and outlines in two separate calls, so a clear brush or pen has to be tested here
  // to leave out its half. AAlpha reaches the fill alone; the plain canvas above does not use it.
  if (FDocument.FCanvas->Brush().GetStyle() != TBrushStyle::bsClear)
    RemplirEllipseGdiPlus(*FDocument.FGraphics, *FDocument.FCanvas, ARect, AAlpha, HachureAucune);
  if (FDocument.FCanvas->Pen().GetStyle() != TPenStyle::psClear)
    DessinerEllipseGdiPlus(*FDocument.FGraphics, *FDocument.FCanvas, ARect);
}

void TPeintureHtml::Line(const TPoint& APt1, const TPoint& APt2) {
  if (FDocument.FCanvas == nullptr) return;
  if (FDocument.FGraphics != nullptr) {
    DessinerLigneGdiPlus(*FDocument.FGraphics, *FDocument.FCanvas, APt1, APt2);
    return;
  }
  FDocument.FCanvas->MoveTo(APt1.X, APt1.Y);
  FDocument.FCanvas->LineTo(APt2.X, APt2.Y);
}

void TPeintureHtml::Rectangle(const TRect& ARect) {
  if (FDocument.FCanvas != nullptr) FDocument.FCanvas->Rectangle(ARect);
}

void TPeintureHtml::RoundRectangle(const TRect& ARect, Integer ARayon, Integer ARayonLisse) {
  if (FDocument.FCanvas == nullptr) return;
  if (FDocument.FGraphics != nullptr)
    DessinerFormeArrondieGdiPlus(*FDocument.FCanvas, ARect, OpaciteOpaque, ARayonLisse);
  else
    FDocument.FCanvas->RoundRect(ARect, ARayon, ARayon);
}
