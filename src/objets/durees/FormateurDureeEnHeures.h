#pragma once
// Durations as hours and minutes (‘1 234h05’), or hours, minutes and seconds (‘1h 05mn 09s’).

#include "objets/durees/FormateurDuree.h"

class TFormateurDureeEnHeuresEtMinutes final : public TCustomFormateurDuree {
public:
  // An empty minutes unit makes a bare number read as minutes: ‘1h30’, "45".
  TFormateurDureeEnHeuresEtMinutes(const QString& AUniteHeures, const QString& AUniteMinutes,
                                   const QString& ASeparateurMilliers);

  QString DureeEnChaine(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

private:
  QString FUniteHeures;
  QString FUniteMinutes;
  QString FSeparateurMilliers;
  QString FMasqueUnites;
  QString FMasqueSeparateurMilliers;
};

class TFormateurDureeEnHeuresEtMinutesEtSecondes final : public TCustomFormateurDuree {
public:
  TFormateurDureeEnHeuresEtMinutesEtSecondes(const QString& AUniteHeures, const QString& AUniteMinutes,
                                             const QString& AUniteSecondes, const QString& ASeparateurMilliers);

  QString DureeEnChaine(TypeDuree ADuree) const override;
  // Components come in the order hours, minutes, seconds.
  IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

private:
  QString FUniteHeures;
  QString FUniteMinutes;
  QString FUniteSecondes;
  QString FSeparateurMilliers;
  QString FMasqueUnites;
  QString FMasqueSeparateurMilliers;
};
