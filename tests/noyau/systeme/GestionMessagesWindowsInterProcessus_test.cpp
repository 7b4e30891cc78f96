/*
 * Exercises the stop request that instances of one executable send each other as datagrams over
 * Unix sockets. The message number is derived from the executable's path, so the tests run copies
 * of a helper program as the other instances and compare the number it prints with their own. The
 * fixture's receiver stores what it gets in a list, which fills only while Qt events are
 * processed. Each test therefore waits for the expected message, then keeps processing events
 * briefly to catch one that should not come.
 */
#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"

#include "support/Environnement.h"
#include "support/BoucleQtTest.h"
#include "support/Leve.h"
#include "noyau/systeme/InfosSysteme.h"
#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

using TRecus = std::vector<std::pair<Cardinal, Cardinal>>;

constexpr auto Arret = TypeOperationInterProcessus::OIP_ArretDemande;

// Canonical, because the number depends on the path text and the helper computes it from its own
// executable path.
const QString Emetteur = QFileInfo(QString::fromUtf8(EMETTEUR_MESSAGES)).canonicalFilePath();

Cardinal Numero(const QString& AChemin) { return GetMessageWindowsInterProcessus(AChemin, Arret); }

// Runs an instance of the helper; its message number, 0 when it failed.
Cardinal Emettre(const QString& AProgramme, const QStringList& AArguments = {}) {
  QProcess Processus;
  Processus.start(AProgramme, AArguments);
  // Also false when the program could not start. 0 can mean failure because it is not a valid
  // message number.
  if (!Processus.waitForFinished(30000) || Processus.exitCode() != 0) return 0;
  return Processus.readAllStandardOutput().trimmed().toUInt();
}

// A datagram of the messages' form, written by hand: true when the kernel took it.
bool EnvoyerDatagramme(const QByteArray& ASocket, Cardinal AMessage, Cardinal AParametre) {
  // Two 32-bit words in the machine's byte order: the message, then its parameter.
  const quint32 Donnees[2] = {AMessage, AParametre};
  sockaddr_un Adresse{};
  // Zeroed, and the copy below leaves the last byte alone, so the path stays terminated.
  Adresse.sun_family = AF_UNIX;
  std::strncpy(Adresse.sun_path, ASocket.constData(), sizeof Adresse.sun_path - 1);
  const int Descripteur = socket(AF_UNIX, SOCK_DGRAM, 0);
  const bool Envoye = Descripteur >= 0 &&
                      sendto(Descripteur, Donnees, sizeof Donnees, 0, reinterpret_cast<sockaddr*>(&Adresse),
                             sizeof Adresse) == ssize_t(sizeof Donnees);
  close(Descripteur);
  return Envoye;
}

class MessagesInterProcessus : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override { ApplicationQtNoyau(); }

  // A copy of the helper in its own folder, by its canonical path.
  QString Copie(const QString& ADossier) const {
    QDir().mkpath(Chemin(ADossier));
    const QString LChemin = Chemin(ADossier) + u"/emetteur"_s;
    // An empty path means the copy failed; callers check it before going on.
    return QFile::copy(Emetteur, LChemin) ? QFileInfo(LChemin).canonicalFilePath() : QString();
  }
  QStringList Sockets() const {
    QStringList LSockets;
    // Qt lists sockets among system files, so this filter leaves ordinary files and folders out.
    QDirIterator Parcours(Chemin(u"runtime"_s), QDir::System, QDirIterator::Subdirectories);
    while (Parcours.hasNext())
      LSockets.append(Parcours.next());
    return LSockets;
  }

  // Declared before the receiver, whose handler writes here, so it is destroyed after it.
  TRecus FRecus;
  TRecepteurMessagesInterProcessus FRecepteur{
      [this](Cardinal AMessage, Cardinal AParametre) { FRecus.emplace_back(AMessage, AParametre); }};
};

}  // namespace

