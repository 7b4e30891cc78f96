/*
 * Exercises TRegistre, which reads and writes registry text by path and reports failure through
 * WasError and ErrorMessage instead of throwing. TCleRegistre, the lower-level key whose calls
 * return 0 or an error number, is used alongside it to prepare values or to inspect what was
 * stored. Both work inside the private environment, which is why each test declares that object
 * before touching a key.
 */
#include "plateforme/ObjRegistre.h"

#include "plateforme/Registre.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

TEST(ObjRegistre, LitEtEcritEnSignalantSesEchecsSansLever) {
  const TEnvironnementPrive Environnement;
  TRegistre Registre;
  EXPECT_EQ(Registre.LireUserClef(u"SOFTWARE\\Absente"_s, u"v"_s), QString());
  EXPECT_TRUE(Registre.WasError());
  EXPECT_EQ(Registre.ErrorMessage(), u"OpenKey failed for path \"SOFTWARE\\Absente\""_s);

  Registre.EcrireUserClef(u"SOFTWARE\\Norvik"_s, u"Vide"_s, {});
  // A success clears the error flag but not the text, so WasError has to be consulted before
  // ErrorMessage means anything.
  EXPECT_FALSE(Registre.WasError());
  // The message stays until the next failure.
  EXPECT_EQ(Registre.ErrorMessage(), u"OpenKey failed for path \"SOFTWARE\\Absente\""_s);
  TCleRegistre Cle;
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"SOFTWARE\\Norvik"_s, true, false), 0);
  TValeurRegistre Vide;
  ASSERT_EQ(Cle.LireValeur(u"Vide"_s, Vide), 0);
  // An empty string is stored as a real REG_SZ value with zero bytes; it is not the same as a
  // missing value, for which LireUserClef also returns an empty string.
  EXPECT_EQ(Vide.Type, TypeValeurRegistre::REG_SZ);
  EXPECT_TRUE(Vide.Donnees.isEmpty());

  EXPECT_EQ(Registre.LireUserClef(u"SOFTWARE\\Norvik"_s, u"Absente"_s), QString());
  EXPECT_EQ(Registre.ErrorMessage(), u"Key \"Absente\" not found in path \"SOFTWARE\\Norvik\""_s);

  Registre.EcrireUserClef(u"SOFTWARE\\Norvik"_s, u"Texte"_s, u"valeur"_s);
  EXPECT_EQ(Registre.LireUserClef(u"SOFTWARE\\Norvik"_s, u"Texte"_s), u"valeur"_s);
  EXPECT_FALSE(Registre.WasError());
  EXPECT_EQ(Registre.LireClef(u"SOFTWARE\\Norvik"_s, u"Texte"_s), QString()) << "la machine est une autre ruche";
  EXPECT_TRUE(Registre.WasError());

  Registre.EcrireUserClef(u"a\\..\\b"_s, u"v"_s, u"x"_s);
  EXPECT_TRUE(Registre.WasError());
  EXPECT_EQ(Registre.ErrorMessage(), u"CreateKey failed for path \"a\\..\\b\""_s);
}

TEST(ObjRegistre, ToutTypeSeLitCommeTexteJusquAuPremierZero) {
  const TEnvironnementPrive Environnement;
  TCleRegistre Cle;
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, u"K"_s, true, true), 0);
  // The bytes 41 00 00 00 read as 16-bit little-endian units give 'A' then zero, so the text is
  // "A" although the type is a number.
  ASSERT_EQ(Cle.EcrireValeur(u"dword"_s, {TypeValeurRegistre::REG_DWORD, QByteArray("A\0\0\0", 4)}), 0);
  ASSERT_EQ(Cle.EcrireValeur(u"multi"_s, TValeurRegistre::Chaine(u"un\u0000deux"_s)), 0);
  ASSERT_EQ(Cle.EcrireValeur(u"long"_s, TValeurRegistre::Chaine(QString(8192, u'x'))), 0);
  TRegistre Registre;
  EXPECT_EQ(Registre.LireClef(u"K"_s, u"dword"_s), u"A"_s);
  EXPECT_EQ(Registre.LireClef(u"K"_s, u"multi"_s), u"un"_s);
  // 16384 bytes do not fit the 16383 offered.
  EXPECT_EQ(Registre.LireClef(u"K"_s, u"long"_s), QString());
  EXPECT_EQ(Registre.ErrorMessage(), u"Key \"long\" not found in path \"K\""_s);
}
