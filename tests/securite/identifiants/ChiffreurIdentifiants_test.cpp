/*
 * Checks the cipher derived from a login and a password by encrypting one fixed message and
 * comparing the ciphertexts. Equal ciphertexts mean that both sides derived the same key material,
 * so the derivation is observed without exposing it.
 */
#include "securite/identifiants/ChiffreurIdentifiants.h"

#include "noyau/ConstantesPartagees.h"
#include "plateforme/Exceptions.h"
#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

#include <gtest/gtest.h>

namespace {

TBytes Message(const String& ALogin, const String& AMotDePasse) {
  return CreerChiffreurIdentifiants(TypeLoginOffusque::Create(ALogin), TypeMotDePasseOffusque::Create(AMotDePasse))
      ->ChiffrerOctets("essai");
}

}  // namespace

TEST(CreerChiffreurIdentifiants, TexteDeriveEtCasseDuLogin) {
  // The login is lower-cased and the password kept as typed, so Jean and Secret give jean, the
  // separator and Secret between two markers.
  const String Texte = QChar(MarqueurChiffreurIdentifiants) + u"jean"_s + QChar(SeparateurChiffreurIdentifiants) +
                       u"Secret"_s + QChar(MarqueurChiffreurIdentifiants);
  EXPECT_EQ(Message(u"Jean"_s, u"Secret"_s), CreerChiffreurDepuisTexte(Texte)->ChiffrerOctets("essai"));
  EXPECT_EQ(Message(u"JEAN"_s, u"Secret"_s), Message(u"jean"_s, u"Secret"_s));
  EXPECT_NE(Message(u"jean"_s, u"secret"_s), Message(u"jean"_s, u"Secret"_s));
  // The separator keeps apart pairs that would otherwise give the same text.
  EXPECT_NE(Message(u"ab"_s, u"c"_s), Message(u"a"_s, u"bc"_s));
}

TEST(CreerChiffreurIdentifiants, LoginExactResteSensibleALaCasse) {
  TypeLoginOffusque Exact = TypeLoginOffusque::Create(u"Jean"_s);
  // Clearing the comparison mode keeps the login's case: this one derives from Jean, the default
  // one below from jean.
  Exact.ModeComparaison = {};
  const TypeMotDePasseOffusque MotDePasse = TypeMotDePasseOffusque::Create(u"pw"_s);
  EXPECT_NE(CreerChiffreurIdentifiants(Exact, MotDePasse)->ChiffrerOctets("x"),
            CreerChiffreurIdentifiants(TypeLoginOffusque::Create(u"Jean"_s), MotDePasse)->ChiffrerOctets("x"));
  TypeMotDePasseOffusque Abime;
  // Seven bytes cannot hold a 4-byte salt and a 16-byte block, so unmasking the password raises.
  Abime.ValeurOffusquee = TBytes(7, 'x');
  EXPECT_THROW(CreerChiffreurIdentifiants(Exact, Abime), Exception);
}
