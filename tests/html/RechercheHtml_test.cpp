#include "html/RechercheHtml.h"

#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

#include <set>

TEST_F(TEssaiDocumentHtml, RechercheGardeLeTexteEtLaListe) {
  struct TCasRechercheHtml {
    String Source;
    QStringList Mots;
    TypeSearchSensitives Sensibilites;
    size_t Trouves;
  };
  const TCasRechercheHtml Cas[] = {
      {u"<p>aXa xa</p>"_s, {u"a"_s}, {}, 3},
      {u"<p>aaaa</p>"_s, {u"aa"_s}, {}, 2},
      {u"<p>abc</p><b>cab</b>"_s, {u"b"_s, u"c"_s}, {}, 4},
      {u"<p>Éte ete</p>"_s, {u"ete"_s}, {TypeSearchSensitive::ssDiacriticsSensitive}, 1},
      {u"<p>Ete ete</p>"_s, {u"ete"_s}, {TypeSearchSensitive::ssCaseSensitive}, 1},
      {u"<table><tr><td>x1</td><td>1x</td></tr></table>"_s, {u"x"_s}, {}, 2},
      {u"<p>rien</p>"_s, {u"z"_s, String()}, {}, 0},
  };
  for (const auto& LCas : Cas) {
    Document->AffecterHTML(LCas.Source);
    Document->PrepareDocument();
    const String Avant = THtmlDocument::GetNodeText(Document.Get());
    const auto Trouves = Document->SearchWords(LCas.Mots, LCas.Sensibilites);
    EXPECT_EQ(Trouves.size(), LCas.Trouves) << LCas.Source.toStdString();
    // The occurrences are cut out of their runs, never lost or repeated.
    EXPECT_EQ(THtmlDocument::GetNodeText(Document.Get()), Avant) << LCas.Source.toStdString();
    EXPECT_EQ(Document->ToPlainText(false, false), Avant) << LCas.Source.toStdString();
    EXPECT_EQ(Document->FWordsSelected, LCas.Trouves > 0);
    // Every node added is in the document's list, so that a draw lays it out and hit tests find it.
    const std::set<const THtmlContent*> Liste(Document->Noeuds().begin(), Document->Noeuds().end());
    EXPECT_EQ(Liste.size(), Document->Noeuds().size());
    for (const THtmlInLine* Trouve : Trouves) {
      EXPECT_TRUE(Liste.contains(Trouve)) << LCas.Source.toStdString();
      EXPECT_TRUE(Liste.contains(Trouve->Parent())) << LCas.Source.toStdString();
    }
  }
}

TEST_F(TEssaiDocumentHtml, RechercheSurUnSourceNonAnalyse) {
  // The search parses the source itself; a parse drops the highlights of the last search.
  Document->AffecterHTML(u"<p>deux mots</p>"_s);
  EXPECT_EQ(Document->SearchWords({u"mots"_s}, {}).size(), 1u);
  EXPECT_EQ(Document->SearchWords({u"deux"_s}, {}).size(), 1u);
  EXPECT_EQ(Arbre(Document.Get()), u"html(p(span(txt'deux'),txt' mots'))"_s);
  Document->AffecterHTML(String());
  EXPECT_TRUE(Document->SearchWords({u"x"_s}, {}).empty());
  EXPECT_FALSE(Document->FWordsSelected);
}
