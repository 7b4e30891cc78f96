#include "plateforme/EventLogger.h"

#include "plateforme/Format.h"

#include <QFileInfo>

#include <mutex>

#include <syslog.h>

namespace {

std::mutex& VerrouSyslog() {
  static std::mutex Verrou;
  return Verrou;
}

String TexteEntree(const String& AMessage, Integer AMessageID, Integer ACategorie) {
  String Texte = AMessage;
  Texte.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
  while (Texte.endsWith(u'\n'))
    Texte.chop(1);
  return Format(u"[événement %d, catégorie %d] %s"_s, {AMessageID, ACategorie, Texte});
}

}  // namespace

TEventLogger::TEventLogger(const String& ANomExecutable, const String& AMillesime)
    : FSource((QFileInfo(ANomExecutable).completeBaseName() + u' ' + AMillesime).toUtf8()) {}

TEventLogger::~TEventLogger() {
  if (!FEnregistre) return;
  const std::lock_guard Verrou(VerrouSyslog());
  closelog();
}

String TEventLogger::GetNomSource() const { return String::fromUtf8(FSource); }

void TEventLogger::EcrireMessageInformation(const String& AMessage, Integer AMessageID, Integer ACategorie) {
  Ecrire(LOG_USER | LOG_INFO, AMessage, AMessageID, ACategorie);
}

void TEventLogger::EcrireMessageAvertissement(const String& AMessage, Integer AMessageID, Integer ACategorie) {
  Ecrire(LOG_USER | LOG_WARNING, AMessage, AMessageID, ACategorie);
}

void TEventLogger::EcrireMessageErreur(const String& AMessage, Integer AMessageID, Integer ACategorie) {
  Ecrire(LOG_USER | LOG_ERR, AMessage, AMessageID, ACategorie);
}

void TEventLogger::EcrireMessageSuccesSecurite(const String& AMessage, Integer AMessageID, Integer ACategorie) {
  Ecrire(LOG_AUTHPRIV | LOG_NOTICE, AMessage, AMessageID, ACategorie);
}

void TEventLogger::EcrireMessageEchecSecurite(const String& AMessage, Integer AMessageID, Integer ACategorie) {
  Ecrire(LOG_AUTHPRIV | LOG_WARNING, AMessage, AMessageID, ACategorie);
}

void TEventLogger::Ecrire(int APriorite, const String& AMessage, Integer AMessageID, Integer ACategorie) {
  const QByteArray Texte = TexteEntree(AMessage, AMessageID, ACategorie).toUtf8();
  const std::lock_guard Verrou(VerrouSyslog());
  openlog(FSource.constData(), LOG_PID, LOG_USER);
  FEnregistre = true;
  syslog(APriorite, "%s", Texte.constData());
}
