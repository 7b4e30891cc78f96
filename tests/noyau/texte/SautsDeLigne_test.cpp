/*
 * Checks the normalising of line ends and the wrapping of text to a width, with the default break,
 * a chosen style or a free separator.
 */
#include "noyau/texte/SautsDeLigne.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(SautsDeLigne, AjusterFinsDeLigne) {
  const String Melange = u"a\rb\nc\r\nd\n\re"_s;
  // CR LF is one break, but LF CR is two: hence the empty line before e.
  EXPECT_EQ(AjusterFinsDeLigne(Melange, TTextLineBreakStyle::tlbsLF), u"a\nb\nc\nd\n\ne"_s);
  EXPECT_EQ(AjusterFinsDeLigneDefaut(Melange), u"a\r\nb\r\nc\r\nd\r\n\r\ne"_s);
  EXPECT_EQ(AjusterFinsDeLigne(u"\r"_s, TTextLineBreakStyle::tlbsLF), u"\n"_s);
}

TEST(SautsDeLigne, CouperLignes) {
  struct Cas {
    String Texte;
    Integer Largeur;
    String Attendu;
  };
  // The blank stays at the end of its line and counts in the width: at 9, "aaaa bbbb " would need
  // 10, so the break falls after "aaaa ". A word longer than the width is cut.
  const Cas Table[] = {
      {u"aaaa bbbb cccc"_s, 8, u"aaaa \r\nbbbb \r\ncccc"_s},
      {u"aaaa bbbb cccc"_s, 9, u"aaaa \r\nbbbb cccc"_s},
      {u"abcdefghij"_s, 4, u"abcd\r\nefgh\r\nij"_s},
      {u"court"_s, 5, u"court"_s},
      // Existing lines are each wrapped on their own.
      {u"aa bb\r\ncc dd ee"_s, 5, u"aa bb\r\ncc \r\ndd ee"_s},
      {u"\r\n\r\nabcdef"_s, 3, u"\r\n\r\nabc\r\ndef"_s},
  };
  for (const Cas& C : Table)
    EXPECT_EQ(CouperLignesDefaut(C.Texte, C.Largeur), C.Attendu) << C.Texte.toStdString();
  EXPECT_EQ(CouperLignesStyle(u"ab cd"_s, 3, TTextLineBreakStyle::tlbsLF), u"ab \ncd"_s);
  // With an empty separator there is nothing to insert.
  EXPECT_EQ(CouperLignes(u"ab cd"_s, String(), 3), u"ab cd"_s);
  EXPECT_THROW(CouperLignes(u"abc"_s, u"\n"_s, 0), EArgumentOutOfRangeException);
}

TEST(SautsDeLigne, CouperUnLongTexteSansRecursion) {
  const String Texte = String(u"mot "_s).repeated(200000);
  const String Coupe = CouperLignes(Texte, u"\n"_s, 10);
  // A width of 10 holds two words of 4 characters, so 200000 words make 100000 lines, with no
  // break after the last.
  EXPECT_EQ(Coupe.count(u'\n'), 100000 - 1);
}

}  // namespace
