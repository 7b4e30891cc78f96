/*
 * Checks the HTML node tree: creating children, decoding attributes and styles, inheritance, box
 * measurements, border rectangles, colours and frame painting. A child is created through its
 * parent, which gives it the document and copies some values. Decoding then fills its fields, and
 * InheritStyles, run from parent to child, completes them before sizes are asked for. The
 * measuring cases rely on document-wide state, mainly ZoomFactor, LineSpacingPx and FDrawOptions,
 * so they set it first. The last case reads back painted pixels.
 */
#include "html/ZvHtmlNoeud.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "html/DocumentHtmlEssai.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

TEST_F(TEssaiNoeudsHtml, AjoutDEnfantsEtRefus) {
  THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  THtmlInLine* A = Div->AddInlineChild(TypeHtmlInLine::hiA);
  THtmlInLine* Texte = A->AddInlineChild(TypeHtmlInLine::hiText);
  EXPECT_EQ(A->Parent(), Div);
  // The child receives the document pointer at any depth, and ParentBlock skips the inline
  // parents: from the text it passes over the link to reach the div.
  EXPECT_EQ(Texte->Document(), Document.Get());
  EXPECT_EQ(Texte->ParentBlock(), Div);
  EXPECT_EQ(Div->ParentBlock(), Document.Get());
  // Noeuds is a flat list in order of creation, and the document itself is not in it.
  EXPECT_EQ(Document->Noeuds(), (std::vector<THtmlContent*>{Div, A, Texte}));
  EXPECT_LEVE(Texte->AddInlineChild(TypeHtmlInLine::hiSpan), Exception, u"Ajout noeud interdit !"_s);

  // A node made outside a document cannot take children, as it has no document to hand on.
  TPossede<THtmlInLine> Orphelin(new THtmlInLine(TypeHtmlInLine::hiSpan));
  EXPECT_LEVE(Orphelin->AddInlineChild(TypeHtmlInLine::hiText), Exception, u"Impossible d'affecter un document !"_s);

  // The parent's alignment and link go to the child.
  Div->FHAlign = TypeHAlignment::haRight;
  // Both values are set before the new children are created, because the copy takes place inside
  // AddInlineChild.
  A->FURL = u"x"_s;
  EXPECT_EQ(Div->AddInlineChild(TypeHtmlInLine::hiSpan)->FHAlign, TypeHAlignment::haRight);
  EXPECT_EQ(A->AddInlineChild(TypeHtmlInLine::hiB)->FURL, u"x"_s);
}

// Depth is bounded when nodes are added, which limits the recursion that badly nested HTML could
// cause in code walking the tree. The document is at depth 0, so ProfondeurMaxHtml nested spans
// reach the limit exactly and the next child is refused.
TEST_F(TEssaiNoeudsHtml, ProfondeurBornee) {
  THtmlContent* Noeud = Document.Get();
  for (Integer I = 0; I < ProfondeurMaxHtml; ++I)
    Noeud = Noeud->AddInlineChild(TypeHtmlInLine::hiSpan);
  EXPECT_EQ(Noeud->Profondeur(), ProfondeurMaxHtml);
  EXPECT_FALSE(Noeud->CanAddChild());
  EXPECT_LEVE(Noeud->AddInlineChild(TypeHtmlInLine::hiText), Exception, u"Ajout noeud interdit !"_s);
}

