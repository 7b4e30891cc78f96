/*
 * Pins down the string helpers: backward searches, extraction, common prefix, form encoding,
 * splitting, escaped lists and normalisation. Positions count from 1 and 0 means not found. The
 * extraction helpers work in place: they return the head and leave the rest in the caller's
 * variable, so the order of the checks on one variable matters. Expected values are literals,
 * which makes each assertion a small specification of an edge case.
 */
#include "noyau/texte/Chaine.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

TEST(Chaine, DernieresPositions) {
  // Counting from 1, the slashes of "C:/a/b" are at 3 and 5. The optional limit is the last
  // position looked at, so 4 finds 3, and 99 acts as no limit.
  EXPECT_EQ(DernierePositionCaractere(u'/', u"C:/a/b"_s), 5);
  EXPECT_EQ(DernierePositionCaractere(u'/', u"C:/a/b"_s, 4), 3);
  EXPECT_EQ(DernierePositionCaractere(u'/', u"C:/a/b"_s, 99), 5);
  EXPECT_EQ(DernierePositionCaractere(u'x', u"C:/a/b"_s), 0);
  EXPECT_EQ(DernierePositionCaractere(u'x', String()), 0);

  EXPECT_EQ(DernierePositionChaine(u"ab"_s, u"abxab"_s), 4);
  // The limit bears on the start of the match: 3 excludes the one at 4 and leaves the one at 1.
  EXPECT_EQ(DernierePositionChaine(u"ab"_s, u"abxab"_s, 3), 1);
  // A limit beyond the last possible start is brought back to it.
  EXPECT_EQ(DernierePositionChaine(u"ab"_s, u"abxab"_s, 50), 4);
  EXPECT_EQ(DernierePositionChaine(u"abc"_s, u"ab"_s), 0);
  // An empty needle matches just past the last character, 3 + 1 = 4, or at the limit when that is
  // smaller.
  EXPECT_EQ(DernierePositionChaine(String(), u"abc"_s), 4);
  EXPECT_EQ(DernierePositionChaine(String(), u"abc"_s, 2), 2);
  EXPECT_TRUE(CaractereDansChaine(u'b', u"abc"_s));
  EXPECT_FALSE(CaractereDansChaine(u'd', u"abc"_s));
}

TEST(Chaine, Extraire) {
  String Texte = u"abc"_s;
  // Without the separator the whole text is returned and the source is emptied, so a loop that
  // extracts until the source is empty comes to an end.
  EXPECT_EQ(ExtraireJusquA(Texte, u'x'), u"abc"_s);
  EXPECT_TRUE(Texte.isEmpty());
  EXPECT_TRUE(ExtraireJusquA(Texte, u'x').isEmpty());
  Texte = u"a;b;c"_s;
  EXPECT_EQ(ExtraireJusquA(Texte, u';'), u"a"_s);
  EXPECT_EQ(Texte, u"b;c"_s);
  Texte = u"cle::valeur::x"_s;
  EXPECT_EQ(ExtraireJusquAChaine(Texte, u"::"_s), u"cle"_s);
  EXPECT_EQ(Texte, u"valeur::x"_s);
  // An empty separator counts as not found: the remainder is taken whole.
  EXPECT_EQ(ExtraireJusquAChaine(Texte, String()), u"valeur::x"_s);
  EXPECT_TRUE(Texte.isEmpty());
}

TEST(Chaine, PrefixeCommunEtConstruction) {
  // The result is cut from the first argument, hence its capitals. The last argument makes the
  // comparison case-sensitive, and then 'B' and 'b' already differ.
  EXPECT_EQ(PrefixeCommun(u"Bonjour"_s, u"bonsoir"_s, false), u"Bon"_s);
  EXPECT_EQ(PrefixeCommun(u"Bonjour"_s, u"bonsoir"_s, true), String());
  EXPECT_EQ(PrefixeCommun(u"ÉTÉ"_s, u"été"_s, false), u"ÉTÉ"_s);

  String Texte;
  AjouterLigne(Texte, u"a"_s);
  AjouterLigne(Texte, u"b"_s);
  AjouterAvecSeparateur(Texte, u"c"_s, u", "_s);
  EXPECT_EQ(Texte, u"a\r\nb, c"_s);
  // The second argument is a set of characters, not a substring: the comma goes although it does
  // not follow the line break.
  SupprimerCaracteres(Texte, u"\r\n,"_s);
  EXPECT_EQ(Texte, u"ab c"_s);
}

