/*
 * Checks the reversible masking of bytes and texts in memory. A value is a 4-byte salt followed by
 * the padded clear bytes, XORed with a pseudo-random stream drawn from that salt. The tests build
 * values by hand with the same generator, which lets them place exact padding, right or wrong,
 * behind a valid mask. Comparison and the built-in key are checked on top of this format.
 */
#include "securite/identifiants/OffuscationMemoire.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/calcul/GenerateurPseudoAleatoire.h"
#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// A value with the given salt whose payload unmasks to exactly APayload, padding included.
TBytes Construire(const TBytes& ASel, const TBytes& APayload) {
  // The four salt bytes seed the generator. XOR is its own inverse, so masking the payload here is
  // what unmasking will undo.
  const TBytes Flux = GenererOctetsPseudoAleatoires(ASel.constData(), 4, static_cast<Integer>(APayload.size()));
  TBytes Valeur = ASel;
  for (qsizetype I = 0; I < APayload.size(); ++I)
    Valeur.append(static_cast<char>(APayload[I] ^ Flux[I]));
  return Valeur;
}

const TBytes Sel = QByteArray::fromHex("a1b2c3d4");

}  // namespace

TEST(OffuscationMemoire, LongueursEtAllerRetour) {
  struct Cas {
    QByteArray clair;
    qsizetype longueur;
  };
  // The length is 4 plus 16 times (n / 16 + 1): 15 bytes fit one block with one pad byte, giving
  // 20, and 16 bytes need a second block, giving 36.
  const Cas LCas[] = {
      {"", 20}, {"a", 20}, {QByteArray(15, 'x'), 20}, {QByteArray(16, 'x'), 36}, {QByteArray(17, 'x'), 36}};
  for (const Cas& C : LCas) {
    const TBytes Offusque = Offusquer(C.clair);
    EXPECT_EQ(Offusque.size(), C.longueur) << C.clair.size();
    EXPECT_EQ(DesoffusquerOctets(Offusque), C.clair);
  }
  // A full block of 16 pad bytes valued 16 follows 16 clear bytes.
  const TBytes Seize = Offusquer(QByteArray(16, 'x'));
  // The salt changes from call to call, so it is taken from the result to rebuild the expected
  // value.
  const TBytes Attendu = Construire(Seize.first(4), QByteArray(16, 'x') + QByteArray(16, '\x10'));
  EXPECT_EQ(Seize, Attendu);
}

TEST(OffuscationMemoire, ChainesUtf8) {
  const String Texte = u"Mot de passe é ✓"_s;
  EXPECT_EQ(DesoffusquerChaine(OffusquerChaine(Texte)), Texte);
  EXPECT_EQ(DesoffusquerOctets(OffusquerChaine(u"é"_s)), QByteArray("\xC3\xA9"));
}

// Damaged values (wrong length, bad padding) fail cleanly: False and an empty result, or the message.
TEST(OffuscationMemoire, ValeursEndommagees) {
  const TBytes Valide = Offusquer(QByteArray("secret"));
  // These payloads are exactly 16 bytes long, so only the padding can be at fault: 17 exceeds the
  // block size, 0 is below the minimum, and a final 3 demands three bytes of value 3 where the
  // first is 1.
  TBytes Padding17 = QByteArray(15, 'a') + '\x11';
  TBytes Padding0 = QByteArray(15, 'a') + '\0';
  TBytes PaddingIncoherent = QByteArray(13, 'a') + "\x01\x03\x03";
  // The first five have lengths 0, 4, 5, 19 and 21, none of which is a salt plus one or more whole
  // blocks.
  const TBytes Cas[] = {
      TBytes(),
      Valide.first(4),
      Valide.first(5),
      Valide.first(19),
      Valide + '\0',
      Construire(Sel, Padding17),
      Construire(Sel, Padding0),
      Construire(Sel, PaddingIncoherent),
  };
  for (const TBytes& Valeur : Cas) {
    // Starts non-empty so that the check below proves a failure clears the output instead of
    // leaving it untouched.
    TBytes Clair = "reste";
    EXPECT_FALSE(TryDesoffusquer(Valeur, Clair)) << Valeur.toHex().constData();
    EXPECT_TRUE(Clair.isEmpty());
    String Texte = u"reste"_s;
    EXPECT_FALSE(TryDesoffusquerChaine(Valeur, Texte));
    EXPECT_TRUE(Texte.isEmpty());
    EXPECT_LEVE(DesoffusquerOctets(Valeur), Exception, u"Erreur de déssoffuscation."_s) << Valeur.toHex().constData();
  }
  // The counterpart of the incoherent case: with three matching pad bytes the same 13 clear bytes
  // are accepted.
  EXPECT_EQ(DesoffusquerOctets(Construire(Sel, QByteArray(13, 'a') + "\x03\x03\x03")), QByteArray(13, 'a'));
}

TEST(OffuscationMemoire, Comparaison) {
  const TBytes A = OffusquerChaine(u"Élodie"_s);
  const TBytes B = OffusquerChaine(u"Élodie"_s);
  // Each call draws its own salt, so equal texts give different arrays and comparing raw bytes
  // would not do.
  EXPECT_NE(A, B);
  EXPECT_EQ(ComparerOffusques(A, B, {}), 0);
  EXPECT_EQ(ComparerOffusques(A, A, {}), 0);
  EXPECT_NE(ComparerOffusques(A, OffusquerChaine(u"élodie"_s), {}), 0);
  EXPECT_EQ(ComparerOffusques(A, OffusquerChaine(u"élodie"_s), TOptionComparaison::IgnorerCasse), 0);
  EXPECT_EQ(ComparerOffusques(A, OffusquerChaine(u"elodie"_s),
                              TOptionComparaison::IgnorerCasse | TOptionComparaison::IgnorerAccents),
            0);
  EXPECT_LT(ComparerOffusques(OffusquerChaine(u"a"_s), OffusquerChaine(u"b"_s), {}), 0);
  // Identical arrays are equal without being unmasked, even damaged ones; different ones are unmasked.
  const TBytes Abime = TBytes(5, 'x');
  EXPECT_EQ(ComparerOffusques(Abime, TBytes(5, 'x'), {}), 0);
  EXPECT_THROW(ComparerOffusques(Abime, A, {}), Exception);
}

// The built-in channel key is stored obfuscated: it must unmask to a whole AES-256 key.
TEST(OffuscationMemoire, CleCanalInitialeBienFormee) {
  const TBytes Offusquee(reinterpret_cast<const char*>(CleCanalInitialeOffusqueeParDefaut),
                         sizeof CleCanalInitialeOffusqueeParDefaut);
  TBytes Cle;
  ASSERT_TRUE(TryDesoffusquer(Offusquee, Cle));
  EXPECT_EQ(Cle.size(), 32);
}
