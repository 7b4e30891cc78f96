/*
 * Converts instants between the tick count since boot, FILETIME and SYSTEMTIME, TDateTime and ISO
 * 8601 text. Milliseconds since 1601-01-01 UTC are the common form: conversions between two other
 * forms are chained through it. Tick counts have no date of their own, so they are tied to the
 * calendar by reading the boot clock and the real-time clock together at each call. Calendar
 * fields are checked on the way in, and the millisecond and text functions turn a refusal into an
 * exception.
 */
#include "noyau/dates/ZvTickCount.h"

#include "plateforme/ExceptionSysteme.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <time.h>

namespace {

// A FILETIME tick is 100 nanoseconds.
constexpr Int64 TicksParMilliseconde = 10000;
constexpr Int64 MillisecondesParJour = 86400000;
// Days from 1601-01-01 to 1970-01-01, and the TDateTime of 1601-01-01.
constexpr Int64 Jours1601A1970 = 134774;
// 25569, the TDateTime of 1970-01-01, less the 134774 days above.
constexpr double DateTime1601 = -109205.0;
// Applied in both directions, so that a date accepted by one conversion is accepted by the other.
constexpr Word AnneeMax = 30827;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back (H. Hinnant's algorithms).
Int64 JoursDepuis1970(Int64 AAnnee, Int64 AMois, Int64 AJour) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  AAnnee -= AMois <= 2;
  // Rounds down for negative years too, which plain integer division would not do.
  const Int64 Ere = (AAnnee >= 0 ? AAnnee : AAnnee - 399) / 400;
  const Int64 AnneeEre = AAnnee - Ere * 400;
  // (153 x m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92.
  const Int64 JourAnnee = (153 * (AMois + (AMois > 2 ? -3 : 9)) + 2) / 5 + AJour - 1;
  const Int64 JourEre = AnneeEre * 365 + AnneeEre / 4 - AnneeEre / 100 + JourAnnee;
  // An era of 400 years has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
  // 1970-01-01 itself: era 4, year 369, day 306, so 584388 + 135080 - 719468 = 0.
  return Ere * 146097 + JourEre - 719468;
}

void DateDepuis1970(Int64 AJours, Int64& AAnnee, Int64& AMois, Int64& AJour) {
  AJours += 719468;
  const Int64 Ere = (AJours >= 0 ? AJours : AJours - 146096) / 146097;
  const Int64 JourEre = AJours - Ere * 146097;
  // The corrections remove the leap days before dividing by 365, otherwise the last days of a
  // cycle would fall into the next year. Day 135080 of the era gives (135080 - 92 + 3) / 365 =
  // 369.
  const Int64 AnneeEre = (JourEre - JourEre / 1460 + JourEre / 36524 - JourEre / 146096) / 365;
  const Int64 JourAnnee = JourEre - (365 * AnneeEre + AnneeEre / 4 - AnneeEre / 100);
  const Int64 MoisDecale = (5 * JourAnnee + 2) / 153;
  AJour = JourAnnee - (153 * MoisDecale + 2) / 5 + 1;
  AMois = MoisDecale < 10 ? MoisDecale + 3 : MoisDecale - 9;
  // January and February go back to the following calendar year.
  AAnnee = AnneeEre + Ere * 400 + (AMois <= 2);
}

// Returns whole seconds; the nanoseconds are only the part within that second.
Int64 Horloge(clockid_t AHorloge, Int64& ANanosecondes) {
  timespec Instant;
  clock_gettime(AHorloge, &Instant);
  ANanosecondes = Instant.tv_nsec;
  return Instant.tv_sec;
}

// APosition counts from 1, like the table of fixed characters in
// ChaineIso8601VersMillisecondesUtc.
Word LireChamp(const String& ATexte, qsizetype APosition, qsizetype ALongueur) {
  return Word(StrToInt(ATexte.mid(APosition - 1, ALongueur)));
}

}  // namespace

