/*
 * Checks the language service: comparison under its options, sorting, changes of language, upper
 * and lower case, removal of accents, and the reading of ICU status codes. The current language is
 * shared by the whole process, so a test that changes it must put fr_FR back before it ends.
 * LangueTemporaire does this by scope, and the threaded test does it by ending its loop on French.
 * Tables hold the expected results, and each comparison is also tried with its operands swapped.
 */
#include "plateforme/Locale.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>
#include <unicode/utypes.h>

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Restores the language a test changes.
class LangueTemporaire {
public:
  // The current language is saved before the change, because members are initialised before the
  // constructor body runs. If SetLangue throws, the destructor does not run, so the refused change
  // must itself leave the language as it was.
  explicit LangueTemporaire(const QString& ALangue) : FAncienne(TServiceLocale::GetLangue()) {
    TServiceLocale::SetLangue(ALangue);
  }
  ~LangueTemporaire() { TServiceLocale::SetLangue(FAncienne); }
  // A copy would restore the language a second time, possibly after another change.
  LangueTemporaire(const LangueTemporaire&) = delete;
  LangueTemporaire& operator=(const LangueTemporaire&) = delete;

private:
  QString FAncienne;
};

QStringList Trier(QStringList AListe, TOptionsComparaison AOptions = {}) {
  // The comparison must answer true only below zero; returning true for equal strings would break
  // what std::sort requires of its ordering.
  std::sort(AListe.begin(), AListe.end(),
            [AOptions](const QString& A, const QString& B) { return TServiceLocale::Comparer(A, B, AOptions) < 0; });
  return AListe;
}

struct CasComparaison {
  const char16_t* A;
  const char16_t* B;
  int Sensible;          // no option (AnsiCompareStr)
  int SansCasse;         // IgnorerCasse (AnsiCompareText)
  int SansAccents;       // IgnorerAccents
  int SansCasseAccents;  // both
};

TEST(LocaleTest, ComparerSelonLesOptions) {
  const CasComparaison Cas[] = {
      {u"abc", u"abc", 0, 0, 0, 0},
      {u"", u"a", -1, -1, -1, -1},
      {u"a", u"A", -1, 0, -1, 0},  // lower case first, as Windows
      {u"A", u"b", -1, -1, -1, -1},
      {u"e", u"é", -1, -1, 0, 0},
      {u"É", u"é", 1, 0, 1, 0},
      {u"é", u"e\u0301", 0, 0, 0, 0},  // canonically equivalent
      // Ligatures and ß weigh like accents: equal only when accents are ignored.
      {u"oe", u"œ", -1, -1, 0, 0},
      {u"ae", u"æ", -1, -1, 0, 0},
      {u"ss", u"ß", -1, -1, 0, 0},
      {u"10", u"9", -1, -1, -1, -1},              // digits are not read as numbers
      {u"Jean Paul", u"Jeanne", -1, -1, -1, -1},  // spaces count
      // Hyphens and apostrophes count only as a last resort.
      {u"co-op", u"cooa", 1, 1, 1, 1},
      {u"l'eau", u"laurier", 1, 1, 1, 1},
      {u"co-op", u"coop", -1, -1, -1, -1},
      {u"CO-OP", u"coop", 1, -1, 1, -1},
  };
  // The options stand in the same order as the four result columns, since the loop pairs
  // Options[I] with Attendus[I].
  const TOptionsComparaison Options[] = {
      {},
      TOptionComparaison::IgnorerCasse,
      TOptionComparaison::IgnorerAccents,
      TOptionComparaison::IgnorerCasse | TOptionComparaison::IgnorerAccents,
  };
  for (const CasComparaison& C : Cas) {
    const QString A = QString::fromUtf16(C.A);
    const QString B = QString::fromUtf16(C.B);
    const int Attendus[] = {C.Sensible, C.SansCasse, C.SansAccents, C.SansCasseAccents};
    for (size_t I = 0; I < std::size(Options); ++I) {
      SCOPED_TRACE((A + u" / "_s + B + u" options "_s + QString::number(Options[I].toInt())).toStdString());
      EXPECT_EQ(TServiceLocale::Comparer(A, B, Options[I]), Attendus[I]);
      // Swapping the operands must give the opposite result, and 0 stays 0. This catches an order
      // that depends on which side a string is on.
      EXPECT_EQ(TServiceLocale::Comparer(B, A, Options[I]), -Attendus[I]);
    }
  }
}

