/*
 * Checks inline HTML nodes from decoded attributes to the values that drawing code reads. Most
 * cases build one node from a kind and a raw attribute string, then compare its fields or
 * accessors. The glyph cases pass through GetInfoChar, which gathers superposition, colours and
 * full-frame glyphs for a given state, and one of them writes the HTML and reads it back. Others
 * cover embedded and program images, form values, plain text and text area measuring. The node
 * tree is held by the fixture's Document, whose settings, such as FVClEnabled or ChercherImage,
 * change what the nodes answer.
 */
#include "html/ZvHtmlInLine.h"

#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

// A recognised input type brings right alignment with it, while an unknown one such as "bouton"
// leaves haInherit, so the type also decides the layout.
TEST_F(TEssaiNoeudsHtml, AttributsDesNoeudsEnLigne) {
  const THtmlInLine* Ancre = Inline(TypeHtmlInLine::hiA, u" href=\"#haut\""_s);
  EXPECT_TRUE(Ancre->FftStyles.Contient(TFontStyle::fsUnderline));
  EXPECT_EQ(Ancre->FColors[TypeFontColorStyle::fcsFont], Document->CouleurTexteDesactive());
  EXPECT_EQ(Inline(TypeHtmlInLine::hiInput, u" type=\"button\""_s)->FHAlign, TypeHAlignment::haRight);
  EXPECT_EQ(Inline(TypeHtmlInLine::hiInput, u" type=\"bouton\""_s)->FHAlign, TypeHAlignment::haInherit);

  // The three names without a value (ffpelmdtr, pelmdtrfr, pelmblcds) act as flags by their mere
  // presence, in any place among the valued attributes.
  const THtmlInLine* Glyphe = Inline(TypeHtmlInLine::hiPelmFont,
                                     u" pelmcode=\"XZ\" pelmsup=\"fsLock\" pelmsupclr=\"fcRed\" ffpelmcode=\"Y\""
                                     u" ffpelmratio=\"rPetit\" ffpelmclr=\"fcBlue\" ffpelmdtr pelmdtrfr pelmblcds"
                                     u" pelmdtrclr=\"#FF0000\" style=\"color: #00FF00; background-color: #0000FF\""_s);
  // Of a longer code the first character is kept: "XZ" gives X.
  EXPECT_EQ(Glyphe->FPelmCode, u'X');
  EXPECT_TRUE(Glyphe->FPelmDetourForce);
  EXPECT_EQ(Glyphe->FPelmDetourColor, clRed);
  TypeInfoChar Info = Glyphe->GetInfoChar(TypePelmFontState::efsNormal);
  EXPECT_EQ(Info.FCodeChar, u'X');
  EXPECT_EQ(Info.InfoSuperposition.Superposition, TypePelmFontSuperposition::fsLock);
  EXPECT_EQ(Info.InfoSuperposition.SuperposClr, TypePelmFontColor::fcRed);
  // The glyph's own colours come from the style attribute: #00FF00 is clLime and #0000FF is
  // clBlue.
  EXPECT_EQ(Info.FontColor, clLime);
  EXPECT_EQ(Info.BkgColor, clBlue);
  EXPECT_TRUE(Info.DetourageForce && Info.AvecRondBlancDessous);
  ASSERT_EQ(Info.FullFrameSuperpositionInfo.size(), 1u);
  EXPECT_EQ(Info.FullFrameSuperpositionInfo[0].FFFCodeChar, u'Y');
  EXPECT_EQ(Info.FullFrameSuperpositionInfo[0].Ratio, TypePelmFontRatio::rPetit);
  EXPECT_EQ(Info.FullFrameSuperpositionInfo[0].PelmFontColor, TypePelmFontColor::fcBlue);
  EXPECT_TRUE(Info.FullFrameSuperpositionInfo[0].Detoure);
  // The colours depend on the state asked for: pressed, the superposition goes from fcRed to
  // fcBaseColor and the blue background is given up.
  Info = Glyphe->GetInfoChar(TypePelmFontState::efsDown);
  EXPECT_EQ(Info.InfoSuperposition.SuperposClr, TypePelmFontColor::fcBaseColor);
  EXPECT_NE(Info.BkgColor, clBlue);

  // Names outside the enumerations keep the defaults; a text takes the place of the small glyph.
  const THtmlInLine* Texte = Inline(TypeHtmlInLine::hiPelmFont,
                                    u" pelmcode=\"\" pelmsup=\"fsRien\" ffpelmratio=\"rEnorme\" pelmsuptxt=\"3\""_s);
  // An empty code is stored as 0, and the unknown names leave fsNone and rGrand in place.
  EXPECT_EQ(Texte->FPelmCode, 0);
  EXPECT_EQ(Texte->FPelmSuperPos, TypePelmFontSuperposition::fsNone);
  EXPECT_EQ(Texte->FFullFrmPelmRatio, TypePelmFontRatio::rGrand);
  Info = Texte->GetInfoChar(TypePelmFontState::efsNormal);
  EXPECT_EQ(Info.InfoSuperposition.SuperposText, u"3"_s);
  // A ratio alone makes no full-frame glyph; with no ffpelmcode the list stays empty.
  EXPECT_TRUE(Info.FullFrameSuperpositionInfo.empty());
}

