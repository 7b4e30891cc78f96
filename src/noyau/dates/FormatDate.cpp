/*
 * Writes dates, periods, times and accumulated durations as text, and splits a typed date into its
 * parts. Masks, display patterns and parsing all take the order of the parts from OrdreDate and
 * the separator from the global FormatSettings, so what is shown and what is read back agree.
 * FormaterPeriode builds on FormaterDate, which starts from the display pattern of
 * GetMasquesSaisieDate and appends the time from FormaterHeureLocale. LireFormatDateLocale derives
 * the short format and separator from the environment.
 */
#include "noyau/dates/FormatDate.h"

#include "noyau/dates/Heures.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/Nombres.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

inline constexpr TChaineRessource DateFormat_RS_ALHeure{u"à", u"DateFormat_RS_ALHeure"};
inline constexpr TChaineRessource DateFormat_RS_DuAu{u"du %s au %s", u"DateFormat_RS_DuAu"};
inline constexpr TChaineRessource DateFormat_RS_EntreLesHeures{u"%s de %s à %s", u"DateFormat_RS_EntreLesHeures"};

namespace {

using enum TypeElementDateTimeFormat;

enum class TypeOrdreDate : Byte { AnneeMoisJour, JourMoisAnnee, MoisJourAnnee };

// The order of the year, month and day letters in the locale's short date format.
TypeOrdreDate OrdreDate() {
  // Upper case makes the search independent of how the format writes its letters, such as
  // "dd/MM/yyyy".
  const QString Format = FormatSettings.ShortDateFormat.toUpper();
  const qsizetype J = Format.indexOf(u'D');
  const qsizetype M = Format.indexOf(u'M');
  const qsizetype A = Format.indexOf(u'Y');
  if (A < M && M < J) return TypeOrdreDate::AnneeMoisJour;
  if (J < M && M < A) return TypeOrdreDate::JourMoisAnnee;
  // Also the fallback for an order that neither test above matches.
  return TypeOrdreDate::MoisJourAnnee;
}

// The part of AChaine from APosition to the next date separator, read as a 16-bit number (0 when it is
// not one); APosition moves after that separator, or to the end.
bool LirePartie(const QString& AChaine, qsizetype& APosition, Word& AValeur) {
  qsizetype Fin = AChaine.indexOf(FormatSettings.DateSeparator, APosition);
  if (Fin < 0) Fin = AChaine.size();
  // After the last part APosition is one past the size, so a further call reads nothing and leaves
  // AValeur as the caller set it.
  const bool Lu = APosition <= AChaine.size() && TryChaineVersMot(AChaine.mid(APosition, Fin - APosition), AValeur);
  APosition = Fin + 1;
  return Lu;
}

// The locale that the C library takes for dates; empty where none is chosen.
QString NomLocaleDates() {
  for (const char* Variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const QString Nom = qEnvironmentVariable(Variable);
    // An empty variable counts as unset. The first one with a value decides alone: with LC_ALL=C
    // the result is empty even if LANG names a locale.
    if (Nom.isEmpty()) continue;
    return Nom == u"C"_s || Nom.startsWith(u"C."_s) || Nom == u"POSIX"_s ? QString() : Nom;
  }
  return QString();
}

}  // namespace

void LireFormatDateLocale(TFormatSettings& ASettings) {
  const QString Nom = NomLocaleDates();
  if (Nom.isEmpty()) {
    // Format and separator are taken together so that they match; the other settings stay as they
    // are.
    const TFormatSettings Francais = TFormatSettings::Francais();
    ASettings.ShortDateFormat = Francais.ShortDateFormat;
    ASettings.DateSeparator = Francais.DateSeparator;
    return;
  }
  const QString Format = QLocale(Nom).dateFormat(QLocale::ShortFormat);
  ASettings.ShortDateFormat = Format;
  // The first character that is not a letter serves as separator, "/" in "dd/MM/yyyy". A format
  // made of letters alone leaves the previous separator in place.
  const auto Separateur = std::find_if(Format.begin(), Format.end(), [](QChar C) { return !C.isLetter(); });
  if (Separateur != Format.end()) ASettings.DateSeparator = *Separateur;
}

