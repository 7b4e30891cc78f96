/*
 * Sends an event either as a set of journal fields or as one syslog datagram. The public writers
 * choose a facility and a severity, then hand over to Ecrire, which tries EcrireJournal first and
 * turns to the socket when that returns false. FSource, built once by the constructor, tags both
 * forms. FDescripteur stays empty until the socket is first needed and is then kept for later
 * entries, while FJournal holds the result of the latest journal attempt.
 */
#include "plateforme/EventLogger.h"

#include <QFileInfo>

#include <cstring>
#include <ctime>
#include <vector>

#include <systemd/sd-journal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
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
  // The path must leave room for its final zero: a longer one gives an empty descriptor rather
  // than a truncated address. The zero itself comes from the initialisation of Adresse, as memcpy
  // copies the characters alone.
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
  // %e pads the day with a blank, so the fifth of a month gives two blanks, as in "Jan  5
  // 09:03:07".
  const std::size_t Longueur = std::strftime(Texte, sizeof(Texte), "%b %e %H:%M:%S", &Local);
  return QByteArray(Texte, qsizetype(Longueur));
}

// sd_journal_sendv answers success when the journal's socket is missing, so the entry would be lost without a
// word: the socket is looked for first.
bool JournalPresent() {
  struct stat Etat {};
  return stat("/run/systemd/journal/socket", &Etat) == 0 && S_ISSOCK(Etat.st_mode);
}

}  // namespace

// completeBaseName drops the folder and the last extension alone: "/opt/outil.v2.exe" gives
// "outil.v2".
TEventLogger::TEventLogger(const String& ANomExecutable, const String& AMillesime)
    : FSource((QFileInfo(ANomExecutable).completeBaseName() + u' ' + AMillesime).toUtf8()) {}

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

QList<QByteArray> ChampsJournalEvenement(int APriorite, const QByteArray& ASource, const String& AMessage,
                                         Integer AIdentifiant, Integer ACategorie) {
  // APriorite packs both values: LOG_AUTHPRIV | LOG_WARNING is 80 + 4 = 84, split here into
  // PRIORITY=4 and SYSLOG_FACILITY=10.
  return {"MESSAGE=" + AMessage.toUtf8(),
          "PRIORITY=" + QByteArray::number(LOG_PRI(APriorite)),
          "SYSLOG_FACILITY=" + QByteArray::number(LOG_FAC(APriorite)),
          "SYSLOG_IDENTIFIER=" + ASource,
          "SYSLOG_PID=" + QByteArray::number(getpid()),
          "NORVIK_EVENEMENT_ID=" + QByteArray::number(AIdentifiant),
          "NORVIK_EVENEMENT_CATEGORIE=" + QByteArray::number(ACategorie)};
}

bool TEventLogger::EcrireJournal(int APriorite, const String& AMessage, Integer AIdentifiant, Integer ACategorie) {
  // The variable counts as soon as it is set: even empty it bypasses the journal, and CheminSocket
  // then falls back on /dev/log.
  if (qEnvironmentVariableIsSet("NORVIK_SOCKET_JOURNAL") || !JournalPresent()) return false;
  const QList<QByteArray> Champs = ChampsJournalEvenement(APriorite, FSource, AMessage, AIdentifiant, ACategorie);
  // The vectors point into the buffers of Champs without copying them, so Champs must live until
  // the send returns.
  std::vector<iovec> Vecteurs;
  for (const QByteArray& Champ : Champs)
    Vecteurs.push_back({const_cast<char*>(Champ.constData()), std::size_t(Champ.size())});
  FJournal = sd_journal_sendv(Vecteurs.data(), int(Vecteurs.size())) == 0;
  return FJournal;
}

void TEventLogger::Ecrire(int APriorite, const String& AMessage, Integer AIdentifiant, Integer ACategorie) {
  if (EcrireJournal(APriorite, AMessage, AIdentifiant, ACategorie)) return;
  if (!FDescripteur) FDescripteur = Connecter();
  if (!FDescripteur) return;
  // The number in brackets is facility and severity together: LOG_USER | LOG_INFO gives "<14>".
  const QByteArray Entree = "<" + QByteArray::number(APriorite) + ">" + Horodatage() + " " + FSource + "[" +
                            QByteArray::number(getpid()) + "]: " + AMessage.toUtf8();
  // MSG_NOSIGNAL keeps a broken connection from raising SIGPIPE, which would end the process by
  // default.
  send(FDescripteur.Get(), Entree.constData(), std::size_t(Entree.size()), MSG_NOSIGNAL);
}
