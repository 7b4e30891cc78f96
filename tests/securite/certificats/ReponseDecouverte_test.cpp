#include "securite/certificats/ReponseDecouverte.h"

#include "noyau/ConstantesPartagees.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QtEndian>

namespace {

// An answer as a server builds it, the CRC taken straight from zlib.
TBytes Datagramme(const TBytes& ADonnees, UInt64 ASignature = SignatureDecouverte, uLong ACrcInitial = 0xFFFFFFFFu) {
  TBytes Datagramme(12, '\0');
  qToLittleEndian<UInt64>(ASignature, Datagramme.data());
  const auto Crc = static_cast<Cardinal>(
      ::crc32(ACrcInitial, reinterpret_cast<const Bytef*>(ADonnees.constData()), static_cast<uInt>(ADonnees.size())));
  qToLittleEndian<Cardinal>(Crc ^ ConstanteControleDecouverte, Datagramme.data() + 8);
  return Datagramme + ADonnees;
}

}  // namespace

// The values shared with the servers: a change of the signature or of the check constant shows here.
TEST(ReponseDecouverte, DatagrammeDeReference) {
  const TBytes LDatagramme = TBytes::fromHex("4b5a4e4f52564431"
                                             "7be5ecf9"
                                             "414243");
  EXPECT_EQ(LDatagramme, Datagramme("ABC"));
  EXPECT_EQ(ExtraireDonneesReponseUDP(LDatagramme), "ABC");
}

TEST(ReponseDecouverte, Longueurs) {
  EXPECT_TRUE(ExtraireDonneesReponseUDP({}).isEmpty());
  EXPECT_TRUE(ExtraireDonneesReponseUDP(Datagramme("").left(11)).isEmpty());
  // The check of an empty payload is right, but a payload must hold one byte at least.
  ASSERT_EQ(Datagramme("").size(), 12);
  EXPECT_TRUE(ExtraireDonneesReponseUDP(Datagramme("")).isEmpty());
  EXPECT_EQ(ExtraireDonneesReponseUDP(Datagramme("x")), "x");
  const TBytes Grand(65000, '\x5A');
  EXPECT_EQ(ExtraireDonneesReponseUDP(Datagramme(Grand)), Grand);
}

TEST(ReponseDecouverte, ToutBitChangeRefuse) {
  const TBytes Valide = Datagramme("serveur 10.0.0.1:7000");
  ASSERT_FALSE(ExtraireDonneesReponseUDP(Valide).isEmpty());
  for (qsizetype I = 0; I < Valide.size(); ++I)
    for (int Bit = 0; Bit < 8; ++Bit) {
      TBytes Altere = Valide;
      Altere[I] = static_cast<char>(Altere[I] ^ (1 << Bit));
      EXPECT_TRUE(ExtraireDonneesReponseUDP(Altere).isEmpty()) << "octet " << I << ", bit " << Bit;
    }
}

TEST(ReponseDecouverte, SignatureEtCrc) {
  // The check does not cover the signature: only the discovery signature opens an accepted answer.
  const TBytes Autre = Datagramme("charge", SignatureDecouverte + 1);
  EXPECT_TRUE(ExtraireDonneesReponseUDP(Autre).isEmpty());
  TBytes Resigne = Autre;
  qToLittleEndian<UInt64>(SignatureDecouverte, Resigne.data());
  EXPECT_EQ(ExtraireDonneesReponseUDP(Resigne), "charge");
  // The ordinary CRC-32, started from 0, is not the check.
  EXPECT_TRUE(ExtraireDonneesReponseUDP(Datagramme("charge", SignatureDecouverte, 0)).isEmpty());
}
