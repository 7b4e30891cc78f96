#include "html/StylesHtml.h"

#include "html/DocumentHtmlEssai.h"

#include "graphisme/fondation/CouleursTheme.h"

#include <gtest/gtest.h>

TEST_F(TEssaiNoeudsHtml, CouleursAutomatiquesDesNoeuds) {
  // Without automatic colours, a node keeps the colours its source gives.
  Document->SetCouleursAuto(false);
  THtmlInLine* Rouge = Span(u"color: #FF0000"_s);
  EXPECT_EQ(Rouge->ColorFont(), TColor(0x0000FF));
  // With them, the basic colours become the theme's.
  Document->SetCouleursAuto(true);
  const std::pair<String, TColor> Cas[] = {
      {u"color: #FF0000"_s, GetCouleurRouge(false)}, {u"color: #008000"_s, GetCouleurVert(false)},
      {u"color: #0000FF"_s, GetCouleurBleu(false)},  {u"color: #000000"_s, GetCouleurTexte(true)},
      {u"color: #123456"_s, TColor(0x563412)},
  };
  for (const auto& [Style, Attendue] : Cas)
    EXPECT_EQ(Span(Style)->ColorFont(), Attendue) << Style.toStdString();
}
