/*
 * Turns times of day and counts of minutes or hundredths of an hour into text, and minutes into
 * hundredths. The conversions work on the absolute value widened to 64 bits, then put the sign
 * back, so rounding is symmetrical around zero. Units and separators come from function-local
 * strings returned by reference: a caller that changes one changes the later texts that use it.
 */
#include "noyau/dates/Heures.h"

#include "plateforme/DateHeure.h"
#include "plateforme/FormatSettings.h"

#include <cstdlib>

QString& CaractereHeure() {
  static QString Valeur = u"h"_s;
  return Valeur;
}

QString& SeparateurCentiemes() {
  static QString Valeur = QString(FormatSettings.DecimalSeparator);
  return Valeur;
}

QString& ChaineMinute() {
  static QString Valeur = u"mn"_s;
  return Valeur;
}

QString& CaractereSeconde() {
  static QString Valeur = u"s"_s;
  return Valeur;
}

namespace {

// Pads but does not cut: 5 gives "05", 123 stays "123".
QString DeuxChiffres(Int64 AValeur) { return QString::number(AValeur).rightJustified(2, u'0'); }

QString AvecSigne(bool ANegatif, const QString& ATexte) { return ANegatif ? u'-' + ATexte : ATexte; }

// Groups of three digits from the right, each after a blank, the leftmost one unpadded.
QString GrouperMilliers(Int64 AValeur) {
  // 1234567 gives " 567", then " 234" before it, then the remaining 1 in front: "1 234 567". The
  // value must not be negative.
  QString Texte;
  for (; AValeur >= 1000; AValeur /= 1000)
    Texte.prepend(u' ' + QString::number(AValeur % 1000).rightJustified(3, u'0'));
  return QString::number(AValeur) + Texte;
}

}  // namespace

QString TCustomTime::HeureEnChaine(Integer AHeureCentieme, bool AEnCentiemes, bool AFormat, const QString& ACarSepar) {
  QString Separateur;
  if (AFormat) Separateur = AEnCentiemes ? SeparateurCentiemes() : (ACarSepar.isEmpty() ? CaractereHeure() : ACarSepar);
  const Int64 V = std::llabs(Int64{AHeureCentieme});
  const Int64 Reste = V % 100;
  // 99 hundredths give 5990 / 100 = 59, so rounding does not reach 60 minutes and needs no carry
  // into the hours.
  const Int64 Suite = AEnCentiemes ? Reste : (Reste * 60 + 50) / 100;
  return AvecSigne(AHeureCentieme < 0, QString::number(V / 100) + Separateur + DeuxChiffres(Suite));
}

QString TCustomTime::MinuteToString(Integer AMinutes, bool AAvecSepMilliers) {
  const Int64 M = std::llabs(Int64{AMinutes});
  const QString Heures = AAvecSepMilliers ? GrouperMilliers(M / 60) : QString::number(M / 60);
  return AvecSigne(AMinutes < 0, Heures + CaractereHeure() + DeuxChiffres(M % 60));
}

Integer TCustomTime::MinuteToCentihour(Integer AMinutes) {
  const Int64 M = std::llabs(Int64{AMinutes});
  // 125 minutes give (500 + 30) / 60 = 8 plus 200, so 208; 59 minutes give 98, without a carry.
  const Int64 C = (M % 60 * 100 + 30) / 60 + M / 60 * 100;
  return static_cast<Integer>(AMinutes < 0 ? -C : C);
}

QString TCustomTime::CentihourToString(Integer ACentihours, bool AMinimiser) {
  const Int64 C = std::llabs(Int64{ACentihours});
  const Int64 Reste = C % 100;
  QString Texte = QString::number(C / 100);
  if (!(AMinimiser && Reste == 0)) Texte += SeparateurCentiemes();
  if (Reste >= 10)
    Texte += AMinimiser && Reste % 10 == 0 ? QString::number(Reste / 10) : QString::number(Reste);
  else if (!(AMinimiser && Reste == 0))
    Texte += u'0' + QString::number(Reste);
  return AvecSigne(ACentihours < 0, Texte);
}

QString TCustomTime::FormatHeure(TDateTime AHeure) {
  Word Heure, Minute, Seconde, Milli;
  // Seconds are dropped, not rounded.
  DecodeTime(AHeure, Heure, Minute, Seconde, Milli);
  return DeuxChiffres(Heure) + CaractereHeure() + DeuxChiffres(Minute);
}
