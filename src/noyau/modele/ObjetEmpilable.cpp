/*
 * Maintains a singly linked chain by its two ends: items join after the last and leave from the
 * first. Both ends are null together when the queue is empty, and the last item's FSuivant must be
 * null, so an item has to arrive unlinked.
 */
#include "noyau/modele/ObjetEmpilable.h"

void TPileObjetsEmpilables::Empiler(TObjetEmpilable* AObjetEmpilable) {
  if (!AObjetEmpilable) return;
  if (FDernierObjetEmpilable)
    FDernierObjetEmpilable->FSuivant = AObjetEmpilable;
  else
    FPremierObjetEmpilable = AObjetEmpilable;
  FDernierObjetEmpilable = AObjetEmpilable;
}

bool TPileObjetsEmpilables::TryDepiler(TObjetEmpilable*& AObjetEmpilable, const TObjetEmpilable* APasLui) {
  AObjetEmpilable = nullptr;
  if (!FPremierObjetEmpilable || FPremierObjetEmpilable == APasLui) return false;
  AObjetEmpilable = FPremierObjetEmpilable;
  FPremierObjetEmpilable = AObjetEmpilable->FSuivant;
  // The item taken was the only one; a stale tail would make the next Empiler link behind an item
  // that has left.
  if (!FPremierObjetEmpilable) FDernierObjetEmpilable = nullptr;
  AObjetEmpilable->FSuivant = nullptr;
  return true;
}

void TPileObjetsEmpilables::Vider(bool ADetruireObjets) {
  TObjetEmpilable* Objet = ADetruireObjets ? FPremierObjetEmpilable : nullptr;
  // Both ends are cleared before the first Free, so a destructor that looks at the queue finds it
  // empty.
  FPremierObjetEmpilable = nullptr;
  FDernierObjetEmpilable = nullptr;
  while (Objet) {
    // Read before Free, after which the item's link no longer exists.
    TObjetEmpilable* const Suivant = Objet->FSuivant;
    Objet->FSuivant = nullptr;
    Objet->Free();
    Objet = Suivant;
  }
}

void TPileObjetsEmpilables::TransfererDepuis(TPileObjetsEmpilables& APile) {
  if (APile.EstVide()) return;
  if (FDernierObjetEmpilable)
    FDernierObjetEmpilable->FSuivant = APile.FPremierObjetEmpilable;
  else
    FPremierObjetEmpilable = APile.FPremierObjetEmpilable;
  FDernierObjetEmpilable = APile.FDernierObjetEmpilable;
  APile.FPremierObjetEmpilable = nullptr;
  APile.FDernierObjetEmpilable = nullptr;
}
