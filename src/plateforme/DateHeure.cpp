/*
 * Converts TDateTime, a double holding a signed day and an unsigned time of day, to and from
 * calendar fields, text and Unix seconds, and between local time and UTC. Decoding and millisecond
 * arithmetic go through TTimeStamp, which rounds to the millisecond and separates day from time;
 * Composer joins the two again. TFormateurDate writes the decoded fields as a format string asks,
 * and TAnalyseurDate reads text with a cursor, the TryStrTo functions accepting it when the whole
 * text has been consumed. Zone offsets come from the C library, one instant at a time.
 */
#include "plateforme/DateHeure.h"

#include "plateforme/FormatSettings.h"
#include "plateforme/MessagesRtl.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// Indexed first by the result of IsLeapYear as 0 or 1, then by the month minus 1.
constexpr std::array<std::array<Word, 12>, 2> JoursParMois{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

constexpr Int64 MSecsPerHour = 3600000;
constexpr Int64 MSecsPerMin = 60000;
// Beyond this many days the milliseconds of a time stamp no longer fit an Int64.
constexpr double JoursMaximum = 1.0e11;
// 1970-01-01 counted in milliseconds from 1899-12-30.
constexpr Int64 EpoqueUnixMs = Int64{UnixDateDelta} * MSecsPerDay;

// Rounds towards minus infinity where C++ rounds towards zero: -1 by 1000 gives -1, not 0.
// Instants before an epoch thus fall in the right day or second, with a remainder that is not
// negative.
Int64 DivisionPlancher(Int64 A, Int64 B) {
  const Int64 Quotient = A / B;
  return (A % B != 0 && (A < 0) != (B < 0)) ? Quotient - 1 : Quotient;
}

// The RTL's TTimeStamp: Date counts days from 0001-01-01 (day 1), Time milliseconds since midnight.
struct TTimeStamp {
  Int64 Date;
  // From 0 to MSecsPerDay - 1 once DateTimeToTimeStamp has filled it, for days before 1899-12-30
  // too.
  Int64 Time;
};

// The integer part gives the day and the absolute fraction the time, so -1.25 is the day before
// 1899-12-30 at 06:00 (21600000 ms), not 18:00.
TTimeStamp DateTimeToTimeStamp(TDateTime AValeur) {
  const double LValeur = AValeur.Valeur();
  // Written as a negated "less than" so that NaN, for which every comparison is false, is refused
  // as well.
  if (!(std::fabs(LValeur) < JoursMaximum)) throw EConvertError(SInvalidDateTime, {QString::number(LValeur, 'g', 17)});
  double Jour;
  const double Fraction = std::modf(LValeur, &Jour);
  TTimeStamp LResultat{DateDelta + static_cast<Int64>(Jour),
                       static_cast<Int64>(std::nearbyint(std::fabs(Fraction) * MSecsPerDay))};
  // A time less than half a millisecond before midnight rounds up to a full day; it is carried to
  // the next date, otherwise the hour would decode as 24.
  if (LResultat.Time == MSecsPerDay) {
    ++LResultat.Date;
    LResultat.Time = 0;
  }
  return LResultat;
}

// The day carries the sign; the time of day is added away from zero.
TDateTime Composer(double AJour, double AFraction) {
  return TDateTime(AJour < 0 ? AJour - AFraction : AJour + AFraction);
}

// Takes milliseconds from 1899-12-30. For -64800000 the floored day is -1 and the remainder
// 21600000, a quarter of a day, which Composer turns into -1.25.
TDateTime DepuisMillisecondes(Int64 AMillisecondes) {
  const Int64 Jour = DivisionPlancher(AMillisecondes, MSecsPerDay);
  const Int64 Reste = AMillisecondes - Jour * MSecsPerDay;
  return Composer(static_cast<double>(Jour), static_cast<double>(Reste) / MSecsPerDay);
}

// The instant in milliseconds from 1899-12-30, unrounded, increasing with the calendar.
double Instant(TDateTime AValeur) {
  double Jour;
  const double Fraction = std::modf(AValeur.Valeur(), &Jour);
  return (Jour + std::fabs(Fraction)) * MSecsPerDay;
}

TValueRelationship Comparer(double A, double B) {
  return A < B ? LessThanValue : (A > B ? GreaterThanValue : EqualsValue);
}

TValueRelationship ComparerAUneMilliseconde(double A, double B) {
  return std::fabs(A - B) < 1.0 ? EqualsValue : Comparer(A, B);
}

}  // namespace

bool IsLeapYear(Word AAnnee) { return AAnnee % 4 == 0 && (AAnnee % 100 != 0 || AAnnee % 400 == 0); }

Word DaysInAMonth(Word AAnnee, Word AMois) {
  if (AMois < 1 || AMois > 12) throw ERangeError(SRangeError);
  return JoursParMois[IsLeapYear(AAnnee)][AMois - 1];
}

