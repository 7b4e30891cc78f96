#pragma once
// The layout and painting of the inline boxes: containers, text runs and their pieces, turned text, line
// breaks and rules, pictures, icon-font glyphs and the form controls. The document hands it each inline by its
// drawing routine; the line state is the document's state, through which it lays the children out.

#include "html/PeintureHtml.h"
#include "html/StylesHtml.h"
#include "html/ZvHtmlInLine.h"

class TMiseEnPageEnLigne {
public:
  explicit TMiseEnPageEnLigne(TEtatDocumentHtml& ADocument) : FDocument(ADocument) {}
  TMiseEnPageEnLigne(const TMiseEnPageEnLigne&) = delete;
  TMiseEnPageEnLigne& operator=(const TMiseEnPageEnLigne&) = delete;

  // Each lays the inline out from APosition in AZone and, unless measuring, paints it; false when it did
  // not fit.
  bool DrawInlineContainer(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawLineBreak(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawTextRun(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawHorizontalRule(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawImage(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawPelmFontGlyph(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawInput(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawSelect(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawTextArea(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);

  // The size of a text input, chip or button with its caption, its picture widening it.
  TSize MeasureInput(THtmlInLine* ANoeud, const TRect& AZone, const String& ALegende);
  // The text of a select or text input on one line, centred vertically, cut with an ellipsis.
  void DrawSelectText(THtmlInLine* ANoeud, const TRect& ARect, const String& ATexte);

private:
  // The whole text of a run turned by its angle, as one box on the line.
  bool DrawRotatedText(THtmlInLine* ANoeud, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  // One piece of a run; false when it did not fit; AArret ends the run, ALignePleine the line.
  bool DrawPiece(THtmlInLine* ANoeud, const String& AMorceau, const TRect& AZone, TPoint& APosition, Integer& AMaxX,
                 bool& ALignePleine, bool& AArret);
  // A box of the given size after ADevant pixels on the line, going to a new line when it does not fit;
  // false when it cannot be placed.
  bool PlacerBoite(const TRect& AZone, TPoint& APosition, Integer& AMaxX, Integer ADevant, TSize ATaille,
                   Integer ADerriere);
  void PeindreBouton(THtmlInLine* ANoeud, const TRect& ABoite, const String& ALegende);

  TEtatDocumentHtml& FDocument;
  TStylesHtml FStyles{FDocument};
  TPeintureHtml FPeinture{FDocument};
};
