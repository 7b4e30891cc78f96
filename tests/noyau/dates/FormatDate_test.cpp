/*
 * Checks how dates, periods and times are written and how typed dates are read, under several
 * locale settings. The order of day, month and year comes from the global FormatSettings, which
 * the tests alter and the fixture puts back, so French order holds wherever a test has not called
 * Regler. The formatting tests share one instant, Friday 7 March 2025 at 08:05:09.
 */
#include "noyau/dates/FormatDate.h"

#include "plateforme/DateHeure.h"
#include "plateforme/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

using enum TypeElementDateTimeFormat;

// Each test may change the process's date settings; they are restored to French afterwards.
class FormatDate : public ::testing::Test {
protected:
  // GoogleTest makes and destroys one fixture per test, even when an assertion fails, so a changed
  // setting does not leak into the next test.
  ~FormatDate() override { FormatSettings = TFormatSettings::Francais(); }

  static void Regler(const QString& AFormatCourt, QChar ASeparateur) {
    FormatSettings.ShortDateFormat = AFormatCourt;
    FormatSettings.DateSeparator = ASeparateur;
  }

  const TDateTime Instant = EncodeDateTime(2025, 3, 7, 8, 5, 9, 0);
};

TEST_F(FormatDate, MasquesSelonLOrdreDeLaLocale) {
  struct Cas {
    const char16_t* FormatCourt;
    QChar Separateur;
    const char16_t* Affichage;
    const char16_t* Masque;
    const char16_t* Vide;
  };
  // The locale's format supplies only the order: "M/d/yyyy" still displays as "mm/dd/yyyy". In the
  // mask the separator is escaped to stand for itself, and the year keeps four places wherever it
  // falls.
  for (const Cas& C : {Cas{u"dd/mm/yyyy", u'/', u"dd/mm/yyyy", u"!90\\/90\\/0000;1;0", u"00/00/0000"},
                       Cas{u"yyyy-MM-dd", u'-', u"yyyy-mm-dd", u"!0000\\-90\\-90;1;0", u"0000-00-00"},
                       Cas{u"M/d/yyyy", u'/', u"mm/dd/yyyy", u"!90\\/90\\/0000;1;0", u"00/00/0000"}}) {
    Regler(QString::fromUtf16(C.FormatCourt), C.Separateur);
    QString Affichage, Masque, Vide;
    GetMasquesSaisieDate(Affichage, Masque, Vide);
    EXPECT_EQ(Affichage, QString::fromUtf16(C.Affichage));
    EXPECT_EQ(Masque, QString::fromUtf16(C.Masque));
    EXPECT_EQ(Vide, QString::fromUtf16(C.Vide));
  }
}

TEST_F(FormatDate, FormaterDate) {
  struct Cas {
    TypeDateTimeFormat Options;
    const char16_t* Attendu;
  };
  // Without options the year is left out. Asking for seconds brings the hours with it, even when
  // dfAvecHeures is absent.
  for (const Cas& C : {Cas{{}, u"07/03"}, Cas{{dfAnnee4Digits}, u"07/03/2025"}, Cas{{dfAnnee2Digits}, u"07/03/25"},
                       Cas{{dfPrefixeNomJour, dfAvecHeures}, u"ven. 07/03 à 08:05"},
                       Cas{{dfPrefixeNomJourLong, dfAnnee4Digits}, u"vendredi 07/03/2025"},
                       Cas{{dfAvecSecondes}, u"07/03 à 08:05:09"}}) {
    EXPECT_EQ(FormaterDate(Instant, C.Options), QString::fromUtf16(C.Attendu));
  }
  Regler(u"yyyy-mm-dd"_s, u'-');
  // The year goes together with its separator, leaving month before day as in the locale.
  EXPECT_EQ(FormaterDate(Instant, {}), u"03-07"_s);
}

TEST_F(FormatDate, FormaterPeriode) {
  const TDateTime MemeJour = EncodeDateTime(2025, 3, 7, 10, 0, 0, 0);
  const TDateTime Surlendemain = EncodeDateTime(2025, 3, 9, 8, 0, 0, 0);
  // Within one day the date is written once, and without hours the end does not show at all. With
  // hours, equal ends shrink to a single time.
  EXPECT_EQ(FormaterPeriode(Instant, MemeJour, {}), u"07/03"_s);
  EXPECT_EQ(FormaterPeriode(Instant, Surlendemain, {}), u"du 07/03 au 09/03"_s);
  EXPECT_EQ(FormaterPeriode(Instant, MemeJour, {dfAvecHeures}), u"07/03 de 08:05 à 10:00"_s);
  EXPECT_EQ(FormaterPeriode(Instant, Instant, {dfAvecHeures}), u"07/03 à 08:05"_s);
}

