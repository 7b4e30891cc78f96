/*
 * Checks the discovery datagrams at byte level: a request is an eight-byte signature followed by
 * UTF-8 text, and an answer carries its data behind a header.
 */
#include "serveurs/decouverte/DatagrammesDecouverte.h"

#include "securite/certificats/ReponseDecouverte.h"

#include <gtest/gtest.h>

TEST(DatagrammesDecouverte, DemandeSignatureEtTexte) {
  const TBytes Demande = ConstruireDemandeDecouverte(u"Console 2026"_s);
  EXPECT_EQ(Demande.left(8), TBytes("KZNORVD1"));
  EXPECT_EQ(String::fromUtf8(Demande.mid(8)), u"Demande présence serveur depuis Console 2026"_s);
  EXPECT_TRUE(EstDemandeDecouverte(Demande));
  // The signature alone is no request, and neither is a complete text behind a signature that
  // differs in its last character.
  EXPECT_FALSE(EstDemandeDecouverte(Demande.left(8)));
  EXPECT_FALSE(EstDemandeDecouverte(TBytes("KZNORVD2") + Demande.mid(8)));
}

// The answer's envelope is the one the discovery opens: 12 bytes of header, 13 the smallest answer.
TEST(DatagrammesDecouverte, EnveloppeDeLaReponse) {
  const TBytes Reponse = ConstruireReponseDecouverte("x");
  EXPECT_EQ(Reponse.size(), 13);
  EXPECT_EQ(ExtraireDonneesReponseUDP(Reponse), "x");
  EXPECT_TRUE(ExtraireDonneesReponseUDP(Reponse.left(12)).isEmpty());
}
