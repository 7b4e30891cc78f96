/*
 * Checks the sort orders built into TXiIPPosteConnecte, then a plain table of integers with a
 * hand-written comparison. Stations are inserted first, and each order is read back as article
 * numbers; order 2 also acts as the uniqueness rule on address and machine.
 */
#include "objets/collections/XiIPPosteConnecte.h"

#include <gtest/gtest.h>

namespace {

TypeIPPosteConnecte Poste(const char* AIP, const String& AMachine, Int64 ATick = 0, bool ABlackListe = false) {
  TypeIPPosteConnecte P;
  P.IP = TBytes::fromHex(AIP);
  P.IdentifiantMachine = AMachine;
  P.TickcountDernierEvenement = ATick;
  P.EnBlackListe = ABlackListe;
  return P;
}

TEST(XiIPPosteConnecte, UnPosteParAdresseEtMachine) {
  auto* Xi = Creer<TXiIPPosteConnecte>();
  const Cardinal A = Xi->Ajouter(Poste("0a000001", u"m1"_s, 30));
  EXPECT_EQ(Xi->Ajouter(Poste("0a000001", u"m1"_s, 5)), 0u);
  EXPECT_EQ(Xi->DerniereErreur(), CXiAjoutRefuse);
  // The refusing hook is order 2 itself: same address and same machine, even though the tick
  // differs.
  EXPECT_EQ(Xi->HookRefus(), Xi->IndexDeTri(2));
  const Cardinal B = Xi->Ajouter(Poste("0a000001", u"m2"_s, 10, true));
  const Cardinal C = Xi->Ajouter(Poste("0a0000", u"m3"_s, 20));
  ASSERT_NE(B, 0u);
  // Order 1 follows the tick: 10, 20, 30.
  EXPECT_EQ(Xi->IndexDeTri(1)->GetNumeros(), (QList<Cardinal>{B, C, A}));
  // The three-byte address is a prefix of the four-byte one and sorts before it; the machine name
  // then separates A from B.
  EXPECT_EQ(Xi->IndexDeTri(2)->GetNumeros(), (QList<Cardinal>{C, A, B}));
  EXPECT_EQ(Xi->IndexDeTri(3)->GetNumeros(), (QList<Cardinal>{C, A, B}));
  // Level 1 compares the address alone, so both machines at that address count.
  EXPECT_EQ(Xi->IndexDeTri(2)->CompterEgaux(Poste("0a000001", {}), 1), 2);
  for (const Byte Tri : {0, 5})
    EXPECT_EQ(Xi->IndexDeTri(Tri), nullptr);
  Xi->Free();
}

// A content of 4 bytes goes through the same typed index as a larger record.
TEST(XiIPPosteConnecte, IndexSurPetitType) {
  auto* Xi = Creer<TXi<Integer>>();
  // The comparison yields -1, 0 or 1, the last two from converting the boolean A > B.
  auto* Index = Xi->CreerIndex(true, [](const Integer& A, const Integer& B, Integer) { return A < B ? -1 : A > B; });
  for (const Integer V : {30, 10, 20})
    Xi->Ajouter(V);
  EXPECT_EQ(Xi->Ajouter(10), 0u);
  // Values 10, 20 and 30 belong to articles 2, 3 and 1; the refused second 10 left nothing behind.
  EXPECT_EQ(Index->GetNumeros(), (QList<Cardinal>{2, 3, 1}));
  EXPECT_EQ(Index->ChercherPremier(20), 3u);
  EXPECT_EQ(Xi->ContenuVideType(), 0);
  Xi->Free();
}

}  // namespace
