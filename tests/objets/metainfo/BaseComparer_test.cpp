/*
 * These tests check how a comparer is chosen from a type's description and size, and how each
 * comparer orders two values given by address. Most go through two small templates that ask the
 * registry for the comparer of a C++ type; others build type descriptions by hand to reach sizes
 * and kinds directly. Results are -1, 0 or 1, and a type without comparer gives a null reference.
 * A type may also declare its own comparer, which then comes before the choice by kind.
 */
#include "objets/metainfo/BaseComparer.h"

#include "objets/metainfo/BaseStringRepr.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/DateHeure.h"
#include "plateforme/TypeSet.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <bit>
#include <cmath>
#include <limits>

namespace {

enum class Petite : Byte { P0, P1, P2 };
BOOST_DESCRIBE_ENUM(Petite, P0, P1, P2)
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
BOOST_DESCRIBE_ENUM(Vingt, V0, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, V18, V19,
                    V20)

// Compares by the last byte first: only a declared comparer sorts it so.
struct Inverse {
  Integer Valeur;
};
BOOST_DESCRIBE_STRUCT(Inverse, (), (Valeur))

// A type whose comparer declaration says "none", counting how often it is asked.
struct SansComparateur {
  Integer Valeur;
};
BOOST_DESCRIBE_STRUCT(SansComparateur, (), (Valeur))

int GNombreDemandes = 0;

class TComparerDeclInverse final : public TComparerDecl {
public:
  constexpr TComparerDeclInverse() = default;
  IRef<IComparateurNonType> GetComparateur() const override {
    // The normal result with its sign turned round, so 1 against 2 gives 1. No comparer chosen by
    // kind would give that.
    return ComparateurDeFonction([](const void* A, const void* B) { return -ComparerInteger(A, B); });
  }
};
class TComparerDeclAucun final : public TComparerDecl {
public:
  constexpr TComparerDeclAucun() = default;
  IRef<IComparateurNonType> GetComparateur() const override {
    // The counter lives outside the object because the declaration is a constant and the method is
    // const.
    ++GNombreDemandes;
    return nullptr;
  }
};
// Constants with static storage, since the specializations below keep their addresses.
constexpr TComparerDeclInverse CComparerDeclInverse;
constexpr TComparerDeclAucun CComparerDeclAucun;

}  // namespace

// A specialization has to stand in the namespace of its template, so the unnamed namespace is
// closed here and opened again after. It must also come before the first use for this type.
template <>
struct DefaultComparer<Inverse> {
  static constexpr TClassComparerDecl Classe = &CComparerDeclInverse;
};
template <>
struct DefaultComparer<SansComparateur> {
  static constexpr TClassComparerDecl Classe = &CComparerDeclAucun;
};

