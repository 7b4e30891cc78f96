/*
 * Checks the event journal by reading the entries that really reach syslog. A child process hides
 * the machine's /dev, listens on its own /dev/log, runs the action and passes what it receives to
 * the parent through a pipe. The parent splits the stream back into entries and compares priority,
 * source and text. Without the rights for a private mount namespace the test is skipped; a last
 * test covers the viewer program being absent.
 */
#include "noyau/systeme/JournalEvenements.h"

#include "noyau/fichiers/SurchargeRepertoires.h"
#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <functional>
#include <optional>

#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Distinct from 0 and 1, so the parent can tell an impossible setup, which skips the test, from a
// failure.
constexpr int EchecEspacePrive = 3;

bool EcrireTout(int ADescripteur, const void* ADonnees, size_t ATaille) {
  // A partial write counts as a failure, since the reader relies on complete records.
  return write(ADescripteur, ADonnees, ATaille) == ssize_t(ATaille);
}

// In a child with a private mount namespace whose /dev is a fresh tmpfs, binds /dev/log (so the machine's
// log is never touched), runs AAction and sends the first ANombre entries received back through a pipe.
[[noreturn]] void RecevoirDansUnEspacePrive(int ATube, const std::function<void()>& AAction, int ANombre) {
  // The order matters: the namespace is separated, then made private so that no mount spreads back
  // to the machine, and only then is /dev covered. _exit skips the exit handlers copied from the
  // parent.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("none", "/dev", "tmpfs", 0, nullptr) != 0)
    _exit(EchecEspacePrive);
  // Where the system's journal runs, entries go to it: its socket is hidden so that they come to /dev/log.
  if (mount("none", "/run/systemd/journal", "tmpfs", 0, nullptr) != 0 && errno != ENOENT) _exit(EchecEspacePrive);
  const int Socket = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un Adresse{};
  Adresse.sun_family = AF_UNIX;
  std::strcpy(Adresse.sun_path, "/dev/log");
  // Two seconds at most for each entry: a missing one ends the child instead of blocking both
  // processes.
  const timeval Delai{2, 0};
  if (Socket < 0 || bind(Socket, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse) != 0 ||
      setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &Delai, sizeof Delai) != 0)
    _exit(1);
  // The socket is already bound, so entries wait in its queue until they are read below.
  AAction();
  for (int I = 0; I < ANombre; ++I) {
    char LEntree[4096];
    const ssize_t Taille = recv(Socket, LEntree, sizeof LEntree, 0);
    // The size goes first because a pipe does not keep the limits between writes.
    if (Taille < 0 || !EcrireTout(ATube, &Taille, sizeof Taille) || !EcrireTout(ATube, LEntree, size_t(Taille)))
      _exit(1);
  }
  _exit(0);
}

// The entries that syslog received from AAction; nullopt when this machine cannot give the child a private
// mount namespace.
std::optional<QList<QByteArray>> EntreesSyslog(const std::function<void()>& AAction, int ANombre) {
  int Tube[2];
  // An empty list and not nullopt, so that a failed pipe fails the test instead of skipping it.
  if (pipe(Tube) != 0) return QList<QByteArray>();
  const pid_t Enfant = fork();
  if (Enfant == 0) {
    close(Tube[0]);
    RecevoirDansUnEspacePrive(Tube[1], AAction, ANombre);
  }
  // The parent's copy of the writing end must be closed, or the read below would never see the end
  // of the stream.
  close(Tube[1]);
  QByteArray Flux;
  char Tampon[4096];
  // Read to the end before waiting for the child, which could otherwise block on a full pipe and
  // never exit.
  for (ssize_t Lu; (Lu = read(Tube[0], Tampon, sizeof Tampon)) > 0;)
    Flux.append(Tampon, Lu);
  close(Tube[0]);
  int LEtat = 0;
  waitpid(Enfant, &LEtat, 0);
  if (WIFEXITED(LEtat) && WEXITSTATUS(LEtat) == EchecEspacePrive) return std::nullopt;
  QList<QByteArray> Entrees;
  // Each record is a size and that many bytes: where ssize_t takes 8 bytes, an entry of 50 moves
  // the position by 58.
  for (qsizetype Position = 0; Position + qsizetype(sizeof(ssize_t)) <= Flux.size();) {
    ssize_t Taille = 0;
    // Copied, because a size in the middle of the stream may not be aligned.
    std::memcpy(&Taille, Flux.constData() + Position, sizeof Taille);
    Position += sizeof Taille;
    Entrees.append(Flux.mid(Position, Taille));
    Position += Taille;
  }
  return Entrees;
}

}  // namespace