TEST_F(TEssaiNoeudsHtml, TypesEtDefautsParGenre) {
  TypeHtmlBlock Bloc{};
  TypeHtmlInLine Genre{};
  // The type comes back through the second argument and the result tells whether the name is
  // known. Names must match exactly, in lower case and without spaces, so "DIV" and "span " are
  // both unknown.
  EXPECT_TRUE(THtmlBlock::FindBlockType(u"blockquote"_s, Bloc));
  EXPECT_EQ(Bloc, TypeHtmlBlock::hbBlockquote);
  EXPECT_FALSE(THtmlBlock::FindBlockType(u"DIV"_s, Bloc));
  EXPECT_TRUE(THtmlBlock::FindInLineType(u"pelmfont"_s, Genre));
  EXPECT_EQ(Genre, TypeHtmlInLine::hiPelmFont);
  EXPECT_FALSE(THtmlBlock::FindInLineType(u"span "_s, Genre));

  const THtmlBlock* H2 = Document->AddBlockChild(TypeHtmlBlock::hbH2);
  // Headings are larger by points added to the inherited size, not by a size of their own.
  EXPECT_EQ(H2->FDeltaFtSize, 6);
  EXPECT_EQ(H2->FftStyles, TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(Document->AddBlockChild(TypeHtmlBlock::hbTh)->FHAlign, TypeHAlignment::haCenter);
  const THtmlBlock* FieldSet = Document->AddBlockChild(TypeHtmlBlock::hbFieldSet);
  // The four sides are in the order left, top, right, bottom, so only the top has no padding.
  EXPECT_EQ(FieldSet->FPaddingPixels, (TBorderPixels{{7, 0, 7, 7}}));
  EXPECT_EQ(FieldSet->FBorderColors[TypeBorder::bLeft], GetCouleurCadre());
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiMark)->FColors[TypeFontColorStyle::fcsBkg], clYellow);
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiKbd)->FftName, u"Courier New"_s);
  const THtmlInLine* Input = Document->AddInlineChild(TypeHtmlInLine::hiInput);
  // An input takes no child nodes and keeps its own font colour whatever surrounds it.
  EXPECT_FALSE(Input->CanAddChild());
  EXPECT_FALSE(Input->InheritsFontColor());
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiCite)->FFontStyle, TypeFontStyle::ftsItalic);
  // The link style is set on the document and reaches the links created after it.
  Document->FUrlType = TypeUrlType::utDefaultClair;
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiA)->FUrlType, TypeUrlType::utDefaultClair);
  // The kind's alignment wins over the one copied from the parent.
  Document->FVAlign = TypeVAlignment::vaAlignCenter;
  EXPECT_EQ(Document->AddInlineChild(TypeHtmlInLine::hiSub)->FVAlign, TypeVAlignment::vaAlignBottom);
}

TEST_F(TEssaiNoeudsHtml, DecodageDesAttributs) {
  // An unquoted value, or one in single quotes, ends the decoding of the tag.
  for (const String& Valeur : {u"=2"_s, u"='2'"_s}) {
    // The id comes before the faulty value and is kept; the rowspan comes after it and is never
    // read.
    const THtmlBlock* Td = Bloc(TypeHtmlBlock::hbTd, u" id=\"c\" colspan"_s + Valeur + u" rowspan=\"3\""_s);
    EXPECT_EQ(Td->FId, u"c"_s);
    EXPECT_EQ(Td->FRowSpan, 0);
  }
  // A minus sign is dropped, so -4 is stored as 4.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbTd, u" colspan=\"1\" rowspan=\"-4\""_s)->FRowSpan, 4);
  // Spaces around "=": the name is read alone and the decoding goes on.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbTd, u" colspan = \"2\" ID=\"x\""_s)->FId, u"x"_s);

  // The flag is recognised as a word that follows a space and is followed by a space, a slash or
  // the end of the text. This holds inside a quoted value too, while "checked" tight between
  // quotes does not count. Case is ignored.
  const std::tuple<String, bool> Coches[] = {{u" data=\"a checked b\""_s, true},
                                             {u" data=\"checked\""_s, false},
                                             {u" checked"_s, true},
                                             {u" checked/"_s, true},
                                             {u" CHECKED disabled"_s, true}};
  for (const auto& [Attributs, Coche] : Coches)
    EXPECT_EQ(Inline(TypeHtmlInLine::hiInput, Attributs)->FChecked, Coche) << Attributs.toStdString();
  // Unlike checked, down needs a value: the bare name has no effect.
  EXPECT_FALSE(Inline(TypeHtmlInLine::hiInput, u" down"_s)->FDown);
  EXPECT_TRUE(Inline(TypeHtmlInLine::hiInput, u" down=\"1\""_s)->FDown);

  // Leading spaces of the value are trimmed, a size without digits gives 0, the sign of maxlength
  // is dropped, and hidden counts by its presence alone.
  const THtmlInLine* Input = Inline(
      TypeHtmlInLine::hiInput, u" type=\"checkbox\" name=\"n\" value=\"  v\" size=\"x\" maxlength=\"-7\" hidden"_s);
  EXPECT_EQ(Input->FInputType, TypeInputAttribute::iaCheckbox);
  EXPECT_EQ(Input->FName, u"n"_s);
  EXPECT_EQ(Input->FValue, u"v"_s);
  EXPECT_EQ(Input->FInputSize, 0);
  EXPECT_EQ(Input->FMaxLength, 7);
  EXPECT_TRUE(Input->FHidden);

  EXPECT_EQ(Bloc(TypeHtmlBlock::hbOl, u" type=\"A\""_s)->FOlAttribute, TypeOlAttribute::ABCUpper);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbUl, u" type=\"square\""_s)->FUlAttribute, TypeUlAttribute::Square);
  // An unknown marker name falls back to ulNone.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbUl, u" type=\"carré\""_s)->FUlAttribute, TypeUlAttribute::ulNone);

  const THtmlInLine* Lien = Inline(TypeHtmlInLine::hiA, u" href=\"a?b=1&amp;c=&quot;&lt;\" class=\"over\""_s);
  // In a link address &amp; and &lt; are decoded, but &quot; stays as written.
  EXPECT_EQ(Lien->FURL, u"a?b=1&c=&quot;<"_s);
  // The class "over" selects the roll-over link style, which also takes away the usual underline.
  EXPECT_EQ(Lien->FUrlType, TypeUrlType::utRollOver);
  EXPECT_FALSE(Lien->FftStyles.Contient(TFontStyle::fsUnderline));

  const THtmlBlock* Cadre =
      Bloc(TypeHtmlBlock::hbTable, u" border=\"-2\" cellpadding=\"4\" tag=\"12\" title=\"&lt;t&gt;\""_s);
  // The border attribute sets the four sides at once, without its sign, and makes the line solid
  // so that it shows.
  EXPECT_EQ(Cadre->FBorderPixels, (TBorderPixels{{2, 2, 2, 2}}));
  EXPECT_EQ(Cadre->FBorderStyles[TypeBorder::bTop], TPenStyle::psSolid);
  EXPECT_EQ(Cadre->FCellPadding, 4);
  EXPECT_EQ(Cadre->FNodeTag, 12);
  EXPECT_EQ(Cadre->Title(), u"<t>"_s);

  String Classe;
  // A class is handed to this callback by the program. It is set before the node is decoded, since
  // the call takes place during decoding.
  Document->OnDecodeClass = [&Classe](const String& AClasse, THtmlContent*) { Classe = AClasse; };
  Bloc(TypeHtmlBlock::hbDiv, u" class=\"k\""_s);
  EXPECT_EQ(Classe, u"k"_s);
}

