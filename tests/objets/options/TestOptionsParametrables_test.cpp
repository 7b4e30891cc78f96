/*
 * Checks the sample option record directly, without a wrapper: the paths and descriptions gathered
 * from its type information, its initial values, and the bytes of sets that have no element type.
 * The second test compares the live shared record with the defaults, so it relies on any test that
 * modified the record having restored it.
 */
#include "objets/options/TestOptionsParametrables.h"

#include "support/CheminsOptions.h"
#include "objets/metainfo/DescriptionTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(TestOptionsParametrables, OptionsDansLOrdre) {
  QList<QPair<QString, QString>> LOptions;
  // Starts with an empty prefix. Fields of nested groups come out flattened, with the group name
  // and a dot in front, and the list comparison makes their order count.
  CollecterOptions(TypeInfo<TypeTestOptionsParametrables>(), QString(), LOptions);
  const QList<QPair<QString, QString>> Attendues = {
      {u"NotreBool"_s, u"ce que fait ce booleen"_s},     {u"NotreInt"_s, u"une valeur entière"_s},
      {u"MesOptions.MaChaine"_s, u"chaine pour test"_s}, {u"MesOptions.MonEnum"_s, u"enum pour test"_s},
      {u"MesOptions.MesSemaines"_s, u"des semaines"_s},  {u"MesOptions.UnCardinal"_s, u"un cardinal"_s},
      {u"MesOptions.UnInt64"_s, u"un Int64"_s},          {u"MesOptions.UnDouble"_s, u"un Double"_s},
      {u"TesOptions.TonSetOfType"_s, u"set of typé"_s},  {u"TesOptions.TonSetOfNonType"_s, u"set of non typé"_s},
      {u"TesOptions.UneDate"_s, u"une date"_s}};
  EXPECT_EQ(LOptions, Attendues);
}

TEST(TestOptionsParametrables, ValeursParDefautAuDemarrage) {
  const PTypeInfo LType = TypeInfo<TypeTestOptionsParametrables>();
  EXPECT_EQ(ContenuDe(LType, &TestOptionsParametrables()), ContenuDe(LType, &TestOptionsParametrablesParDefaut()));

  const TypeTestOptionsParametrables& LOptions = TestOptionsParametrablesParDefaut();
  EXPECT_FALSE(LOptions.NotreBool);
  EXPECT_EQ(LOptions.NotreInt, 3);
  EXPECT_EQ(LOptions.MesOptions.MaChaine, u"Yep"_s);
  EXPECT_EQ(LOptions.MesOptions.MonEnum, TypeEnumPourTest::Deux);
  EXPECT_EQ(LOptions.MesOptions.UnCardinal, 1500u);
  EXPECT_EQ(LOptions.MesOptions.UnInt64, 99999999999);
  EXPECT_EQ(LOptions.MesOptions.UnDouble, 3.141592653589793);
  EXPECT_EQ(LOptions.TesOptions.UneDate, EncodeDate(2001, 11, 5));

  // Weeks 1 to 52: bit 0 of the first byte and everything past bit 52 stay clear.
  const auto& Semaines = LOptions.MesOptions.MesSemaines.Octets;
  EXPECT_EQ(Semaines[0], 0xFE);
  EXPECT_EQ(Semaines[5], 0xFF);
  // Byte 6 covers ordinals 48 to 55; weeks 48 to 52 are its five low bits, hence 0x1F.
  EXPECT_EQ(Semaines[6], 0x1F);
  EXPECT_EQ(Semaines[7], 0x00);
  EXPECT_EQ(LOptions.TesOptions.TonSetOfNonType.Octets, (std::array<Byte, 4>{0x0E, 0x03, 0x00, 0x00}));
  // 0x09 has bits 0 and 3 set, the members Un and Quatre.
  EXPECT_EQ(LOptions.TesOptions.TonSetOfType.Octets(), TBytes(1, '\x09'));
}

TEST(TestOptionsParametrables, EnsemblesNonTypes) {
  struct Cas {
    PTypeInfo Type;
    Integer Taille;
    Integer Alignement;
  };
  // A null TypeElement marks a set without member type. The alignment depends on the size: the
  // 27-byte set aligns on a byte, the 4-byte one on 4.
  for (const Cas& LCas : {Cas{TypeInfo<TypeNumsCyclesNonType>(), 27, 1}, Cas{TypeInfo<TEnsembleNonType<4>>(), 4, 4}}) {
    EXPECT_EQ(LCas.Type->Kind, TTypeKind::tkSet);
    EXPECT_EQ(LCas.Type->TypeElement, nullptr);
    EXPECT_EQ(LCas.Type->TailleNominale, LCas.Taille);
    EXPECT_EQ(LCas.Type->AlignementNominal, LCas.Alignement);
  }
  // Ordinals outside the set's bytes are never members.
  TEnsembleNonType<4> LEnsemble{-1, 0, 31, 32};
  EXPECT_TRUE(LEnsemble.Contient(0));
  EXPECT_TRUE(LEnsemble.Contient(31));
  EXPECT_FALSE(LEnsemble.Contient(32));
  EXPECT_FALSE(LEnsemble.Contient(-1));
  // 0 gives bit 0 of the first byte and 31 gives bit 7 of the last, 0x80. The values -1 and 32
  // were ignored by the constructor and left no bit behind.
  EXPECT_EQ(LEnsemble.Octets, (std::array<Byte, 4>{0x01, 0x00, 0x00, 0x80}));
  EXPECT_EQ(TEnsembleNonType<4>::DepuisOctets(QByteArray::fromHex("01000080")), LEnsemble);
  // The number of bytes must match the set: three bytes for a 4-byte set throw and are not padded.
  EXPECT_THROW(TEnsembleNonType<4>::DepuisOctets(TBytes(3, '\0')), EArgumentException);
}

}  // namespace
