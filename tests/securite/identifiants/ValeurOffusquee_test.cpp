#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"
#include "support/Leve.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

TEST(ValeurOffusquee, BlancsEtControlesRognesAuxDeuxBouts) {
  // Only the ends are trimmed; the space between the two names is kept.
  EXPECT_EQ(TypeLoginOffusque::Create(u"  \t jean dupont \r\n"_s).EnClair(), u"jean dupont"_s);
  EXPECT_EQ(TypeMotDePasseOffusque::Create(u"secret "_s).EnClair(), u"secret"_s);
  EXPECT_EQ(TypeMotDePasseOffusque::Create(u"\x01"_s).EnClair(), u""_s);
}

TEST(ValeurOffusquee, ModesParDefautEtCasse) {
  const TypeLoginOffusque Login = TypeLoginOffusque::Create(u"Jean"_s);
  EXPECT_EQ(Login.ModeComparaison, TOptionsComparaison(TOptionComparaison::IgnorerCasse));
  EXPECT_TRUE(Login.MemeValeurQue(TypeLoginOffusque::Create(u"JEAN"_s)));
  EXPECT_FALSE(Login.MemeValeurQue(TypeLoginOffusque::Create(u"Jeanne"_s)));

  const TypeMotDePasseOffusque MotDePasse = TypeMotDePasseOffusque::Create(u"Secret"_s);
  EXPECT_EQ(MotDePasse.ModeComparaison, TOptionsComparaison());
  EXPECT_FALSE(MotDePasse.MemeValeurQue(TypeMotDePasseOffusque::Create(u"secret"_s)));
  EXPECT_TRUE(MotDePasse.MemeValeurQue(TypeMotDePasseOffusque::Create(u"Secret"_s)));
}

TEST(ValeurOffusquee, FormeHexadecimale) {
  const TypeLoginOffusque Login = TypeLoginOffusque::Create(u"jean"_s);
  const String Hexa = Login.ValeurHexa();
  // Four letters take a 4-byte salt and one 16-byte block, so 40 digits, then 8 digits for the
  // 32-bit mode. The mode is little-endian: 01000000 is 1, ignoring case.
  EXPECT_EQ(Hexa.size(), 2 * 20 + 8);
  EXPECT_TRUE(Hexa.endsWith(u"01000000"_s));
  EXPECT_EQ(Hexa, Hexa.toUpper());
  const TypeLoginOffusque Relu = TypeLoginOffusque::CreateHexa(Hexa);
  EXPECT_EQ(Relu.ValeurOffusquee, Login.ValeurOffusquee);
  EXPECT_EQ(Relu.ModeComparaison, Login.ModeComparaison);
  EXPECT_TRUE(TypeMotDePasseOffusque::Create(u"x"_s).ValeurHexa().endsWith(u"00000000"_s));

  // Only bits 0 and 1 of the mode code count.
  EXPECT_EQ(CodeVersModeComparaison(0xFFFFFFFF), TOptionComparaison::IgnorerCasse | TOptionComparaison::IgnorerAccents);
  EXPECT_EQ(ModeComparaisonVersCode(TOptionComparaison::IgnorerAccents), 2u);
}

// A login read with an exact mode compares exactly with another such login, but without case against a
// login stored from clear text: the union of the two modes is used.
TEST(ValeurOffusquee, UnionDesModes) {
  // Replacing the last 8 digits with zeros sets an exact mode without touching the masked bytes.
  const String ExactJean = TypeLoginOffusque::Create(u"Jean"_s).ValeurHexa().chopped(8) + u"00000000"_s;
  const String ExactJEAN = TypeLoginOffusque::Create(u"JEAN"_s).ValeurHexa().chopped(8) + u"00000000"_s;
  const TypeLoginOffusque A = TypeLoginOffusque::CreateHexa(ExactJean);
  EXPECT_FALSE(A.MemeValeurQue(TypeLoginOffusque::CreateHexa(ExactJEAN)));
  // One side is exact and the other ignores case; their union ignores case, so Jean and JEAN
  // match.
  EXPECT_TRUE(A.MemeValeurQue(TypeLoginOffusque::Create(u"JEAN"_s)));
}

TEST(ValeurOffusquee, HexadecimalIncorrect) {
  // In order: empty, 7 digits where the mode alone needs 8, an odd count, then a non-hexadecimal
  // character in the bytes and one in the mode.
  const String Cas[] = {u""_s, u"0100000"_s, u"A01000000"_s, u"ZZ01000000"_s, u"AB0100000G"_s};
  for (const String& Texte : Cas) {
    EXPECT_LEVE(TypeLoginOffusque::CreateHexa(Texte), EConvertError, u"Valeur héxadécimale incorrecte"_s)
        << Texte.toStdString();
  }
  // The bytes themselves are checked only when used.
  const TypeMotDePasseOffusque Abime = TypeMotDePasseOffusque::CreateHexa(u"ABCD00000000"_s);
  // ABCD is two bytes, shorter than the salt, so unmasking fails although the hexadecimal was
  // accepted.
  EXPECT_THROW(Abime.EnClair(), Exception);
}

TEST(ValeurOffusquee, DupliquerDonneSesPropresOctets) {
  const TypeMotDePasseOffusque Original = TypeMotDePasseOffusque::Create(u"pw"_s);
  TypeMotDePasseOffusque Copie = Original.Dupliquer();
  EXPECT_EQ(Copie.ValeurOffusquee, Original.ValeurOffusquee);
  // Qt byte arrays share their storage when simply copied, so different addresses prove a real
  // copy. This has to be checked before the write below, which would itself detach a shared array.
  EXPECT_NE(Copie.ValeurOffusquee.constData(), Original.ValeurOffusquee.constData());
  Copie.ValeurOffusquee[0] = static_cast<char>(~Copie.ValeurOffusquee[0]);
  EXPECT_EQ(Original.EnClair(), u"pw"_s);
}
