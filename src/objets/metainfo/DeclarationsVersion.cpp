#include "objets/metainfo/DeclarationsVersion.h"

Integer TComparerVersion::ComparerVersion(const TypeVersion& A, const TypeVersion& B) { return A.Comparer(B); }

IRef<IComparateurNonType> TComparerVersion::GetComparateur() const {
  return ComparateurDeFonction([](const void* a, const void* b) {
    return ComparerVersion(*static_cast<const TypeVersion*>(a), *static_cast<const TypeVersion*>(b));
  });
}