TEST_F(TEssaiNoeudsHtml, ErreursDeConversion) {
  // A "tag" that is no integer, a "tobject" that is no "$" and hexadecimal number, and an "rgb" or "hsl" colour
  // whose digits overflow raise the conversion error; the attributes before it are applied.
  const String Attributs[] = {u" id=\"a\" tag=\"douze\""_s,
                              u" id=\"a\" tobject=\"zz\""_s,
                              u" id=\"a\" tobject=\"12\""_s,
                              u" id=\"a\" style=\"color: rgb(99999999999,0,0)\""_s,
                              u" id=\"a\" style=\"background-color: hsl(99999999999,0,0)\""_s,
                              u" id=\"a\" style=\"border-color: rgb(99999999999,0,0)\""_s,
                              u" id=\"a\" style=\"outline-color: rgb(99999999999,0,0)\""_s,
                              u" id=\"a\" style=\"text-shadow: 1px 1px rgb(99999999999,0,0)\""_s};
  // Each text gets a new div, because the exception leaves the node partly decoded: the id before
  // the fault is there, what follows is not.
  for (const String& Texte : Attributs) {
    THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
    // The message is matched in part, as it also depends on the value that was refused.
    EXPECT_LEVE(Decoder(Div, Texte), EConvertError, Contient(u"n'est pas une valeur entière correcte"_s))
        << Texte.toStdString();
    EXPECT_EQ(Div->FId, u"a"_s) << Texte.toStdString();
  }
  // The border parsers keep their own: the colour search ends and the frame colour stays.
  const THtmlInLine* Bordure =
      Span(u"border: 1px solid rgb(99999999999,0,0); border-left: 2px hsl(99999999999,0,0); width: 5px"_s);
  EXPECT_EQ(Bordure->FBorderColors[TypeBorder::bTop], GetCouleurCadre());
  EXPECT_EQ(Bordure->FBorderColors[TypeBorder::bLeft], GetCouleurCadre());
  // The width after the faulty colours is still read, so the error does not end the decoding of
  // the style.
  EXPECT_EQ(Bordure->FWidth, 5);
  // Without the program's table, a well-formed "tobject" names nothing.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" tobject=\"$12345678\""_s)->FNodeData, nullptr);
}

TEST_F(TEssaiNoeudsHtml, ObjetsDuProgramme) {
  // This second document merely serves as an object to declare.
  TPossede<THtmlDocument> Objet(new THtmlDocument);
  TTableObjetsHtml Table;
  const String Valeur = Table.Declarer(Objet.Get());
  // Declaring the same object twice gives the same text, so HTML written earlier still finds it.
  EXPECT_EQ(Table.Declarer(Objet.Get()), Valeur);
  EXPECT_EQ(Table.Chercher(Valeur), Objet.Get());
  EXPECT_EQ(Table.Chercher(u"$FFFF"_s), nullptr);
  // The leading "$" belongs to the key; without it nothing is found.
  EXPECT_EQ(Table.Chercher(Valeur.mid(1)), nullptr);

  Document->SetObjetsProgramme(&Table);
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" tobject=\""_s + Valeur + u'"')->FNodeData, Objet.Get());
  // A well-formed number that was never declared gives null and no exception, unlike the malformed
  // ones of the previous case.
  EXPECT_EQ(Bloc(TypeHtmlBlock::hbDiv, u" tobject=\"$7FFF0000\""_s)->FNodeData, nullptr);
}