TEST_F(TEssaiNoeudsHtml, ImagesIntegreesEtDuProgramme) {
  QImage Png(3, 2, QImage::Format_ARGB32);
  Png.fill(Qt::red);
  String Donnees = Base64Image(Png, "PNG");
  // A line break inside the base64 data must not stop the decoding, since long data is often
  // wrapped.
  Donnees.insert(8, u"\r\n"_s);
  const THtmlInLine* Image = Inline(TypeHtmlInLine::hiImg, u" src=\"data:image/png;base64,"_s + Donnees + u'"');
  // The assertion ends the case here on null, before the next lines use the pointer.
  ASSERT_NE(Image->Image(), nullptr);
  EXPECT_EQ(Image->Image()->Width(), 3);
  EXPECT_EQ(Image->Image()->Height(), 2);

  // The bitmap is one row high, so pixel (0, 0) is also its bottom-left one. Its blue becomes
  // transparent, and the green beside it stays opaque.
  QImage Bmp(2, 1, QImage::Format_RGB32);
  Bmp.setPixel(0, 0, 0xFF0000FF);
  Bmp.setPixel(1, 0, 0xFF00FF00);
  const THtmlInLine* Bitmap =
      Inline(TypeHtmlInLine::hiImg, u" src=\"data:image/bmp;base64,"_s + Base64Image(Bmp, "BMP") + u'"');
  ASSERT_NE(Bitmap->Image(), nullptr);
  // Transparent in the colour of the bottom-left pixel.
  EXPECT_EQ(qAlpha(Bitmap->Image()->Image().pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(Bitmap->Image()->Image().pixel(1, 0)), 255);

  // In a BMP file the width starts at byte 18, after the 14-byte file header and the 4-byte header
  // size. Clearing its low byte turns the width of 2 into 0, so the data still decodes but
  // describes an empty image.
  QByteArray BmpVide = QByteArray::fromBase64(Base64Image(Bmp, "BMP").toLatin1());
  BmpVide[18] = 0;
  // Sources that must give no image: a media type in capitals (the data behind it is the one
  // accepted above), characters outside base64, no data at all, a plain file name, and the bitmap
  // of width 0.
  const String SansImage[] = {u"data:image/PNG;base64,"_s + Donnees, u"data:image/png;base64,!!!"_s,
                              u"data:image/png;base64,"_s, u"image.png"_s,
                              u"data:image/bmp;base64,"_s + String::fromLatin1(BmpVide.toBase64())};
  for (const String& Source : SansImage)
    EXPECT_EQ(Inline(TypeHtmlInLine::hiImg, u" src=\""_s + Source + u'"')->Image(), nullptr) << Source.toStdString();
  // "src" is read on images only.
  EXPECT_EQ(Inline(TypeHtmlInLine::hiSpan, u" src=\"data:image/png;base64,"_s + Donnees + u'"')->Image(), nullptr);

  TPngImage Logo;
  // The program supplies images by name through this callback. Image() returns the very pointer it
  // gave, not a copy, and null for a name it does not know.
  Document->ChercherImage = [&Logo](const String& ANom) { return ANom == u"logo" ? &Logo : nullptr; };
  const THtmlInLine* Ressource = Inline(TypeHtmlInLine::hiImg, u" resourceid=\"logo\""_s);
  EXPECT_EQ(Ressource->FResourceId, u"logo"_s);
  EXPECT_EQ(Ressource->Image(), &Logo);
  EXPECT_EQ(Inline(TypeHtmlInLine::hiImg, u" resourceid=\"autre\""_s)->Image(), nullptr);
}

// Round trip: GlyphePelmFontVersHtml writes the glyph as HTML, the document parses it, and
// GetInfoChar must rebuild the same values. An attribute renamed on one side alone fails here.
TEST_F(TEssaiNoeudsHtml, GlypheEcritPuisRelu) {
  TypeInfoChar Ecrit = TypeInfoChar::CreateFull(C_icon_bug, TypePelmFontSuperposition::fsLock,
                                                TVerticalAlignment::taAlignBottom, TypePelmFontColor::fcRed,
                                                TypePelmFontState::efsNormal);
  Ecrit.FRatio = TypePelmFontRatio::rNormal;
  Ecrit.FontColor = clBlue;
  Ecrit.BkgColor = clYellow;
  Ecrit.DetourageForce = true;
  Ecrit.DetourageColor = clLime;
  Ecrit.AvecRondBlancDessous = true;
  auto Cadre = TypeFullFrameSuperpositionInfoChar::CreateFFBasic(C_icon_lock, TypePelmFontRatio::rPetit,
                                                                 TypePelmFontColor::fcBlue);
  Ecrit.FullFrameSuperpositionInfo = {Cadre};
  Document->AffecterHTML(GlyphePelmFontVersHtml(Ecrit, u"titre"_s, 0, String(), String()));
  ASSERT_TRUE(Document->PrepareDocument());
  // The glyph is the first node created, so the writer puts no element around it. The cast is
  // unchecked, and the next line confirms the kind.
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
  // Compared with Cadre and not with a constant, because CreateFFBasic chose the value.
  EXPECT_EQ(Relu.FullFrameSuperpositionInfo[0].Detoure, Cadre.Detoure);
}

TEST_F(TEssaiNoeudsHtml, ValeursDeFormulaire) {
  THtmlInLine* Input = Inline(TypeHtmlInLine::hiInput, u" value=\"abc\" maxlength=\"4\""_s);
  // Writing the value already held does not count as a change by the user.
  Input->SetValue(u"abc"_s);
  EXPECT_FALSE(Input->FContentModified);
  Input->SetValue(u"abcdef"_s);
  EXPECT_TRUE(Input->FContentModified);
  // The limit is applied when reading: the field keeps all of "abcdef", Value() cuts it to 4
  // characters, and a limit of 0 means none, which brings the whole text back.
  EXPECT_EQ(Input->Value(), u"abcd"_s);
  Input->FMaxLength = 0;
  EXPECT_EQ(Input->Value(), u"abcdef"_s);
  Input->FContentModified = false;
  // As with the value, writing the state already held leaves the flag down; the two calls after it
  // raise it.
  Input->SetChecked(false);
  EXPECT_FALSE(Input->FContentModified);
  Input->SetChecked(true);
  Input->SetDown(true);
  EXPECT_TRUE(Input->FChecked && Input->FDown && Input->FContentModified);
  EXPECT_FALSE(Input->Disabled());
  // Disabling the whole document disables the input without touching its own flag.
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
  // The text of a container is that of its descendants in tree order, here two direct texts and
  // one inside the b.
  EXPECT_EQ(Span->ClearText(), u"abc"_s);
  // The new text goes into the first text child: "a" is replaced, "b" and "c" stay. The run of
  // tab, line break and spaces shrinks to one space.
  Span->SetClearText(u"x\t\r\n  y"_s);
  EXPECT_EQ(Span->ClearText(), u"x ybc"_s);
  EXPECT_EQ(Span->DebugLine(false), u" x ybc"_s);

  THtmlInLine* Zone = Inline(TypeHtmlInLine::hiTextArea, String());
  const size_t Nombre = Document->Noeuds().size();
  // A text area refuses a child other than text by returning null, with no exception and no node
  // added to the document.
  EXPECT_EQ(Zone->AddInlineChild(TypeHtmlInLine::hiB), nullptr);
  EXPECT_EQ(Document->Noeuds().size(), Nombre);
  Zone->AddInlineChild(TypeHtmlInLine::hiText)->FClearText = u"ancien"_s;
  Zone->FState = TypeBlockState::closed;
  // Line breaks are stored as a lone \r and the tab is dropped; ClearText turns \r back into \r\n.
  // The write works on a closed node, leaves it closed, and still leaves a single text node.
  Zone->SetClearText(u"l1\r\n\tl2"_s);
  EXPECT_EQ(Arbre(Zone), u"textarea(txt'l1\rl2')"_s);
  EXPECT_EQ(Zone->ClearText(), u"l1\r\nl2"_s);
  EXPECT_EQ(Zone->FState, TypeBlockState::closed);
  EXPECT_EQ(Document->Noeuds().size(), Nombre + 1);
  Zone->SetClearText(String());
  EXPECT_TRUE(Zone->ChildNodes().empty());

  THtmlInLine* Champ = Inline(TypeHtmlInLine::hiInput, String());
  // An input stores the text in FValue. The tab and line break vanish but the double space stays,
  // and unlike SetValue this does not mark the content as modified.
  Champ->SetClearText(u"a\tb  c\n"_s);
  EXPECT_EQ(Champ->FValue, u"ab  c"_s);
  EXPECT_FALSE(Champ->FContentModified);
  EXPECT_TRUE(Inline(TypeHtmlInLine::hiB, String())->ClearText().isEmpty());
}

TEST_F(TEssaiBorduresHtml, MesureDUneZoneDeTexte) {
  const TSize M = Canvas().TextExtent(u"M"_s);
  THtmlInLine* Zone = Document->AddInlineChild(TypeHtmlInLine::hiTextArea);
  const TRect Aire = Rect(0, 0, 1000, 500);
  // Sizes are counted in the width and height of "M". Without columns the width is 25 of them, and
  // the height is two more than the rows: 3 rows give 5, none give 2.
  EXPECT_EQ(Zone->GetSize(Aire, true), (TSize{25 * M.cx, 2 * M.cy}));
  Zone->FCols = 10;
  Zone->FRows = 3;
  EXPECT_EQ(Zone->GetSize(Aire, true), (TSize{10 * M.cx, 5 * M.cy}));
  // The area limits the width: 10 columns do not fit, so its 20 pixels are returned.
  EXPECT_EQ(Zone->GetSize(Rect(0, 0, 20, 10), false).cx, 20);
  Zone->FCols = 0;
  Zone->FWidth = 40;
  // With no columns given, the node's own width replaces the default of 25.
  EXPECT_EQ(Zone->GetSize(Aire, true).cx, 40);
}
