#include "html/ZvDrawHTML.h"

#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

TEST_F(TEssaiDocumentHtml, TexteSimple) {
  Document->AffecterHTML(u"<p>Un</p><p>Deux &amp; &x</p>"_s);
  // Unparsed: the tags become blanks, known entities are decoded.
  EXPECT_EQ(Document->ToPlainText(false, false), u" Un  Deux & &x "_s);
  EXPECT_EQ(Document->ToPlainText(false, true), u"Un Deux & &x "_s);
  EXPECT_EQ(Document->ToPlainText(true, false), u"UnDeux & &x"_s);

  // Each filtering has its own cache.
  Analyser(u"<p>a</p><pre>b\r  c</pre>"_s);
  EXPECT_EQ(Document->ToPlainText(false, true), u"ab c"_s);
  EXPECT_EQ(Document->ToPlainText(false, false), u"ab\r  c"_s);
  Document->AffecterHTML(u" a  b\n    c"_s);
  EXPECT_EQ(Document->ToPlainText(false, true), u"a b c"_s);
  Document->AffecterHTML(u" \n "_s);
  EXPECT_EQ(Document->ToPlainText(false, true), u" \n "_s);
  Document->AffecterHTML(String());
  EXPECT_EQ(Document->ToPlainText(true, false), String());
}

TEST_F(TEssaiDocumentHtml, TexteDesNoeudsEtLiens) {
  Analyser(u"<div><a href=\"x\"><b>lien</b></a><select>s<option>o</option></select></div>"_s);
  const THtmlContent* Div = Document->ChildNodes().front();
  const THtmlContent* Lien = Div->ChildNodes()[0];
  THtmlContent* Texte = Lien->ChildNodes()[0]->ChildNodes()[0];
  EXPECT_EQ(THtmlDocument::GetAHrefParent(Texte), Lien);
  EXPECT_EQ(THtmlDocument::GetAHrefParent(Document->ChildNodes().front()), nullptr);
  EXPECT_EQ(THtmlDocument::GetNodeText(Div), u"liens"_s);
  EXPECT_TRUE(THtmlDocument::TestBlockType(Div, {TypeHtmlBlock::hbP, TypeHtmlBlock::hbDiv}));
  EXPECT_FALSE(THtmlDocument::TestInLineType(Div, {TypeHtmlInLine::hiA}));
  EXPECT_FALSE(THtmlDocument::TestBlockType(nullptr, {TypeHtmlBlock::hbDiv}));
}

TEST_F(TEssaiDocumentHtml, RechercheDeMots) {
  Document->AffecterHTML(u"<p>a été b ÉTÉ c</p><b>Etes</b>"_s);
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
  EXPECT_EQ(Arbre(Document.Get()),
            u"html(p(txt'a ',span(txt'été'),txt' b ',span(txt'ÉTÉ'),txt' c'),b(span(txt'Ete'),txt's'))"_s);

  // A new search starts from the source again.
  EXPECT_EQ(Document->SearchWords({u"éte"_s}, {TypeSearchSensitive::ssDiacriticsSensitive}).size(), 0u);
  EXPECT_FALSE(Document->FWordsSelected);
  EXPECT_EQ(Arbre(Document.Get()), u"html(p(txt'a été b ÉTÉ c'),b(txt'Etes'))"_s);
  EXPECT_EQ(Document->SearchWords({u"ÉTÉ"_s}, {TypeSearchSensitive::ssCaseSensitive}).size(), 1u);
  EXPECT_TRUE(Document->SearchWords({u"x"_s, String()}, {}).empty());
}

TEST_F(TEssaiDocumentHtml, RechercheEntreDesBlocs) {
  // The walk meets blocks between the runs, last of all the table after the text: only runs are read as
  // runs (the sanitizers reported a block taken for one).
  Document->AffecterHTML(u"<div>mot<p>un mot</p></div><table><tr><td>mot</td></tr></table>"_s);
  const auto Trouves = Document->SearchWords({u"mot"_s}, {});
  ASSERT_EQ(Trouves.size(), 3u);
  for (const THtmlInLine* Trouve : Trouves)
    EXPECT_EQ(Trouve->FClearText, u"mot"_s);
  EXPECT_EQ(Arbre(Document.Get()),
            u"html(div(span(txt'mot'),txt'',p(txt'un ',span(txt'mot'))),table(tr(td(span(txt'mot'),txt''))))"_s);
}
