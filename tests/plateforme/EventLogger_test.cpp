#include "plateforme/EventLogger.h"

#include "support/DossierTemporaire.h"
#include "support/Environnement.h"

#include <QFile>

#include <cstring>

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
    sockaddr_un Adresse{};
    Adresse.sun_family = AF_UNIX;
    std::memcpy(Adresse.sun_path, FChemin.constData(), std::size_t(FChemin.size()));
    ASSERT_EQ(bind(FSocket, reinterpret_cast<const sockaddr*>(&Adresse), sizeof(Adresse)), 0);
    FVariable.emplace("NORVIK_SOCKET_JOURNAL", FChemin);
  }
  void TearDown() override { close(FSocket); }

  // The next datagram, empty when none comes within a second.
  QByteArray Recevoir() const {
    pollfd Attente{FSocket, POLLIN, 0};
    if (poll(&Attente, 1, 1000) != 1) return {};
    char Tampon[4096];
    const ssize_t Taille = recv(FSocket, Tampon, sizeof(Tampon), 0);
    return QByteArray(Tampon, Taille < 0 ? 0 : qsizetype(Taille));
  }

  QByteArray FChemin;
  int FSocket = -1;
  std::optional<TVariableEnvironnement> FVariable;
};

TEST_F(EventLoggerEssai, SourceEtMessageInchange) {
  TEventLogger Journal(u"/opt/norvik/AdminRelais.exe"_s, u"2026"_s);
  EXPECT_EQ(Journal.GetNomSource(), u"AdminRelais 2026"_s);
  EXPECT_FALSE(Journal.EstEnregistre());
  Journal.EcrireMessageErreur(u"Première ligne\r\nseconde ligne\n"_s, 10, 0);
  EXPECT_TRUE(Journal.EstEnregistre());
  const QByteArray Entree = Recevoir();
  EXPECT_TRUE(Entree.startsWith("<" + QByteArray::number(LOG_USER | LOG_ERR) + ">")) << Entree.constData();
  // The message follows the tag as it is, with nothing before it.
  EXPECT_TRUE(Entree.endsWith(" AdminRelais 2026[" + QByteArray::number(getpid()) +
                              "]: " + u"Première ligne\r\nseconde ligne\n"_s.toUtf8()))
      << Entree.constData();
  Journal.EcrireMessageEchecSecurite(u"refus"_s, 1, 2);
  EXPECT_TRUE(Recevoir().startsWith("<" + QByteArray::number(LOG_AUTHPRIV | LOG_WARNING) + ">"));
}

TEST_F(EventLoggerEssai, SansSocketRienNiErreur) {
  const TVariableEnvironnement Absente("NORVIK_SOCKET_JOURNAL", QFile::encodeName(Chemin(u"absent"_s)));
  TEventLogger Journal(u"prog"_s, u"2026"_s);
  Journal.EcrireMessageInformation(u"perdu"_s, 1, 0);
  EXPECT_FALSE(Journal.EstEnregistre());
}

}  // namespace
