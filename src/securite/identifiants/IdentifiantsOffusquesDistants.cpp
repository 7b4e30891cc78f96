#include "securite/identifiants/IdentifiantsOffusquesDistants.h"

TCompareOptions VersCompareOptions(TOptionsComparaison AMode) {
  TCompareOptions Resultat;
  if (AMode.testFlag(TOptionComparaison::IgnorerCasse)) Resultat.Include(TCompareOption::coIgnoreCase);
  if (AMode.testFlag(TOptionComparaison::IgnorerAccents)) Resultat.Include(TCompareOption::coIgnoreNonSpace);
  return Resultat;
}

TOptionsComparaison DepuisCompareOptions(TCompareOptions AMode) {
  TOptionsComparaison Resultat;
  if (AMode.Contient(TCompareOption::coIgnoreCase)) Resultat |= TOptionComparaison::IgnorerCasse;
  if (AMode.Contient(TCompareOption::coIgnoreNonSpace)) Resultat |= TOptionComparaison::IgnorerAccents;
  return Resultat;
}
