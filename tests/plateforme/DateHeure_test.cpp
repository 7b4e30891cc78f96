/*
 * Checks the date and time functions built on TDateTime, a number of days since 1899-12-30 whose
 * fraction is the time of day. The first tests cover encoding, decoding, arithmetic and
 * comparison, which must hold on both sides of day zero. DateHeureTexte covers conversion to and
 * from text, which depends on the global FormatSettings, and DateHeureFuseau covers UTC, local and
 * Unix time with Paris as the zone. Decoder and Encoder carry values between a TDateTime and the
 * seven fields of TChamps, so that one comparison checks a whole date.
 */
#include "plateforme/DateHeure.h"

#include "plateforme/FormatSettings.h"
#include "plateforme/MessagesRtl.h"
#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QDate>

#include <ctime>
#include <optional>

// GoogleTest finds PrintTo through the namespace of the argument's type, so this one must stay
// outside the anonymous namespace below. It shows the raw number beside the date, since -0.25 and
// 0.25 print the same date.
void PrintTo(TDateTime AValeur, std::ostream* AFlux) {
  *AFlux << AValeur.Valeur() << " (" << FormatDateTime(u"dd/mm/yyyy hh:nn:ss.zzz"_s, AValeur).toStdString() << ')';
}

namespace {

struct TChamps {
  Word Annee, Mois, Jour, Heure, Minute, Seconde, Milliseconde;
  // Lets the tests compare the seven fields in one go; GoogleTest prints them through the PrintTo
  // below on failure.
  bool operator==(const TChamps&) const = default;
};

void PrintTo(const TChamps& C, std::ostream* AFlux) {
  *AFlux << C.Annee << '-' << C.Mois << '-' << C.Jour << ' ' << C.Heure << ':' << C.Minute << ':' << C.Seconde << '.'
         << C.Milliseconde;
}

TChamps Decoder(TDateTime AValeur) {
  // Starts from zeros, so a field that decoding left untouched would show as 0 rather than as
  // garbage.
  TChamps C{};
  DecodeDateTime(AValeur, C.Annee, C.Mois, C.Jour, C.Heure, C.Minute, C.Seconde, C.Milliseconde);
  return C;
}

TDateTime Encoder(const TChamps& C) {
  return EncodeDateTime(C.Annee, C.Mois, C.Jour, C.Heure, C.Minute, C.Seconde, C.Milliseconde);
}

// One millisecond as a fraction of a day, used to place values just beside a rounding limit.
constexpr double UneMs = 1.0 / MSecsPerDay;

}  // namespace

TEST(DateHeure, EncodeEtDecodeLesValeursConnues) {
  const struct {
    TChamps Champs;
    // The fraction counts forward from midnight even when the number is negative: -1.25 is day -1
    // plus 0.25, so 1899-12-29 at 06:00, and -2.75 is 1899-12-28 at 18:00.
    double Valeur;
  } Cas[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},       {{1899, 12, 30, 12, 0, 0, 0}, 0.5},
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},     {{1899, 12, 28, 18, 0, 0, 0}, -2.75},
      {{1900, 3, 1, 0, 0, 0, 0}, 61.0},        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
      {{2019, 1, 1, 18, 0, 0, 0}, 43466.75},   {{1, 1, 1, 0, 0, 0, 0}, -693593.0},
      {{9999, 12, 31, 0, 0, 0, 0}, 2958465.0},
  };
  for (const auto& C : Cas) {
    EXPECT_DOUBLE_EQ(Encoder(C.Champs).Valeur(), C.Valeur);
    EXPECT_EQ(Decoder(TDateTime(C.Valeur)), C.Champs) << C.Valeur;
  }
}

