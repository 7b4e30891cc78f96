#pragma once
// The painting of a document's shapes on the canvas of the current draw, anti-aliased while the document
// has an anti-aliased drawing, and the debugging view of its boxes. The document owns it.

#include "html/ZvHtmlNoeud.h"

class TCanvas;
class THtmlDocument;

class TPeintureHtml {
public:
  explicit TPeintureHtml(THtmlDocument& ADocument) : FDocument(ADocument) {}
  TPeintureHtml(const TPeintureHtml&) = delete;
  TPeintureHtml& operator=(const TPeintureHtml&) = delete;

  // Nothing outside a draw, when the document has no canvas.
  void Ellipse(const TRect& ARect, Byte AAlpha);
  void Line(const TPoint& APt1, const TPoint& APt2);
  void Rectangle(const TRect& ARect);
  void RoundRectangle(const TRect& ARect, Integer ARayon);
  // Every node's rectangles over the painted document: blocks (tables by their layout, cells, others, then
  // their measuring rectangles dotted) and inlines.
  void ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines) const;

private:
  THtmlDocument& FDocument;
};
