/*
 * Pins down how CSS declarations in a style attribute become fields of inline nodes, and how a
 * property is found by name. Most checks build a span from one style string and read a single
 * field, so each shows which spellings, units and defaults are accepted. Declarations apply in
 * order, and depending on the property a later one replaces, resets or adds to an earlier one.
 */
#include "html/ZvHtmlCss.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

TEST_F(TEssaiNoeudsHtml, ProprietesCss) {
  // Set before the spans are built, because the pixel lengths expected below include this ratio.
  Document->FCnvsFontRatio = 1.5;
  // With a blank before the semicolon the colour is not taken, and the document's font colour
  // remains.
  EXPECT_EQ(Span(u"color: red ;"_s)->FColors[TypeFontColorStyle::fcsFont], Document->FFontColor);
  EXPECT_EQ(Span(u"color:#00FF00"_s)->FColors[TypeFontColorStyle::fcsFont], clLime);
  EXPECT_EQ(Span(u"background-color: nulle"_s)->FColors[TypeFontColorStyle::fcsBkg], clNone);

  const THtmlInLine* Marge = Span(u"margin: 5px 10px"_s);
  // Two values fill the first two entries and leave the others at 0. Scaled lengths lose their
  // fraction: 5 × 1.5 = 7.5 gives 7, and 10 × 1.5 gives 15.
  EXPECT_EQ(Marge->FMarginPixels, (TBorderPixels{{7, 15, 0, 0}}));
  EXPECT_EQ(Span(u"margin: 10%"_s)->FMarginPerCent, Rect(10, 10, 10, 10));
  // A bare number is accepted here and is not scaled, unlike for width below.
  EXPECT_EQ(Span(u"margin-left: 8"_s)->FMarginPixels[TypeBorder::bLeft], 8);
  // 4pt is 4 × 96 / 72 = 5.33 pixels, and times 1.5 that makes 8.
  EXPECT_EQ(Span(u"padding-bottom: 4pt"_s)->FPaddingPixels[TypeBorder::bBottom], 8);
  // Width needs a known unit joined to its number: a bare 8, a detached px and em all leave 0.
  EXPECT_EQ(Span(u"width: 8"_s)->FWidth, 0);
  EXPECT_EQ(Span(u"width: 8 px"_s)->FWidth, 0);
  EXPECT_EQ(Span(u"width: 8em"_s)->FWidth, 0);
  EXPECT_EQ(Span(u"width: 50%"_s)->FWidthPerCent, 50);
  // The sign is dropped: 4 × 1.5 = 6.
  EXPECT_EQ(Span(u"width: -4px"_s)->FWidth, 6);

  const THtmlInLine* Bordure = Span(u"border: 1px solid red"_s);
  EXPECT_EQ(Bordure->FBorderPixels, (TBorderPixels{{1, 1, 1, 1}}));
  EXPECT_EQ(Bordure->FBorderColors[TypeBorder::bRight], clRed);
  EXPECT_EQ(Bordure->FBorderStyles[TypeBorder::bBottom], TPenStyle::psSolid);
  // A border without a width clears what the earlier one set: no pixels, a clear pen and no
  // colour, although solid and red are given.
  const THtmlInLine* SansLargeur = Span(u"border: 1px dotted blue; border: solid red"_s);
  EXPECT_EQ(SansLargeur->FBorderPixels, TBorderPixels{});
  EXPECT_EQ(SansLargeur->FBorderStyles[TypeBorder::bTop], TPenStyle::psClear);
  EXPECT_EQ(SansLargeur->FBorderColors[TypeBorder::bTop], clNone);
  EXPECT_EQ(Span(u"border-top: dashed"_s)->FBorderStyles[TypeBorder::bTop], TPenStyle::psClear);
  // The width is lost to the blank before the semicolon, yet the side still gets the default solid
  // pen and the theme's frame colour, unlike the dashed side above.
  const THtmlInLine* Haut = Span(u"border-top: 2px ;"_s);
  EXPECT_EQ(Haut->FBorderPixels[TypeBorder::bTop], 0);
  EXPECT_EQ(Haut->FBorderStyles[TypeBorder::bTop], TPenStyle::psSolid);
  EXPECT_EQ(Haut->FBorderColors[TypeBorder::bTop], GetCouleurCadre());
  // Style, width and colour may come in another order.
  const THtmlInLine* Gauche = Span(u"border-left: dashed 4px rgb(0,0,255)"_s);
  EXPECT_EQ(Gauche->FBorderPixels[TypeBorder::bLeft], 6);
  EXPECT_EQ(Gauche->FBorderStyles[TypeBorder::bLeft], TPenStyle::psDash);
  EXPECT_EQ(Gauche->FBorderColors[TypeBorder::bLeft], clBlue);
  EXPECT_EQ(Span(u"border-radius: 4"_s)->FBorderRadius, 4);
  const THtmlInLine* Contour = Span(u"outline: 2px dotted green"_s);
  EXPECT_EQ(Contour->FOutlineStyles[TypeBorder::bTop], TPenStyle::psDot);
  EXPECT_EQ(Contour->FOutlinePixels[TypeBorder::bLeft], 3);

  EXPECT_TRUE(Span(u"font-weight: 700"_s)->FftStyles.Contient(TFontStyle::fsBold));
  // The later weight also takes back the bold that the first one set.
  const THtmlInLine* Normal = Inline(TypeHtmlInLine::hiSpan, u" style=\"font-weight: bold; font-weight: 400\""_s);
  EXPECT_EQ(Normal->FFontWeight, TypeFontWeight::fwNormal);
  EXPECT_FALSE(Normal->FftStyles.Contient(TFontStyle::fsBold));
  // Points are stored as written along with their unit, whereas 10px below becomes 15.
  const THtmlInLine* Taille = Span(u"font-size: 12pt"_s);
  EXPECT_EQ(Taille->FftSize, 12);
  EXPECT_EQ(Taille->FFtUnit, TypeParamUnit::puPt);
  // A percentage is ignored: the size stays the one inherited from the document.
  EXPECT_EQ(Span(u"font-size: 120%"_s)->FftSize, Document->FftSize);
  EXPECT_EQ(Span(u"font-size: 10px"_s)->FftSize, 15);
  EXPECT_EQ(Span(u"font-size: x-large"_s)->FDeltaFtSize, 3);
  // The smaller keyword lowers the step left by large instead of replacing it: one below x-large's
  // 3 is 2, less one is 1.
  EXPECT_EQ(Span(u"font-size: large; font-size: smaller"_s)->FDeltaFtSize, 1);
  // The first family is kept, without its quotes and in lower case.
  EXPECT_EQ(Span(u"font-family: 'Segoe UI', Arial"_s)->FftName, u"segoe ui"_s);

  // Decorations add up across declarations, until none empties the set.
  const THtmlInLine* Decore = Span(u"text-decoration: underline; text-decoration: line-through"_s);
  EXPECT_EQ(Decore->FftStyles, (TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut}));
  EXPECT_EQ(Decore->FTextDeco,
            (TypeTextDecorations{TypeTextDecoration::tdUnderline, TypeTextDecoration::tdLineThrough}));
  EXPECT_TRUE(Span(u"text-decoration: underline; text-decoration: none"_s)->FftStyles.EstVide());
  EXPECT_EQ(Span(u"text-align: CENTER"_s)->FHAlign, TypeHAlignment::haCenter);
  EXPECT_EQ(Span(u"overflow: hidden; white-space: nowrap; text-overflow: ellipsis"_s)->FOverflowAttribute,
            TypeOverflowAttribute::oaHidden);
  EXPECT_EQ(Span(u"overflow: scroll"_s)->FOverflowAttribute, TypeOverflowAttribute::oaInherit);

  // The offsets are not scaled by the 1.5 ratio, and the colour defaults to black.
  const THtmlInLine* Ombre = Span(u"text-shadow: 2px 3px"_s);
  EXPECT_EQ(Ombre->FShadowText, TypeOnOffNot::SetOn);
  EXPECT_EQ(Ombre->FShadowSize, (TSize{2, 3}));
  EXPECT_EQ(Ombre->FShadowClr, clBlack);
  // Blanks inside the parentheses must not split the colour into several values.
  EXPECT_EQ(Span(u"text-shadow: 1px 1px rgb(255, 0, 0)"_s)->FShadowClr, clRed);
  EXPECT_EQ(Span(u"text-shadow: 1px none"_s)->FShadowText, TypeOnOffNot::SetOff);
}

TEST(ZvHtmlCss, TableDesProprietes) {
  // The first, inner and last names find their own entries; a name is exact, before the first or after the
  // last finds nothing.
  for (const char16_t* Nom :
       {u"background-color", u"border", u"border-bottom", u"margin-top", u"white-space", u"width"}) {
    const TProprieteCss* Propriete = ChercherProprieteCss(QStringView(Nom));
    ASSERT_NE(Propriete, nullptr) << QStringView(Nom).toString().toStdString();
    // Compares the names too, since a non-null result could still be a neighbouring entry.
    EXPECT_EQ(QStringView(Propriete->Nom), QStringView(Nom));
  }
  // The last one sorts between border and border-bottom, so it would expose a match on a mere
  // prefix.
  for (const char16_t* Nom : {u"", u"a", u"zzz", u"Color", u" color", u"colour", u"border-"})
    EXPECT_EQ(ChercherProprieteCss(QStringView(Nom)), nullptr) << QStringView(Nom).toString().toStdString();
  EXPECT_TRUE(ChercherProprieteCss(u"transform")->BlocsSeuls);
  EXPECT_FALSE(ChercherProprieteCss(u"color")->BlocsSeuls);
}
