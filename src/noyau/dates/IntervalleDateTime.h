#pragma once
// A closed interval between two date-times, arrays of them, and the comparer of such arrays.

#include "plateforme/DateHeure.h"

#include <QList>

struct TypeIntervalDateTime {
  TDateTime DateDebut;
  TDateTime DateFin;

  // No check that the start precedes the end.
  static TypeIntervalDateTime Create(TDateTime ADateDebut, TDateTime ADateFin);
  // Both ends belong to the interval.
  bool Contient(TDateTime ADate) const;
  // Within the millisecond, as CompareDateTime: an interval includes itself.
  bool Inclut(const TypeIntervalDateTime& ALIntervalle) const;
  // By start, then by end.
  friend bool operator<(const TypeIntervalDateTime& X, const TypeIntervalDateTime& Y);
};

using TIntervalDatetimeDynArray = QList<TypeIntervalDateTime>;

class TCompareIntervalDateTimeDynArray final {
public:
  explicit TCompareIntervalDateTimeDynArray(bool ADecroissant) : FDecroissant(ADecroissant) {}

  // Both arrays are compared in their order by start then end, position by position over the shorter
  // length; a non-empty array comes before an empty one in either direction.
  Integer Compare(const TIntervalDatetimeDynArray& ALeft, const TIntervalDatetimeDynArray& ARight) const;

private:
  bool FDecroissant;
};

// Gives an ascending TCompareIntervalDateTimeDynArray to the sorted sets of interval arrays; called once at
// start-up. A second call raises ENotSupportedException.
void InstallerComparateurIntervalles();
