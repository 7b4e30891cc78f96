/*
 * Sorts the records of connected stations in four ways and keeps one typed index per order,
 * created in the constructor. Three of the comparisons test their own key and fall back on address
 * and machine when it ties; the fourth starts at the address. The level cuts a comparison short
 * after its leading keys, while level 0, the default of the typed searches, goes through them all.
 */
#include "objets/collections/XiIPPosteConnecte.h"

#include "noyau/conteneurs/Comparaisons.h"

namespace {

using TPoste = TypeIPPosteConnecte;

// The address, then the machine unless the level stops at ANiveauAdresse.
Integer ComparerAdresse(const TPoste& A, const TPoste& B, Integer ANiveau, Integer ANiveauAdresse) {
  Integer R = 0;
  if (ComparerTableauxOctets(A.IP, B.IP, R) || ANiveau == ANiveauAdresse) return R;
  ComparerChaines(A.IdentifiantMachine, B.IdentifiantMachine, R);
  return R;
}

Integer ParAdresse(const TPoste& A, const TPoste& B, Integer ANiveau) { return ComparerAdresse(A, B, ANiveau, 1); }

Integer ParDernierEvenement(const TPoste& A, const TPoste& B, Integer ANiveau) {
  Integer R = 0;
  if (ComparerEntiers64(A.TickcountDernierEvenement, B.TickcountDernierEvenement, R) || ANiveau == 1) return R;
  // The event takes level 1, so the address stops at 2: level 1 compares ticks alone, 2 adds the
  // address, 0 adds the machine.
  return ComparerAdresse(A, B, ANiveau, 2);
}

Integer ParBlackListe(const TPoste& A, const TPoste& B, Integer ANiveau) {
  Integer R = 0;
  if (ComparerOctets(A.EnBlackListe, B.EnBlackListe, R) || ANiveau == 1) return R;
  return ComparerAdresse(A, B, ANiveau, 2);
}

Integer ParSuspensions(const TPoste& A, const TPoste& B, Integer ANiveau) {
  Integer R = 0;
  if (ComparerCardinaux(A.NombreSuspension, B.NombreSuspension, R) || ANiveau == 1) return R;
  return ComparerAdresse(A, B, ANiveau, 2);
}

}  // namespace

// Only the address order is declared unique; many stations may share a blacklist state or a
// suspension count.
TXiIPPosteConnecte::TXiIPPosteConnecte()
    : FParAdresse(CreerIndex(true, &ParAdresse)),
      FParDernierEvenement(CreerIndex(false, &ParDernierEvenement)),
      FParBlackListe(CreerIndex(false, &ParBlackListe)),
      FParSuspensions(CreerIndex(false, &ParSuspensions)) {}

TIndexComparaison<TypeIPPosteConnecte>* TXiIPPosteConnecte::IndexDeTri(Byte ATri) const {
  switch (ATri) {
  case 1: return FParDernierEvenement;
  case 2: return FParAdresse;
  case 3: return FParBlackListe;
  case 4: return FParSuspensions;
  default: return nullptr;
  }
}