TEST_F(TEssaiNoeudsHtml, StyleSelonLeGenre) {
  // For these kinds the style attribute is ignored, so the width stays 0. The block kinds below
  // behave the same way, while pre accepts a style.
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
  EXPECT_EQ(Noeud->FWidth, 6);
  // The height stays 0 even though HEIGHT:7PX follows the dropped declaration.
  EXPECT_EQ(Noeud->FHeight, 0);
}

TEST_F(TEssaiNoeudsHtml, AnalyseDesValeurs) {
  const THtmlContent* Noeud = Document.Get();
  // Spaces before the number and text after it are ignored, and no digits give 0. A percentage is
  // taken of the second argument, so 50% of 200 is 100. A number too large for an integer is held
  // at LongueurMaxHtml instead of wrapping round.
  const std::tuple<String, Integer> Entiers[] = {{u"  12px"_s, 12}, {u"-3"_s, -3},
                                                 {u"+4"_s, 4},      {u"50%"_s, 100},
                                                 {u"px"_s, 0},      {u"99999999999999"_s, LongueurMaxHtml}};
  for (const auto& [Texte, Attendu] : Entiers)
    EXPECT_EQ(Noeud->ParseInteger(Texte, 200), Attendu) << Texte.toStdString();
  // The unit must follow the digits directly and end the text, in either case. A space before it,
  // an unknown unit or trailing characters give puNotDefined.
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
  // The parent inherits before the child, because a child reads what its parent holds at that
  // moment. In the other order the text would miss the heading's font and size.
  Sub->InheritStyles();
  Texte->InheritStyles();
  EXPECT_EQ(Sub->FDeltaFtSize, 8);
  EXPECT_EQ(Texte->FDeltaFtSize, 7);
  EXPECT_TRUE(Texte->FCumulDeltaFtSize);
  EXPECT_TRUE(Texte->FftStyles.Contient(TFontStyle::fsBold));
  EXPECT_EQ(Texte->FftName, u"Arial"_s);
  EXPECT_EQ(Texte->FColors[TypeFontColorStyle::fcsFont], clRed);
  // The nearest background wins: the text takes the sub's lime, not the heading's blue.
  EXPECT_EQ(Texte->FColors[TypeFontColorStyle::fcsBkg], clLime);
  // The background comes only through inline ancestors.
  THtmlInLine* Span = H1->AddInlineChild(TypeHtmlInLine::hiSpan);
  Span->InheritStyles();
  // The heading is a block, so its blue is not copied to the span.
  EXPECT_EQ(Span->FColors[TypeFontColorStyle::fcsBkg], clNone);
  // Inputs keep their own font colour; a "font-size" declaration inherits first.
  THtmlInLine* Input = H1->AddInlineChild(TypeHtmlInLine::hiInput);
  Input->InheritStyles();
  EXPECT_EQ(Input->FColors[TypeFontColorStyle::fcsFont], clNone);
  THtmlInLine* Plus = H1->AddInlineChild(TypeHtmlInLine::hiSpan);
  Decoder(Plus, u" style=\"font-size: larger\""_s);
  // "larger" adds 1 to the 8 points inherited from the heading. Without inheriting first, the
  // result would be 1.
  EXPECT_EQ(Plus->FDeltaFtSize, 9);
  EXPECT_TRUE(Plus->FAttrDecoded);
}

// A percentage height needs an ancestor of known height. InheritStyles looks for it and stores it
// in FRelativeHCHeight, where the size calculation can use it.
TEST_F(TEssaiNoeudsHtml, HauteurEnPourcentage) {
  THtmlBlock* Fixe = Bloc(TypeHtmlBlock::hbDiv, u" style=\"height: 200px\""_s);
  THtmlBlock* Dedans = Fixe->AddBlockChild(TypeHtmlBlock::hbDiv);
  Decoder(Dedans, u" style=\"height: 50%\""_s);
  Dedans->InheritStyles();
  EXPECT_EQ(Dedans->FRelativeHCHeight, Fixe);
  EXPECT_EQ(Dedans->FHeightPerCent, 50);

  THtmlBlock* Table = Fixe->AddBlockChild(TypeHtmlBlock::hbTable);
  THtmlBlock* Td = Table->AddBlockChild(TypeHtmlBlock::hbTr)->AddBlockChild(TypeHtmlBlock::hbTd);
  Decoder(Td, u" style=\"height: 50%\""_s);
  Td->InheritStyles();
  // The cell finds no such ancestor: the table between it and the fixed div has no height. The
  // percentage is then dropped, so that it cannot be applied to nothing.
  EXPECT_EQ(Td->FRelativeHCHeight, nullptr);
  EXPECT_EQ(Td->FHeightPerCent, 0);
}

