/*
 * Checks conversions between several forms of one moment: a tick count since the machine started,
 * UTC milliseconds since 1601, a TDateTime in UTC or local time, ISO 8601 text, and the FILETIME
 * and SYSTEMTIME structures. Ticks are tied to the calendar by reading the clocks at each call, so
 * checks that involve them allow a tolerance. Conversions between the calendar forms are compared
 * exactly.
 */
#include "noyau/dates/ZvTickCount.h"

#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(ZvTickCount, HorlogeMonotone) {
  const Int64 Avant = TickCountCourant();
  EXPECT_GE(TickCountCourant(), Avant);
  // Near the Unix epoch's value: 1970-01-01 is 11644473600000 ms after 1601-01-01.
  EXPECT_NEAR(double(MaintenantEnMillisecondesUtc()), double(std::time(nullptr)) * 1000 + 11644473600000.0, 2000.0);
  // The way there and the way back each read the clocks, so the result may differ by a millisecond
  // or two.
  const Int64 Instant = TickCountCourant() - 5000;
  EXPECT_NEAR(double(MillisecondesUtcVersTickCount(TickCountVersMillisecondesUtc(Instant))), double(Instant), 2.0);
}

// Milliseconds since the machine started, sleep included: the clock that counts suspended time too.
TEST(ZvTickCount, CompteDepuisLeDemarrageSommeilCompris) {
  timespec Demarrage;
  // Read before the tick count, so that the tick cannot be smaller; the 1000 ms above it leave
  // room for a pause between the two reads.
  clock_gettime(CLOCK_BOOTTIME, &Demarrage);
  const Int64 Tic = TickCountCourant();
  const Int64 Attendu = Int64(Demarrage.tv_sec) * 1000 + Demarrage.tv_nsec / 1000000;
  EXPECT_GE(Tic, Attendu);
  EXPECT_LE(Tic, Attendu + 1000);
}

TEST(ZvTickCount, TickCountEtDateTime) {
  // The last check needs the rules of this zone: on 30 March 2025 clocks there jump from 2:00 to
  // 3:00, so 2:30 does not exist.
  const TFuseauHoraire Paris("Europe/Paris");
  const Int64 Instant = TickCountCourant() - 90000;
  const TDateTime Utc = TickCountVersDateTime(Instant, true);
  const TDateTime Locale = TickCountVersDateTime(Instant, false);
  // 90 s before now, to the second, in each form.
  constexpr double UneSeconde = 1.0 / 86400;
  EXPECT_NEAR(Utc.Valeur(), NowUTC().Valeur() - 90 * UneSeconde, UneSeconde);
  EXPECT_NEAR(Locale.Valeur(), Now().Valeur() - 90 * UneSeconde, UneSeconde);
  // Each conversion reads the clock again: on a loaded machine the reads lie milliseconds apart.
  EXPECT_NEAR(Locale.Valeur(), UTCToLocal(Utc).Valeur(), UneSeconde);
  EXPECT_NEAR(double(DateTimeVersTickCount(Utc, true)), double(Instant), 1000.0);
  EXPECT_NEAR(double(DateTimeVersTickCount(Locale, false)), double(Instant), 1000.0);
  // A local date skipped by the change to summer time has no instant.
  EXPECT_THROW(DateTimeVersTickCount(EncodeDateTime(2025, 3, 30, 2, 30, 0, 0), false), ELocalTimeInvalid);
}

