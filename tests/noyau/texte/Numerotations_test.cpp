/*
 * Checks numbers written in digits, letters and Roman numerals, through a table of values and
 * styles. Zero has no letter or Roman form and gives an empty text.
 */
#include "noyau/texte/Numerotations.h"

#include <gtest/gtest.h>

namespace {

TEST(Numerotations, Styles) {
  struct Cas {
    Integer Valeur;
    TypeNumerotation Style;
    const char16_t* Attendu;
  };
  using enum TypeNumerotation;
  // Letters have no zero digit: 26 is Z, 52 = 1 * 26 + 26 is AZ, and 703 = 26 * 26 + 26 + 1 is
  // AAA. Just the low 16 bits count, so 65538 acts as 2.
  for (const Cas& C :
       {Cas{0, n123, u"0"}, Cas{-12, n123, u"-12"}, Cas{0, nABC, u""}, Cas{1, nABC, u"A"}, Cas{25, nABC, u"Y"},
        Cas{26, nABC, u"Z"}, Cas{27, nABC, u"AA"}, Cas{52, nABC, u"AZ"}, Cas{703, nABC, u"AAA"},
        Cas{65536 + 2, nABC, u"B"}, Cas{0, NRoman, u""}, Cas{4, NRoman, u"IV"}, Cas{9, NRoman, u"IX"},
        Cas{14, NRoman, u"XIV"}, Cas{49, NRoman, u"XLIX"}, Cas{388, NRoman, u"CCCLXXXVIII"},
        Cas{944, NRoman, u"CMXLIV"}, Cas{999, NRoman, u"CMXCIX"}, Cas{3999, NRoman, u"XCIX"}}) {
    EXPECT_EQ(TNumerotation::IntToTypeNumerotation(C.Valeur, C.Style), QString::fromUtf16(C.Attendu)) << C.Valeur;
  }
}

}  // namespace
