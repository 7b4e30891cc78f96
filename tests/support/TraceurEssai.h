#pragma once
// Runs a test step in a child process that this one traces, as a debugger would: the child sees a TracerPid,
// and each SIGTRAP it raises stops it, is counted here and let go. The child ends with _exit, running none of
// the parent's clean-up.

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

struct TResultatTrace {
  int CodeSortie = -1;  // -1: killed by a signal
  int ArretsSigtrap = 0;
};

inline TResultatTrace ExecuterSousTraceur(const std::function<int()>& AEtape) {
  const pid_t Enfant = fork();
  if (Enfant == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    raise(SIGSTOP);
    _exit(AEtape());
  }
  TResultatTrace Resultat;
  int Etat = 0;
  while (waitpid(Enfant, &Etat, 0) == Enfant) {
    if (WIFEXITED(Etat)) {
      Resultat.CodeSortie = WEXITSTATUS(Etat);
      break;
    }
    if (WIFSIGNALED(Etat)) break;
    int Signal = WSTOPSIG(Etat);
    if (Signal == SIGTRAP) ++Resultat.ArretsSigtrap;
    if (Signal == SIGTRAP || Signal == SIGSTOP) Signal = 0;
    ptrace(PTRACE_CONT, Enfant, nullptr, reinterpret_cast<void*>(static_cast<long>(Signal)));
  }
  return Resultat;
}