void GetMasquesSaisieDate(QString& AFormatAffichage, QString& AMasqueSaisie, QString& ADateVide) {
  const QString Sep(FormatSettings.DateSeparator);
  switch (OrdreDate()) {
  case TypeOrdreDate::AnneeMoisJour:
    AFormatAffichage = Format(u"yyyy%smm%sdd"_s, {Sep, Sep});
    // With "/" the mask reads !0000\/90\/90;1;0, the backslash standing before each separator.
    AMasqueSaisie = Format(u"!0000\\%s90\\%s90;1;0"_s, {Sep, Sep});
    ADateVide = Format(u"0000%s00%s00"_s, {Sep, Sep});
    return;
  case TypeOrdreDate::JourMoisAnnee: AFormatAffichage = Format(u"dd%smm%syyyy"_s, {Sep, Sep}); break;
  case TypeOrdreDate::MoisJourAnnee: AFormatAffichage = Format(u"mm%sdd%syyyy"_s, {Sep, Sep}); break;
  }
  // Shared by the day-first and month-first orders, whose parts have the same widths; only the
  // display pattern differs.
  AMasqueSaisie = Format(u"!90\\%s90\\%s0000;1;0"_s, {Sep, Sep});
  ADateVide = Format(u"00%s00%s0000"_s, {Sep, Sep});
}

QString FormaterDate(TDateTime ADate, TypeDateTimeFormat AFormat) {
  QString Motif, Masque, Vide;
  // Only the pattern is used here; the mask and the empty date are discarded.
  GetMasquesSaisieDate(Motif, Masque, Vide);
  if (AFormat.Contient(dfPrefixeNomJour))
    Motif.prepend(u"ddd "_s);
  else if (AFormat.Contient(dfPrefixeNomJourLong))
    Motif.prepend(u"dddd "_s);
  const QString Sep(FormatSettings.DateSeparator);
  if (AFormat.Contient(dfAnnee2Digits)) {
    // The pattern holds "yyyy" in each of the three orders, so the search succeeds. This flag wins
    // if the 4-digit one is set as well.
    Motif.replace(Motif.indexOf(u"yyyy"_s), 4, u"yy"_s);
  } else if (!AFormat.Contient(dfAnnee4Digits)) {
    // With neither year flag the year goes along with the separator next to it: "dd/mm/yyyy"
    // becomes "dd/mm", and "yyyy/mm/dd", caught by the second search, becomes "mm/dd".
    qsizetype Position = Motif.indexOf(Sep + u"yyyy"_s);
    if (Position < 0) Position = Motif.indexOf(u"yyyy"_s + Sep);
    if (Position >= 0) Motif.remove(Position, 4 + Sep.size());
  }
  QString Texte = FormatDateTime(Motif, ADate);
  // Either flag adds the time; FormaterHeureLocale then decides on the seconds.
  if (AFormat.Contient(dfAvecHeures) || AFormat.Contient(dfAvecSecondes))
    Texte = Format(u"%s %s %s"_s, {Texte, QString(DateFormat_RS_ALHeure), FormaterHeureLocale(ADate, AFormat)});
  return Texte;
}

