#pragma once
// The formatter contract, reduced to the typed values that the declared serialisers write and read; the
// full contract (streams, objects, elements, values by type information) completes it with the formatters.
// A write and the matching read use the same operation in the same order.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

class TDateTime;

struct IFormatter : IInterface {
  static constexpr TGUID IID = TGUID::De("{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}");

  virtual void EcrireBoolean(bool AValeur) = 0;
  virtual bool LireBoolean() = 0;
  virtual void EcrireInt8(ShortInt AValeur) = 0;
  virtual ShortInt LireInt8() = 0;
  virtual void EcrireInt16(SmallInt AValeur) = 0;
  virtual SmallInt LireInt16() = 0;
  virtual void EcrireInteger(Integer AValeur) = 0;
  virtual Integer LireInteger() = 0;
  virtual void EcrireUInt8(Byte AValeur) = 0;
  virtual Byte LireUInt8() = 0;
  virtual void EcrireUInt16(Word AValeur) = 0;
  virtual Word LireUInt16() = 0;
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

protected:
  ~IFormatter() = default;
};