TEST(LocaleTest, FonctionsDeLaRtl) {
  // The functions are compared with exactly -1, 0 and 1, so callers may rely on the value and not
  // only on its sign.
  EXPECT_EQ(AnsiCompareStr(u"a", u"A"), -1);
  EXPECT_EQ(AnsiCompareText(u"a", u"A"), 0);
  EXPECT_EQ(AnsiCompareText(u"é", u"e"), 1);
  EXPECT_TRUE(AnsiSameText(u"ÉCOLE", u"école"));
  EXPECT_FALSE(AnsiSameText(u"ecole", u"école"));
  EXPECT_TRUE(AnsiSameStr(u"école", u"e\u0301cole"));
  EXPECT_FALSE(AnsiSameStr(u"École", u"école"));
}

TEST(LocaleTest, OrdreDuDictionnaireFrancais) {
  // ICU compares the accents of fr_FR from left to right; only fr_CA keeps the old backwards order.
  EXPECT_EQ(Trier({u"côté"_s, u"côte"_s, u"coté"_s, u"cote"_s}),
            (QStringList{u"cote"_s, u"coté"_s, u"côte"_s, u"côté"_s}));
  // Letters decide first, and accents and case only separate words that are otherwise equal.
  // "élan" comes before "Élodie" and "Eve" because a < o in the third place and l < v in the
  // second, and "oeil" precedes "Œuvre" because Œ is read as oe and i < u.
  EXPECT_EQ(
      Trier({u"Zoé"_s, u"zoé"_s, u"Eve"_s, u"Élodie"_s, u"élan"_s, u"école"_s, u"Ecole"_s, u"Œuvre"_s, u"oeil"_s}),
      (QStringList{u"Ecole"_s, u"école"_s, u"élan"_s, u"Élodie"_s, u"Eve"_s, u"oeil"_s, u"Œuvre"_s, u"zoé"_s,
                   u"Zoé"_s}));
}

TEST(LocaleTest, ChangerDeLangueEtRevenir) {
  EXPECT_EQ(TServiceLocale::GetLangue(), u"fr_FR"_s);
  // French treats ä as an accented a, so it comes before z. Swedish has it as a separate letter
  // after z, which makes this pair a clear sign of the active rules.
  EXPECT_EQ(AnsiCompareStr(u"ä", u"z"), -1);
  {
    // The guard is destroyed at the end of its block, so each language is entered from fr_FR and
    // not from the previous one.
    const LangueTemporaire Suedois(u"sv_SE"_s);
    EXPECT_EQ(TServiceLocale::GetLangue(), u"sv_SE"_s);
    EXPECT_EQ(AnsiCompareStr(u"ä", u"z"), 1);
  }
  {
    // Danish puts upper case first; Windows' word sort does not.
    const LangueTemporaire Danois(u"da_DK"_s);
    EXPECT_EQ(AnsiCompareStr(u"a", u"A"), -1);
  }
  {
    const LangueTemporaire Canadien(u"fr_CA"_s);
    // Canadian French compares accents from the end of the word: "côte" precedes "coté" because
    // its last e has no accent, the reverse of the fr_FR order.
    EXPECT_EQ(Trier({u"côté"_s, u"côte"_s, u"coté"_s, u"cote"_s}),
              (QStringList{u"cote"_s, u"côte"_s, u"coté"_s, u"côté"_s}));
  }
  {
    // The hyphen is accepted as well as the underscore. Turkish pairs dotted i with İ and dotless
    // ı with I, so case conversion must follow the language too.
    const LangueTemporaire Turc(u"tr-TR"_s);
    EXPECT_EQ(AnsiUpperCase(u"i"), u"İ"_s);
    EXPECT_EQ(AnsiLowerCase(u"I"), u"ı"_s);
  }
  EXPECT_EQ(TServiceLocale::GetLangue(), u"fr_FR"_s);
  // The name alone would not prove the return to French; comparison and case conversion are
  // checked again because they must change along with it.
  EXPECT_EQ(AnsiCompareStr(u"ä", u"z"), -1);
  EXPECT_EQ(AnsiUpperCase(u"i"), u"I"_s);
}

TEST(LocaleTest, LangueInconnueRefuseeSansChangement) {
  // An unknown language, an empty name and a name with a non-ASCII character are all refused, and
  // the earlier language must remain after each exception.
  for (const QString& Langue : {u"xx_YY"_s, QString(), u"fr_FRé"_s}) {
    SCOPED_TRACE(Langue.toStdString());
    EXPECT_THROW(TServiceLocale::SetLangue(Langue), EArgumentException);
    EXPECT_EQ(TServiceLocale::GetLangue(), u"fr_FR"_s);
  }
}