TEST(JournalEvenements, EntreesSyslogParPrioriteEtCategorie) {
  struct TCas {
    QString Categorie;
    QString Priorite;
    int PrioriteSyslog;  // facility * 8 + severity
  };
  // Security entries use facility 10, so a success gives 10 * 8 + 5 = 85; the others use facility
  // 1. The lower-case priority of the fourth case is not recognised and is written as an error,
  // 11.
  const TCas Cas[] = {
      {u"Application"_s, RS_PrioriteInfo, 1 * 8 + 6},         {u"Sessions"_s, RS_PrioriteWarning, 1 * 8 + 4},
      {u"Application"_s, RS_PrioriteErreur, 1 * 8 + 3},       {u"application"_s, u"informations"_s, 1 * 8 + 3},
      {u"Sécurité"_s, RS_PrioriteSuccesSecurite, 10 * 8 + 5}, {u"Sécurité"_s, RS_PrioriteEchecSecurite, 10 * 8 + 4},
  };
  const auto Entrees = EntreesSyslog(
      [&] {
        const IRef<IJournalEvenements> Journal(Creer<TJournalEvenementsWindows>(u"2031"_s));
        for (const TCas& C : Cas)
          Journal->EcrireEvenement(C.Categorie, C.Priorite, u"Premier"_s, u"Second"_s);
      },
      std::size(Cas));
  if (!Entrees) GTEST_SKIP() << "pas d'espace de montage privé (il faut root) : /dev/log ne peut être intercepté";
  // Stops here if entries are missing, because the loop below pairs each entry with its case by
  // index.
  ASSERT_EQ(Entrees->size(), qsizetype(std::size(Cas)));

  const QString Source = QFileInfo(CheminExecutableCourant()).completeBaseName() + u" 2031"_s;
  // Captures the priority, the source before the process number in brackets, and the message. The
  // dot must match line breaks because the message contains some.
  const QRegularExpression Forme(u"^<(\\d+)>\\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d (.+)\\[\\d+\\]: (.*)$"_s,
                                 QRegularExpression::DotMatchesEverythingOption);
  for (qsizetype I = 0; I < Entrees->size(); ++I) {
    const TCas& C = Cas[I];
    const QRegularExpressionMatch LEntree = Forme.match(QString::fromUtf8(Entrees->at(I)));
    ASSERT_TRUE(LEntree.hasMatch()) << Entrees->at(I).constData();
    EXPECT_EQ(LEntree.captured(1).toInt(), C.PrioriteSyslog) << I;
    EXPECT_EQ(LEntree.captured(2), Source);
    // Syslog has no field for the event number and category: the message alone is written.
    EXPECT_EQ(LEntree.captured(3), C.Categorie + u"\r\nPremier\r\nSecond\r\n"_s);
  }
}

TEST(JournalEvenements, ObservateurAbsent) {
  // The test needs the program to be absent; where it exists, the call would open a window.
  if (!QStandardPaths::findExecutable(String::fromUtf16(ProgrammeObservateurEvenements)).isEmpty())
    GTEST_SKIP() << "l'observateur est installé : le test l'ouvrirait";
  const IRef<IJournalEvenements> LJournal(Creer<TJournalEvenementsWindows>(u"2031"_s));
  // 2 is the system's error for a file that does not exist.
  EXPECT_LEVE(LJournal->AfficherObservateurEvenements(), Exception,
              CommencePar(u"Impossible de lancer gnome-logs (2 - "_s));
}