QString FormaterPeriode(TDateTime ADebut, TDateTime AFin, TypeDateTimeFormat AFormat) {
  // The whole part of the value is the day and the fraction the time, so this compares days only.
  if (std::trunc(ADebut.Valeur()) != std::trunc(AFin.Valeur()))
    return Format(DateFormat_RS_DuAu, {FormaterDate(ADebut, AFormat), FormaterDate(AFin, AFormat)});
  if (AFormat.Contient(dfAvecHeures) && ADebut != AFin) {
    // The date is written once and both times follow it. Without this removal FormaterDate would
    // append the start time to the date as well.
    TypeDateTimeFormat SansHeures = AFormat;
    SansHeures.Exclude(dfAvecHeures);
    return Format(DateFormat_RS_EntreLesHeures, {FormaterDate(ADebut, SansHeures), FormaterHeureLocale(ADebut, AFormat),
                                                 FormaterHeureLocale(AFin, AFormat)});
  }
  // Reached on a single day when hours are not wanted or both moments are equal.
  return FormaterDate(ADebut, AFormat);
}

QString FormaterHeureLocale(TDateTime AHeure, TypeDateTimeFormat AFormat) {
  // Minutes are "nn" because "mm" stands for the month in these patterns.
  const QString Motif = AFormat.Contient(dfAvecSecondes) ? u"hh:nn:ss"_s : u"hh:nn"_s;
  // The invariant settings keep the time independent of the global ones.
  return FormatDateTime(Motif, AHeure, TFormatSettings::Invariant());
}

QString DureeEnChaineHeuresCumulees(TDateTime ADuree, TypeDateTimeFormat AFormat) {
  Word Heures, Minutes, Secondes, Millisecondes;
  DecodeTime(TDateTime(ADuree.Valeur() - std::trunc(ADuree.Valeur())), Heures, Minutes, Secondes, Millisecondes);
  // Whole days count as 24 hours each: 1.5 gives 24 + 12 = 36 hours and 00 minutes.
  const Int64 Total = static_cast<Int64>(std::trunc(ADuree.Valeur())) * 24 + Heures;
  if (!AFormat.Contient(dfAvecSecondes)) return Format(u"%.2d%s%.2d"_s, {Total, CaractereHeure(), int{Minutes}});
  return Format(u"%.2d%s%.2d%s%.2d%s"_s,
                {Total, CaractereHeure(), int{Minutes}, ChaineMinute(), int{Secondes}, CaractereSeconde()});
}

bool DecomposerDateSaisie(const QString& AChaine, Word& AAnnee, Word& AMois, Word& AJour) {
  qsizetype Position = 0;
  Word Premier = 0;
  Word Deuxieme = 0;
  Word Troisieme = 0;
  LirePartie(AChaine, Position, Premier);
  // A first part that is 0, missing or not a number rejects the input before the output parameters
  // are written.
  if (Premier == 0) return false;
  // The third part is read only after a readable second one; parts not read stay 0. In day-first
  // order "12/5" gives day 12, month 5, year 0 and still returns true, so the caller must expect
  // zeros.
  if (LirePartie(AChaine, Position, Deuxieme)) LirePartie(AChaine, Position, Troisieme);
  switch (OrdreDate()) {
  case TypeOrdreDate::AnneeMoisJour: AAnnee = Premier, AMois = Deuxieme, AJour = Troisieme; break;
  case TypeOrdreDate::JourMoisAnnee: AJour = Premier, AMois = Deuxieme, AAnnee = Troisieme; break;
  case TypeOrdreDate::MoisJourAnnee: AMois = Premier, AJour = Deuxieme, AAnnee = Troisieme; break;
  }
  // A missing day becomes 1 and 45 becomes 31, whatever the month.
  AJour = std::clamp<Word>(AJour, 1, 31);
  // Month 0 is kept, so that a missing month stays recognisable; 13 becomes 12.
  if (AMois != 0) AMois = std::clamp<Word>(AMois, 1, 12);
  return true;
}

bool TryChaineVersMot(const QString& AChaine, Word& AValeur) {
  Integer Valeur = 0;
  const bool Lu = TryStrToInt(AChaine, Valeur);
  // AValeur is written on failure too, so no earlier value survives a failed read.
  AValeur = Lu ? static_cast<Word>(Valeur) : 0;
  return Lu;
}
