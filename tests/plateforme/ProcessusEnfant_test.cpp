// A child started to end with its parent does so even when the parent dies without running its destructors;
// one started without that choice outlives it.

#include "plateforme/ProcessusEnfant.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The pid of a "sleep" started by an intermediate process that then leaves at once, its destructors not run.
pid_t PetitEnfant(bool AFinAvecParent) {
  int Tube[2];
  if (pipe(Tube) != 0) return -1;
  const pid_t Intermediaire = fork();
  if (Intermediaire == 0) {
    close(Tube[0]);
    auto* const Enfant = new TProcessusEnfant;
    TProcessusEnfant::TOptions Options;
    Options.FinAvecParent = AFinAvecParent;
    // Far longer than any wait of the tests: ended within one, it was ended by its parent's end.
    const pid_t Pid = Enfant->Demarrer(QStringLiteral("sleep"), {QStringLiteral("600")}, Options) ? Enfant->Pid() : -1;
    [[maybe_unused]] const ssize_t Ecrit = write(Tube[1], &Pid, sizeof(Pid));
    _exit(0);
  }
  close(Tube[1]);
  pid_t Pid = -1;
  if (read(Tube[0], &Pid, sizeof(Pid)) != sizeof(Pid)) Pid = -1;
  close(Tube[0]);
  waitpid(Intermediaire, nullptr, 0);
  return Pid;
}

// Running, not a zombie left to a parent that does not reap.
bool EnVie(pid_t APid) {
  QFile Etat(QStringLiteral("/proc/%1/stat").arg(APid));
  if (!Etat.open(QIODevice::ReadOnly)) return false;
  const QByteArray Texte = Etat.readAll();
  const qsizetype Fin = Texte.lastIndexOf(')');
  return Fin >= 0 && Texte.mid(Fin + 2, 1) != "Z";
}

bool FiniDans(pid_t APid, int ADelaiMs) {
  const QDeadlineTimer Echeance(ADelaiMs);
  while (EnVie(APid)) {
    if (Echeance.hasExpired()) return false;
    QThread::msleep(20);
  }
  return true;
}

}  // namespace

TEST(ProcessusEnfant, LieAuParentIlFinitAvecLui) {
  const pid_t Pid = PetitEnfant(true);
  ASSERT_GT(Pid, 0);
  EXPECT_TRUE(FiniDans(Pid, 60000));
  if (EnVie(Pid)) kill(Pid, SIGKILL);
}

TEST(ProcessusEnfant, SansLienIlSurvitAuParent) {
  const pid_t Pid = PetitEnfant(false);
  ASSERT_GT(Pid, 0);
  EXPECT_FALSE(FiniDans(Pid, 500));
  kill(Pid, SIGKILL);
}
