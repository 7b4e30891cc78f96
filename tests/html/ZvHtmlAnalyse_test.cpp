#include "html/ZvHtmlAnalyse.h"

#include "html/DocumentHtmlEssai.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"

#include <gtest/gtest.h>

TEST_F(TEssaiDocumentHtml, ArbreDuSource) {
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
      // A value that does not convert ends the parse: its node stays, the rest goes; tables are still repaired.
      {u"<div tag=\"douze\">x</div>y"_s, u"html(div)"_s},
      {u"a<span style=\"color: rgb(99999999999,0,0)\">b</span>c"_s, u"html(txt'a',span)"_s},
      {u"<table><tr>x<td><b tobject=\"zz\">1</b></td></tr></table>y"_s, u"html(txt'x',table(tr(td(b))))"_s},
      {u"<p style=\"border: 1px solid rgb(99999999999,0,0)\">a</p>b"_s, u"html(p(txt'a'),txt'b')"_s},
  };
  for (const auto& [Source, Attendu] : Cas)
    EXPECT_EQ(Analyser(Source), Attendu) << Source.toStdString();
}

TEST_F(TEssaiDocumentHtml, ProfondeurEtVolumeBornes) {
  // Tags deeper than the bound are dropped; their text is kept, nothing else is lost.
  const String Source = u"<span>"_s.repeated(2 * ProfondeurMaxHtml) + u"x"_s + u"</span>"_s.repeated(3) + u"y"_s;
  Analyser(Source);
  EXPECT_EQ(Document->ToPlainText(false, false), u"xy"_s);
  for (const THtmlContent* Noeud : Document->Noeuds())
    EXPECT_LE(Noeud->Profondeur(), ProfondeurMaxHtml);
  // Many siblings inside an open block stay linear.
  Analyser(u"<p>"_s + u"<b>x</b>"_s.repeated(20000));
  EXPECT_EQ(Document->Noeuds().size(), 1u + 2 * 20000);
}

namespace {

std::vector<String> AvertissementsHtml;

void NoterAvertissementHtml(QtMsgType AGenre, const QMessageLogContext&, const QString& AMessage) {
  if (AGenre == QtWarningMsg) AvertissementsHtml.push_back(AMessage);
}

}  // namespace

TEST_F(TEssaiDocumentHtml, NombreDeNoeudsBorne) {
  // A table of 100 by 100 cells past a bound of 1,000 nodes: the rest of the source is dropped, once, with
  // one warning that says where; appending more adds nothing either.
  const Cardinal Avant = OptionsLibrairies().GuiNorvik.NombreMaxNoeudsHtml;
  OptionsLibrairies().GuiNorvik.NombreMaxNoeudsHtml = 1000;
  AvertissementsHtml.clear();
  const QtMessageHandler Precedent = qInstallMessageHandler(NoterAvertissementHtml);
  const TALaSortie Remettre([Avant, Precedent] {
    OptionsLibrairies().GuiNorvik.NombreMaxNoeudsHtml = Avant;
    qInstallMessageHandler(Precedent);
  });
  const String Ligne = u"<tr>"_s + u"<td>c</td>"_s.repeated(100) + u"</tr>"_s;
  Analyser(u"<p>avant</p><table>"_s + Ligne.repeated(100) + u"</table><p>après</p>"_s);
  EXPECT_EQ(Document->Noeuds().size(), 1000u);
  EXPECT_TRUE(Document->ToPlainText(false, false).startsWith(u"avantccc"_s));
  EXPECT_FALSE(Document->ToPlainText(false, false).contains(u"après"_s));
  ASSERT_EQ(AvertissementsHtml.size(), 1u);
  EXPECT_TRUE(AvertissementsHtml.front().startsWith(u"Document HTML tronqué : 1000 noeuds atteints"_s))
      << AvertissementsHtml.front().toStdString();
  EXPECT_FALSE(Document->AppendDocument(u"<p>encore</p>"_s));
  EXPECT_EQ(Document->Noeuds().size(), 1000u);
}

TEST_F(TEssaiDocumentHtml, AjoutDeDocument) {
  Document->SetDefaultFont(u"Courier"_s, 11, {});
  EXPECT_TRUE(Document->AppendDocument(u"<p>Un</p>"_s));
  EXPECT_EQ(Document->ToPlainText(false, false), u"Un"_s);
  EXPECT_TRUE(Document->AppendDocument(u"<b>Deux</b>"_s));
  EXPECT_EQ(Arbre(Document.Get()), u"html(p(txt'Un'),b(txt'Deux'))"_s);
  EXPECT_EQ(Document->HTMLString(), u"<p>Un</p><b>Deux</b>"_s);
  EXPECT_EQ(Document->FftName, u"Courier"_s);
  for (const THtmlContent* Noeud : Document->Noeuds())
    EXPECT_EQ(Noeud->Document(), Document.Get());
  EXPECT_EQ(Document->Noeuds().back()->Parent()->Parent(), Document.Get());
  // The cached text follows the new content.
  EXPECT_EQ(Document->ToPlainText(false, false), u"UnDeux"_s);
  EXPECT_FALSE(Document->AppendDocument(String()));
}
