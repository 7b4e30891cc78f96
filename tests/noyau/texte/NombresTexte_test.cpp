/*
 * Checks how numbers and addresses are turned into text: thousands separators, fixed-width
 * hexadecimal, and the description of a code address as module plus offset. The last test ties the
 * description of the current exception to the address the exception carries.
 */
#include "noyau/texte/NombresTexte.h"

#include "plateforme/Exceptions.h"

#include "plateforme/FormatSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(NombresTexte, EntierAvecSeparateurMilliers) {
  // The separator is global state shared with other tests, so it is saved here and put back at the
  // end. The checks between are EXPECT, which do not leave the function before that.
  const QChar Ancien = FormatSettings.ThousandSeparator;
  FormatSettings.ThousandSeparator = u' ';
  // Groups are counted from the right and the sign is not a digit: neither -12 nor 100000 gets a
  // separator at the front.
  const std::pair<Int64, String> Table[] = {{1234567, u"1 234 567"_s},
                                            {999, u"999"_s},
                                            {0, u"0"_s},
                                            {-1000, u"-1 000"_s},
                                            {-12, u"-12"_s},
                                            {100000, u"100 000"_s},
                                            {INT64_MAX, u"9 223 372 036 854 775 807"_s}};
  for (const auto& [Valeur, Attendu] : Table)
    EXPECT_EQ(EntierAvecSeparateurMilliers(Valeur), Attendu);
  FormatSettings.ThousandSeparator = Ancien;
}

// Exists for its address, which lies in the code of the test program.
void FonctionRepere() {}

TEST(NombresTexte, Adresses) {
  EXPECT_EQ(AdresseEnHexa(0xABCULL), u"0000000000000ABC"_s);
  EXPECT_EQ(AdresseEnHexa(0xFFFFFFFFFFFFFFFFULL), u"FFFFFFFFFFFFFFFF"_s);

  // The module appears by its file name, without a directory.
  const String Description = DescriptionAdresseCode(reinterpret_cast<UInt64>(&FonctionRepere), false);
  EXPECT_TRUE(Description.startsWith(u"tests_noyau+"_s)) << Description.toStdString();
  EXPECT_FALSE(Description.contains(u'/'));
  // An address on the stack is in no module.
  int Local = 0;
  const UInt64 Pile = reinterpret_cast<UInt64>(&Local);
  // The flag decides what an address outside the modules gives: an empty string, or the bare
  // hexadecimal address.
  EXPECT_EQ(DescriptionAdresseCode(Pile, false), String());
  EXPECT_EQ(DescriptionAdresseCode(Pile, true), AdresseEnHexa(Pile));
}

TEST(NombresTexte, AdresseDeLException) {
  EXPECT_EQ(DescriptionAdresseException(), String()) << "hors d'un gestionnaire";
  try {
    throw EConvertError(u"essai"_s);
  } catch (const Exception& E) {
    EXPECT_NE(E.AdresseLevee(), 0u);
    EXPECT_EQ(DescriptionAdresseException(), DescriptionAdresseCode(E.AdresseLevee(), true));
    EXPECT_TRUE(DescriptionAdresseException().startsWith(u"tests_noyau+"_s));
  }
  try {
    throw std::runtime_error("autre");
  } catch (...) {
    // An exception of another type carries no raise address, so the description is empty even
    // inside a handler.
    EXPECT_EQ(DescriptionAdresseException(), String());
  }
}

}  // namespace
