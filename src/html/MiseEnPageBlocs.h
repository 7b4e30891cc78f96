#pragma once
// The layout and painting of the blocks: divisions, paragraphs, headings, quotations, lists and their
// markers and fieldsets, with the steps that the blocks and tables share. The document hands it each block
// by its drawing routine; the line state and the list being laid out are the document's state, through
// which it lays the children out.

#include "html/PeintureHtml.h"
#include "html/StylesHtml.h"
#include "html/ZvHtmlBlock.h"

class TMiseEnPageBlocs {
public:
  explicit TMiseEnPageBlocs(TEtatDocumentHtml& ADocument) : FDocument(ADocument) {}
  TMiseEnPageBlocs(const TMiseEnPageBlocs&) = delete;
  TMiseEnPageBlocs& operator=(const TMiseEnPageBlocs&) = delete;

  // Each lays the block out from APosition in AZone and, unless measuring, paints it; false when it did
  // not fit.
  // A division or a paragraph, and the legend of a fieldset.
  bool DrawDivision(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawHeading(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawBlockquote(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  // The legend, measured first, sits on the frame's top edge.
  bool DrawFieldSet(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  // A list keeps its own marker and counter: an inner list gives the outer one its own back.
  bool DrawList(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  bool DrawListItem(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX);

  // The steps the kinds share: the blank line around a block, its outer and border rectangles, and the
  // second pass that paints a background under content measured first.
  bool BlockBreak(THtmlBlock* ABloc, bool AOuverture, const TRect& AZone, TPoint& APosition, Integer& AMaxX);
  void InitBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TPoint& APosition);
  void FinishBlockRects(THtmlBlock* ABloc, const TRect& AZone, const TRect& AInterieur, TPoint& APosition);
  bool NeedsBackgroundPass(const THtmlBlock* ABloc);
  void PaintBackground(THtmlBlock* ABloc, const TRect& AInterieur, size_t APremier);

private:
  void DessinerMarqueur(THtmlBlock* AItem, Integer AFinMarqueur, Integer AHaut, Integer AEcart);

  TEtatDocumentHtml& FDocument;
  TStylesHtml FStyles{FDocument};
  TPeintureHtml FPeinture{FDocument};
};
