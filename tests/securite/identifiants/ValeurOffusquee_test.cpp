#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"
#include "support/Leve.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

TEST(ValeurOffusquee, BlancsEtControlesRognesAuxDeuxBouts) {
  EXPECT_EQ(TypeLoginOffusque::Create(u"  \t jean dupont \r\n"_s).EnClair(), u"jean dupont"_s);
  EXPECT_EQ(TypeMotDePasseOffusque::Create(u"secret "_s).EnClair(), u"secret"_s);
  EXPECT_EQ(TypeMotDePasseOffusque::Create(u"\x01"_s).EnClair(), u""_s);
}

TEST(ValeurOffusquee, ModesParDefautEtCasse) {
  const TypeLoginOffusque login = TypeLoginOffusque::Create(u"Jean"_s);
  EXPECT_EQ(login.ModeComparaison, TOptionsComparaison(TOptionComparaison::IgnorerCasse));
  EXPECT_TRUE(login.MemeValeurQue(TypeLoginOffusque::Create(u"JEAN"_s)));
  EXPECT_FALSE(login.MemeValeurQue(TypeLoginOffusque::Create(u"Jeanne"_s)));

  const TypeMotDePasseOffusque motDePasse = TypeMotDePasseOffusque::Create(u"Secret"_s);
  EXPECT_EQ(motDePasse.ModeComparaison, TOptionsComparaison());
  EXPECT_FALSE(motDePasse.MemeValeurQue(TypeMotDePasseOffusque::Create(u"secret"_s)));
  EXPECT_TRUE(motDePasse.MemeValeurQue(TypeMotDePasseOffusque::Create(u"Secret"_s)));
}

TEST(ValeurOffusquee, FormeHexadecimale) {
  const TypeLoginOffusque login = TypeLoginOffusque::Create(u"jean"_s);
  const String hexa = login.ValeurHexa();
  EXPECT_EQ(hexa.size(), 2 * 20 + 8);
  EXPECT_TRUE(hexa.endsWith(u"01000000"_s));
  EXPECT_EQ(hexa, hexa.toUpper());
  const TypeLoginOffusque relu = TypeLoginOffusque::CreateHexa(hexa);
  EXPECT_EQ(relu.ValeurOffusquee, login.ValeurOffusquee);
  EXPECT_EQ(relu.ModeComparaison, login.ModeComparaison);
  EXPECT_TRUE(TypeMotDePasseOffusque::Create(u"x"_s).ValeurHexa().endsWith(u"00000000"_s));

  // Only bits 0 and 1 of the mode code count.
  EXPECT_EQ(CodeVersModeComparaison(0xFFFFFFFF), TOptionComparaison::IgnorerCasse | TOptionComparaison::IgnorerAccents);
  EXPECT_EQ(ModeComparaisonVersCode(TOptionComparaison::IgnorerAccents), 2u);
}

// A login read with an exact mode compares exactly with another such login, but without case against a
// login stored from clear text: the union of the two modes is used.
TEST(ValeurOffusquee, UnionDesModes) {
  const String exactJean = TypeLoginOffusque::Create(u"Jean"_s).ValeurHexa().chopped(8) + u"00000000"_s;
  const String exactJEAN = TypeLoginOffusque::Create(u"JEAN"_s).ValeurHexa().chopped(8) + u"00000000"_s;
  const TypeLoginOffusque a = TypeLoginOffusque::CreateHexa(exactJean);
  EXPECT_FALSE(a.MemeValeurQue(TypeLoginOffusque::CreateHexa(exactJEAN)));
  EXPECT_TRUE(a.MemeValeurQue(TypeLoginOffusque::Create(u"JEAN"_s)));
}

TEST(ValeurOffusquee, HexadecimalIncorrect) {
  const String cas[] = {u""_s, u"0100000"_s, u"A01000000"_s, u"ZZ01000000"_s, u"AB0100000G"_s};
  for (const String& texte : cas) {
    EXPECT_LEVE(TypeLoginOffusque::CreateHexa(texte), EConvertError,
                u"Valeur héxadécimale incorrecte"_s) << texte.toStdString();
  }
  // The bytes themselves are checked only when used.
  const TypeMotDePasseOffusque abime = TypeMotDePasseOffusque::CreateHexa(u"ABCD00000000"_s);
  EXPECT_THROW(abime.EnClair(), Exception);
}

TEST(ValeurOffusquee, DupliquerDonneSesPropresOctets) {
  const TypeMotDePasseOffusque original = TypeMotDePasseOffusque::Create(u"pw"_s);
  TypeMotDePasseOffusque copie = original.Dupliquer();
  EXPECT_EQ(copie.ValeurOffusquee, original.ValeurOffusquee);
  EXPECT_NE(copie.ValeurOffusquee.constData(), original.ValeurOffusquee.constData());
  copie.ValeurOffusquee[0] = static_cast<char>(~copie.ValeurOffusquee[0]);
  EXPECT_EQ(original.EnClair(), u"pw"_s);
}
