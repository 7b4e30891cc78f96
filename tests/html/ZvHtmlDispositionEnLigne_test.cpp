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
