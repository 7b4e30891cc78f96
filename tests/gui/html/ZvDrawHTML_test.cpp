/*
 * Exercises the HTML document of the interface, from the attributes of one tag to painted pixels.
 * AffecterHTML takes a source, PrepareDocument turns it into a tree of block and inline nodes, and
 * Draw lays the tree out and leaves the nodes' places in FRects. Some tests skip the parser and
 * build nodes straight on the document; others compare a text dump of the tree or of the layout,
 * or read pixels back from a canvas. Giving a new source rebuilds the tree, so nodes have to be
 * fetched again after it.
 */
#include "gui/html/ZvDrawHTML.h"

#include "gui/fondation/CouleursTheme.h"
#include "gui/images/I_GestionCacheImages.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "plateforme/Possession.h"
#include "vcl/formes/Screen.h"

#include "support/CanvasEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds nodes by hand on an empty document, so that a test sees the effect of attributes and
// inheritance without the parser in between. The nodes hang under the document itself unless a
// test adds them to another node.
class TEssaiNoeudsHtml : public ::testing::Test {
protected:
  TPossede<THtmlDocument> Document{new THtmlDocument};

  // The node of a tag whose attribute text follows the tag name.
  THtmlInLine* Inline(TypeHtmlInLine AKind, const String& AAttributs) {
    // The node is attached before its attributes are decoded: what it copies from its parent and
    // the defaults of its kind are in place first, and the attribute text then writes over them.
    THtmlInLine* Noeud = Document->AddInlineChild(AKind);
    Decoder(Noeud, AAttributs);
    return Noeud;
  }
  THtmlBlock* Bloc(TypeHtmlBlock AKind, const String& AAttributs) {
    THtmlBlock* Noeud = Document->AddBlockChild(AKind);
    Decoder(Noeud, AAttributs);
    return Noeud;
  }
  static void Decoder(THtmlContent* ANoeud, const String& AAttributs) {
    // The decoder works on a pair of pointers: the first character after the tag name and the
    // closing ">". That is why a ">" is added here and the end is the last character, not one past
    // it. The local string keeps the characters alive during the call.
    const String Texte = AAttributs + u'>';
    DecodeTagAttributes(ANoeud, Texte.constData(), Texte.constData() + Texte.size() - 1);
  }
  // AStyle is put between double quotes, so it must not contain any: a quote inside would end the
  // attribute early. Font names are therefore written in single quotes.
  THtmlInLine* Span(const String& AStyle) { return Inline(TypeHtmlInLine::hiSpan, u" style=\""_s + AStyle + u'"'); }
};

}  // namespace

TEST_F(TEssaiNoeudsHtml, AjoutDEnfantsEtRefus) {
  THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  THtmlInLine* A = Div->AddInlineChild(TypeHtmlInLine::hiA);
  THtmlInLine* Texte = A->AddInlineChild(TypeHtmlInLine::hiText);
  EXPECT_EQ(A->Parent(), Div);
  EXPECT_EQ(Texte->Document(), Document.Get());
  EXPECT_EQ(Texte->ParentBlock(), Div);
  EXPECT_EQ(Div->ParentBlock(), Document.Get());
  // The document keeps a flat list of its nodes besides the tree; it holds the descendants in the
  // order they were added, without the document itself.
  EXPECT_EQ(Document->Noeuds(), (std::vector<THtmlContent*>{Div, A, Texte}));
  EXPECT_LEVE(Texte->AddInlineChild(TypeHtmlInLine::hiSpan), Exception, u"Ajout noeud interdit !"_s);

  // A node built on its own belongs to no document and so has none to pass to a child. The refusal
  // differs from that of a text run, which belongs to a document but takes no children.
  TPossede<THtmlInLine> Orphelin(new THtmlInLine(TypeHtmlInLine::hiSpan));
  EXPECT_LEVE(Orphelin->AddInlineChild(TypeHtmlInLine::hiText), Exception, u"Impossible d'affecter un document !"_s);

  // The parent's alignment and link go to the child.
  Div->FHAlign = TypeHAlignment::haRight;
  A->FURL = u"x"_s;
  EXPECT_EQ(Div->AddInlineChild(TypeHtmlInLine::hiSpan)->FHAlign, TypeHAlignment::haRight);
  EXPECT_EQ(A->AddInlineChild(TypeHtmlInLine::hiB)->FURL, u"x"_s);
}

TEST_F(TEssaiNoeudsHtml, ProfondeurBornee) {
  THtmlContent* Noeud = Document.Get();
  for (Integer I = 0; I < ProfondeurMaxHtml; ++I)
    Noeud = Noeud->AddInlineChild(TypeHtmlInLine::hiSpan);
  // The document counts as depth 0, so this many nested spans reach exactly the bound. A span
  // normally accepts children; here the depth alone makes it refuse, even for a text run.
  EXPECT_EQ(Noeud->Profondeur(), ProfondeurMaxHtml);
  EXPECT_FALSE(Noeud->CanAddChild());
  EXPECT_LEVE(Noeud->AddInlineChild(TypeHtmlInLine::hiText), Exception, u"Ajout noeud interdit !"_s);
}

TEST_F(TEssaiNoeudsHtml, TypesEtDefautsParGenre) {
  TypeHtmlBlock Bloc{};
  TypeHtmlInLine Genre{};
  // The lookup by name wants the exact lower-case name: "DIV" and "span " with a trailing blank
  // are both unknown. Lowering and trimming are up to the caller.
  EXPECT_TRUE(THtmlBlock::FindBlockType(u"blockquote"_s, Bloc));
  EXPECT_EQ(Bloc, TypeHtmlBlock::hbBlockquote);
  EXPECT_FALSE(THtmlBlock::FindBlockType(u"DIV"_s, Bloc));
  EXPECT_TRUE(THtmlBlock::FindInLineType(u"pelmfont"_s, Genre));
  EXPECT_EQ(Genre, TypeHtmlInLine::hiPelmFont);
  EXPECT_FALSE(THtmlBlock::FindInLineType(u"span "_s, Genre));

  const THtmlBlock* H2 = Document->AddBlockChild(TypeHtmlBlock::hbH2);
  // Heading sizes are steps added to the inherited size, not sizes of their own: 6 for a level-2
  // heading, 8 for a level-1 one in the inheritance test below.
  EXPECT_EQ(H2->FDeltaFtSize, 6);
  EXPECT_EQ(H2->FftStyles, TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(Document->AddBlockChild(TypeHtmlBlock::hbTh)->FHAlign, TypeHAlignment::haCenter);
  const THtmlBlock* FieldSet = Document->AddBlockChild(TypeHtmlBlock::hbFieldSet);
  // The four values stand for top, right, bottom and left, so a fieldset has no right padding by
  // default.
  EXPECT_EQ(FieldSet->FPaddingPixels, (TBorderPixels{{7, 0, 7, 7}}));
  EXPECT_EQ(FieldSet->FBorderColors[TypeBorder::bLeft], GetCouleurCadre());
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiMark)->FColors[TypeFontColorStyle::fcsBkg], clYellow);
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiKbd)->FftName, u"Courier New"_s);
  // An input is a leaf and keeps out of font colour inheritance; InheritStyles relies on the
  // latter further down.
  const THtmlInLine* Input = Document->AddInlineChild(TypeHtmlInLine::hiInput);
  EXPECT_FALSE(Input->CanAddChild());
  EXPECT_FALSE(Input->InheritsFontColor());
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiCite)->FFontStyle, TypeFontStyle::ftsItalic);
  Document->FUrlType = TypeUrlType::utDefaultClair;
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiA)->FUrlType, TypeUrlType::utDefaultClair);
  // The kind's alignment wins over the one copied from the parent.
  Document->FVAlign = TypeVAlignment::vaAlignCenter;
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiSub)->FVAlign, TypeVAlignment::vaAlignBottom);
}

TEST_F(TEssaiNoeudsHtml, DecodageDesAttributs) {
  // An unquoted value, or one in single quotes, ends the decoding of the tag.
  for (const String& Valeur : {u"=2"_s, u"='2'"_s}) {
    const THtmlBlock* Td = Bloc(TypeHtmlBlock::hbTd, u" id=\"c\" colspan"_s + Valeur + u" rowspan=\"3\""_s);
    EXPECT_EQ(Td->FId, u"c"_s);
    // The 0 shows that "rowspan" was not reached, whereas "id", which stands before the faulty
    // attribute, was kept.
    EXPECT_EQ(Td->FRowSpan, 0);
  }
  // The sign of a span count is dropped: -4 is read as 4.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbTd, u" colspan=\"1\" rowspan=\"-4\""_s)->FRowSpan, 4);
  // Spaces around "=": the name is read alone and the decoding goes on.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbTd, u" colspan = \"2\" ID=\"x\""_s)->FId, u"x"_s);

  // "checked" is searched as a separate word in the raw attribute text, in any case, not as an
  // attribute of its own. Inside another value it therefore counts when blanks surround it ("a
  // checked b"), but not when it touches the quotes. A following "/" also ends the word.
  const std::tuple<String, bool> Coches[] = {{u" data=\"a checked b\""_s, true},
                                             {u" data=\"checked\""_s, false},
                                             {u" checked"_s, true},
                                             {u" checked/"_s, true},
                                             {u" CHECKED disabled"_s, true}};
  for (const auto& [Attributs, Coche] : Coches)
    EXPECT_EQ(Inline(TypeHtmlInLine::hiInput, Attributs)->FChecked, Coche) << Attributs.toStdString();
  // "down", in contrast, needs a value: the bare word leaves the flag off.
  EXPECT_FALSE(Inline(TypeHtmlInLine::hiInput, u" down"_s)->FDown);
  EXPECT_TRUE(Inline(TypeHtmlInLine::hiInput, u" down=\"1\""_s)->FDown);

  // One tag covers the tolerant readings: blanks at the start of a value are dropped ("  v" gives
  // "v"), a size without digits gives 0, a negative length loses its sign (-7 gives 7), and a bare
  // "hidden" at the end of the tag still counts.
  const THtmlInLine* Input = Inline(
      TypeHtmlInLine::hiInput, u" type=\"checkbox\" name=\"n\" value=\"  v\" size=\"x\" maxlength=\"-7\" hidden"_s);
  EXPECT_EQ(Input->FInputType, TypeInputAttribute::iaCheckbox);
  EXPECT_EQ(Input->FName, u"n"_s);
  EXPECT_EQ(Input->FValue, u"v"_s);
  EXPECT_EQ(Input->FInputSize, 0);
  EXPECT_EQ(Input->FMaxLength, 7);
  EXPECT_TRUE(Input->FHidden);

  // The case of the letter chooses the numbering of an ordered list. An unknown bullet name does
  // not fail, it gives ulNone.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbOl, u" type=\"A\""_s)->FOlAttribute, TypeOlAttribute::ABCUpper);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbUl, u" type=\"square\""_s)->FUlAttribute, TypeUlAttribute::Square);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbUl, u" type=\"carré\""_s)->FUlAttribute, TypeUlAttribute::ulNone);

  // In an address "&amp;" and "&lt;" are decoded but "&quot;" stays as written, so
  // "a?b=1&amp;c=&quot;&lt;" becomes "a?b=1&c=&quot;<". The class "over" makes a roll-over link,
  // which has no underline at rest.
  const THtmlInLine* Lien = Inline(TypeHtmlInLine::hiA, u" href=\"a?b=1&amp;c=&quot;&lt;\" class=\"over\""_s);
  EXPECT_EQ(Lien->FURL, u"a?b=1&c=&quot;<"_s);
  EXPECT_EQ(Lien->FUrlType, TypeUrlType::utRollOver);
  EXPECT_FALSE(Lien->FftStyles.Contient(TFontStyle::fsUnderline));

  // A "border" attribute sets the four sides at once with its sign dropped, and gives them a solid
  // line without any style being asked for. The title comes back with its entities decoded.
  const THtmlBlock* Cadre =
      Bloc(TypeHtmlBlock::hbTable, u" border=\"-2\" cellpadding=\"4\" tag=\"12\" title=\"&lt;t&gt;\""_s);
  EXPECT_EQ(Cadre->FBorderPixels, (TBorderPixels{{2, 2, 2, 2}}));
  EXPECT_EQ(Cadre->FBorderStyles[TypeBorder::bTop], TPenStyle::psSolid);
  EXPECT_EQ(Cadre->FCellPadding, 4);
  EXPECT_EQ(Cadre->FNodeTag, 12);
  EXPECT_EQ(Cadre->Title(), u"<t>"_s);

  String Classe;
  // The handler receives the class name as written, which lets the program apply its own styles to
  // the node.
  Document->OnDecodeClass = [&Classe](const String& AClasse, THtmlContent*) { Classe = AClasse; };
  Bloc(TypeHtmlBlock::hbDiv, u" class=\"k\""_s);
  EXPECT_EQ(Classe, u"k"_s);
}

TEST_F(TEssaiNoeudsHtml, ValeursMalFormeesIgnorees) {
  // A bad "tag" or colour value is dropped with its attribute; the attributes after it still apply.
  const THtmlBlock* Div =
      Bloc(TypeHtmlBlock::hbDiv, u" tag=\"douze\" style=\"color: rgb(99999999999,0,0); width: 5px\" id=\"suite\""_s);
  EXPECT_EQ(Div->FNodeTag, 0);
  // The first component is too large for a number, so the whole colour is refused and the node
  // keeps the document's font colour. The declarations of one style are independent: "width" after
  // it still applies.
  EXPECT_EQ(Div->FColors[TypeFontColorStyle::fcsFont], Document->FFontColor);
  EXPECT_EQ(Div->FWidth, 5);
  EXPECT_EQ(Div->FId, u"suite"_s);
  // Without the program's table, "tobject" names nothing, whatever its value.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" tobject=\"$12345678\""_s)->FNodeData, nullptr);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" tobject=\"zz\" id=\"x\""_s)->FId, u"x"_s);
}

TEST_F(TEssaiNoeudsHtml, ObjetsDuProgramme) {
  TPossede<THtmlDocument> Objet(new THtmlDocument);
  TTableObjetsHtml Table;
  // The markup carries a key handed out by the table, not an object. Declaring the same object
  // again must give the same key, and a key that was not handed out, or that lost its first
  // character, finds nothing.
  const String Valeur = Table.Declarer(Objet.Get());
  EXPECT_EQ(Table.Declarer(Objet.Get()), Valeur);
  EXPECT_EQ(Table.Chercher(Valeur), Objet.Get());
  EXPECT_EQ(Table.Chercher(u"$FFFF"_s), nullptr);
  EXPECT_EQ(Table.Chercher(Valeur.mid(1)), nullptr);

  // From here the document resolves "tobject" through this table only. A number that looks like an
  // address but was not declared gives a null pointer; it is not turned into one.
  Document->SetObjetsProgramme(&Table);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" tobject=\""_s + Valeur + u'"')->FNodeData, Objet.Get());
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" tobject=\"$7FFF0000\""_s)->FNodeData, nullptr);
}

TEST_F(TEssaiNoeudsHtml, StyleSelonLeGenre) {
  // These kinds ignore their "style" attribute altogether, which shows in a width left at 0. The
  // same holds for the blocks of the second loop, while the inline "pre" does read its style.
  const TypeHtmlInLine SansStyle[] = {TypeHtmlInLine::hiB,    TypeHtmlInLine::hiI,   TypeHtmlInLine::hiStrong,
                                      TypeHtmlInLine::hiEm,   TypeHtmlInLine::hiSub, TypeHtmlInLine::hiSup,
                                      TypeHtmlInLine::hiText, TypeHtmlInLine::hiBr,  TypeHtmlInLine::hiOption};
  for (const TypeHtmlInLine Genre : SansStyle)
    EXPECT_EQ(Inline(Genre, u" style=\"width: 5px\""_s)->FWidth, 0) << int(Genre);
  for (const TypeHtmlBlock Genre : {TypeHtmlBlock::hbHead, TypeHtmlBlock::hbMeta, TypeHtmlBlock::hbScript,
                                    TypeHtmlBlock::hbLink, TypeHtmlBlock::hbCaption})
    EXPECT_EQ(Bloc(Genre, u" style=\"width: 5px\""_s)->FWidth, 0) << int(Genre);
  EXPECT_EQ(Inline(TypeHtmlInLine::hiPre, u" style=\"width: 5px\""_s)->FWidth, 5);
  // Names are lowered and trimmed; a declaration without ":" is dropped.
  const THtmlInLine* Noeud = Span(u" WIDTH : 6px;height;HEIGHT:7PX"_s);
  // "WIDTH " with its capitals and its trailing blank is recognised as "width" and gives 6.
  EXPECT_EQ(Noeud->FWidth, 6);
  EXPECT_EQ(Noeud->FHeight, 0);
}

