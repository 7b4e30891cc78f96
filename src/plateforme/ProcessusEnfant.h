#pragma once
// A child process started by fork and execve, for the tests and the programs that run a peer. QProcess of Qt
// 6.4 starts every child with a clone that shares the parent's memory (CLONE_VM|CLONE_VFORK, even with a child
// modifier): what the child does before its exec lands in ThreadSanitizer's state of the parent, which then
// reports races on accesses that a lock guards. A plain fork gives the child its own copy.
//
// The child's standard output and error are each read by the parent or left to the parent's own; its input is
// the bytes given in the options (a memory file, so that no pipe can fill up), else /dev/null. The destructor kills a child still running (this process's own child only) and reaps it.

#include "plateforme/DescripteurPossede.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

class TProcessusEnfant {
public:
  // A standard channel of the child: read by the parent, or the parent's own.
  enum class TypeCanal { Lu, Transmis };

  struct TOptions {
    QProcessEnvironment Environnement = QProcessEnvironment::systemEnvironment();
    TypeCanal Sortie = TypeCanal::Lu;
    TypeCanal Erreurs = TypeCanal::Lu;
    // The child is stopped (SIGTERM) when the thread that started it ends, even when the parent dies without running
    // its destructors: for a thread that lives as long as the process.
    bool FinAvecParent = false;
    // What the child reads on its standard input; none: /dev/null.
    std::optional<QByteArray> Entree = std::nullopt;
    // A descriptor of the parent's that becomes the child's standard input in place of Entree: a socket, which
    // the child may also write to.
    int DescripteurEntree = -1;
  };

  TProcessusEnfant() = default;
  TProcessusEnfant(const TProcessusEnfant&) = delete;
  TProcessusEnfant& operator=(const TProcessusEnfant&) = delete;
  ~TProcessusEnfant() {
    if (FPid <= 0 || FStatut) return;
    kill(FPid, SIGKILL);
    int Statut = 0;
    while (waitpid(FPid, &Statut, 0) < 0 && errno == EINTR) {
    }
  }

  // Starts AProgramme (looked up in PATH when it holds no "/") with AArguments; false when it could not be
  // executed, the reason in Erreur().
  bool Demarrer(const QString& AProgramme, const QStringList& AArguments) {
    return Demarrer(AProgramme, AArguments, TOptions());
  }
  bool Demarrer(const QString& AProgramme, const QStringList& AArguments, const TOptions& AOptions) {
    const QString Chemin = AProgramme.contains(u'/') ? AProgramme : QStandardPaths::findExecutable(AProgramme);
    if (Chemin.isEmpty()) {
      FErreur = QStringLiteral("%1 : programme introuvable").arg(AProgramme);
      return false;
    }
    // Everything the child needs is made before the fork: between fork and exec it may only call what is
    // safe in a copy of a process with several threads.
    std::vector<QByteArray> Textes{QFile::encodeName(Chemin)};
    for (const QString& Argument : AArguments)
      Textes.push_back(Argument.toLocal8Bit());
    const std::size_t NombreArguments = Textes.size();
    for (const QString& Variable : AOptions.Environnement.toStringList())
      Textes.push_back(Variable.toLocal8Bit());
    std::vector<char*> Arguments;
    std::vector<char*> Environnement;
    for (std::size_t I = 0; I < Textes.size(); ++I)
      (I < NombreArguments ? Arguments : Environnement).push_back(Textes[I].data());
    Arguments.push_back(nullptr);
    Environnement.push_back(nullptr);

    const TDescripteurPossede Entree = AOptions.DescripteurEntree >= 0
                                           ? TDescripteurPossede(fcntl(AOptions.DescripteurEntree, F_DUPFD_CLOEXEC, 0))
                                           : OuvrirEntree(AOptions.Entree);
    TDescripteurPossede EcritureSortie;
    TDescripteurPossede EcritureErreurs;
    TDescripteurPossede EcritureExec;
    TDescripteurPossede LectureExec;
    if (!Entree || !Tube(FSortie, EcritureSortie, AOptions.Sortie) ||
        !Tube(FErreurs, EcritureErreurs, AOptions.Erreurs) || !Tube(LectureExec, EcritureExec, TypeCanal::Lu)) {
      FErreur = QString::fromLocal8Bit(strerror(errno));
      return false;
    }
    const pid_t Parent = getpid();
    FPid = fork();
    if (FPid == 0) {
      // The parent may have died before the request: then nobody would send the signal.
      const bool Lie = !AOptions.FinAvecParent || (prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && getppid() == Parent);
      dup2(Entree.Get(), STDIN_FILENO);
      if (EcritureSortie) dup2(EcritureSortie.Get(), STDOUT_FILENO);
      if (EcritureErreurs) dup2(EcritureErreurs.Get(), STDERR_FILENO);
      if (Lie) execve(Arguments[0], Arguments.data(), Environnement.data());
      // The exec pipe closes at a successful exec; a failure writes its errno there instead.
      const int Erreur = Lie ? errno : ECHILD;
      [[maybe_unused]] const ssize_t Ecrit = write(EcritureExec.Get(), &Erreur, sizeof(Erreur));
      _exit(127);
    }
    if (FPid < 0) {
      FErreur = QString::fromLocal8Bit(strerror(errno));
      return false;
    }
    EcritureExec.Fermer();
    int ErreurExec = 0;
    ssize_t Lu;
    while ((Lu = read(LectureExec.Get(), &ErreurExec, sizeof(ErreurExec))) < 0 && errno == EINTR) {
    }
    if (Lu > 0) {
      Recolter(true);
      FErreur = QStringLiteral("%1 : %2").arg(Chemin, QString::fromLocal8Bit(strerror(ErreurExec)));
      return false;
    }
    // Through syscall: the pidfd header of glibc 2.36 lacks C linkage for C++.
    FFin = TDescripteurPossede(static_cast<int>(syscall(SYS_pidfd_open, FPid, 0)));
    return true;
  }

