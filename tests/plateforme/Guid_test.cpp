/*
 * Checks TGUID as a compile-time constant, as text in braces, as sixteen bytes in Windows order,
 * and as a value that can be compared and hashed. One constant, CExemple, serves nearly all the
 * tests as the common reference. Rejected text or a short byte array raises, while TryStringToGUID
 * reports false and leaves its output alone.
 */
#include "plateforme/Guid.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QHash>
#include <unordered_set>

namespace {

// The sixteen bytes all differ, from 00 to FF, so a swapped or repeated byte in any field changes
// the comparison.
constexpr TGUID CExemple = TGUID::De("{00112233-4455-6677-8899-AABBCCDDEEFF}");
static_assert(CExemple.D1 == 0x00112233 && CExemple.D2 == 0x4455 && CExemple.D3 == 0x6677);
static_assert(CExemple.D4[0] == 0x88 && CExemple.D4[7] == 0xFF);
static_assert(TGUID::De("{00112233-4455-6677-8899-aabbccddeeff}") == CExemple);
static_assert(GUID_NULL < CExemple && IsNullGUID(TGUID{}));

TEST(Guid, TexteAllerRetour) {
  EXPECT_EQ(GUIDToString(CExemple), u"{00112233-4455-6677-8899-AABBCCDDEEFF}"_s);
  EXPECT_EQ(StringToGUID(u"{00112233-4455-6677-8899-aabbccddeeff}"_s), CExemple);
  EXPECT_EQ(GUIDToString(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}"_s);
  const TGUID Aleatoire = CreateGUID();
  EXPECT_EQ(StringToGUID(GUIDToString(Aleatoire)), Aleatoire);
}

TEST(Guid, TexteMalForme) {
  // Each row breaks one rule of the accepted form: braces, length, place and kind of the hyphens,
  // hexadecimal digits. The row with the shifted hyphen keeps the right total length, and the last
  // one ends with full-width letters, which look like F but are not ASCII digits.
  const QString LCas[] = {
      u""_s,
      u"00112233-4455-6677-8899-AABBCCDDEEFF"_s,
      u"{00112233-4455-6677-8899-AABBCCDDEEFF"_s,
      u"{00112233-4455-6677-8899-AABBCCDDEEFF} "_s,
      u"(00112233-4455-6677-8899-AABBCCDDEEFF)"_s,
      u"{00112233-4455-6677-8899_AABBCCDDEEFF}"_s,
      u"{0011223-34455-6677-8899-AABBCCDDEEFF}"_s,
      u"{00112233-4455-6677-8899-AABBCCDDEEFG}"_s,
      u"{00112233-4455-6677-889 -AABBCCDDEEFF}"_s,
      u"{00112233-4455-6677-8899-AABBCCDDEEＦＦ}"_s,
  };
  for (const QString& LTexte : LCas) {
    // Starting from a value that is not null makes a partial write or a reset to zero visible.
    TGUID LGuid = CExemple;
    EXPECT_FALSE(TryStringToGUID(LTexte, LGuid)) << LTexte.toStdString();
    EXPECT_EQ(LGuid, CExemple) << "une analyse ratée ne touche pas au résultat";
    EXPECT_LEVE(StringToGUID(LTexte), EConvertError, u"'"_s + LTexte + u"' n'est pas une valeur GUID correcte"_s)
        << LTexte.toStdString();
  }
}

TEST(Guid, DispositionWindows) {
  // The three numeric fields are stored low byte first, so 00112233 becomes 33 22 11 00 and 4455
  // becomes 55 44. The last eight bytes keep the order of the text.
  const TBytes LAttendu = QByteArray::fromHex("33221100554477668899AABBCCDDEEFF");
  EXPECT_EQ(CExemple.ToByteArray(), LAttendu);
  EXPECT_EQ(TGUID::Create(LAttendu), CExemple);
  // The index skips "xyz", so the sixteen bytes are taken from offset 3.
  EXPECT_EQ(TGUID::Create(QByteArray("xyz") + LAttendu, 3), CExemple);
  constexpr Byte COctets[16] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
  static_assert(TGUID::LireOctets(COctets) == CExemple);
  Byte Ecrits[16] = {};
  CExemple.EcrireOctets(Ecrits);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Ecrits), 16), LAttendu);
}

TEST(Guid, OctetsManquants) {
  const TBytes LOctets(16, '\0');
  // With sixteen bytes only index 0 leaves enough: -1 lies before the start, 1 leaves fifteen
  // bytes and 17 lies past the end.
  for (const qsizetype LIndex : {qsizetype{-1}, qsizetype{1}, qsizetype{17}}) {
    EXPECT_LEVE(TGUID::Create(LOctets, LIndex), EArgumentException,
                FinitPar(u"à partir de l'indice "_s + QString::number(LIndex)))
        << LIndex;
  }
  EXPECT_THROW(TGUID::Create(TBytes(15, '\0')), EArgumentException);
}

TEST(Guid, CreateGUIDVersion4) {
  const TGUID Premier = CreateGUID();
  const TGUID Second = CreateGUID();
  EXPECT_NE(Premier, Second);
  for (const TGUID& LGuid : {Premier, Second}) {
    // The top four bits of D3 carry the version, and the top two bits of the first D4 byte carry
    // the variant, which is binary 10.
    EXPECT_EQ(LGuid.D3 >> 12, 4);
    EXPECT_EQ(LGuid.D4[0] >> 6, 0b10);
  }
}

TEST(Guid, OrdreEtHachage) {
  // Differs from CExemple only in the last two bytes, EF00 against EEFF. The order must be settled
  // at EE < EF, although the final byte goes the other way.
  const TGUID Autre = TGUID::De("{00112233-4455-6677-8899-AABBCCDDEF00}");
  EXPECT_LT(CExemple, Autre);
  EXPECT_LT(TGUID::De("{FFFFFFFF-0000-0000-0000-000000000000}"), TGUID::De("{FFFFFFFF-0001-0000-0000-000000000000}"));
  EXPECT_TRUE(IsEqualGUID(CExemple, StringToGUID(GUIDToString(CExemple))));
  EXPECT_FALSE(IsNullGUID(CExemple));
  // CExemple is inserted twice, so two entries remain only if equality and the hash agree.
  std::unordered_set<TGUID> LEnsemble{CExemple, Autre, CExemple};
  EXPECT_EQ(LEnsemble.size(), 2u);
  QHash<TGUID, int> Table{{CExemple, 1}, {Autre, 2}};
  EXPECT_EQ(Table.value(Autre), 2);
  // Unequal values may share a hash in general; the check is about this pair, which differs in two
  // bytes at the very end.
  EXPECT_NE(qHash(CExemple), qHash(Autre));
}

}  // namespace
