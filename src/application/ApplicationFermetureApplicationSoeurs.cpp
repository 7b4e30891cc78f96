/*
 * Finds the processes that run the same executable as this one, and either counts them or makes
 * them stop. The search compares the targets of the links under /proc; the closing opens a
 * descriptor on each process, broadcasts a stop message made from the executable's path, waits,
 * and kills as a last resort. The application class supplies its own path and turns the result
 * into an exit code.
 */
#include "application/ApplicationFermetureApplicationSoeurs.h"

#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/GestionMessagesWindowsInterProcessus.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/DescripteurPossede.h"
#include "plateforme/Processus.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Through syscall: the pidfd header of glibc 2.36 lacks C linkage for C++.
int OuvrirPidfd(pid_t APid) { return static_cast<int>(syscall(SYS_pidfd_open, APid, 0)); }

}  // namespace

QList<Integer> ChercherApplicationsSoeurs(const String& ACheminExecutable) {
  QList<Integer> Soeurs;
  const pid_t Moi = getpid();
  for (const String& Nom : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool Numerique = false;
    const Integer Pid = Nom.toInt(&Numerique);
    // Entries of /proc that are not numbers are not processes; this process is left out so that it
    // cannot stop itself.
    if (!Numerique || Pid == Moi) continue;
    // Another account's process does not let us read its executable: skipped.
    const String Executable = QFileInfo(u"/proc/"_s + Nom + u"/exe"_s).symLinkTarget();
    if (!Executable.isEmpty() && Executable == ACheminExecutable) Soeurs.append(Pid);
  }
  return Soeurs;
}

// The count is that of the processes found, not of those that really stopped.
Integer FermerApplicationsSoeurs(const String& ACheminExecutable, bool ARechercherSeulement, Int64 ADelaiMs) {
  const QList<Integer> Soeurs = ChercherApplicationsSoeurs(ACheminExecutable);
  if (ARechercherSeulement || Soeurs.isEmpty()) return Integer(Soeurs.size());
  const Cardinal Arret =
      GetMessageWindowsInterProcessus(ACheminExecutable, TypeOperationInterProcessus::OIP_ArretDemande);
  for (const Integer Pid : Soeurs) {
    // Opened before the request is sent: the descriptor keeps designating this very process, so
    // the later kill cannot hit another one that has received the same number.
    const TDescripteurPossede Processus(OuvrirPidfd(Pid));
    if (!Processus) continue;
    DiffuserMessageWindowsInterProcessus(Arret, false);
    // The delay applies to each process in turn: three that do not respond take up to 30 seconds
    // with the default of 10000 ms.
    if (AttendreFinProcessus(Processus.Get(), ADelaiMs) != TypeResultatAttente::Termine)
      syscall(SYS_pidfd_send_signal, Processus.Get(), SIGKILL, nullptr, 0);
  }
  return Integer(Soeurs.size());
}

void TApplicationFermetureApplicationSoeurs::Initialiser() {
  TApplicationNorvik::Initialiser();
  FCheminCompletApplication = CheminExecutableCourant();
  FChercherSeulement = TLigneDeCommande::ParametrePresent(u"RechercherUniquement"_s);
}

void TApplicationFermetureApplicationSoeurs::Derouler() {
  const Integer Trouvees = FermerApplicationsSoeurs(FCheminCompletApplication, FChercherSeulement);
  // Finding two sisters gives 2 in search mode, but 1 when they were to be closed.
  SetCodeSortieProcessus(FChercherSeulement && Trouvees > 0 ? 2 : 1);
}

void TApplicationFermetureApplicationSoeurs::SurEchecInitialisation(const String&, const String&) {
  SetCodeSortieProcessus(-500);
}

void TApplicationFermetureApplicationSoeurs::SurEchecDeroulement(const String&, const String&) {
  SetCodeSortieProcessus(-501);
}

void TApplicationFermetureApplicationSoeurs::SurEchecFinalisation(const String&, const String&) {
  SetCodeSortieProcessus(-502);
}