TEST_F(MessagesInterProcessus, NomEtNumero) {
  // The name is the path in lower case, then # and the name of the operation; hence paths that
  // differ only by case share a number.
  EXPECT_EQ(NomMessageWindowsInterProcessus(u"/Opt/Relais/Admin-Relais"_s, Arret),
            u"/opt/relais/admin-relais#OIP_ArretDemande"_s);
  const Cardinal Message = Numero(u"/opt/relais/admin-relais"_s);
  EXPECT_NE(Message, 0u);
  EXPECT_EQ(Numero(u"/OPT/Relais/admin-RELAIS"_s), Message);
  EXPECT_NE(Numero(u"/opt/autre/admin-relais"_s), Message);
}

// Copies in two folders: only the one whose message is received gets through, and the receiver's own
// broadcast never comes back to it. Zeros in the list are skipped (Recevoir would refuse them).
TEST_F(MessagesInterProcessus, SeulesLesAutresInstancesDuMemeExecutableRecoivent) {
  const QString LA = Copie(u"a"_s);
  const QString LB = Copie(u"b"_s);
  ASSERT_FALSE(LA.isEmpty() || LB.isEmpty());
  const Cardinal MessageA = Numero(LA);
  AutoriserMessagesWindows(FRecepteur, {0, MessageA, 0});
  EXPECT_EQ(Sockets().size(), 1);

  DiffuserMessageWindowsInterProcessus(MessageA, true);
  // Sent before the matching message, so it would be in the list too if the receiver accepted it.
  const Cardinal MessageB = Emettre(LB, {u"session"_s});
  EXPECT_NE(MessageB, 0u);
  EXPECT_NE(MessageB, MessageA);
  EXPECT_EQ(Emettre(LA, {u"session"_s}), MessageA) << "même numéro dans l'autre processus";

  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return !FRecus.empty(); }));
  TraiterEvenementsJusqua([] { return false; }, 100);
  // The helper inherits the test's session, so the parameter it sends is the session number of
  // this process.
  EXPECT_EQ(FRecus, (TRecus{{MessageA, GetSessionWindowsProcessus()}}));
}

// The stop request of a process of another user is refused even when the folders let it through.
TEST_F(MessagesInterProcessus, UnAutreUtilisateurNePeutDemanderLArret) {
  // Only root can switch to another user, and root is also the user the receiver runs as here.
  if (geteuid() != 0) GTEST_SKIP() << "il faut root pour envoyer depuis un autre utilisateur (uid 65534)";
  const Cardinal LMessage = Numero(Emetteur);
  AutoriserMessagesWindows(FRecepteur, {LMessage});
  const QStringList LSockets = Sockets();
  ASSERT_EQ(LSockets.size(), 1);
  const QByteArray LSocket = QFile::encodeName(LSockets.first());
  const auto EnvoyerCommeNobody = [&] {
    return ExecuterSansPrivileges([&] { return EnvoyerDatagramme(LSocket, LMessage, 1); });
  };
  EXPECT_FALSE(EnvoyerCommeNobody()) << "les dossiers privés arrêtent déjà l'envoi";

  // Opens each folder from the socket's own up to the one just below the temporary folder, which
  // is left alone. Mode 0711 lets others pass through without listing the contents.
  for (QFileInfo Dossier(LSockets.first()); Dossier.absolutePath() != QDir::tempPath();
       Dossier = QFileInfo(Dossier.absolutePath()))
    ASSERT_EQ(chmod(QFile::encodeName(Dossier.absolutePath()).constData(), 0711), 0);
  // Sending to a Unix socket needs write permission on its file.
  ASSERT_EQ(chmod(LSocket.constData(), 0666), 0);
  ASSERT_TRUE(EnvoyerCommeNobody()) << "le noyau doit accepter le datagramme";
  // Sent after the refused datagram, so its arrival shows that the other one had its turn.
  ASSERT_EQ(Emettre(Emetteur), LMessage);

  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return !FRecus.empty(); }));
  TraiterEvenementsJusqua([] { return false; }, 100);
  // The parameters tell the two senders apart: 1 was written by hand, 0 comes from the helper
  // started without a session.
  EXPECT_EQ(FRecus, (TRecus{{LMessage, 0}})) << "seul l'envoi du même utilisateur passe";
}