TEST(Chaine, EncoderFormulaireUrl) {
  // A blank becomes '+', so a real '+' has to become %2B. Other characters are escaped by UTF-8
  // byte: é gives C3 A9.
  EXPECT_EQ(EncoderFormulaireUrl(u"a b&c=d*-._~é+/"_s), u"a+b%26c%3Dd*-._%7E%C3%A9%2B%2F"_s);
  EXPECT_EQ(EncoderFormulaireUrl(String()), String());
}

TEST(Chaine, DecouperChaine) {
  struct Cas {
    String Texte;
    // -1 sets no limit, 0 gives an empty list, and n gives at most n pieces, the last one keeping
    // its separators.
    Integer Max;
    bool Rogner;
    QStringList Attendu;
  };
  const Cas Table[] = {
      {u"a;b;"_s, -1, false, {u"a"_s, u"b"_s, String()}},
      {String(), -1, false, {String()}},
      {u"a;b;c"_s, 2, false, {u"a"_s, u"b;c"_s}},
      {u"a;b;c"_s, 1, false, {u"a;b;c"_s}},
      {u"a;b"_s, 0, false, {}},
      {u" a ;\tb\n; "_s, -1, true, {u"a"_s, u"b"_s, String()}},
      {u";"_s, -1, false, {String(), String()}},
  };
  for (const Cas& C : Table)
    EXPECT_EQ(DecouperChaine(C.Texte, u";"_s, C.Max, C.Rogner), C.Attendu) << C.Texte.toStdString();
  EXPECT_EQ(DecouperChaine(u"a::b"_s, u"::"_s, -1, false), QStringList({u"a"_s, u"b"_s}));
  EXPECT_EQ(DecouperChaine(u"ab"_s, String(), -1, false), QStringList({u"ab"_s}));
}

TEST(Chaine, ChainesEchappeesAllerRetour) {
  const QStringList Items{u"a;b"_s, u"c!"_s};
  const String Joint = JoindreChainesEchappees(Items, u';', u'!');
  // The separator ends each item, the last included. That is what tells a list of one empty item,
  // ";", from an empty list, "".
  EXPECT_EQ(Joint, u"a!;b;c!!;"_s);
  EXPECT_EQ(DecouperChainesEchappees(Joint, u';', u'!'), Items);
  EXPECT_EQ(JoindreChainesEchappees({}, u';', u'!'), String());
  EXPECT_EQ(JoindreChainesEchappees({String()}, u';', u'!'), u";"_s);
  EXPECT_EQ(DecouperChainesEchappees(u";;"_s, u';', u'!'), QStringList({String(), String()}));
  EXPECT_TRUE(DecouperChainesEchappees(String(), u';', u'!').isEmpty());
  // The first text stops after an escape character with nothing to escape; the second lacks the
  // separator that must end its last item.
  for (const String& Tronquee : {u"x!"_s, u"x;y"_s}) {
    EXPECT_LEVE(DecouperChainesEchappees(Tronquee, u';', u'!'), Exception, u"Chaîne de caractères tronquée"_s)
        << Tronquee.toStdString();
  }
}

}  // namespace

namespace {

TEST(Chaine, Normalisation) {
  // The ligature œ has no accent to remove and stays; expanding it is the work of
  // DevelopperLigatures.
  EXPECT_EQ(SupprimerAccents(u"Élève à l'œuvre"_s), u"Eleve a l'œuvre"_s);
  EXPECT_EQ(SupprimerAccents(String()), String());
  EXPECT_EQ(DevelopperLigatures(u"Œuvre, æther, ﬁn, straße"_s), u"OEuvre, aether, fin, strasse"_s);
  EXPECT_EQ(PlierChaine(u"é"_s, TOptionPliage::MAP_COMPOSITE), u"e\u0301"_s);
  EXPECT_EQ(PlierChaine(u"e\u0301"_s, TOptionPliage::MAP_PRECOMPOSED), u"é"_s);
  EXPECT_EQ(RemplacerITurcs(u"\u0131\u0130x"_s), u"iIx"_s);

  const String Login = u"\u0130stanbul-Élodie"_s;
  // Without options the text comes back unchanged, even its U+0130.
  EXPECT_EQ(NormaliserPourComparaison(Login, {}, true), Login);
  EXPECT_EQ(NormaliserPourComparaison(Login, TOptionComparaison::IgnorerAccents, true), u"Istanbul-Elodie"_s);
  EXPECT_EQ(
      NormaliserPourComparaison(Login, TOptionComparaison::IgnorerCasse | TOptionComparaison::IgnorerAccents, true),
      u"istanbul-elodie"_s);
  EXPECT_EQ(NormaliserPourComparaison(u"Élodie"_s, TOptionComparaison::IgnorerCasse, false), u"élodie"_s);
}

}  // namespace
