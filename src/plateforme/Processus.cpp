/*
 * Starts child processes and follows each through a pidfd, with a table that keeps the exit code
 * once the child is reaped. Launching adds the entry, and reading the code or closing the handle
 * reaps a child that has ended. Waiting only polls the pidfd, so it takes no lock and leaves the
 * exit code to be collected afterwards. Closing removes the entry and leaves a child not yet
 * reaped to a detached thread.
 */
#include "plateforme/Processus.h"

#include <QFile>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::atomic<Integer> GCodeSortie{0};

constexpr Cardinal CodeSortieSignal = 128;

struct TEtatProcessus {
  std::optional<Cardinal> CodeSortie;  // set once reaped
  std::optional<Cardinal> CodeImpose;  // from TerminerProcessus
};

// Through syscall: the pidfd header of glibc 2.36 lacks C linkage for C++.
int OuvrirPidfd(pid_t APid) { return static_cast<int>(syscall(SYS_pidfd_open, APid, 0)); }
int SignalerPidfd(int APidfd, int ASignal) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, APidfd, ASignal, nullptr, 0));
}

// Guards Processus and the states it holds; reaping under it keeps two threads from collecting the
// same child.
std::mutex Verrou;
std::map<THandle, TEtatProcessus> Processus;

// Reaps the child when it has ended; call with Verrou held.
bool Recolter(THandle AHandle, TEtatProcessus& AEtat, bool ABloquer) {
  // A child can be reaped only once, so later calls must answer from the stored code.
  if (AEtat.CodeSortie) return true;
  siginfo_t Infos{};
  if (waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(AHandle), &Infos, WEXITED | (ABloquer ? 0 : WNOHANG)) !=
      0)
    return false;
  // With WNOHANG, waitid also succeeds when nothing has ended and leaves si_pid at 0. True
  // therefore means the query worked; CodeSortie tells whether the child ended.
  if (Infos.si_pid == 0) return true;
  // An exit with 3 gives 3; a death by SIGKILL (9) gives 137, unless TerminerProcessus imposed a
  // code.
  if (Infos.si_code == CLD_EXITED)
    AEtat.CodeSortie = static_cast<Cardinal>(Infos.si_status);
  else
    AEtat.CodeSortie = AEtat.CodeImpose.value_or(CodeSortieSignal + static_cast<Cardinal>(Infos.si_status));
  return true;
}

class TArgumentsC final {
public:
  TArgumentsC(const String& AProgramme, const QStringList& AArguments) {
    FTextes.push_back(QFile::encodeName(AProgramme));
    for (const String& Argument : AArguments)
      FTextes.push_back(Argument.toLocal8Bit());
    // Pointers are taken once all texts are in place; they stay valid only while FTextes is left
    // unchanged.
    for (QByteArray& Texte : FTextes)
      FPointeurs.push_back(Texte.data());
    FPointeurs.push_back(nullptr);
  }
  char* const* Argv() { return FPointeurs.data(); }

private:
  std::vector<QByteArray> FTextes;
  std::vector<char*> FPointeurs;
};

}  // namespace

int LancerProcessus(const String& AProgramme, const QStringList& AArguments, const String& ADossier, THandle* AHandle) {
  // Set first, so that every failure below leaves the caller an invalid handle.
  if (AHandle) *AHandle = INVALID_HANDLE_VALUE;
  if (AProgramme.isEmpty()) return ENOENT;
  TArgumentsC Arguments(AProgramme, AArguments);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  const QByteArray Dossier = QFile::encodeName(ADossier);
  if (!ADossier.isEmpty()) posix_spawn_file_actions_addchdir_np(&Actions, Dossier.constData());
  pid_t Pid = 0;
  const int Erreur = posix_spawnp(&Pid, Arguments.Argv()[0], &Actions, nullptr, Arguments.Argv(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (Erreur != 0) return Erreur;
  const THandle Handle = OuvrirPidfd(Pid);
  if (Handle < 0) {
    const int ErreurPidfd = errno;
    // The child already runs but has no handle, so this thread waits for it by pid to avoid a
    // zombie.
    std::thread([Pid] { waitpid(Pid, nullptr, 0); }).detach();
    return ErreurPidfd;
  }
  {
    const std::lock_guard LVerrou(Verrou);
    Processus[Handle] = {};
  }
  if (AHandle)
    *AHandle = Handle;
  else
    FermerHandle(Handle);
  return 0;
}

bool LireCodeSortieProcessus(THandle AHandle, Cardinal& ACode) {
  const std::lock_guard LVerrou(Verrou);
  const auto LProcessus = Processus.find(AHandle);
  if (LProcessus == Processus.end()) {
    errno = EBADF;
    return false;
  }
  if (!Recolter(AHandle, LProcessus->second, false)) return false;
  ACode = LProcessus->second.CodeSortie.value_or(STILL_ACTIVE);
  return true;
}

bool TerminerProcessus(THandle AHandle, Cardinal ACode) {
  const std::lock_guard LVerrou(Verrou);
  const auto LProcessus = Processus.find(AHandle);
  if (LProcessus == Processus.end()) {
    errno = EBADF;
    return false;
  }
  if (LProcessus->second.CodeSortie) {
    errno = ESRCH;
    return false;
  }
  if (SignalerPidfd(AHandle, SIGKILL) != 0) return false;
  // Used only if the child dies by a signal: one that had already exited by itself keeps its own
  // code.
  LProcessus->second.CodeImpose = ACode;
  return true;
}

TypeResultatAttente AttendreFinProcessus(THandle AHandle, Int64 ADelai) {
  pollfd Attente{AHandle, POLLIN, 0};
  const Int64 Maximum = std::numeric_limits<int>::max();
  Int64 Reste = ADelai;
  while (true) {
    // poll takes an int, so a longer delay is waited in slices: 3000000000 ms is a first wait of
    // 2147483647, then one of 852516353.
    const int Delai = ADelai <= 0 ? -1 : static_cast<int>(std::min(Reste, Maximum));
    const int Resultat = poll(&Attente, 1, Delai);
    if (Resultat > 0) return TypeResultatAttente::Termine;
    if (Resultat < 0 && errno != EINTR) return TypeResultatAttente::Echec;
    if (Resultat == 0) {
      Reste -= Delai;
      if (Reste <= 0) return TypeResultatAttente::DelaiDepasse;
    }
  }
}

void FermerHandle(THandle AHandle) {
  if (AHandle < 0) return;
  // Stays true for a descriptor missing from the table, which is then simply closed.
  bool Recolte = true;
  {
    const std::lock_guard LVerrou(Verrou);
    const auto LProcessus = Processus.find(AHandle);
    if (LProcessus != Processus.end()) {
      Recolte = Recolter(AHandle, LProcessus->second, false) && LProcessus->second.CodeSortie.has_value();
      // Erased before the close: once closed, the number can be reused by a new launch, whose
      // entry this would remove.
      Processus.erase(LProcessus);
    }
  }
  if (Recolte) {
    close(AHandle);
    return;
  }
  // The pidfd stays open until waitid returns, since it is what identifies the child there.
  std::thread([AHandle] {
    siginfo_t Infos{};
    waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(AHandle), &Infos, WEXITED);
    close(AHandle);
  }).detach();
}

Integer GetCodeSortieProcessus() { return GCodeSortie.load(); }

void SetCodeSortieProcessus(Integer ACode) { GCodeSortie.store(ACode); }
