/*
 * Covers the drawing of random strings from character classes and the checking of a string against
 * similar rules. Generation is random, so its tests repeat the draw and assert properties such as
 * length, alphabet, distinct characters and counts per class, not exact texts. Checking is
 * deterministic and runs through a table that gives the expected value of each output.
 */
#include "securite/chiffrement/Codage.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace {

// These copies of the expected alphabets leave out 0, 1, I, L and O. Their sizes, 8 digits, 23
// capitals and 10 special characters, are what the limits in the tests below rest on.
const String Chiffres = u"23456789"_s;
const String Majuscules = u"ABCDEFGHJKMNPQRSTUVWXYZ"_s;
const String Speciaux = u"&$*%!?#@+="_s;

// Also true for an empty text, so callers have to check the length separately.
bool ToutDans(const String& ATexte, const String& AAlphabet) {
  return std::all_of(ATexte.cbegin(), ATexte.cend(), [&](QChar C) { return AAlphabet.contains(C); });
}

int Compte(const String& ATexte, const String& AAlphabet) {
  return static_cast<int>(
      std::count_if(ATexte.cbegin(), ATexte.cend(), [&](QChar C) { return AAlphabet.contains(C); }));
}

}  // namespace

TEST(GetRandomString, AlphabetsDesClassesPermises) {
  for (int I = 0; I < 20; ++I) {
    const String Texte = TCustomCodage::GetRandomString(10, false, {TypePwdChar::tcNum, TypePwdChar::tcMaj}, {});
    EXPECT_EQ(Texte.size(), 10);
    EXPECT_TRUE(ToutDans(Texte, Chiffres + Majuscules)) << Texte.toStdString();
  }
}

TEST(GetRandomString, SansRepetition) {
  // Eight draws without repetition from eight digits must use each one once, so sorting the result
  // gives back the alphabet. A ninth has nothing left to draw.
  String Permutation = TCustomCodage::GetRandomString(8, true, {TypePwdChar::tcNum}, {});
  std::sort(Permutation.begin(), Permutation.end());
  EXPECT_EQ(Permutation, Chiffres);
  EXPECT_LEVE(TCustomCodage::GetRandomString(9, true, {TypePwdChar::tcNum}, {}), EArgumentOutOfRangeException,
              u"Le nombre de caractères demandé sans doublons (9) dépasse l'ensemble des caractères disponibles (8)"_s);
  // With mandatory classes too, no character is drawn twice.
  for (int I = 0; I < 20; ++I) {
    // 30 characters out of 23 + 8 = 31 nearly exhaust the pool, so a repeated draw would be very
    // likely if it were possible; the set would then hold fewer than 30.
    const String Texte = TCustomCodage::GetRandomString(30, true, {TypePwdChar::tcMaj}, {TypePwdChar::tcNum});
    EXPECT_EQ(QSet<QChar>(Texte.cbegin(), Texte.cend()).size(), 30) << Texte.toStdString();
  }
}

TEST(GetRandomString, ClassesObligatoires) {
  const TypesPwdChar Obligatoires{TypePwdChar::tcNum, TypePwdChar::tcMaj, TypePwdChar::tcSpe};
  for (int I = 0; I < 50; ++I) {
    // Three characters for three mandatory classes, with no other class permitted, leave room for
    // exactly one of each.
    const String Texte = TCustomCodage::GetRandomString(3, false, {}, Obligatoires);
    EXPECT_EQ(Compte(Texte, Chiffres), 1) << Texte.toStdString();
    EXPECT_EQ(Compte(Texte, Majuscules), 1) << Texte.toStdString();
    EXPECT_EQ(Compte(Texte, Speciaux), 1) << Texte.toStdString();
    // With nine places to spare, only the minimum of each mandatory class is certain.
    const String Long = TCustomCodage::GetRandomString(12, false, {TypePwdChar::tcMin}, Obligatoires);
    EXPECT_GE(Compte(Long, Chiffres), 1);
    EXPECT_GE(Compte(Long, Majuscules), 1);
    EXPECT_GE(Compte(Long, Speciaux), 1);
  }
  EXPECT_LEVE(TCustomCodage::GetRandomString(2, false, {}, Obligatoires), EArgumentOutOfRangeException,
              u"Le nombre de caractères demandé (2) doit être supérieur ou égal aux nombres d'éléments obligatoires "
              u"à insérer (3)"_s);
}

