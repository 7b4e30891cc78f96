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

} // namespace

TEST(EmpreinteLogin, CasseAccentsEtITurcsIgnores) {
  const TBytes reference = Empreinte(u"elise.irmak"_s);
  EXPECT_EQ(reference,
            HacherSha256Chaine(QChar(MarqueurEmpreinteLogin) + u"elise.irmak"_s + QChar(MarqueurEmpreinteLogin)));
  for (const String& variante : {u"ELISE.IRMAK"_s, u"Élise.Irmak"_s, u"elise.\u0131rmak"_s, u"  elise.irmak "_s})
    EXPECT_EQ(Empreinte(variante), reference) << variante.toStdString();
  EXPECT_NE(Empreinte(u"elise.irmaq"_s), reference);
}

TEST(DeriverMotDePasse, NormalisationSelonLeServeur) {
  const TypeMotDePasseOffusque alea = MotDePasse(u"R4nd0m"_s);
  const String exact = DeriverMotDePasse(MotDePasse(u"Secret"_s), alea, false).EnClair();
  EXPECT_EQ(exact, QString::fromLatin1(HacherSha256Chaine(u"R4nd0mSecret"_s).toHex().toUpper()));
  EXPECT_NE(DeriverMotDePasse(MotDePasse(u"SECRET"_s), alea, false).EnClair(), exact);
  EXPECT_EQ(DeriverMotDePasse(MotDePasse(u"SECRÉT"_s), alea, true).EnClair(),
            DeriverMotDePasse(MotDePasse(u"secret"_s), alea, true).EnClair());
  // An empty password gives the digest of the random value alone, in 64 upper-case digits.
  const String vide = DeriverMotDePasse(MotDePasse(u""_s), alea, false).EnClair();
  EXPECT_EQ(vide, QString::fromLatin1(HacherSha256Chaine(u"R4nd0m"_s).toHex().toUpper()));
  EXPECT_EQ(vide.size(), 64);
}
