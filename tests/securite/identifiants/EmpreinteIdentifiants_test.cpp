/*
 * Checks two SHA-256 derivations: the digest of a login and the digest of a password combined with
 * a random value. Both are compared with a hash of the expected text computed here, which fixes
 * the order of the parts as well as the normalisation.
 */
#include "securite/identifiants/EmpreinteIdentifiants.h"

#include "noyau/ConstantesPartagees.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

#include <gtest/gtest.h>

namespace {

TBytes Empreinte(const String& ALogin) { return DesoffusquerOctets(EmpreinteLogin(TypeLoginOffusque::Create(ALogin))); }

TypeMotDePasseOffusque MotDePasse(const String& ATexte) { return TypeMotDePasseOffusque::Create(ATexte); }

}  // namespace

TEST(EmpreinteLogin, CasseAccentsEtITurcsIgnores) {
  const TBytes Reference = Empreinte(u"elise.irmak"_s);
  EXPECT_EQ(Reference,
            HacherSha256Chaine(QChar(MarqueurEmpreinteLogin) + u"elise.irmak"_s + QChar(MarqueurEmpreinteLogin)));
  // Case, accents, the dotless Turkish i and surrounding blanks must not change the digest.
  for (const String& Variante : {u"ELISE.IRMAK"_s, u"Élise.Irmak"_s, u"elise.\u0131rmak"_s, u"  elise.irmak "_s})
    EXPECT_EQ(Empreinte(Variante), Reference) << Variante.toStdString();
  EXPECT_NE(Empreinte(u"elise.irmaq"_s), Reference);
}

TEST(DeriverMotDePasse, NormalisationSelonLeServeur) {
  const TypeMotDePasseOffusque Alea = MotDePasse(u"R4nd0m"_s);
  const String Exact = DeriverMotDePasse(MotDePasse(u"Secret"_s), Alea, false).EnClair();
  // The random value comes before the password in the hashed text, and the digest is given in
  // upper-case hexadecimal.
  EXPECT_EQ(Exact, QString::fromLatin1(HacherSha256Chaine(u"R4nd0mSecret"_s).toHex().toUpper()));
  EXPECT_NE(DeriverMotDePasse(MotDePasse(u"SECRET"_s), Alea, false).EnClair(), Exact);
  // With the last argument true, case and accents are removed before hashing, so SECRÉT and secret
  // agree; with false, case alone is enough to change the result.
  EXPECT_EQ(DeriverMotDePasse(MotDePasse(u"SECRÉT"_s), Alea, true).EnClair(),
            DeriverMotDePasse(MotDePasse(u"secret"_s), Alea, true).EnClair());
  // An empty password gives the digest of the random value alone, in 64 upper-case digits.
  const String Vide = DeriverMotDePasse(MotDePasse(u""_s), Alea, false).EnClair();
  EXPECT_EQ(Vide, QString::fromLatin1(HacherSha256Chaine(u"R4nd0m"_s).toHex().toUpper()));
  EXPECT_EQ(Vide.size(), 64);
}
