#include "noyau/systeme/JournalEvenements.h"

#include "noyau/fichiers/SurchargeRepertoires.h"
#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <functional>
#include <optional>

#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int EchecEspacePrive = 3;

bool EcrireTout(int ADescripteur, const void* ADonnees, size_t ATaille) {
  return write(ADescripteur, ADonnees, ATaille) == ssize_t(ATaille);
}

// In a child with a private mount namespace whose /dev is a fresh tmpfs, binds /dev/log (so the machine's
// log is never touched), runs AAction and sends the first ANombre entries received back through a pipe.
[[noreturn]] void RecevoirDansUnEspacePrive(int ATube, const std::function<void()>& AAction, int ANombre) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("none", "/dev", "tmpfs", 0, nullptr) != 0)
    _exit(EchecEspacePrive);
  const int LSocket = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un LAdresse{};
  LAdresse.sun_family = AF_UNIX;
  std::strcpy(LAdresse.sun_path, "/dev/log");
  const timeval LDelai{2, 0};
  if (LSocket < 0 || bind(LSocket, reinterpret_cast<sockaddr*>(&LAdresse), sizeof LAdresse) != 0 ||
      setsockopt(LSocket, SOL_SOCKET, SO_RCVTIMEO, &LDelai, sizeof LDelai) != 0)
    _exit(1);
  AAction();
  for (int I = 0; I < ANombre; ++I) {
    char LEntree[4096];
    const ssize_t LTaille = recv(LSocket, LEntree, sizeof LEntree, 0);
    if (LTaille < 0 || !EcrireTout(ATube, &LTaille, sizeof LTaille) || !EcrireTout(ATube, LEntree, size_t(LTaille)))
      _exit(1);
  }
  _exit(0);
}

// The entries that syslog received from AAction; nullopt when this machine cannot give the child a private
// mount namespace.
std::optional<QList<QByteArray>> EntreesSyslog(const std::function<void()>& AAction, int ANombre) {
  int LTube[2];
  if (pipe(LTube) != 0) return QList<QByteArray>();
  const pid_t LEnfant = fork();
  if (LEnfant == 0) {
    close(LTube[0]);
    RecevoirDansUnEspacePrive(LTube[1], AAction, ANombre);
  }
  close(LTube[1]);
  QByteArray LFlux;
  char LTampon[4096];
  for (ssize_t LLu; (LLu = read(LTube[0], LTampon, sizeof LTampon)) > 0;)
    LFlux.append(LTampon, LLu);
  close(LTube[0]);
  int LEtat = 0;
  waitpid(LEnfant, &LEtat, 0);
  if (WIFEXITED(LEtat) && WEXITSTATUS(LEtat) == EchecEspacePrive) return std::nullopt;
  QList<QByteArray> LEntrees;
  for (qsizetype LPosition = 0; LPosition + qsizetype(sizeof(ssize_t)) <= LFlux.size();) {
    ssize_t LTaille = 0;
    std::memcpy(&LTaille, LFlux.constData() + LPosition, sizeof LTaille);
    LPosition += sizeof LTaille;
    LEntrees.append(LFlux.mid(LPosition, LTaille));
    LPosition += LTaille;
  }
  return LEntrees;
}

}  // namespace

TEST(JournalEvenements, EntreesSyslogParPrioriteEtCategorie) {
  struct TCas {
    QString Categorie;
    QString Priorite;
    int PrioriteSyslog;  // facility * 8 + severity
    int Evenement;
  };
  const TCas Cas[] = {
      {u"Application"_s, RS_PrioriteInfo, 1 * 8 + 6, 10},
      {u"Sessions"_s, RS_PrioriteWarning, 1 * 8 + 4, 1},
      {u"Application"_s, RS_PrioriteErreur, 1 * 8 + 3, 10},
      {u"application"_s, u"informations"_s, 1 * 8 + 3, 1},
      {u"Sécurité"_s, RS_PrioriteSuccesSecurite, 10 * 8 + 5, 1},
      {u"Sécurité"_s, RS_PrioriteEchecSecurite, 10 * 8 + 4, 1},
  };
  const auto LEntrees = EntreesSyslog(
      [&] {
        const IRef<IJournalEvenements> LJournal(Creer<TJournalEvenementsWindows>(u"2031"_s));
        for (const TCas& C : Cas)
          LJournal->EcrireEvenement(C.Categorie, C.Priorite, u"Premier"_s, u"Second"_s);
      },
      std::size(Cas));
  if (!LEntrees) GTEST_SKIP() << "pas d'espace de montage privé (il faut root) : /dev/log ne peut être intercepté";
  ASSERT_EQ(LEntrees->size(), qsizetype(std::size(Cas)));

  const QString LSource = QFileInfo(CheminExecutableCourant()).completeBaseName() + u" 2031"_s;
  const QRegularExpression LForme(u"^<(\\d+)>\\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d (.+)\\[\\d+\\]: (.*)$"_s,
                                  QRegularExpression::DotMatchesEverythingOption);
  for (qsizetype I = 0; I < LEntrees->size(); ++I) {
    const TCas& C = Cas[I];
    const QRegularExpressionMatch LEntree = LForme.match(QString::fromUtf8(LEntrees->at(I)));
    ASSERT_TRUE(LEntree.hasMatch()) << LEntrees->at(I).constData();
    EXPECT_EQ(LEntree.captured(1).toInt(), C.PrioriteSyslog) << I;
    EXPECT_EQ(LEntree.captured(2), LSource);
    EXPECT_EQ(LEntree.captured(3),
              u"[événement %1, catégorie 0] %2\nPremier\nSecond"_s.arg(C.Evenement).arg(C.Categorie));
  }
}

TEST(JournalEvenements, ObservateurAbsent) {
  if (!QStandardPaths::findExecutable(String::fromUtf16(ProgrammeObservateurEvenements)).isEmpty())
    GTEST_SKIP() << "l'observateur est installé : le test l'ouvrirait";
  const IRef<IJournalEvenements> LJournal(Creer<TJournalEvenementsWindows>(u"2031"_s));
  EXPECT_LEVE(LJournal->AfficherObservateurEvenements(), Exception,
              CommencePar(u"Impossible de lancer gnome-logs (2 - "_s));
}
