#pragma once
// The style resolution of a document's nodes: the font, its size and the colours a node is drawn with,
// the document's own font for what the node does not set. It holds nothing but the document's state: the
// document and the stages that lay nodes out each make one.

#include "html/EtatDocumentHtml.h"
#include "html/ZvHtmlNoeud.h"

class TStylesHtml {
public:
  explicit TStylesHtml(TEtatDocumentHtml& ADocument) : FDocument(ADocument) {}

  // The node's font and colours on the canvas, its inherited styles taken first; the line is at least as
  // high as its text.
  void ApplyNodeFont(THtmlContent* ANoeud);
  // Points, zoomed: the default size, or the node's own unless the draw forces the sizes, plus its change.
  Integer EffectiveFontSize(const THtmlContent* ANoeud) const;

private:
  TEtatDocumentHtml& FDocument;
};
