#pragma once
// The RTL's number, date and currency settings. The process-wide `FormatSettings` starts French
// (decimal comma, French month and day names); tests set the fields they depend on.

#include "plateforme/Types.h"

#include <array>

struct TFormatSettings {
  QString CurrencyString;
  Byte CurrencyFormat = 0;  // 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €"
  Byte NegCurrFormat = 0;   // the RTL's 16 negative layouts
  Byte CurrencyDecimals = 2;
  QChar ThousandSeparator;
  QChar DecimalSeparator;
  QChar DateSeparator;
  QChar TimeSeparator;
  QChar ListSeparator;
  QString ShortDateFormat;
  QString LongDateFormat;
  QString ShortTimeFormat;
  QString LongTimeFormat;
  QString TimeAMString;
  QString TimePMString;
  std::array<QString, 12> ShortMonthNames;
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 7> ShortDayNames;  // Sunday first, as the RTL
  std::array<QString, 7> LongDayNames;
  Word TwoDigitYearCenturyWindow = 50;

  // fr-FR as the console's users have it.
  static TFormatSettings Francais();
  // The RTL's invariant settings: "." decimal, "," thousands, English names.
  static TFormatSettings Invariant();
};

extern TFormatSettings FormatSettings;
