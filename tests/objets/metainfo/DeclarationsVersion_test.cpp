/*
 * Checks that versions are ordered number by number, through the comparer that the registry
 * returns for TypeVersion. The first test ties the type's declared attribute to that registry, the
 * second runs a table of pairs through the comparer.
 */
#include "objets/metainfo/DeclarationsVersion.h"

#include "objets/metainfo/DescriptionTypes.h"

#include <gtest/gtest.h>

namespace {

IRef<IComparateurNonType> ComparateurVersions() {
  return TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeVersion>(), sizeof(TypeVersion));
}

// A record gets no comparer by its kind: only the declaration gives one.
TEST(DeclarationsVersion, ComparateurDeclareTrouveParLeRegistre) {
  ASSERT_NE(TypeInfo<TypeVersion>(), nullptr);
  EXPECT_EQ(TypeInfo<TypeVersion>()->Attributs.DefaultComparer, &CComparerVersion);
  const IRef<IComparateurNonType> Comparateur = ComparateurVersions();
  ASSERT_TRUE(Comparateur);
  // Two requests must give the same instance, not an equal copy.
  EXPECT_EQ(ComparateurVersions().Get(), Comparateur.Get());
}

TEST(DeclarationsVersion, NumeroParNumero) {
  struct TCas {
    TypeVersion A;
    TypeVersion B;
    Integer Attendu;
  };
  // Attendu is the sign of A against B. Compared as texts, 10 would come before 6.2; read as
  // signed, 4294967295 would be -1 and fall below 1. An empty version is below even {0}.
  const TCas LCas[] = {
      {TypeVersion::Create({6, 1}), TypeVersion::Create({6, 1, 0, 15}), -1},
      {TypeVersion::Create({6, 1, 0, 15}), TypeVersion::Create({6, 2}), -1},
      {TypeVersion::Create({1, 2}), TypeVersion::Create({1, 2, 0}), -1},  // a prefix is the smaller
      {TypeVersion::Create({2}), TypeVersion::Create({1, 9, 9}), 1},
      {TypeVersion::Create({10}), TypeVersion::Create({6, 2}), 1},        // numbers, not texts
      {TypeVersion::Create({4294967295u}), TypeVersion::Create({1}), 1},  // unsigned
      {TypeVersion{}, TypeVersion::Create({0}), -1},
      {TypeVersion{}, TypeVersion{}, 0},
      {TypeVersion::Create({6, 1, 0, 15}), TypeVersion::Create({6, 1, 0, 15}), 0},
  };
  const IRef<IComparateurNonType> Comparateur = ComparateurVersions();
  ASSERT_TRUE(Comparateur);
  for (const TCas& UnCas : LCas) {
    const QString Texte = UnCas.A.VersChaine() + u" / "_s + UnCas.B.VersChaine();
    EXPECT_EQ(Comparateur->Comparer(&UnCas.A, &UnCas.B), UnCas.Attendu) << Texte.toStdString();
    // Swapping the operands must flip the sign, so each row also tests the opposite direction.
    EXPECT_EQ(Comparateur->Comparer(&UnCas.B, &UnCas.A), -UnCas.Attendu) << Texte.toStdString();
  }
}

}  // namespace
