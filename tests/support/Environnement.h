#pragma once
// Helpers of the tests that touch the environment, the registry store, folders and rights.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <ctime>
#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

// Sets an environment variable for the life of the object, then puts back its previous value or its absence.
class TVariableEnvironnement {
public:
  TVariableEnvironnement(const char* ANom, const QByteArray& AValeur)
      : FNom(ANom), FPresente(qEnvironmentVariableIsSet(ANom)), FAncienne(qgetenv(ANom)) {
    qputenv(ANom, AValeur);
  }
  ~TVariableEnvironnement() {
    if (FPresente)
      qputenv(FNom, FAncienne);
    else
      qunsetenv(FNom);
  }
  TVariableEnvironnement(const TVariableEnvironnement&) = delete;
  TVariableEnvironnement& operator=(const TVariableEnvironnement&) = delete;

private:
  const char* FNom;
  bool FPresente;
  QByteArray FAncienne;
};

// The local time zone (TZ) for the life of the object; the C library reads it again on both changes.
class TFuseauHoraire {
public:
  explicit TFuseauHoraire(const char* AFuseau) : FTz(std::in_place, "TZ", AFuseau) { tzset(); }
  ~TFuseauHoraire() {
    FTz.reset();
    tzset();
  }

private:
  std::optional<TVariableEnvironnement> FTz;
};

// Points the current user's and the local machine's hives and the runtime folder at a private temporary folder
// for the life of the object.
class TEnvironnementPrive {
public:
  QString Chemin(const QString& ANom) const { return Dossier.filePath(ANom); }

  QTemporaryDir Dossier;

private:
  QByteArray SousDossier(const QString& ANom) const {
    QDir().mkpath(Chemin(ANom));
    return Chemin(ANom).toLocal8Bit();
  }

  const TVariableEnvironnement FConfiguration{"XDG_CONFIG_HOME", SousDossier(QStringLiteral("config"))};
  const TVariableEnvironnement FExecution{"XDG_RUNTIME_DIR", SousDossier(QStringLiteral("runtime"))};
  const TVariableEnvironnement FMachine{"NORVIK_REGISTRE_MACHINE", SousDossier(QStringLiteral("machine"))};
};

// Base of the fixtures whose every test runs in a private environment.
class TEssaiEnvironnementPrive : public ::testing::Test {
protected:
  QString Chemin(const QString& ANom) const { return Environnement.Chemin(ANom); }

  TEnvironnementPrive Environnement;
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