TEST_F(TEssaiNoeudsHtml, MetriquesDesBoites) {
  Document->ZoomFactor = 1.5;
  Document->LineSpacingPx = 2;
  // Pixel values follow the zoom of 1.5, so a margin of 10 becomes 15. Percentages are taken of
  // the width passed in and are not zoomed: 30% of 200 is 60.
  THtmlBlock* Div =
      Bloc(TypeHtmlBlock::hbDiv, u" style=\"margin: 10px 20% 4px 30%; padding: 3px; border-width: 1 6\""_s);
  EXPECT_EQ(Div->RealSize(10), 15);
  EXPECT_EQ(Div->MarginTop(), 15);
  EXPECT_EQ(Div->MarginBottom(), 6);
  EXPECT_EQ(Div->MarginLeft(200), 60);
  EXPECT_EQ(Div->MarginRight(200), 40);
  // 3 x 1.5 is 4.5, and the fraction is dropped.
  EXPECT_EQ(Div->PaddingLeft(200), 4);
  EXPECT_EQ(Div->PaddingTop(), 3);
  // The widest side counts for the whole box: 6 x 1.5 = 9.
  EXPECT_EQ(Div->BorderSize(), 9);
  // The room lost at the bottom is padding, border and margin together.
  EXPECT_EQ(Div->LostBottom(), 3 + 9 + 6);
  EXPECT_TRUE(Div->HasBorder());
  Div->SetBorderWidths(0);
  EXPECT_FALSE(Div->HasBorder());

  THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, u" style=\"border: 8px solid red\""_s);
  // The border of a span is limited to 3 pixels, however wide the style asks for; a cell's border
  // is limited the same way further down.
  EXPECT_EQ(Span->BorderSize(), 3);
  EXPECT_TRUE(Span->HasBorder());
  // The border attribute gives no border to a b element.
  EXPECT_FALSE(Inline(TypeHtmlInLine::hiB, u" border=\"2\""_s)->HasBorder());

  THtmlBlock* Table = Bloc(TypeHtmlBlock::hbTable, u" border=\"4\""_s);
  // The table's own border width does not pass to its cells.
  EXPECT_EQ(Table->AddBlockChild(TypeHtmlBlock::hbTd)->BorderSize(), 0);
  THtmlBlock* Td = Table->AddBlockChild(TypeHtmlBlock::hbTd);
  Td->SetBorderWidths(10);
  EXPECT_EQ(Td->BorderSize(), 3);
  // A cell keeps one pixel of padding even when none was given.
  EXPECT_EQ(Td->PaddingLeft(0), 1);

  Div->FHAlign = TypeHAlignment::haJustify;
  // Justified text counts as aligned because its lines must be measured first; left alignment
  // needs no such step.
  EXPECT_TRUE(Div->IsAligned());
  Div->FHAlign = TypeHAlignment::haLeft;
  EXPECT_FALSE(Div->IsAligned());
}

// The rules are added one at a time from weakest to strongest, and each new one must win over
// those already set. The text finds them on the div, through the span between them.
TEST_F(TEssaiNoeudsHtml, HauteurDeLigne) {
  Document->ZoomFactor = 2;
  THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  THtmlInLine* Texte = Div->AddInlineChild(TypeHtmlInLine::hiSpan)->AddInlineChild(TypeHtmlInLine::hiText);
  EXPECT_EQ(Texte->GetLineHeight(10, 3), 13);
  Div->FLineHFactor = 1.5;
  // The factor covers the spacing too: 13 x 1.5 = 19.5, cut to 19. The percentage below takes the
  // text height alone, 10 x 150% = 15, and the fixed height follows the zoom, 7 x 2 = 14.
  EXPECT_EQ(Texte->GetLineHeight(10, 3), 19);
  Div->FLineHPerCent = 150;
  EXPECT_EQ(Texte->GetLineHeight(10, 3), 15);
  Div->FLineHeight = 7;
  EXPECT_EQ(Texte->GetLineHeight(10, 3), 14);
  // A text area is left out of these rules and keeps the height it was given.
  EXPECT_EQ(Div->AddInlineChild(TypeHtmlInLine::hiTextArea)->GetLineHeight(10, 3), 10);
}

