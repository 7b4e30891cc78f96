#pragma once
// Durations as numbers in the locale's settings: decimal hours (‘1,50’), hours and hundredths where each
// whole minute is the nearest hundredth (‘1,05’ is 1 h 03), and counts of sequences or of places.

#include "objets/durees/FormateurDuree.h"

class TFormateurDureeEnNombreDecimalDHeures : public TCustomFormateurDuree {
public:
  // Reading drops every ASeparateurMilliers before taking the number.
  explicit TFormateurDureeEnNombreDecimalDHeures(const QString& ASeparateurMilliers);

  QString DureeEnChaine(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

private:
  QString FSeparateurMilliers;
};

class TFormateurDureeEnHeuresEtCentiemes : public TFormateurDureeEnNombreDecimalDHeures {
public:
  using TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures;

  QString DureeEnChaine(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;
};

// Whole hundredths without trailing zeros: ‘1,5’, "1", ‘1,05’.
class TFormateurDureeEnHeuresEtCentiemesMinimise final : public TFormateurDureeEnHeuresEtCentiemes {
public:
  using TFormateurDureeEnHeuresEtCentiemes::TFormateurDureeEnHeuresEtCentiemes;

  QString DureeEnChaine(TypeDuree ADuree) const override;
};

// Until its length is set (0) the formatter writes nothing and refuses every text.
class TFormateurDureeEnSequences final : public TCustomFormateurDuree {
public:
  QString DureeEnChaine(TypeDuree ADuree) const override;
  // Rounded to whole minutes, ties to even.
  IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

  Cardinal GetDureeSequence() const { return FDureeSequence; }
  void SetDureeSequence(Cardinal AMinutes) { FDureeSequence = AMinutes; }

private:
  Cardinal FDureeSequence = 0;  // minutes in one sequence
};

// A place lasts DureePlace x NombrePlace minutes; until both are set the formatter writes nothing and
// refuses every text.
class TFormateurDureeEnPlaces final : public TCustomFormateurDuree {
public:
  QString DureeEnChaine(TypeDuree ADuree) const override;
  IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;

  Integer GetDureePlace() const { return FDureePlace; }
  void SetDureePlace(Integer AMinutes) { FDureePlace = AMinutes; }
  Integer GetNombrePlace() const { return FNombrePlace; }
  void SetNombrePlace(Integer ANombre) { FNombrePlace = ANombre; }

private:
  Integer FDureePlace = 0;
  Integer FNombrePlace = 0;
};