TEST_F(TEssaiNoeudsHtml, ProprietesCss) {
  // The ratio makes scaling visible in all that follows: pixel lengths are multiplied by 1.5 and
  // cut to a whole number, while numbers without a unit, where they are accepted, stay as written.
  Document->FCnvsFontRatio = 1.5;
  // The blank before ";" stays in the value, so "red " is not a known colour and the document's
  // font colour remains. An unknown background gives clNone instead.
  EXPECT_EQ(Span(u"color: red ;"_s)->FColors[TypeFontColorStyle::fcsFont], Document->FFontColor);
  EXPECT_EQ(Span(u"color:#00FF00"_s)->FColors[TypeFontColorStyle::fcsFont], clLime);
  EXPECT_EQ(Span(u"background-color: nulle"_s)->FColors[TypeFontColorStyle::fcsBkg], clNone);

  const THtmlInLine* Marge = Span(u"margin: 5px 10px"_s);
  // Two values fill the top and the right only: 5 x 1.5 = 7.5, cut to 7, and 10 x 1.5 = 15. A
  // single value, as the 10% below, goes to the four sides.
  EXPECT_EQ(Marge->FMarginPixels, (TBorderPixels{{7, 15, 0, 0}}));
  EXPECT_EQ(Span(u"margin: 10%"_s)->FMarginPerCent, Rect(10, 10, 10, 10));
  EXPECT_EQ(Span(u"margin-left: 8"_s)->FMarginPixels[TypeBorder::bLeft], 8);
  // Points are first turned into pixels at 96 per inch, then scaled: 4 pt x 96 / 72 x 1.5 = 8.
  EXPECT_EQ(Span(u"padding-bottom: 4pt"_s)->FPaddingPixels[TypeBorder::bBottom], 8);
  // A width needs a unit that is known and stands right after the digits; without it the
  // declaration is ignored, unlike the margin above, which accepts a bare 8.
  EXPECT_EQ(Span(u"width: 8"_s)->FWidth, 0);
  EXPECT_EQ(Span(u"width: 8 px"_s)->FWidth, 0);
  EXPECT_EQ(Span(u"width: 8em"_s)->FWidth, 0);
  EXPECT_EQ(Span(u"width: 50%"_s)->FWidthPerCent, 50);
  // The sign is dropped before scaling: 4 x 1.5 = 6.
  EXPECT_EQ(Span(u"width: -4px"_s)->FWidth, 6);

  const THtmlInLine* Bordure = Span(u"border: 1px solid red"_s);
  EXPECT_EQ(Bordure->FBorderPixels, (TBorderPixels{{1, 1, 1, 1}}));
  EXPECT_EQ(Bordure->FBorderColors[TypeBorder::bRight], clRed);
  EXPECT_EQ(Bordure->FBorderStyles[TypeBorder::bBottom], TPenStyle::psSolid);
  // The later "border" replaces the earlier one as a whole. Having no width, it clears width,
  // style and colour together instead of keeping the 1px of the first.
  const THtmlInLine* SansLargeur = Span(u"border: 1px dotted blue; border: solid red"_s);
  EXPECT_EQ(SansLargeur->FBorderPixels, TBorderPixels{});
  EXPECT_EQ(SansLargeur->FBorderStyles[TypeBorder::bTop], TPenStyle::psClear);
  EXPECT_EQ(SansLargeur->FBorderColors[TypeBorder::bTop], clNone);
  // A style without a width draws nothing, for one side as for all four.
  EXPECT_EQ(Span(u"border-top: dashed"_s)->FBorderStyles[TypeBorder::bTop], TPenStyle::psClear);
  // With a blank left at the end of the value the width comes out as 0, but the style and the
  // colour still take their defaults: a solid line in the theme's frame colour.
  const THtmlInLine* Haut = Span(u"border-top: 2px ;"_s);
  EXPECT_EQ(Haut->FBorderPixels[TypeBorder::bTop], 0);
  EXPECT_EQ(Haut->FBorderStyles[TypeBorder::bTop], TPenStyle::psSolid);
  EXPECT_EQ(Haut->FBorderColors[TypeBorder::bTop], GetCouleurCadre());
  // The parts of a side may come in any order, and the blanks-free "rgb(0,0,255)" counts as one
  // part. The width is scaled: 4 x 1.5 = 6.
  const THtmlInLine* Gauche = Span(u"border-left: dashed 4px rgb(0,0,255)"_s);
  EXPECT_EQ(Gauche->FBorderPixels[TypeBorder::bLeft], 6);
  EXPECT_EQ(Gauche->FBorderStyles[TypeBorder::bLeft], TPenStyle::psDash);
  EXPECT_EQ(Gauche->FBorderColors[TypeBorder::bLeft], clBlue);
  EXPECT_EQ(Span(u"border-radius: 4"_s)->FBorderRadius, 4);
  const THtmlInLine* Contour = Span(u"outline: 2px dotted green"_s);
  EXPECT_EQ(Contour->FOutlineStyles[TypeBorder::bTop], TPenStyle::psDot);
  EXPECT_EQ(Contour->FOutlinePixels[TypeBorder::bLeft], 3);

  EXPECT_TRUE(Span(u"font-weight: 700"_s)->FftStyles.Contient(TFontStyle::fsBold));
  // The last weight wins, and a normal weight has to take the bold style away again, not merely
  // leave it unset. On the line above, 700 is enough to count as bold.
  const THtmlInLine* Normal = Inline(TypeHtmlInLine::hiSpan, u" style=\"font-weight: bold; font-weight: 400\""_s);
  EXPECT_EQ(Normal->FFontWeight, TypeFontWeight::fwNormal);
  EXPECT_FALSE(Normal->FftStyles.Contient(TFontStyle::fsBold));
  // A size in points is kept as it is with its unit, whereas 10px below is scaled to 15.
  const THtmlInLine* Taille = Span(u"font-size: 12pt"_s);
  EXPECT_EQ(Taille->FftSize, 12);
  EXPECT_EQ(Taille->FFtUnit, TypeParamUnit::puPt);
  // A percentage is ignored: the size stays the one inherited from the document.
  EXPECT_EQ(Span(u"font-size: 120%"_s)->FftSize, Document->FftSize);
  EXPECT_EQ(Span(u"font-size: 10px"_s)->FftSize, 15);
  EXPECT_EQ(Span(u"font-size: x-large"_s)->FDeltaFtSize, 3);
  // "smaller" counts from the step already on the node, so after "large" the result is 1, not one
  // step below the inherited size.
  EXPECT_EQ(Span(u"font-size: large; font-size: smaller"_s)->FDeltaFtSize, 1);
  // Only the first family is kept, lowered and without its quotes; the fallback names after the
  // comma are dropped.
  EXPECT_EQ(Span(u"font-family: 'Segoe UI', Arial"_s)->FftName, u"segoe ui"_s);

  // Decorations add up, unlike the other properties, where the last one wins; "none" is the way to
  // clear those already set.
  const THtmlInLine* Decore = Span(u"text-decoration: underline; text-decoration: line-through"_s);
  EXPECT_EQ(Decore->FftStyles, (TFontStyles{TFontStyle::fsUnderline, TFontStyle::fsStrikeOut}));
  EXPECT_EQ(Decore->FTextDeco,
            (TypeTextDecorations{TypeTextDecoration::tdUnderline, TypeTextDecoration::tdLineThrough}));
  EXPECT_TRUE(Span(u"text-decoration: underline; text-decoration: none"_s)->FftStyles.EstVide());
  EXPECT_EQ(Span(u"text-align: CENTER"_s)->FHAlign, TypeHAlignment::haCenter);
  // A value of "overflow" that is not handled, as "scroll" below, leaves the node to inherit.
  EXPECT_EQ(Span(u"overflow: hidden; white-space: nowrap; text-overflow: ellipsis"_s)->FOverflowAttribute,
            TypeOverflowAttribute::oaHidden);
  EXPECT_EQ(Span(u"overflow: scroll"_s)->FOverflowAttribute, TypeOverflowAttribute::oaInherit);

  // The offsets are taken without the 1.5 ratio, otherwise 2 would have become 3. Without a colour
  // the shadow is black, and the word "none" switches it off even after a length.
  const THtmlInLine* Ombre = Span(u"text-shadow: 2px 3px"_s);
  EXPECT_EQ(Ombre->FShadowText, TypeOnOffNot::SetOn);
  EXPECT_EQ(Ombre->FShadowSize, (TSize{2, 3}));
  EXPECT_EQ(Ombre->FShadowClr, clBlack);
  EXPECT_EQ(Span(u"text-shadow: 1px 1px rgb(255, 0, 0)"_s)->FShadowClr, clRed);
  EXPECT_EQ(Span(u"text-shadow: 1px none"_s)->FShadowText, TypeOnOffNot::SetOff);
}

TEST_F(TEssaiNoeudsHtml, AnalyseDesValeurs) {
  const THtmlContent* Noeud = Document.Get();
  // The second argument of ParseInteger is the base of percentages: 50% of 200 gives 100. Reading
  // skips leading blanks and stops at the first character that is not a digit; no digit gives 0,
  // and a number too large is held at LongueurMaxHtml. The sign is kept here, so it is the callers
  // that drop it.
  const std::tuple<String, Integer> Entiers[] = {{u"  12px"_s, 12}, {u"-3"_s, -3},
                                                 {u"+4"_s, 4},      {u"50%"_s, 100},
                                                 {u"px"_s, 0},      {u"99999999999999"_s, LongueurMaxHtml}};
  for (const auto& [Texte, Attendu] : Entiers)
    EXPECT_EQ(Noeud->ParseInteger(Texte, 200), Attendu) << Texte.toStdString();
  // The unit has to follow the digits directly and end the text, in any case. "12 px" and "1px2"
  // therefore have none, which is why "width: 8 px" was ignored above.
  const std::tuple<String, TypeParamUnit> Unites[] = {
      {u"12PX"_s, TypeParamUnit::puPx},        {u"12pt"_s, TypeParamUnit::puPt},
      {u"1%"_s, TypeParamUnit::puPerCent},     {u"12 px"_s, TypeParamUnit::puNotDefined},
      {u"1em"_s, TypeParamUnit::puNotDefined}, {u"1px2"_s, TypeParamUnit::puNotDefined},
      {u"12"_s, TypeParamUnit::puNotDefined}};
  for (const auto& [Texte, Attendue] : Unites)
    EXPECT_EQ(THtmlContent::ParseUnit(Texte), Attendue) << Texte.toStdString();
}

TEST_F(TEssaiNoeudsHtml, HeritageDesStyles) {
  // The sub takes the heading's 8 points first; the text below it gets one less.
  THtmlBlock* H1 = Document->AddBlockChild(TypeHtmlBlock::hbH1);
  THtmlInLine* Sub = H1->AddInlineChild(TypeHtmlInLine::hiSub);
  THtmlInLine* Texte = Sub->AddInlineChild(TypeHtmlInLine::hiText);
  H1->FftName = u"Arial"_s;
  H1->FColors[TypeFontColorStyle::fcsFont] = clRed;
  H1->FColors[TypeFontColorStyle::fcsBkg] = clBlue;
  Sub->FColors[TypeFontColorStyle::fcsBkg] = clLime;
  // Parents go first: InheritStyles copies what the parent holds at that moment, so a child done
  // before its parent would miss what comes from higher up.
  Sub->InheritStyles();
  Texte->InheritStyles();
  EXPECT_EQ(Sub->FDeltaFtSize, 8);
  EXPECT_EQ(Texte->FDeltaFtSize, 7);
  EXPECT_TRUE(Texte->FCumulDeltaFtSize);
  EXPECT_TRUE(Texte->FftStyles.Contient(TFontStyle::fsBold));
  EXPECT_EQ(Texte->FftName, u"Arial"_s);
  EXPECT_EQ(Texte->FColors[TypeFontColorStyle::fcsFont], clRed);
  // Lime comes from the sub, the nearest inline ancestor with a background; the heading's blue is
  // not used.
  EXPECT_EQ(Texte->FColors[TypeFontColorStyle::fcsBkg], clLime);
  // The background comes only through inline ancestors.
  THtmlInLine* Span = H1->AddInlineChild(TypeHtmlInLine::hiSpan);
  Span->InheritStyles();
  EXPECT_EQ(Span->FColors[TypeFontColorStyle::fcsBkg], clNone);
  // Inputs keep their own font colour; a "font-size" declaration inherits first.
  THtmlInLine* Input = H1->AddInlineChild(TypeHtmlInLine::hiInput);
  Input->InheritStyles();
  EXPECT_EQ(Input->FColors[TypeFontColorStyle::fcsFont], clNone);
  THtmlInLine* Plus = H1->AddInlineChild(TypeHtmlInLine::hiSpan);
  Decoder(Plus, u" style=\"font-size: larger\""_s);
  // The heading gives 8 and "larger" adds one. Nothing called InheritStyles on this node: decoding
  // the declaration did the inheriting, as FAttrDecoded shows.
  EXPECT_EQ(Plus->FDeltaFtSize, 9);
  EXPECT_TRUE(Plus->FAttrDecoded);
}

TEST_F(TEssaiNoeudsHtml, HauteurEnPourcentage) {
  THtmlBlock* Fixe = Bloc(TypeHtmlBlock::hbDiv, u" style=\"height: 200px\""_s);
  THtmlBlock* Dedans = Fixe->AddBlockChild(TypeHtmlBlock::hbDiv);
  Decoder(Dedans, u" style=\"height: 50%\""_s);
  Dedans->InheritStyles();
  // The percentage is tied to the ancestor of fixed height that it refers to; the height in pixels
  // is worked out later, in GetSize.
  EXPECT_EQ(Dedans->FRelativeHCHeight, Fixe);
  EXPECT_EQ(Dedans->FHeightPerCent, 50);

  THtmlBlock* Table = Fixe->AddBlockChild(TypeHtmlBlock::hbTable);
  THtmlBlock* Td = Table->AddBlockChild(TypeHtmlBlock::hbTr)->AddBlockChild(TypeHtmlBlock::hbTd);
  Decoder(Td, u" style=\"height: 50%\""_s);
  Td->InheritStyles();
  // Although the outer division has a fixed height, a cell of a table inside it gets no reference,
  // and its percentage is reset to 0 so that no later step uses it.
  EXPECT_EQ(Td->FRelativeHCHeight, nullptr);
  EXPECT_EQ(Td->FHeightPerCent, 0);
}

TEST_F(TEssaiNoeudsHtml, FondsEtMargesDesCellules) {
  // The table's cell padding goes together with its background. A cell that shows the table's
  // yellow takes the padding of 5; one whose colour is its own, or comes from its row, gets 1.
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

  EXPECT_EQ(AvecFond->FColors[TypeFontColorStyle::fcsBkg], clRed);
  EXPECT_EQ(AvecFond->FCellPadding, 1);
  EXPECT_EQ(SansFond->FColors[TypeFontColorStyle::fcsBkg], clYellow);
  EXPECT_EQ(SansFond->FCellPadding, 5);
  EXPECT_EQ(SansFond->PaddingTop(), 5);
  EXPECT_EQ(EnTete->FColors[TypeFontColorStyle::fcsBkg], clYellow);
  // A header cell takes the theme's text colour during inheritance, in place of the blue declared
  // on it. Its bold style passes on to the text added below.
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

TEST_F(TEssaiNoeudsHtml, MetriquesDesBoites) {
  Document->ZoomFactor = 1.5;
  Document->LineSpacingPx = 2;
  // Four margins go top, right, bottom, left. Pixels follow the zoom (10 x 1.5 = 15, 4 x 1.5 = 6);
  // percentages are taken from the width passed in and are not zoomed (30% of 200 = 60, 20% of 200
  // = 40).
  THtmlBlock* Div =
      Bloc(TypeHtmlBlock::hbDiv, u" style=\"margin: 10px 20% 4px 30%; padding: 3px; border-width: 1 6\""_s);
  EXPECT_EQ(Div->RealSize(10), 15);
  EXPECT_EQ(Div->MarginTop(), 15);
  EXPECT_EQ(Div->MarginBottom(), 6);
  EXPECT_EQ(Div->MarginLeft(200), 60);
  EXPECT_EQ(Div->MarginRight(200), 40);
  EXPECT_EQ(Div->PaddingLeft(200), 4);
  EXPECT_EQ(Div->PaddingTop(), 3);
  // The widest side counts for the whole box: border widths 1 and 6 give 6 x 1.5 = 9. What the box
  // takes below its content is then padding 3, border 9 and margin 6.
  EXPECT_EQ(Div->BorderSize(), 9);
  EXPECT_EQ(Div->LostBottom(), 3 + 9 + 6);
  EXPECT_TRUE(Div->HasBorder());
  Div->SetBorderWidths(0);
  EXPECT_FALSE(Div->HasBorder());

  THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, u" style=\"border: 8px solid red\""_s);
  // Whatever was asked, the frame of an inline node is held to 3 pixels, so that it stays within
  // the line; the cell below, set to 10, is held to 3 as well.
  EXPECT_EQ(Span->BorderSize(), 3);
  EXPECT_TRUE(Span->HasBorder());
  // The "border" attribute has no effect on this inline kind.
  EXPECT_FALSE(Inline(TypeHtmlInLine::hiB, u" border=\"2\""_s)->HasBorder());

  THtmlBlock* Table = Bloc(TypeHtmlBlock::hbTable, u" border=\"4\""_s);
  // The border of the table is not passed on to its cells: a cell has one only when it is set on
  // the cell itself.
  EXPECT_EQ(Table->AddBlockChild(TypeHtmlBlock::hbTd)->BorderSize(), 0);
  THtmlBlock* Td = Table->AddBlockChild(TypeHtmlBlock::hbTd);
  Td->SetBorderWidths(10);
  EXPECT_EQ(Td->BorderSize(), 3);
  EXPECT_EQ(Td->PaddingLeft(0), 1);

  // Justified text counts as aligned since its words are moved too; only plain left text needs no
  // shift.
  Div->FHAlign = TypeHAlignment::haJustify;
  EXPECT_TRUE(Div->IsAligned());
  Div->FHAlign = TypeHAlignment::haLeft;
  EXPECT_FALSE(Div->IsAligned());
}

