#pragma once
// Times of day and hour counts as French text: ‘9h05’, ‘9,50’, ‘10 000h00’.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

class TDateTime;

// Display characters, set when first read (the decimal separator from the locale settings at that time),
// then read by every text of times and durations; the duration tool takes its units from them.
QString& CaractereHeure();       // "h", between hours and minutes
QString& SeparateurCentiemes();  // between hours and hundredths
QString& ChaineMinute();         // "mn", after minutes in long forms
QString& CaractereSeconde();     // "s", after seconds in long forms

class TCustomTime final : public TClasseNonInstanciable {
public:
  enum class TypeFormatHeure : Byte { FH_HeuresMinutesSecondes, FH_HeuresMinutes, FH_CentiemesHeures };

  // Hundredths of an hour as hours, separator and two digits of hundredths (AEnCentiemes) or of minutes
  // rounded halves up. Without AFormat no separator; CarSepar empty means CaractereHeure.
  static QString HeureEnChaine(Integer AHeureCentieme, bool AEnCentiemes, bool AFormat, const QString& ACarSepar);
  // With AAvecSepMilliers the hours are grouped by three with a blank.
  static QString MinuteToString(Integer AMinutes, bool AAvecSepMilliers);
  static Integer MinuteToCentihour(Integer AMinutes);
  // AMinimiser drops zero hundredths and a trailing zero: ‘1,5’, "1", ‘1,05’.
  static QString CentihourToString(Integer ACentihours, bool AMinimiser);
  // "hh" CaractereHeure "nn": ‘09h05’.
  static QString FormatHeure(TDateTime AHeure);
};
