#include "securite/chiffrement/Codage.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace {

const String Chiffres = u"23456789"_s;
const String Majuscules = u"ABCDEFGHJKMNPQRSTUVWXYZ"_s;
const String Speciaux = u"&$*%!?#@+="_s;

bool ToutDans(const String& ATexte, const String& AAlphabet) {
  return std::all_of(ATexte.cbegin(), ATexte.cend(), [&](QChar c) { return AAlphabet.contains(c); });
}

int Compte(const String& ATexte, const String& AAlphabet) {
  return static_cast<int>(
      std::count_if(ATexte.cbegin(), ATexte.cend(), [&](QChar c) { return AAlphabet.contains(c); }));
}

} // namespace

TEST(GetRandomString, AlphabetsDesClassesPermises) {
  for (int i = 0; i < 20; ++i) {
    const String texte = TCustomCodage::GetRandomString(10, false, {TypePwdChar::tcNum, TypePwdChar::tcMaj}, {});
    EXPECT_EQ(texte.size(), 10);
    EXPECT_TRUE(ToutDans(texte, Chiffres + Majuscules)) << texte.toStdString();
  }
}

TEST(GetRandomString, SansRepetition) {
  String permutation = TCustomCodage::GetRandomString(8, true, {TypePwdChar::tcNum}, {});
  std::sort(permutation.begin(), permutation.end());
  EXPECT_EQ(permutation, Chiffres);
  EXPECT_LEVE(TCustomCodage::GetRandomString(9, true, {TypePwdChar::tcNum}, {}), EArgumentOutOfRangeException,
              u"Le nombre de caractères demandé sans doublons (9) dépasse l'ensemble des caractères disponibles (8)"_s);
  // With mandatory classes too, no character is drawn twice.
  for (int i = 0; i < 20; ++i) {
    const String texte = TCustomCodage::GetRandomString(30, true, {TypePwdChar::tcMaj}, {TypePwdChar::tcNum});
    EXPECT_EQ(QSet<QChar>(texte.cbegin(), texte.cend()).size(), 30) << texte.toStdString();
  }
}

TEST(GetRandomString, ClassesObligatoires) {
  const TypesPwdChar obligatoires{TypePwdChar::tcNum, TypePwdChar::tcMaj, TypePwdChar::tcSpe};
  for (int i = 0; i < 50; ++i) {
    const String texte = TCustomCodage::GetRandomString(3, false, {}, obligatoires);
    EXPECT_EQ(Compte(texte, Chiffres), 1) << texte.toStdString();
    EXPECT_EQ(Compte(texte, Majuscules), 1) << texte.toStdString();
    EXPECT_EQ(Compte(texte, Speciaux), 1) << texte.toStdString();
    const String long_ = TCustomCodage::GetRandomString(12, false, {TypePwdChar::tcMin}, obligatoires);
    EXPECT_GE(Compte(long_, Chiffres), 1);
    EXPECT_GE(Compte(long_, Majuscules), 1);
    EXPECT_GE(Compte(long_, Speciaux), 1);
  }
  EXPECT_LEVE(TCustomCodage::GetRandomString(2, false, {}, obligatoires), EArgumentOutOfRangeException,
              u"Le nombre de caractères demandé (2) doit être supérieur ou égal aux nombres d'éléments obligatoires "
              u"à insérer (3)"_s);
}

TEST(GetRandomString, LimitesParClasse) {
  const TypeOccurences limites{2, -1, -1, -1, -1};
  for (int i = 0; i < 30; ++i) {
    const String texte = TCustomCodage::GetRandomString(12, false, {TypePwdChar::tcMaj}, {TypePwdChar::tcNum}, limites);
    const int chiffres = Compte(texte, Chiffres);
    EXPECT_GE(chiffres, 1) << texte.toStdString();
    EXPECT_LE(chiffres, 2) << texte.toStdString();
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
  const TypeOccurences libre = OccurencesSansLimite;
  const Cas cas[] = {
      {u"abc"_s, 4, false, {}, libre, {}, true, false, false},
      {u"abca"_s, 0, true, {}, libre, {}, false, true, false},
      {u"abca"_s, 0, false, {}, libre, {}, false, false, false},
      {u"abcdef"_s, 0, false, {TypePwdChar::tcNum}, libre, {TypePwdChar::tcNum}, false, false, false},
      {u"Motdepasse"_s, 0, false, {TypePwdChar::tcLet}, libre, {}, false, false, true},
      {u"le motdepasse 1"_s, 0, false, {}, libre, {}, false, false, false},
      {u"aé1"_s, 0, false, {TypePwdChar::tcSpe, TypePwdChar::tcMaj}, libre, {TypePwdChar::tcMaj}, false, false, false},
      {u"a123"_s, 0, false, {TypePwdChar::tcLet}, {2, -1, -1, -1, -1}, {TypePwdChar::tcNum}, false, false, false},
  };
  for (const Cas& c : cas) {
    TypesPwdChar manquants;
    bool tropCourt = false, repetitions = false, chaines = false;
    const bool accepte =
        TCustomCodage::VerifierString(c.texte, c.minimum, c.sansRepetition, c.obligatoires, {u"MotDePasse"_s},
                                      c.limites, manquants, tropCourt, repetitions, chaines);
    EXPECT_EQ(manquants, c.manquants) << c.texte.toStdString();
    EXPECT_EQ(tropCourt, c.tropCourt) << c.texte.toStdString();
    EXPECT_EQ(repetitions, c.repetitions) << c.texte.toStdString();
    EXPECT_EQ(chaines, c.chaines) << c.texte.toStdString();
    EXPECT_EQ(accepte, !c.tropCourt && !c.repetitions && !c.chaines && c.manquants.EstVide());
  }
}
