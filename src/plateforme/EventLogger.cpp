#include "plateforme/EventLogger.h"

#include <QFileInfo>

#include <cstring>
#include <ctime>

#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

namespace {

QByteArray CheminSocket() {
  const QByteArray Chemin = qgetenv("NORVIK_SOCKET_JOURNAL");
  return Chemin.isEmpty() ? QByteArray("/dev/log") : Chemin;
}

TDescripteurPossede Connecter() {
  const QByteArray Chemin = CheminSocket();
  sockaddr_un Adresse{};
  if (Chemin.size() >= qsizetype(sizeof(Adresse.sun_path))) return {};
  Adresse.sun_family = AF_UNIX;
  std::memcpy(Adresse.sun_path, Chemin.constData(), std::size_t(Chemin.size()));
  TDescripteurPossede Descripteur(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!Descripteur || connect(Descripteur.Get(), reinterpret_cast<const sockaddr*>(&Adresse), sizeof(Adresse)) != 0)
    return {};
  return Descripteur;
}

QByteArray Horodatage() {
  const std::time_t Maintenant = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Maintenant, &Local);
  char Texte[32];
  const std::size_t Longueur = std::strftime(Texte, sizeof(Texte), "%b %e %H:%M:%S", &Local);
  return QByteArray(Texte, qsizetype(Longueur));
}

}  // namespace

TEventLogger::TEventLogger(const String& ANomExecutable, const String& AMillesime)
    : FSource((QFileInfo(ANomExecutable).completeBaseName() + u' ' + AMillesime).toUtf8()) {}

String TEventLogger::GetNomSource() const { return String::fromUtf8(FSource); }

void TEventLogger::EcrireMessageInformation(const String& AMessage, Integer, Integer) {
  Ecrire(LOG_USER | LOG_INFO, AMessage);
}

void TEventLogger::EcrireMessageAvertissement(const String& AMessage, Integer, Integer) {
  Ecrire(LOG_USER | LOG_WARNING, AMessage);
}

void TEventLogger::EcrireMessageErreur(const String& AMessage, Integer, Integer) {
  Ecrire(LOG_USER | LOG_ERR, AMessage);
}

void TEventLogger::EcrireMessageSuccesSecurite(const String& AMessage, Integer, Integer) {
  Ecrire(LOG_AUTHPRIV | LOG_NOTICE, AMessage);
}

void TEventLogger::EcrireMessageEchecSecurite(const String& AMessage, Integer, Integer) {
  Ecrire(LOG_AUTHPRIV | LOG_WARNING, AMessage);
}

void TEventLogger::Ecrire(int APriorite, const String& AMessage) {
  if (!FDescripteur) FDescripteur = Connecter();
  if (!FDescripteur) return;
  const QByteArray Entree = "<" + QByteArray::number(APriorite) + ">" + Horodatage() + " " + FSource + "[" +
                            QByteArray::number(getpid()) + "]: " + AMessage.toUtf8();
  send(FDescripteur.Get(), Entree.constData(), std::size_t(Entree.size()), MSG_NOSIGNAL);
}