TEST(DateHeure, AllerRetourSurTouteLaPlageDesAnneesSelonLeCalendrierDeQt) {
  const QDate Origine(1899, 12, 30);
  // A step of 997 days is 142 weeks and 3 days, so successive dates fall on different weekdays and
  // the run passes through all seven.
  for (Int64 LJour = static_cast<Int64>(MinDateTime.Valeur()); LJour <= MaxDateTime.Valeur(); LJour += 997) {
    const QDate LAttendue = Origine.addDays(LJour);
    const TChamps LChamps{static_cast<Word>(LAttendue.year()),
                          static_cast<Word>(LAttendue.month()),
                          static_cast<Word>(LAttendue.day()),
                          13,
                          37,
                          42,
                          123};
    ASSERT_EQ(EncodeDate(LChamps.Annee, LChamps.Mois, LChamps.Jour).Valeur(), LJour);
    ASSERT_EQ(Decoder(Encoder(LChamps)), LChamps) << LJour;
    // Qt numbers Monday 1 to Sunday 7. The remainder turns Sunday into 0, and adding 1 gives
    // Sunday 1, Monday 2, up to Saturday 7.
    ASSERT_EQ(DayOfWeek(TDateTime(LJour)), LAttendue.dayOfWeek() % 7 + 1) << LJour;
  }
  EXPECT_EQ(Decoder(MaxDateTime), (TChamps{9999, 12, 31, 23, 59, 59, 999}));
  // A date below the minimum decodes to zeros in every field instead of raising.
  EXPECT_EQ(Decoder(MinDateTime - 1.0), (TChamps{0, 0, 0, 0, 0, 0, 0}));
}

TEST(DateHeure, DecodageArrondiALaMilliseconde) {
  // 2018-12-31 is day 43465; the time of day rounds, and a full day rolls over to the next one, on both
  // sides of 1899-12-30.
  const struct {
    double Valeur;
    TChamps Champs;
  } Cas[] = {
      {43465 + 86399999.6 * UneMs, {2019, 1, 1, 0, 0, 0, 0}},
      {43465 + 86399999.4 * UneMs, {2018, 12, 31, 23, 59, 59, 999}},
      {-1 - 86399999.6 * UneMs, {1899, 12, 30, 0, 0, 0, 0}},
      {-1 - 86399999.4 * UneMs, {1899, 12, 29, 23, 59, 59, 999}},
      {0.5 + 0.4 * UneMs, {1899, 12, 30, 12, 0, 0, 0}},
      {0.5 + 0.6 * UneMs, {1899, 12, 30, 12, 0, 0, 1}},
  };
  // -1 - 86399999.6 ms is almost -2 as a number, yet it is the last instant of day -1. Rounded to
  // a full day it moves up to day 0, 1899-12-30, not down to day -2.
  for (const auto& C : Cas)
    EXPECT_EQ(Decoder(TDateTime(C.Valeur)), C.Champs) << C.Valeur;
}

TEST(DateHeure, AnneesBissextilesEtJoursDuMois) {
  const struct {
    Word Annee;
    // A century year is a leap year when 400 divides it: 2000 and 2400 are, 1900 and 2100 are not.
    bool Bissextile;
  } Cas[] = {{1900, false}, {2000, true}, {2004, true}, {2019, false}, {2100, false}, {2400, true}};
  for (const auto& C : Cas) {
    EXPECT_EQ(IsLeapYear(C.Annee), C.Bissextile) << C.Annee;
    EXPECT_EQ(DaysInAMonth(C.Annee, 2), C.Bissextile ? 29 : 28) << C.Annee;
    TDateTime LDate;
    EXPECT_EQ(TryEncodeDate(C.Annee, 2, 29, LDate), C.Bissextile) << C.Annee;
    Word A, M, J, JS;
    // The result of DecodeDateFully tells whether the year is a leap year; the fields it fills are
    // not looked at here.
    EXPECT_EQ(DecodeDateFully(EncodeDate(C.Annee, 6, 1), A, M, J, JS), C.Bissextile) << C.Annee;
  }
  EXPECT_EQ(DaysInAMonth(2019, 4), 30);
  EXPECT_EQ(DaysInAMonth(2019, 12), 31);
  // A month outside 1 to 12 raises ERangeError here, whereas the encoding functions raise
  // EConvertError for it.
  EXPECT_THROW(DaysInAMonth(2019, 13), ERangeError);
  EXPECT_THROW(DaysInAMonth(2019, 0), ERangeError);
}

