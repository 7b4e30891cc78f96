#include "objets/collections/XiIPPosteConnecte.h"

#include <gtest/gtest.h>

namespace {

TypeIPPosteConnecte Poste(const char* AIP, const String& AMachine, Int64 ATick = 0, bool ABlackListe = false) {
  TypeIPPosteConnecte p;
  p.IP = TBytes::fromHex(AIP);
  p.IdentifiantMachine = AMachine;
  p.TickcountDernierEvenement = ATick;
  p.EnBlackListe = ABlackListe;
  return p;
}

TEST(XiIPPosteConnecte, UnPosteParAdresseEtMachine) {
  auto* xi = Creer<TXiIPPosteConnecte>();
  const Cardinal a = xi->Ajouter(Poste("0a000001", u"m1"_s, 30));
  EXPECT_EQ(xi->Ajouter(Poste("0a000001", u"m1"_s, 5)), 0u);
  EXPECT_EQ(xi->DerniereErreur(), CXiAjoutRefuse);
  EXPECT_EQ(xi->HookRefus(), xi->IndexDeTri(2));
  const Cardinal b = xi->Ajouter(Poste("0a000001", u"m2"_s, 10, true));
  const Cardinal c = xi->Ajouter(Poste("0a0000", u"m3"_s, 20));
  ASSERT_NE(b, 0u);
  EXPECT_EQ(xi->IndexDeTri(1)->GetNumeros(), (QList<Cardinal>{b, c, a}));
  EXPECT_EQ(xi->IndexDeTri(2)->GetNumeros(), (QList<Cardinal>{c, a, b}));
  EXPECT_EQ(xi->IndexDeTri(3)->GetNumeros(), (QList<Cardinal>{c, a, b}));
  EXPECT_EQ(xi->IndexDeTri(2)->CompterEgaux(Poste("0a000001", {}), 1), 2);
  for (const Byte tri : {0, 5})
    EXPECT_EQ(xi->IndexDeTri(tri), nullptr);
  xi->Free();
}

// A content of 4 bytes goes through the same typed index as a larger record.
TEST(XiIPPosteConnecte, IndexSurPetitType) {
  auto* xi = Creer<TXi<Integer>>();
  auto* index = xi->CreerIndex(true, [](const Integer& A, const Integer& B, Integer) { return A < B ? -1 : A > B; });
  for (const Integer v : {30, 10, 20})
    xi->Ajouter(v);
  EXPECT_EQ(xi->Ajouter(10), 0u);
  EXPECT_EQ(index->GetNumeros(), (QList<Cardinal>{2, 3, 1}));
  EXPECT_EQ(index->ChercherPremier(20), 3u);
  EXPECT_EQ(xi->ContenuVideType(), 0);
  xi->Free();
}

}  // namespace