TEST_F(TEssaiNoeudsHtml, HauteurDeLigne) {
  Document->ZoomFactor = 2;
  THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  THtmlInLine* Texte = Div->AddInlineChild(TypeHtmlInLine::hiSpan)->AddInlineChild(TypeHtmlInLine::hiText);
  // The results come from the block around the text, found through the span. The settings are
  // added one by one without removing the earlier ones, so each new result also shows which wins:
  // fixed height over percentage over factor.
  EXPECT_EQ(Texte->GetLineHeight(10, 3), 13);
  Div->FLineHFactor = 1.5;
  // The factor applies to the height and the spacing together: (10 + 3) x 1.5 = 19.5, cut to 19.
  EXPECT_EQ(Texte->GetLineHeight(10, 3), 19);
  Div->FLineHPerCent = 150;
  // A percentage leaves the spacing out: 150% of 10 is 15.
  EXPECT_EQ(Texte->GetLineHeight(10, 3), 15);
  Div->FLineHeight = 7;
  // A fixed height ignores the height passed in and follows the zoom: 7 x 2 = 14.
  EXPECT_EQ(Texte->GetLineHeight(10, 3), 14);
  // A text area lays out its own lines: neither the block's settings nor the spacing apply.
  EXPECT_EQ(Div->AddInlineChild(TypeHtmlInLine::hiTextArea)->GetLineHeight(10, 3), 10);
}

TEST_F(TEssaiNoeudsHtml, TaillesEtRectanglesDeContenu) {
  THtmlBlock* Div = Bloc(TypeHtmlBlock::hbDiv,
                         u" style=\"width: 100px; height: 40px; margin: 5px; padding: 2px; border: 1px solid red\""_s);
  const TRect Zone = Rect(10, 0, 310, 500);
  EXPECT_EQ(Div->GetSize(Zone, false), (TSize{100, 40}));
  // The content starts after margin, border and padding: 10 + 5 + 1 + 2 = 18 across and 20 + 5 + 1
  // + 2 = 28 down. The declared height of 40 does not limit it yet: the bottom stays that of the
  // area.
  EXPECT_EQ(Div->GetContentRect(Zone, Point(0, 20)), Rect(18, 28, 117, 500));
  Div->FOverflowAttribute = TypeOverflowAttribute::oaHidden;
  // Hiding the overflow brings the bottom to 20 + 40 = 60. Print mode switches the clipping off
  // again, so that printed text is not cut.
  EXPECT_TRUE(Div->ClipsOverflow());
  EXPECT_EQ(Div->GetContentRect(Zone, Point(0, 20)), Rect(18, 28, 117, 60));
  Document->FDrawOptions = {TypeDrawOption::doPrintMode};
  EXPECT_FALSE(Div->ClipsOverflow());
  EXPECT_EQ(Div->GetContentRect(Zone, Point(0, 20)).Bottom, 500);

  const THtmlBlock* Moitie = Bloc(TypeHtmlBlock::hbDiv, u" style=\"width: 50%\""_s);
  // Half of the area's 300 is 150. The flag decides what an unset height gives: 0, or with true
  // the full height of the area.
  EXPECT_EQ(Moitie->GetSize(Zone, false), (TSize{150, 0}));
  EXPECT_EQ(Moitie->GetSize(Zone, true), (TSize{150, 500}));
  const THtmlBlock* Libre = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  EXPECT_EQ(Libre->GetSize(Zone, true), (TSize{300, 500}));
  // An area whose right is left of its left edge gives a width of 0, not a negative one.
  EXPECT_EQ(Libre->GetSize(Rect(10, 0, 5, 8), true), (TSize{0, 8}));

  THtmlBlock* Fixe = Bloc(TypeHtmlBlock::hbDiv, u" style=\"height: 200px\""_s);
  THtmlBlock* Dedans = Fixe->AddBlockChild(TypeHtmlBlock::hbDiv);
  Decoder(Dedans, u" style=\"height: 25%\""_s);
  // Without this call the percentage would have no ancestor to refer to. With it, 25% of 200 gives
  // the 50 checked next.
  Dedans->InheritStyles();
  EXPECT_EQ(Dedans->GetSize(Zone, false).cy, 50);

  const THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, u" style=\"padding: 3px\""_s);
  // For an inline node the area is moved by the position, then reduced by the padding on the four
  // sides: (0,0,200,50) becomes (7,9,207,59), then (10,12,204,56).
  EXPECT_EQ(Span->GetContentRect(Rect(0, 0, 200, 50), Point(7, 9)), Rect(10, 12, 204, 56));
}

TEST_F(TEssaiNoeudsHtml, ZoneDesRectangles) {
  THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  THtmlInLine* A = Div->AddInlineChild(TypeHtmlInLine::hiSpan);
  THtmlInLine* B = Div->AddInlineChild(TypeHtmlInLine::hiSpan);
  A->FRects = {Rect(0, 0, 10, 10), Rect(5, 5, 20, 8)};
  B->FRects = {Rect(3, 30, 3, 40)};
  // The zone is the union of the node's own rectangles or, when it has none, of its children's.
  EXPECT_EQ(A->ZoneRect(), Rect(0, 0, 20, 10));
  // The rectangle of B has no width, so it adds nothing, although its top and bottom would have
  // stretched the zone to 40. The rectangle with a real width added next takes the bottom to 25.
  EXPECT_EQ(Div->ZoneRect(), Rect(0, 0, 20, 10));
  B->FRects.push_back(Rect(1, 20, 4, 25));
  EXPECT_EQ(Div->ZoneRect(), Rect(0, 0, 20, 25));
}

TEST_F(TEssaiNoeudsHtml, TextesDeDebogage) {
  THtmlBlock* Div = Bloc(TypeHtmlBlock::hbDiv, u" id=\"d\" style=\"overflow: hidden; text-align: center\""_s);
  THtmlInLine* Lien = Div->AddInlineChild(TypeHtmlInLine::hiA);
  Decoder(Lien, u" href=\"http://x\""_s);
  // The path goes from the document down to the node, one level per line, with a further indent
  // already written after the last one.
  EXPECT_EQ(Div->GetDepth(), u"<html>\r\n   <div>\r\n      "_s);
  EXPECT_EQ(Div->DebugLine(false), u" ID: d  Overflow: hidden"_s);
  // The flag is normally set by the layout when content was cut; set by hand, it must bring the
  // overflow mark into the line.
  Lien->FFullyVisible = false;
  EXPECT_EQ(Lien->DebugLine(true), Lien->GetDepth() + u"  OVERFLW!  => @http://x"_s);

  // Decoding a second time adds to what the node has: the centring of the first style is still in
  // the text expected below. There the four-value lists go left, top, right, bottom, so a margin
  // of "1px 2px" reads 0,1,2,0.
  Decoder(
      Div,
      u" style=\"font-family: arial; font-size: 9pt; color: red; width: 30%; margin: 1px 2px; padding-left: 10%\""_s);
  Div->FRects = {Rect(1, 2, 3, 4)};
  EXPECT_EQ(Div->InfosToString(),
            u"[arial 9], FtClr Red, width:30%, MargPx[0,1,2,0], Padd%[10,0,0,0], DrawRect[1,2,3,4], align: center"_s);
  // The tag asks for neither border nor alignment: both come from the defaults of this kind of
  // input.
  const THtmlInLine* Case = Inline(TypeHtmlInLine::hiInput, u" type=\"radio\" name=\"n\" checked"_s);
  EXPECT_EQ(Case->InfosToString(), u"BordPx[1,1,1,1], align: right, name=n, checked=1, disabled=0"_s);
}

TEST_F(TEssaiNoeudsHtml, RectanglesDesBordures) {
  // A bordered span over two lines: one rectangle per line, the line break adds none.
  Document->LineSpacingPx = 4;
  THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, u" style=\"border: 2px solid red; padding: 10%\""_s);
  // The drawing area kept on the node is the base of percentage paddings: its width of 50 makes
  // 10% worth 5.
  Span->FBckUpDrawingRect = Rect(0, 0, 50, 100);
  THtmlInLine* Premier = Span->AddInlineChild(TypeHtmlInLine::hiText);
  THtmlInLine* Gras = Span->AddInlineChild(TypeHtmlInLine::hiB);
  THtmlInLine* Saut = Span->AddInlineChild(TypeHtmlInLine::hiBr);
  THtmlInLine* Second = Gras->AddInlineChild(TypeHtmlInLine::hiText);
  // The second line is made of a run (0 to 20) and the bold node (20 to 35, one pixel lower),
  // whose union is (0,14,35,27). The empty rectangle of the inner text and the wide one of the
  // line break must not stretch it.
  Premier->FRects = {Rect(10, 0, 40, 12), Rect(0, 14, 20, 26)};
  Gras->FRects = {Rect(20, 14, 35, 27)};
  Second->FRects = {Rect(20, 14, 35, 27), Rect(0, 0, 0, 0)};
  Saut->FRects = {Rect(35, 14, 90, 40)};
  std::vector<TRect> Rects;
  ASSERT_TRUE(Span->GetBorderRects(Rects));
  // Padding 5 at left and right (10% of 50), 0 above and below, then half the border plus one.
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(10 - 7, 0 - 2, 40 + 7, 12 + 2), Rect(0 - 7, 14 - 2, 35 + 7, 27 + 2)}));

  THtmlInLine* Vide = Inline(TypeHtmlInLine::hiSpan, String());
  // With neither children nor a rectangle there is nothing to frame. A rectangle put in
  // FDrawBorderRect is then used instead, grown by one pixel on each side, as the border has no
  // width.
  EXPECT_FALSE(Vide->GetBorderRects(Rects));
  Vide->FDrawBorderRect = Rect(0, 0, 10, 4);
  ASSERT_TRUE(Vide->GetBorderRects(Rects));
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(-1, -1, 11, 5)}));

  // A block is framed on its second rectangle, so with a single one there is no frame yet. A cell
  // uses its first rectangle, and FDrawBorderRect takes its place as soon as it is set.
  THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  EXPECT_FALSE(Div->GetBorderRects(Rects));
  Div->FRects = {Rect(0, 0, 100, 100)};
  EXPECT_FALSE(Div->GetBorderRects(Rects));
  Div->FRects.push_back(Rect(5, 5, 95, 95));
  ASSERT_TRUE(Div->GetBorderRects(Rects));
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(5, 5, 95, 95)}));
  THtmlBlock* Td = Document->AddBlockChild(TypeHtmlBlock::hbTd);
  Td->FRects = Div->FRects;
  ASSERT_TRUE(Td->GetBorderRects(Rects));
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(0, 0, 100, 100)}));
  Td->FDrawBorderRect = Rect(1, 1, 2, 2);
  ASSERT_TRUE(Td->GetBorderRects(Rects));
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(1, 1, 2, 2)}));
}

namespace {

// The tree as "kind'text'(children)", the text of runs and options only.
String Arbre(const THtmlContent* ANoeud) {
  String Resultat = ANoeud->TypeToString();
  // The kind is tested before the cast because FClearText belongs to inline nodes only.
  if (THtmlDocument::TestInLineType(ANoeud, {TypeHtmlInLine::hiText, TypeHtmlInLine::hiOption}))
    Resultat += u'\'' + static_cast<const THtmlInLine*>(ANoeud)->FClearText + u'\'';
  // A leaf is written without parentheses, so "html(p)" means a paragraph without even an empty
  // text run.
  if (ANoeud->ChildNodes().empty()) return Resultat;
  QStringList Enfants;
  for (const THtmlContent* Enfant : ANoeud->ChildNodes())
    Enfants << Arbre(Enfant);
  return Resultat + u'(' + Enfants.join(u',') + u')';
}

// Runs the parser on a source and shows the result as text, which makes a whole tree comparable in
// one line.
class TEssaiDocumentHtml : public ::testing::Test {
protected:
  TPossede<THtmlDocument> Document{new THtmlDocument};

  String Analyser(const String& ASource) {
    // AffecterHTML takes the source; the tree is built by PrepareDocument, so the dump has to come
    // after both.
    Document->AffecterHTML(ASource);
    Document->PrepareDocument();
    return Arbre(Document.Get());
  }
};

}  // namespace

TEST_F(TEssaiDocumentHtml, ArbreDuSource) {
  // Repairs worth knowing: a second <p> nests in the open one; a block inside a span moves out
  // after it while the span's later text goes back in; a comment ends at its first ">"; text
  // directly in a table is dropped, but in a row it moves before the outermost table. An unknown
  // tag disappears and keeps its text, except in an option, where the later text replaces the
  // earlier.
  const std::pair<String, String> Cas[] = {
      {u"<P>Un</P>"_s, u"html(p(txt'Un'))"_s},
      {u"a < b"_s, u"html(txt'a < b')"_s},
      {u"<b>gras"_s, u"html(b(txt'gras'))"_s},
      {u"<p>x<p>y"_s, u"html(p(txt'x',p(txt'y')))"_s},
      {u"<span>a<div>b</div>c</span>"_s, u"html(span(txt'a',txt'c'),div(txt'b'))"_s},
      {u"<p><b>x</p>y"_s, u"html(p(b(txt'x')),txt'y')"_s},
      {u"</i>x"_s, u"html(txt'x')"_s},
      {u"<unknown a=\"1\">x</unknown>"_s, u"html(txt'x')"_s},
      {u"<!-- a > b -->"_s, u"html(txt' b -->')"_s},
      {u"<table>x<tr><td>1</td></tr></table>"_s, u"html(table(tr(td(txt'1'))))"_s},
      {u"<table><tr>x<td>1</td></tr></table>"_s, u"html(txt'x',table(tr(td(txt'1'))))"_s},
      {u"<div><table><tr><table><tr>y<td>1</td></tr></table></tr></table></div>"_s,
       u"html(div(txt'y',table(tr(td(txt'1'))),table(tr)))"_s},
      {u"<select><option>A</option></select>"_s, u"html(select(option'A'))"_s},
      {u"<select><option>A<x>B</option></select>"_s, u"html(select(option'B'))"_s},
      {u"<p> \r\n\t </p>"_s, u"html(p)"_s},
      {u"<p>  a \r\n  b  </p>"_s, u"html(p(txt' a b '))"_s},
      {u"<pre>a\n  b</pre>"_s, u"html(pre(txt'a  b'))"_s},
      {u"<textarea>a\r\n\tb<b>c</b></textarea>"_s, u"html(textarea(txt'a\rb',txt'c'))"_s},
      {u"<br/>x<input type=\"text\">y"_s, u"html(br,txt'x',input,txt'y')"_s},
      {u"<p>&eacute;t&eacute; &amp; &inconnu;</p>"_s, u"html(p(txt'été & &inconnu;'))"_s},
      // An "&" without ";" stays as text.
      {u"Tom & Jerry"_s, u"html(txt'Tom & Jerry')"_s},
      // A stray end tag of a block closes nothing: the rest is kept.
      {u"<p>a</div>b</p>c"_s, u"html(p(txt'a',txt'b'),txt'c')"_s},
      // A bad "tag" value drops the attribute only.
      {u"<div tag=\"douze\">x</div>y"_s, u"html(div(txt'x'),txt'y')"_s},
  };
  // The source is printed on failure, since the loop alone would not tell which case broke.
  for (const auto& [Source, Attendu] : Cas)
    EXPECT_EQ(Analyser(Source), Attendu) << Source.toStdString();
}