TEST(DateHeure, EncodageRefuseLesChampsHorsLimites) {
  const struct {
    Word Annee, Mois, Jour;
  } DatesFausses[] = {{0, 1, 1},    {10000, 1, 1}, {2019, 0, 1},  {2019, 13, 1},
                      {2019, 1, 0}, {2019, 1, 32}, {1900, 2, 29}, {2019, 4, 31}};
  for (const auto& C : DatesFausses) {
    // The 7.0 is a marker: a refused date must leave the caller's variable as it was.
    TDateTime LDate(7.0);
    EXPECT_FALSE(TryEncodeDate(C.Annee, C.Mois, C.Jour, LDate)) << C.Annee << '-' << C.Mois << '-' << C.Jour;
    EXPECT_EQ(LDate.Valeur(), 7.0);
    EXPECT_LEVE(EncodeDate(C.Annee, C.Mois, C.Jour), EConvertError, SDateEncodeError.Chaine())
        << C.Annee << '-' << C.Mois << '-' << C.Jour;
  }
  const struct {
    // Each row puts one field just past its last valid value, so 24:00 is refused rather than
    // taken as the next midnight.
    Word Heure, Minute, Seconde, Milliseconde;
  } HeuresFausses[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
  for (const auto& C : HeuresFausses) {
    TDateTime LHeure;
    EXPECT_FALSE(TryEncodeTime(C.Heure, C.Minute, C.Seconde, C.Milliseconde, LHeure));
    EXPECT_LEVE(EncodeTime(C.Heure, C.Minute, C.Seconde, C.Milliseconde), EConvertError, STimeEncodeError.Chaine())
        << C.Heure << ':' << C.Minute << ':' << C.Seconde;
  }
  // The date and the time are checked separately: one line has a bad day with a good time, the
  // next a good day with 1000 milliseconds.
  EXPECT_THROW(EncodeDateTime(2019, 2, 29, 0, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeDateTime(2019, 2, 28, 0, 0, 0, 1000), EConvertError);
  Word A, M, J;
  // Such a number fits no integer day count, so it must raise before any conversion, unlike the
  // date just below the minimum, which gives zeros.
  EXPECT_THROW(DecodeDate(TDateTime(1e300), A, M, J), EConvertError);
}

TEST(DateHeure, JourDeLaSemaineCommenceLeDimanche) {
  EXPECT_EQ(DayOfWeek(EncodeDate(2019, 1, 1)), 3);  // mardi
  EXPECT_EQ(DayOfWeek(EncodeDate(2019, 1, 6)), 1);  // dimanche
  EXPECT_EQ(DayOfWeek(TDateTime(0.0)), 7);          // samedi 30/12/1899
  EXPECT_EQ(DayOfWeek(TDateTime(-1.25)), 6);        // vendredi 29/12/1899
  EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);     // lundi
  Word A, M, J, JourSemaine;
  // Saturday the 5th at 23:59:59.999 plus 0.9 ms rounds to midnight, so both the day and the
  // weekday must be those of Sunday the 6th.
  DecodeDateFully(EncodeDateTime(2019, 1, 5, 23, 59, 59, 999) + 0.9 * UneMs, A, M, J, JourSemaine);
  EXPECT_EQ(JourSemaine, 1);
  EXPECT_EQ(J, 6);
}

TEST(DateHeure, ArithmetiqueGardeLHeureDuJourDesDeuxCotesDe1899) {
  // The date part is cut toward zero and the time part loses its sign: -1.25 splits into -1 and
  // 0.25, whose plain sum would be -0.75.
  EXPECT_EQ(DateOf(TDateTime(-1.25)).Valeur(), -1.0);
  EXPECT_EQ(TimeOf(TDateTime(-1.25)).Valeur(), 0.25);
  EXPECT_EQ(DateOf(TDateTime(43466.75)).Valeur(), 43466.0);
  EXPECT_EQ(TimeOf(TDateTime(43466.75)).Valeur(), 0.75);

  // 1899-12-30 06:00 is both -0.25 and 0.25; a day later is 1899-12-31 06:00 either way.
  EXPECT_EQ(IncDay(TDateTime(-0.25)).Valeur(), 1.25);
  // 1899-12-31 06:00 less two days is 1899-12-29 06:00, written -1.25. Plain subtraction would
  // give -0.75, which is 18:00 on 1899-12-30.
  EXPECT_EQ(IncDay(TDateTime(1.25), -2).Valeur(), -1.25);
  // Crosses day zero upward: 06:00 is kept and the result is 0.25, where adding 1 to the number
  // would give -0.25.
  EXPECT_EQ(IncDay(TDateTime(-1.25), 1).Valeur(), 0.25);
  EXPECT_EQ(IncDay(TDateTime(43466.75), 365).Valeur(), 43831.75);

  EXPECT_EQ(IncMillisecond(EncodeDateTime(2018, 12, 31, 23, 59, 59, 999)), EncodeDate(2019, 1, 1));
  EXPECT_EQ(IncMillisecond(EncodeDateTime(1899, 12, 29, 23, 59, 59, 999)).Valeur(), 0.0);
  EXPECT_EQ(Decoder(IncMillisecond(TDateTime(0.0), -1)), (TChamps{1899, 12, 29, 23, 59, 59, 999}));
  // 400 days are 34,560,000,000 ms, more than 32 bits hold, hence the Int64. Counted back from
  // 1899-12-29 they lead to 1898-11-24, still at 06:00.
  EXPECT_EQ(Decoder(IncMillisecond(TDateTime(-1.25), -MSecsPerDay * Int64{400})), (TChamps{1898, 11, 24, 6, 0, 0, 0}));

  const TDateTime Debut = EncodeDate(2019, 1, 1);
  // The operators work on the plain number of days, which agrees with the calendar for these dates
  // after 1899.
  EXPECT_EQ((Debut + 1.5) - Debut, 1.5);
  EXPECT_EQ(Debut - 1.0, EncodeDate(2018, 12, 31));
  EXPECT_LT(Debut, Debut + UneMs);
}

TEST(DateHeure, MillisecondesSuiventLeCalendrier) {
  // The count puts 0001-01-01 at one full day, not at zero.
  EXPECT_EQ(DateTimeToMilliseconds(EncodeDate(1, 1, 1)), MSecsPerDay);
  EXPECT_EQ(DateTimeToMilliseconds(TDateTime(0.0)), Int64{DateDelta} * MSecsPerDay);
  // Day -1 is one day below DateDelta, and its 06:00 is added, not subtracted, as 6 * 3600000 ms.
  EXPECT_EQ(DateTimeToMilliseconds(TDateTime(-1.25)), Int64{DateDelta - 1} * MSecsPerDay + 6 * 3600000);
  // -1.5 is noon of 1899-12-29, six hours after -1.25.
  EXPECT_EQ(MilliSecondsBetween(TDateTime(-1.25), TDateTime(-1.5)), 6 * 3600000);
  // -0.5 and 0.5 are two writings of noon on 1899-12-30, so nothing separates them.
  EXPECT_EQ(MilliSecondsBetween(TDateTime(-0.5), TDateTime(0.5)), 0);
  EXPECT_EQ(MilliSecondsBetween(EncodeDate(2019, 1, 2), EncodeDateTime(2019, 1, 1, 23, 59, 59, 999)), 1);
}

TEST(DateHeure, ComparaisonsALaMillisecondePres) {
  const TDateTime A = EncodeDateTime(2019, 1, 1, 9, 5, 3, 7);
  const struct {
    TDateTime B;
    // Each value says how A stands against B: LessThanValue means that A comes first. The 0.9 ms
    // rows count as equal and the 1.5 ms rows do not. In the last row B is a day earlier but 0.1
    // day (2 h 24 min) later on the clock, so the date says greater and the time says less.
    TValueRelationship DateHeure, Date, Heure;
  } Cas[] = {
      {A, EqualsValue, EqualsValue, EqualsValue},
      {A + 0.9 * UneMs, EqualsValue, EqualsValue, EqualsValue},
      {A - 0.9 * UneMs, EqualsValue, EqualsValue, EqualsValue},
      {A + 1.5 * UneMs, LessThanValue, EqualsValue, LessThanValue},
      {A - 1.5 * UneMs, GreaterThanValue, EqualsValue, GreaterThanValue},
      {A + 0.5, LessThanValue, EqualsValue, LessThanValue},
      {IncDay(A, 1), LessThanValue, LessThanValue, EqualsValue},
      {IncDay(A, -1) + 0.1, GreaterThanValue, GreaterThanValue, LessThanValue},
  };
  for (const auto& C : Cas) {
    EXPECT_EQ(CompareDateTime(A, C.B), C.DateHeure) << C.B.Valeur();
    EXPECT_EQ(SameDateTime(A, C.B), C.DateHeure == EqualsValue) << C.B.Valeur();
    EXPECT_EQ(CompareDate(A, C.B), C.Date) << C.B.Valeur();
    EXPECT_EQ(CompareTime(A, C.B), C.Heure) << C.B.Valeur();
  }
  // Before 1899-12-30 the calendar, not the number, decides.
  EXPECT_EQ(CompareDateTime(TDateTime(-1.25), TDateTime(-1.5)), LessThanValue);
  EXPECT_TRUE(SameDateTime(TDateTime(-0.5), TDateTime(0.5)));
  // Both are 06:00: the day and the sign play no part when times are compared.
  EXPECT_EQ(CompareTime(TDateTime(-1.25), TDateTime(0.25)), EqualsValue);
}

// ---------------------------------------------------------------------------------------------------------

class DateHeureTexte : public ::testing::Test {
protected:
  // FormatSettings is global and a test below changes it, so it is set before each test and put
  // back afterwards for the tests that follow.
  void SetUp() override { FormatSettings = TFormatSettings::Francais(); }
  void TearDown() override { FormatSettings = TFormatSettings::Francais(); }
};

TEST_F(DateHeureTexte, FormatDateTimeEnFrancais) {
  const TDateTime Matin = EncodeDateTime(2019, 1, 1, 9, 5, 3, 7);
  const TDateTime Soir = EncodeDateTime(2019, 8, 15, 21, 45, 30, 250);
  const TDateTime Minuit = EncodeDate(2019, 1, 1);
  const struct {
    // An m after an hour means minutes, otherwise the month: "mm/yyyy hh:mm" gives 08/2019 21:45.
    // Text between either kind of quote is copied, and a quote left open runs to the end. An am/pm
    // or a/p marker turns the hour into a 12-hour one even when it stands before the h, so noon
    // under "A/P h" gives "P 12"; inside quotes it is plain text.
    const char16_t* Format;
    TDateTime Valeur;
    // "c" gives the short date and the time, leaving the time out at midnight, and an empty format
    // acts like "c". Rounding to the millisecond comes before the fields are written, so 43465
    // plus 86399999.6 ms shows as 01/01/2019 00:00.
    const char16_t* Attendu;
  } Cas[] = {
      {u"dddd d mmmm yyyy", Matin, u"mardi 1 janvier 2019"},
      {u"ddd dd mmm yy", Soir, u"jeu. 15 août 19"},
      {u"hh:nn:ss.zzz", Matin, u"09:05:03.007"},
      {u"h:n:s.z", Matin, u"9:5:3.7"},
      {u"d/m/yy", Matin, u"1/1/19"},
      {u"dd/mm/yyyy", Matin, u"01/01/2019"},
      {u"y yyy", Matin, u"19 2019"},
      {u"hh:mm", Matin, u"09:05"},
      {u"mm/yyyy hh:mm", Soir, u"08/2019 21:45"},
      {u"h 'heures' m", Matin, u"9 heures 5"},
      {u"'le' d \"à\" h'h'nn", Matin, u"le 1 à 9h05"},
      {u"'d' x 'mmmm", Matin, u"d x mmmm"},
      {u"d.m.yyyy, h", Matin, u"1.1.2019, 9"},
      {u"c", Matin, u"01/01/2019 09:05:03"},
      {u"c", Minuit, u"01/01/2019"},
      {u"", Soir, u"15/08/2019 21:45:30"},
      {u"ddddd", Soir, u"15/08/2019"},
      {u"dddddd", Soir, u"jeudi 15 août 2019"},
      {u"t", Soir, u"21:45"},
      {u"tt", Soir, u"21:45:30"},
      {u"h:nn am/pm", Soir, u"9:45 pm"},
      {u"hh AM/PM", Minuit, u"12 AM"},
      {u"h a/p", Soir, u"9 p"},
      {u"A/P h", Minuit + 0.5, u"P 12"},
      {u"h 'am/pm'", Soir, u"21 am/pm"},
      {u"aaaa aaa", Matin, u"mardi mar."},
      {u"dd/mm/yyyy hh:nn:ss.zzz", TDateTime(43465 + 86399999.6 * UneMs), u"01/01/2019 00:00:00.000"},
      {u"dd/mm/yyyy hh:nn", TDateTime(-1.25), u"29/12/1899 06:00"},
      {u"yyyy", EncodeDate(5, 3, 1), u"0005"},
  };
  for (const auto& C : Cas)
    EXPECT_EQ(FormatDateTime(QString::fromUtf16(C.Format), C.Valeur), QString::fromUtf16(C.Attendu))
        << QString::fromUtf16(C.Format).toStdString();
}

TEST_F(DateHeureTexte, FormatDateTimeSuitLesReglagesDonnes) {
  const TDateTime Soir = EncodeDateTime(2019, 8, 15, 21, 45, 30, 250);
  TFormatSettings Reglages = TFormatSettings::Invariant();
  Reglages.DateSeparator = u'-';
  Reglages.TimeSeparator = u'.';
  // "/" and ":" in a format stand for the separators of the settings, here "-" and ".".
  EXPECT_EQ(FormatDateTime(u"d/m/yyyy h:nn"_s, Soir, Reglages), u"15-8-2019 21.45"_s);
  EXPECT_EQ(FormatDateTime(u"hh:nn ampm, dddd mmmm"_s, Soir, Reglages), u"09.45 PM, Thursday August"_s);
  // Without settings the global French ones apply: their am/pm texts are empty, but the marker
  // still turns 21 into 09, and the space before it remains.
  EXPECT_EQ(FormatDateTime(u"hh:nn ampm"_s, Soir), u"09:45 "_s);

  // A format that names itself stops two levels down.
  Reglages.ShortDateFormat = u"[ddddd]"_s;
  // The first expansion writes the brackets and the ddddd inside them gives nothing, hence a
  // single pair.
  EXPECT_EQ(FormatDateTime(u"ddddd"_s, Soir, Reglages), u"[]"_s);

  EXPECT_EQ(DateToStr(Soir), u"15/08/2019"_s);
  EXPECT_EQ(TimeToStr(Soir), u"21:45:30"_s);
  EXPECT_EQ(DateTimeToStr(Soir), u"15/08/2019 21:45:30"_s);
  EXPECT_EQ(DateTimeToStr(EncodeDate(2019, 8, 15)), u"15/08/2019"_s);
  // The "/" is not copied as such: it takes the separator set on the next line, so the date comes
  // out with dashes.
  FormatSettings.ShortDateFormat = u"yyyy/mm/dd"_s;
  FormatSettings.DateSeparator = u'-';
  EXPECT_EQ(DateToStr(Soir), u"2019-08-15"_s);
}

TEST_F(DateHeureTexte, StrToDateDansLOrdreJourMoisAnnee) {
  Word AnneeCourante, M, J;
  // "15/08" has no year and takes the current one, so the expected date has to be worked out when
  // the test runs.
  DecodeDate(Date(), AnneeCourante, M, J);
  const struct {
    const char16_t* Texte;
    // No value means that the text must be refused. A year of two digits is completed (19 gives
    // 2019, 99 gives 1999), while 0019 with its four digits stays year 19. Day and month are not
    // swapped to rescue a text: 01/13/2019 fails on month 13. The separator must be the one set,
    // so 01-01-2019 fails, as does anything left after the date.
    std::optional<TDateTime> Attendue;
  } Cas[] = {
      {u"01/01/2019", EncodeDate(2019, 1, 1)},
      {u"15/8/2019", EncodeDate(2019, 8, 15)},
      {u" 15 / 08 / 2019 ", EncodeDate(2019, 8, 15)},
      {u"29/02/2000", EncodeDate(2000, 2, 29)},
      {u"1/1/19", EncodeDate(2019, 1, 1)},
      {u"1/1/99", EncodeDate(1999, 1, 1)},
      {u"1/1/0019", EncodeDate(19, 1, 1)},
      {u"15/08", EncodeDate(AnneeCourante, 8, 15)},
      {u"29/12/1899", TDateTime(-1.0)},
      {u"", std::nullopt},
      {u"32/01/2019", std::nullopt},
      {u"29/02/2019", std::nullopt},
      {u"29/02/1900", std::nullopt},
      {u"01-01-2019", std::nullopt},
      {u"01/01/2019x", std::nullopt},
      {u"01/01/2019 10:00", std::nullopt},
      {u"2019/01/01", std::nullopt},
      {u"01/13/2019", std::nullopt},
      {u"1/1/12345", std::nullopt},
      {u"demain", std::nullopt},
  };
  for (const auto& C : Cas) {
    const QString LTexte = QString::fromUtf16(C.Texte);
    // Starts from a value that no row expects, so a success that forgot to store its result would
    // show.
    TDateTime LValeur(-7.0);
    EXPECT_EQ(TryStrToDate(LTexte, LValeur), C.Attendue.has_value()) << LTexte.toStdString();
    if (C.Attendue) {
      EXPECT_EQ(LValeur, *C.Attendue) << LTexte.toStdString();
      EXPECT_EQ(StrToDate(LTexte), *C.Attendue) << LTexte.toStdString();
    } else {
      EXPECT_LEVE(StrToDate(LTexte), EConvertError, u"'%1' n'est pas une date correcte"_s.arg(LTexte))
          << LTexte.toStdString();
    }
  }
}

TEST_F(DateHeureTexte, StrToDateSuitLOrdreDuFormatCourt) {
  TFormatSettings Iso = TFormatSettings::Francais();
  Iso.ShortDateFormat = u"yyyy-mm-dd"_s;
  Iso.DateSeparator = u'-';
  EXPECT_EQ(StrToDate(u"2019-08-15"_s, Iso), EncodeDate(2019, 8, 15));
  // The order comes from the short format, not from the size of the numbers: read as year, month,
  // day, this text has 2019 for its day.
  EXPECT_THROW(StrToDate(u"15-08-2019"_s, Iso), EConvertError);
  EXPECT_EQ(StrToDate(u"08/15/2019"_s, TFormatSettings::Invariant()), EncodeDate(2019, 8, 15));
  // The invariant order puts the month first, and 15 is no month.
  EXPECT_THROW(StrToDate(u"15/08/2019"_s, TFormatSettings::Invariant()), EConvertError);
}

TEST_F(DateHeureTexte, StrToDateTimeDateEtHeure) {
  const struct {
    const char16_t* Texte;
    // A date alone gives midnight and a time alone gives day zero, so "09:05" equals EncodeTime(9,
    // 5, 0, 0). The am or pm may stand before or after the time: "am 12:30" is 00:30 and "9:05 PM"
    // is 21:05, while 13:00 PM is refused. On day -1 the time is taken away from the number, which
    // makes 06:00 read as -1.25.
    std::optional<TDateTime> Attendue;
  } Cas[] = {
      {u"01/01/2019", EncodeDate(2019, 1, 1)},
      {u"01/01/2019 09:05", EncodeDateTime(2019, 1, 1, 9, 5, 0, 0)},
      {u"01/01/2019 09:05:03", EncodeDateTime(2019, 1, 1, 9, 5, 3, 0)},
      {u"01/01/2019 09:05:03,007", EncodeDateTime(2019, 1, 1, 9, 5, 3, 7)},
      {u"01/01/2019 9:05 PM", EncodeDateTime(2019, 1, 1, 21, 5, 0, 0)},
      {u"01/01/2019 am 12:30", EncodeDateTime(2019, 1, 1, 0, 30, 0, 0)},
      {u"29/12/1899 06:00", TDateTime(-1.25)},
      {u"09:05", EncodeTime(9, 5, 0, 0)},
      {u"01/01/2019 25:00", std::nullopt},
      {u"01/01/2019 13:00 PM", std::nullopt},
      {u"01/01/2019 09:05 et après", std::nullopt},
      {u"01/01/2019 09:", std::nullopt},
      {u"midi", std::nullopt},
  };
  for (const auto& C : Cas) {
    const QString LTexte = QString::fromUtf16(C.Texte);
    TDateTime LValeur;
    EXPECT_EQ(TryStrToDateTime(LTexte, LValeur), C.Attendue.has_value()) << LTexte.toStdString();
    if (C.Attendue) {
      EXPECT_EQ(LValeur, *C.Attendue) << LTexte.toStdString();
    }
  }
  EXPECT_LEVE(StrToDateTime(u"midi"_s), EConvertError, u"'midi' ne correspond pas à une date et une heure correctes"_s);
}

// ---------------------------------------------------------------------------------------------------------

class DateHeureFuseau : public ::testing::Test {
private:
  // As a member it is built before the test body runs and destroyed after it, so the body works in
  // Paris time without naming it.
  const TFuseauHoraire FParis{"Europe/Paris"};
};

TEST_F(DateHeureFuseau, HeureDEteEtHeureDHiverAParis) {
  const struct {
    // Paris is one hour ahead of UTC in winter and two in summer. The last row is the very instant
    // of the change: 01:00 UTC on 2019-03-31 reads 03:00, as the clock skips from 02:00. The rows
    // are checked both ways, so none of them may use an hour that occurs twice.
    TDateTime UTC, Locale;
  } Cas[] = {
      {EncodeDateTime(2019, 1, 15, 10, 0, 0, 0), EncodeDateTime(2019, 1, 15, 11, 0, 0, 0)},
      {EncodeDateTime(2019, 7, 1, 10, 0, 0, 250), EncodeDateTime(2019, 7, 1, 12, 0, 0, 250)},
      {EncodeDateTime(2019, 12, 31, 23, 30, 0, 0), EncodeDateTime(2020, 1, 1, 0, 30, 0, 0)},
      {EncodeDateTime(2019, 3, 31, 1, 0, 0, 0), EncodeDateTime(2019, 3, 31, 3, 0, 0, 0)},
  };
  for (const auto& C : Cas) {
    EXPECT_TRUE(SameDateTime(UTCToLocal(C.UTC), C.Locale)) << DateTimeToStr(C.UTC).toStdString();
    EXPECT_TRUE(SameDateTime(LocalToUTC(C.Locale), C.UTC)) << DateTimeToStr(C.Locale).toStdString();
  }
}

TEST_F(DateHeureFuseau, HeuresAmbiguesEtHeuresSautees) {
  // 02:30 happens twice on 2019-10-27: standard time (UTC+1) is the reading kept.
  EXPECT_TRUE(
      SameDateTime(LocalToUTC(EncodeDateTime(2019, 10, 27, 2, 30, 0, 0)), EncodeDateTime(2019, 10, 27, 1, 30, 0, 0)));
  // The clock goes from 02:00 to 03:00 that night, so no UTC time matches 02:30 and the call
  // raises, naming the local time it was given.
  EXPECT_LEVE(LocalToUTC(EncodeDateTime(2019, 3, 31, 2, 30, 0, 0)), ELocalTimeInvalid,
              Contient(u"31/03/2019 02:30:00"_s))
      << "02:30 le 31/03/2019 n'existe pas à Paris";
}

TEST_F(DateHeureFuseau, SecondesUnix) {
  const TDateTime NouvelAn = EncodeDate(2019, 1, 1);
  EXPECT_EQ(DateTimeToUnix(NouvelAn), 1546300800);
  // With false the date is taken as local: midnight in Paris is 23:00 UTC the day before, 3600
  // seconds less.
  EXPECT_EQ(DateTimeToUnix(NouvelAn, false), 1546300800 - 3600);
  EXPECT_EQ(DateTimeToUnix(EncodeDate(1970, 1, 1)), 0);
  // Seconds are rounded, not cut, and a half goes up even before 1970: -0.5 gives 0 and, on the
  // next line, -1.5 gives -1.
  EXPECT_EQ(DateTimeToUnix(EncodeDateTime(1969, 12, 31, 23, 59, 59, 500)), 0);
  EXPECT_EQ(DateTimeToUnix(EncodeDateTime(1969, 12, 31, 23, 59, 58, 500)), -1);
  // 1899-12-30 lies 25569 days before 1970, so 25569 * 86400 = 2209161600 seconds, and one more
  // day leads to the 29th.
  EXPECT_EQ(DateTimeToUnix(EncodeDate(1899, 12, 29)), -2209161600 - 86400);

  EXPECT_EQ(UnixToDateTime(1546300800), NouvelAn);
  // With false the result is local time, one hour ahead of UTC in January.
  EXPECT_EQ(UnixToDateTime(1546300800, false), EncodeDateTime(2019, 1, 1, 1, 0, 0, 0));
  EXPECT_EQ(Decoder(UnixToDateTime(-1)), (TChamps{1969, 12, 31, 23, 59, 59, 0}));
  // Six hours into 1899-12-29 must come out as -1.25, not as the -0.75 that a plain division into
  // days would give.
  EXPECT_EQ(UnixToDateTime(-2209161600 - 86400 + 6 * 3600).Valeur(), -1.25);
}

TEST_F(DateHeureFuseau, HorlogeDeLaMachine) {
  // The two time() readings must enclose NowUTC and Now, since they serve as the bounds in the
  // checks below.
  const std::time_t Avant = std::time(nullptr);
  const TDateTime LUTC = NowUTC();
  const TDateTime LLocale = Now();
  const std::time_t Apres = std::time(nullptr);
  // The conversion rounds to the nearest second and time() reads a coarser clock: one second of slack above.
  EXPECT_GE(DateTimeToUnix(LUTC), Avant);
  EXPECT_LE(DateTimeToUnix(LUTC), Apres + 1);
  // A busy machine may pause the thread between the two readings: the slack follows the seconds gone by.
  EXPECT_LE(MilliSecondsBetween(LocalToUTC(LLocale), LUTC), (Apres - Avant + 1) * 1000);
  EXPECT_EQ(CompareDate(Date(), LLocale), EqualsValue);
  // Time gives the time of day without a date, so it stays below one day.
  EXPECT_LT(Time().Valeur(), 1.0);
}
