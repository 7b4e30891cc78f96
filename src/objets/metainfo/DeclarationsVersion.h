#pragma once
// The declared comparer of version numbers, so that the generic comparison of values known by their type
// information orders versions number by number. Every unit that asks for TypeInfo<TypeVersion>() includes
// this header, so that the descriptor carries the attribute.

#include "noyau/calcul/Version.h"
#include "objets/metainfo/AttributsRTTI.h"
#include "objets/metainfo/BaseComparer.h"

class TComparerVersion final : public TComparerDecl {
public:
  constexpr TComparerVersion() = default;

  // TypeVersion::Comparer: a version that is a prefix of the other is the smaller.
  static Integer ComparerVersion(const TypeVersion& A, const TypeVersion& B);
  IRef<IComparateurNonType> GetComparateur() const override;
};

inline constexpr TComparerVersion CComparerVersion;

template <>
struct DefaultComparer<TypeVersion> {
  static constexpr TClassComparerDecl Classe = &CComparerVersion;
};
