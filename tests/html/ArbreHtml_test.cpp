#include "html/ArbreHtml.h"

#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The nodes of the subtree below ANoeud, each before its children.
void ParcoursArbreHtml(const THtmlContent* ANoeud, std::vector<const THtmlContent*>& ANoeuds) {
  for (const THtmlContent* Enfant : ANoeud->ChildNodes()) {
    ANoeuds.push_back(Enfant);
    ParcoursArbreHtml(Enfant, ANoeuds);
  }
}

// The flat list holds every node of the tree once, and no other: a node missing from it is never laid out
// again, one left in it after being freed is reached by the next draw.
void VerifierListeDuDocument(const THtmlDocument& ADocument, const String& ASource) {
  std::vector<const THtmlContent*> Arbre;
  ParcoursArbreHtml(&ADocument, Arbre);
  const std::multiset<const THtmlContent*> DansLArbre(Arbre.begin(), Arbre.end());
  const std::multiset<const THtmlContent*> DansLaListe(ADocument.Noeuds().begin(), ADocument.Noeuds().end());
  EXPECT_EQ(DansLaListe, DansLArbre) << ASource.toStdString();
  for (const THtmlContent* Noeud : ADocument.Noeuds())
    EXPECT_EQ(Noeud->Document(), &ADocument) << ASource.toStdString();
}

}  // namespace

TEST_F(TEssaiDocumentHtml, ListeDesNoeudsSuitLArbre) {
  const String Sources[] = {
      u"<p>a<b>b</b></p>c"_s,
      // What tables and rows may not hold leaves them, with its own children.
      u"<table><b>x<i>y</i></b><tr><td>1</td></tr></table>"_s,
      u"<div><table><tr><table><tr>y<td>1</td></tr></table></tr></table></div>"_s,
      u"<tr><b>x</b></tr><td>z</td>"_s,
      u"<table><tr><td><table>q<tr><td>2</td></tr></table></td></tr></table>"_s,
  };
  for (const String& Source : Sources) {
    Analyser(Source);
    VerifierListeDuDocument(*Document, Source);
  }
  // The nodes of an appended source move to the document, repaired in their own part.
  Analyser(u"<p>un</p>"_s);
  ASSERT_TRUE(Document->AppendDocument(u"<table><tr>t<td>deux</td></tr></table>"_s));
  VerifierListeDuDocument(*Document, u"ajout"_s);
  EXPECT_EQ(Arbre(Document.Get()), u"html(p(txt'un'),txt't',table(tr(td(txt'deux'))))"_s);
}

TEST_F(TEssaiDocumentHtml, TexteDeZoneDeSaisieRemplace) {
  Analyser(u"<textarea>a<b>b</b>c</textarea><p>d</p>"_s);
  auto* Zone = static_cast<THtmlInLine*>(Document->ChildNodes().front());
  Zone->SetClearText(u"x y"_s);
  VerifierListeDuDocument(*Document, u"textarea"_s);
  // The text follows the document, although the new run comes last in the list.
  EXPECT_EQ(Document->ToPlainText(false, false), u"x yd"_s);
  Zone->SetClearText(String());
  VerifierListeDuDocument(*Document, u"textarea vide"_s);
  EXPECT_EQ(Document->ToPlainText(false, false), u"d"_s);
}

TEST_F(TEssaiDocumentHtml, ReanalyseVideLArbre) {
  Analyser(u"<p>un<b>deux</b></p>"_s);
  Document->MarquesSelection.FContenu = Document->Noeuds().front();
  Document->MarquesSelection.FValides = true;
  // Parsing again frees the old tree: nothing may keep pointing into it.
  EXPECT_TRUE(Document->PrepareDocument());
  EXPECT_FALSE(Document->MarquesSelection.FValides);
  EXPECT_EQ(Document->MarquesSelection.FContenu, nullptr);
  VerifierListeDuDocument(*Document, u"reanalyse"_s);
  Document->AffecterHTML(String());
  EXPECT_FALSE(Document->PrepareDocument());
  EXPECT_TRUE(Document->Noeuds().empty() && Document->ChildNodes().empty());
}
