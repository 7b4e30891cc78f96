#include "html/ZvDrawHTML.h"

#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

TEST_F(TEssaiDispositionHtml, ListesImbriquees) {
  // The items of an outer list after an inner one keep the outer list's marker width.
  Disposer(u"<ol><li>a<ul><li>b</li></ul></li><li>c</li></ol>"_s, 300);
  const THtmlContent* Liste = Document->ChildNodes().front();
  const THtmlContent* Premier = Liste->ChildNodes()[0];
  const THtmlContent* Dernier = Liste->ChildNodes()[1];
  ASSERT_FALSE(Premier->FRects.empty() || Dernier->FRects.empty());
  EXPECT_EQ(Premier->FRects[0].Left, Dernier->FRects[0].Left);
  EXPECT_GT(Dernier->FRects[0].Top, Premier->FRects[0].Top);
  EXPECT_EQ(Document->FLiIndent, 0);
  EXPECT_EQ(Document->FCurrentUlOl, nullptr);
}