// Counts the days of the whole years before, with their leap days, then those of the year itself.
// For 1970-01-01: 1969 * 365 + 492 - 19 + 4 + 1 = 719163 days from 0001-01-01, and less DateDelta
// this is UnixDateDelta. ADate is left as it was when the result is false.
bool TryEncodeDate(Word AAnnee, Word AMois, Word AJour, TDateTime& ADate) {
  if (AAnnee < 1 || AAnnee > 9999 || AMois < 1 || AMois > 12 || AJour < 1) return false;
  const auto& Table = JoursParMois[IsLeapYear(AAnnee)];
  if (AJour > Table[AMois - 1]) return false;
  Integer Jours = AJour;
  for (int I = 0; I < AMois - 1; ++I)
    Jours += Table[I];
  const Integer Annees = AAnnee - 1;
  ADate = TDateTime(Annees * 365 + Annees / 4 - Annees / 100 + Annees / 400 + Jours - DateDelta);
  return true;
}

// Accepts neither 24:00 nor a 60th second. The result is a fraction from 0 up to but excluding 1:
// 06:00 gives 21600000 / 86400000 = 0.25.
bool TryEncodeTime(Word AHeure, Word AMinute, Word ASeconde, Word AMilliseconde, TDateTime& AHeureDuJour) {
  if (AHeure >= 24 || AMinute >= 60 || ASeconde >= 60 || AMilliseconde >= 1000) return false;
  const Int64 Ms = AHeure * MSecsPerHour + AMinute * MSecsPerMin + ASeconde * Int64{MSecsPerSec} + AMilliseconde;
  AHeureDuJour = TDateTime(static_cast<double>(Ms) / MSecsPerDay);
  return true;
}

TDateTime EncodeDate(Word AAnnee, Word AMois, Word AJour) {
  TDateTime LResultat;
  if (!TryEncodeDate(AAnnee, AMois, AJour, LResultat)) throw EConvertError(SDateEncodeError);
  return LResultat;
}

TDateTime EncodeTime(Word AHeure, Word AMinute, Word ASeconde, Word AMilliseconde) {
  TDateTime LResultat;
  if (!TryEncodeTime(AHeure, AMinute, ASeconde, AMilliseconde, LResultat)) throw EConvertError(STimeEncodeError);
  return LResultat;
}

TDateTime EncodeDateTime(Word AAnnee, Word AMois, Word AJour, Word AHeure, Word AMinute, Word ASeconde,
                         Word AMilliseconde) {
  const TDateTime LDate = EncodeDate(AAnnee, AMois, AJour);
  // A plain sum would be wrong before 1899-12-30: 1899-12-29 at 06:00 is -1 and 0.25, to be joined
  // as -1.25.
  return Composer(LDate.Valeur(), EncodeTime(AHeure, AMinute, ASeconde, AMilliseconde).Valeur());
}

// Peels off cycles of 400, 100, 4 and 1 years, then months. The result tells whether the year is a
// leap year; a date before 0001-01-01 gives false with the four fields at 0.
bool DecodeDateFully(TDateTime AValeur, Word& AAnnee, Word& AMois, Word& AJour, Word& AJourSemaine) {
  constexpr Int64 D1 = 365;
  constexpr Int64 D4 = D1 * 4 + 1;
  constexpr Int64 D100 = D4 * 25 - 1;
  constexpr Int64 D400 = D100 * 4 + 1;
  Int64 Jours = DateTimeToTimeStamp(AValeur).Date;
  if (Jours <= 0) {
    AAnnee = AMois = AJour = AJourSemaine = 0;
    return false;
  }
  // Day 1, 0001-01-01, is a Monday and gives 2: the week runs from 1 for Sunday to 7 for Saturday.
  AJourSemaine = static_cast<Word>(Jours % 7 + 1);
  // From here on days count from 0, as the divisions by cycle lengths need.
  --Jours;
  Int64 Annee = 1 + Jours / D400 * 400;
  Jours %= D400;
  // The last day of a 400-year (or 4-year) cycle belongs to the last century (or year) of it.
  const Int64 Siecles = std::min<Int64>(Jours / D100, 3);
  Jours -= Siecles * D100;
  const Int64 Quadriennies = Jours / D4;
  Jours %= D4;
  // Without the two caps 2000-12-31 would land in 2001. Its day 146096 of the 400-year cycle
  // divides into 4 centuries, held at 3; the 36524 days left make 24 groups of four years and 1460
  // days, that is 4 years, held at 3. With 365 days left the year is 1601 + 300 + 96 + 3 = 2000,
  // and the months bring them to December 31.
  const Int64 Annees = std::min<Int64>(Jours / D1, 3);
  Jours -= Annees * D1;
  Annee += Siecles * 100 + Quadriennies * 4 + Annees;
  const bool Bissextile = IsLeapYear(static_cast<Word>(Annee));
  const auto& Table = JoursParMois[Bissextile];
  Word Mois = 1;
  while (Jours >= Table[Mois - 1]) {
    Jours -= Table[Mois - 1];
    ++Mois;
  }
  AAnnee = static_cast<Word>(Annee);
  AMois = Mois;
  AJour = static_cast<Word>(Jours + 1);
  return Bissextile;
}

void DecodeDate(TDateTime AValeur, Word& AAnnee, Word& AMois, Word& AJour) {
  Word JourSemaine;
  DecodeDateFully(AValeur, AAnnee, AMois, AJour, JourSemaine);
}