TEST_F(TEssaiNoeudsHtml, TaillesEtRectanglesDeContenu) {
  THtmlBlock* Div = Bloc(TypeHtmlBlock::hbDiv,
                         u" style=\"width: 100px; height: 40px; margin: 5px; padding: 2px; border: 1px solid red\""_s);
  const TRect Zone = Rect(10, 0, 310, 500);
  EXPECT_EQ(Div->GetSize(Zone, false), (TSize{100, 40}));
  // Left is 10 + 5 + 1 + 2 = 18 and top is 20 + 5 + 1 + 2 = 28: margin, border, then padding.
  // While the overflow is visible the bottom stays that of the area, so the content may run past
  // the 40-pixel height.
  EXPECT_EQ(Div->GetContentRect(Zone, Point(0, 20)), Rect(18, 28, 117, 500));
  Div->FOverflowAttribute = TypeOverflowAttribute::oaHidden;
  EXPECT_TRUE(Div->ClipsOverflow());
  // With hidden overflow the bottom becomes 20 + 40 = 60.
  EXPECT_EQ(Div->GetContentRect(Zone, Point(0, 20)), Rect(18, 28, 117, 60));
  // Printing turns clipping off, so hidden content is printed in full and the bottom is that of
  // the area again.
  Document->FDrawOptions = {TypeDrawOption::doPrintMode};
  EXPECT_FALSE(Div->ClipsOverflow());
  EXPECT_EQ(Div->GetContentRect(Zone, Point(0, 20)).Bottom, 500);

  const THtmlBlock* Moitie = Bloc(TypeHtmlBlock::hbDiv, u" style=\"width: 50%\""_s);
  // Half of the area's width, 310 - 10 = 300. No height is given, so it is 0 unless the second
  // argument asks for the area's height.
  EXPECT_EQ(Moitie->GetSize(Zone, false), (TSize{150, 0}));
  EXPECT_EQ(Moitie->GetSize(Zone, true), (TSize{150, 500}));
  const THtmlBlock* Libre = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  EXPECT_EQ(Libre->GetSize(Zone, true), (TSize{300, 500}));
  // An area whose right edge lies before its left one gives a width of 0, never a negative one.
  EXPECT_EQ(Libre->GetSize(Rect(10, 0, 5, 8), true), (TSize{0, 8}));

  THtmlBlock* Fixe = Bloc(TypeHtmlBlock::hbDiv, u" style=\"height: 200px\""_s);
  THtmlBlock* Dedans = Fixe->AddBlockChild(TypeHtmlBlock::hbDiv);
  Decoder(Dedans, u" style=\"height: 25%\""_s);
  Dedans->InheritStyles();
  // 25% of the parent's fixed 200, not of the 500 of the area.
  EXPECT_EQ(Dedans->GetSize(Zone, false).cy, 50);

  const THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, u" style=\"padding: 3px\""_s);
  // For an inline node the area moves with the position and shrinks by the padding: left 0 + 7 +
  // 3, right 200 + 7 - 3, bottom 50 + 9 - 3.
  EXPECT_EQ(Span->GetContentRect(Rect(0, 0, 200, 50), Point(7, 9)), Rect(10, 12, 204, 56));
}

TEST_F(TEssaiNoeudsHtml, ZoneDesRectangles) {
  THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  THtmlInLine* A = Div->AddInlineChild(TypeHtmlInLine::hiSpan);
  THtmlInLine* B = Div->AddInlineChild(TypeHtmlInLine::hiSpan);
  // A node split over several lines has one rectangle for each, and ZoneRect returns the smallest
  // one around them all.
  A->FRects = {Rect(0, 0, 10, 10), Rect(5, 5, 20, 8)};
  B->FRects = {Rect(3, 30, 3, 40)};
  EXPECT_EQ(A->ZoneRect(), Rect(0, 0, 20, 10));
  // The div has no rectangles of its own and unites those of its children. The one of B has no
  // width and is left out; otherwise the bottom would be 40.
  EXPECT_EQ(Div->ZoneRect(), Rect(0, 0, 20, 10));
  B->FRects.push_back(Rect(1, 20, 4, 25));
  EXPECT_EQ(Div->ZoneRect(), Rect(0, 0, 20, 25));
}

