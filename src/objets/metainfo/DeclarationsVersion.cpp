/*
 * Adapts TypeVersion::Comparer to the untyped comparator interface; both addresses it receives
 * must point to a TypeVersion.
 */
#include "objets/metainfo/DeclarationsVersion.h"

Integer TComparerVersion::ComparerVersion(const TypeVersion& A, const TypeVersion& B) { return A.Comparer(B); }

IRef<IComparateurNonType> TComparerVersion::GetComparateur() const {
  return ComparateurDeFonction([](const void* A, const void* B) {
    return ComparerVersion(*static_cast<const TypeVersion*>(A), *static_cast<const TypeVersion*>(B));
  });
}