// Uses the same rounded stamp as DecodeDateFully, so a value rounding up to midnight gives 00:00
// here and the next day there: the two halves of DecodeDateTime agree.
void DecodeTime(TDateTime AValeur, Word& AHeure, Word& AMinute, Word& ASeconde, Word& AMilliseconde) {
  const Int64 Ms = DateTimeToTimeStamp(AValeur).Time;
  AHeure = static_cast<Word>(Ms / MSecsPerHour);
  AMinute = static_cast<Word>(Ms % MSecsPerHour / MSecsPerMin);
  ASeconde = static_cast<Word>(Ms % MSecsPerMin / MSecsPerSec);
  AMilliseconde = static_cast<Word>(Ms % MSecsPerSec);
}

void DecodeDateTime(TDateTime AValeur, Word& AAnnee, Word& AMois, Word& AJour, Word& AHeure, Word& AMinute,
                    Word& ASeconde, Word& AMilliseconde) {
  DecodeDate(AValeur, AAnnee, AMois, AJour);
  DecodeTime(AValeur, AHeure, AMinute, ASeconde, AMilliseconde);
}

// Numbers days as DecodeDateFully does, 1 for Sunday. The second modulo covers dates before
// 0001-01-01, where the first is negative: stamp day -1 gives 6, then 7, a Saturday.
Word DayOfWeek(TDateTime AValeur) { return static_cast<Word>((DateTimeToTimeStamp(AValeur).Date % 7 + 7) % 7 + 1); }

TDateTime NowUTC() {
  const auto DepuisEpoque = std::chrono::system_clock::now().time_since_epoch();
  return DepuisMillisecondes(EpoqueUnixMs +
                             std::chrono::duration_cast<std::chrono::milliseconds>(DepuisEpoque).count());
}

TDateTime Now() { return UTCToLocal(NowUTC()); }

// Date and Time each read the clock. A day and a time that must belong together come from one Now,
// or midnight may pass between the two calls.
TDateTime Date() { return DateOf(Now()); }

TDateTime Time() { return TimeOf(Now()); }

// Cuts the double without rounding, unlike DecodeDate: a value a fraction of a millisecond before
// midnight keeps its own day here, while DecodeDate may give the next one.
TDateTime DateOf(TDateTime AValeur) { return TDateTime(std::trunc(AValeur.Valeur())); }

TDateTime TimeOf(TDateTime AValeur) {
  double Jour;
  return TDateTime(std::fabs(std::modf(AValeur.Valeur(), &Jour)));
}

// The day moves alone and the time is put back by Composer. Adding -2 straight to 1.25 would give
// -0.75, which reads as 18:00; this gives -1.25, still 06:00.
TDateTime IncDay(TDateTime AValeur, Integer ANombreDeJours) {
  double Jour;
  const double Fraction = std::fabs(std::modf(AValeur.Valeur(), &Jour));
  return Composer(Jour + ANombreDeJours, Fraction);
}

// Works on a linear count of milliseconds, so crossing 1899-12-30 needs no special case. The value
// is first rounded to the millisecond, even for an increment of 0.
TDateTime IncMillisecond(TDateTime AValeur, Int64 ANombreDeMillisecondes) {
  const TTimeStamp Stamp = DateTimeToTimeStamp(AValeur);
  return DepuisMillisecondes((Stamp.Date - DateDelta) * MSecsPerDay + Stamp.Time + ANombreDeMillisecondes);
}

// The count starts one day before 0001-01-01, since stamp days begin at 1; it suits differences,
// and MillisecondesUnix removes the offset.
Int64 DateTimeToMilliseconds(TDateTime AValeur) {
  const TTimeStamp Stamp = DateTimeToTimeStamp(AValeur);
  return Stamp.Date * MSecsPerDay + Stamp.Time;
}

Int64 MilliSecondsBetween(TDateTime AMaintenant, TDateTime AAlors) {
  return std::abs(DateTimeToMilliseconds(AMaintenant) - DateTimeToMilliseconds(AAlors));
}

TValueRelationship CompareDateTime(TDateTime A, TDateTime B) {
  return ComparerAUneMilliseconde(Instant(A), Instant(B));
}

bool SameDateTime(TDateTime A, TDateTime B) { return CompareDateTime(A, B) == EqualsValue; }

TValueRelationship CompareDate(TDateTime A, TDateTime B) {
  return Comparer(std::trunc(A.Valeur()), std::trunc(B.Valeur()));
}

// Compares times within one day, without wrapping: 23:59:59.999 and 00:00 are almost a day apart
// here, not one millisecond.
TValueRelationship CompareTime(TDateTime A, TDateTime B) {
  return ComparerAUneMilliseconde(TimeOf(A).Valeur() * MSecsPerDay, TimeOf(B).Valeur() * MSecsPerDay);
}

// ---------------------------------------------------------------------------------------------------------
// FormatDateTime

namespace {

// Decodes the value once, then appends to FResultat while walking the format. The settings are
// held by reference and must outlive the object, which FormatDateTime ensures by using it within
// one expression.
class TFormateurDate final {
public:
  TFormateurDate(TDateTime AValeur, const TFormatSettings& AReglages) : FReglages(AReglages) {
    // For a date before 0001-01-01 the date fields are 0: numbers print as zeros and names as
    // nothing.
    DecodeDateFully(AValeur, FAnnee, FMois, FJour, FJourSemaine);
    DecodeTime(AValeur, FHeure, FMinute, FSeconde, FMilliseconde);
  }

