#pragma once
// Dates and periods as text in the user's locale (‘07/03’, ‘du 07/03 au 09/03’), the date edit masks,
// hour totals of a span (‘27h05’), and the reading of a typed date.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

class TDateTime;
struct TFormatSettings;

enum class TypeElementDateTimeFormat : Byte {
  dfPrefixeNomJour,      // short day name in front
  dfPrefixeNomJourLong,  // long day name in front
  dfAnnee2Digits,        // two-digit year
  dfAnnee4Digits,        // keep the four-digit year (the year is dropped otherwise)
  dfAvecHeures,          // with the time
  dfAvecSecondes         // time with seconds
};
BOOST_DESCRIBE_ENUM(TypeElementDateTimeFormat, dfPrefixeNomJour, dfPrefixeNomJourLong, dfAnnee2Digits, dfAnnee4Digits,
                    dfAvecHeures, dfAvecSecondes)
using TypeDateTimeFormat = TypeSet<TypeElementDateTimeFormat>;

// The short date format and the date separator of the user's locale for dates (LC_ALL, else LC_TIME, else
// LANG; an empty variable counts as absent) into ASettings; where no locale is chosen (none, C or POSIX), the
// French set's, so that a machine without a locale keeps day-month-year.
void LireFormatDateLocale(TFormatSettings& ASettings);
// The display format, edit mask and empty-date text for the order of the locale's short date format.
void GetMasquesSaisieDate(QString& AFormatAffichage, QString& AMasqueSaisie, QString& ADateVide);
QString FormaterDate(TDateTime ADate, TypeDateTimeFormat AFormat);
// "du %s au %s" for different days, "%s de %s à %s" for two times of one day, else the one date.
QString FormaterPeriode(TDateTime ADebut, TDateTime AFin, TypeDateTimeFormat AFormat);
// "hh:nn", or "hh:nn:ss" with dfAvecSecondes, always with ":".
QString FormaterHeureLocale(TDateTime AHeure, TypeDateTimeFormat AFormat);
// Total hours (days x 24 + hours) and minutes, optionally seconds: ‘27h05’, ‘27h05mn09s’. A span with a
// negative fractional part is outside the domain.
QString DureeEnChaineHeuresCumulees(TDateTime ADuree, TypeDateTimeFormat AFormat);
// Up to three numbers separated by the locale's date separator, placed in the locale's order. False, and
// nothing written, when the text does not begin with a number other than 0. The day is forced into 1..31
// and a month other than 0 into 1..12.
bool DecomposerDateSaisie(const QString& AChaine, Word& AAnnee, Word& AMois, Word& AJour);
// The low 16 bits of the integer read; 0 and false on failure.
bool TryChaineVersMot(const QString& AChaine, Word& AValeur);
