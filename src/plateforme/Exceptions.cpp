#include "plateforme/Exceptions.h"

#include <cstring>

// Out of line so that the return address is the code that raises.
Exception::Exception(const QString& AMessage) : FAdresseLevee(reinterpret_cast<UInt64>(__builtin_return_address(0))) {
  SetMessage(AMessage);
}

Exception::Exception(const QString& AFormat, std::initializer_list<TVarRec> AArgs)
    : FAdresseLevee(reinterpret_cast<UInt64>(__builtin_return_address(0))) {
  SetMessage(Format(AFormat, AArgs));
}

void Exception::SetMessage(const QString& AMessage) {
  FMessage = AMessage;
  FMessageUtf8 = AMessage.toUtf8();
}

QString SysErrorMessage(Integer ACode) {
  // glibc would otherwise answer "Unknown error n".
  if (strerrordesc_np(ACode) == nullptr) return {};
  char Tampon[256];
  return QString::fromLocal8Bit(strerror_r(ACode, Tampon, sizeof Tampon));
}