TEST_F(TEssaiNoeudsHtml, TextesDeDebogage) {
  THtmlBlock* Div = Bloc(TypeHtmlBlock::hbDiv, u" id=\"d\" style=\"overflow: hidden; text-align: center\""_s);
  THtmlInLine* Lien = Div->AddInlineChild(TypeHtmlInLine::hiA);
  Decoder(Lien, u" href=\"http://x\""_s);
  // GetDepth writes the ancestors from the root down, three more spaces for each level, and ends
  // with the indentation of the node itself.
  EXPECT_EQ(Div->GetDepth(), u"<html>\r\n   <div>\r\n      "_s);
  EXPECT_EQ(Div->DebugLine(false), u" ID: d  Overflow: hidden"_s);
  Lien->FFullyVisible = false;
  // Passing true puts that path in front of the line.
  EXPECT_EQ(Lien->DebugLine(true), Lien->GetDepth() + u"  OVERFLW!  => @http://x"_s);

  // The second decoding adds to the first: the centring set above is still in the result below.
  Decoder(
      Div,
      u" style=\"font-family: arial; font-size: 9pt; color: red; width: 30%; margin: 1px 2px; padding-left: 10%\""_s);
  Div->FRects = {Rect(1, 2, 3, 4)};
  // Bracketed values read left, top, right, bottom, with pixels and percentages listed apart. Two
  // margin values fill the top and the right, hence [0,1,2,0].
  EXPECT_EQ(Div->InfosToString(),
            u"[arial 9], FtClr Red, width:30%, MargPx[0,1,2,0], Padd%[10,0,0,0], DrawRect[1,2,3,4], align: center"_s);
  const THtmlInLine* Case = Inline(TypeHtmlInLine::hiInput, u" type=\"radio\" name=\"n\" checked"_s);
  // An input brings a one-pixel border and right alignment without any style.
  EXPECT_EQ(Case->InfosToString(), u"BordPx[1,1,1,1], align: right, name=n, checked=1, disabled=0"_s);
}

TEST_F(TEssaiNoeudsHtml, RectanglesDesBordures) {
  // A bordered span over two lines: one rectangle per line, the line break adds none.
  Document->LineSpacingPx = 4;
  THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, u" style=\"border: 2px solid red; padding: 10%\""_s);
  // Percentage padding is taken of this width: 10% of 50 is 5.
  Span->FBckUpDrawingRect = Rect(0, 0, 50, 100);
  THtmlInLine* Premier = Span->AddInlineChild(TypeHtmlInLine::hiText);
  THtmlInLine* Gras = Span->AddInlineChild(TypeHtmlInLine::hiB);
  THtmlInLine* Saut = Span->AddInlineChild(TypeHtmlInLine::hiBr);
  THtmlInLine* Second = Gras->AddInlineChild(TypeHtmlInLine::hiText);
  // The first text covers both lines. On the second it joins the bold text into one rectangle,
  // (0,14)-(35,27), while the empty rectangle and the one of the br are ignored.
  Premier->FRects = {Rect(10, 0, 40, 12), Rect(0, 14, 20, 26)};
  Gras->FRects = {Rect(20, 14, 35, 27)};
  Second->FRects = {Rect(20, 14, 35, 27), Rect(0, 0, 0, 0)};
  Saut->FRects = {Rect(35, 14, 90, 40)};
  std::vector<TRect> Rects;
  ASSERT_TRUE(Span->GetBorderRects(Rects));
  // Padding 5 at left and right (10% of 50), 0 above and below, then half the border plus one.
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(10 - 7, 0 - 2, 40 + 7, 12 + 2), Rect(0 - 7, 14 - 2, 35 + 7, 27 + 2)}));

  THtmlInLine* Vide = Inline(TypeHtmlInLine::hiSpan, String());
  // A span with nothing drawn has no border to place, unless FDrawBorderRect gives one. That one
  // is widened by 1 pixel, half of no border plus one.
  EXPECT_FALSE(Vide->GetBorderRects(Rects));
  Vide->FDrawBorderRect = Rect(0, 0, 10, 4);
  ASSERT_TRUE(Vide->GetBorderRects(Rects));
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(-1, -1, 11, 5)}));

  THtmlBlock* Div = Document->AddBlockChild(TypeHtmlBlock::hbDiv);
  EXPECT_FALSE(Div->GetBorderRects(Rects));
  Div->FRects = {Rect(0, 0, 100, 100)};
  // A div needs two rectangles, and its border follows the second, inner one. A single rectangle
  // is not enough.
  EXPECT_FALSE(Div->GetBorderRects(Rects));
  Div->FRects.push_back(Rect(5, 5, 95, 95));
  ASSERT_TRUE(Div->GetBorderRects(Rects));
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(5, 5, 95, 95)}));
  THtmlBlock* Td = Document->AddBlockChild(TypeHtmlBlock::hbTd);
  Td->FRects = Div->FRects;
  ASSERT_TRUE(Td->GetBorderRects(Rects));
  // A cell takes the first rectangle instead, from the same list. FDrawBorderRect, once set, wins
  // over the list.
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(0, 0, 100, 100)}));
  Td->FDrawBorderRect = Rect(1, 1, 2, 2);
  ASSERT_TRUE(Td->GetBorderRects(Rects));
  EXPECT_EQ(Rects, (std::vector<TRect>{Rect(1, 1, 2, 2)}));
}

