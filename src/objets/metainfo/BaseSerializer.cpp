/*
 * Moves single values between memory and a formatter, in the direction given by the mode argument.
 * Except for the date-time one, the type procedures are instances of one template that pairs a
 * write method with its read method, so both directions agree on the width. CreerInfo picks a
 * procedure from a type's description, and PreEnregistrer adds entries for exact types to a table.
 * No state is kept between calls: it lies in the value at AContenu and in the formatter.
 */
#include "objets/metainfo/BaseSerializer.h"

#include "objets/metainfo/DescriptionTypes.h"
#include "objets/metainfo/Formateur.h"
#include "plateforme/DateHeure.h"

namespace {

// Writes or reads one value of type T with the formatter's pair for T.
template <class T, auto Ecrire, auto LireValeur>
void Serialiser(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  // AContenu must be the address of a live T in both modes. Reading assigns over the old value and
  // constructs nothing, so a String must already exist there.
  T& LValeur = *static_cast<T*>(AContenu);
  if (AMode == TypeModeSerialisation::mSerialise)
    (AFormateur.*Ecrire)(LValeur);
  else
    LValeur = (AFormateur.*LireValeur)();
}

// Signedness counts as much as width: the byte FF is -1 through otSByte but 255 through otUByte,
// so each pair of equal width has two procedures.
TSerialiseur_ SerialiseurOrdinal(TOrdType AType) {
  switch (AType) {
  case TOrdType::otSByte: return TBaseSerialiseur::SerialiserShortInt;
  case TOrdType::otUByte: return TBaseSerialiseur::SerialiserByte;
  case TOrdType::otSWord: return TBaseSerialiseur::SerialiserSmallInt;
  case TOrdType::otUWord: return TBaseSerialiseur::SerialiserWord;
  case TOrdType::otSLong: return TBaseSerialiseur::SerialiserInteger;
  case TOrdType::otULong: return TBaseSerialiseur::SerialiserCardinal;
  }
  // Reached only when AType holds none of the six values above.
  return nullptr;
}

// Only the two widths that have a procedure are accepted. Other float types give nullptr, since a
// procedure of another width would touch the wrong number of bytes.
TSerialiseur_ SerialiseurReel(TFloatType AType) {
  switch (AType) {
  case TFloatType::ftSingle: return TBaseSerialiseur::SerialiserSingle;
  case TFloatType::ftDouble: return TBaseSerialiseur::SerialiserDouble;
  default: return nullptr;
  }
}

}  // namespace

void TBaseSerialiseur::SerialiserBool(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<bool, &IFormatter::EcrireBoolean, &IFormatter::LireBoolean>(AMode, AContenu, AFormateur);
}

void TBaseSerialiseur::SerialiserChar(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<QChar, &IFormatter::EcrireChar, &IFormatter::LireChar>(AMode, AContenu, AFormateur);
}

// A one-byte character travels as its byte, not widened to a UTF-16 unit read back over its neighbour.
void TBaseSerialiseur::SerialiserAnsiChar(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<Byte, &IFormatter::EcrireUInt8, &IFormatter::LireUInt8>(AMode, AContenu, AFormateur);
}

void TBaseSerialiseur::SerialiserShortInt(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<ShortInt, &IFormatter::EcrireInt8, &IFormatter::LireInt8>(AMode, AContenu, AFormateur);
}

void TBaseSerialiseur::SerialiserByte(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<Byte, &IFormatter::EcrireUInt8, &IFormatter::LireUInt8>(AMode, AContenu, AFormateur);
}

void TBaseSerialiseur::SerialiserSmallInt(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<SmallInt, &IFormatter::EcrireInt16, &IFormatter::LireInt16>(AMode, AContenu, AFormateur);
}

void TBaseSerialiseur::SerialiserWord(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<Word, &IFormatter::EcrireUInt16, &IFormatter::LireUInt16>(AMode, AContenu, AFormateur);
}

void TBaseSerialiseur::SerialiserInteger(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<Integer, &IFormatter::EcrireInteger, &IFormatter::LireInteger>(AMode, AContenu, AFormateur);
}

// Has its own pair, separate from Integer, so a value above 2147483647 stays positive.
void TBaseSerialiseur::SerialiserCardinal(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<Cardinal, &IFormatter::EcrireCardinal, &IFormatter::LireCardinal>(AMode, AContenu, AFormateur);
}

void TBaseSerialiseur::SerialiserSingle(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<float, &IFormatter::EcrireSingle, &IFormatter::LireSingle>(AMode, AContenu, AFormateur);
}

void TBaseSerialiseur::SerialiserDouble(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<double, &IFormatter::EcrireDouble, &IFormatter::LireDouble>(AMode, AContenu, AFormateur);
}

// Written out by hand because the formatter's date methods take an extra flag, while the template
// passes the value alone. The flag must be the same in both branches, or a value would not read
// back as it was written.
void TBaseSerialiseur::SerialiserTDateTime(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  TDateTime& LValeur = *static_cast<TDateTime*>(AContenu);
  if (AMode == TypeModeSerialisation::mSerialise)
    AFormateur.EcrireDateTime(LValeur, false);
  else
    LValeur = AFormateur.LireDateTime(false);
}

void TBaseSerialiseur::SerialiserString(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur) {
  Serialiser<String, &IFormatter::EcrireString, &IFormatter::LireString>(AMode, AContenu, AFormateur);
}

// The declared attribute is tested first, so a type can replace the procedure its kind would give.
// The size argument is ignored: widths come from TypeOrdinal and TypeReel. A caller must test the
// result for nullptr before calling it.
TSerialiseur_ TInfosGlobalesSerialiseurs::CreerInfo(PTypeInfo ATypeInfo, Integer) {
  if (const TClassSerializerDecl Decl = ATypeInfo->Attributs.DefaultSerializer) return Decl->GetSerialiseur();
  switch (ATypeInfo->Kind) {
  case TTypeKind::tkInteger: return SerialiseurOrdinal(ATypeInfo->TypeOrdinal);
  case TTypeKind::tkChar: return TBaseSerialiseur::SerialiserAnsiChar;
  case TTypeKind::tkFloat: return SerialiseurReel(ATypeInfo->TypeReel);
  case TTypeKind::tkUString: return TBaseSerialiseur::SerialiserString;
  default: return nullptr;
  }
}

// Keyed by exact type, not by kind. The entries for TDateTime, bool and QChar matter most, as the
// switch in CreerInfo returns none of their three procedures; the others name the procedure
// directly.
void TInfosGlobalesSerialiseurs::PreEnregistrer(TTable& ATable) {
  ATable.emplace(TypeInfo<Cardinal>(), TBaseSerialiseur::SerialiserCardinal);
  ATable.emplace(TypeInfo<TDateTime>(), TBaseSerialiseur::SerialiserTDateTime);
  ATable.emplace(TypeInfo<bool>(), TBaseSerialiseur::SerialiserBool);
  ATable.emplace(TypeInfo<Integer>(), TBaseSerialiseur::SerialiserInteger);
  ATable.emplace(TypeInfo<double>(), TBaseSerialiseur::SerialiserDouble);
  ATable.emplace(TypeInfo<Word>(), TBaseSerialiseur::SerialiserWord);
  ATable.emplace(TypeInfo<QChar>(), TBaseSerialiseur::SerialiserChar);
  ATable.emplace(TypeInfo<String>(), TBaseSerialiseur::SerialiserString);
}
