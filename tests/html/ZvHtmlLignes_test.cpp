/*
 * Checks how lines are recorded, aligned and broken across areas and pages. Layout runs in two
 * passes that share FDrawOptions: with doCalcSize, EndLine records one TypeLineInfo per line, and
 * without it BeginLines and NextLine replay those records so that painting shifts and stretches
 * each line. ApplyNodeFont sets the canvas font and the line size that NewLine then uses to move
 * down. OverflowsAt decides whether a span still fits, suggesting page cuts while measuring and
 * throwing at a page break while painting.
 */
#include "html/ZvHtmlLignes.h"

#include "html/DocumentHtmlEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

// The line ends at X 70 in an area 100 wide, so the cases share out 30 free pixels.
TEST_F(TEssaiNoeudsHtml, EnregistrementDesLignes) {
  const TRect Zone = Rect(0, 0, 100, 50);
  const TPoint Fin{70, 12};
  struct TCas {
    TypeHAlignment Alignement;
    Integer Mots;
    bool Finissant;
    TypeHtmlInLine Dernier;
    TypeLineInfo Attendu;
  };
  // 30 free pixels over five words: 7 after each word and one more for two of them.
  const TCas Cas[] = {{TypeHAlignment::haRight, 1, false, TypeHtmlInLine::hiText, {30, 0, 0, 0}},
                      {TypeHAlignment::haCenter, 1, false, TypeHtmlInLine::hiText, {15, 0, 0, 0}},
                      {TypeHAlignment::haJustify, 5, false, TypeHtmlInLine::hiText, {0, 7, 2, 2}},
                      {TypeHAlignment::haJustify, 1, false, TypeHtmlInLine::hiText, {}},
                      {TypeHAlignment::haJustify, 5, true, TypeHtmlInLine::hiText, {}},
                      {TypeHAlignment::haJustify, 5, false, TypeHtmlInLine::hiBr, {}}};
  // Justifying uses the gaps between words: five words have four, so 30 is 4 x 7 with 2 over. A
  // single word has no gap, and a line that ends the block or stops at a br keeps its natural
  // width.
  for (const TCas& LCas : Cas) {
    THtmlBlock* P = Document->AddBlockChild(TypeHtmlBlock::hbP);
    THtmlInLine* Dernier = P->AddInlineChild(LCas.Dernier);
    P->FHAlign = LCas.Alignement;
    P->BeginLines();
    P->FWordsCount = LCas.Mots;
    P->FEndingBlock = LCas.Finissant;
    P->EndLine(Dernier, Zone, Fin);
    ASSERT_EQ(P->FLinesInfo->size(), 1u);
    const TypeLineInfo& Ligne = P->FLinesInfo->front();
    EXPECT_EQ(std::tie(Ligne.LineOffsetX, Ligne.WordSpacingX, Ligne.LineModulo, Ligne.TmpLineModulo),
              std::tie(LCas.Attendu.LineOffsetX, LCas.Attendu.WordSpacingX, LCas.Attendu.LineModulo,
                       LCas.Attendu.TmpLineModulo))
        << int(LCas.Alignement) << ' ' << LCas.Mots;
    // EndLine clears the word count, so the next line starts counting from zero.
    EXPECT_EQ(P->FWordsCount, 0);
  }
  // Index 2 is the block of the third case, justified with five words; a second line is added to
  // it here.
  THtmlBlock* Justifie = static_cast<THtmlBlock*>(Document->ChildNodes()[2]);
  Justifie->FWordsCount = 24;
  Justifie->EndLine(nullptr, Zone, Fin);
  // TmpLineModulo is a working copy of LineModulo. Zeroed by hand here, it gets its 2 back from
  // ResetJustify, so the spare pixels can be handed out again.
  Justifie->FLinesInfo->front().TmpLineModulo = 0;
  Justifie->ResetJustify();
  EXPECT_EQ(Justifie->FLinesInfo->front().TmpLineModulo, 2);

  // Painting replays the lines in order, then zeros; measuring records them again.
  Document->FFirstOfTheLine = false;
  // Outside measuring, BeginLines keeps the two recorded lines and goes back to the first. The
  // third NextLine below is past the end and must give zeros, not read beyond the list.
  Justifie->BeginLines();
  EXPECT_EQ(Justifie->FLinesInfo->size(), 2u);
  EXPECT_EQ(Justifie->NextLine().LineOffsetX, 0);
  EXPECT_TRUE(Document->FFirstOfTheLine);
  Justifie->NextLine();
  EXPECT_EQ(Justifie->NextLine().LineOffsetX, 0);
  Document->FDrawOptions = {TypeDrawOption::doCalcSize};
  Justifie->BeginLines();
  EXPECT_TRUE(Justifie->FLinesInfo->empty());

  // A cell measures against its area, a paragraph against its content.
  THtmlBlock* Td = Document->AddBlockChild(TypeHtmlBlock::hbTd);
  THtmlBlock* P = Document->AddBlockChild(TypeHtmlBlock::hbP);
  // Both blocks have a right margin of 10. The cell's offset is 100 - 70 = 30, while the paragraph
  // takes its margin off first: 90 - 70 = 20.
  for (THtmlBlock* Bloc : {Td, P}) {
    Bloc->FHAlign = TypeHAlignment::haRight;
    Bloc->FMarginPixels[TypeBorder::bRight] = 10;
    Bloc->BeginLines();
    Bloc->EndLine(nullptr, Zone, Fin);
  }
  EXPECT_EQ(Td->FLinesInfo->front().LineOffsetX, 30);
  EXPECT_EQ(P->FLinesInfo->front().LineOffsetX, 20);
  // A block whose lines were never begun also answers with a zero offset.
  EXPECT_EQ(Document->AddBlockChild(TypeHtmlBlock::hbDiv)->NextLine().LineOffsetX, 0);
}