  const QString& Erreur() const { return FErreur; }
  pid_t Pid() const { return FPid; }

  bool EnCours() {
    Recolter(false);
    return FPid > 0 && !FStatut;
  }

  // The child's next whole line of output, trimmed; empty when none came within ADelaiMs. A line may arrive
  // in pieces: reading a partial one would leave its end of line to pass for an empty line later. At the end
  // of the output, its last unfinished line.
  QByteArray LigneSuivante(int ADelaiMs) {
    const QDeadlineTimer Echeance(ADelaiMs);
    while (true) {
      const qsizetype Fin = FSortieLue.indexOf('\n');
      if (Fin >= 0) {
        const QByteArray Ligne = FSortieLue.left(Fin).trimmed();
        FSortieLue.remove(0, Fin + 1);
        return Ligne;
      }
      if (!FSortie) return std::exchange(FSortieLue, {}).trimmed();
      if (Echeance.hasExpired()) return {};
      Pomper(Echeance);
    }
  }

  // What the child wrote and the parent has not read yet.
  QByteArray LireSortie() {
    Pomper(QDeadlineTimer(0));
    return std::exchange(FSortieLue, {});
  }
  QByteArray LireErreurs() {
    Pomper(QDeadlineTimer(0));
    return std::exchange(FErreursLues, {});
  }

  // Waits for the child's end, at most ADelaiMs (no limit when negative), reading its output meanwhile so
  // that a full pipe cannot hold it. True once it has ended.
  bool AttendreFin(int ADelaiMs) {
    const QDeadlineTimer Echeance(ADelaiMs);
    while (EnCours() && !Echeance.hasExpired())
      Pomper(Echeance);
    Pomper(QDeadlineTimer(0));
    return FPid > 0 && FStatut;
  }

  void Signaler(int ASignal) {
    if (EnCours()) kill(FPid, ASignal);
  }

  // Once ended: whether by exit (not by a signal), and the code it gave; -1 otherwise.
  bool FinNormale() const { return FStatut && WIFEXITED(*FStatut); }
  int CodeSortie() const { return FinNormale() ? WEXITSTATUS(*FStatut) : -1; }

private:
  static TDescripteurPossede OuvrirEntree(const std::optional<QByteArray>& AOctets) {
    if (!AOctets) return TDescripteurPossede(open("/dev/null", O_RDONLY | O_CLOEXEC));
    TDescripteurPossede Fichier(memfd_create("entree", MFD_CLOEXEC));
    if (!Fichier) return Fichier;
    for (qsizetype Ecrit = 0; Ecrit < AOctets->size();) {
      const ssize_t Lot = write(Fichier.Get(), AOctets->constData() + Ecrit, AOctets->size() - Ecrit);
      if (Lot < 0 && errno == EINTR) continue;
      if (Lot <= 0) return {};
      Ecrit += Lot;
    }
    if (lseek(Fichier.Get(), 0, SEEK_SET) != 0) return {};
    return Fichier;
  }

  // A pipe whose writing end goes to the child, when the channel is read.
  static bool Tube(TDescripteurPossede& ALecture, TDescripteurPossede& AEcriture, TypeCanal ACanal) {
    if (ACanal == TypeCanal::Transmis) return true;
    int Bouts[2];
    if (pipe2(Bouts, O_CLOEXEC) != 0) return false;
    ALecture = TDescripteurPossede(Bouts[0]);
    AEcriture = TDescripteurPossede(Bouts[1]);
    return true;
  }

  void Recolter(bool ABloquer) {
    if (FPid <= 0 || FStatut) return;
    int Statut = 0;
    pid_t Resultat;
    while ((Resultat = waitpid(FPid, &Statut, ABloquer ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (Resultat == FPid) {
      FStatut = Statut;
      FFin.Fermer();
    }
  }

  // Waits until the deadline for output or the child's end, then takes in all the output there is.
  void Pomper(const QDeadlineTimer& AEcheance) {
    std::vector<pollfd> Attentes;
    for (const TDescripteurPossede* Descripteur : {&FSortie, &FErreurs, &FFin})
      if (*Descripteur) Attentes.push_back({Descripteur->Get(), POLLIN, 0});
    if (Attentes.empty()) return;
    const qint64 Reste = AEcheance.remainingTime();
    if (poll(Attentes.data(), Attentes.size(), Reste < 0 ? -1 : static_cast<int>(std::min<qint64>(Reste, 1 << 30))) <=
        0)
      return;
    Lire(FSortie, FSortieLue);
    Lire(FErreurs, FErreursLues);
    Recolter(false);
  }

  // Reads what the channel holds without waiting; closes it at its end.
  static void Lire(TDescripteurPossede& ACanal, QByteArray& ALu) {
    while (ACanal) {
      pollfd Attente{ACanal.Get(), POLLIN, 0};
      if (poll(&Attente, 1, 0) <= 0) return;
      char Tampon[4096];
      const ssize_t Lu = read(ACanal.Get(), Tampon, sizeof(Tampon));
      if (Lu < 0 && errno == EINTR) continue;
      if (Lu <= 0) {
        ACanal.Fermer();
        return;
      }
      ALu.append(Tampon, Lu);
    }
  }

  pid_t FPid = 0;
  std::optional<int> FStatut;
  TDescripteurPossede FSortie;
  TDescripteurPossede FErreurs;
  TDescripteurPossede FFin;
  QByteArray FSortieLue;
  QByteArray FErreursLues;
  QString FErreur;
};
