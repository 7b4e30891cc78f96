#pragma once
// The program's run-time type information: one descriptor per type (kind, sizes, ordinal range,
// enumeration names, record fields in declaration order, element types, attributes), obtained with
// TypeInfo<T>() from objets/DescriptionTypes.h. A descriptor lives as long as the process and its address
// identifies the type, so registries may key on PTypeInfo.
//
// Two sizes are kept. Taille is the C++ object's size: every access to a value goes through it and through
// the C++ offsets of fields. TailleNominale and AlignementNominal are the sizes the Delphi design computes
// with (set sizes, record layouts checked by the parameter serialisers); they never serve to address memory.

#include "plateforme/Types.h"

#include <cstddef>
#include <span>

class QVariant;
class TComparerDecl;
class TSerializerDecl;
class TStringReprDecl;
struct DeclOption;
struct DeclNomOptions;

enum class TTypeKind : Byte {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkInt64,
  tkDynArray,
  tkUString,
  tkClassRef,
  tkPointer,
  tkProcedure,
  tkMRecord
};

// Storage of an ordinal of kind tkInteger, tkChar, tkWChar or tkEnumeration.
enum class TOrdType : Byte { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum class TFloatType : Byte { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

struct TTypeInfo;
using PTypeInfo = const TTypeInfo*;

using TClassComparerDecl = const TComparerDecl*;
using TClassSerializerDecl = const TSerializerDecl*;
using TClassStringReprDecl = const TStringReprDecl*;

// Attributes of a type; nil when not declared.
struct TAttributsType {
  TClassComparerDecl DefaultComparer = nullptr;
  TClassSerializerDecl DefaultSerializer = nullptr;
  TClassStringReprDecl DefaultStringRepr = nullptr;
  const DeclNomOptions* NomOptions = nullptr;
};

struct TChampType {
  const char* Nom = nullptr;
  std::size_t Offset = 0;
  Integer OffsetNominal = 0;
  // Nil for a field whose type has no description.
  PTypeInfo Type = nullptr;
  const DeclOption* Option = nullptr;
};

struct TTypeInfo {
  TTypeKind Kind = TTypeKind::tkUnknown;
  // The Delphi name for the basic types ("Integer", "string", "TDateTime"), the C++ name otherwise.
  const char* Nom = "";
  std::size_t Taille = 0;
  Integer TailleNominale = 0;
  Integer AlignementNominal = 1;

  // tkInteger, tkChar, tkWChar, tkEnumeration; tkInt64 uses MinValue and MaxValue only.
  TOrdType TypeOrdinal = TOrdType::otUByte;
  Int64 MinValue = 0;
  Int64 MaxValue = 0;
  // tkEnumeration: the names of MinValue..MaxValue in ordinal order.
  std::span<const char* const> NomsEnum;

  TFloatType TypeReel = TFloatType::ftDouble;

  // tkSet: the members' type, nil for a set without type information (TEnsembleNonType); tkArray and
  // tkDynArray: the elements' type (nil without description).
  PTypeInfo TypeElement = nullptr;
  // tkSet: the set's stored bytes (TailleNominale of them), and the set given such bytes (a wrong count
  // raises EArgumentException); the C++ object need not hold them in that layout.
  TBytes (*OctetsEnsemble)(const void* AEnsemble) = nullptr;
  void (*AffecterOctetsEnsemble)(void* AEnsemble, const TBytes& AOctets) = nullptr;
  // tkArray: the index type when it is an enumeration, else nil (positions counted from 0).
  PTypeInfo TypeIndice = nullptr;
  // tkArray: the number of elements over all dimensions, and the dimensions.
  Integer NombreElements = 0;
  Integer NombreDimensions = 0;

  // tkDynArray: the length, an element's address and the resizing of the C++ container.
  qsizetype (*LongueurDyn)(const void* ATableau) = nullptr;
  void* (*ElementDyn)(const void* ATableau, qsizetype AIndice) = nullptr;
  void (*RedimensionnerDyn)(void* ATableau, qsizetype ALongueur) = nullptr;

  // tkRecord: in declaration order.
  std::span<const TChampType> Champs;

  // The value at AValeur in a QVariant of its C++ type (TDateTime apart from double); a fixed array gives
  // a QVariantList of its elements.
  QVariant (*EnVariant)(const void* AValeur) = nullptr;

  TAttributsType Attributs;
};

// The kind's name as the RTL spells it ("tkInteger"); "tkUnknown" for nil.
QString NomTypeKind(TTypeKind AKind);
TTypeKind KindDe(PTypeInfo ATypeInfo);
QString NomType(PTypeInfo ATypeInfo);

// The stored size of a set: (Max div 8) - (Min div 8) + 1 bytes over the members' range; with AArrondir,
// a size under 8 rounds up to 1, 2, 4 or 8. 0 when ATypeInfo is not a set with a described member type.
Integer TailleEnsemble(PTypeInfo ATypeInfo, bool AArrondir);

// The ordinal held at AValeur, read with the type's storage (tkInteger, tkChar, tkWChar, tkEnumeration).
Int64 LireOrdinal(PTypeInfo ATypeInfo, const void* AValeur);
// The name of AOrdinal among the enumeration's names; "" outside the range.
QString NomEnum(PTypeInfo ATypeInfo, Int64 AOrdinal);