TEST(GetRandomString, LimitesParClasse) {
  // The first entry caps the digits at 2 and -1 means no cap. Of the 12 characters, at least 10
  // must then be capitals.
  const TypeOccurences Limites{2, -1, -1, -1, -1};
  for (int I = 0; I < 30; ++I) {
    const String Texte = TCustomCodage::GetRandomString(12, false, {TypePwdChar::tcMaj}, {TypePwdChar::tcNum}, Limites);
    const int LChiffres = Compte(Texte, Chiffres);
    EXPECT_GE(LChiffres, 1) << Texte.toStdString();
    EXPECT_LE(LChiffres, 2) << Texte.toStdString();
  }
}

TEST(VerifierString, Erreurs) {
  struct Cas {
    String texte;
    Integer minimum;
    bool sansRepetition;
    TypesPwdChar obligatoires;
    TypeOccurences limites;
    TypesPwdChar manquants;
    bool tropCourt, repetitions, chaines;
  };
  const TypeOccurences Libre = OccurencesSansLimite;
  // Less obvious rows: "Motdepasse" matches the forbidden "MotDePasse" whatever the case, yet "le
  // motdepasse 1" passes because only the whole text is compared. In "aé1" the é counts as a
  // special character, leaving just the capital missing. In "a123" three digits exceed the cap of
  // 2, and that excess is reported through the missing classes although digits are not mandatory.
  const Cas LCas[] = {
      {u"abc"_s, 4, false, {}, Libre, {}, true, false, false},
      {u"abca"_s, 0, true, {}, Libre, {}, false, true, false},
      {u"abca"_s, 0, false, {}, Libre, {}, false, false, false},
      {u"abcdef"_s, 0, false, {TypePwdChar::tcNum}, Libre, {TypePwdChar::tcNum}, false, false, false},
      {u"Motdepasse"_s, 0, false, {TypePwdChar::tcLet}, Libre, {}, false, false, true},
      {u"le motdepasse 1"_s, 0, false, {}, Libre, {}, false, false, false},
      {u"aé1"_s, 0, false, {TypePwdChar::tcSpe, TypePwdChar::tcMaj}, Libre, {TypePwdChar::tcMaj}, false, false, false},
      {u"a123"_s, 0, false, {TypePwdChar::tcLet}, {2, -1, -1, -1, -1}, {TypePwdChar::tcNum}, false, false, false},
  };
  for (const Cas& C : LCas) {
    TypesPwdChar Manquants;
    bool TropCourt = false, Repetitions = false, Chaines = false;
    const bool Accepte = TCustomCodage::VerifierString(C.texte, C.minimum, C.sansRepetition, C.obligatoires,
                                                       {u"MotDePasse"_s}, C.limites, Manquants, TropCourt, Repetitions,
                                                       Chaines);
    EXPECT_EQ(Manquants, C.manquants) << C.texte.toStdString();
    EXPECT_EQ(TropCourt, C.tropCourt) << C.texte.toStdString();
    EXPECT_EQ(Repetitions, C.repetitions) << C.texte.toStdString();
    EXPECT_EQ(Chaines, C.chaines) << C.texte.toStdString();
    // The return value must agree with the outputs: true exactly when none of them reports a
    // problem.
    EXPECT_EQ(Accepte, !C.tropCourt && !C.repetitions && !C.chaines && C.manquants.EstVide());
  }
}