TEST_F(TEssaiDocumentHtml, SourceEtEtats) {
  // Without a source there is nothing to build: preparing answers false and the document stays not
  // ready.
  EXPECT_FALSE(Document->PrepareDocument());
  EXPECT_FALSE(Document->DocumentReady());
  // A comment before the content is taken out of the kept source itself, while an unfinished
  // declaration at the end stays as text.
  Analyser(u"<!-- commentaire -->Texte<!DOCTYPE"_s);
  EXPECT_EQ(Document->HTMLString(), u"Texte<!DOCTYPE"_s);
  EXPECT_TRUE(Document->DocumentReady());
  // The flat list is in document order and the nodes know their document.
  Analyser(u"<div><b>x</b></div><i>y</i>"_s);
  QStringList Ordre;
  for (const THtmlContent* Noeud : Document->Noeuds()) {
    Ordre << Noeud->TypeToString();
    EXPECT_EQ(Noeud->Document(), Document.Get());
  }
  EXPECT_EQ(Ordre.join(u' '), u"div b txt i txt"_s);
  EXPECT_EQ(Document->FState, TypeBlockState::closed);

  // Changing the colour mode drops the source and the tree, so it has to be set before the
  // content.
  Document->SetCouleursAuto(false);
  EXPECT_FALSE(Document->DocumentReady());
  EXPECT_TRUE(Document->HTMLString().isEmpty());

  // The values run in order on the same document: 1.05 is close enough to become 1.0, 1.5 is
  // taken, 0.2 and 9.0 are out of range and leave the 1.5 before them, and 0.25 is still accepted.
  for (const auto& [Valeur, Attendu] : {std::pair{1.05, 1.0}, {1.5, 1.5}, {0.2, 1.5}, {9.0, 1.5}, {0.25, 0.25}}) {
    Document->SetZoomFactor(Valeur);
    EXPECT_EQ(Document->ZoomFactor, Attendu) << Valeur;
  }
}

TEST_F(TEssaiDocumentHtml, ProfondeurEtVolumeBornes) {
  // Tags deeper than the bound are dropped; their text is kept, nothing else is lost.
  const String Source = u"<span>"_s.repeated(2 * ProfondeurMaxHtml) + u"x"_s + u"</span>"_s.repeated(3) + u"y"_s;
  Analyser(Source);
  // Three end tags for far more opened spans leave the text "y" deep in the tree; both texts have
  // to come out, in order.
  EXPECT_EQ(Document->ToPlainText(false, false), u"xy"_s);
  for (const THtmlContent* Noeud : Document->Noeuds())
    EXPECT_LE(Noeud->Profondeur(), ProfondeurMaxHtml);
  // Many siblings inside an open block stay linear.
  Analyser(u"<p>"_s + u"<b>x</b>"_s.repeated(20000));
  // One paragraph, then 20000 bold nodes with a text run each: 40001 nodes.
  EXPECT_EQ(Document->Noeuds().size(), 1u + 2 * 20000);
}

TEST_F(TEssaiDocumentHtml, AjoutDeDocument) {
  // Set before adding anything, the default font has to survive both additions; it is checked
  // again after the second.
  Document->SetDefaultFont(u"Courier"_s, 11, {});
  EXPECT_TRUE(Document->AppendDocument(u"<p>Un</p>"_s));
  // Reading the text here also fills its cache, which the second addition must then invalidate.
  EXPECT_EQ(Document->ToPlainText(false, false), u"Un"_s);
  EXPECT_TRUE(Document->AppendDocument(u"<b>Deux</b>"_s));
  EXPECT_EQ(Arbre(Document.Get()), u"html(p(txt'Un'),b(txt'Deux'))"_s);
  EXPECT_EQ(Document->HTMLString(), u"<p>Un</p><b>Deux</b>"_s);
  EXPECT_EQ(Document->FftName, u"Courier"_s);
  // Nodes that came with the added source must refer to this document, as the ones it had before.
  for (const THtmlContent* Noeud : Document->Noeuds())
    EXPECT_EQ(Noeud->Document(), Document.Get());
  // The last node is the text "Deux"; its parent is the bold node, which has to hang directly
  // under the document.
  EXPECT_EQ(Document->Noeuds().back()->Parent()->Parent(), Document.Get());
  // The cached text follows the new content.
  EXPECT_EQ(Document->ToPlainText(false, false), u"UnDeux"_s);
  // An empty addition is reported with false.
  EXPECT_FALSE(Document->AppendDocument(String()));
}

TEST_F(TEssaiDocumentHtml, TexteSimple) {
  Document->AffecterHTML(u"<p>Un</p><p>Deux &amp; &x</p>"_s);
  // Unparsed: the tags become blanks, known entities are decoded.
  EXPECT_EQ(Document->ToPlainText(false, false), u" Un  Deux & &x "_s);
  // The second flag reduces each run of blanks to one and drops those at the start; a single blank
  // at the end remains.
  EXPECT_EQ(Document->ToPlainText(false, true), u"Un Deux & &x "_s);
  // The first flag parses the source before taking the text, which then comes from the nodes: no
  // blanks stand in for tags any more, so the two paragraphs touch.
  EXPECT_EQ(Document->ToPlainText(true, false), u"UnDeux & &x"_s);

  // Each filtering has its own cache.
  Analyser(u"<p>a</p><pre>b\r  c</pre>"_s);
  // The document is already parsed here, so even with the first flag false the text is that of the
  // nodes.
  EXPECT_EQ(Document->ToPlainText(false, true), u"ab c"_s);
  EXPECT_EQ(Document->ToPlainText(false, false), u"ab\r  c"_s);
  Document->AffecterHTML(u" a  b\n    c"_s);
  EXPECT_EQ(Document->ToPlainText(false, true), u"a b c"_s);
  Document->AffecterHTML(u" \n "_s);
  // A source made of blanks only is returned as it is; filtering would have left nothing of it.
  EXPECT_EQ(Document->ToPlainText(false, true), u" \n "_s);
  Document->AffecterHTML(String());
  EXPECT_EQ(Document->ToPlainText(true, false), String());
}

TEST_F(TEssaiDocumentHtml, TexteDesNoeudsEtLiens) {
  Analyser(u"<div><a href=\"x\"><b>lien</b></a><select>s<option>o</option></select></div>"_s);
  const THtmlContent* Div = Document->ChildNodes().front();
  const THtmlContent* Lien = Div->ChildNodes()[0];
  THtmlContent* Texte = Lien->ChildNodes()[0]->ChildNodes()[0];
  // The search climbs from the text through the bold node to the link, so a click on any depth of
  // a link can find it. Starting outside a link it gives a null pointer.
  EXPECT_EQ(THtmlDocument::GetAHrefParent(Texte), Lien);
  EXPECT_EQ(THtmlDocument::GetAHrefParent(Document->ChildNodes().front()), nullptr);
  // The text written directly in the select is taken, but that of its options is not: "lien" +
  // "s", without "o".
  EXPECT_EQ(THtmlDocument::GetNodeText(Div), u"liens"_s);
  EXPECT_TRUE(THtmlDocument::TestBlockType(Div, {TypeHtmlBlock::hbP, TypeHtmlBlock::hbDiv}));
  EXPECT_FALSE(THtmlDocument::TestInLineType(Div, {TypeHtmlInLine::hiA}));
  // A null node is accepted by the test and simply answers false, so callers need no check of
  // their own.
  EXPECT_FALSE(THtmlDocument::TestBlockType(nullptr, {TypeHtmlBlock::hbDiv}));
}

TEST_F(TEssaiDocumentHtml, EnregistrementDuSource) {
  QTemporaryDir Dossier;
  Document->AffecterHTML(u"<p>été</p>"_s);
  const String Chemin = Dossier.filePath(u"doc.html"_s);
  Document->SaveToFile(Chemin);
  QFile Fichier(Chemin);
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
  // The file holds the source, not the tree, encoded in UTF-8.
  EXPECT_EQ(String::fromUtf8(Fichier.readAll()), u"<p>été</p>"_s);
  // The folder must exist: it is not created, and the failure is raised as an exception.
  EXPECT_LEVE(Document->SaveToFile(Dossier.filePath(u"absent/doc.html"_s)), Exception,
              CommencePar(u"Impossible d'écrire le fichier HTML "_s));
}

namespace {

String Base64Image(const QImage& AImage, const char* AFormat) {
  QByteArray Octets;
  // The buffer writes into Octets, so the array holds the whole encoded picture after the save and
  // can be turned into text directly.
  QBuffer Tampon(&Octets);
  Tampon.open(QIODevice::WriteOnly);
  AImage.save(&Tampon, AFormat);
  return String::fromLatin1(Octets.toBase64());
}

}  // namespace

TEST_F(TEssaiNoeudsHtml, AttributsDesNoeudsEnLigne) {
  const THtmlInLine* Ancre = Inline(TypeHtmlInLine::hiA, u" href=\"#haut\""_s);
  // A link inside the page is underlined like others but takes the document's colour for disabled
  // text.
  EXPECT_TRUE(Ancre->FftStyles.Contient(TFontStyle::fsUnderline));
  EXPECT_EQ(Ancre->FColors[TypeFontColorStyle::fcsFont], Document->CouleurTexteDesactive());
  // A known button type sets the alignment; with a type that is not recognised the node goes on
  // inheriting it.
  EXPECT_EQ(Inline(TypeHtmlInLine::hiInput, u" type=\"button\""_s)->FHAlign, TypeHAlignment::haRight);
  EXPECT_EQ(Inline(TypeHtmlInLine::hiInput, u" type=\"bouton\""_s)->FHAlign, TypeHAlignment::haInherit);

  const THtmlInLine* Glyphe = Inline(TypeHtmlInLine::hiPelmFont,
                                     u" pelmcode=\"XZ\" pelmsup=\"fsLock\" pelmsupclr=\"fcRed\" ffpelmcode=\"Y\""
                                     u" ffpelmratio=\"rPetit\" ffpelmclr=\"fcBlue\" ffpelmdtr pelmdtrfr pelmblcds"
                                     u" pelmdtrclr=\"#FF0000\" style=\"color: #00FF00; background-color: #0000FF\""_s);
  // Only the first character of the code counts: "XZ" gives X.
  EXPECT_EQ(Glyphe->FPelmCode, u'X');
  EXPECT_TRUE(Glyphe->FPelmDetourForce);
  EXPECT_EQ(Glyphe->FPelmDetourColor, clRed);
  // The information for drawing depends on the state. In the normal state it has the colours of
  // the style and of the attributes.
  TypeInfoChar Info = Glyphe->GetInfoChar(TypePelmFontState::efsNormal);
  EXPECT_EQ(Info.FCodeChar, u'X');
  EXPECT_EQ(Info.InfoSuperposition.Superposition, TypePelmFontSuperposition::fsLock);
  EXPECT_EQ(Info.InfoSuperposition.SuperposClr, TypePelmFontColor::fcRed);
  EXPECT_EQ(Info.FontColor, clLime);
  EXPECT_EQ(Info.BkgColor, clBlue);
  EXPECT_TRUE(Info.DetourageForce && Info.AvecRondBlancDessous);
  ASSERT_EQ(Info.FullFrameSuperpositionInfo.size(), 1u);
  EXPECT_EQ(Info.FullFrameSuperpositionInfo[0].FFFCodeChar, u'Y');
  EXPECT_EQ(Info.FullFrameSuperpositionInfo[0].Ratio, TypePelmFontRatio::rPetit);
  EXPECT_EQ(Info.FullFrameSuperpositionInfo[0].PelmFontColor, TypePelmFontColor::fcBlue);
  EXPECT_TRUE(Info.FullFrameSuperpositionInfo[0].Detoure);
  // The declared colours belong to the normal state: pressed, the small glyph goes back to the
  // base colour and the background is no longer the declared blue.
  Info = Glyphe->GetInfoChar(TypePelmFontState::efsDown);
  EXPECT_EQ(Info.InfoSuperposition.SuperposClr, TypePelmFontColor::fcBaseColor);
  EXPECT_NE(Info.BkgColor, clBlue);

  // Names outside the enumerations keep the defaults; a text takes the place of the small glyph.
  const THtmlInLine* Texte = Inline(TypeHtmlInLine::hiPelmFont,
                                    u" pelmcode=\"\" pelmsup=\"fsRien\" ffpelmratio=\"rEnorme\" pelmsuptxt=\"3\""_s);
  EXPECT_EQ(Texte->FPelmCode, 0);
  EXPECT_EQ(Texte->FPelmSuperPos, TypePelmFontSuperposition::fsNone);
  EXPECT_EQ(Texte->FFullFrmPelmRatio, TypePelmFontRatio::rGrand);
  Info = Texte->GetInfoChar(TypePelmFontState::efsNormal);
  EXPECT_EQ(Info.InfoSuperposition.SuperposText, u"3"_s);
  // A ratio alone makes no second glyph: the entry exists only when a code for it was given.
  EXPECT_TRUE(Info.FullFrameSuperpositionInfo.empty());
}

