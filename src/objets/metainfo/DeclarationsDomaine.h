#pragma once
// The declared comparer, serialiser and string representation of domains, for the generic comparison,
// serialisation and display of values known by their type information. Every unit that asks for
// TypeInfo<TypeDomaine>() includes this header, so that the descriptor carries all three attributes.

#include "noyau/types/Domaines.h"
#include "objets/metainfo/AttributsRTTI.h"
#include "objets/metainfo/BaseComparer.h"
#include "objets/metainfo/BaseSerializer.h"
#include "objets/metainfo/BaseStringRepr.h"

class TComparerDomaine final : public TComparerDecl {
public:
  constexpr TComparerDomaine() = default;

  // Words 3 down to 0 as unsigned numbers; the extended mark never changes the order.
  static Integer ComparerDomaines(const TypeDomaine& A, const TypeDomaine& B);
  IRef<IComparateurNonType> GetComparateur() const override;
};

class TSerializerDomaine final : public TSerializerDecl {
public:
  constexpr TSerializerDomaine() = default;

  // Word 0, then words 1 to 3 only when it carries the extended mark: 8 or 32 bytes in the binary form.
  // Reading a domain without the mark clears words 1 to 3.
  static void SerialiserDomaine(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  TSerialiseur_ GetSerialiseur() const override { return SerialiserDomaine; }
};

// Keeps the inherited FromStrinRepr: a domain is not read back from its text.
class TStringReprDomaine final : public TStringReprDecl {
public:
  constexpr TStringReprDomaine() = default;

  // ‘[1..3,5,208]’: runs of consecutive cycles, "[]" when empty.
  String ToStringRepr(const void* AContenu) const override;
};

inline constexpr TComparerDomaine CComparerDomaine;
inline constexpr TSerializerDomaine CSerializerDomaine;
inline constexpr TStringReprDomaine CStringReprDomaine;

template <>
struct DefaultComparer<TypeDomaine> {
  static constexpr TClassComparerDecl Classe = &CComparerDomaine;
};
template <>
struct DefaultSerializer<TypeDomaine> {
  static constexpr TClassSerializerDecl Classe = &CSerializerDomaine;
};
template <>
struct DefaultStringRepr<TypeDomaine> {
  static constexpr TClassStringReprDecl Classe = &CStringReprDomaine;
};
