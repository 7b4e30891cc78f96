/*
 * Checks the descriptors that TypeInfo builds for C++ types: kind, name, nominal size, bounds,
 * fields, elements and attributes. The types declared first are samples, made visible through
 * Boost.Describe macros or left without one on purpose; the tests then compare their descriptors
 * with expected values. Two layouts are kept apart throughout, the real C++ one and the nominal
 * one, which follows Delphi's sizes and alignments.
 */
#include "objets/metainfo/InfoTypes.h"

#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Guid.h"
#include "plateforme/TableauEnum.h"
#include "plateforme/TypeSet.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <QList>

namespace {

enum class Couleur : Byte { Rouge, Vert, Bleu };
BOOST_DESCRIBE_ENUM(Couleur, Rouge, Vert, Bleu)
// Declared out of order: the names still come by ordinal.
enum class Desordre : Byte { Deux = 2, Zero = 0, Un = 1 };
// The macro keeps the order in which the names are listed here, 2, 0, 1, so a lookup by position
// in that list would give Deux for ordinal 0.
BOOST_DESCRIBE_ENUM(Desordre, Deux, Zero, Un)
enum class Vingt : Byte {
  V0,
  V1,
  V2,
  V3,
  V4,
  V5,
  V6,
  V7,
  V8,
  V9,
  V10,
  V11,
  V12,
  V13,
  V14,
  V15,
  V16,
  V17,
  V18,
  V19,
  V20
};
// V0 to V20 make 21 values, so a set of them needs 21 bits: 3 bytes, stored in 4.
BOOST_DESCRIBE_ENUM(Vingt, V0, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, V18, V19,
                    V20)

struct Interne {
  Word c;
  QString d;
};
// The empty parentheses are the list of bases. Only members named in the last list are described,
// so a new field must be added there as well.
BOOST_DESCRIBE_STRUCT(Interne, (), (c, d))

// Delphi lays it out a@0 b@4 c@8 d@16 e@24 f@32, size 48 with alignment 8.
struct Melange {
  Byte a;
  Integer b;
  Word c;
  QString d;
  TypeSet<Couleur> e;
  Interne f;
};
BOOST_DESCRIBE_STRUCT(Melange, (), (a, b, c, d, e, f))

struct NonDecrit {
  int x;
};

// The inner struct has no describe macro, so field n has no descriptor while this record has one.
struct AvecNonDecrit {
  NonDecrit n;
  double x;
};
BOOST_DESCRIBE_STRUCT(AvecNonDecrit, (), (n, x))

struct Tableaux {
  std::array<Interne, 3> a;
  TTableauEnum<Couleur, Integer> e;
  Integer m[2][3];
  QList<Cardinal> l;
  TBytes o;
};
BOOST_DESCRIBE_STRUCT(Tableaux, (), (a, e, m, l, o))

struct Options {
  bool actif;
  Integer seuil;
};
BOOST_DESCRIBE_STRUCT(Options, (), (actif, seuil))

}  // namespace

// A specialisation must stand in a namespace enclosing its primary template, which is why the
// unnamed namespace is closed before it and reopened after. It must also come before the first use
// that would instantiate the general template for Options.
template <>
struct AttributsOptions<Options> {
  static constexpr DeclNomOptions Nom{u"Options d'essai"};
  // The entry names its field by text. Only seuil is listed, so actif stays without an option.
  static constexpr DeclOptionChamp Champs[] = {{"seuil", {u"un seuil"}}};
};