namespace {

template <class T>
IRef<IComparateurNonType> ComparateurDe() {
  return TInfosGlobalesComparateurs::GetInfo(TypeInfo<T>(), TypeInfo<T>()->TailleNominale);
}

// The comparer reads through addresses, here those of the two parameters. Use this only for types
// that have a comparer, because the reference is not tested before the call.
template <class T>
Integer Comparer(T A, T B) {
  return ComparateurDe<T>()->Comparer(&A, &B);
}

TEST(BaseComparer, EntiersSignesComparesAvecLeurSigne) {
  // The values are those where a wrong sign shows: -1 read as an unsigned byte is 255 and would
  // come out greater than 1, while 255 read as signed would come out smaller. The result is a
  // sign, not a difference: -5 against 3 gives -1.
  EXPECT_EQ(Comparer<ShortInt>(-1, 1), -1);
  EXPECT_EQ(Comparer<SmallInt>(-300, 2), -1);
  EXPECT_EQ(Comparer<Integer>(-5, 3), -1);
  EXPECT_EQ(Comparer<Byte>(255, 1), 1);
  EXPECT_EQ(Comparer<Word>(65535, 1), 1);
  EXPECT_EQ(Comparer<Cardinal>(0xFFFFFFFFu, 1), 1);
  EXPECT_EQ(Comparer<Int64>(-1, 1), -1);
  EXPECT_EQ(Comparer<bool>(true, false), 1);
  EXPECT_EQ(Comparer<Petite>(Petite::P2, Petite::P2), 0);
}

// Each comparer reads its own width only: the neighbour of a one-byte value never counts.
TEST(BaseComparer, LargeurExacte) {
  // The alignment makes the structure 8 bytes long, so a comparer that read too much would stay
  // inside it and give a wrong result from the differing neighbours.
  struct alignas(8) Paire {
    char Valeur;
    char Voisin;
  };
  const Paire A{'a', 'z'};
  const Paire B{'a', 'b'};
  EXPECT_EQ(ComparateurDe<char>()->Comparer(&A.Valeur, &B.Valeur), 0);
  struct alignas(8) Reels {
    float Valeur;
    float Voisin;
  };
  const Reels C{1.5f, 1.0f};
  const Reels D{1.5f, 2.0f};
  EXPECT_EQ(ComparateurDe<float>()->Comparer(&C.Valeur, &D.Valeur), 0);
  EXPECT_EQ(Comparer<float>(-0.0f, 0.0f), 0);
}

TEST(BaseComparer, OrdreTotalDesDoubles) {
  const double CInfini = std::numeric_limits<double>::infinity();
  // The two NaN values differ by their sign bit alone, and that bit decides at which end they
  // sort.
  const double CNanPositif = std::bit_cast<double>(0x7FF8000000000001ULL);
  const double CNanNegatif = std::bit_cast<double>(0xFFF8000000000001ULL);
  // Listed in the expected order, then compared neighbour by neighbour in both directions. NaN has
  // a place here, below minus infinity or above plus infinity, which the ordinary < operator would
  // not give it.
  const double COrdre[] = {CNanNegatif, -CInfini, -1.5, -0.0, 2.0, CInfini, CNanPositif};
  for (std::size_t I = 0; I + 1 < std::size(COrdre); ++I) {
    EXPECT_EQ(Comparer<double>(COrdre[I], COrdre[I + 1]), -1) << I;
    EXPECT_EQ(Comparer<double>(COrdre[I + 1], COrdre[I]), 1) << I;
  }
  EXPECT_EQ(Comparer<double>(-0.0, 0.0), 0);
  // Dates follow another rule: one that is NaN compares equal to an ordinary date.
  EXPECT_EQ(Comparer<TDateTime>(TDateTime(std::nan("")), TDateTime(3.0)), 0);
  EXPECT_EQ(Comparer<TDateTime>(TDateTime(1.0), TDateTime(3.0)), -1);
}

TEST(BaseComparer, TexteEtOctets) {
  EXPECT_EQ(Comparer<QString>(u"bonjour"_s, u"BONJOUR"_s), 0);
  EXPECT_EQ(Comparer<QString>(u"abc"_s, u"abd"_s), -1);
  // Length decides before content. Byte by byte, 00FF would be greater than 000000 because of its
  // second byte, but it is shorter and so comes first.
  const TBytes Court = QByteArray::fromHex("00FF");
  const TBytes Long = QByteArray::fromHex("000000");
  EXPECT_EQ(TBaseComparer::ComparerBlob(&Court, &Long), -1);
  EXPECT_EQ(TBaseComparer::ComparerBlob(&Long, &Court), 1);
  const TBytes Vide1, Vide2;
  EXPECT_EQ(TBaseComparer::ComparerBlob(&Vide1, &Vide2), 0);
}

TEST(BaseComparer, EnsemblesOctetParOctet) {
  const TypeSet<Vingt> A{Vingt::V0};
  const TypeSet<Vingt> B{Vingt::V20};
  // Byte 0 decides first: {V0} holds 01 there, {V20} 00.
  EXPECT_EQ(Comparer(A, B), 1);
  EXPECT_EQ(Comparer(A, A), 0);
  // The registry picks a comparer by the size it is given.
  const Byte X[32] = {0, 0, 1};
  const Byte Y[32] = {0, 0, 2};
  const Byte Z[32] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  for (const Integer Taille : {3, 4, 32}) {
    TTypeInfo LElement;
    LElement.Kind = TTypeKind::tkInteger;
    // LEnsemble points at LElement, so both are declared in the loop body and live as long as the
    // comparer is used.
    TTypeInfo LEnsemble;
    LEnsemble.Kind = TTypeKind::tkSet;
    LEnsemble.TypeElement = &LElement;
    const IRef<IComparateurNonType> Comparateur = TInfosGlobalesComparateurs::CreerInfo(&LEnsemble, Taille);
    EXPECT_EQ(Comparateur->Comparer(X, Y), -1) << Taille;
    EXPECT_EQ(Comparateur->Comparer(X, Z), Taille == 32 ? -1 : 0) << Taille;
  }
}

TEST(BaseComparer, ChoixParGenre) {
  TTypeInfo EnumQuatre;
  EnumQuatre.Kind = TTypeKind::tkEnumeration;
  // An enumeration of four bytes has no comparer, one of two bytes has. The other nulls below show
  // that a lack of comparer is an answer, not an error.
  EXPECT_FALSE(TInfosGlobalesComparateurs::CreerInfo(&EnumQuatre, 4));
  EXPECT_TRUE(TInfosGlobalesComparateurs::CreerInfo(&EnumQuatre, 2));
  EXPECT_FALSE(TInfosGlobalesComparateurs::GetInfo(TypeInfo<TBytes>(), 8));
  EXPECT_FALSE(TInfosGlobalesComparateurs::GetInfo(TypeInfo<UInt64>(), 8));
  EXPECT_FALSE(TInfosGlobalesComparateurs::GetInfo(nullptr, 4));
  // Asking twice gives the same comparer object: the registry keeps what it has made.
  EXPECT_EQ(TInfosGlobalesComparateurs::GetInfo(TypeInfo<Integer>(), 4),
            TInfosGlobalesComparateurs::GetInfo(TypeInfo<Integer>(), 4));
}

TEST(BaseComparer, ComparateurDeclare) {
  // Integer fields have a library comparer; the declared one wins.
  EXPECT_EQ(Comparer(Inverse{1}, Inverse{2}), 1);
  GNombreDemandes = 0;
  EXPECT_FALSE(ComparateurDe<SansComparateur>());
  EXPECT_FALSE(ComparateurDe<SansComparateur>());
  // Two requests but one call: the registry also remembers that there is no comparer. The count
  // holds only if no other test in the program has asked for this type before.
  EXPECT_EQ(GNombreDemandes, 1);
}

}  // namespace