TEST_F(TEssaiNoeudsHtml, ImagesIntegreesEtDuProgramme) {
  QImage Png(3, 2, QImage::Format_ARGB32);
  Png.fill(Qt::red);
  String Donnees = Base64Image(Png, "PNG");
  // A line break inside the Base64 text, as mail or editors insert it, must not spoil the
  // decoding.
  Donnees.insert(8, u"\r\n"_s);
  const THtmlInLine* Image = Inline(TypeHtmlInLine::hiImg, u" src=\"data:image/png;base64,"_s + Donnees + u'"');
  ASSERT_NE(Image->Image(), nullptr);
  EXPECT_EQ(Image->Image()->Width(), 3);
  EXPECT_EQ(Image->Image()->Height(), 2);

  // With a single row the bottom-left pixel is the blue one at 0, so blue becomes transparent and
  // the green beside it stays opaque.
  QImage Bmp(2, 1, QImage::Format_RGB32);
  Bmp.setPixel(0, 0, 0xFF0000FF);
  Bmp.setPixel(1, 0, 0xFF00FF00);
  const THtmlInLine* Bitmap =
      Inline(TypeHtmlInLine::hiImg, u" src=\"data:image/bmp;base64,"_s + Base64Image(Bmp, "BMP") + u'"');
  ASSERT_NE(Bitmap->Image(), nullptr);
  // Transparent in the colour of the bottom-left pixel.
  EXPECT_EQ(qAlpha(Bitmap->Image()->Image().pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(Bitmap->Image()->Image().pixel(1, 0)), 255);

  QByteArray BmpVide = QByteArray::fromBase64(Base64Image(Bmp, "BMP").toLatin1());
  // Zeroing this header byte must get the bitmap refused: no picture at all, rather than an empty
  // one.
  BmpVide[18] = 0;
  // Sources that leave the node without a picture: the format name in capitals, even with good
  // data; characters outside Base64; no data; a plain file name; the altered bitmap; and another
  // image type.
  const String SansImage[] = {u"data:image/PNG;base64,"_s + Donnees,
                              u"data:image/png;base64,!!!"_s,
                              u"data:image/png;base64,"_s,
                              u"image.png"_s,
                              u"data:image/bmp;base64,"_s + String::fromLatin1(BmpVide.toBase64()),
                              u"data:image/x-emf;base64,AAAA"_s};
  for (const String& Source : SansImage)
    EXPECT_EQ(Inline(TypeHtmlInLine::hiImg, u" src=\""_s + Source + u'"')->Image(), nullptr) << Source.toStdString();
  // "src" is read on images only.
  EXPECT_EQ(Inline(TypeHtmlInLine::hiSpan, u" src=\"data:image/png;base64,"_s + Donnees + u'"')->Image(), nullptr);

  TPngImage Logo;
  // The program supplies pictures by name through this function. The node gives back the very same
  // pointer, not a copy, so the picture has to live as long as the node uses it. A name it does
  // not know gives no picture.
  Document->ChercherImage = [&Logo](const String& ANom) { return ANom == u"logo" ? &Logo : nullptr; };
  const THtmlInLine* Ressource = Inline(TypeHtmlInLine::hiImg, u" resourceid=\"logo\""_s);
  EXPECT_EQ(Ressource->FResourceId, u"logo"_s);
  EXPECT_EQ(Ressource->Image(), &Logo);
  EXPECT_EQ(Inline(TypeHtmlInLine::hiImg, u" resourceid=\"autre\""_s)->Image(), nullptr);
}

TEST_F(TEssaiNoeudsHtml, GlypheEcritPuisRelu) {
  TypeInfoChar Ecrit = TypeInfoChar::CreateFull(C_icon_bug, TypePelmFontSuperposition::fsLock,
                                                TVerticalAlignment::taAlignBottom, TypePelmFontColor::fcRed,
                                                TypePelmFontState::efsNormal);
  // The values are chosen one by one so that an attribute forgotten by the writer or by the reader
  // shows up in the comparisons below.
  Ecrit.FRatio = TypePelmFontRatio::rNormal;
  Ecrit.FontColor = clBlue;
  Ecrit.BkgColor = clYellow;
  Ecrit.DetourageForce = true;
  Ecrit.DetourageColor = clLime;
  Ecrit.AvecRondBlancDessous = true;
  auto Cadre = TypeFullFrameSuperpositionInfoChar::CreateFFBasic(C_icon_lock, TypePelmFontRatio::rPetit,
                                                                 TypePelmFontColor::fcBlue);
  Ecrit.FullFrameSuperpositionInfo = {Cadre};
  // The writer's markup goes through the normal parser, so the pair is tested together: an
  // attribute name changed on one side only breaks the round trip.
  Document->AffecterHTML(GlyphePelmFontVersHtml(Ecrit, u"titre"_s, 0, String(), String()));
  ASSERT_TRUE(Document->PrepareDocument());
  const auto* Noeud = static_cast<const THtmlInLine*>(Document->Noeuds().front());
  ASSERT_EQ(Noeud->FKind, TypeHtmlInLine::hiPelmFont);
  EXPECT_EQ(Noeud->FTitle, u"titre"_s);
  const TypeInfoChar Relu = Noeud->GetInfoChar(TypePelmFontState::efsNormal);
  EXPECT_EQ(Relu.FCodeChar, Ecrit.FCodeChar);
  EXPECT_EQ(Relu.FRatio, Ecrit.FRatio);
  EXPECT_EQ(Relu.InfoSuperposition.Superposition, TypePelmFontSuperposition::fsLock);
  EXPECT_EQ(Relu.InfoSuperposition.SuperposVAlign, TVerticalAlignment::taAlignBottom);
  EXPECT_EQ(Relu.InfoSuperposition.SuperposClr, TypePelmFontColor::fcRed);
  EXPECT_EQ(Relu.FontColor, clBlue);
  EXPECT_EQ(Relu.BkgColor, clYellow);
  EXPECT_TRUE(Relu.DetourageForce && Relu.AvecRondBlancDessous);
  EXPECT_EQ(Relu.DetourageColor, clLime);
  ASSERT_EQ(Relu.FullFrameSuperpositionInfo.size(), 1u);
  EXPECT_EQ(Relu.FullFrameSuperpositionInfo[0].FFFCodeChar, C_icon_lock);
  EXPECT_EQ(Relu.FullFrameSuperpositionInfo[0].Ratio, TypePelmFontRatio::rPetit);
  EXPECT_EQ(Relu.FullFrameSuperpositionInfo[0].PelmFontColor, TypePelmFontColor::fcBlue);
  // The outline flag is compared with what the creation function set, not with a fixed value.
  EXPECT_EQ(Relu.FullFrameSuperpositionInfo[0].Detoure, Cadre.Detoure);
}

TEST_F(TEssaiNoeudsHtml, ValeursDeFormulaire) {
  THtmlInLine* Input = Inline(TypeHtmlInLine::hiInput, u" value=\"abc\" maxlength=\"4\""_s);
  // Writing the value that is already there does not count as a change; only a different one sets
  // the flag.
  Input->SetValue(u"abc"_s);
  EXPECT_FALSE(Input->FContentModified);
  Input->SetValue(u"abcdef"_s);
  EXPECT_TRUE(Input->FContentModified);
  // The limit applies on reading: "abcdef" is stored in full and cut to 4 characters on the way
  // out. With the limit removed the whole text comes back.
  EXPECT_EQ(Input->Value(), u"abcd"_s);
  Input->FMaxLength = 0;
  EXPECT_EQ(Input->Value(), u"abcdef"_s);
  Input->FContentModified = false;
  // As for the value, setting the state it already has changes nothing.
  Input->SetChecked(false);
  EXPECT_FALSE(Input->FContentModified);
  Input->SetChecked(true);
  Input->SetDown(true);
  EXPECT_TRUE(Input->FChecked && Input->FDown && Input->FContentModified);
  EXPECT_FALSE(Input->Disabled());
  // Disabling the whole document makes the input answer as disabled without a write to the input
  // itself.
  Document->FVClEnabled = false;
  EXPECT_TRUE(Input->Disabled());
  // Other kinds ignore the writes.
  THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, String());
  Span->SetValue(u"x"_s);
  Span->SetDisabled(true);
  EXPECT_TRUE(Span->FValue.isEmpty());
  EXPECT_FALSE(Span->FDisabled || Span->FContentModified);
}

TEST_F(TEssaiNoeudsHtml, TexteClairParGenre) {
  THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, String());
  Span->AddInlineChild(TypeHtmlInLine::hiText)->FClearText = u"a"_s;
  Span->AddInlineChild(TypeHtmlInLine::hiText)->FClearText = u"b"_s;
  Span->AddInlineChild(TypeHtmlInLine::hiB)->AddInlineChild(TypeHtmlInLine::hiText)->FClearText = u"c"_s;
  // The text of a container is that of its descendants joined in order, the nested "c" included.
  EXPECT_EQ(Span->ClearText(), u"abc"_s);
  Span->SetClearText(u"x\t\r\n  y"_s);
  // Writing reduces the run of blanks to one and replaces the first text run only: "b" and the
  // nested "c" are still there.
  EXPECT_EQ(Span->ClearText(), u"x ybc"_s);
  EXPECT_EQ(Span->DebugLine(false), u" x ybc"_s);

  THtmlInLine* Zone = Inline(TypeHtmlInLine::hiTextArea, String());
  const size_t Nombre = Document->Noeuds().size();
  // A text area takes nothing but text. It refuses other kinds with a null pointer instead of the
  // exception seen elsewhere, and the flat list must not have grown.
  EXPECT_EQ(Zone->AddInlineChild(TypeHtmlInLine::hiB), nullptr);
  EXPECT_EQ(Document->Noeuds().size(), Nombre);
  Zone->AddInlineChild(TypeHtmlInLine::hiText)->FClearText = u"ancien"_s;
  Zone->FState = TypeBlockState::closed;
  // In a text area the line ends are kept, as a single carriage return inside the tree, and the
  // tab is dropped. ClearText gives them back as a carriage return and line feed pair.
  Zone->SetClearText(u"l1\r\n\tl2"_s);
  EXPECT_EQ(Arbre(Zone), u"textarea(txt'l1\rl2')"_s);
  EXPECT_EQ(Zone->ClearText(), u"l1\r\nl2"_s);
  // Replacing the text works on a closed area and leaves it closed.
  EXPECT_EQ(Zone->FState, TypeBlockState::closed);
  // The old run leaves the document's list when the new one enters: one more node than before the
  // first run, not two.
  EXPECT_EQ(Document->Noeuds().size(), Nombre + 1);
  Zone->SetClearText(String());
  EXPECT_TRUE(Zone->ChildNodes().empty());

  THtmlInLine* Champ = Inline(TypeHtmlInLine::hiInput, String());
  Champ->SetClearText(u"a\tb  c\n"_s);
  // An input has a single line: tabs and line ends disappear, but its double blank stays. This
  // write does not mark the content as modified, unlike SetValue.
  EXPECT_EQ(Champ->FValue, u"ab  c"_s);
  EXPECT_FALSE(Champ->FContentModified);
  EXPECT_TRUE(Inline(TypeHtmlInLine::hiB, String())->ClearText().isEmpty());
}

TEST_F(TEssaiNoeudsHtml, RoutinesDeDessinParGenre) {
  // The kind fixes the drawing routine when the node is made. The blocks with dfNone have no
  // routine of their own.
  const std::pair<TypeHtmlBlock, TypeDrawFunc> Blocs[] = {{TypeHtmlBlock::hbP, TypeDrawFunc::dfDrawDivision},
                                                          {TypeHtmlBlock::hbTable, TypeDrawFunc::dfDrawTable},
                                                          {TypeHtmlBlock::hbTd, TypeDrawFunc::dfNone},
                                                          {TypeHtmlBlock::hbH6, TypeDrawFunc::dfDrawHeading},
                                                          {TypeHtmlBlock::hbOl, TypeDrawFunc::dfDrawList},
                                                          {TypeHtmlBlock::hbLi, TypeDrawFunc::dfDrawListItem},
                                                          {TypeHtmlBlock::hbLegend, TypeDrawFunc::dfNone},
                                                          {TypeHtmlBlock::hbFieldSet, TypeDrawFunc::dfDrawFieldSet},
                                                          {TypeHtmlBlock::hbCaption, TypeDrawFunc::dfDrawCaption},
                                                          {TypeHtmlBlock::hbScript, TypeDrawFunc::dfNone}};
  for (const auto& [Genre, Routine] : Blocs)
    EXPECT_EQ(Document->AddBlockChild(Genre)->FDrawFunc, Routine) << int(Genre);
  const std::pair<TypeHtmlInLine, TypeDrawFunc> Inlines[] = {
      {TypeHtmlInLine::hiA, TypeDrawFunc::dfDrawInlineContainer},
      {TypeHtmlInLine::hiOption, TypeDrawFunc::dfDrawInlineContainer},
      {TypeHtmlInLine::hiText, TypeDrawFunc::dfDrawTextRun},
      {TypeHtmlInLine::hiBr, TypeDrawFunc::dfDrawLineBreak},
      {TypeHtmlInLine::hiHr, TypeDrawFunc::dfDrawHorizontalRule},
      {TypeHtmlInLine::hiInput, TypeDrawFunc::dfDrawInput},
      {TypeHtmlInLine::hiSelect, TypeDrawFunc::dfDrawSelect},
      {TypeHtmlInLine::hiTextArea, TypeDrawFunc::dfDrawTextArea},
      {TypeHtmlInLine::hiImg, TypeDrawFunc::dfDrawImage},
      {TypeHtmlInLine::hiPelmFont, TypeDrawFunc::dfDrawPelmFontGlyph}};
  for (const auto& [Genre, Routine] : Inlines)
    EXPECT_EQ(Document->AddInlineChild(Genre)->FDrawFunc, Routine) << int(Genre);
}

TEST_F(TEssaiNoeudsHtml, ProprietesDesBlocs) {
  Document->FCnvsFontRatio = 1.5;
  // The later line height replaces the earlier one and clears it, so that only one form is set at
  // a time. A comma is accepted as the decimal sign.
  const THtmlBlock* Facteur = Bloc(TypeHtmlBlock::hbP, u" style=\"line-height: 12px; line-height: 1,5\""_s);
  EXPECT_EQ(Facteur->FLineHFactor, 1.5);
  EXPECT_EQ(Facteur->FLineHeight, 0);
  // 12 pixels x the ratio of 1.5 = 18.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbP, u" style=\"line-height: 12px\""_s)->FLineHeight, 18);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbP, u" style=\"line-height: 150%\""_s)->FLineHPerCent, 150);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbP, u" style=\"line-height: haut\""_s)->FLineHFactor, 0);
  // Line heights are a matter of blocks; on a span the declaration is ignored.
  EXPECT_EQ(Span(u"line-height: 12px"_s)->FLineHeight, 0);

  // Angles are kept as the remainder of a division by 180: 450 = 2 x 180 + 90 and 1000 = 5 x 180 +
  // 100. The sign is kept, and a transform other than a rotation leaves 0.
  const std::pair<String, Integer> Rotations[] = {
      {u"rotate(450deg)"_s, 90}, {u"rotate(1000deg)"_s, 100}, {u"rotate(-90deg)"_s, -90}, {u"scale(2)"_s, 0}};
  for (const auto& [Valeur, Angle] : Rotations)
    EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" style=\"transform: "_s + Valeur + u'"')->FTextAngle, Angle)
        << Valeur.toStdString();
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbUl, u" style=\"list-style-type: Circle\""_s)->FUlAttribute, TypeUlAttribute::Circle);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbUl, u" style=\"list-style-type: roman\""_s)->FUlAttribute, TypeUlAttribute::ulNone);
  EXPECT_EQ(THtmlContent::ParseFloat(u" 2.25"_s), 2.25);
  // A number beyond the range of a double gives 0, as text does, not infinity.
  EXPECT_EQ(THtmlContent::ParseFloat(u"1e999"_s), 0);
  EXPECT_EQ(THtmlContent::ParseFloat(u"x"_s), 0);
}

TEST_F(TEssaiNoeudsHtml, EnregistrementDesLignes) {
  const TRect Zone = Rect(0, 0, 100, 50);
  // The line ends at 70 in an area 100 wide, which leaves the 30 free pixels to share out.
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
    // The count starts again for the next line.
    EXPECT_EQ(P->FWordsCount, 0);
  }
  // The third paragraph comes from the justified case with five words, so its recorded line has a
  // remainder of 2.
  THtmlBlock* Justifie = static_cast<THtmlBlock*>(Document->ChildNodes()[2]);
  Justifie->FWordsCount = 24;
  Justifie->EndLine(nullptr, Zone, Fin);
  Justifie->FLinesInfo->front().TmpLineModulo = 0;
  // TmpLineModulo is used up while painting; resetting copies LineModulo back, so that the block
  // can be painted again with the same gaps.
  Justifie->ResetJustify();
  EXPECT_EQ(Justifie->FLinesInfo->front().TmpLineModulo, 2);

  // Painting replays the lines in order, then zeros; measuring records them again.
  Document->FFirstOfTheLine = false;
  Justifie->BeginLines();
  // Outside measuring, BeginLines keeps the recorded lines and only goes back to the first.
  EXPECT_EQ(Justifie->FLinesInfo->size(), 2u);
  EXPECT_EQ(Justifie->NextLine().LineOffsetX, 0);
  EXPECT_TRUE(Document->FFirstOfTheLine);
  Justifie->NextLine();
  // Two lines were recorded, so this third request runs past them and has to give an empty line,
  // not read beyond the list.
  EXPECT_EQ(Justifie->NextLine().LineOffsetX, 0);
  Document->FDrawOptions = {TypeDrawOption::doCalcSize};
  Justifie->BeginLines();
  EXPECT_TRUE(Justifie->FLinesInfo->empty());

  // A cell measures against its area, a paragraph against its content.
  THtmlBlock* Td = Document->AddBlockChild(TypeHtmlBlock::hbTd);
  THtmlBlock* P = Document->AddBlockChild(TypeHtmlBlock::hbP);
  for (THtmlBlock* Bloc : {Td, P}) {
    Bloc->FHAlign = TypeHAlignment::haRight;
    Bloc->FMarginPixels[TypeBorder::bRight] = 10;
    Bloc->BeginLines();
    Bloc->EndLine(nullptr, Zone, Fin);
  }
  // For the cell 100 - 70 = 30: its right margin is not counted. The paragraph's margin of 10
  // leaves 90 - 70 = 20.
  EXPECT_EQ(Td->FLinesInfo->front().LineOffsetX, 30);
  EXPECT_EQ(P->FLinesInfo->front().LineOffsetX, 20);
  // A block that recorded no line at all answers in the same way.
  EXPECT_EQ(Document->AddBlockChild(TypeHtmlBlock::hbDiv)->NextLine().LineOffsetX, 0);
}

