#pragma once
// Helpers of the tests that touch the registry store, folders and rights.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Points the current user's and the local machine's hives and the runtime folder at a private temporary folder
// for the life of the object.
class TEnvironnementPrive {
public:
  TEnvironnementPrive() {
    Dossier.setAutoRemove(true);
    Fixer("XDG_CONFIG_HOME", u"config"_s);
    Fixer("XDG_RUNTIME_DIR", u"runtime"_s);
    Fixer("NORVIK_REGISTRE_MACHINE", u"machine"_s);
  }
  ~TEnvironnementPrive() {
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("NORVIK_REGISTRE_MACHINE");
  }
  QString Chemin(const QString& ANom) const { return Dossier.filePath(ANom); }

  QTemporaryDir Dossier;

private:
  void Fixer(const char* AVariable, const QString& ANom) {
    QDir().mkpath(Chemin(ANom));
    qputenv(AVariable, Chemin(ANom).toLocal8Bit());
  }
};

// The unprivileged account that runs AAction when the tests run as root.
inline constexpr uid_t UtilisateurSansPrivilege = 65534;

// Runs AAction in a child process that gives up root's rights (rights are not checked for root); true when
// AAction returned true.
inline bool ExecuterSansPrivileges(const std::function<bool()>& AAction) {
  const pid_t Pid = fork();
  if (Pid == 0) {
    if (geteuid() == 0 && (setgid(UtilisateurSansPrivilege) != 0 || setuid(UtilisateurSansPrivilege) != 0)) _exit(2);
    _exit(AAction() ? 0 : 1);
  }
  int Etat = 0;
  waitpid(Pid, &Etat, 0);
  return WIFEXITED(Etat) && WEXITSTATUS(Etat) == 0;
}