namespace {

struct CasBase {
  PTypeInfo Info;
  TTypeKind Kind;
  const char* Nom;
  Integer Taille;
  Int64 Min;
  Int64 Max;
};

TEST(InfoTypes, TypesDeBase) {
  const CasBase CCas[] = {
      {TypeInfo<bool>(), TTypeKind::tkEnumeration, "Boolean", 1, 0, 1},
      {TypeInfo<Byte>(), TTypeKind::tkInteger, "Byte", 1, 0, 255},
      {TypeInfo<ShortInt>(), TTypeKind::tkInteger, "ShortInt", 1, -128, 127},
      {TypeInfo<SmallInt>(), TTypeKind::tkInteger, "SmallInt", 2, -32768, 32767},
      {TypeInfo<Word>(), TTypeKind::tkInteger, "Word", 2, 0, 65535},
      {TypeInfo<Integer>(), TTypeKind::tkInteger, "Integer", 4, -2147483648LL, 2147483647},
      {TypeInfo<Cardinal>(), TTypeKind::tkInteger, "Cardinal", 4, 0, 4294967295LL},
      {TypeInfo<Int64>(), TTypeKind::tkInt64, "Int64", 8, INT64_MIN, INT64_MAX},
      {TypeInfo<UInt64>(), TTypeKind::tkInt64, "UInt64", 8, 0, -1},
      {TypeInfo<char>(), TTypeKind::tkChar, "AnsiChar", 1, 0, 255},
      {TypeInfo<QChar>(), TTypeKind::tkWChar, "Char", 2, 0, 65535},
      {TypeInfo<float>(), TTypeKind::tkFloat, "Single", 4, 0, 0},
      {TypeInfo<double>(), TTypeKind::tkFloat, "Double", 8, 0, 0},
      {TypeInfo<TDateTime>(), TTypeKind::tkFloat, "TDateTime", 8, 0, 0},
      {TypeInfo<QString>(), TTypeKind::tkUString, "string", 8, 0, 0},
      {TypeInfo<TBytes>(), TTypeKind::tkDynArray, "TBytes", 8, 0, 0},
      {TypeInfo<TGUID>(), TTypeKind::tkRecord, "TGUID", 16, 0, 0},
  };
  for (const CasBase& LCas : CCas) {
    SCOPED_TRACE(LCas.Nom);
    ASSERT_NE(LCas.Info, nullptr);
    EXPECT_EQ(LCas.Info->Kind, LCas.Kind);
    EXPECT_STREQ(LCas.Info->Nom, LCas.Nom);
    EXPECT_EQ(LCas.Info->TailleNominale, LCas.Taille);
    EXPECT_EQ(LCas.Info->MinValue, LCas.Min);
    // Bounds are held as Int64, so the highest UInt64 appears as -1, the same 64 bits read as
    // signed. Floats, strings, arrays and records have no range and keep 0 and 0.
    EXPECT_EQ(LCas.Info->MaxValue, LCas.Max);
  }
  EXPECT_EQ(TypeInfo<SmallInt>()->TypeOrdinal, TOrdType::otSWord);
  EXPECT_EQ(TypeInfo<float>()->TypeReel, TFloatType::ftSingle);
  EXPECT_EQ(TypeInfo<TBytes>()->TypeElement, TypeInfo<Byte>());
  EXPECT_EQ(NomEnum(TypeInfo<bool>(), 1), u"True"_s);
  // TDateTime is a type of its own, not an alias of Double.
  EXPECT_NE(TypeInfo<TDateTime>(), TypeInfo<double>());
}

TEST(InfoTypes, UnDescripteurParType) {
  // A const qualifier must not create a second descriptor, because types are compared by pointer.
  EXPECT_EQ(TypeInfo<const Melange>(), TypeInfo<Melange>());
  EXPECT_EQ(TypeInfo<NonDecrit>(), nullptr);
  EXPECT_EQ(TypeInfo<long double>(), nullptr);
  EXPECT_EQ(NomTypeKind(KindDe(nullptr)), u"tkUnknown"_s);
  EXPECT_EQ(NomTypeKind(TTypeKind::tkUString), u"tkUString"_s);
}

TEST(InfoTypes, Enumerations) {
  const PTypeInfo LInfo = TypeInfo<Desordre>();
  EXPECT_STREQ(LInfo->Nom, "Desordre");
  EXPECT_EQ(LInfo->Kind, TTypeKind::tkEnumeration);
  EXPECT_EQ(LInfo->TypeOrdinal, TOrdType::otUByte);
  EXPECT_EQ(LInfo->MinValue, 0);
  EXPECT_EQ(LInfo->MaxValue, 2);
  EXPECT_EQ(NomEnum(LInfo, 0), u"Zero"_s);
  EXPECT_EQ(NomEnum(LInfo, 2), u"Deux"_s);
  // An ordinal past the last constant gives an empty name, not an error.
  EXPECT_EQ(NomEnum(LInfo, 3), QString());
  const Desordre LValeur = Desordre::Un;
  EXPECT_EQ(LireOrdinal(LInfo, &LValeur), 1);
  const SmallInt Negatif = -2;
  // The two bytes must be widened with their sign: read as unsigned, -2 would come out as 65534.
  EXPECT_EQ(LireOrdinal(TypeInfo<SmallInt>(), &Negatif), -2);
}

TEST(InfoTypes, ChampsDansLOrdreDeDeclaration) {
  const PTypeInfo LInfo = TypeInfo<Melange>();
  ASSERT_EQ(LInfo->Kind, TTypeKind::tkRecord);
  // Stops the test here if the count is wrong, since the loop uses the same index in arrays of
  // six.
  ASSERT_EQ(LInfo->Champs.size(), 6u);
  const char* CNoms[] = {"a", "b", "c", "d", "e", "f"};
  const PTypeInfo CTypes[] = {TypeInfo<Byte>(),    TypeInfo<Integer>(),          TypeInfo<Word>(),
                              TypeInfo<QString>(), TypeInfo<TypeSet<Couleur>>(), TypeInfo<Interne>()};
  // The real positions come from offsetof, as they depend on the C++ size of QString and TypeSet;
  // the nominal ones are fixed numbers.
  const std::size_t COffsets[] = {offsetof(Melange, a), offsetof(Melange, b), offsetof(Melange, c),
                                  offsetof(Melange, d), offsetof(Melange, e), offsetof(Melange, f)};
  const Integer COffsetsNominaux[] = {0, 4, 8, 16, 24, 32};
  for (std::size_t I = 0; I < LInfo->Champs.size(); ++I) {
    const TChampType& Champ = LInfo->Champs[I];
    EXPECT_STREQ(Champ.Nom, CNoms[I]);
    EXPECT_EQ(Champ.Type, CTypes[I]) << CNoms[I];
    EXPECT_EQ(Champ.Offset, COffsets[I]) << CNoms[I];
    EXPECT_EQ(Champ.OffsetNominal, COffsetsNominaux[I]) << CNoms[I];
  }
  EXPECT_EQ(LInfo->TailleNominale, 48);
  EXPECT_EQ(LInfo->AlignementNominal, 8);
  EXPECT_EQ(LInfo->Taille, sizeof(Melange));
  // The Word sits at 0, the string is aligned on 8 and takes 8.
  EXPECT_EQ(TypeInfo<Interne>()->TailleNominale, 16);

  // A field without description keeps its place, its C++ size serving for the layout.
  const PTypeInfo Avec = TypeInfo<AvecNonDecrit>();
  EXPECT_EQ(Avec->Champs[0].Type, nullptr);
  // The int inside n takes 4 bytes and the double must start on a multiple of 8.
  EXPECT_EQ(Avec->Champs[1].OffsetNominal, 8);
}

TEST(InfoTypes, Tableaux) {
  const PTypeInfo LInfo = TypeInfo<Tableaux>();
  const PTypeInfo Fixe = LInfo->Champs[0].Type;
  EXPECT_EQ(Fixe->Kind, TTypeKind::tkArray);
  EXPECT_EQ(Fixe->TypeElement, TypeInfo<Interne>());
  EXPECT_EQ(Fixe->NombreElements, 3);
  EXPECT_EQ(Fixe->NombreDimensions, 1);
  EXPECT_EQ(Fixe->TypeIndice, nullptr);
  // Three times the nominal 16 of Interne, not its C++ size.
  EXPECT_EQ(Fixe->TailleNominale, 48);

  const PTypeInfo ParEnum = LInfo->Champs[1].Type;
  // Being indexed by an enumeration, this array records the index type, which is null for the
  // plain array above.
  EXPECT_EQ(ParEnum->TypeIndice, TypeInfo<Couleur>());
  EXPECT_EQ(ParEnum->NombreElements, 3);
  EXPECT_EQ(ParEnum->TailleNominale, 12);

  const PTypeInfo DeuxDimensions = LInfo->Champs[2].Type;
  EXPECT_EQ(DeuxDimensions->NombreDimensions, 2);
  // The count covers both dimensions, 2 * 3, and the element is the Integer itself, not a row of
  // three.
  EXPECT_EQ(DeuxDimensions->NombreElements, 6);
  EXPECT_EQ(DeuxDimensions->TypeElement, TypeInfo<Integer>());

  EXPECT_EQ(LInfo->Champs[3].Type->Kind, TTypeKind::tkDynArray);
  EXPECT_EQ(LInfo->Champs[3].Type->TypeElement, TypeInfo<Cardinal>());
  EXPECT_EQ(LInfo->Champs[4].Type, TypeInfo<TBytes>());
}

TEST(InfoTypes, TaillesDesEnsembles) {
  EXPECT_EQ(TypeInfo<TypeSet<Couleur>>()->Kind, TTypeKind::tkSet);
  EXPECT_EQ(TypeInfo<TypeSet<Couleur>>()->TypeElement, TypeInfo<Couleur>());
  EXPECT_EQ(TailleEnsemble(TypeInfo<TypeSet<Couleur>>(), false), 1);
  EXPECT_EQ(TailleEnsemble(TypeInfo<TypeSet<Vingt>>(), false), 3);
  EXPECT_EQ(TailleEnsemble(TypeInfo<TypeSet<Vingt>>(), true), 4);
  // The nominal size of a set is the stored one, never the C++ bit array's.
  EXPECT_EQ(TypeInfo<TypeSet<Vingt>>()->TailleNominale, 4);
  // A type that is not a set has size 0.
  EXPECT_EQ(TailleEnsemble(TypeInfo<Integer>(), false), 0);

  // Ranges that no dense enumeration gives: 0..255, 8..15, 0..63.
  struct Cas {
    Int64 Min, Max;
    Integer Taille, Arrondie;
  };
  // 8..15 takes 1 byte because the count starts at the byte holding the minimum; counted from 0 it
  // would take 2. Rounding takes 5 bytes to 8, as for 0..39, and leaves 32 as it is.
  for (const Cas& LCas : {Cas{0, 255, 32, 32}, Cas{8, 15, 1, 1}, Cas{0, 63, 8, 8}, Cas{0, 39, 5, 8}}) {
    TTypeInfo LElement;
    LElement.Kind = TTypeKind::tkInteger;
    LElement.MinValue = LCas.Min;
    LElement.MaxValue = LCas.Max;
    TTypeInfo LEnsemble;
    LEnsemble.Kind = TTypeKind::tkSet;
    // Holds only the address of LElement, which therefore has to outlive the calls below; both
    // last for one turn of the loop.
    LEnsemble.TypeElement = &LElement;
    EXPECT_EQ(TailleEnsemble(&LEnsemble, false), LCas.Taille) << LCas.Min << ".." << LCas.Max;
    EXPECT_EQ(TailleEnsemble(&LEnsemble, true), LCas.Arrondie) << LCas.Min << ".." << LCas.Max;
  }
}

TEST(InfoTypes, AttributsDOptions) {
  const PTypeInfo LInfo = TypeInfo<Options>();
  ASSERT_NE(LInfo->Attributs.NomOptions, nullptr);
  EXPECT_EQ(LInfo->Attributs.NomOptions->Description(), u"Options d'essai"_s);
  EXPECT_EQ(LInfo->Champs[0].Option, nullptr);
  ASSERT_NE(LInfo->Champs[1].Option, nullptr);
  EXPECT_EQ(LInfo->Champs[1].Option->Description(), u"un seuil"_s);
  // A described record without an AttributsOptions specialisation carries no option name.
  EXPECT_EQ(TypeInfo<Melange>()->Attributs.NomOptions, nullptr);
}

}  // namespace
