/*
 * Checks how block nodes turn attributes and inline styles into fields, how table cells settle
 * background, padding and text style from their row and table, and how a fieldset's frame is
 * painted. Nodes are built by hand and decoded before they inherit, since a cell depends on what
 * its ancestors decoded. The frame test sets the rectangles itself instead of running a layout,
 * then reads pixels back.
 */
#include "html/ZvHtmlBlock.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

TEST_F(TEssaiNoeudsHtml, FondsEtMargesDesCellules) {
  THtmlBlock* Table = Bloc(TypeHtmlBlock::hbTable, u" cellpadding=\"5\" style=\"background-color: yellow\""_s);
  THtmlBlock* Tr = Table->AddBlockChild(TypeHtmlBlock::hbTr);
  THtmlBlock* AvecFond = Tr->AddBlockChild(TypeHtmlBlock::hbTd);
  Decoder(AvecFond, u" style=\"background-color: red\""_s);
  THtmlBlock* SansFond = Tr->AddBlockChild(TypeHtmlBlock::hbTd);
  THtmlBlock* EnTete = Tr->AddBlockChild(TypeHtmlBlock::hbTh);
  Decoder(EnTete, u" style=\"color: blue\""_s);
  THtmlBlock* TrFonce = Table->AddBlockChild(TypeHtmlBlock::hbTr);
  Decoder(TrFonce, u" style=\"background-color: navy\""_s);
  THtmlBlock* DansLigne = TrFonce->AddBlockChild(TypeHtmlBlock::hbTd);
  for (THtmlBlock* Cellule : {AvecFond, SansFond, EnTete, DansLigne})
    Cellule->InheritStyles();

  // The nearest background wins: cell, then row, then table. The table's padding of 5 is expected
  // just on the cell that also takes the table's yellow; cells coloured by themselves or by their
  // row keep 1.
  EXPECT_EQ(AvecFond->FColors[TypeFontColorStyle::fcsBkg], clRed);
  EXPECT_EQ(AvecFond->FCellPadding, 1);
  EXPECT_EQ(SansFond->FColors[TypeFontColorStyle::fcsBkg], clYellow);
  EXPECT_EQ(SansFond->FCellPadding, 5);
  EXPECT_EQ(SansFond->PaddingTop(), 5);
  EXPECT_EQ(EnTete->FColors[TypeFontColorStyle::fcsBkg], clYellow);
  // The header's own blue gives way to the theme's text colour, and its bold shows on a text child
  // once that child inherits.
  EXPECT_EQ(EnTete->FColors[TypeFontColorStyle::fcsFont], GetCouleurTexte(true));
  THtmlInLine* TexteEnTete = EnTete->AddInlineChild(TypeHtmlInLine::hiText);
  TexteEnTete->InheritStyles();
  EXPECT_TRUE(TexteEnTete->FftStyles.Contient(TFontStyle::fsBold));
  EXPECT_EQ(DansLigne->FColors[TypeFontColorStyle::fcsBkg], clNavy);
  EXPECT_EQ(DansLigne->FCellPadding, 1);

  // Without any background, a header cell falls back to the theme's grey.
  THtmlBlock* Nue = Document->AddBlockChild(TypeHtmlBlock::hbTable);
  THtmlBlock* Th = Nue->AddBlockChild(TypeHtmlBlock::hbTr)->AddBlockChild(TypeHtmlBlock::hbTh);
  Th->InheritStyles();
  EXPECT_EQ(Th->FColors[TypeFontColorStyle::fcsBkg], GetCouleurGrise());
}

TEST_F(TEssaiNoeudsHtml, ProprietesDesBlocs) {
  Document->FCnvsFontRatio = 1.5;
  // The later declaration replaces the earlier one, so the 12px height returns to 0. A comma is
  // read as the decimal mark.
  const THtmlBlock* Facteur = Bloc(TypeHtmlBlock::hbP, u" style=\"line-height: 12px; line-height: 1,5\""_s);
  EXPECT_EQ(Facteur->FLineHFactor, 1.5);
  EXPECT_EQ(Facteur->FLineHeight, 0);
  // Pixels are scaled by the font ratio, 12 × 1.5 = 18, while a percentage is kept as written.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbP, u" style=\"line-height: 12px\""_s)->FLineHeight, 18);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbP, u" style=\"line-height: 150%\""_s)->FLineHPerCent, 150);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbP, u" style=\"line-height: haut\""_s)->FLineHFactor, 0);
  EXPECT_EQ(Span(u"line-height: 12px"_s)->FLineHeight, 0);

  // A negative angle keeps its sign, and a function other than rotate leaves 0.
  const std::pair<String, Integer> Rotations[] = {
      {u"rotate(450deg)"_s, 90}, {u"rotate(1000deg)"_s, 100}, {u"rotate(-90deg)"_s, -90}, {u"scale(2)"_s, 0}};
  for (const auto& [Valeur, Angle] : Rotations)
    EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" style=\"transform: "_s + Valeur + u'"')->FTextAngle, Angle)
        << Valeur.toStdString();
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbUl, u" style=\"list-style-type: Circle\""_s)->FUlAttribute, TypeUlAttribute::Circle);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbUl, u" style=\"list-style-type: roman\""_s)->FUlAttribute, TypeUlAttribute::ulNone);
  EXPECT_EQ(THtmlContent::ParseFloat(u" 2.25"_s), 2.25);
  // Too large for a double, the number gives 0 rather than infinity, as does text that is no
  // number.
  EXPECT_EQ(THtmlContent::ParseFloat(u"1e999"_s), 0);
  EXPECT_EQ(THtmlContent::ParseFloat(u"x"_s), 0);
}

TEST_F(TEssaiBorduresHtml, CadreDUnFieldset) {
  THtmlBlock* FieldSet = Document->AddBlockChild(TypeHtmlBlock::hbFieldSet);
  FieldSet->FBorderColors.Elements.fill(clRed);
  // The frame follows the second rectangle, not the first.
  FieldSet->FRects = {Rect(0, 0, 200, 100), Rect(10, 10, 100, 60)};
  FieldSet->DrawFrame();
  // Closed, with the light line under its top in the page colour.
  EXPECT_EQ(Encre(), "10,10,100,60");
  EXPECT_EQ(Pixel(10, 30), 0xFF0000u);
  EXPECT_EQ(Pixel(50, 10), 0xFF0000u);

  // Without this, red left at (50, 60) by the first drawing would satisfy the last check on its
  // own.
  Effacer();
  THtmlBlock* Legende = FieldSet->AddBlockChild(TypeHtmlBlock::hbLegend);
  Legende->FRects = {Rect(30, 4, 60, 16)};
  FieldSet->DrawFrame();
  // The frame starts at the legend's middle and leaves a gap where the legend stands.
  EXPECT_EQ(Pixel(20, 9), 0xFF0000u);
  // x = 45 lies within the legend's 30 to 60; 20 and 80 lie on either side.
  EXPECT_EQ(Pixel(45, 9), 0xFFFFFFu);
  EXPECT_EQ(Pixel(80, 9), 0xFF0000u);
  EXPECT_EQ(Pixel(50, 60), 0xFF0000u);
}
