#include "html/MiseEnPageTables.h"

#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

TEST_F(TEssaiDispositionHtml, TableMesureeDeNouveauQuandSaZoneChange) {
  const String Source = u"<table border=\"1\"><tr><td>un deux trois quatre</td><td>cinq six sept</td></tr></table>"_s;
  Document->AffecterHTML(Source);
  Document->SetDefaultFont(u"Liberation Sans"_s, 10, {});
  TypeDrawErrors Erreurs;
  Document->Draw(FBitmap.Canvas(), Rect(0, 0, 400, 400), {TypeDrawOption::doCalcSize}, Erreurs);
  const auto* Table = static_cast<const THtmlBlock*>(Document->ChildNodes().front());
  ASSERT_EQ(Table->FRects.size(), 1u);
  const TRect Large = Table->FRects.front();
  // Painted narrower than measured: the cells wrap to the new width instead of overflowing it.
  Document->Draw(FBitmap.Canvas(), Rect(0, 0, 120, 400), {}, Erreurs);
  const TRect Etroit = Table->FRects.front();
  EXPECT_LE(Etroit.Right, 120);
  EXPECT_GT(Etroit.Height(), Large.Height());
  // Painted again at the width it was measured for, it takes its first layout back.
  Document->Draw(FBitmap.Canvas(), Rect(0, 0, 400, 400), {TypeDrawOption::doCalcSize}, Erreurs);
  Document->Draw(FBitmap.Canvas(), Rect(0, 0, 400, 400), {}, Erreurs);
  EXPECT_EQ(Table->FRects.front(), Large);
}
