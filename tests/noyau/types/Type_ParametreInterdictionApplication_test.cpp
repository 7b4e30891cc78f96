/*
 * Checks a bit mask that records which kind of connecting program is forbidden to reach which kind
 * of target. BitAttendu states the expected bit of a pair on its own, and the main test runs it
 * against the tested type for every pair of enumerators. Comparing the whole mask after each
 * change also catches a change to another pair's bit. Pairs without a bit must leave the mask
 * alone and read as not forbidden.
 */
#include "noyau/types/Type_ParametreInterdictionApplication.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using P = TypeParametreSecuriteClientServeur;
using I = TypeParametreInterdictionApplication;

// Reads the enumerators from their Boost description, so a newly described kind joins the test
// without a change here.
std::vector<P> TousLesGenres() {
  std::vector<P> Genres;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<P>>([&](auto D) { Genres.push_back(D.value); });
  return Genres;
}

// The bit of a pair; every kind that is not one of the five named ones stands for the data server.
Cardinal BitAttendu(P AConnectant, P ACible) {
  // These four targets share one bit per connecting kind: from the relay, each of them maps to
  // 0x2.
  const bool CibleServeur = ACible == P::ParametreSecurite_AdresseControlee ||
                            ACible == P::ParametreSecurite_AdressePrivilegiee ||
                            ACible == P::ParametreSecurite_AdresseInterdite ||
                            ACible == P::ParametreSecurite_AdresseServeur;
  const struct {
    P Connectant;
    P Cible;
    Cardinal Bit;
  } Paires[] = {
      {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServeurHttp, 0x10},
      {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseRelais, 0x20},
      {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServiceWeb, 0x40},
      {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseClientEchangeData, 0x100},
  };
  // Must come before the server check, which would return 0 for these four targets.
  for (const auto& Paire : Paires) {
    if (Paire.Connectant == AConnectant && Paire.Cible == ACible) {
      return Paire.Bit;
    }
  }
  if (!CibleServeur) {
    return 0;
  }
  // Together with the four pairs above, these bits fill 0x1FF exactly, nine bits with no overlap.
  switch (AConnectant) {
  case P::ParametreSecurite_AdresseServeurHttp: return 0x1;
  case P::ParametreSecurite_AdresseRelais: return 0x2;
  case P::ParametreSecurite_AdresseServiceWeb: return 0x4;
  case P::ParametreSecurite_AdresseClient: return 0x8;
  case P::ParametreSecurite_AdresseClientEchangeData: return 0x80;
  default: return 0;
  }
}

TEST(TypeParametreInterdictionApplication, UnBitParPaireInterdite) {
  for (P Connectant : TousLesGenres()) {
    for (P Cible : TousLesGenres()) {
      const Cardinal Bit = BitAttendu(Connectant, Cible);
      SCOPED_TRACE(testing::Message() << int(Connectant) << " -> " << int(Cible));
      // Starts from no bit, all bits and just the nine in use. The full start shows that bits
      // outside those nine survive both calls.
      for (Cardinal Depart : {0u, 0xFFFFFFFFu, 0x1FFu}) {
        I Parametre{Depart};
        EXPECT_EQ(Parametre.EstInterdit(Connectant, Cible), (Depart & Bit) != 0);
        Parametre.SetInterdit(Connectant, Cible, true);
        EXPECT_EQ(Parametre.FValeur, Depart | Bit);
        // For a pair without a bit this expects false even straight after forbidding it.
        EXPECT_EQ(Parametre.EstInterdit(Connectant, Cible), Bit != 0);
        Parametre.SetInterdit(Connectant, Cible, false);
        // Only this pair's bit is cleared: from 0x1FF with bit 0x20, the mask becomes 0x1DF.
        EXPECT_EQ(Parametre.FValeur, Depart & ~Bit);
        EXPECT_FALSE(Parametre.EstInterdit(Connectant, Cible));
      }
    }
  }
}

TEST(TypeParametreInterdictionApplication, PairesSansBit) {
  // 0x20 forbids the client to reach the relay. The last line checks that the opposite direction
  // is a separate pair, which has no bit.
  I Parametre{0x20};
  Parametre.SetInterdit(P::ParametreSecurite_AdresseServeurHttp, P::ParametreSecurite_AdresseServeurHttp, true);
  Parametre.SetInterdit(P::ParametreSecurite_AdresseRelais, P::ParametreSecurite_AdresseClient, true);
  EXPECT_EQ(Parametre.FValeur, 0x20u);
  EXPECT_TRUE(Parametre.EstInterdit(P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseRelais));
  EXPECT_FALSE(Parametre.EstInterdit(P::ParametreSecurite_AdresseRelais, P::ParametreSecurite_AdresseClient));
}

}  // namespace
