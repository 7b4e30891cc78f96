#include "plateforme/Exceptions.h"

#include <cstring>

Exception::Exception(const QString& AMessage) { SetMessage(AMessage); }

Exception::Exception(const QString& AFormat, std::initializer_list<TVarRec> AArgs) {
  SetMessage(Format(AFormat, AArgs));
}

void Exception::SetMessage(const QString& AMessage) {
  FMessage = AMessage;
  FMessageUtf8 = AMessage.toUtf8();
}

QString SysErrorMessage(Integer ACode) {
  // glibc would otherwise answer "Unknown error n".
  if (strerrordesc_np(ACode) == nullptr) return {};
  char LTampon[256];
  return QString::fromLocal8Bit(strerror_r(ACode, LTampon, sizeof LTampon));
}
