#include "plateforme/Processus.h"

#include <QFile>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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

constexpr Cardinal CodeSortieSignal = 128;

struct TEtatProcessus {
  std::optional<Cardinal> CodeSortie;  // set once reaped
  std::optional<Cardinal> CodeImpose;  // from TerminerProcessus
};

// Through syscall: the pidfd header of glibc 2.36 lacks C linkage for C++.
int OuvrirPidfd(pid_t APid) { return static_cast<int>(syscall(SYS_pidfd_open, APid, 0)); }
int SignalerPidfd(int APidfd, int ASignal) { return static_cast<int>(syscall(SYS_pidfd_send_signal, APidfd, ASignal, nullptr, 0)); }

std::mutex Verrou;
std::map<THandle, TEtatProcessus> Processus;

// Reaps the child when it has ended; call with Verrou held.
bool Recolter(THandle AHandle, TEtatProcessus& AEtat, bool ABloquer) {
  if (AEtat.CodeSortie) return true;
  siginfo_t infos{};
  if (waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(AHandle), &infos, WEXITED | (ABloquer ? 0 : WNOHANG)) != 0)
    return false;
  if (infos.si_pid == 0) return true;
  if (infos.si_code == CLD_EXITED)
    AEtat.CodeSortie = static_cast<Cardinal>(infos.si_status);
  else
    AEtat.CodeSortie = AEtat.CodeImpose.value_or(CodeSortieSignal + static_cast<Cardinal>(infos.si_status));
  return true;
}

class TArgumentsC final {
public:
  TArgumentsC(const String& AProgramme, const QStringList& AArguments) {
    FTextes.push_back(QFile::encodeName(AProgramme));
    for (const String& argument : AArguments) FTextes.push_back(argument.toLocal8Bit());
    for (QByteArray& texte : FTextes) FPointeurs.push_back(texte.data());
    FPointeurs.push_back(nullptr);
  }
  char* const* Argv() { return FPointeurs.data(); }

private:
  std::vector<QByteArray> FTextes;
  std::vector<char*> FPointeurs;
};

}  // namespace

int LancerProcessus(const String& AProgramme, const QStringList& AArguments, const String& ADossier, THandle* AHandle) {
  if (AHandle) *AHandle = INVALID_HANDLE_VALUE;
  if (AProgramme.isEmpty()) return ENOENT;
  TArgumentsC arguments(AProgramme, AArguments);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray dossier = QFile::encodeName(ADossier);
  if (!ADossier.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, dossier.constData());
  pid_t pid = 0;
  const int erreur = posix_spawnp(&pid, arguments.Argv()[0], &actions, nullptr, arguments.Argv(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (erreur != 0) return erreur;
  const THandle handle = OuvrirPidfd(pid);
  if (handle < 0) {
    const int erreurPidfd = errno;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return erreurPidfd;
  }
  {
    const std::lock_guard verrou(Verrou);
    Processus[handle] = {};
  }
  if (AHandle)
    *AHandle = handle;
  else
    FermerHandle(handle);
  return 0;
}

bool LireCodeSortieProcessus(THandle AHandle, Cardinal& ACode) {
  const std::lock_guard verrou(Verrou);
  const auto processus = Processus.find(AHandle);
  if (processus == Processus.end()) {
    errno = EBADF;
    return false;
  }
  if (!Recolter(AHandle, processus->second, false)) return false;
  ACode = processus->second.CodeSortie.value_or(STILL_ACTIVE);
  return true;
}

bool TerminerProcessus(THandle AHandle, Cardinal ACode) {
  const std::lock_guard verrou(Verrou);
  const auto processus = Processus.find(AHandle);
  if (processus == Processus.end()) {
    errno = EBADF;
    return false;
  }
  if (processus->second.CodeSortie) {
    errno = ESRCH;
    return false;
  }
  if (SignalerPidfd(AHandle, SIGKILL) != 0) return false;
  processus->second.CodeImpose = ACode;
  return true;
}

TypeResultatAttente AttendreFinProcessus(THandle AHandle, Int64 ADelai) {
  pollfd attente{AHandle, POLLIN, 0};
  const Int64 maximum = std::numeric_limits<int>::max();
  Int64 reste = ADelai;
  while (true) {
    const int delai = ADelai <= 0 ? -1 : static_cast<int>(std::min(reste, maximum));
    const int resultat = poll(&attente, 1, delai);
    if (resultat > 0) return TypeResultatAttente::Termine;
    if (resultat < 0 && errno != EINTR) return TypeResultatAttente::Echec;
    if (resultat == 0) {
      reste -= delai;
      if (reste <= 0) return TypeResultatAttente::DelaiDepasse;
    }
  }
}

void FermerHandle(THandle AHandle) {
  if (AHandle < 0) return;
  bool recolte = true;
  {
    const std::lock_guard verrou(Verrou);
    const auto processus = Processus.find(AHandle);
    if (processus != Processus.end()) {
      recolte = Recolter(AHandle, processus->second, false) && processus->second.CodeSortie.has_value();
      Processus.erase(processus);
    }
  }
  if (recolte) {
    close(AHandle);
    return;
  }
  std::thread([AHandle] {
    siginfo_t infos{};
    waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(AHandle), &infos, WEXITED);
    close(AHandle);
  }).detach();
}