// The routine is fixed by the kind when the node is created, without decoding any attribute. Kinds
// with dfNone have no routine of their own.
TEST_F(TEssaiNoeudsHtml, RoutinesDeDessinParGenre) {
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

TEST_F(TEssaiNoeudsHtml, CouleursEffectives) {
  // Theme colours are turned off first, so that the colours come out as they were set.
  Document->SetCouleursAuto(false);
  THtmlInLine* Span = Inline(TypeHtmlInLine::hiSpan, u" style=\"color: red\""_s);
  Span->SetColorFrame(TColor(0x563412));
  EXPECT_EQ(Span->ColorFont(), clRed);
  EXPECT_EQ(Span->ColorFrame(), TColor(0x563412));
  // The precedence builds up step by step: the document's override wins over the node's own
  // colour, and selection wins over both.
  Document->FOverrideFtClr = TColor(0x123456);
  EXPECT_EQ(Span->ColorFont(), TColor(0x123456));
  Span->FSelected = true;
  EXPECT_EQ(Span->ColorFont(), clHighlightText);
  EXPECT_EQ(Span->ColorFrame(), clHighlightText);
  Span->FSelected = false;
  // 0 stands for no override, so black cannot be imposed this way.
  Document->FOverrideFtClr = 0;
  Span->SetColorFont(clNone);
  EXPECT_EQ(Span->ColorFont(), clWindowText);
  // Disabling the document greys text and frame, without changing the colours stored in the node.
  Document->FVClEnabled = false;
  EXPECT_EQ(Span->ColorFont(), clGrayText);
  EXPECT_EQ(Span->ColorFrame(), clGray);

  // Following the theme (which empties the document): the basic colours become the theme's.
  Document->SetCouleursAuto(true);
  // The span is created again because the former pointer refers to a node that is gone.
  Span = Inline(TypeHtmlInLine::hiSpan, String());
  const std::pair<TColor, TColor> Couleurs[] = {{clRed, GetCouleurRouge(false)},
                                                {clBlack, GetCouleurTexte(true)},
                                                {TColor(0xD25214), GetCouleurBleuTheme()},
                                                {clGrayText, GetCouleurGrise()},
                                                {TColor(0x123456), TColor(0x123456)}};
  // The last colour is not one of the basic ones and must pass through unchanged.
  for (const auto& [Couleur, Attendue] : Couleurs) {
    Span->SetColorFont(Couleur);
    EXPECT_EQ(Span->ColorFont(), Attendue) << Couleur;
  }
  // Selecting the document is enough for the span below it to take the selection colour.
  Document->FSelected = true;
  EXPECT_EQ(Span->ColorFont(), GetCouleurTexteSelection());
}

TEST_F(TEssaiBorduresHtml, CadresEtContours) {
  Div(u"border: 2px solid red"_s)->DrawFrame();
  // The bounds are those of the painted pixels, as left, top, right, bottom. The interior stays
  // white, since DrawFrame does not fill the box.
  EXPECT_EQ(Encre(), "10,10,61,41");
  EXPECT_EQ(Pixel(11, 25), 0xFF0000u);
  EXPECT_EQ(Pixel(30, 25), 0xFFFFFFu);

  // Sides that differ: each its own line, the right and the bottom one pixel in.
  Effacer();
  // Each case starts from a wiped canvas, otherwise the bounds would include what the previous one
  // painted.
  Div(u"border-left: 1px solid red; border-top: 1px solid blue"_s)->DrawFrame();
  EXPECT_EQ(Encre(), "10,10,59,39");
  EXPECT_EQ(Pixel(10, 25), 0xFF0000u);
  EXPECT_EQ(Pixel(30, 10), 0x0000FFu);

  // Rounded corners leave the corner pixel.
  Effacer();
  Div(u"border: 1px solid red; border-radius: 8px"_s)->DrawFrame();
  EXPECT_EQ(Pixel(10, 10), 0xFFFFFFu);
  EXPECT_EQ(Pixel(30, 10), 0xFF0000u);

  // The outline goes around, half its width out.
  Effacer();
  // The outline is painted by DrawBorders, outside the box that the frames above occupy.
  Div(u"outline: 4px solid #00FF00"_s)->DrawBorders();
  EXPECT_EQ(Encre(), "7,7,64,44");
  EXPECT_EQ(Pixel(9, 25), 0x00FF00u);

  // Measuring draws nothing.
  Effacer();
  // The same frame as in the first case, so an empty result can come only from the doCalcSize
  // option.
  Document->FDrawOptions = {TypeDrawOption::doCalcSize};
  Div(u"border: 2px solid red"_s)->DrawFrame();
  EXPECT_EQ(Encre(), "");
}