bool FileTimeToSystemTime(const FILETIME& AFileTime, SYSTEMTIME& ASystemTime) {
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  const UInt64 Ticks = UInt64(AFileTime.dwHighDateTime) << 32 | AFileTime.dwLowDateTime;
  if (Ticks > UInt64(std::numeric_limits<Int64>::max())) return false;
  // Ticks below the millisecond are dropped.
  const Int64 Millisecondes = Int64(Ticks) / TicksParMilliseconde;
  const Int64 Jours = Millisecondes / MillisecondesParJour;
  const Int64 DansLeJour = Millisecondes % MillisecondesParJour;
  Int64 Annee, Mois, Jour;
  DateDepuis1970(Jours - Jours1601A1970, Annee, Mois, Jour);
  // Still needed after the test on Ticks: the largest Int64 falls in the year 30828. Nothing has
  // been written to ASystemTime when false is returned.
  if (Annee > AnneeMax) return false;
  ASystemTime.wYear = Word(Annee);
  ASystemTime.wMonth = Word(Mois);
  ASystemTime.wDay = Word(Jour);
  // 1601-01-01 was a Monday.
  ASystemTime.wDayOfWeek = Word((Jours + 1) % 7);
  ASystemTime.wHour = Word(DansLeJour / 3600000);
  ASystemTime.wMinute = Word(DansLeJour / 60000 % 60);
  ASystemTime.wSecond = Word(DansLeJour / 1000 % 60);
  ASystemTime.wMilliseconds = Word(DansLeJour % 1000);
  return true;
}

bool SystemTimeToFileTime(const SYSTEMTIME& ASystemTime, FILETIME& AFileTime) {
  const SYSTEMTIME& T = ASystemTime;
  // The month is tested before DaysInAMonth is called with it. wDayOfWeek is not read.
  if (T.wYear < 1601 || T.wYear > AnneeMax || T.wMonth < 1 || T.wMonth > 12 || T.wDay < 1 ||
      T.wDay > DaysInAMonth(T.wYear, T.wMonth) || T.wHour > 23 || T.wMinute > 59 || T.wSecond > 59 ||
      T.wMilliseconds > 999)
    return false;
  const Int64 Jours = JoursDepuis1970(T.wYear, T.wMonth, T.wDay) + Jours1601A1970;
  const Int64 Millisecondes = Jours * MillisecondesParJour +
                              ((T.wHour * 60 + T.wMinute) * 60 + T.wSecond) * Int64(1000) + T.wMilliseconds;
  // The limit on the year keeps this product within Int64.
  const UInt64 Ticks = UInt64(Millisecondes * TicksParMilliseconde);
  AFileTime.dwLowDateTime = Cardinal(Ticks);
  AFileTime.dwHighDateTime = Cardinal(Ticks >> 32);
  return true;
}

Int64 TickCountCourant() {
  Int64 Nanosecondes;
  // The Linux boot clock also counts time spent suspended and does not move when the system date
  // is changed.
  const Int64 Secondes = Horloge(CLOCK_BOOTTIME, Nanosecondes);
  return Secondes * 1000 + Nanosecondes / 1000000;
}

Int64 MaintenantEnMillisecondesUtc() {
  Int64 Nanosecondes;
  const Int64 Secondes = Horloge(CLOCK_REALTIME, Nanosecondes);
  // CLOCK_REALTIME starts in 1970; the shift of 134774 days moves it to 1601.
  return (Secondes + Jours1601A1970 * 86400) * 1000 + Nanosecondes / 1000000;
}

Int64 TickCountVersMillisecondesUtc(Int64 ATickCount) {
  // The offset is taken now, so the same tick count gives another date after the system clock has
  // been changed. The two clocks are read one after the other, so a round trip may differ by a
  // millisecond.
  return ATickCount + (MaintenantEnMillisecondesUtc() - TickCountCourant());
}

Int64 MillisecondesUtcVersTickCount(Int64 AMillisecondes) {
  return AMillisecondes + (TickCountCourant() - MaintenantEnMillisecondesUtc());
}

TDateTime MillisecondesUtcVersDateTime(Int64 AMillisecondes, bool AGarderUtc) {
  // 11644473600000 ms are 134774 days, less 109205 gives 25569, that is 1970-01-01.
  const TDateTime Utc(double(AMillisecondes) / MillisecondesParJour + DateTime1601);
  return AGarderUtc ? Utc : UTCToLocal(Utc);
}

// Rounds to the nearest millisecond because a fraction of a day rarely holds one exactly;
// truncating could lose one on a round trip.
Int64 DateTimeVersMillisecondesUtc(TDateTime ADate, bool ADejaUtc) {
  const TDateTime Utc = ADejaUtc ? ADate : LocalToUTC(ADate);
  // Ties to even, as the processor's default rounding.
  return Int64(std::nearbyint((Utc.Valeur() - DateTime1601) * MillisecondesParJour));
}

Int64 FileTimeVersMillisecondes(const FILETIME& AFileTime) {
  // Expects a value within the Int64 range, as SystemTimeToFileTime produces.
  return Int64(UInt64(AFileTime.dwHighDateTime) << 32 | AFileTime.dwLowDateTime) / TicksParMilliseconde;
}

