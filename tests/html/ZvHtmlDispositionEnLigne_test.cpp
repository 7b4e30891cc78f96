#include "html/ZvDrawHTML.h"

#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

TEST_F(TEssaiDispositionHtml, GlyphesParLeDessinateurDuProgramme) {
  std::vector<std::pair<TRect, TypeCodeChar>> Dessins;
  Document->DessinerGlyphe = [&Dessins](TCanvas&, const TRect& ACarre, const TypeInfoChar& AGlyphe, TColor) {
    Dessins.emplace_back(ACarre, AGlyphe.FCodeChar);
  };
  Disposer(u"a<pelmfont pelmcode=\"X\"/>b"_s, 300);
  ASSERT_EQ(Dessins.size(), 1u);
  EXPECT_EQ(Dessins[0].second, u'X');
  EXPECT_EQ(Dessins[0].first, Document->Noeuds()[1]->FRects.front());
  EXPECT_EQ(Dessins[0].first.Width(), Dessins[0].first.Height());
  // Measuring draws nothing.
  Disposer(u"<pelmfont pelmcode=\"X\"/>"_s, 300, {TypeDrawOption::doCalcSize});
  EXPECT_EQ(Dessins.size(), 1u);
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
  EXPECT_GT(Boite.Height(), 2 * Boite.Width());
  EXPECT_GT(Rouges(Boite), 20);
  EXPECT_EQ(Rouges(Rect(Boite.Right, 0, 400, 400)), 0);
  // The shadow is drawn first, offset, in its own colour.
  Disposer(u"<span style=\"text-shadow: 4px 4px red\">ombre</span>"_s, 300);
  const TRect Mot = Document->Noeuds()[1]->FRects.front();
  EXPECT_GT(Rouges(Rect(Mot.Left + 4, Mot.Top + 4, Mot.Right + 4, Mot.Bottom + 4)), 20);
  Disposer(u"<span>ombre</span>"_s, 300);
  EXPECT_EQ(Rouges(Rect(0, 0, 400, 400)), 0);
}

TEST_F(TEssaiDispositionHtml, CadreEnLigneLaisseSaPlace) {
  const auto DebutSuite = [this](const String& AStyle) {
    Disposer(u"<span style=\""_s + AStyle + u"\">a</span>b"_s, 300);
    return Document->Noeuds()[2]->FRects.front().Left;
  };
  const Integer SansCadre = DebutSuite(u"color: red"_s);
  // The frame's widths on both sides, then 2 pixels for its right edge.
  EXPECT_EQ(DebutSuite(u"border: 1px solid red"_s), SansCadre + 4);
  // Measuring finds what painting takes.
  TypeDrawErrors Erreurs;
  const TRect Peint = Document->Draw(FBitmap.Canvas(), Rect(0, 0, 300, 400), {}, Erreurs);
  const TRect Mesure = Document->Draw(FBitmap.Canvas(), Rect(0, 0, 300, 400), {TypeDrawOption::doCalcSize}, Erreurs);
  EXPECT_EQ(Mesure, Peint);
}

TEST_F(TEssaiDispositionHtml, TexteAuBordDuRectangle) {
  TypeDrawErrors Erreurs;
  const auto Dessiner = [&](const String& ASource, const TRect& AZone) {
    Document->AffecterHTML(ASource);
    Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
    return Document->Draw(FBitmap.Canvas(), AZone, {}, Erreurs);
  };
  // A word wider than the whole rectangle starts a line of its own, cut, and what follows goes below.
  Dessiner(u"a MotBienTropLongPourLeRectangle b"_s, Rect(0, 0, 60, 400));
  const THtmlContent* Texte = Document->Noeuds()[0];
  ASSERT_EQ(Texte->FRects.size(), 3u);
  EXPECT_GT(Texte->FRects[1].Top, Texte->FRects[0].Top);
  EXPECT_EQ(Texte->FRects[1].Left, Texte->FRects[0].Left);
  EXPECT_LE(Texte->FRects[1].Right, 60);
  EXPECT_GT(Texte->FRects[2].Top, Texte->FRects[1].Top);
  EXPECT_FALSE(Texte->FFullyVisible);
  // Not wrapping and hiding its overflow, the text stays on one line and stops at the right.
  Dessiner(u"<span style=\"white-space: nowrap; overflow: hidden\">un deux trois quatre cinq six sept</span>"_s,
           Rect(0, 0, 60, 400));
  Texte = Document->Noeuds()[1];
  ASSERT_FALSE(Texte->FRects.empty());
  for (const TRect& Morceau : Texte->FRects) {
    EXPECT_EQ(Morceau.Top, Texte->FRects.front().Top);
    EXPECT_LE(Morceau.Right, 60);
  }
  EXPECT_FALSE(Texte->FFullyVisible);
  // On the last line that fits, what would wrap stays on it.
  Dessiner(u"un deux trois quatre cinq six sept huit neuf dix"_s, Rect(0, 0, 60, 400));
  Texte = Document->Noeuds()[0];
  const Integer Premiere = Texte->FRects.front().Top;
  const Integer Ligne = std::ranges::find_if(Texte->FRects, [&](const TRect& R) { return R.Top > Premiere; })->Top -
                        Premiere;
  // Room for a second line, not for a third: the piece that would wrap stays on the second one, cut.
  Dessiner(u"un deux trois quatre cinq six sept huit neuf dix"_s, Rect(0, 0, 60, Premiere + Ligne + 20));
  Texte = Document->Noeuds()[0];
  ASSERT_FALSE(Texte->FRects.empty());
  const TRect Garde = Texte->FRects.back();
  EXPECT_EQ(Garde.Top, Premiere + Ligne);
  EXPECT_FALSE(Texte->FFullyVisible);
  // That last piece does not fit: in a wide rectangle it is wider than what was left of the line.
  const auto Rang = Texte->FRects.size() - 1;
  Dessiner(u"un deux trois quatre cinq six sept huit neuf dix"_s, Rect(0, 0, 400, 400));
  EXPECT_GT(Garde.Left + Document->Noeuds()[0]->FRects[Rang].Width(), Garde.Right);
}

TEST_F(TEssaiDispositionHtml, BlancsEnDebutDeTexte) {
  // Two blanks opening preformatted text are drawn before the word.
  Disposer(u"<pre>ab</pre>"_s, 300);
  const Integer SansBlancs = Document->Noeuds()[1]->FRects.front().Left;
  Disposer(u"<pre>  ab</pre>"_s, 300);
  const THtmlContent* Texte = Document->Noeuds()[1];
  ASSERT_EQ(Texte->FRects.size(), 2u);
  EXPECT_EQ(Texte->FRects[0].Left, SansBlancs);
  EXPECT_GT(Texte->FRects[1].Left, SansBlancs);
  // One blank opening a run inside an inline element keeps the two elements apart.
  Disposer(u"<b>a</b><i> b</i>"_s, 300);
  const TRect A = Document->Noeuds()[1]->FRects.back();
  const THtmlContent* B = Document->Noeuds()[3];
  ASSERT_EQ(B->FRects.size(), 2u);
  EXPECT_EQ(B->FRects[0].Left, A.Right);
  EXPECT_GT(B->FRects[1].Left, A.Right);
}