// The stop handler closes what receives: the receiver goes from within its handler, its sockets with it,
// and the second request waiting is not delivered.
TEST_F(MessagesInterProcessus, LeGestionnairePeutLibererLeRecepteur) {
  const Cardinal Message = Numero(Emetteur);
  int LAppels = 0;
  // Declared apart from its creation because the handler captures it by reference in order to
  // reset it.
  std::unique_ptr<TRecepteurMessagesInterProcessus> LRecepteur;
  LRecepteur = std::make_unique<TRecepteurMessagesInterProcessus>([&](Cardinal, Cardinal) {
    ++LAppels;
    // Kept as the last statement: nothing of the handler may be used once the receiver is gone.
    LRecepteur.reset();
  });
  // The same message given twice still opens a single socket.
  AutoriserMessagesWindows(*LRecepteur, {Message, Message});
  ASSERT_EQ(Sockets().size(), 1);
  ASSERT_EQ(Emettre(Emetteur), Message);
  // Both requests are queued before any event is processed, so the second is waiting when the
  // first destroys the receiver.
  ASSERT_EQ(Emettre(Emetteur), Message);

  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return LAppels > 0; }));
  TraiterEvenementsJusqua([] { return false; }, 100);
  EXPECT_EQ(LAppels, 1);
  EXPECT_TRUE(Sockets().isEmpty());
}

// The socket of an instance that was killed stays bound to nobody: the next instance removes it, and leaves
// that of a running instance.
TEST_F(MessagesInterProcessus, LesSocketsDesInstancesTueesSontRetirees) {
  const Cardinal Message = Numero(Emetteur);
  QProcess Instances[2];
  QStringList Prefixes;
  for (QProcess& Instance : Instances) {
    Instance.start(Emetteur, {u"recevoir"_s});
    // The helper prints its number only after binding its socket, so this wait also guarantees
    // that the file exists.
    ASSERT_TRUE(Instance.waitForReadyRead(30000));
    ASSERT_EQ(Instance.readLine().trimmed().toUInt(), Message);
    // Socket file names begin with the process number and a dash; the slash and dash keep 12 from
    // matching 112 or 123.
    Prefixes << u"/%1-"_s.arg(Instance.processId());
  }
  // A kill cannot be handled, so the instance has no chance to remove its file.
  Instances[0].kill();
  ASSERT_TRUE(Instances[0].waitForFinished(30000));
  ASSERT_EQ(Sockets().size(), 2) << "le noyau laisse le fichier de la socket";

  AutoriserMessagesWindows(FRecepteur, {Message});
  // Listed while the second instance still runs; the checks come after it is stopped, so that a
  // failure does not leave it behind.
  const QStringList Restantes = Sockets();
  Instances[1].kill();
  Instances[1].waitForFinished(30000);
  // The running instance's socket and the one just opened by the fixture.
  EXPECT_EQ(Restantes.size(), 2) << Restantes.join(u' ').toStdString();
  EXPECT_TRUE(Restantes.filter(Prefixes[0]).isEmpty()) << Restantes.join(u' ').toStdString();
  EXPECT_EQ(Restantes.filter(Prefixes[1]).size(), 1) << Restantes.join(u' ').toStdString();
}

TEST_F(MessagesInterProcessus, ErreursDeReception) {
  EXPECT_LEVE(FRecepteur.Recevoir(12345), Exception, Format(RS_MessageInconnu_D, {12345}));

  const QString Absent = Chemin(u"absent"_s);
  // The parent folder does not exist and is not created, so mkdir fails with error 2, no such file
  // or directory.
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Absent));
  EXPECT_LEVE(FRecepteur.Recevoir(Numero(Emetteur)), Exception,
              CommencePar(u"Réception impossible des messages inter-processus (mkdir "_s + Absent +
                          u"/norvik-messages, 0x00000002) : "_s));

  const QString Long = Chemin(QString(100, u'r'));
  // The folder must exist, so that the length is what fails. A socket path holds 108 bytes on
  // Linux, and a slash, 100 letters and /norvik-messages already make 117.
  QDir().mkpath(Long);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Long));
  EXPECT_LEVE(FRecepteur.Recevoir(Numero(Emetteur)), Exception, FinitPar(u" est trop long."_s));
}
