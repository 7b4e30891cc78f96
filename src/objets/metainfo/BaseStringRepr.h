#pragma once
// String representations declared by types: the text of a value and its parsing. A type declares one with
// a constant of a class derived from TStringReprDecl and the trait DefaultStringRepr<T>
// (objets/AttributsRTTI.h) pointing at it; TInfosGlobalesStringRepr gives it back, nil for a type without.

#include "objets/metainfo/InfoTypes.h"
#include "objets/metainfo/SingletonInfos.h"

class TStringReprDecl {
public:
  virtual String ToStringRepr(const void* AContenu) const = 0;
  // Parses ARepr into the value at AContenu; false when the text is not understood or not supported.
  virtual bool FromStrinRepr(void* AContenu, const String& ARepr) const;

protected:
  constexpr TStringReprDecl() = default;
  ~TStringReprDecl() = default;
};

class TInfosGlobalesStringRepr final : public TSingletonInfosGlobales<TInfosGlobalesStringRepr, TClassStringReprDecl> {
public:
  static TClassStringReprDecl CreerInfo(PTypeInfo ATypeInfo, Integer ATaille);
  static void PreEnregistrer(TTable&) {}
};
