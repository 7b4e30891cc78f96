#pragma once
// The formatter contract: the one interface through which serialisable values are written to and read from
// a stream. A write and the matching read use the same operations in the same order: no form carries type
// tags that would let a reader skip or reorder values.

#include "objets/metainfo/I_ContexteSerialisation.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QList>

class TDateTime;
class TEncoding;
class TObject;
class TStream;
class TMethodesParametreesFormateur;
class TCustomFormatSerialisation;
struct TClasse;
struct TTypeInfo;

using TypeClasseFormatSerialisation = const TCustomFormatSerialisation*;

// Options of the values written by type information (Write, Read).
// Enumerations and sets by their names, also in the binary form.
inline constexpr Byte COptionParNoms = 1;
// Reading: an unknown enumeration reads as the type's lowest value, unknown set members are dropped.
inline constexpr Byte COptionTolerant = 2;

struct IFormatter : IInterface {
  static constexpr TGUID IID = TGUID::De("{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}");

  virtual TStream& GetFlux() = 0;
  virtual TMethodesParametreesFormateur& GetMethodesParametrees() = 0;
  virtual TEncoding* GetEncodage() = 0;
  virtual void SetEncodage(TEncoding* AEncodage) = 0;
  // Nil until set; carried for the objects written or read, never used by the formatter itself.
  virtual IRef<IContexteSerialisation> GetContexte() = 0;
  virtual void SetContexte(const IRef<IContexteSerialisation>& AContexte) = 0;

  virtual void EcrireBoolean(bool AValeur) = 0;
  virtual bool LireBoolean() = 0;
  virtual void EcrireInt8(ShortInt AValeur) = 0;
  virtual ShortInt LireInt8() = 0;
  virtual void EcrireInt16(SmallInt AValeur) = 0;
  virtual SmallInt LireInt16() = 0;
  virtual void EcrireInt32(Integer AValeur) = 0;
  virtual Integer LireInt32() = 0;
  virtual void EcrireInt64(Int64 AValeur) = 0;
  virtual Int64 LireInt64() = 0;
  // Counts and lengths.
  virtual void EcrireInteger(Integer AValeur) = 0;
  virtual Integer LireInteger() = 0;
  virtual void EcrireUInt8(Byte AValeur) = 0;
  virtual Byte LireUInt8() = 0;
  virtual void EcrireUInt16(Word AValeur) = 0;
  virtual Word LireUInt16() = 0;
  virtual void EcrireUInt32(Cardinal AValeur) = 0;
  virtual Cardinal LireUInt32() = 0;
  virtual void EcrireUInt64(UInt64 AValeur) = 0;
  virtual UInt64 LireUInt64() = 0;
  virtual void EcrireCardinal(Cardinal AValeur) = 0;
  virtual Cardinal LireCardinal() = 0;
  virtual void EcrireSingle(float AValeur) = 0;
  virtual float LireSingle() = 0;
  virtual void EcrireDouble(double AValeur) = 0;
  virtual double LireDouble() = 0;
  // AEstUTC says whether the value is (to be) in UTC; only the text forms use it.
  virtual void EcrireDateTime(TDateTime AValeur, bool AEstUTC) = 0;
  virtual TDateTime LireDateTime(bool AEstUTC) = 0;
  virtual void EcrireChar(QChar AValeur) = 0;
  virtual QChar LireChar() = 0;
  virtual void EcrireString(const String& AValeur) = 0;
  virtual String LireString() = 0;
  // As the class's meta-information reference; nil is "NIL".
  virtual void EcrireClasse(const TClasse* AClasse) = 0;
  virtual const TClasse* LireClasse() = 0;
  virtual void EcrireGUID(const TGUID& AValeur) = 0;
  virtual TGUID LireGUID() = 0;
  virtual void EcrireOctets(const TBytes& AValeur) = 0;
  virtual TBytes LireOctets() = 0;
  virtual void EcrireTableauInteger(const QList<Integer>& AValeur) = 0;
  virtual QList<Integer> LireTableauInteger() = 0;
  virtual void EcrireTableauCardinal(const QList<Cardinal>& AValeur) = 0;
  virtual QList<Cardinal> LireTableauCardinal() = 0;
  // Raw bytes, no length.
  virtual void EcrireTampon(const void* ATampon, Integer ANombre) = 0;
  virtual void LireTampon(void* ATampon, Integer ANombre) = 0;
  virtual void EcrireDebutElement(const String& ANom) = 0;
  virtual void LireDebutElement(const String& ANom) = 0;
  virtual void EcrireFinElement() = 0;
  virtual void LireFinElement() = 0;
  // An object as its class's meta-information name ("NIL" for nil), then its content as AFormat writes it.
  virtual void EcrireObjet(const IRef<IInterface>& AObjet, TypeClasseFormatSerialisation AFormat) = 0;
  // The object re-created by its meta-information's IInstanciateur; nil for "NIL". An object made
  // without automatic freeing belongs to the caller.
  virtual IRef<IInterface> LireObjet(TypeClasseFormatSerialisation AFormat) = 0;
  virtual void EcrireInstance(TObject* AObjet, TypeClasseFormatSerialisation AFormat) = 0;
  // For objects not governed by their count (exceptions): the caller frees the result.
  virtual TObject* LireInstance(TypeClasseFormatSerialisation AFormat) = 0;
  // Grows the stream's capacity to its position plus ANombre bytes.
  virtual void ReserverCapacite(Int64 ANombre) = 0;

protected:
  ~IFormatter() = default;
};

// How generic code writes and reads a value of any type: its address, an options byte and its type
// information. Typed conveniences over these are in objets/MethodesParametrees.h.
class TMethodesParametreesFormateur {
public:
  TMethodesParametreesFormateur() = default;
  TMethodesParametreesFormateur(const TMethodesParametreesFormateur&) = delete;
  TMethodesParametreesFormateur& operator=(const TMethodesParametreesFormateur&) = delete;
  virtual ~TMethodesParametreesFormateur() = default;

  virtual void EcrireValeur(const void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) = 0;
  virtual void LireValeur(void* AValeur, Byte AOptions, const TTypeInfo* ATypeInfo) = 0;
};