TEST_F(TEssaiNoeudsHtml, CouleursEffectives) {
  Document->SetCouleursAuto(false);
  THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, u" style=\"color: red\""_s);
  Span->SetColorFrame(TColor(0x563412));
  EXPECT_EQ(Span->ColorFont(), clRed);
  EXPECT_EQ(Span->ColorFrame(), TColor(0x563412));
  // The override takes the place of the node's own colour, and selection in turn takes the place
  // of the override. The value 0 means no override, so black cannot be forced this way.
  Document->FOverrideFtClr = TColor(0x123456);
  EXPECT_EQ(Span->ColorFont(), TColor(0x123456));
  Span->FSelected = true;
  EXPECT_EQ(Span->ColorFont(), clHighlightText);
  EXPECT_EQ(Span->ColorFrame(), clHighlightText);
  Span->FSelected = false;
  Document->FOverrideFtClr = 0;
  Span->SetColorFont(clNone);
  // Without a colour of its own the text falls back to the system's window text.
  EXPECT_EQ(Span->ColorFont(), clWindowText);
  Document->FVClEnabled = false;
  EXPECT_EQ(Span->ColorFont(), clGrayText);
  EXPECT_EQ(Span->ColorFrame(), clGray);

  // Following the theme (which empties the document): the basic colours become the theme's.
  Document->SetCouleursAuto(true);
  // The span is made again because the earlier one went with the content of the document.
  Span = Inline(TypeHtmlInLine::hiSpan, String());
  // Basic colours written in a source are exchanged for shades that suit the current theme; a
  // colour that is not in the exchange table passes unchanged, as the last pair shows.
  const std::pair<TColor, TColor> Couleurs[] = {{clRed, GetCouleurRouge(false)},
                                                {clBlack, GetCouleurTexte(true)},
                                                {TColor(0xD25214), GetCouleurBleuTheme()},
                                                {clGrayText, GetCouleurGrise()},
                                                {TColor(0x123456), TColor(0x123456)}};
  for (const auto& [Couleur, Attendue] : Couleurs) {
    Span->SetColorFont(Couleur);
    EXPECT_EQ(Span->ColorFont(), Attendue) << Couleur;
  }
  // Selecting the document is enough: its nodes are then shown as selected too.
  Document->FSelected = true;
  EXPECT_EQ(Span->ColorFont(), GetCouleurTexteSelection());
}

namespace {

// Draws the frames of nodes straight on a test canvas, without any layout: the rectangles are set
// by hand, so the expected pixels do not depend on fonts.
class TEssaiBorduresHtml : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    // Neutral colours keep the pixels independent of the theme. This comes first, as changing the
    // mode empties the document.
    Document->SetCouleursAuto(false);
    // Draw normally supplies the canvas; here the drawing methods are called directly and need it
    // set.
    Document->FCanvas = &Canvas();
  }
  THtmlBlock* Div(const String& AStyle) {
    THtmlBlock* Noeud = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
    const String Texte = u" style=\""_s + AStyle + u"\">"_s;
    DecodeTagAttributes(Noeud, Texte.constData(), Texte.constData() + Texte.size() - 1);
    // The first rectangle is the whole box and the second the one that gets the frame, so the ink
    // has to lie around (10,10,60,40).
    Noeud->FRects = {Rect(0, 0, 200, 100), Rect(10, 10, 60, 40)};
    return Noeud;
  }

  TPossede<THtmlDocument> Document{new THtmlDocument};
};

}  // namespace

TEST_F(TEssaiBorduresHtml, CadresEtContours) {
  Div(u"border: 2px solid red"_s)->DrawFrame();
  EXPECT_EQ(Encre(), "10,10,61,41");
  EXPECT_EQ(Pixel(11, 25), 0xFF0000u);
  // A frame draws its edge only: the middle keeps the white of the page.
  EXPECT_EQ(Pixel(30, 25), 0xFFFFFFu);

  // Sides that differ: each its own line, the right and the bottom one pixel in.
  Effacer();
  Div(u"border-left: 1px solid red; border-top: 1px solid blue"_s)->DrawFrame();
  EXPECT_EQ(Encre(), "10,10,59,39");
  // Pixels are read as red, green, blue: the left side red, the top side blue.
  EXPECT_EQ(Pixel(10, 25), 0xFF0000u);
  EXPECT_EQ(Pixel(30, 10), 0x0000FFu);

  // Rounded corners leave the corner pixel.
  Effacer();
  Div(u"border: 1px solid red; border-radius: 8px"_s)->DrawFrame();
  EXPECT_EQ(Pixel(10, 10), 0xFFFFFFu);
  EXPECT_EQ(Pixel(30, 10), 0xFF0000u);

  // The outline goes around, half its width out.
  Effacer();
  Div(u"outline: 4px solid #00FF00"_s)->DrawBorders();
  EXPECT_EQ(Encre(), "7,7,64,44");
  EXPECT_EQ(Pixel(9, 25), 0x00FF00u);

  // Measuring draws nothing.
  Effacer();
  Document->FDrawOptions = {TypeDrawOption::doCalcSize};
  Div(u"border: 2px solid red"_s)->DrawFrame();
  EXPECT_EQ(Encre(), "");
}

TEST_F(TEssaiBorduresHtml, CadreDUnFieldset) {
  THtmlBlock* FieldSet = Document->AddBlockChild(TypeHtmlBlock::hbFieldSet);
  // The theme's colour, which a fieldset has by default, is replaced on the four sides so that the
  // pixels can be predicted.
  FieldSet->FBorderColors.Elements.fill(clRed);
  FieldSet->FRects = {Rect(0, 0, 200, 100), Rect(10, 10, 100, 60)};
  FieldSet->DrawFrame();
  // Closed, with the light line under its top in the page colour.
  EXPECT_EQ(Encre(), "10,10,100,60");
  EXPECT_EQ(Pixel(10, 30), 0xFF0000u);
  EXPECT_EQ(Pixel(50, 10), 0xFF0000u);

  Effacer();
  THtmlBlock* Legende = FieldSet->AddBlockChild(TypeHtmlBlock::hbLegend);
  // The legend spans 30 to 60, with its middle at 10. The three points below on the same row lie
  // before, inside and after it.
  Legende->FRects = {Rect(30, 4, 60, 16)};
  FieldSet->DrawFrame();
  // The frame starts at the legend's middle and leaves a gap where the legend stands.
  EXPECT_EQ(Pixel(20, 9), 0xFF0000u);
  EXPECT_EQ(Pixel(45, 9), 0xFFFFFFu);
  EXPECT_EQ(Pixel(80, 9), 0xFF0000u);
  // The bottom side does not move with the top.
  EXPECT_EQ(Pixel(50, 60), 0xFF0000u);
}

TEST_F(TEssaiBorduresHtml, MesureDUneZoneDeTexte) {
  const TSize M = Canvas().TextExtent(u"M"_s);
  THtmlInLine* Zone = Document->AddInlineChild(TypeHtmlInLine::hiTextArea);
  const TRect Aire = Rect(0, 0, 1000, 500);
  // Without sizes the area is 25 characters wide, measured on "M", and 2 lines high. Two lines are
  // added to the rows asked for: 3 rows give 5 lines, none gives 2.
  EXPECT_EQ(Zone->GetSize(Aire, true), (TSize{25 * M.cx, 2 * M.cy}));
  Zone->FCols = 10;
  Zone->FRows = 3;
  EXPECT_EQ(Zone->GetSize(Aire, true), (TSize{10 * M.cx, 5 * M.cy}));
  // The width is held to that of the space available.
  EXPECT_EQ(Zone->GetSize(Rect(0, 0, 20, 10), false).cx, 20);
  Zone->FCols = 0;
  // With no column count, a width in pixels decides.
  Zone->FWidth = 40;
  EXPECT_EQ(Zone->GetSize(Aire, true).cx, 40);
}

TEST_F(TEssaiDocumentHtml, TestsDePosition) {
  Analyser(u"<div><a href=\"x\">lien <input type=\"text\"></a></div><textarea>t</textarea>"_s);
  const auto& Noeuds = Document->Noeuds();
  THtmlContent* Div = Noeuds[0];
  THtmlContent* Lien = Noeuds[1];
  THtmlContent* Texte = Noeuds[2];
  THtmlContent* Input = Noeuds[3];
  THtmlContent* Zone = Noeuds[4];
  // The places are set by hand instead of by a layout. Text and input overlap between 30 and 40,
  // to show which one wins.
  Document->FRects = {Rect(0, 0, 300, 200)};
  Div->FRects = {Rect(0, 0, 300, 50), Rect(0, 0, 300, 50)};
  Texte->FRects = {Rect(0, 0, 40, 20)};
  Input->FRects = {Rect(30, 0, 80, 20)};
  Zone->FRects = {Rect(0, 60, 100, 100)};
  // The answer is the innermost node under the point, and among siblings the later one: at 35 both
  // text and input match and the input is given. Where no child matches, the parent or in the end
  // the document itself answers.
  const std::pair<TPoint, THtmlContent*> Cas[] = {{TPoint{10, 10}, Texte},
                                                  {TPoint{35, 10}, Input},
                                                  {TPoint{100, 10}, Div},
                                                  {TPoint{50, 80}, Zone},
                                                  {TPoint{200, 150}, Document.Get()}};
  for (const auto& [Point, Attendu] : Cas) {
    THtmlContent* Trouve = nullptr;
    EXPECT_TRUE(Document->HitTest(Point.X, Point.Y, Trouve));
    EXPECT_EQ(Trouve, Attendu) << Point.X << ',' << Point.Y;
  }
  THtmlContent* Trouve = Div;
  // A miss also clears the result, so an earlier node cannot be taken for the one found.
  EXPECT_FALSE(Document->HitTest(400, 10, Trouve));
  EXPECT_EQ(Trouve, nullptr);

  // The link has no rectangle of its own: its zone is its children's.
  THtmlInLine* LienTrouve = nullptr;
  // The text reaches 40 and the input 80, so the link's zone includes 75.
  EXPECT_TRUE(Document->HitTestInline(75, 5, {TypeHtmlInLine::hiA}, LienTrouve));
  EXPECT_EQ(LienTrouve, Lien);
  THtmlBlock* Bloc = nullptr;
  // The kinds passed in filter the search: the point lies in a division, and a paragraph is asked
  // for.
  EXPECT_FALSE(Document->HitTestBlock(10, 10, {TypeHtmlBlock::hbP}, Bloc));
  EXPECT_TRUE(Document->HitTestBlock(10, 10, {TypeHtmlBlock::hbDiv}, Bloc));
  EXPECT_EQ(Bloc, Div);

  std::vector<THtmlBlock*> Blocs;
  std::vector<THtmlInLine*> Inlines;
  Document->GetContentsAt(TPoint{35, 10}, Blocs, Inlines);
  // Unlike HitTest, this collects all the nodes under the point, the outer ones first, blocks and
  // inlines apart. The document itself is not in the list.
  EXPECT_EQ(Blocs, (std::vector<THtmlBlock*>{static_cast<THtmlBlock*>(Div)}));
  EXPECT_EQ(Inlines, (std::vector<THtmlInLine*>{static_cast<THtmlInLine*>(Lien), static_cast<THtmlInLine*>(Texte),
                                                static_cast<THtmlInLine*>(Input)}));
}

TEST_F(TEssaiDocumentHtml, RechercheDeMots) {
  Document->AffecterHTML(u"<p>a été b ÉTÉ c</p><b>Etes</b>"_s);
  // By default neither case nor accents count, so "ete" finds the three words.
  const auto Trouves = Document->SearchWords({u"ete"_s}, {});
  ASSERT_EQ(Trouves.size(), 3u);
  EXPECT_TRUE(Document->FWordsSelected);
  // Found from the last node up, then reversed; each keeps its own case and accents.
  EXPECT_EQ(Trouves[0]->FClearText, u"ÉTÉ"_s);
  EXPECT_EQ(Trouves[1]->FClearText, u"été"_s);
  EXPECT_EQ(Trouves[2]->FClearText, u"Ete"_s);
  const THtmlContent* Span = Trouves[1]->Parent();
  EXPECT_TRUE(Span->FInternalUse && Trouves[2]->FInternalUse);
  EXPECT_EQ(Span->ColorBack(), TColor(0xE47501));
  // Each hit cuts its run in pieces and gets a span of its own around it, which carries the
  // highlight colour; the text before, between and after stays in plain runs.
  EXPECT_EQ(Arbre(Document.Get()),
            u"html(p(txt'a ',span(txt'été'),txt' b ',span(txt'ÉTÉ'),txt' c'),b(span(txt'Ete'),txt's'))"_s);

  // A new search starts from the source again.
  EXPECT_EQ(Document->SearchWords({u"éte"_s}, {TypeSearchSensitive::ssDiacriticsSensitive}).size(), 0u);
  // Nothing was found, as "éte" differs from "été" by its last accent. The marks of the first
  // search are gone too, and the runs are whole again.
  EXPECT_FALSE(Document->FWordsSelected);
  EXPECT_EQ(Arbre(Document.Get()), u"html(p(txt'a été b ÉTÉ c'),b(txt'Etes'))"_s);
  EXPECT_EQ(Document->SearchWords({u"ÉTÉ"_s}, {TypeSearchSensitive::ssCaseSensitive}).size(), 1u);
  // An empty word in the list is passed over; it must not match at each position.
  EXPECT_TRUE(Document->SearchWords({u"x"_s, String()}, {}).empty());
}

