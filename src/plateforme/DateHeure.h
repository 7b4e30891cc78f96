#pragma once
// The RTL's TDateTime and its routines: encode, decode, compare, French FormatDateTime, parsing in the
// ShortDateFormat order, local time and UTC.
//
// A TDateTime is a count of days since 1899-12-30 00:00. The integer part is the day and the fraction
// the time of day whatever the sign: -1.25 is 1899-12-29 06:00. Decoding rounds to the nearest
// millisecond, so 23:59:59.9996 decodes as midnight of the next day.

#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

#include <QMetaType>

#include <compare>

struct TFormatSettings;

class TDateTime {
public:
  constexpr TDateTime() = default;
  constexpr explicit TDateTime(double AValeur) : FValeur(AValeur) {}

  constexpr double Valeur() const { return FValeur; }

  // Raw comparison of the numbers, as the RTL; CompareDateTime orders negative dates by the calendar.
  friend constexpr bool operator==(TDateTime, TDateTime) = default;
  friend constexpr std::partial_ordering operator<=>(TDateTime, TDateTime) = default;

  // Plain arithmetic on the number of days, as the RTL; IncDay keeps the time of day across 1899-12-30.
  friend constexpr double operator-(TDateTime A, TDateTime B) { return A.FValeur - B.FValeur; }
  friend constexpr TDateTime operator+(TDateTime A, double AJours) { return TDateTime(A.FValeur + AJours); }
  friend constexpr TDateTime operator-(TDateTime A, double AJours) { return TDateTime(A.FValeur - AJours); }

private:
  double FValeur = 0.0;
};
// So that a QVariant holding a date stays a date and is not taken for a Double.
Q_DECLARE_METATYPE(TDateTime)

inline constexpr Integer MSecsPerSec = 1000;
inline constexpr Integer SecsPerDay = 86400;
inline constexpr Integer MSecsPerDay = SecsPerDay * MSecsPerSec;
// Days from 0001-01-01 (day 1 of the RTL's time stamps) to 1899-12-30, and from 1899-12-30 to 1970-01-01.
inline constexpr Integer DateDelta = 693594;
inline constexpr Integer UnixDateDelta = 25569;
inline constexpr TDateTime MinDateTime{-693593.0};
inline constexpr TDateTime MaxDateTime{2958465.99999999};

// A local time that the clock skips when daylight saving starts.
NORVIK_DECLARER_EXCEPTION(ELocalTimeInvalid, Exception);

bool IsLeapYear(Word AAnnee);
// Raises ERangeError when the month is not 1..12.
Word DaysInAMonth(Word AAnnee, Word AMois);

// Years 1..9999; the Encode forms raise EConvertError (SDateEncodeError, STimeEncodeError).
bool TryEncodeDate(Word AAnnee, Word AMois, Word AJour, TDateTime& ADate);
bool TryEncodeTime(Word AHeure, Word AMinute, Word ASeconde, Word AMilliseconde, TDateTime& AHeureDuJour);
TDateTime EncodeDate(Word AAnnee, Word AMois, Word AJour);
TDateTime EncodeTime(Word AHeure, Word AMinute, Word ASeconde, Word AMilliseconde);
TDateTime EncodeDateTime(Word AAnnee, Word AMois, Word AJour, Word AHeure, Word AMinute, Word ASeconde,
                         Word AMilliseconde);

// Dates before 0001-01-01 decode as 0/0/0. DecodeDateFully returns whether the year is a leap year and
// gives the day of the week, 1 = Sunday.
void DecodeDate(TDateTime AValeur, Word& AAnnee, Word& AMois, Word& AJour);
bool DecodeDateFully(TDateTime AValeur, Word& AAnnee, Word& AMois, Word& AJour, Word& AJourSemaine);
void DecodeTime(TDateTime AValeur, Word& AHeure, Word& AMinute, Word& ASeconde, Word& AMilliseconde);
void DecodeDateTime(TDateTime AValeur, Word& AAnnee, Word& AMois, Word& AJour, Word& AHeure, Word& AMinute,
                    Word& ASeconde, Word& AMilliseconde);