  QString Formater(const QString& AFormat) {
    // An empty format means c: the short date, then the time unless it is midnight.
    Ajouter(AFormat.isEmpty() ? u"c"_s : AFormat);
    return FResultat;
  }

private:
  // The reading state of one format. Each nested format gets its own, so an am/pm marker or an
  // hour inside it does not affect the format around it.
  struct TLecture {
    // Refers to the string passed to Ajouter, which must stay unchanged while it is read.
    const QString& Format;
    // Already past the character being handled, hence the Position - 1 in Commence.
    qsizetype Position = 0;
    // The last letter that was a candidate specifier. Separators leave it alone, so in hh:mm the m
    // still follows an h and means minutes; it is then recorded as N, and a later mm means the
    // month again.
    QChar Dernier = u' ';
    bool Horloge12Heures = false;

    bool Commence(QStringView AMotif) const {
      return Format.mid(Position - 1, AMotif.size()).compare(AMotif, Qt::CaseInsensitive) == 0;
    }
  };

  void Ajouter(const QString& AFormat);
  void AjouterSpecificateur(TLecture& ALecture, QChar ADebut);
  void AjouterAMPM(TLecture& ALecture, QChar ADebut);
  void AjouterHeure(TLecture& ALecture, int ANombre);
  void AjouterTexte(TLecture& ALecture, QChar AGuillemet);

  // AChiffres is a minimum width: month 3 gives "03" for 2, while month 11 stays "11" for 1.
  void Nombre(int AValeur, int AChiffres) { FResultat += QString::number(AValeur).rightJustified(AChiffres, u'0'); }

  // ANoms starts at 0 and AIndice at 1; an index out of range, such as the month 0 of an
  // undecodable date, writes nothing.
  template <std::size_t N>
  void Nom(const std::array<QString, N>& ANoms, int AIndice) {
    if (AIndice >= 1 && AIndice <= static_cast<int>(N)) FResultat += ANoms[AIndice - 1];
  }

  void Separateur(QChar ASeparateur) {
    if (!ASeparateur.isNull()) FResultat += ASeparateur;
  }

  // Counts the run of ADebut (the one already read included) and skips it.
  static int Compter(TLecture& ALecture, QChar ADebut) {
    const qsizetype Debut = ALecture.Position;
    // The comparison respects case, though specifiers do not: Dd is two runs of one letter and
    // writes the day number twice.
    while (ALecture.Position < ALecture.Format.size() && ALecture.Format[ALecture.Position] == ADebut)
      ++ALecture.Position;
    return static_cast<int>(ALecture.Position - Debut + 1);
  }

