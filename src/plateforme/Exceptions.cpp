#include "plateforme/Exceptions.h"

Exception::Exception(const QString& AMessage) { SetMessage(AMessage); }

Exception::Exception(const QString& AFormat, std::initializer_list<TVarRec> AArgs) {
  SetMessage(Format(AFormat, AArgs));
}

void Exception::SetMessage(const QString& AMessage) {
  FMessage = AMessage;
  FMessageUtf8 = AMessage.toUtf8();
}
