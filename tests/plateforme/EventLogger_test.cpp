/*
 * Checks event logging at three points: the datagram sent to a syslog socket, the list of fields
 * built for the systemd journal, and an entry read back from a running journal. The fixture binds
 * a Unix socket in a temporary folder and names it in NORVIK_SOCKET_JOURNAL, so the socket has to
 * exist before a logger writes. The journal tests do without the fixture, and the last one is
 * skipped where no journal socket is found.
 */
#include "plateforme/EventLogger.h"

#include "support/DossierTemporaire.h"
#include "support/Environnement.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>

#include <cstring>
#include <map>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

namespace {

// A log socket of the test's own, in place of /dev/log.
class EventLoggerEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    FChemin = QFile::encodeName(Chemin(u"log"_s));
    FSocket = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Zeroed first, because memcpy below copies the path without its terminator.
    sockaddr_un Adresse{};
    Adresse.sun_family = AF_UNIX;
    std::memcpy(Adresse.sun_path, FChemin.constData(), std::size_t(FChemin.size()));
    ASSERT_EQ(bind(FSocket, reinterpret_cast<const sockaddr*>(&Adresse), sizeof(Adresse)), 0);
    // Set last, once the socket is bound and can take messages.
    FVariable.emplace("NORVIK_SOCKET_JOURNAL", FChemin);
  }
  void TearDown() override { close(FSocket); }

  // The next datagram, empty when none comes within a second.
  QByteArray Recevoir() const {
    pollfd Attente{FSocket, POLLIN, 0};
    // Zero means the second has passed and -1 that poll failed; both give an empty result, so a
    // missing message fails the test instead of blocking it.
    if (poll(&Attente, 1, 1000) != 1) return {};
    char Tampon[4096];
    // One call takes one whole datagram, so two messages never run together; what exceeds the
    // buffer would be cut off.
    const ssize_t Taille = recv(FSocket, Tampon, sizeof(Tampon), 0);
    return QByteArray(Tampon, Taille < 0 ? 0 : qsizetype(Taille));
  }

  QByteArray FChemin;
  int FSocket = -1;
  // Optional because the path is known only in SetUp, after the fixture has been constructed.
  std::optional<TVariableEnvironnement> FVariable;
};

TEST_F(EventLoggerEssai, SourceEtMessageInchange) {
  TEventLogger Journal(u"/opt/norvik/AdminRelais.exe"_s, u"2026"_s);
  // The name is the file name without its folder and extension, followed by the second argument.
  EXPECT_EQ(Journal.GetNomSource(), u"AdminRelais 2026"_s);
  // Building the logger is not enough: it counts as registered after a first message has got
  // through.
  EXPECT_FALSE(Journal.EstEnregistre());
  Journal.EcrireMessageErreur(u"Première ligne\r\nseconde ligne\n"_s, 10, 0);
  EXPECT_TRUE(Journal.EstEnregistre());
  const QByteArray Entree = Recevoir();
  // Facility and level share one number: LOG_USER is 8 and LOG_ERR is 3, so the entry opens with
  // "<11>". Only the start and the end are compared, not what stands between them.
  EXPECT_TRUE(Entree.startsWith("<" + QByteArray::number(LOG_USER | LOG_ERR) + ">")) << Entree.constData();
  // The message follows the tag as it is, with nothing before it.
  EXPECT_TRUE(Entree.endsWith(" AdminRelais 2026[" + QByteArray::number(getpid()) +
                              "]: " + u"Première ligne\r\nseconde ligne\n"_s.toUtf8()))
      << Entree.constData();
  Journal.EcrireMessageEchecSecurite(u"refus"_s, 1, 2);
  // A security failure goes to another facility: LOG_AUTHPRIV is 80 and LOG_WARNING is 4, hence
  // "<84>".
  EXPECT_TRUE(Recevoir().startsWith("<" + QByteArray::number(LOG_AUTHPRIV | LOG_WARNING) + ">"));
}

TEST_F(EventLoggerEssai, SansSocketRienNiErreur) {
  // Replaces the fixture's value with a path where nothing listens. The write must then fail
  // silently and leave the logger unregistered.
  const TVariableEnvironnement Absente("NORVIK_SOCKET_JOURNAL", QFile::encodeName(Chemin(u"absent"_s)));
  TEventLogger Journal(u"prog"_s, u"2026"_s);
  Journal.EcrireMessageInformation(u"perdu"_s, 1, 0);
  EXPECT_FALSE(Journal.EstEnregistre());
}

}  // namespace