TEST(LocaleTest, ComparaisonsPendantUnChangementDeLangue) {
  std::atomic<bool> Fin{false};
  std::atomic<int> Erreurs{0};
  std::vector<std::thread> Lecteurs;
  for (int I = 0; I < 4; ++I) {
    // The threads refer to the local variables by reference, so they must be joined before the
    // function returns. Mismatches are added to an atomic counter and checked once the threads
    // have finished.
    Lecteurs.emplace_back([&] {
      while (!Fin.load()) {
        // Both answers are the same in German and in French, so a reader must get them whichever
        // language it meets. "Dupont" precedes "durand" because p < r once case is ignored.
        if (AnsiCompareText(u"Dupont", u"durand") != -1 || !AnsiSameText(u"ÉLÈVE", u"élève")) {
          ++Erreurs;
        }
      }
    });
  }
  for (int I = 0; I < 20; ++I) {
    // The last index is 19, which is odd, so the loop ends on fr_FR, as the final check expects.
    TServiceLocale::SetLangue(I % 2 == 0 ? u"de_DE"_s : u"fr_FR"_s);
  }
  // The flag must be raised before the joins, or the readers would loop on and the joins would not
  // return.
  Fin = true;
  for (std::thread& T : Lecteurs) {
    T.join();
  }
  EXPECT_EQ(Erreurs.load(), 0);
  EXPECT_EQ(TServiceLocale::GetLangue(), u"fr_FR"_s);
}

TEST(LocaleTest, Casse) {
  EXPECT_EQ(AnsiUpperCase(u"éçœß"), u"ÉÇŒSS"_s);  // full mapping: ß grows to SS
  EXPECT_EQ(AnsiLowerCase(u"ÉÇŒSS"), u"éçœss"_s);
  EXPECT_EQ(AnsiLowerCase(QString()), QString());
  EXPECT_EQ(AnsiUpperCase(QString()), QString());
  EXPECT_EQ(AnsiLowerCase(u"ÉÇŒẞ"), u"éçœß"_s);
  // Folding turns ß into ss, whereas lower case keeps it as one letter, as the check above shows
  // for the capital ẞ.
  EXPECT_EQ(TServiceLocale::PlierCasse(u"ÉçŒß"), u"éçœss"_s);
  // The result is twice as long as the source, 600 characters for 300, so the length of the input
  // is not a sufficient size for the output.
  EXPECT_EQ(AnsiUpperCase(QString(300, u'ß')), QString(600, u'S'));
  EXPECT_EQ(AnsiUpperCase(u""), QString());
  EXPECT_EQ(TServiceLocale::PlierCasse(u""), QString());
}

TEST(LocaleTest, SansAccents) {
  // An accent is removed whether it is part of the letter or follows it as a separate mark.
  // Letters such as œ or ø have no mark to remove and stay as they are.
  const std::pair<const char16_t*, const char16_t*> Cas[] = {
      {u"Élève à l'Hôtel", u"Eleve a l'Hotel"},
      {u"", u""},
      {u"déjà ÇA Noël naïve", u"deja CA Noel naive"},
      {u"e\u0301te\u0301", u"ete"},                    // already decomposed
      {u"\u212Bngstro\u0308m", u"Angstrom"},           // singleton decomposition (Angstrom sign)
      {u"œuvre Straße æ ø ﬁ", u"œuvre Straße æ ø ﬁ"},  // no canonical decomposition: kept
      {u"한국어", u"한국어"},                          // Hangul recomposed
      {u"𝒜\u0301", u"𝒜"},                              // mark after a supplementary character
  };
  for (const auto& [Source, Attendu] : Cas) {
    const QString S = QString::fromUtf16(Source);
    SCOPED_TRACE(S.toStdString());
    EXPECT_EQ(TServiceLocale::SansAccents(S), QString::fromUtf16(Attendu));
  }
}

TEST(LocaleTest, EchecIcuSeulementPourLesErreurs) {
  // ICU gives warnings negative codes and errors positive ones. A warning still comes with a
  // result, so only codes above U_ZERO_ERROR count as failure.
  EXPECT_FALSE(EchecIcu(U_ZERO_ERROR));
  EXPECT_FALSE(EchecIcu(U_USING_DEFAULT_WARNING));
  EXPECT_FALSE(EchecIcu(U_STRING_NOT_TERMINATED_WARNING));
  EXPECT_TRUE(EchecIcu(U_ILLEGAL_ARGUMENT_ERROR));
  EXPECT_TRUE(EchecIcu(U_BUFFER_OVERFLOW_ERROR));
}

}  // namespace
