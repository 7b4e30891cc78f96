/*
 * Tests and orders closed date-time intervals, and ranks arrays of them for sorted sets. Array
 * comparison sorts copies with the same interval comparison that then decides position by
 * position, so the order in which the caller filled the arrays has no effect.
 */
#include "noyau/dates/IntervalleDateTime.h"

#include "noyau/conteneurs/Comparaisons.h"
#include "noyau/conteneurs/GenericsEnsemble.h"

#include <algorithm>

namespace {

Integer ComparerIntervalles(const TypeIntervalDateTime& A, const TypeIntervalDateTime& B) {
  Integer Resultat = 0;
  // A true return means that the starts settle the order; otherwise the ends decide.
  if (ComparerReelsOrdreTotal(A.DateDebut.Valeur(), B.DateDebut.Valeur(), Resultat)) return Resultat;
  ComparerReelsOrdreTotal(A.DateFin.Valeur(), B.DateFin.Valeur(), Resultat);
  return Resultat;
}

// Taken by value, so the caller's array keeps its order.
TIntervalDatetimeDynArray Ordonne(TIntervalDatetimeDynArray ATableau) {
  std::sort(ATableau.begin(), ATableau.end(),
            [](const TypeIntervalDateTime& A, const TypeIntervalDateTime& B) { return ComparerIntervalles(A, B) < 0; });
  return ATableau;
}

}  // namespace

TypeIntervalDateTime TypeIntervalDateTime::Create(TDateTime ADateDebut, TDateTime ADateFin) {
  return {ADateDebut, ADateFin};
}

bool TypeIntervalDateTime::Contient(TDateTime ADate) const {
  // Raw values are compared here, without the millisecond tolerance of Inclut.
  return DateDebut.Valeur() <= ADate.Valeur() && ADate.Valeur() <= DateFin.Valeur();
}

bool TypeIntervalDateTime::Inclut(const TypeIntervalDateTime& ALIntervalle) const {
  return !(CompareDateTime(DateDebut, ALIntervalle.DateDebut) == GreaterThanValue ||
           CompareDateTime(DateFin, ALIntervalle.DateFin) == LessThanValue);
}

bool operator<(const TypeIntervalDateTime& X, const TypeIntervalDateTime& Y) {
  return X.DateDebut.Valeur() < Y.DateDebut.Valeur() ||
         (X.DateDebut.Valeur() == Y.DateDebut.Valeur() && X.DateFin.Valeur() < Y.DateFin.Valeur());
}

Integer TCompareIntervalDateTimeDynArray::Compare(const TIntervalDatetimeDynArray& ALeft,
                                                  const TIntervalDatetimeDynArray& ARight) const {
  // Settled before the direction is looked at, so empty arrays stay last in descending order too.
  if (ALeft.isEmpty() || ARight.isEmpty()) return ALeft.isEmpty() == ARight.isEmpty() ? 0 : (ALeft.isEmpty() ? 1 : -1);
  const TIntervalDatetimeDynArray Gauche = Ordonne(ALeft);
  const TIntervalDatetimeDynArray Droite = Ordonne(ARight);
  const qsizetype Nombre = std::min(Gauche.size(), Droite.size());
  for (qsizetype I = 0; I < Nombre; ++I) {
    // Descending order swaps the operands only; both arrays remain sorted ascending.
    const Integer Resultat = FDecroissant ? ComparerIntervalles(Droite[I], Gauche[I])
                                          : ComparerIntervalles(Gauche[I], Droite[I]);
    if (Resultat != 0) return Resultat;
  }
  // Lengths are not compared: an array equal to the beginning of the other gives 0.
  return 0;
}

void InstallerComparateurIntervalles() {
  TypeEnsemble<TIntervalDatetimeDynArray>::DefinirComparateur(
      [Comparateur = TCompareIntervalDateTimeDynArray(false)](const TIntervalDatetimeDynArray& A,
                                                              const TIntervalDatetimeDynArray& B) {
        return Comparateur.Compare(A, B);
      });
}
