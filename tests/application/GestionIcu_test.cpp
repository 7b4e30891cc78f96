#include "application/GestionIcu.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Locale.h"
#include "support/DossierTemporaire.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

using enum TypeForceComparaison;

IRef<IGestionIcu> Gestion(bool AIcu) {
  const bool Avant = std::exchange(OptionsLibrairies().ComparaisonsParIcu, AIcu);
  IRef<IGestionIcu> Resultat(Creer<TGestionIcu>());
  OptionsLibrairies().ComparaisonsParIcu = Avant;
  return Resultat;
}

TEST(GestionIcu, ForcesDesComparateurs) {
  for (const bool Icu : {true, false}) {
    const IRef<IGestionIcu> LGestion = Gestion(Icu);
    EXPECT_EQ(LGestion->EstIcuCharge(), Icu);
    const IRef<IComparateurChaines> Primaire = LGestion->CreerComparateur(FC_Primaire, u"fr-FR"_s);
    const IRef<IComparateurChaines> Secondaire = LGestion->CreerComparateur(FC_Secondaire, u"fr-FR"_s);
    const IRef<IComparateurChaines> Identique = LGestion->CreerComparateurLcid(FC_Identique, 0x040C);
    EXPECT_EQ(Secondaire->Compare(u"a", u"A"), 0) << Icu;
    EXPECT_NE(Secondaire->Compare(u"é", u"e"), 0) << Icu;
    for (const char16_t* Texte : {u"A", u"é", u"É"})
      EXPECT_EQ(Primaire->Compare(u"e", Texte) == 0, Texte[0] != u'A');
    EXPECT_NE(Identique->Compare(u"a", u"A"), 0) << Icu;
    EXPECT_LT(Identique->Compare(u"côte", u"coter"), 0) << Icu;
    // An empty text is first, without a collator.
    EXPECT_LT(Primaire->Compare(u"", u"a"), 0) << Icu;
    EXPECT_GT(Primaire->Compare(u"a", u""), 0) << Icu;
    EXPECT_EQ(Primaire->Compare(u"", u""), 0) << Icu;
  }
}

TEST(GestionIcu, LocalesDesIdentifiantsWindows) {
  EXPECT_EQ(LocaleDeLcid(0x040C), u"fr-FR"_s);
  EXPECT_EQ(LocaleDeLcid(0x0409), u"en-US"_s);
  EXPECT_EQ(LocaleDeLcid(LOCALE_INVARIANT), u""_s);
  EXPECT_TRUE(EstLocaleInvariante(LocaleDeLcid(LOCALE_INVARIANT)));
  EXPECT_LEVE(LocaleDeLcid(0x7FFF), Exception, u"Identifiant de langue inconnu : 0x7FFF (LCIDToLocaleName)"_s);
  // The invariant locale is ICU's root.
  EXPECT_EQ(Gestion(true)->CreerComparateurLcid(FC_Secondaire, LOCALE_INVARIANT)->Compare(u"b", u"B"), 0);
}

// A hyphen weighs as punctuation in plain ICU collation and counts only between otherwise equal words in
// the word sort: the sign of this pair tells which of the two answers.
bool ComparaisonParIcu() { return TServiceLocale::Comparer(u"co-op", u"coo") < 0; }

// With the option on, the manager's interceptor answers every comparison of the process while it lives.
TEST(GestionIcu, IntercepteurDesComparaisonsDuProcessus) {
  ASSERT_FALSE(ComparaisonParIcu());
  {
    const IRef<IGestionIcu> SansIcu = Gestion(false);
    EXPECT_FALSE(ComparaisonParIcu());
  }
  {
    const IRef<IGestionIcu> LGestion = Gestion(true);
    EXPECT_TRUE(ComparaisonParIcu());
    EXPECT_EQ(TServiceLocale::Comparer(u"e", u"É", TOptionComparaison::IgnorerAccents), 0);
    EXPECT_LT(TServiceLocale::Comparer(u"a", u"A"), 0);
    // Its own comparers' tie-break is the word sort, not the interceptor again.
    EXPECT_NE(LGestion->CreerComparateur(FC_Secondaire, u"fr-FR"_s)->Compare(u"co-op", u"coop"), 0);
  }
  EXPECT_FALSE(ComparaisonParIcu());
}

