#include "listes/listes/recherche/ClassementRecherche.h"

#include <gtest/gtest.h>

namespace {

// "texte:niveau" per result, best first.
QStringList Classer(const String& ATexte, const QStringList& AElements,
                    TypeSearchDepth ADepth = TypeSearchDepth::sdPosIndependant, Integer AMax = 8) {
  QStringList Normalises;
  for (const String& Element : AElements)
    Normalises.append(NormaliserRecherche(Element));
  QStringList Resultat;
  for (const TResultInfo& Info : ClasserElements(ATexte, AElements, {}, Normalises, ADepth, AMax))
    Resultat.append(u"%1:%2"_s.arg(Info.FString).arg(Info.FMatchLevel));
  return Resultat;
}

}  // namespace

TEST(ClassementRecherche, EgalitesEtPhrase) {
  EXPECT_EQ(Classer(u"ecole"_s, {u"Une école"_s, u"École"_s, u"ecole"_s}),
            (QStringList{u"ecole:100"_s, u"École:99"_s, u"Une école:45"_s}));
  EXPECT_EQ(Classer(u"  ÉCOLE  "_s, {u"ecole"_s}), QStringList{u"ecole:100"_s}) << "le texte cherché normalisé";
  EXPECT_TRUE(Classer(u"   "_s, {u"ecole"_s}).isEmpty());
}

// Words out of order match only in the position-independent search, 50 below the in-order ones.
TEST(ClassementRecherche, MotsDansLeDesordre) {
  struct Cas {
    TypeSearchDepth Profondeur;
    QStringList Attendu;
  };
  for (const Cas& C : {Cas{TypeSearchDepth::sdPosIndependant, {u"jean dupont:-57"_s}},
                       Cas{TypeSearchDepth::sdPosDependant, {}}, Cas{TypeSearchDepth::sdExactContains, {}}})
    EXPECT_EQ(Classer(u"dupont jean"_s, {u"jean dupont"_s}, C.Profondeur), C.Attendu) << int(C.Profondeur);
  EXPECT_EQ(Classer(u"jean dupont"_s, {u"Jean-Marie dupont x"_s}), QStringList{u"Jean-Marie dupont x:-13"_s});
  EXPECT_EQ(Classer(u"\"une ecole\" x"_s, {u"x une école"_s}), QStringList{u"x une école:-54"_s});
}

// A word whose occurrences all overlap an earlier word's fails the entry; a free one further on is taken.
TEST(ClassementRecherche, OccurrencesDejaPrises) {
  EXPECT_TRUE(Classer(u"ab ba"_s, {u"bab"_s}).isEmpty());
  EXPECT_EQ(Classer(u"ab ba"_s, {u"ba xab"_s}), QStringList{u"ba xab:-56"_s});
}

// The second pass runs only while the first found fewer than the maximum; equal levels go by text.
TEST(ClassementRecherche, DeuxiemePasseEtOrdre) {
  EXPECT_EQ(Classer(u"ab cd"_s, {u"ab cd"_s, u"cd ab"_s}, TypeSearchDepth::sdPosIndependant, 1),
            QStringList{u"ab cd:100"_s});
  EXPECT_EQ(Classer(u"ab"_s, {u"xab b"_s, u"XAB a"_s}), (QStringList{u"XAB a:48"_s, u"xab b:48"_s}));
}

// The highlighted runs: the result's mask, else every place of every word.
TEST(ClassementRecherche, PlagesSurlignees) {
  TResultInfo Resultat;
  Resultat.FWordMask = {0, 1, 1, 0, 1, 0, 0};
  EXPECT_EQ(PlagesSurlignees(&Resultat, u"ignoré"_s, {}), (QList<std::pair<Integer, Integer>>{{1, 2}, {4, 1}}));
  EXPECT_EQ(PlagesSurlignees(nullptr, u"la balle et le bal"_s, {u"bal"_s, u"le"_s}),
            (QList<std::pair<Integer, Integer>>{{3, 5}, {12, 2}, {15, 3}}));
  EXPECT_TRUE(PlagesSurlignees(nullptr, u"texte"_s, {String()}).isEmpty());
}