  const TFormatSettings& FReglages;
  QString FResultat;
  int FNiveau = 0;
  Word FAnnee, FMois, FJour, FJourSemaine, FHeure, FMinute, FSeconde, FMilliseconde;
};

// Enters itself again through AjouterSpecificateur for formats taken from the settings. The
// caller's format is the first level and a format it names the second; anything a second-level
// format names is dropped.
void TFormateurDate::Ajouter(const QString& AFormat) {
  // Nested formats (c, t, ddddd ...) go two levels deep, no further, so a format naming itself ends.
  if (FNiveau >= 2) return;
  ++FNiveau;
  TLecture Lecture{AFormat};
  while (Lecture.Position < AFormat.size()) {
    const QChar Debut = AFormat[Lecture.Position++];
    AjouterSpecificateur(Lecture, Debut);
  }
  --FNiveau;
}

void TFormateurDate::AjouterSpecificateur(TLecture& ALecture, QChar ADebut) {
  // Only the token is upper-cased. ADebut keeps its case for counting the run and for copying a
  // character that is no specifier.
  char16_t Jeton = ADebut.toUpper().unicode();
  if (Jeton >= u'A' && Jeton <= u'Z') {
    if (Jeton == u'M' && ALecture.Dernier == u'H') Jeton = u'N';
    ALecture.Dernier = Jeton;
  }
  switch (Jeton) {
  case u'Y':
    // One or two letters give the year within its century, 2024 as "24"; three or more give four
    // digits.
    if (Compter(ALecture, ADebut) <= 2)
      Nombre(FAnnee % 100, 2);
    else
      Nombre(FAnnee, 4);
    break;
  case u'M': {
    const int LNombre = Compter(ALecture, ADebut);
    if (LNombre <= 2)
      Nombre(FMois, LNombre);
    else if (LNombre == 3)
      Nom(FReglages.ShortMonthNames, FMois);
    else
      Nom(FReglages.LongMonthNames, FMois);
    break;
  }
  case u'D':
    switch (const int LNombre = Compter(ALecture, ADebut)) {
    case 1:
    case 2: Nombre(FJour, LNombre); break;
    case 3: Nom(FReglages.ShortDayNames, FJourSemaine); break;
    case 4: Nom(FReglages.LongDayNames, FJourSemaine); break;
    case 5: Ajouter(FReglages.ShortDateFormat); break;
    default: Ajouter(FReglages.LongDateFormat); break;
    }
    break;
  case u'H': AjouterHeure(ALecture, Compter(ALecture, ADebut)); break;
  case u'N': Nombre(FMinute, std::min(Compter(ALecture, ADebut), 2)); break;
  case u'S': Nombre(FSeconde, std::min(Compter(ALecture, ADebut), 2)); break;
  // z and zz write the milliseconds without padding, 7 as "7"; zzz and longer runs write "007".
  case u'Z': Nombre(FMilliseconde, Compter(ALecture, ADebut) < 3 ? 1 : 3); break;
  case u'T': Ajouter(Compter(ALecture, ADebut) == 1 ? FReglages.ShortTimeFormat : FReglages.LongTimeFormat); break;
  case u'A': AjouterAMPM(ALecture, ADebut); break;
  case u'C':
    // The count is ignored; the call is needed to skip the rest of the run, so that ccc writes the
    // date once.
    Compter(ALecture, ADebut);
    Ajouter(FReglages.ShortDateFormat);
    // Tests the decoded fields, not the double, so a value that rounds to midnight shows its date
    // alone.
    if (FHeure != 0 || FMinute != 0 || FSeconde != 0 || FMilliseconde != 0) {
      FResultat += u' ';
      Ajouter(FReglages.LongTimeFormat);
    }
    break;
  case u'/': Separateur(FReglages.DateSeparator); break;
  case u':': Separateur(FReglages.TimeSeparator); break;
  case u'\'':
  case u'"': AjouterTexte(ALecture, ADebut); break;
  default: FResultat += ADebut; break;
  }
}

// The hour is on the 12-hour clock when an am/pm marker came before it in this format, or comes after it
// before the next hour (markers inside quotes do not count).
void TFormateurDate::AjouterHeure(TLecture& ALecture, int ANombre) {
  bool EntreGuillemets = false;
  for (qsizetype I = ALecture.Position; I < ALecture.Format.size(); ++I) {
    const QChar Car = ALecture.Format[I];
    if ((Car == u'a' || Car == u'A') && !EntreGuillemets) {
      const QString Suite = ALecture.Format.mid(I, 5);
      if (Suite.startsWith(u"am/pm"_s, Qt::CaseInsensitive) || Suite.startsWith(u"a/p"_s, Qt::CaseInsensitive) ||
          Suite.startsWith(u"ampm"_s, Qt::CaseInsensitive))
        ALecture.Horloge12Heures = true;
      // The first unquoted a ends the search, marker or not: the day name in "h aaa am/pm" hides
      // the marker, and that hour stays on the 24-hour clock.
      break;
    }
    if (Car == u'h' || Car == u'H') break;
    if (Car == u'\'' || Car == u'"') EntreGuillemets = !EntreGuillemets;
  }
  int LHeure = FHeure;
  if (ALecture.Horloge12Heures) {
    // Midnight is 12 and 13 is 1; noon stays 12.
    if (LHeure == 0)
      LHeure = 12;
    else if (LHeure > 12)
      LHeure -= 12;
  }
  Nombre(LHeure, std::min(ANombre, 2));
}

// am/pm and a/p copy the marker as the format writes it; ampm takes TimeAMString / TimePMString.
void TFormateurDate::AjouterAMPM(TLecture& ALecture, QChar ADebut) {
  const qsizetype Debut = ALecture.Position - 1;
  const bool ApresMidi = FHeure >= 12;
  if (ALecture.Commence(u"am/pm")) {
    // The half to copy lies at offset 0 or 3 of the marker, case included: at 15:00 AM/PM gives
    // "PM" and am/pm "pm".
    FResultat += ALecture.Format.mid(Debut + (ApresMidi ? 3 : 0), 2);
    // Skips the four characters left, the first having been read by Ajouter; the other branches
    // likewise advance by their length minus one.
    ALecture.Position += 4;
    ALecture.Horloge12Heures = true;
  } else if (ALecture.Commence(u"a/p")) {
    FResultat += ALecture.Format.mid(Debut + (ApresMidi ? 2 : 0), 1);
    ALecture.Position += 2;
    ALecture.Horloge12Heures = true;
  } else if (ALecture.Commence(u"ampm")) {
    FResultat += ApresMidi ? FReglages.TimePMString : FReglages.TimeAMString;
    ALecture.Position += 3;
    ALecture.Horloge12Heures = true;
  } else if (ALecture.Commence(u"aaaa")) {
    // The four-letter form is tested before aaa, which is its prefix and would otherwise match
    // first.
    Nom(FReglages.LongDayNames, FJourSemaine);
    ALecture.Position += 3;
  } else if (ALecture.Commence(u"aaa")) {
    Nom(FReglages.ShortDayNames, FJourSemaine);
    ALecture.Position += 2;
  } else {
    FResultat += ADebut;
  }
}

// Quoted text runs to the same quote or to the end of the format.
void TFormateurDate::AjouterTexte(TLecture& ALecture, QChar AGuillemet) {
  const qsizetype LFin = ALecture.Format.indexOf(AGuillemet, ALecture.Position);
  const qsizetype Longueur = (LFin < 0 ? ALecture.Format.size() : LFin) - ALecture.Position;
  FResultat += ALecture.Format.mid(ALecture.Position, Longueur);
  // Steps over the closing quote if there is one; an unclosed text leaves Position exactly at the
  // end.
  ALecture.Position += Longueur + (LFin < 0 ? 0 : 1);
}

}  // namespace