namespace {

// The fields of an entry, by name.
std::map<QByteArray, QByteArray> ParNom(const QList<QByteArray>& AChamps) {
  std::map<QByteArray, QByteArray> Resultat;
  for (const QByteArray& Champ : AChamps) {
    // Cuts at the first "=", so a value may itself contain that sign. A name given twice keeps its
    // last value.
    const qsizetype Egal = Champ.indexOf('=');
    Resultat[Champ.left(Egal)] = Champ.mid(Egal + 1);
  }
  return Resultat;
}

}  // namespace

// The journal's entry carries the event's identifier and category beside the priority split from its facility.
TEST(EventLogger, ChampsDuJournal) {
  // The level is the low three bits and the facility the rest: 84 gives 4 and 10, and 11 gives 3
  // and 1.
  const struct {
    int Priorite;
    Integer Identifiant;
    Integer Categorie;
    const char* Niveau;
    const char* Facilite;
  } Cas[] = {{LOG_USER | LOG_ERR, 10, 0, "3", "1"}, {LOG_AUTHPRIV | LOG_WARNING, 1, 2, "4", "10"}};
  for (const auto& LCas : Cas) {
    const std::map<QByteArray, QByteArray> Champs = ParNom(ChampsJournalEvenement(
        LCas.Priorite, "AdminRelais 2026", u"Première ligne\nseconde"_s, LCas.Identifiant, LCas.Categorie));
    // The whole maps are compared, so an extra field fails the test just as a missing one does.
    const std::map<QByteArray, QByteArray> Attendus{{"MESSAGE", u"Première ligne\nseconde"_s.toUtf8()},
                                                    {"PRIORITY", LCas.Niveau},
                                                    {"SYSLOG_FACILITY", LCas.Facilite},
                                                    {"SYSLOG_IDENTIFIER", "AdminRelais 2026"},
                                                    {"SYSLOG_PID", QByteArray::number(getpid())},
                                                    {"NORVIK_EVENEMENT_ID", QByteArray::number(LCas.Identifiant)},
                                                    {"NORVIK_EVENEMENT_CATEGORIE", QByteArray::number(LCas.Categorie)}};
    EXPECT_EQ(Champs, Attendus) << LCas.Identifiant;
  }
}

// Where the system's journal runs, the entry read back holds the identifier and the category.
TEST(EventLogger, EntreeRelueDuJournal) {
  if (!QFileInfo::exists(u"/run/systemd/journal/socket"_s)) GTEST_SKIP() << "aucun journal système ne tourne ici";
  // The process number and a fresh UUID make the message unique, so the exact MESSAGE= match below
  // cannot return an entry from another run.
  const String Marque = u"essai %1 %2"_s.arg(getpid()).arg(QUuid::createUuid().toString());
  TEventLogger Journal(u"prog"_s, u"2026"_s);
  Journal.EcrireMessageAvertissement(Marque, 10, 0);
  ASSERT_TRUE(Journal.EstEnregistre());
  QByteArray Sortie;
  // The journal writes its entries a little later: asked again until a bound that only catches a hang.
  const QDeadlineTimer Echeance(30000);
  // The output stays empty until the entry is written. If the deadline passes first, the JSON
  // object is empty and the comparisons below fail.
  while (!Sortie.contains("NORVIK_EVENEMENT_ID") && !Echeance.hasExpired()) {
    QProcess Lecture;
    Lecture.start(u"journalctl"_s, {u"-o"_s, u"json"_s, u"--no-pager"_s, u"MESSAGE="_s + Marque});
    ASSERT_TRUE(Lecture.waitForFinished(30000));
    Sortie = Lecture.readAllStandardOutput();
  }
  // With this format journalctl prints one JSON object per line, and its field values are strings
  // even when they hold numbers.
  const QJsonObject Entree = QJsonDocument::fromJson(Sortie.split('\n').first()).object();
  EXPECT_EQ(Entree.value(u"NORVIK_EVENEMENT_ID"_s).toString(), u"10"_s);
  EXPECT_EQ(Entree.value(u"NORVIK_EVENEMENT_CATEGORIE"_s).toString(), u"0"_s);
  EXPECT_EQ(Entree.value(u"PRIORITY"_s).toString(), u"4"_s);
}