TEST_F(TEssaiBorduresHtml, PoliceDesNoeuds) {
  THtmlBlock* Bloc = Div(u"font-size: 12pt; font-weight: bold; color: red; background-color: #00FF00"_s);
  // ApplyNodeFont carries the node's style to the canvas and keeps the text measurements in the
  // document. It must come before anything that measures text or reads FLineSize.
  Document->ApplyNodeFont(Bloc);
  EXPECT_TRUE(Bloc->FAttrDecoded);
  EXPECT_EQ(Canvas().Font().GetSize(), 12);
  EXPECT_EQ(Canvas().Font().GetStyle(), TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(Canvas().Font().GetName(), u"Arial"_s);
  EXPECT_EQ(Canvas().Font().GetColor(), clRed);
  EXPECT_EQ(Canvas().Brush().GetStyle(), TBrushStyle::bsSolid);
  EXPECT_EQ(Document->FCouleurFondCourante, clLime);
  // The reference size is that of a space in the font just set; its height becomes the line size.
  EXPECT_EQ(Document->FCurrTxtSize, Canvas().TextExtent(u" "_s));
  EXPECT_EQ(Document->FLineSize, Document->FCurrTxtSize.cy);
  // The document has no background of its own, so the brush goes back to clear instead of keeping
  // the div's lime, and the size returns to the base of 8.
  Document->ApplyNodeFont(Document.Get());
  EXPECT_EQ(Canvas().Brush().GetStyle(), TBrushStyle::bsClear);
  EXPECT_EQ(Canvas().Font().GetSize(), 8);

  struct TCas {
    Integer Taille;
    TypeParamUnit Unite;
    Integer Delta;
    bool Imposee;
    bool Forcee;
    Integer Attendue;
  };
  // Sizes start from the base of 8 points: 8 + 2 = 10, and 16 px x 72 / 96 = 12 pt. A forced font
  // size ignores the node's 12 pt and gives 8 + 1 = 9, unless the node overrides it: 12 + 1 = 13.
  // A result under 1, such as 8 - 20, is raised to 1.
  const TCas Cas[] = {
      {0, TypeParamUnit::puNotDefined, 2, false, false, 10}, {12, TypeParamUnit::puPt, 0, false, false, 12},
      {16, TypeParamUnit::puPx, 0, false, false, 12},        {12, TypeParamUnit::puPt, 1, false, true, 9},
      {12, TypeParamUnit::puPt, 1, true, true, 13},          {0, TypeParamUnit::puNotDefined, -20, false, false, 1}};
  for (const TCas& LCas : Cas) {
    THtmlInLine* Span = Document->AddInlineChild(TypeHtmlInLine::hiSpan);
    Span->FftSize = LCas.Taille;
    Span->FFtUnit = LCas.Unite;
    Span->FDeltaFtSize = LCas.Delta;
    Span->FOverrideFtSize = LCas.Imposee;
    Document->FDrawOptions = LCas.Forcee ? TypeDrawOptions{TypeDrawOption::doForceFontSize} : TypeDrawOptions{};
    EXPECT_EQ(Document->EffectiveFontSize(Span), LCas.Attendue) << LCas.Taille << ' ' << LCas.Delta;
  }
  Document->FDrawOptions = {};
  // Zoom applies to the base size too: 8 x 2 = 16.
  Document->ZoomFactor = 2;
  EXPECT_EQ(Document->EffectiveFontSize(Document.Get()), 16);
}

TEST_F(TEssaiBorduresHtml, NouvellesLignes) {
  TPossede<THtmlDocument> Vide(new THtmlDocument);
  // With no line size yet there is nothing to advance by, so this throws. Once it is set, the
  // extra room above and below inputs is added: 10 + 2 + 3.
  EXPECT_LEVE(Vide->CurrentLineHeight(), EContentException, u"Null content !"_s);
  Vide->FLineSize = 10;
  Vide->FIncreaseLineInputTop = 2;
  Vide->FIncreaseLineInputBottom = 3;
  EXPECT_EQ(Vide->CurrentLineHeight(), 15);

  Document->LineSpacingPx = 3;
  THtmlBlock* P = Div(u"line-height: 20px"_s);
  THtmlBlock* Libre = Div(String());
  const TRect Zone = Rect(0, 0, 200, 100);
  Document->ApplyNodeFont(Libre);
  const Integer Hauteur = Document->FLineSize;
  TPoint Position{50, 0};
  Integer MaxX = 0;
  Document->FFirstOfTheLine = false;
  ASSERT_TRUE(Document->NewLine(Zone, Position, MaxX));
  // A new line goes back to the left edge and down by the font height plus the line spacing.
  EXPECT_EQ(Position, (TPoint{0, Hauteur + 3}));
  EXPECT_TRUE(Document->FIgnoreSpace && Document->FFirstOfTheLine);
  EXPECT_EQ(Document->FLineSize, 0);
  // NewLine has just reset FLineSize to 0, so the font is applied again before the next line.
  Document->ApplyNodeFont(P);
  Position = TPoint{50, 0};
  ASSERT_TRUE(Document->NewLine(Zone, Position, MaxX));
  // A fixed line-height replaces both the font height and the 3 pixels of spacing.
  EXPECT_EQ(Position.Y, 20);
  // Already at the start of a line, so EnsureLineStart succeeds without moving; otherwise an empty
  // line would appear.
  EXPECT_TRUE(Document->EnsureLineStart(Zone, Position, MaxX));
  EXPECT_EQ(Position.Y, 20);
  // A line that does not fit leaves the position where it was.
  Position = TPoint{50, 90};
  // Only 10 pixels remain below Y 90, too few for this block's 20-pixel line.
  EXPECT_FALSE(Document->NewLine(Zone, Position, MaxX));
  EXPECT_EQ(Position.Y, 90);
  EXPECT_TRUE(Document->FSizeOverflow);

  // In a right-aligned block, measuring records the line and painting starts the next at its offset.
  THtmlBlock* Droite = Div(u"text-align: right"_s);
  Document->FCurrInline = Droite->AddInlineChild(TypeHtmlInLine::hiText);
  Document->FDrawOptions = {TypeDrawOption::doCalcSize};
  Droite->BeginLines();
  Position = TPoint{150, 0};
  // The line ends at X 150 in an area 200 wide, so measuring records an offset of 50.
  ASSERT_TRUE(Document->NewLine(Zone, Position, MaxX));
  Document->FDrawOptions = {};
  Droite->BeginLines();
  Position = TPoint{150, 0};
  ASSERT_TRUE(Document->NewLine(Zone, Position, MaxX));
  EXPECT_EQ(Position.X, 50);
  // MaxX is 50 although lines were left at X 150, so it does not record where a line ended.
  EXPECT_EQ(MaxX, 50);

  // The mark climbs from the node through its block to the document; the sibling block P is not
  // touched.
  THtmlDocument::MarkNotFullyVisible(Document->FCurrInline);
  EXPECT_FALSE(Droite->FFullyVisible || Document->FFullyVisible);
  EXPECT_TRUE(P->FFullyVisible);
}

TEST_F(TEssaiNoeudsHtml, CoupuresDePages) {
  // A span that ends exactly on the bottom edge still fits.
  EXPECT_TRUE(Document->OverflowsAt(0, 50, Rect(0, 0, 100, 40)));
  EXPECT_FALSE(Document->OverflowsAt(0, 40, Rect(0, 0, 100, 40)));

  // Measuring suggests a cut where a span would cross a page, not again within the page after it.
  const TRect Zone = Rect(0, 0, 100, 65535);
  Document->FDrawOptions = {TypeDrawOption::doMultiPages, TypeDrawOption::doCalcSize};
  Document->SetPagesHeights({}, 100);
  // With pages of 100, 10-90 fits. 90-110 would cross 100, so a cut is suggested at 90 and the
  // page now runs to 190. 120-150 is inside it, and 180-200 crosses 190, which gives the cut at
  // 180. None of them is reported as an overflow.
  for (const auto& [Debut, Fin] : {std::pair{10, 90}, {90, 110}, {120, 150}, {180, 200}})
    EXPECT_FALSE(Document->OverflowsAt(Debut, Fin, Zone));
  EXPECT_EQ(Document->SuggestedCuts(), (std::vector<Integer>{90, 180}));
  EXPECT_EQ(Document->FCurrentCut, 180);

  // Painting stops at the first break and goes to the next page.
  Document->FDrawOptions = {TypeDrawOption::doMultiPages};
  Document->SetPagesHeights({100, 100}, 0);
  EXPECT_FALSE(Document->OverflowsAt(10, 90, Zone));
  EXPECT_LEVE(Document->OverflowsAt(90, 110, Zone), EMultiPageException, u"new page !"_s);
  // The index has already moved on when the exception arrives, so the caller can paint again for
  // the next page.
  EXPECT_EQ(Document->PageIndex(), 1);
  // After the break, further spans are let through, even one of several pages, until FPageBreak is
  // lowered.
  EXPECT_FALSE(Document->OverflowsAt(90, 500, Zone));
  Document->FPageBreak = false;
  Document->FPageIndex = 2;
  // Two page heights were given, so index 2 is past the end and is refused with its own message.
  EXPECT_LEVE(Document->OverflowsAt(0, 10, Zone), EMultiPageException, u"Index page incorrect !"_s);
}