// Flags choose the strength; any named locale is the user's language, the invariant one ICU's root; an
// empty text is ordered by length alone.
TEST(GestionIcu, IntercepteurLocalesEtForces) {
  // Swedish sorts "ä" after "z", the root locale beside "a".
  const QString Avant = TServiceLocale::GetLangue();
  TServiceLocale::SetLangue(u"sv_SE"_s);
  const IRef<IIntercepteurCompareString> Intercepteur(Creer<TIntercepteurCompareStringIcu>());
  TServiceLocale::SetLangue(Avant);
  struct Cas {
    Cardinal Lcid;
    QString Locale;
    TOptionsComparaison Options;
    QString A, B;
    int Attendu;
  };
  const QString Invariante;
  for (const Cas& C : {
           Cas{LOCALE_USER_DEFAULT, u"en-US"_s, {}, u"ä"_s, u"z"_s, 3},
           Cas{0x0409, u"fr-FR"_s, {}, u"ä"_s, u"z"_s, 3},
           Cas{LOCALE_INVARIANT, Invariante, {}, u"ä"_s, u"z"_s, 1},
           Cas{LOCALE_USER_DEFAULT, u"sv-SE"_s, {}, u"a"_s, u"A"_s, 1},
           Cas{LOCALE_USER_DEFAULT, u"sv-SE"_s, TOptionComparaison::IgnorerCasse, u"a"_s, u"A"_s, 2},
           Cas{LOCALE_USER_DEFAULT, u"sv-SE"_s, TOptionComparaison::IgnorerCasse, u"é"_s, u"e"_s, 3},
           Cas{LOCALE_USER_DEFAULT, u"sv-SE"_s, TOptionComparaison::IgnorerAccents, u"É"_s, u"e"_s, 2},
           Cas{LOCALE_USER_DEFAULT, u"sv-SE"_s, {}, u""_s, u"a"_s, 1},
           Cas{LOCALE_INVARIANT, Invariante, {}, u"b"_s, u""_s, 3},
           Cas{LOCALE_USER_DEFAULT, u"sv-SE"_s, {}, u""_s, u""_s, 2},
       }) {
    EXPECT_EQ(Intercepteur->CompareStringW(C.Lcid, C.Options, C.A, C.B), C.Attendu)
        << C.Lcid << ' ' << C.A.toStdString() << ' ' << C.B.toStdString();
    EXPECT_EQ(Intercepteur->CompareStringEx(C.Locale, C.Options, C.A, C.B), C.Attendu)
        << C.Locale.toStdString() << ' ' << C.A.toStdString() << ' ' << C.B.toStdString();
  }
}

}  // namespace

namespace {

class GestionIcuLocalesSysteme : public TEssaiDossierTemporaire {};

}  // namespace

// ICU off, a comparer compares in the locale it is asked for when the system has it: C.UTF-8 by code point ("B"
// before "a"), a Swedish locale that the test generates with "ä" after "z"; a locale the system does not have, in
// the program's language.
TEST_F(GestionIcuLocalesSysteme, ComparateurNatifDansLaLocaleDemandee) {
  const IRef<IGestionIcu> LGestion = Gestion(false);
  const auto Comparer = [&](TypeForceComparaison AForce, const String& ALocale, const char16_t* A, const char16_t* B) {
    return LGestion->CreerComparateur(AForce, ALocale)->Compare(A, B);
  };
  EXPECT_LT(Comparer(FC_Identique, u"C.UTF-8"_s, u"B", u"a"), 0);
  EXPECT_GT(Comparer(FC_Identique, u"xx-XX"_s, u"B", u"a"), 0);
  EXPECT_EQ(Comparer(FC_Secondaire, u"C.UTF-8"_s, u"É", u"é"), 0);
  EXPECT_EQ(Comparer(FC_Primaire, u"C.UTF-8"_s, u"É", u"e"), 0);
  EXPECT_NE(Comparer(FC_Identique, u"C.UTF-8"_s, u"É", u"é"), 0);
  EXPECT_LT(Comparer(FC_Identique, u"xx-XX"_s, u"ä", u"z"), 0);

  QProcess Generation;
  Generation.start(u"localedef"_s, {u"-i"_s, u"sv_SE"_s, u"-f"_s, u"UTF-8"_s, Chemin(u"sv_SE.UTF-8"_s)});
  // A bound that only catches a hang: the generation takes seconds.
  if (!Generation.waitForFinished(300000) || Generation.exitStatus() != QProcess::NormalExit ||
      !QFileInfo::exists(Chemin(u"sv_SE.UTF-8/LC_COLLATE"_s)))
    GTEST_SKIP() << "localedef ne peut pas produire sv_SE.UTF-8 ici";
  const TVariableEnvironnement Locales("LOCPATH", QFile::encodeName(Dossier()));
  EXPECT_GT(Comparer(FC_Identique, u"sv-SE"_s, u"ä", u"z"), 0);
  EXPECT_EQ(Comparer(FC_Secondaire, u"sv-SE"_s, u"Ä", u"ä"), 0);
}
