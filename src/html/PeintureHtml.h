#pragma once
// The painting of a document's shapes on the canvas of the current draw, anti-aliased while the document
// has an anti-aliased drawing. It holds nothing but the document's state: the nodes and stages make one
// where they paint.

#include "vcl/graphiques/TypesGraphiques.h"

#include "plateforme/Types.h"

class TEtatDocumentHtml;

class TPeintureHtml {
public:
  explicit TPeintureHtml(TEtatDocumentHtml& ADocument) : FDocument(ADocument) {}

  // Nothing outside a draw, when the document has no canvas.
  void Ellipse(const TRect& ARect, Byte AAlpha);
  void Line(const TPoint& APt1, const TPoint& APt2);
  void Rectangle(const TRect& ARect);
  // ARayon on the canvas alone; the anti-aliased drawing rounds by ARayonLisse.
  void RoundRectangle(const TRect& ARect, Integer ARayon, Integer ARayonLisse);

private:
  TEtatDocumentHtml& FDocument;
};
