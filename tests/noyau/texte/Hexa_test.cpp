/*
 * Checks the conversion between bytes and hexadecimal text. Writing offers either letter case and
 * reading accepts a mixture. The Try forms return false on bad input, while HexaVersOctets throws.
 */
#include "noyau/texte/Hexa.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

TEST(Hexa, VersHexa) {
  const TBytes Octets("\x0A\xFF", 2);
  EXPECT_EQ(TableauOctetsVersHexa(Octets, true), u"0AFF"_s);
  EXPECT_EQ(TableauOctetsVersHexa(Octets, false), u"0aff"_s);
  EXPECT_EQ(TableauOctetsVersHexa(TBytes(), true), String());
}

TEST(Hexa, DepuisHexa) {
  TBytes Octets;
  EXPECT_TRUE(TryHexaVersTableauOctets(u"0aFF"_s, Octets));
  EXPECT_EQ(Octets, TBytes("\x0A\xFF", 2));
  // An empty text is valid and yields an empty array, replacing the former content.
  EXPECT_TRUE(TryHexaVersTableauOctets(String(), Octets));
  EXPECT_TRUE(Octets.isEmpty());
  // Refused are an odd length, a wrong digit in either place, a blank, and Arabic-Indic digits,
  // which Unicode also classes as digits.
  for (const String& Incorrect : {u"0AF"_s, u"0G"_s, u"g0"_s, u"0A F"_s, u"١٢"_s})
    EXPECT_FALSE(TryHexaVersTableauOctets(Incorrect, Octets)) << Incorrect.toStdString();

  unsigned char Tampon[2] = {0, 0};
  // The length must be exactly two digits per byte.
  EXPECT_FALSE(TryHexaVersOctets(u"AB"_s, Tampon, 2));
  // Bytes before the first bad digit are already written.
  EXPECT_FALSE(TryHexaVersOctets(u"12zz"_s, Tampon, 2));
  EXPECT_EQ(Tampon[0], 0x12);
  EXPECT_LEVE(HexaVersOctets(u"1x"_s, Tampon, 1), EConvertError, u"Valeur héxadécimale incorrecte"_s);
}

}  // namespace