TEST_F(TEssaiBorduresHtml, PoliceDesNoeuds) {
  THtmlBlock* Bloc = Div(u"font-size: 12pt; font-weight: bold; color: red; background-color: #00FF00"_s);
  // Applying the font also does the inheritance when it is still to be done, then sets the
  // canvas's font and brush from the result.
  Document->ApplyNodeFont(Bloc);
  EXPECT_TRUE(Bloc->FAttrDecoded);
  EXPECT_EQ(Canvas().Font().GetSize(), 12);
  EXPECT_EQ(Canvas().Font().GetStyle(), TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(Canvas().Font().GetName(), u"Arial"_s);
  EXPECT_EQ(Canvas().Font().GetColor(), clRed);
  EXPECT_EQ(Canvas().Brush().GetStyle(), TBrushStyle::bsSolid);
  EXPECT_EQ(Document->FCouleurFondCourante, clLime);
  // The size of a blank in the new font is kept for the layout, and its height is the least height
  // of the current line.
  EXPECT_EQ(Document->FCurrTxtSize, Canvas().TextExtent(u" "_s));
  EXPECT_EQ(Document->FLineSize, Document->FCurrTxtSize.cy);
  Document->ApplyNodeFont(Document.Get());
  // The document has no background, so the brush has to go back to transparent; otherwise the
  // green of the previous node would fill behind its text.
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
  // The document's size is 8. A step of 2 gives 10; 16 pixels are 16 x 72 / 96 = 12 points; with
  // the size forced, the node's own 12 is passed over and only its step counts, 8 + 1 = 9, unless
  // the node imposes it, 12 + 1 = 13. The result does not go under 1.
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
  Document->ZoomFactor = 2;
  // The zoom applies last: 8 x 2 = 16.
  EXPECT_EQ(Document->EffectiveFontSize(Document.Get()), 16);
}

TEST_F(TEssaiBorduresHtml, NouvellesLignes) {
  TPossede<THtmlDocument> Vide(new THtmlDocument);
  // A line height of zero means that nothing was placed on the line, which is treated as an error.
  // Otherwise the room that inputs need above and below is added: 10 + 2 + 3 = 15.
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
  // Kept aside because NewLine sets the line size back to 0.
  const Integer Hauteur = Document->FLineSize;
  TPoint Position{50, 0};
  Integer MaxX = 0;
  Document->FFirstOfTheLine = false;
  ASSERT_TRUE(Document->NewLine(Zone, Position, MaxX));
  // X returns to the left, and Y goes down by the font's height plus the spacing of 3.
  EXPECT_EQ(Position, (TPoint{0, Hauteur + 3}));
  EXPECT_TRUE(Document->FIgnoreSpace && Document->FFirstOfTheLine);
  EXPECT_EQ(Document->FLineSize, 0);
  Document->ApplyNodeFont(P);
  Position = TPoint{50, 0};
  ASSERT_TRUE(Document->NewLine(Zone, Position, MaxX));
  // The block's own line height takes the place of font height and spacing: exactly 20.
  EXPECT_EQ(Position.Y, 20);
  // The position is already at the start of a line, so no second line is added.
  EXPECT_TRUE(Document->EnsureLineStart(Zone, Position, MaxX));
  EXPECT_EQ(Position.Y, 20);
  // A line that does not fit leaves the position where it was.
  Position = TPoint{50, 90};
  // 90 + 20 = 110 passes the bottom at 100.
  EXPECT_FALSE(Document->NewLine(Zone, Position, MaxX));
  EXPECT_EQ(Position.Y, 90);
  EXPECT_TRUE(Document->FSizeOverflow);

  // In a right-aligned block, measuring records the line and painting starts the next at its offset.
  THtmlBlock* Droite = Div(u"text-align: right"_s);
  // The current inline node tells NewLine which block the line belongs to, and so where to record
  // it.
  Document->FCurrInline = Droite->AddInlineChild(TypeHtmlInLine::hiText);
  Document->FDrawOptions = {TypeDrawOption::doCalcSize};
  Droite->BeginLines();
  Position = TPoint{150, 0};
  ASSERT_TRUE(Document->NewLine(Zone, Position, MaxX));
  Document->FDrawOptions = {};
  Droite->BeginLines();
  Position = TPoint{150, 0};
  ASSERT_TRUE(Document->NewLine(Zone, Position, MaxX));
  // The line stopped at 150 out of 200, so 50 was recorded while measuring, and painting uses it.
  EXPECT_EQ(Position.X, 50);
  EXPECT_EQ(MaxX, 50);

  // The mark climbs from the node through its parents to the document; the paragraph beside them
  // is not touched.
  THtmlDocument::MarkNotFullyVisible(Document->FCurrInline);
  EXPECT_FALSE(Droite->FFullyVisible || Document->FFullyVisible);
  EXPECT_TRUE(P->FFullyVisible);
}

TEST_F(TEssaiNoeudsHtml, CoupuresDePages) {
  EXPECT_TRUE(Document->OverflowsAt(0, 50, Rect(0, 0, 100, 40)));
  // A line that ends exactly on the bottom still fits.
  EXPECT_FALSE(Document->OverflowsAt(0, 40, Rect(0, 0, 100, 40)));

  // Measuring suggests a cut where a span would cross a page, not again within the page after it.
  const TRect Zone = Rect(0, 0, 100, 65535);
  Document->FDrawOptions = {TypeDrawOption::doMultiPages, TypeDrawOption::doCalcSize};
  // The list holds the known page heights used for painting; the single height is the one used for
  // measuring, when the pages are not known yet.
  Document->SetPagesHeights({}, 100);
  for (const auto& [Debut, Fin] : {std::pair{10, 90}, {90, 110}, {120, 150}, {180, 200}})
    EXPECT_FALSE(Document->OverflowsAt(Debut, Fin, Zone));
  // The page ends at 100, so the span from 90 to 110 starts a new one at 90, which ends at 190.
  // There 120 to 150 fits, and 180 to 200 crosses it: second cut at 180.
  EXPECT_EQ(Document->SuggestedCuts(), (std::vector<Integer>{90, 180}));
  EXPECT_EQ(Document->FCurrentCut, 180);

  // Painting stops at the first break and goes to the next page.
  Document->FDrawOptions = {TypeDrawOption::doMultiPages};
  Document->SetPagesHeights({100, 100}, 0);
  EXPECT_FALSE(Document->OverflowsAt(10, 90, Zone));
  EXPECT_LEVE(Document->OverflowsAt(90, 110, Zone), EMultiPageException, u"new page !"_s);
  EXPECT_EQ(Document->PageIndex(), 1);
  // Once the break has been signalled nothing more is checked until the flag is cleared: this span
  // would cross the page, yet it passes.
  EXPECT_FALSE(Document->OverflowsAt(90, 500, Zone));
  Document->FPageBreak = false;
  // Two heights were given, so index 2 is past the last page. The flag had to be cleared first, or
  // the check would have been skipped.
  Document->FPageIndex = 2;
  EXPECT_LEVE(Document->OverflowsAt(0, 10, Zone), EMultiPageException, u"Index page incorrect !"_s);
}

TEST_F(TEssaiBorduresHtml, BorduresDeDebogage) {
  Document->AffecterHTML(u"<table><tr><td>a</td></tr></table><p><b>x</b></p>"_s);
  Document->PrepareDocument();
  // The flat list reads table, row, cell, text, paragraph, bold, text: indexes 0, 2, 4 and 6 are
  // table, cell, paragraph and the text in bold.
  const auto& Noeuds = Document->Noeuds();
  Noeuds[0]->FRects = {Rect(10, 10, 100, 50)};
  Noeuds[2]->FRects = {Rect(20, 20, 60, 40)};
  Noeuds[4]->FRects = {Rect(0, 60, 200, 95)};
  Noeuds[4]->FCalcRects = {Rect(2, 62, 198, 93)};
  Noeuds[6]->FRects = {Rect(30, 70, 60, 80)};
  // Only over a painted document.
  Document->ShowDebugBorders(Canvas(), true, true);
  EXPECT_EQ(Encre(), "");
  // Painting normally sets this flag; it is set by hand, as the rectangles are.
  Document->FLoaded = true;
  Document->ShowDebugBorders(Canvas(), true, false);
  // Each sort of box has its own colour. The paragraph has two frames, one for its rectangle and
  // another for its calculated one.
  EXPECT_EQ(Pixel(10, 30), 0x008000u);
  EXPECT_EQ(Pixel(20, 30), 0x000080u);
  EXPECT_EQ(Pixel(0, 80), 0x00FFFFu);
  EXPECT_EQ(Pixel(2, 62), 0x00FF00u);
  // The two flags are separate: the first shows blocks, the second inline nodes.
  EXPECT_EQ(Pixel(30, 75), 0xFFFFFFu);
  Document->ShowDebugBorders(Canvas(), false, true);
  EXPECT_EQ(Pixel(30, 75), 0x00FF00u);
}

namespace {

String TexteRect(const TRect& ARect) {
  return u"%1,%2,%3,%4"_s.arg(ARect.Left).arg(ARect.Top).arg(ARect.Right).arg(ARect.Bottom);
}

// Each box: its kind, the text of a run, its rectangles (one per piece for runs) and whether it was cut.
void Vider(const THtmlContent* ANoeud, Integer ANiveau, QStringList& ALignes) {
  // The stored layouts are compared with this text character by character, so a change of its
  // format means writing all of them again.
  String Ligne = String(2 * ANiveau, u' ') + ANoeud->TypeToString();
  if (THtmlDocument::TestInLineType(ANoeud, {TypeHtmlInLine::hiText}))
    Ligne += u" \""_s + static_cast<const THtmlInLine*>(ANoeud)->FClearText + u'"';
  for (const TRect& LRect : ANoeud->FRects)
    Ligne += u' ' + TexteRect(LRect);
  if (!ANoeud->FFullyVisible) Ligne += u" coupé"_s;
  ALignes << Ligne;
  for (const THtmlContent* Enfant : ANoeud->ChildNodes())
    Vider(Enfant, ANiveau + 1, ALignes);
}

// Lays out whole sources on a bitmap and writes the result as text. Tests read the dump, the
// nodes' rectangles or the pixels.
class TEssaiDispositionHtml : public ::testing::Test {
protected:
  // A red PNG of 20 by 10, in Base64.
  static String ImageEssai() {
    QImage Image(20, 10, QImage::Format_ARGB32);
    Image.fill(Qt::red);
    return Base64Image(Image, "PNG");
  }
  void SetUp() override {
    ApplicationWidgets();
    // A fixed resolution and a named font make the measurements the same from one machine to the
    // next; the stored layouts depend on it.
    Screen().SetPixelsPerInchEssai(96);
    FBitmap.SetSize(400, 400);
    Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
  }
  // The layout of the source in a rectangle of the given width, as a dump.
  String Disposer(const String& ASource, Integer ALargeur, TypeDrawOptions AOptions = {}) {
    Document->AffecterHTML(ASource);
    Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
    TypeDrawErrors Erreurs;
    // The height is that of the bitmap, so a source that needs more is marked as unfinished on the
    // first line of the dump.
    const TRect Utilise = Document->Draw(FBitmap.Canvas(), Rect(0, 0, ALargeur, 400), AOptions, Erreurs);
    QStringList Lignes{u"rect "_s + TexteRect(Utilise) + (Erreurs.EstVide() ? String() : u" non fini"_s)};
    Vider(Document.Get(), 0, Lignes);
    return Lignes.join(u'\n') + u'\n';
  }

  TBitmap FBitmap;
  TPossede<THtmlDocument> Document{new THtmlDocument};
};

}  // namespace

TEST_F(TEssaiDispositionHtml, DocumentsTypes) {
  struct TCas {
    const char* Nom;
    String Source;
    Integer Largeur;
    TypeDrawOptions Options;
  };
  // The first field is also the name of the file with the expected layout, so a new case needs
  // such a file and a renamed one has to take its file along.
  const TCas Cas[] = {
      {"paragraphes", u"<p>Bonjour tout le monde</p><p>Deuxième paragraphe</p>"_s, 300, {}},
      {"compact", u"<p>Bonjour</p><p></p><p>suite</p>"_s, 300, {TypeDrawOption::doCompactMode}},
      {"titre", u"<h1>Titre</h1>Texte <h3>Sous-titre</h3>"_s, 300, {}},
      {"retours-ligne", u"Un texte assez long pour passer à la ligne dans un rectangle étroit<br>fin"_s, 150, {}},
      {"styles-en-ligne",
       u"<span style=\"color: red\">rouge</span> <b>gras</b> <i>italique</i> "
       u"<span style=\"font-size: 14pt\">grand</span> x<sub>2</sub> <a href=\"u\">lien</a>"_s,
       300,
       {}},
      {"alignements",
       u"<p style=\"text-align: right\">droite</p><p style=\"text-align: center\">centre</p>"
       u"<p style=\"text-align: justify\">un texte justifié sur plusieurs lignes dans un rectangle étroit</p>"_s,
       160,
       {}},
      {"fond-et-bordure",
       u"<div style=\"background-color: #FFFF00; border: 1px solid black; padding: 4px; margin: 2px\">dans une "
       u"boîte</div><span style=\"border: 1px solid red\">encadré</span>"_s,
       300,
       {}},
      {"citation", u"<blockquote>cité</blockquote>suite"_s, 300, {}},
      {"mesure", u"<p>Bonjour tout le monde</p>"_s, 300, {TypeDrawOption::doCalcSize}},
      {"images-et-regles",
       u"<img src=\"data:image/png;base64,"_s + ImageEssai() + u"\"> texte<hr style=\"margin-left: 20px\">"_s +
           u"<img style=\"width: 40px\" src=\"data:image/png;base64,"_s + ImageEssai() +
           u"\"><hr style=\"width: 50px\"><pelmfont pelmcode=\"X\"/>fin"_s,
       300,
       {}},
      {"tableaux",
       u"<table border=\"1\"><tr><th>Nom</th><th>Valeur</th></tr><tr><td>un</td><td>1</td></tr>"
       u"<tr><td colspan=\"2\" style=\"text-align: center\">fusion</td></tr></table>"
       u"<table style=\"width: 100%\"><tr><td rowspan=\"2\">haut</td><td style=\"width: 30%\">a</td></tr>"
       u"<tr><td>b</td></tr></table>suite"_s,
       300,
       {}},
      {"fieldset-et-legende",
       u"<fieldset><legend>Réglages</legend>contenu du cadre</fieldset><fieldset>sans légende</fieldset>"
       u"<table><caption>Légende du tableau</caption><tr><td>a</td></tr></table>"_s,
       300,
       {}},
      {"glyphe-et-image-ressource",
       u"avant <img resourceid=\"essai20\"> <pelmfont pelmcode=\""_s + QChar(C_icon_bug) + u"\"/> après"_s,
       300,
       {}},
      {"formulaires",
       u"<input type=\"text\" value=\"abc\"> <input type=\"checkbox\" checked> <input type=\"radio\"> "
       u"<input type=\"submit\" value=\"Envoyer\"><br><select><option>un</option><option>deux</option></select>"
       u"<textarea rows=\"2\" cols=\"10\">texte</textarea>fin"_s,
       300,
       {}},
      {"listes",
       u"<ul><li>un<ul><li>deux<ul><li>trois</li></ul></li></ul></li><li>quatre</li></ul>"
       u"<ol type=\"I\"><li>a</li><li>b<ol><li>c</li></ol></li><li>d</li></ol>"_s,
       300,
       {}},
  };
  // With this environment variable set, the files are written from the present results and nothing
  // is compared: the test then passes whatever the layout, and the changed files have to be read
  // before they are kept.
  const bool Rafraichir = qEnvironmentVariableIsSet("NORVIK_RAFRAICHIR_DISPOSITIONS");
  for (const TCas& LCas : Cas) {
    const String Obtenu = Disposer(LCas.Source, LCas.Largeur, LCas.Options);
    QFile Fichier(String::fromUtf8(DOSSIER_DISPOSITIONS_HTML) + u'/' + String::fromUtf8(LCas.Nom) + u".txt"_s);
    if (Rafraichir) {
      ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
      Fichier.write(Obtenu.toUtf8());
      continue;
    }
    // A missing file stops the test here instead of being taken for an empty layout.
    ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly)) << LCas.Nom;
    EXPECT_EQ(Obtenu, String::fromUtf8(Fichier.readAll())) << LCas.Nom;
  }
}

TEST_F(TEssaiDispositionHtml, ValeursDemesurees) {
  // Huge widths and sizes are bounded: the layout's sums stay exact and the fonts drawable.
  Disposer(u"<table border=\"144444444444444444\" style=\"width: 99999999999px\"><tr><td "
           u"style=\"padding: 99999999px; font-size: 99999pt\">x</td></tr></table>"_s,
           300);
  // The values are cut while decoding, so the nodes already hold bounded lengths before any sum is
  // made.
  const THtmlContent* Table = Document->ChildNodes().front();
  EXPECT_EQ(Table->FBorderPixels[TypeBorder::bTop], LongueurMaxHtml);
  EXPECT_EQ(Table->FWidth, LongueurMaxHtml);
  // The node is the cell, reached through the table's row; its font size is bounded when it is
  // asked for.
  EXPECT_EQ(Document->EffectiveFontSize(Table->ChildNodes().front()->ChildNodes().front()), TaillePoliceMaxHtml);
}

