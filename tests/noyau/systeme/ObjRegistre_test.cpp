/*
 * Exercises TRegistre, whose reads and writes report failure through WasError and ErrorMessage
 * instead of raising. TCleRegistre works on the same store at a lower level, either to inspect
 * what TRegistre wrote or to plant values of chosen types for it to read.
 */
#include "noyau/systeme/ObjRegistre.h"

#include "support/Environnement.h"
#include "plateforme/Registre.h"

#include <gtest/gtest.h>

TEST(ObjRegistre, LitEtEcritEnSignalantSesEchecsSansLever) {
  const TEnvironnementPrive environnement;
  TRegistre registre;
  EXPECT_EQ(registre.LireUserClef(u"SOFTWARE\\Absente"_s, u"v"_s), QString());
  EXPECT_TRUE(registre.WasError());
  EXPECT_EQ(registre.ErrorMessage(), u"OpenKey failed for path \"SOFTWARE\\Absente\""_s);

  // Writing creates the missing key, and the success clears WasError.
  registre.EcrireUserClef(u"SOFTWARE\\Norvik"_s, u"Vide"_s, {});
  EXPECT_FALSE(registre.WasError());
  // The message stays until the next failure.
  EXPECT_EQ(registre.ErrorMessage(), u"OpenKey failed for path \"SOFTWARE\\Absente\""_s);
  TCleRegistre cle;
  ASSERT_EQ(cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, u"SOFTWARE\\Norvik"_s, true, false), 0);
  // LireUserClef gives an empty text for a missing value as well as for an empty one, so the raw
  // value is read to prove that an empty REG_SZ was really stored.
  TValeurRegistre vide;
  ASSERT_EQ(cle.LireValeur(u"Vide"_s, vide), 0);
  EXPECT_EQ(vide.Type, TypeValeurRegistre::REG_SZ);
  EXPECT_TRUE(vide.Donnees.isEmpty());

  EXPECT_EQ(registre.LireUserClef(u"SOFTWARE\\Norvik"_s, u"Absente"_s), QString());
  EXPECT_EQ(registre.ErrorMessage(), u"Key \"Absente\" not found in path \"SOFTWARE\\Norvik\""_s);

  registre.EcrireUserClef(u"SOFTWARE\\Norvik"_s, u"Texte"_s, u"valeur"_s);
  EXPECT_EQ(registre.LireUserClef(u"SOFTWARE\\Norvik"_s, u"Texte"_s), u"valeur"_s);
  EXPECT_FALSE(registre.WasError());
  EXPECT_EQ(registre.LireClef(u"SOFTWARE\\Norvik"_s, u"Texte"_s), QString()) << "la machine est une autre ruche";
  EXPECT_TRUE(registre.WasError());

  registre.EcrireUserClef(u"a\\..\\b"_s, u"v"_s, u"x"_s);
  EXPECT_TRUE(registre.WasError());
  EXPECT_EQ(registre.ErrorMessage(), u"CreateKey failed for path \"a\\..\\b\""_s);
}

TEST(ObjRegistre, ToutTypeSeLitCommeTexteJusquAuPremierZero) {
  const TEnvironnementPrive environnement;
  TCleRegistre cle;
  ASSERT_EQ(cle.Ouvrir(TypeRucheRegistre::MachineLocale, u"K"_s, true, true), 0);
  // The explicit length keeps the zeros after the A. Read as little-endian UTF-16, the four bytes
  // are "A" followed by a zero character, where the text stops.
  ASSERT_EQ(cle.EcrireValeur(u"dword"_s, {TypeValeurRegistre::REG_DWORD, QByteArray("A\0\0\0", 4)}), 0);
  ASSERT_EQ(cle.EcrireValeur(u"multi"_s, TValeurRegistre::Chaine(u"un\u0000deux"_s)), 0);
  // A value too long to read is reported like a missing one and is not returned truncated.
  ASSERT_EQ(cle.EcrireValeur(u"long"_s, TValeurRegistre::Chaine(QString(8192, u'x'))), 0);
  TRegistre registre;
  EXPECT_EQ(registre.LireClef(u"K"_s, u"dword"_s), u"A"_s);
  EXPECT_EQ(registre.LireClef(u"K"_s, u"multi"_s), u"un"_s);
  // 16384 bytes do not fit the 16383 offered.
  EXPECT_EQ(registre.LireClef(u"K"_s, u"long"_s), QString());
  EXPECT_EQ(registre.ErrorMessage(), u"Key \"long\" not found in path \"K\""_s);
}