TEST(ZvTickCount, Iso8601) {
  const String Texte = u"2025-03-07T08:05:09.042Z"_s;
  const Int64 Ms = ChaineIso8601VersMillisecondesUtc(Texte);
  EXPECT_EQ(MillisecondesUtcVersChaineIso8601(Ms), Texte);
  EXPECT_EQ(MillisecondesUtcVersChaineIso8601(0), u"1601-01-01T00:00:00.000Z"_s);
  EXPECT_EQ(ChaineIso8601VersMillisecondesUtc(u"1970-01-01T00:00:00.000Z"_s), 11644473600000);
  // 2024 is a leap year, so one millisecond after the end of 29 February is 1 March.
  EXPECT_EQ(ChaineIso8601VersMillisecondesUtc(u"2024-02-29T23:59:59.999Z"_s) + 1,
            ChaineIso8601VersMillisecondesUtc(u"2024-03-01T00:00:00.000Z"_s));
  const Int64 Instant = TickCountCourant();
  EXPECT_NEAR(double(ChaineIso8601VersTickCount(TickCountVersChaineIso8601(Instant))), double(Instant), 2.0);

  // The shape is strict: milliseconds, the "T" and a capital "Z" are all required.
  for (const String& Incorrect :
       {u"2025-03-07T08:05:09Z"_s, u"2025-03-07 08:05:09.042Z"_s, u"2025-03-07T08:05:09.042z"_s})
    EXPECT_LEVE(ChaineIso8601VersMillisecondesUtc(Incorrect), Exception,
                u"'"_s + Incorrect + u"' ne correspond pas à une date et une heure correctes"_s)
        << Incorrect.toStdString();
  // These have the right shape but name an impossible date or hour, or a moment before 1601, so
  // they pass the shape check and fail at the system conversion, with another message.
  for (const String& HorsDomaine : {u"2025-13-07T08:05:09.042Z"_s, u"2025-02-29T08:05:09.042Z"_s,
                                    u"1600-12-31T23:59:59.999Z"_s, u"2025-03-07T24:00:00.000Z"_s}) {
    EXPECT_LEVE(ChaineIso8601VersMillisecondesUtc(HorsDomaine), Exception, Contient(u"SystemTimeToFileTime"_s))
        << HorsDomaine.toStdString();
  }
  // A letter inside a number gives a third kind of error, raised when the digits are converted.
  EXPECT_THROW(ChaineIso8601VersMillisecondesUtc(u"2025-0x-07T08:05:09.042Z"_s), EConvertError);
  EXPECT_THROW(MillisecondesUtcVersChaineIso8601(-1), Exception);
}

TEST(ZvTickCount, SystemTime) {
  SYSTEMTIME T;
  // A zero FILETIME is 1 January 1601, a Monday; days of the week count from Sunday as 0.
  ASSERT_TRUE(FileTimeToSystemTime(FILETIME{}, T));
  EXPECT_EQ(T.wYear, 1601);
  EXPECT_EQ(T.wDayOfWeek, 1);
  const SYSTEMTIME Noel =
      MillisecondesUtcVersSystemTime(ChaineIso8601VersMillisecondesUtc(u"2024-12-25T10:20:30.400Z"_s));
  EXPECT_EQ(Noel.wDayOfWeek, 3);
  EXPECT_EQ(SystemTimeVersMillisecondesUtc(Noel), ChaineIso8601VersMillisecondesUtc(u"2024-12-25T10:20:30.400Z"_s));
  // The top bit of the high half is set, which makes the 64-bit time negative when read as signed;
  // such times are refused.
  EXPECT_FALSE(FileTimeToSystemTime(FILETIME{0, 0x80000000u}, T));
  // The low half comes first and the high half weighs 2^32. The unit is 100 ns, so 10000 of them
  // make a millisecond.
  EXPECT_EQ(FileTimeVersMillisecondes(FILETIME{123456789u, 1u}), ((Int64(1) << 32) + 123456789) / 10000);
}

TEST(ZvTickCount, DateTime) {
  // TDateTime counts days from 30 December 1899, and 1 January 1601 lies 109205 days earlier.
  EXPECT_EQ(MillisecondesUtcVersDateTime(0, true).Valeur(), -109205.0);
  EXPECT_EQ(DateTimeVersMillisecondesUtc(TDateTime(-109205.0), true), 0);
  const Int64 Ms = ChaineIso8601VersMillisecondesUtc(u"2025-03-07T08:05:09.042Z"_s);
  // A day count of this size resolves to under a microsecond but is not exact, so the way back
  // must round to the millisecond, not truncate.
  EXPECT_EQ(DateTimeVersMillisecondesUtc(MillisecondesUtcVersDateTime(Ms, true), true), Ms);
  EXPECT_EQ(DateTimeVersMillisecondesUtc(MillisecondesUtcVersDateTime(Ms, false), false), Ms);
}

TEST(ZvTickCount, DelaiEnTimeOutWindows) {
  // Zero or less means waiting without end. Passed on unchanged, 0 would make a Windows wait
  // return at once.
  EXPECT_EQ(DelaiEnTimeOutWindows(0), INFINITE);
  EXPECT_EQ(DelaiEnTimeOutWindows(-5), INFINITE);
  EXPECT_EQ(DelaiEnTimeOutWindows(1500), 1500u);
}

}  // namespace