SYSTEMTIME MillisecondesUtcVersSystemTime(Int64 AMillisecondes) {
  SYSTEMTIME Resultat;
  // Checked before multiplying, which could overflow. Outside the domain the ticks are a mere 0
  // and the exception below is raised before they are used.
  const bool DansLeDomaine = AMillisecondes >= 0 &&
                             AMillisecondes <= std::numeric_limits<Int64>::max() / TicksParMilliseconde;
  const UInt64 Ticks = DansLeDomaine ? UInt64(AMillisecondes * TicksParMilliseconde) : 0;
  const FILETIME Fichier{Cardinal(Ticks), Cardinal(Ticks >> 32)};
  if (!DansLeDomaine || !FileTimeToSystemTime(Fichier, Resultat))
    throw CreerExceptionErreurWindowsRes(RS_ErreurInterne_DSS, EINVAL, u"FileTimeToSystemTime"_s);
  return Resultat;
}

Int64 SystemTimeVersMillisecondesUtc(const SYSTEMTIME& ASystemTime) {
  FILETIME Fichier;
  if (!SystemTimeToFileTime(ASystemTime, Fichier))
    throw CreerExceptionErreurWindowsRes(RS_ErreurInterne_DSS, EINVAL, u"SystemTimeToFileTime"_s);
  return FileTimeVersMillisecondes(Fichier);
}

String MillisecondesUtcVersChaineIso8601(Int64 AMillisecondes) {
  const SYSTEMTIME T = MillisecondesUtcVersSystemTime(AMillisecondes);
  // Years above 9999 take five digits, a text that ChaineIso8601VersMillisecondesUtc refuses.
  return Format(u"%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ"_s, {int(T.wYear), int(T.wMonth), int(T.wDay), int(T.wHour),
                                                           int(T.wMinute), int(T.wSecond), int(T.wMilliseconds)});
}

Int64 ChaineIso8601VersMillisecondesUtc(const String& ATexte) {
  constexpr struct {
    qsizetype Position;
    char16_t Caractere;
  } Fixes[] = {{5, u'-'}, {8, u'-'}, {11, u'T'}, {14, u':'}, {17, u':'}, {20, u'.'}, {24, u'Z'}};
  // The length comes first: once Correcte is false, && no longer indexes the text, so a short one
  // is not read past its end.
  bool Correcte = ATexte.size() == 24;
  for (const auto& Fixe : Fixes)
    Correcte = Correcte && ATexte[Fixe.Position - 1] == Fixe.Caractere;
  if (!Correcte) throw Exception(SInvalidDateTime, {ATexte});
  // wDayOfWeek is left unset, as the conversion does not use it.
  SYSTEMTIME T;
  T.wYear = LireChamp(ATexte, 1, 4);
  T.wMonth = LireChamp(ATexte, 6, 2);
  T.wDay = LireChamp(ATexte, 9, 2);
  T.wHour = LireChamp(ATexte, 12, 2);
  T.wMinute = LireChamp(ATexte, 15, 2);
  T.wSecond = LireChamp(ATexte, 18, 2);
  T.wMilliseconds = LireChamp(ATexte, 21, 3);
  // A well-formed but impossible date, such as 2023-02-30, is refused here.
  return SystemTimeVersMillisecondesUtc(T);
}

TDateTime TickCountVersDateTime(Int64 ATickCount, bool AGarderUtc) {
  return MillisecondesUtcVersDateTime(TickCountVersMillisecondesUtc(ATickCount), AGarderUtc);
}

Int64 DateTimeVersTickCount(TDateTime ADate, bool ADejaUtc) {
  // The date goes to UTC milliseconds first; a date before the boot gives a negative tick count.
  return MillisecondesUtcVersTickCount(DateTimeVersMillisecondesUtc(ADate, ADejaUtc));
}

String TickCountVersChaineIso8601(Int64 ATickCount) {
  return MillisecondesUtcVersChaineIso8601(TickCountVersMillisecondesUtc(ATickCount));
}

Int64 ChaineIso8601VersTickCount(const String& ATexte) {
  return MillisecondesUtcVersTickCount(ChaineIso8601VersMillisecondesUtc(ATexte));
}

// Zero means waiting without limit, not returning at once; 1500 stays 1500.
Cardinal DelaiEnTimeOutWindows(Int64 ADelai) { return ADelai <= 0 ? INFINITE : Cardinal(ADelai); }