QString FormatDateTime(const QString& AFormat, TDateTime AValeur, const TFormatSettings& AReglages) {
  return TFormateurDate(AValeur, AReglages).Formater(AFormat);
}

QString FormatDateTime(const QString& AFormat, TDateTime AValeur) {
  return FormatDateTime(AFormat, AValeur, FormatSettings);
}

QString DateToStr(TDateTime AValeur, const TFormatSettings& AReglages) {
  return FormatDateTime(AReglages.ShortDateFormat, AValeur, AReglages);
}

QString DateToStr(TDateTime AValeur) { return DateToStr(AValeur, FormatSettings); }

QString TimeToStr(TDateTime AValeur, const TFormatSettings& AReglages) {
  return FormatDateTime(AReglages.LongTimeFormat, AValeur, AReglages);
}

QString TimeToStr(TDateTime AValeur) { return TimeToStr(AValeur, FormatSettings); }

QString DateTimeToStr(TDateTime AValeur, const TFormatSettings& AReglages) {
  // The empty format selects c in Formater.
  return FormatDateTime(QString(), AValeur, AReglages);
}

QString DateTimeToStr(TDateTime AValeur) { return DateTimeToStr(AValeur, FormatSettings); }

// ---------------------------------------------------------------------------------------------------------
// StrToDate, StrToDateTime

namespace {

enum class TOrdreDate { MJA, JMA, AMJ };

// The first of d, m, y (or e) in the short date format decides the order.
TOrdreDate OrdreDate(const QString& AFormat) {
  for (const QChar Car : AFormat) {
    switch (Car.toUpper().unicode()) {
    case u'E':
    case u'Y': return TOrdreDate::AMJ;
    case u'M': return TOrdreDate::MJA;
    case u'D': return TOrdreDate::JMA;
    default: break;
    }
  }
  return TOrdreDate::MJA;
}

// A cursor over the text, which is held by reference like the settings. A failed read may leave
// the cursor part of the way along, so another interpretation starts with a new object.
class TAnalyseurDate final {
public:
  TAnalyseurDate(const QString& ATexte, const TFormatSettings& AReglages) : FTexte(ATexte), FReglages(AReglages) {}

  bool Fini() const { return FPosition >= FTexte.size(); }
  bool LireDate(TDateTime& ADate);
  bool LireHeure(TDateTime& AHeure);

private:
  void Blancs() {
    while (FPosition < FTexte.size() && FTexte[FPosition] == u' ')
      ++FPosition;
  }

  bool Caractere(QChar ACar) {
    // Spaces before the character are skipped, and stay skipped even when it does not match.
    Blancs();
    if (FPosition >= FTexte.size() || FTexte[FPosition] != ACar) return false;
    ++FPosition;
    return true;
  }

  bool Chaine(const QString& AChaine) {
    // An empty marker would match anywhere, and a language without an AM text would turn every
    // hour into a morning one.
    if (AChaine.isEmpty()) return false;
    Blancs();
    if (FTexte.mid(FPosition, AChaine.size()).compare(AChaine, Qt::CaseInsensitive) != 0) return false;
    FPosition += AChaine.size();
    return true;
  }

  // At most four digits are taken, as the RTL; ALongueur is how many.
  bool Nombre(Word& ANombre, qsizetype& ALongueur) {
    Blancs();
    const qsizetype Debut = FPosition;
    int LNombre = 0;
    // The bound is on the value, not on the length: 12345 stops at 1234 and leaves the 5, while
    // leading zeros do not count towards it. The value cannot pass 9999, which fits a Word.
    while (FPosition < FTexte.size() && LNombre < 1000 && FTexte[FPosition] >= u'0' && FTexte[FPosition] <= u'9')
      LNombre = LNombre * 10 + (FTexte[FPosition++].unicode() - u'0');
    ALongueur = FPosition - Debut;
    ANombre = static_cast<Word>(LNombre);
    return ALongueur > 0;
  }

  bool Nombre(Word& ANombre) {
    qsizetype Longueur;
    return Nombre(ANombre, Longueur);
  }

  // -1 when no marker, else the hour that 12 am/pm stands for.
  int Meridien() {
    // AM and PM are accepted after the markers of the settings, whatever the language.
    if (Chaine(FReglages.TimeAMString) || Chaine(u"AM"_s)) return 0;
    if (Chaine(FReglages.TimePMString) || Chaine(u"PM"_s)) return 12;
    return -1;
  }

  int AnneeSurDeuxChiffres(int AAnnee) const;

