#include "securite/certificats/ReponseDecouverte.h"

#include "noyau/ConstantesPartagees.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QtEndian>

namespace {

// An answer as a server builds it, the CRC taken straight from zlib.
TBytes Datagramme(const TBytes& ADonnees, UInt64 ASignature = SignatureDecouverte, uLong ACrcInitial = 0xFFFFFFFFu) {
  TBytes datagramme(12, '\0');
  qToLittleEndian<UInt64>(ASignature, datagramme.data());
  const auto crc = static_cast<Cardinal>(
      ::crc32(ACrcInitial, reinterpret_cast<const Bytef*>(ADonnees.constData()), static_cast<uInt>(ADonnees.size())));
  qToLittleEndian<Cardinal>(crc ^ ConstanteControleDecouverte, datagramme.data() + 8);
  return datagramme + ADonnees;
}

} // namespace

// The values shared with the servers: a change of the signature or of the check constant shows here.
TEST(ReponseDecouverte, DatagrammeDeReference) {
  const TBytes datagramme = TBytes::fromHex("4b5a4e4f52564431" "7be5ecf9" "414243");
  EXPECT_EQ(datagramme, Datagramme("ABC"));
  EXPECT_EQ(ExtraireDonneesReponseUDP(datagramme), "ABC");
}

TEST(ReponseDecouverte, Longueurs) {
  EXPECT_TRUE(ExtraireDonneesReponseUDP({}).isEmpty());
  EXPECT_TRUE(ExtraireDonneesReponseUDP(Datagramme("").left(11)).isEmpty());
  // The check of an empty payload is right, but a payload must hold one byte at least.
  ASSERT_EQ(Datagramme("").size(), 12);
  EXPECT_TRUE(ExtraireDonneesReponseUDP(Datagramme("")).isEmpty());
  EXPECT_EQ(ExtraireDonneesReponseUDP(Datagramme("x")), "x");
  const TBytes grand(65000, '\x5A');
  EXPECT_EQ(ExtraireDonneesReponseUDP(Datagramme(grand)), grand);
}

TEST(ReponseDecouverte, ToutBitChangeRefuse) {
  const TBytes valide = Datagramme("serveur 10.0.0.1:7000");
  ASSERT_FALSE(ExtraireDonneesReponseUDP(valide).isEmpty());
  for (qsizetype i = 0; i < valide.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      TBytes altere = valide;
      altere[i] = static_cast<char>(altere[i] ^ (1 << bit));
      EXPECT_TRUE(ExtraireDonneesReponseUDP(altere).isEmpty()) << "octet " << i << ", bit " << bit;
    }
}

TEST(ReponseDecouverte, SignatureEtCrc) {
  // The check does not cover the signature: only the discovery signature opens an accepted answer.
  const TBytes autre = Datagramme("charge", SignatureDecouverte + 1);
  EXPECT_TRUE(ExtraireDonneesReponseUDP(autre).isEmpty());
  TBytes resigne = autre;
  qToLittleEndian<UInt64>(SignatureDecouverte, resigne.data());
  EXPECT_EQ(ExtraireDonneesReponseUDP(resigne), "charge");
  // The ordinary CRC-32, started from 0, is not the check.
  EXPECT_TRUE(ExtraireDonneesReponseUDP(Datagramme("charge", SignatureDecouverte, 0)).isEmpty());
}
