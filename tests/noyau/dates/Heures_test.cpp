/*
 * Checks the writing of times held as integers, and the conversion of minutes to hundredths of an
 * hour. The unit depends on the method: 930 means 9.30 hours to HeureEnChaine, whereas
 * MinuteToString counts plain minutes. The expected texts rest on the French separators that the
 * first test pins.
 */
#include "noyau/dates/Heures.h"

#include "plateforme/DateHeure.h"

#include <gtest/gtest.h>

namespace {

TEST(Heures, VariablesDAffichage) {
  EXPECT_EQ(CaractereHeure(), u"h"_s);
  EXPECT_EQ(SeparateurCentiemes(), u","_s);
  EXPECT_EQ(ChaineMinute(), u"mn"_s);
  EXPECT_EQ(CaractereSeconde(), u"s"_s);
}

TEST(Heures, HeureEnChaine) {
  // 30 hundredths × 60 / 100 = 18 minutes. An empty last argument selects the default separator,
  // and a false third argument leaves the separator out even when one is given.
  EXPECT_EQ(TCustomTime::HeureEnChaine(930, false, true, QString()), u"9h18"_s);
  EXPECT_EQ(TCustomTime::HeureEnChaine(930, true, true, QString()), u"9,30"_s);
  EXPECT_EQ(TCustomTime::HeureEnChaine(930, false, true, u":"_s), u"9:18"_s);
  EXPECT_EQ(TCustomTime::HeureEnChaine(930, false, false, u":"_s), u"918"_s);
  EXPECT_EQ(TCustomTime::HeureEnChaine(-1050, false, true, QString()), u"-10h30"_s);
  EXPECT_EQ(TCustomTime::HeureEnChaine(5, false, true, QString()), u"0h03"_s);  // 3 min exactly: halves up
  // 59.4 minutes round down to 59 and must not carry to 1h00.
  EXPECT_EQ(TCustomTime::HeureEnChaine(99, false, true, QString()), u"0h59"_s);
}

TEST(Heures, MinuteToString) {
  // Integer division of -5 by 60 gives 0 hours, which would lose the minus, so the sign has to be
  // handled apart.
  EXPECT_EQ(TCustomTime::MinuteToString(-5, false), u"-0h05"_s);
  EXPECT_EQ(TCustomTime::MinuteToString(59, false), u"0h59"_s);
  EXPECT_EQ(TCustomTime::MinuteToString(600000, false), u"10000h00"_s);
  EXPECT_EQ(TCustomTime::MinuteToString(600000, true), u"10 000h00"_s);
  EXPECT_EQ(TCustomTime::MinuteToString(60 * 1002003 + 7, true), u"1 002 003h07"_s);
  // The minus must not count as a digit when hours are grouped by three.
  EXPECT_EQ(TCustomTime::MinuteToString(-60 * 999, true), u"-999h00"_s);
}

TEST(Heures, MinuteToCentihour) {
  for (const auto& [Minutes, Centiemes] :
       {std::pair{1, 2}, {30, 50}, {45, 75}, {90, 150}, {-90, -150}, {0, 0}, {59, 98}}) {
    EXPECT_EQ(TCustomTime::MinuteToCentihour(Minutes), Centiemes) << Minutes;
  }
}

TEST(Heures, CentihourToString) {
  struct Cas {
    Integer Centiemes;
    bool Minimiser;
    const char16_t* Attendu;
  };
  // Minimising removes trailing zeros and then a bare comma: 1,50 becomes 1,5 and 1,00 becomes 1.
  // The zero in 1,05 has a digit after it and stays.
  for (const Cas& C : {Cas{150, false, u"1,50"}, Cas{150, true, u"1,5"}, Cas{100, false, u"1,00"}, Cas{100, true, u"1"},
                       Cas{105, false, u"1,05"}, Cas{105, true, u"1,05"}, Cas{5, true, u"0,05"}, Cas{0, true, u"0"},
                       Cas{-150, false, u"-1,50"}, Cas{123, true, u"1,23"}}) {
    EXPECT_EQ(TCustomTime::CentihourToString(C.Centiemes, C.Minimiser), QString::fromUtf16(C.Attendu)) << C.Centiemes;
  }
}

TEST(Heures, FormatHeure) {
  // The 59 seconds are cut off, not rounded up to 09h06, and the hour is padded to two digits.
  EXPECT_EQ(TCustomTime::FormatHeure(EncodeDateTime(2025, 3, 7, 9, 5, 59, 0)), u"09h05"_s);
  EXPECT_EQ(TCustomTime::FormatHeure(EncodeTime(23, 59, 0, 0)), u"23h59"_s);
}

}  // namespace