  const QString& FTexte;
  const TFormatSettings& FReglages;
  qsizetype FPosition = 0;
};

// Puts the year in the hundred years that start TwoDigitYearCenturyWindow years before the current
// one. In 2024 with a window of 50 the base is 1974: 80 becomes 1980, and 24 first becomes 1924,
// then 2024. A window of 0 keeps the century of the current year.
int TAnalyseurDate::AnneeSurDeuxChiffres(int AAnnee) const {
  Word AnneeCourante, Mois, Jour;
  DecodeDate(Date(), AnneeCourante, Mois, Jour);
  const int LBase = AnneeCourante - FReglages.TwoDigitYearCenturyWindow;
  AAnnee += LBase / 100 * 100;
  if (FReglages.TwoDigitYearCenturyWindow > 0 && AAnnee < LBase) AAnnee += 100;
  return AAnnee;
}

// Reads two or three numbers in the order of the short date format and leaves the cursor after the
// date, where a time may follow. ADate is written when the date is valid, not otherwise.
bool TAnalyseurDate::LireDate(TDateTime& ADate) {
  Word N1, N2, N3;
  qsizetype L1, L2, L3;
  if (!(Nombre(N1, L1) && Caractere(FReglages.DateSeparator) && Nombre(N2, L2))) return false;
  const TOrdreDate LOrdre = OrdreDate(FReglages.ShortDateFormat);
  int Annee = 0, Mois = 0, Jour = 0;
  if (Caractere(FReglages.DateSeparator)) {
    if (!Nombre(N3, L3)) return false;
    switch (LOrdre) {
    case TOrdreDate::MJA:
      Mois = N1;
      Jour = N2;
      break;
    case TOrdreDate::JMA:
      Mois = N2;
      Jour = N1;
      break;
    case TOrdreDate::AMJ:
      Mois = N2;
      Jour = N3;
      break;
    }
    const bool AnneeDAbord = LOrdre == TOrdreDate::AMJ;
    Annee = AnneeDAbord ? N1 : N3;
    // The number of digits typed decides, not the value: 24 is given a century, whereas 024 is the
    // year 24.
    if ((AnneeDAbord ? L1 : L3) <= 2) Annee = AnneeSurDeuxChiffres(Annee);
  } else {
    Word AnneeCourante, MoisCourant, JourCourant;
    DecodeDate(Date(), AnneeCourante, MoisCourant, JourCourant);
    Annee = AnneeCourante;
    const bool JourDAbord = LOrdre == TOrdreDate::JMA;
    // With two numbers the current year is assumed. The year-first order has no year to read here,
    // so it takes month then day, like the month-first one.
    Jour = JourDAbord ? N1 : N2;
    Mois = JourDAbord ? N2 : N1;
  }
  Caractere(u'.');
  // Passes trailing spaces so that Fini can see the end of the text.
  Blancs();
  return Annee <= 9999 &&
         TryEncodeDate(static_cast<Word>(Annee), static_cast<Word>(Mois), static_cast<Word>(Jour), ADate);
}

// h[:n[:s[<decimal separator>ms]]], with an am/pm marker before or after.
bool TAnalyseurDate::LireHeure(TDateTime& AHeure) {
  int LBase = Meridien();
  Word LHeure, LMinute = 0, LSeconde = 0, Milliseconde = 0;
  if (!Nombre(LHeure)) return false;
  if (Caractere(FReglages.TimeSeparator)) {
    if (!Nombre(LMinute)) return false;
    if (Caractere(FReglages.TimeSeparator)) {
      if (!Nombre(LSeconde)) return false;
      if (Caractere(FReglages.DecimalSeparator) && !Nombre(Milliseconde)) return false;
    }
  }
  if (LBase < 0) LBase = Meridien();
  if (LBase >= 0) {
    // With a marker the hour runs from 1 to 12. The modulo then brings 12 to 0 before the base is
    // added: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
    if (LHeure == 0 || LHeure > 12) return false;
    LHeure = static_cast<Word>(LHeure % 12 + LBase);
  }
  Blancs();
  return TryEncodeTime(LHeure, LMinute, LSeconde, Milliseconde, AHeure);
}

}  // namespace

// The date may be valid and the text still refused for what follows it; AValeur has then already
// been written and means nothing.
bool TryStrToDate(const QString& ATexte, TDateTime& AValeur, const TFormatSettings& AReglages) {
  TAnalyseurDate Analyseur(ATexte, AReglages);
  return Analyseur.LireDate(AValeur) && Analyseur.Fini();
}

bool TryStrToDate(const QString& ATexte, TDateTime& AValeur) { return TryStrToDate(ATexte, AValeur, FormatSettings); }

TDateTime StrToDate(const QString& ATexte, const TFormatSettings& AReglages) {
  TDateTime LResultat;
  if (!TryStrToDate(ATexte, LResultat, AReglages)) throw EConvertError(SInvalidDate, {ATexte});
  return LResultat;
}

TDateTime StrToDate(const QString& ATexte) { return StrToDate(ATexte, FormatSettings); }

