/*
 * Compares recipients through one tuple of references, so that equality and order read the same
 * fields and cannot drift apart.
 */
#include "impression/documents/SourceImprimableCourrier.h"

#include <functional>
#include <tuple>

namespace {

auto Cle(const TypeDestinataireImpressionCourrier& A) {
  return std::tie(A.FGenreIndividu, A.FNom, A.FNumeroRessource, A.FNomCible, A.FNomClasseCible, A.FNumeroEleveCible,
                  A.FEnvoyeParMail, A.FNumeroSupport, A.FPremierePagePaysage);
}

}  // namespace

bool TypeDestinataireImpressionCourrier::Equals(const TypeDestinataireImpressionCourrier& A) const {
  return Cle(*this) == Cle(A) && FDestinatairePublipostage == A.FDestinatairePublipostage;
}

bool operator<(const TypeDestinataireImpressionCourrier& A, const TypeDestinataireImpressionCourrier& B) {
  if (Cle(A) != Cle(B)) return Cle(A) < Cle(B);
  // Built-in < on unrelated pointers is unspecified; std::less gives the total order that sorting
  // needs.
  return std::less<const TDestinataire*>()(A.FDestinatairePublipostage, B.FDestinatairePublipostage);
}
