/*
 * Answers questions about type descriptors: names, kinds, set sizes and ordinal values. KindDe
 * turns a nil descriptor into tkUnknown, and the set and enumeration functions test through it
 * before they read further fields.
 */
#include "objets/metainfo/InfoTypes.h"

#include <array>
#include <cstring>

namespace {

// Indexed by the ordinal of TTypeKind, so the order must follow that enumeration; at() throws for
// a value past the end.
constexpr std::array<const char16_t*, 23> CNomsKinds = {
    u"tkUnknown", u"tkInteger",  u"tkChar",    u"tkEnumeration", u"tkFloat",   u"tkString",
    u"tkSet",     u"tkClass",    u"tkMethod",  u"tkWChar",       u"tkLString", u"tkWString",
    u"tkVariant", u"tkArray",    u"tkRecord",  u"tkInterface",   u"tkInt64",   u"tkDynArray",
    u"tkUString", u"tkClassRef", u"tkPointer", u"tkProcedure",   u"tkMRecord"};

}  // namespace

QString NomTypeKind(TTypeKind AKind) { return QString::fromUtf16(CNomsKinds.at(static_cast<std::size_t>(AKind))); }

TTypeKind KindDe(PTypeInfo ATypeInfo) { return ATypeInfo ? ATypeInfo->Kind : TTypeKind::tkUnknown; }

QString NomType(PTypeInfo ATypeInfo) { return ATypeInfo ? QString::fromUtf8(ATypeInfo->Nom) : QString(); }

// Counts the bytes touched by the members' range. For members 5 to 20, 20 / 8 - 5 / 8 + 1 gives 3
// bytes, which AArrondir raises to 4; sizes of 8 or more stay as they are.
Integer TailleEnsemble(PTypeInfo ATypeInfo, bool AArrondir) {
  if (KindDe(ATypeInfo) != TTypeKind::tkSet || !ATypeInfo->TypeElement) return 0;
  const auto Min = static_cast<std::uint32_t>(ATypeInfo->TypeElement->MinValue);
  const auto Max = static_cast<std::uint32_t>(ATypeInfo->TypeElement->MaxValue);
  Integer Taille = static_cast<Integer>(Max / 8) - static_cast<Integer>(Min / 8) + 1;
  if (AArrondir && Taille < 8) {
    Integer Puissance = 1;
    while (Puissance < Taille)
      Puissance *= 2;
    Taille = Puissance;
  }
  return Taille;
}

Int64 LireOrdinal(PTypeInfo ATypeInfo, const void* AValeur) {
  // The argument serves only to choose T. Copying the bytes puts no alignment demand on AValeur.
  const auto Lire = [AValeur]<class T>(T) {
    T LValeur;
    std::memcpy(&LValeur, AValeur, sizeof(T));
    return static_cast<Int64>(LValeur);
  };
  // ATypeInfo is read without a nil test, so callers must pass a descriptor.
  switch (ATypeInfo->TypeOrdinal) {
  case TOrdType::otSByte: return Lire(std::int8_t{});
  case TOrdType::otUByte: return Lire(std::uint8_t{});
  case TOrdType::otSWord: return Lire(std::int16_t{});
  case TOrdType::otUWord: return Lire(std::uint16_t{});
  case TOrdType::otSLong: return Lire(std::int32_t{});
  case TOrdType::otULong: return Lire(std::uint32_t{});
  }
  return 0;
}

QString NomEnum(PTypeInfo ATypeInfo, Int64 AOrdinal) {
  if (KindDe(ATypeInfo) != TTypeKind::tkEnumeration || AOrdinal < ATypeInfo->MinValue || AOrdinal > ATypeInfo->MaxValue)
    return {};
  // Names are stored from MinValue on: with MinValue 1, ordinal 3 reads index 2.
  return QString::fromUtf8(ATypeInfo->NomsEnum[static_cast<std::size_t>(AOrdinal - ATypeInfo->MinValue)]);
}
