/*
 * Checks a byte generator whose output depends only on the seed and on the position in the stream.
 * Fixed outputs guard the algorithm itself, and the other tests cover exact length, repeatability
 * and sensitivity to the seed. The helper passes the seed's size explicitly, so seeds may contain
 * zero bytes.
 */
#include "noyau/calcul/GenerateurPseudoAleatoire.h"

#include <gtest/gtest.h>

namespace {

TBytes Generer(const QByteArray& AGraine, Integer ANombre) {
  return GenererOctetsPseudoAleatoires(AGraine.constData(), static_cast<Integer>(AGraine.size()), ANombre);
}

}  // namespace

// Pinned output: any change of the algorithm or of the shared starting state breaks the exchange of
// obfuscated logins with peers, and must show here. Seed bytes >= 0x80 catch a signed reading.
TEST(GenererOctetsPseudoAleatoires, ValeursDeReference) {
  struct Cas {
    QByteArray graine;
    Integer nombre;
    QByteArray attendu;
  };
  const Cas LCas[] = {
      {QByteArray(), 5, QByteArray::fromHex("38262c710d")},
      {QByteArrayLiteral("identifiant"), 11, QByteArray::fromHex("5c61c054cbbe2e32988870")},
      {QByteArray::fromHex("007f80ff"), 16, QByteArray::fromHex("8dc1e314a7c9f2ffbff5e0f9477aaae5")},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(Generer(C.graine, C.nombre).toHex(), C.attendu.toHex()) << C.graine.toHex().constData();
}

TEST(GenererOctetsPseudoAleatoires, LongueurExacteEtPrefixeCommun) {
  const QByteArray Graine = QByteArrayLiteral("mot de passe");
  const TBytes Reference = Generer(Graine, 64);
  // A shorter request must be the beginning of a longer one, so the count asked for must not
  // influence the bytes.
  for (Integer Nombre : {1, 2, 3, 7, 8, 61, 62, 63, 64}) {
    const TBytes Octets = Generer(Graine, Nombre);
    EXPECT_EQ(Octets.size(), Nombre);
    EXPECT_EQ(Octets, Reference.left(Nombre)) << Nombre;
  }
  EXPECT_TRUE(Generer(Graine, 0).isEmpty());
  EXPECT_TRUE(GenererOctetsPseudoAleatoires(nullptr, 0, 0).isEmpty());
}

TEST(GenererOctetsPseudoAleatoires, DeterministeEtDependantDeLaGraine) {
  EXPECT_EQ(Generer(QByteArrayLiteral("abc"), 33), Generer(QByteArrayLiteral("abc"), 33));
  EXPECT_NE(Generer(QByteArrayLiteral("abc"), 33), Generer(QByteArrayLiteral("abd"), 33));
  // The same bytes in another order must differ, which a plain sum of the seed would not achieve.
  EXPECT_NE(Generer(QByteArrayLiteral("abc"), 33), Generer(QByteArrayLiteral("bac"), 33));
}
