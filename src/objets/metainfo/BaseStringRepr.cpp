/*
 * Provides the default refusal to parse and reads a type's declared representation.
 */
#include "objets/metainfo/BaseStringRepr.h"

// Leaves the value untouched, so a display-only representation need not override it.
bool TStringReprDecl::FromStrinRepr(void*, const String&) const { return false; }

TClassStringReprDecl TInfosGlobalesStringRepr::CreerInfo(PTypeInfo ATypeInfo, Integer) {
  return ATypeInfo->Attributs.DefaultStringRepr;
}