TEST_F(FormatDate, HeuresEtHeuresCumulees) {
  // A dot is set here to show that the local time keeps its colon whatever the setting.
  FormatSettings.TimeSeparator = u'.';
  EXPECT_EQ(FormaterHeureLocale(Instant, {}), u"08:05"_s);
  EXPECT_EQ(FormaterHeureLocale(Instant, {dfAvecSecondes}), u"08:05:09"_s);
  // One day plus 3 h 5 min 9 s. Hours accumulate past midnight, so the day adds 24 and the text
  // says 27h.
  const TDateTime Duree(1 + (3 * 3600 + 5 * 60 + 9) / 86400.0);
  EXPECT_EQ(DureeEnChaineHeuresCumulees(Duree, {}), u"27h05"_s);
  EXPECT_EQ(DureeEnChaineHeuresCumulees(Duree, {dfAvecSecondes}), u"27h05mn09s"_s);
  EXPECT_EQ(DureeEnChaineHeuresCumulees(TDateTime(0), {}), u"00h00"_s);
}

TEST_F(FormatDate, DecomposerDateSaisie) {
  struct Cas {
    const char16_t* Texte;
    bool Lu;
    Word Jour, Mois, Annee;
  };
  // Too large a day or month is clamped: 40 becomes 31 and 13 becomes 12. Reading stops at the
  // first zero or unreadable field, so "5/x/2025" leaves the year at 0 too. If that is the first
  // field, the whole text is refused. A two-digit year stays as typed.
  for (const Cas& C :
       {Cas{u"12", true, 12, 0, 0}, Cas{u"31/13/25", true, 31, 12, 25}, Cas{u"7/3/2025", true, 7, 3, 2025},
        Cas{u"40/0", true, 31, 0, 0}, Cas{u"5/x/2025", true, 5, 0, 0}, Cas{u"0/5", false, 99, 99, 99},
        Cas{u"abc", false, 99, 99, 99}, Cas{u"", false, 99, 99, 99}}) {
    // 99 is a marker: after a refusal the three outputs must still hold it.
    Word Annee = 99, Mois = 99, Jour = 99;
    EXPECT_EQ(DecomposerDateSaisie(QString::fromUtf16(C.Texte), Annee, Mois, Jour), C.Lu)
        << QString::fromUtf16(C.Texte).toStdString();
    EXPECT_EQ(Jour, C.Jour);
    EXPECT_EQ(Mois, C.Mois);
    EXPECT_EQ(Annee, C.Annee);
  }
  Regler(u"yyyy-mm-dd"_s, u'-');
  Word Annee = 0, Mois = 0, Jour = 0;
  EXPECT_TRUE(DecomposerDateSaisie(u"2025-3-7"_s, Annee, Mois, Jour));
  EXPECT_EQ(Annee, 2025);
  EXPECT_EQ(Mois, 3);
  EXPECT_EQ(Jour, 7);
  // A lone number fills the first field of the locale's order, here the year. The missing day then
  // becomes 1, while the month stays 0.
  EXPECT_TRUE(DecomposerDateSaisie(u"12"_s, Annee, Mois, Jour));
  EXPECT_EQ(Annee, 12);
  EXPECT_EQ(Mois, 0);
  EXPECT_EQ(Jour, 1);
}

TEST_F(FormatDate, TryChaineVersMot) {
  Word Valeur = 1;
  // Too large a number wraps to 16 bits instead of failing: 70000 - 65536 = 4464.
  EXPECT_TRUE(TryChaineVersMot(u"70000"_s, Valeur));
  EXPECT_EQ(Valeur, 70000 & 0xFFFF);
  EXPECT_TRUE(TryChaineVersMot(u" 12"_s, Valeur));
  EXPECT_EQ(Valeur, 12);
  EXPECT_FALSE(TryChaineVersMot(u"12a"_s, Valeur));
  // Failure clears the output, unlike DecomposerDateSaisie, which leaves its outputs alone.
  EXPECT_EQ(Valeur, 0);
}

}  // namespace
