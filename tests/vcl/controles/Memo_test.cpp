#include "vcl/controles/Memo.h"

#include "support/FicheEssai.h"
#include "support/SaisieEssai.h"

#include <gtest/gtest.h>

using TEssaiMemo = TEssaiSurFiche;

// Typing and setting keep the first MaxLength characters; read-only refuses typing; the text follows the
// editor both ways.
TEST_F(TEssaiMemo, LongueurEtLectureSeule) {
  TMemo* const Memo = Creer<TMemo>();
  Memo->SetText(u"un\r\ndeux"_s);
  EXPECT_EQ(Memo->LineCount(), 2);
  Memo->SetMaxLength(4);
  EXPECT_EQ(Memo->GetText(), u"un\r\nd");
  Memo->SetSelStart(4);
  Taper(Memo->focusProxy(), u"xyz"_s);
  EXPECT_EQ(Memo->GetText(), u"un\r\nd");
  Memo->SetMaxLength(0);
  Taper(Memo->focusProxy(), u"xy"_s);
  EnvoyerTouche(Memo->focusProxy(), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  EXPECT_EQ(Memo->GetText(), u"un\r\ndxy\r\n");
  Memo->SetReadOnly(true);
  Taper(Memo->focusProxy(), u"z"_s);
  EXPECT_EQ(Memo->GetText(), u"un\r\ndxy\r\n");
  Memo->SelectAll();
  EXPECT_EQ(Memo->GetSelLength(), 7);
}

// KeyDown sees the keys first: a key set to 0 goes no further; losing the focus runs OnExit.
TEST_F(TEssaiMemo, ClavierEtSortie) {
  TMemo* const Memo = Creer<TMemo>();
  Memo->OnKeyDown = [](TObject*, Word& AKey, TShiftState) {
    if (AKey == VK_RETURN) AKey = 0;
  };
  bool Sorti = false;
  Memo->OnExit = [&](TObject*) { Sorti = true; };
  Taper(Memo->focusProxy(), u"a"_s);
  EnvoyerTouche(Memo->focusProxy(), Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  Taper(Memo->focusProxy(), u"b"_s);
  EXPECT_EQ(Memo->GetText(), u"ab");
  EnvoyerFocus(Memo->focusProxy(), false);
  EXPECT_TRUE(Sorti);
}
