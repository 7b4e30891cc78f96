#pragma once
// Root of the program's exceptions and the RTL classes. Every class knows its Delphi class name, can be
// copied and raised again as its own class (a caught `Exception&` keeps its dynamic class).

#include "plateforme/Format.h"
#include "plateforme/Types.h"

#include <exception>
#include <initializer_list>
#include <memory>

class Exception : public std::exception {
public:
  explicit Exception(const QString& AMessage);
  // Delphi's CreateFmt: the message is Format(AFormat, AArgs).
  Exception(const QString& AFormat, std::initializer_list<TVarRec> AArgs);
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  ~Exception() override = default;

  const QString& Message() const { return FMessage; }
  void SetMessage(const QString& AMessage);
  const char* what() const noexcept override { return FMessageUtf8.constData(); }
  // The code address that created the exception: Delphi's ExceptAddr, for diagnostics.
  UInt64 AdresseLevee() const { return FAdresseLevee; }

  // Delphi's ClassName ("Exception", "ERangeError" ...).
  virtual QString NomClasse() const { return QStringLiteral("Exception"); }
  virtual std::unique_ptr<Exception> Cloner() const { return std::make_unique<Exception>(*this); }
  [[noreturn]] virtual void Relancer() const { throw Exception(*this); }

private:
  QString FMessage;
  QByteArray FMessageUtf8;
  UInt64 FAdresseLevee = 0;
};

// Declares an exception class derived from Parent with its Delphi class name, clone and re-raise.
#define NORVIK_DECLARER_EXCEPTION(Classe, Parent)                                                  \
  class Classe : public Parent {                                                                   \
  public:                                                                                          \
    using Parent::Parent;                                                                          \
    QString NomClasse() const override { return QStringLiteral(#Classe); }                         \
    std::unique_ptr<Exception> Cloner() const override { return std::make_unique<Classe>(*this); } \
    [[noreturn]] void Relancer() const override { throw Classe(*this); }                           \
  }

NORVIK_DECLARER_EXCEPTION(EAbort, Exception);
NORVIK_DECLARER_EXCEPTION(EConvertError, Exception);
NORVIK_DECLARER_EXCEPTION(EArgumentException, Exception);
NORVIK_DECLARER_EXCEPTION(EArgumentOutOfRangeException, EArgumentException);
NORVIK_DECLARER_EXCEPTION(EArgumentNilException, EArgumentException);
NORVIK_DECLARER_EXCEPTION(ENotSupportedException, Exception);
NORVIK_DECLARER_EXCEPTION(ENotImplemented, Exception);
NORVIK_DECLARER_EXCEPTION(EInvalidCast, Exception);
// An interface that an object must support and does not (Delphi's "as" on interfaces).
NORVIK_DECLARER_EXCEPTION(EIntfCastError, Exception);
NORVIK_DECLARER_EXCEPTION(EInvalidOperation, Exception);
NORVIK_DECLARER_EXCEPTION(EInvalidPointer, Exception);
NORVIK_DECLARER_EXCEPTION(EListError, Exception);
NORVIK_DECLARER_EXCEPTION(EOSError, Exception);
NORVIK_DECLARER_EXCEPTION(EOutOfMemory, Exception);
NORVIK_DECLARER_EXCEPTION(EEncodingError, Exception);
NORVIK_DECLARER_EXCEPTION(EStreamError, Exception);
NORVIK_DECLARER_EXCEPTION(EFileStreamError, EStreamError);
NORVIK_DECLARER_EXCEPTION(EFOpenError, EFileStreamError);
NORVIK_DECLARER_EXCEPTION(EFCreateError, EFileStreamError);
NORVIK_DECLARER_EXCEPTION(EReadError, EStreamError);
NORVIK_DECLARER_EXCEPTION(EWriteError, EStreamError);
NORVIK_DECLARER_EXCEPTION(EInOutError, Exception);
NORVIK_DECLARER_EXCEPTION(EResNotFound, Exception);
// Arithmetic errors share EIntError / EMathError as in the RTL.
NORVIK_DECLARER_EXCEPTION(EIntError, Exception);
NORVIK_DECLARER_EXCEPTION(EDivByZero, EIntError);
NORVIK_DECLARER_EXCEPTION(ERangeError, EIntError);
NORVIK_DECLARER_EXCEPTION(EIntOverflow, EIntError);
NORVIK_DECLARER_EXCEPTION(EMathError, Exception);
NORVIK_DECLARER_EXCEPTION(EZeroDivide, EMathError);
NORVIK_DECLARER_EXCEPTION(EOverflow, EMathError);
NORVIK_DECLARER_EXCEPTION(EInvalidOp, EMathError);

// The system's text for an error code (errno) in the language of the current locale; "" for a code the
// system does not know.
QString SysErrorMessage(Integer ACode);
