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
  const IRef<IComparateurNonType> LComparateur = ComparateurVersions();
  ASSERT_TRUE(LComparateur);
  EXPECT_EQ(ComparateurVersions().Get(), LComparateur.Get());
}

TEST(DeclarationsVersion, NumeroParNumero) {
  struct TCas {
    TypeVersion A;
    TypeVersion B;
    Integer Attendu;
  };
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
  const IRef<IComparateurNonType> LComparateur = ComparateurVersions();
  ASSERT_TRUE(LComparateur);
  for (const TCas& LUnCas : LCas) {
    const QString LTexte = LUnCas.A.VersChaine() + u" / "_s + LUnCas.B.VersChaine();
    EXPECT_EQ(LComparateur->Comparer(&LUnCas.A, &LUnCas.B), LUnCas.Attendu) << LTexte.toStdString();
    EXPECT_EQ(LComparateur->Comparer(&LUnCas.B, &LUnCas.A), -LUnCas.Attendu) << LTexte.toStdString();
  }
}

}  // namespace
