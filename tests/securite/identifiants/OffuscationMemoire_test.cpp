#include "securite/identifiants/OffuscationMemoire.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/calcul/GenerateurPseudoAleatoire.h"
#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// A value with the given salt whose payload unmasks to exactly APayload, padding included.
TBytes Construire(const TBytes& ASel, const TBytes& APayload) {
  const TBytes flux = GenererOctetsPseudoAleatoires(ASel.constData(), 4, static_cast<Integer>(APayload.size()));
  TBytes valeur = ASel;
  for (qsizetype i = 0; i < APayload.size(); ++i)
    valeur.append(static_cast<char>(APayload[i] ^ flux[i]));
  return valeur;
}

const TBytes Sel = QByteArray::fromHex("a1b2c3d4");

} // namespace

TEST(OffuscationMemoire, LongueursEtAllerRetour) {
  struct Cas {
    QByteArray clair;
    qsizetype longueur;
  };
  const Cas cas[] = {
      {"", 20}, {"a", 20}, {QByteArray(15, 'x'), 20}, {QByteArray(16, 'x'), 36}, {QByteArray(17, 'x'), 36}};
  for (const Cas& c : cas) {
    const TBytes offusque = Offusquer(c.clair);
    EXPECT_EQ(offusque.size(), c.longueur) << c.clair.size();
    EXPECT_EQ(DesoffusquerOctets(offusque), c.clair);
  }
  // A full block of 16 pad bytes valued 16 follows 16 clear bytes.
  const TBytes seize = Offusquer(QByteArray(16, 'x'));
  const TBytes attendu = Construire(seize.first(4), QByteArray(16, 'x') + QByteArray(16, '\x10'));
  EXPECT_EQ(seize, attendu);
}

TEST(OffuscationMemoire, ChainesUtf8) {
  const String texte = u"Mot de passe é ✓"_s;
  EXPECT_EQ(DesoffusquerChaine(OffusquerChaine(texte)), texte);
  EXPECT_EQ(DesoffusquerOctets(OffusquerChaine(u"é"_s)), QByteArray("\xC3\xA9"));
}

// Damaged values (wrong length, bad padding) fail cleanly: False and an empty result, or the message.
TEST(OffuscationMemoire, ValeursEndommagees) {
  const TBytes valide = Offusquer(QByteArray("secret"));
  TBytes padding17 = QByteArray(15, 'a') + '\x11';
  TBytes padding0 = QByteArray(15, 'a') + '\0';
  TBytes paddingIncoherent = QByteArray(13, 'a') + "\x01\x03\x03";
  const TBytes cas[] = {
      TBytes(),
      valide.first(4),
      valide.first(5),
      valide.first(19),
      valide + '\0',
      Construire(Sel, padding17),
      Construire(Sel, padding0),
      Construire(Sel, paddingIncoherent),
  };
  for (const TBytes& valeur : cas) {
    TBytes clair = "reste";
    EXPECT_FALSE(TryDesoffusquer(valeur, clair)) << valeur.toHex().constData();
    EXPECT_TRUE(clair.isEmpty());
    String texte = u"reste"_s;
    EXPECT_FALSE(TryDesoffusquerChaine(valeur, texte));
    EXPECT_TRUE(texte.isEmpty());
    EXPECT_LEVE(DesoffusquerOctets(valeur), Exception, u"Erreur de déssoffuscation."_s) << valeur.toHex().constData();
  }
  EXPECT_EQ(DesoffusquerOctets(Construire(Sel, QByteArray(13, 'a') + "\x03\x03\x03")), QByteArray(13, 'a'));
}

TEST(OffuscationMemoire, Comparaison) {
  const TBytes a = OffusquerChaine(u"Élodie"_s);
  const TBytes b = OffusquerChaine(u"Élodie"_s);
  EXPECT_NE(a, b);
  EXPECT_EQ(ComparerOffusques(a, b, {}), 0);
  EXPECT_EQ(ComparerOffusques(a, a, {}), 0);
  EXPECT_NE(ComparerOffusques(a, OffusquerChaine(u"élodie"_s), {}), 0);
  EXPECT_EQ(ComparerOffusques(a, OffusquerChaine(u"élodie"_s), TOptionComparaison::IgnorerCasse), 0);
  EXPECT_EQ(ComparerOffusques(a, OffusquerChaine(u"elodie"_s),
                              TOptionComparaison::IgnorerCasse | TOptionComparaison::IgnorerAccents),
            0);
  EXPECT_LT(ComparerOffusques(OffusquerChaine(u"a"_s), OffusquerChaine(u"b"_s), {}), 0);
  // Identical arrays are equal without being unmasked, even damaged ones; different ones are unmasked.
  const TBytes abime = TBytes(5, 'x');
  EXPECT_EQ(ComparerOffusques(abime, TBytes(5, 'x'), {}), 0);
  EXPECT_THROW(ComparerOffusques(abime, a, {}), Exception);
}

// The built-in channel key is stored obfuscated: it must unmask to a whole AES-256 key.
TEST(OffuscationMemoire, CleCanalInitialeBienFormee) {
  const TBytes offusquee(reinterpret_cast<const char*>(CleCanalInitialeOffusqueeParDefaut),
                         sizeof CleCanalInitialeOffusqueeParDefaut);
  TBytes cle;
  ASSERT_TRUE(TryDesoffusquer(offusquee, cle));
  EXPECT_EQ(cle.size(), 32);
}
