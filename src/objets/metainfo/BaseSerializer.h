#pragma once
// Untyped serialisers: write (mSerialise) or read (mDeserialise) the value at AContenu through a formatter,
// the type known only by its type information. TBaseSerialiseur holds the procedures of the basic types,
// each writing and reading exactly the width of its type; TInfosGlobalesSerialiseurs gives the serialiser
// of a type (its DefaultSerializer, else one chosen by kind) or nil.

#include "objets/metainfo/InfoTypes.h"
#include "objets/metainfo/SingletonInfos.h"

struct IFormatter;

enum class TypeModeSerialisation : Byte { mSerialise, mDeserialise };

using TSerialiseur_ = void (*)(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);

class TBaseSerialiseur {
public:
  static void SerialiserBool(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserChar(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserAnsiChar(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserShortInt(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserByte(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserSmallInt(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserWord(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserInteger(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserCardinal(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserSingle(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserDouble(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  // With the UTC flag false.
  static void SerialiserTDateTime(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);
  static void SerialiserString(TypeModeSerialisation AMode, void* AContenu, IFormatter& AFormateur);

protected:
  constexpr TBaseSerialiseur() = default;
  ~TBaseSerialiseur() = default;
};

// A type declares its serialiser with a constant of a class derived from TSerializerDecl and the trait
// DefaultSerializer<T> (objets/AttributsRTTI.h) pointing at it.
class TSerializerDecl : public TBaseSerialiseur {
public:
  virtual TSerialiseur_ GetSerialiseur() const = 0;

protected:
  constexpr TSerializerDecl() = default;
  ~TSerializerDecl() = default;
};

class TInfosGlobalesSerialiseurs final : public TSingletonInfosGlobales<TInfosGlobalesSerialiseurs, TSerialiseur_> {
public:
  // The DefaultSerializer attribute; else integers, one-byte characters and floats by their own width,
  // Unicode strings; nil for every other kind.
  static TSerialiseur_ CreerInfo(PTypeInfo ATypeInfo, Integer ATaille);
  static void PreEnregistrer(TTable& ATable);
};