// 1 = Sunday .. 7 = Saturday.
Word DayOfWeek(TDateTime AValeur);

// The local clock of the machine, to the millisecond.
TDateTime Now();
TDateTime Date();
TDateTime Time();
TDateTime NowUTC();

TDateTime DateOf(TDateTime AValeur);
// The time of day in [0, 1), also for negative dates.
TDateTime TimeOf(TDateTime AValeur);
TDateTime IncDay(TDateTime AValeur, Integer ANombreDeJours = 1);
TDateTime IncMillisecond(TDateTime AValeur, Int64 ANombreDeMillisecondes = 1);
// Milliseconds since 0001-01-01 plus one day (the RTL's time stamp), increasing with the calendar.
Int64 DateTimeToMilliseconds(TDateTime AValeur);
Int64 MilliSecondsBetween(TDateTime AMaintenant, TDateTime AAlors);

// Equal within one millisecond; otherwise ordered by the calendar (negative dates included).
TValueRelationship CompareDateTime(TDateTime A, TDateTime B);
bool SameDateTime(TDateTime A, TDateTime B);
TValueRelationship CompareDate(TDateTime A, TDateTime B);
TValueRelationship CompareTime(TDateTime A, TDateTime B);

// The RTL's specifiers (c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz t tt
// am/pm a/p ampm / : 'text' "text"); an empty pattern is "c". The one-argument forms use FormatSettings.
QString FormatDateTime(const QString& AFormat, TDateTime AValeur);
QString FormatDateTime(const QString& AFormat, TDateTime AValeur, const TFormatSettings& AReglages);
QString DateToStr(TDateTime AValeur);
QString DateToStr(TDateTime AValeur, const TFormatSettings& AReglages);
QString TimeToStr(TDateTime AValeur);
QString TimeToStr(TDateTime AValeur, const TFormatSettings& AReglages);
QString DateTimeToStr(TDateTime AValeur);
QString DateTimeToStr(TDateTime AValeur, const TFormatSettings& AReglages);

// Numbers in the order of ShortDateFormat, separated by DateSeparator; a missing year is this year and a
// two-digit year falls in the TwoDigitYearCenturyWindow. StrToDate and StrToDateTime raise EConvertError.
bool TryStrToDate(const QString& ATexte, TDateTime& AValeur);
bool TryStrToDate(const QString& ATexte, TDateTime& AValeur, const TFormatSettings& AReglages);
TDateTime StrToDate(const QString& ATexte);
TDateTime StrToDate(const QString& ATexte, const TFormatSettings& AReglages);
bool TryStrToDateTime(const QString& ATexte, TDateTime& AValeur);
// A time alone, h[:n[:s[,ms]]] with TimeSeparator, an am/pm marker allowed.
bool TryStrToTime(const QString& ATexte, TDateTime& AValeur);
bool TryStrToTime(const QString& ATexte, TDateTime& AValeur, const TFormatSettings& AReglages);
bool TryStrToDateTime(const QString& ATexte, TDateTime& AValeur, const TFormatSettings& AReglages);
TDateTime StrToDateTime(const QString& ATexte);
TDateTime StrToDateTime(const QString& ATexte, const TFormatSettings& AReglages);

// The process's time zone (TZ). An ambiguous local time (the hour repeated in autumn) is taken as
// standard time; a local time skipped in spring raises ELocalTimeInvalid.
TDateTime LocalToUTC(TDateTime ALocale);
TDateTime UTCToLocal(TDateTime AUniverselle);
// Whole seconds since 1970-01-01 UTC, truncated towards 1970 as the RTL.
Int64 DateTimeToUnix(TDateTime AValeur, bool AEntreeUTC = true);
TDateTime UnixToDateTime(Int64 ASecondes, bool ARetourUTC = true);
