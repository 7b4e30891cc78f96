#pragma once
// The program's one clock for elapsed time, TickCountCourant (milliseconds since the machine started, the
// time it slept included: CLOCK_BOOTTIME never goes backwards and ignores changes of the wall clock), and
// conversions of instants between tick counts, UTC milliseconds since 1601-01-01 (comparable between
// machines), TDateTime and ISO 8601 text "yyyy-mm-ddThh:nn:ss.zzzZ".

#include "plateforme/ChaineRessource.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Types.h"

// 100-nanosecond ticks since 1601-01-01 00:00 UTC.
struct FILETIME {
  Cardinal dwLowDateTime = 0;
  Cardinal dwHighDateTime = 0;
};

struct SYSTEMTIME {
  Word wYear = 0;
  Word wMonth = 0;
  Word wDayOfWeek = 0;  // 0 for Sunday
  Word wDay = 0;
  Word wHour = 0;
  Word wMinute = 0;
  Word wSecond = 0;
  Word wMilliseconds = 0;
};

// Years 1601 to 30827, as Windows; false outside.
bool FileTimeToSystemTime(const FILETIME& AFileTime, SYSTEMTIME& ASystemTime);
// False for a field out of range (month 13, 31 April ...); the day of week is ignored.
bool SystemTimeToFileTime(const SYSTEMTIME& ASystemTime, FILETIME& AFileTime);

inline constexpr Cardinal INFINITE = 0xFFFFFFFF;

Int64 TickCountCourant();
Int64 MaintenantEnMillisecondesUtc();
// Through the offset between both clocks read now: a change of the wall clock moves converted instants.
Int64 TickCountVersMillisecondesUtc(Int64 ATickCount);
Int64 MillisecondesUtcVersTickCount(Int64 AMillisecondes);
// In local time (the process's time zone) unless AGarderUtc.
TDateTime MillisecondesUtcVersDateTime(Int64 AMillisecondes, bool AGarderUtc);
// A local date is first made UTC (ELocalTimeInvalid in the hour skipped in spring).
Int64 DateTimeVersMillisecondesUtc(TDateTime ADate, bool ADejaUtc);
Int64 FileTimeVersMillisecondes(const FILETIME& AFileTime);
// The Windows-error exception naming FileTimeToSystemTime / SystemTimeToFileTime when out of range.
SYSTEMTIME MillisecondesUtcVersSystemTime(Int64 AMillisecondes);
Int64 SystemTimeVersMillisecondesUtc(const SYSTEMTIME& ASystemTime);
String MillisecondesUtcVersChaineIso8601(Int64 AMillisecondes);
// Exactly 24 characters; Exception (SInvalidDateTime) when the length or a fixed character is wrong,
// EConvertError for a field that is not a number.
Int64 ChaineIso8601VersMillisecondesUtc(const String& ATexte);
TDateTime TickCountVersDateTime(Int64 ATickCount, bool AGarderUtc);
Int64 DateTimeVersTickCount(TDateTime ADate, bool ADejaUtc);
String TickCountVersChaineIso8601(Int64 ATickCount);
Int64 ChaineIso8601VersTickCount(const String& ATexte);
// The delay when positive, INFINITE when 0 or negative; delays of 2^32 - 1 ms and more are out of range.
Cardinal DelaiEnTimeOutWindows(Int64 ADelai);
