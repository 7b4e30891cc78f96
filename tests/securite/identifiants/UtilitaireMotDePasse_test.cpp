/*
 * Checks the password rules and the splitting of a text into a list of strings. VerifContrainte
 * returns a verdict and also reports through output arguments which character classes are missing,
 * whether the password is too short and whether it matches a forbidden string. A table drives the
 * rules one at a time, then a last case combines them; identity with the previous password has its
 * own test because it changes the verdict alone.
 */
#include "securite/identifiants/UtilitaireMotDePasse.h"

#include <gtest/gtest.h>

namespace {

using enum TypeOptionGenerationMotDePasse;
using enum TypeClasseCaracteres;

// One table row: the inputs first, from TailleMin to Interdites, then the verdict and the outputs
// expected with it. A minimum of 0 accepts even an empty password.
struct TCasMotDePasse {
  const char* Nom;
  Integer TailleMin;
  TypeOptionsGenerationMotDePasse Options;
  String MotDePasse;
  QStringList Interdites;
  bool Accepte;
  // Classes required by the options but absent. ABC123 with mixed case required lacks
  // ccMinuscules; é counts as a special character and not as a letter.
  TypeClassesCaracteres Manquants;
  bool TropCourt;
  // Set when the whole password equals a forbidden string, ignoring case, even with no option set.
  // Merely containing one is accepted, as in 1motdepasse!.
  bool Chaines;
};

}  // namespace

TEST(UtilitaireMotDePasse, VerifContrainte) {
  const TCasMotDePasse Cas[] = {
      {"lettres sans chiffre",
       8,
       {OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre},
       u"abcdefgh"_s,
       {},
       false,
       {ccChiffres},
       false,
       false},
      {"trop court", 8, {OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre}, u"abc1"_s, {}, false, {}, true, false},
      {"majuscules et chiffres",
       4,
       {OGMDP_AvecMelangeMinusculeMajuscule},
       u"ABC123"_s,
       {},
       false,
       {ccMinuscules},
       false,
       false},
      {"lettre accentuée spéciale", 0, {OGMDP_AvecAuMoinsUnCaractereSpecial}, u"abcé"_s, {}, true, {}, false, false},
      {"lettre ascii non spéciale",
       0,
       {OGMDP_AvecAuMoinsUnCaractereSpecial},
       u"abce"_s,
       {},
       false,
       {ccAutres},
       false,
       false},
      {"accentuée non lettre", 0, {OGMDP_AvecAuMoinsUneLettre}, u"é1"_s, {}, false, {ccLettres}, false, false},
      {"interdite à la casse près", 0, {}, u"MotDePasse"_s, {u"x"_s, u"motdepasse"_s}, false, {}, false, true},
      {"interdite accentuée", 0, {}, u"ÉTÉ"_s, {u"été"_s}, false, {}, false, true},
      {"contient une interdite", 0, {}, u"1motdepasse!"_s, {u"motdepasse"_s}, true, {}, false, false},
      {"vide sans règle", 0, {}, u""_s, {}, true, {}, false, false},
      {"complet",
       10,
       {OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre, OGMDP_AvecAuMoinsUnCaractereSpecial,
        OGMDP_AvecMelangeMinusculeMajuscule, OGMDP_AvecControleIdentifiantDifferent},
       u"Tr0ub4dor&3"_s,
       {u"dupont"_s},
       true,
       {},
       false,
       false},
  };
  for (const TCasMotDePasse& C : Cas) {
    // The outputs start with values that most cases do not expect, so a call that failed to reset
    // them would be noticed.
    TypeClassesCaracteres Manquants{ccAutres};
    bool TropCourt = true;
    bool Repetitions = true;
    bool Chaines = true;
    EXPECT_EQ(TUtilitaireMotDePasse::VerifContrainte(C.TailleMin, C.Options, C.MotDePasse, C.Interdites, false, false,
                                                     Manquants, TropCourt, Repetitions, Chaines),
              C.Accepte)
        << C.Nom;
    EXPECT_EQ(Manquants, C.Manquants) << C.Nom;
    EXPECT_EQ(TropCourt, C.TropCourt) << C.Nom;
    EXPECT_FALSE(Repetitions) << C.Nom;
    EXPECT_EQ(Chaines, C.Chaines) << C.Nom;
  }
}

// Identity with the previous password refuses only when forbidden, and raises no flag of its own.
TEST(UtilitaireMotDePasse, Identique) {
  TypeClassesCaracteres Manquants;
  bool TropCourt = false, Repetitions = false, Chaines = false;
  // Both identity arguments must be true to refuse; the two calls further down set just one of
  // them and are accepted.
  EXPECT_FALSE(
      TUtilitaireMotDePasse::VerifContrainte(0, {}, u""_s, {}, true, true, Manquants, TropCourt, Repetitions, Chaines));
  EXPECT_TRUE(Manquants.EstVide());
  EXPECT_FALSE(TropCourt || Repetitions || Chaines);
  EXPECT_TRUE(TUtilitaireMotDePasse::VerifContrainte(0, {}, u"x"_s, {}, true, false, Manquants, TropCourt, Repetitions,
                                                     Chaines));
  EXPECT_TRUE(TUtilitaireMotDePasse::VerifContrainte(0, {}, u"x"_s, {}, false, true, Manquants, TropCourt, Repetitions,
                                                     Chaines));
}

TEST(UtilitaireMotDePasse, EnsembleDepuisListeTexte) {
  // Items are trimmed, empty ones dropped and duplicates merged, so a, b, an empty item and a
  // again give two strings.
  EXPECT_EQ(EnsembleDepuisListeTexte(u" a; b ;;a"_s), (QStringList{u"a"_s, u"b"_s}));
  // Trimming removes control characters too. The result is sorted by character code and case
  // counts, so Y and y both stay, with Y first and é last.
  EXPECT_EQ(EnsembleDepuisListeTexte(u"\tz\x01;y;\r\n;é; Y"_s), (QStringList{u"Y"_s, u"y"_s, u"z"_s, u"é"_s}));
  EXPECT_TRUE(EnsembleDepuisListeTexte(u" ; ;"_s).isEmpty());
}
