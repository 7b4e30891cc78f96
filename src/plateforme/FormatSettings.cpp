/*
 * Builds the two ready-made sets of settings, French and invariant, and defines the process-wide
 * one that starts as a copy of the French. Each factory fills a fresh value, so changing a
 * returned set affects neither the other set nor later calls. Fields a factory leaves out keep the
 * defaults of the struct.
 */
#include "plateforme/FormatSettings.h"

TFormatSettings TFormatSettings::Francais() {
  TFormatSettings R;
  R.CurrencyString = QStringLiteral("€");
  R.CurrencyFormat = 3;
  // In the RTL's numbering 8 is "-1 €", which matches the positive layout chosen above.
  R.NegCurrFormat = 8;
  R.CurrencyDecimals = 2;
  // A no-break space, so that a line break cannot split a number between its groups.
  R.ThousandSeparator = QChar(0x00A0);
  R.DecimalSeparator = u',';
  R.DateSeparator = u'/';
  R.TimeSeparator = u':';
  R.ListSeparator = u';';
  R.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  R.LongDateFormat = QStringLiteral("dddd d mmmm yyyy");
  // In Delphi patterns "nn" is always minutes, whereas "mm" is the month unless it follows the
  // hours.
  R.ShortTimeFormat = QStringLiteral("hh:nn");
  R.LongTimeFormat = QStringLiteral("hh:nn:ss");
  R.ShortMonthNames = {u"janv."_s, u"févr."_s, u"mars"_s,  u"avr."_s, u"mai"_s,  u"juin"_s,
                       u"juil."_s, u"août"_s,  u"sept."_s, u"oct."_s, u"nov."_s, u"déc."_s};
  R.LongMonthNames = {u"janvier"_s, u"février"_s, u"mars"_s,      u"avril"_s,   u"mai"_s,      u"juin"_s,
                      u"juillet"_s, u"août"_s,    u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s};
  // Sunday comes first although a French week starts on Monday: the order is the one the arrays
  // expect.
  R.ShortDayNames = {u"dim."_s, u"lun."_s, u"mar."_s, u"mer."_s, u"jeu."_s, u"ven."_s, u"sam."_s};
  R.LongDayNames = {u"dimanche"_s, u"lundi"_s, u"mardi"_s, u"mercredi"_s, u"jeudi"_s, u"vendredi"_s, u"samedi"_s};
  return R;
}

TFormatSettings TFormatSettings::Invariant() {
  TFormatSettings R;
  R.CurrencyString = QStringLiteral("\u00A4");
  R.CurrencyFormat = 0;
  // In the RTL's numbering 0 puts negative amounts in parentheses with the symbol in front,
  // "(¤1)".
  R.NegCurrFormat = 0;
  R.CurrencyDecimals = 2;
  R.ThousandSeparator = u',';
  R.DecimalSeparator = u'.';
  R.DateSeparator = u'/';
  R.TimeSeparator = u':';
  R.ListSeparator = u',';
  R.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
  R.LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy HH:mm:ss");
  R.ShortTimeFormat = QStringLiteral("HH:mm");
  R.LongTimeFormat = QStringLiteral("HH:mm:ss");
  R.TimeAMString = QStringLiteral("AM");
  R.TimePMString = QStringLiteral("PM");
  R.ShortMonthNames = {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                       u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s};
  R.LongMonthNames = {u"January"_s, u"February"_s, u"March"_s,     u"April"_s,   u"May"_s,      u"June"_s,
                      u"July"_s,    u"August"_s,   u"September"_s, u"October"_s, u"November"_s, u"December"_s};
  R.ShortDayNames = {u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s};
  R.LongDayNames = {u"Sunday"_s, u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s, u"Thursday"_s, u"Friday"_s, u"Saturday"_s};
  return R;
}

// Format without explicit settings reads this object by reference, so a changed field shows from
// the next call on.
TFormatSettings FormatSettings = TFormatSettings::Francais();
