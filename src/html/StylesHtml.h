#pragma once
// The style resolution of a document's nodes: the font, its size and the colours a node is drawn with,
// following the theme when the document's colours are automatic. The document owns it.

#include "html/ZvHtmlNoeud.h"

class THtmlDocument;

class TStylesHtml {
public:
  explicit TStylesHtml(THtmlDocument& ADocument) : FDocument(ADocument) {}
  TStylesHtml(const TStylesHtml&) = delete;
  TStylesHtml& operator=(const TStylesHtml&) = delete;

  // The node's font and colours on the canvas, its inherited styles taken first; the line is at least as
  // high as its text.
  void ApplyNodeFont(THtmlContent* ANoeud);
  // Points, zoomed: the default size, or the node's own unless the draw forces the sizes, plus its change.
  Integer EffectiveFontSize(const THtmlContent* ANoeud) const;

  // The colours the nodes use.
  TColor CouleurFondPage() const;
  TColor CouleurGriseNeutre() const;
  TColor CouleurTexteDesactive() const;
  TColor CouleurTexteInputs() const;
  TColor CouleurFondPuce() const;
  TColor CouleurCadrePuceSurvolee() const;
  // A node colour as drawn: the theme's own for the basic colours.
  TColor CouleurAuto(TColor ACouleur) const;

private:
  THtmlDocument& FDocument;
};