// A date optionally followed by a time, or a time alone (on 1899-12-30).
bool TryStrToDateTime(const QString& ATexte, TDateTime& AValeur, const TFormatSettings& AReglages) {
  TAnalyseurDate Analyseur(ATexte, AReglages);
  TDateTime LDate;
  TDateTime LHeure;
  // The date reading is tried first, so it wins when both separators are the same character and
  // the text would suit either.
  if (Analyseur.LireDate(LDate) && (Analyseur.Fini() || (Analyseur.LireHeure(LHeure) && Analyseur.Fini()))) {
    AValeur = Composer(LDate.Valeur(), LHeure.Valeur());
    return true;
  }
  // Starts again from the first character, since the failed date reading has moved the other
  // cursor.
  TAnalyseurDate HeureSeule(ATexte, AReglages);
  if (!(HeureSeule.LireHeure(LHeure) && HeureSeule.Fini())) return false;
  AValeur = LHeure;
  return true;
}

bool TryStrToDateTime(const QString& ATexte, TDateTime& AValeur) {
  return TryStrToDateTime(ATexte, AValeur, FormatSettings);
}

bool TryStrToTime(const QString& ATexte, TDateTime& AValeur, const TFormatSettings& AReglages) {
  TAnalyseurDate Analyseur(ATexte, AReglages);
  return Analyseur.LireHeure(AValeur) && Analyseur.Fini();
}

bool TryStrToTime(const QString& ATexte, TDateTime& AValeur) { return TryStrToTime(ATexte, AValeur, FormatSettings); }

TDateTime StrToDateTime(const QString& ATexte, const TFormatSettings& AReglages) {
  TDateTime LResultat;
  if (!TryStrToDateTime(ATexte, LResultat, AReglages)) throw EConvertError(SInvalidDateTime, {ATexte});
  return LResultat;
}

TDateTime StrToDateTime(const QString& ATexte) { return StrToDateTime(ATexte, FormatSettings); }

// ---------------------------------------------------------------------------------------------------------
// Local time and UTC, through the C library and TZ

namespace {

struct TDecalage {
  // Seconds to add to UTC to get local time, positive east of Greenwich.
  Int64 Secondes;
  bool HeureDEte;
};

TDecalage DecalageA(Int64 ASecondesUTC) {
  const std::time_t LInstant = static_cast<std::time_t>(ASecondesUTC);
  std::tm LLocal{};
  localtime_r(&LInstant, &LLocal);
  // A negative tm_isdst means that the C library does not know; it counts as standard time.
  return {LLocal.tm_gmtoff, LLocal.tm_isdst > 0};
}

// Milliseconds from 1970-01-01 of the wall clock, read as if it were UTC.
Int64 MillisecondesUnix(TDateTime AValeur) {
  // Removes both origins in turn: DateDelta days bring the count to 1899-12-30, and EpoqueUnixMs
  // brings it to 1970.
  return DateTimeToMilliseconds(AValeur) - (Int64{DateDelta} * MSecsPerDay + EpoqueUnixMs);
}

}  // namespace

TDateTime UTCToLocal(TDateTime AUniverselle) {
  // The floor matters before 1970: -500 ms belongs to second -1, and its offset is looked up
  // there.
  const Int64 LSecondes = DivisionPlancher(MillisecondesUnix(AUniverselle), MSecsPerSec);
  return IncMillisecond(AUniverselle, DecalageA(LSecondes).Secondes * MSecsPerSec);
}

// The offsets in force a day before and a day after bracket any change of offset; each one that maps the
// wall clock back onto itself is a reading of it.
TDateTime LocalToUTC(TDateTime ALocale) {
  const Int64 Mur = DivisionPlancher(MillisecondesUnix(ALocale), MSecsPerSec);
  bool Trouve = false;
  TDecalage Retenu{};
  for (const Int64 Ecart : {-Int64{SecsPerDay}, Int64{SecsPerDay}}) {
    // The wall clock stands in for UTC here; the error is the zone offset, less than the day added
    // or removed, so the sample stays on its side of the change.
    const TDecalage Candidat = DecalageA(Mur + Ecart);
    const TDecalage Reel = DecalageA(Mur - Candidat.Secondes);
    if (Reel.Secondes != Candidat.Secondes) continue;
    // When clocks go back, a repeated time has two valid readings; the standard-time one replaces
    // the summer one, whichever came first.
    if (!Trouve || (Retenu.HeureDEte && !Reel.HeureDEte)) Retenu = Reel;
    Trouve = true;
  }
  if (!Trouve) throw ELocalTimeInvalid(SLocalTimeInvalid, {DateTimeToStr(ALocale)});
  return IncMillisecond(ALocale, -Retenu.Secondes * MSecsPerSec);
}

Int64 DateTimeToUnix(TDateTime AValeur, bool AEntreeUTC) {
  // A local input can raise ELocalTimeInvalid, through LocalToUTC.
  return MillisecondesUnix(AEntreeUTC ? AValeur : LocalToUTC(AValeur)) / MSecsPerSec;
}

TDateTime UnixToDateTime(Int64 ASecondes, bool ARetourUTC) {
  // For -1 the floored day is -1 and the remainder 86399, which gives 1969-12-31 at 23:59:59.
  const Int64 Jours = DivisionPlancher(ASecondes, SecsPerDay);
  const Int64 Reste = ASecondes - Jours * SecsPerDay;
  const TDateTime LUTC = Composer(static_cast<double>(UnixDateDelta + Jours), static_cast<double>(Reste) / SecsPerDay);
  return ARetourUTC ? LUTC : UTCToLocal(LUTC);
}