TEST_F(TEssaiDispositionHtml, ContenuQuiNeTientPas) {
  const String Source = u"<p>un</p><p>deux</p><p>trois</p><p>quatre</p>"_s;
  Document->AffecterHTML(Source);
  TypeDrawErrors Erreurs;
  const TRect Petit = Rect(0, 0, 200, 40);
  const TRect Utilise = Document->Draw(FBitmap.Canvas(), Petit, {}, Erreurs);
  // Four paragraphs do not fit in 40 pixels: the error set says so and the mark climbs to the
  // document, which still counts as painted.
  EXPECT_TRUE(Erreurs.Contient(TypeDrawError::deNotFinished));
  EXPECT_FALSE(Document->FFullyVisible);
  EXPECT_TRUE(Document->FLoaded);
  // Measuring is not limited by the height given.
  const TRect Mesure = Document->Draw(FBitmap.Canvas(), Petit, {TypeDrawOption::doCalcSize}, Erreurs);
  // The same set is passed again and must come back empty: Draw does not keep the errors of the
  // call before.
  EXPECT_TRUE(Erreurs.EstVide());
  EXPECT_GT(Mesure.Bottom, Utilise.Bottom);
  // A measured document is not a painted one, so functions that rely on what is on the canvas have
  // to refuse it.
  EXPECT_FALSE(Document->FLoaded);

  // An empty source paints the background and uses no height.
  Document->AffecterHTML(String());
  // The brush is set to red beforehand so that the white pixel below proves that Draw chooses the
  // colour itself.
  FBitmap.Canvas().Brush().SetColor(clRed);
  EXPECT_EQ(Document->Draw(FBitmap.Canvas(), Petit, {}, Erreurs), Rect(0, 0, 200, 0));
  EXPECT_EQ(FBitmap.Image().pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(TEssaiDispositionHtml, ListesImbriquees) {
  // The items of an outer list after an inner one keep the outer list's marker width.
  Disposer(u"<ol><li>a<ul><li>b</li></ul></li><li>c</li></ol>"_s, 300);
  const THtmlContent* Liste = Document->ChildNodes().front();
  const THtmlContent* Premier = Liste->ChildNodes()[0];
  const THtmlContent* Dernier = Liste->ChildNodes()[1];
  ASSERT_FALSE(Premier->FRects.empty() || Dernier->FRects.empty());
  EXPECT_EQ(Premier->FRects[0].Left, Dernier->FRects[0].Left);
  EXPECT_GT(Dernier->FRects[0].Top, Premier->FRects[0].Top);
  // The state of the current list has to be back at its start after the outermost one, or the next
  // document would begin indented.
  EXPECT_EQ(Document->FLiIndent, 0);
  EXPECT_EQ(Document->FCurrentUlOl, nullptr);
}

TEST_F(TEssaiDispositionHtml, GlyphesParLeDessinateurDuProgramme) {
  std::vector<std::pair<TRect, TypeCodeChar>> Dessins;
  // A drawing function given by the program replaces the built-in one. It receives the square and
  // the glyph, so a test can check them without looking at pixels.
  Document->DessinerGlyphe = [&Dessins](TCanvas&, const TRect& ACarre, const TypeInfoChar& AGlyphe, TColor) {
    Dessins.emplace_back(ACarre, AGlyphe.FCodeChar);
  };
  Disposer(u"a<pelmfont pelmcode=\"X\"/>b"_s, 300);
  ASSERT_EQ(Dessins.size(), 1u);
  EXPECT_EQ(Dessins[0].second, u'X');
  // The square drawn in is the very rectangle of the glyph's node, which comes second after the
  // text "a".
  EXPECT_EQ(Dessins[0].first, Document->Noeuds()[1]->FRects.front());
  EXPECT_EQ(Dessins[0].first.Width(), Dessins[0].first.Height());
  // Measuring draws nothing.
  Disposer(u"<pelmfont pelmcode=\"X\"/>"_s, 300, {TypeDrawOption::doCalcSize});
  EXPECT_EQ(Dessins.size(), 1u);
}

TEST_F(TEssaiDispositionHtml, SaisiesDeFormulaire) {
  Document->SetCouleursAuto(false);
  // The node is looked up at each use, since each new source rebuilds the list.
  const auto Noeud = [this](size_t AIndice) { return Document->Noeuds()[AIndice]; };
  // A hidden input takes no room.
  Disposer(u"a<input type=\"hidden\" value=\"x\">b"_s, 300);
  EXPECT_TRUE(Noeud(1)->FRects.empty());
  // The text after the hidden input starts exactly where the text before it ends.
  EXPECT_EQ(Noeud(2)->FRects.front().Left, Noeud(0)->FRects.front().Right);
  // A select is cut at the rectangle's right.
  Disposer(u"<select><option>un texte d'option bien plus long que la zone</option></select>"_s, 100);
  ASSERT_EQ(Noeud(0)->FRects.size(), 2u);
  EXPECT_LE(Noeud(0)->FRects[1].Right, 100);
  // A button with a glyph and no caption is at least as wide as high.
  Disposer(u"<input type=\"button\" pelmcode=\"X\">"_s, 300);
  ASSERT_FALSE(Noeud(0)->FRects.empty());
  EXPECT_GE(Noeud(0)->FRects[0].Width(), Noeud(0)->FRects[0].Height());
  // An input that no longer fits on the line goes to the next one.
  Disposer(u"un texte qui remplit la ligne<input type=\"text\" size=\"10\">"_s, 200);
  ASSERT_FALSE(Noeud(1)->FRects.empty());
  EXPECT_GT(Noeud(1)->FRects[0].Top, Noeud(0)->FRects.front().Top);
  // A switch and a chip are drawn only anti-aliased: not when printing.
  const auto Encre = [this](const TRect& ARect) {
    Integer Nombre = 0;
    for (Integer Y = ARect.Top; Y < ARect.Bottom; ++Y)
      for (Integer X = ARect.Left; X < ARect.Right; ++X)
        if ((FBitmap.Image().pixel(X, Y) & 0xFFFFFF) != 0xFFFFFFu) ++Nombre;
    return Nombre;
  };
  for (const char16_t* Genre : {u"toggleswitch", u"chips"}) {
    const String Source = u"<input type=\""_s + QString::fromUtf16(Genre) + u"\" value=\"puce\" checked>"_s;
    Disposer(Source, 300);
    ASSERT_FALSE(Noeud(0)->FRects.empty());
    // A copy, because the second layout replaces the node; the printed version is then looked for
    // at the same place.
    const TRect Controle = Noeud(0)->FRects[0];
    EXPECT_GT(Encre(Controle), 0) << Source.toStdString();
    // The first drawing is wiped out so that the count afterwards can only come from the printed
    // one.
    FBitmap.Canvas().Brush().SetColor(clWhite);
    FBitmap.Canvas().FillRect(Rect(0, 0, 400, 400));
    Disposer(Source, 300, {TypeDrawOption::doPrintMode});
    EXPECT_EQ(Encre(Controle), 0) << Source.toStdString();
  }
  // A disabled text area is drawn on its own grey with the neutral frame.
  Disposer(u"<textarea disabled rows=\"2\" cols=\"5\"></textarea>"_s, 300);
  ASSERT_FALSE(Noeud(0)->FRects.empty());
  const TRect Boite = Noeud(0)->FRects[0];
  // Three pixels inside the corner avoids the frame, and the area is empty, so no text is there.
  // The next check reads the frame itself, halfway up the left side.
  EXPECT_EQ(FBitmap.Image().pixel(Boite.Right - 3, Boite.Bottom - 3) & 0xFFFFFF, 0xF5F5F5u);
  EXPECT_EQ(FBitmap.Image().pixel(Boite.Left, (Boite.Top + Boite.Bottom) / 2) & 0xFFFFFF, 0x808080u);
}

// Where the system forbids the anti-aliased painter, the switch is left out as when printing. In a child
// process, since the restrictions are decided once per process.
TEST_F(TEssaiDispositionHtml, SansAnticrenelageQuandLeSystemeLInterdit) {
  // In this style the child runs the test program again from its start, so the restrictions have
  // not been decided there yet when the block sets them.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The answer has to come back as an exit code: 0 only when the restriction is in force and the
  // control's rectangle stayed white. Leaving with _Exit skips the cleanup of a process that
  // exists for this one check.
  EXPECT_EXIT(
      {
        TypeProfilSysteme Wine;
        Wine.VersionWine = u"wine-8.0"_s;
        InitialiserRestrictionsApiWindows(Wine);
        Document->SetCouleursAuto(false);
        Disposer(u"<input type=\"toggleswitch\" value=\"puce\" checked>"_s, 300);
        const std::vector<TRect>& Rects = Document->Noeuds()[0]->FRects;
        Integer Encre = 0;
        for (Integer Y = Rects.at(0).Top; Y < Rects.at(0).Bottom; ++Y)
          for (Integer X = Rects.at(0).Left; X < Rects.at(0).Right; ++X)
            if ((FBitmap.Image().pixel(X, Y) & 0xFFFFFF) != 0xFFFFFFu) ++Encre;
        std::_Exit(RestrictionsApi().SansGDIPlus && Encre == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TEssaiDispositionHtml, FondPretJeuDeCouleursEtDuree) {
  Document->SetCouleursAuto(false);
  EXPECT_EQ(Document->JeuCouleur, JeuCouleursNeutre());
  struct TAppel {
    THtmlDocument* Document;
    TCanvas* Canvas;
    TRect Zone;
    QRgb Fond;
  };
  std::vector<TAppel> Appels;
  Document->OnBackgroundReady = [&](THtmlDocument* ASender, TCanvas& ACanvas, const TRect& AZone) {
    // The pixel is read inside the handler, because it has to show what was on the canvas at that
    // moment, before any text.
    Appels.push_back({ASender, &ACanvas, AZone, FBitmap.Image().pixel(AZone.Left + 1, AZone.Top + 1) & 0xFFFFFF});
  };
  // A red canvas tells the two cases apart: white in the handler means that the background was
  // painted, red that it was kept.
  const auto Rougir = [this]() {
    FBitmap.Canvas().Brush().SetColor(clRed);
    FBitmap.Canvas().FillRect(Rect(0, 0, 400, 400));
  };
  // An empty source too: the background is filled first.
  Rougir();
  Disposer(String(), 200);
  ASSERT_EQ(Appels.size(), 1u);
  EXPECT_EQ(Appels[0].Document, Document.Get());
  EXPECT_EQ(Appels[0].Canvas, &FBitmap.Canvas());
  // The zone handed over is the whole rectangle given to Draw, not the part that the content uses.
  EXPECT_EQ(Appels[0].Zone, Rect(0, 0, 200, 400));
  EXPECT_EQ(Appels[0].Fond, 0xFFFFFFu);
  // Measuring paints nothing and calls nothing; a background kept is handed over as it is.
  Disposer(u"<p>texte</p>"_s, 200, {TypeDrawOption::doCalcSize});
  EXPECT_EQ(Appels.size(), 1u);
  Rougir();
  Disposer(u"<p>texte</p>"_s, 200, {TypeDrawOption::doDoNotEraseBkg});
  ASSERT_EQ(Appels.size(), 2u);
  EXPECT_EQ(Appels[1].Fond, 0xFF0000u);
  EXPECT_GT(Document->LastDrawingTime(), 0);
  Document->AffecterHTML(u"x"_s);
  // A new source sets the duration back to 0: the old figure belonged to the earlier content.
  EXPECT_EQ(Document->LastDrawingTime(), 0);
  // The colour set belongs to the document's users: the layout ignores it.
  const String Avant = Disposer(u"<p>un <b>texte</b> en <span style=\"color: red\">rouge</span></p>"_s, 200);
  Document->JeuCouleur = GetJeuxCouleurs().at(2);
  // The dump has to be identical, coloured text included, after another colour set was given.
  EXPECT_EQ(Disposer(u"<p>un <b>texte</b> en <span style=\"color: red\">rouge</span></p>"_s, 200), Avant);
}

TEST_F(TEssaiDispositionHtml, TexteTourneEtOmbre) {
  Document->SetCouleursAuto(false);
  const auto Rouges = [this](const TRect& ARect) {
    Integer Nombre = 0;
    for (Integer Y = std::max(0, ARect.Top); Y < std::min(400, ARect.Bottom); ++Y)
      for (Integer X = std::max(0, ARect.Left); X < std::min(400, ARect.Right); ++X)
        if (const QRgb P = FBitmap.Image().pixel(X, Y); qRed(P) > 150 && qGreen(P) < 80 && qBlue(P) < 80) ++Nombre;
    return Nombre;
  };
  // Turned a quarter, the run is a box as high as its text is wide, painted inside it.
  Disposer(u"<div style=\"transform: rotate(90deg); color: red\">Vertical</div>"_s, 300);
  const THtmlContent* Texte = Document->Noeuds()[1];
  ASSERT_EQ(Texte->FRects.size(), 1u);
  const TRect Boite = Texte->FRects.front();
  // A horizontal word of this length would be wider than high, so the proportions show that the
  // box was turned with the text.
  EXPECT_GT(Boite.Height(), 2 * Boite.Width());
  EXPECT_GT(Rouges(Boite), 20);
  EXPECT_EQ(Rouges(Rect(Boite.Right, 0, 400, 400)), 0);
  // The shadow is drawn first, offset, in its own colour.
  Disposer(u"<span style=\"text-shadow: 4px 4px red\">ombre</span>"_s, 300);
  const TRect Mot = Document->Noeuds()[1]->FRects.front();
  // The word's rectangle moved by the shadow's offset is where the red has to be.
  EXPECT_GT(Rouges(Rect(Mot.Left + 4, Mot.Top + 4, Mot.Right + 4, Mot.Bottom + 4)), 20);
  Disposer(u"<span>ombre</span>"_s, 300);
  // The counterpart: the same word without the declaration leaves no red, so what was counted
  // before came from the shadow.
  EXPECT_EQ(Rouges(Rect(0, 0, 400, 400)), 0);
}

TEST_F(TEssaiDispositionHtml, CadreEnLigneLaisseSaPlace) {
  const auto DebutSuite = [this](const String& AStyle) {
    Disposer(u"<span style=\""_s + AStyle + u"\">a</span>b"_s, 300);
    // The nodes are span, "a", "b", so index 2 is the text that follows the frame.
    return Document->Noeuds()[2]->FRects.front().Left;
  };
  const Integer SansCadre = DebutSuite(u"color: red"_s);
  // The frame's widths on both sides, then 2 pixels for its right edge.
  EXPECT_EQ(DebutSuite(u"border: 1px solid red"_s), SansCadre + 4);
  // Measuring finds what painting takes.
  TypeDrawErrors Erreurs;
  // Painted first and measured after, with the same source and area: the frame's added width has
  // to be counted in both.
  const TRect Peint = Document->Draw(FBitmap.Canvas(), Rect(0, 0, 300, 400), {}, Erreurs);
  const TRect Mesure = Document->Draw(FBitmap.Canvas(), Rect(0, 0, 300, 400), {TypeDrawOption::doCalcSize}, Erreurs);
  EXPECT_EQ(Mesure, Peint);
}

namespace {

// Answers for one name, in one spelling, with a picture 3 pixels wide. The resource of that name
// is 20 wide, so the width tells which of the two was used.
class TCacheImagesEssai final : public TImplemente<TObjetInterfacable, IGestionCacheImages> {
  NORVIK_CLASSE(TCacheImagesEssai, TObjetInterfacable);

  TCacheImagesEssai() : TImplemente(true), FImage(3, 4) {}
  // The cache goes on owning the picture and lends a pointer to it.
  TGraphic* GetImage(const String& ANom) override { return ANom == u"Essai20"_s ? &FImage : nullptr; }
  String GetImageHtml(const String&, const TRect&, const String&, const String&) override { return String(); }

  TBitmap FImage;
};

}  // namespace

TEST_F(TEssaiDispositionHtml, ImagesEtGlyphesDuProgrammeSansBranchement) {
  Document->SetCouleursAuto(false);
  Disposer(u"<img resourceid=\"essai20\"><img resourceid=\"ESSAI20\"><img resourceid=\"absente\">"
           u"<span style=\"color: #FF0000\"><pelmfont pelmcode=\""_s +
               QChar(C_icon_bug) + u"\"/></span>"_s,
           300);
  const auto* Image = static_cast<const THtmlInLine*>(Document->Noeuds()[0]);
  ASSERT_NE(Image->Image(), nullptr);
  // One picture per resource, whatever the case of its name; a missing one leaves no picture.
  EXPECT_EQ(static_cast<const THtmlInLine*>(Document->Noeuds()[1])->Image(), Image->Image());
  EXPECT_EQ(static_cast<const THtmlInLine*>(Document->Noeuds()[2])->Image(), nullptr);
  const TRect Boite = Image->FRects.front();
  EXPECT_EQ(Boite.Width(), 20);
  // The painted pixel equals that of the picture at the same offset, so the picture was drawn at
  // its own size.
  EXPECT_EQ(FBitmap.Image().pixel(Boite.Left + 10, Boite.Top + 10), Image->Image()->Image().pixel(10, 10));
  // The list holds three images, the span and then the glyph, at index 4. No drawing function was
  // given, so the red in its square comes from the built-in drawing.
  const TRect Carre = Document->Noeuds()[4]->FRects.front();
  Integer Rouges = 0;
  for (Integer Y = Carre.Top; Y < Carre.Bottom; ++Y)
    for (Integer X = Carre.Left; X < Carre.Right; ++X)
      if ((FBitmap.Image().pixel(X, Y) & 0xFFFFFF) == 0xFF0000u) ++Rouges;
  EXPECT_GT(Rouges, 10);

  // The registered image cache comes before the resources.
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID},
                                                      IRef<IGestionCacheImages>(Creer<TCacheImagesEssai>()));
  Disposer(u"<img resourceid=\"Essai20\">"_s, 300);
  EXPECT_EQ(static_cast<const THtmlInLine*>(Document->Noeuds()[0])->Image()->Width(), 3);
  // The document is emptied before the cache is taken away, so that no node is left with a picture
  // that came from it.
  Document->Reset();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}

TEST_F(TEssaiDispositionHtml, NoeudRedessineSeul) {
  Document->SetCouleursAuto(false);
  Disposer(u"<p>un <b>deux</b> trois</p>"_s, 300);
  THtmlContent* Texte = Document->Noeuds()[2]->ChildNodes().front();
  // A copy of the places, to be compared after the redraw: it must paint without laying out again.
  const std::vector<TRect> Avant = Texte->FRects;
  ASSERT_FALSE(Avant.empty());
  const auto Rouges = [this](const TRect& ARect) {
    Integer Nombre = 0;
    for (Integer Y = ARect.Top; Y < ARect.Bottom; ++Y)
      for (Integer X = ARect.Left; X < ARect.Right; ++X)
        if (const QRgb P = FBitmap.Image().pixel(X, Y); qRed(P) > 150 && qGreen(P) < 80 && qBlue(P) < 80) ++Nombre;
    return Nombre;
  };
  EXPECT_EQ(Rouges(Avant.front()), 0);
  // Only the node changes, in place; the canvas is not kept after the draws. A run takes its container's
  // font.
  Document->Noeuds()[2]->SetColorFont(clRed);
  // The text is redrawn, but the colour was set on the bold node around it; the first run of the
  // paragraph must stay as it was.
  Document->ReDrawNode(Texte, FBitmap.Canvas());
  EXPECT_EQ(Texte->FRects, Avant);
  EXPECT_GT(Rouges(Avant.front()), 0);
  EXPECT_EQ(Rouges(Document->Noeuds()[1]->FRects.front()), 0);
  EXPECT_EQ(Document->FCanvas, nullptr);
  // Not before a painting.
  Disposer(u"<p>un</p>"_s, 300, {TypeDrawOption::doCalcSize});
  // After a mere measuring the call does nothing, as there is no painted text to replace.
  Document->ReDrawNode(Document->Noeuds()[1], FBitmap.Canvas());
  EXPECT_EQ(Document->FCanvas, nullptr);
}
