/*
 * Serialises access to a parameter file through flock on a companion file. Construction only
 * computes names; the first Acquerir opens the descriptor through Ouvrir, and later calls reuse
 * it. Acquerir then polls for the exclusive lock until its deadline, and Liberer drops the lock
 * but keeps the descriptor open.
 */
#include "application/VerrouFichierParametres.h"

#include "noyau/texte/Hexa.h"
#include "plateforme/Locale.h"
#include "securite/chiffrement/Hachage.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Lower-casing first makes spellings of a path that differ only in case share one lock.
String Empreinte(const String& ANomFichier) {
  return TableauOctetsVersHexa(HacherMd5Chaine(AnsiLowerCase(ANomFichier)), true);
}

String CheminVerrouDe(const String& ANomFichier) {
  // Without a slash, lastIndexOf gives -1 and left(0) is empty, so the lock file falls in the
  // current directory.
  const qsizetype LSeparateur = ANomFichier.lastIndexOf(u'/');
  return ANomFichier.left(LSeparateur + 1) + u'.' + Empreinte(ANomFichier) + u".verrou"_s;
}

// A monotonic clock keeps changes of the system time from shortening or stretching the wait.
Int64 MaintenantMs() {
  timespec Temps{};
  clock_gettime(CLOCK_MONOTONIC, &Temps);
  return Int64(Temps.tv_sec) * 1000 + Temps.tv_nsec / 1000000;
}

}  // namespace

TVerrouFichierParametres::TVerrouFichierParametres(const String& ANomFichier)
    : FNomFichier(ANomFichier), FCheminVerrou(CheminVerrouDe(ANomFichier)) {}

String TVerrouFichierParametres::NomVerrou(const String& ANomFichier) { return u"Global\\"_s + Empreinte(ANomFichier); }

bool TVerrouFichierParametres::Ouvrir() {
  if (FDescripteur) return true;
  const QByteArray Chemin = QFile::encodeName(FCheminVerrou);
  struct stat Fichier {};
  const bool FichierExiste = stat(QFile::encodeName(FNomFichier).constData(), &Fichier) == 0;
  // Keeps only the read and write bits: a 0750 file gives a 0640 lock.
  const mode_t Mode = FichierExiste ? (Fichier.st_mode & 0666) : 0666;
  // O_CLOEXEC matters because a program started by this process would otherwise inherit the
  // descriptor and could keep the lock held. O_NOFOLLOW makes open fail when the lock path is
  // itself a symbolic link.
  FDescripteur = TDescripteurPossede(open(Chemin.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, Mode));
  // Read access is enough for flock.
  if (!FDescripteur && errno == EACCES)
    FDescripteur = TDescripteurPossede(open(Chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!FDescripteur) {
    // Saved at once, because the lstat below may overwrite errno.
    const int Erreur = errno;
    struct stat Verrou {};
    const bool VerrouExiste = lstat(Chemin.constData(), &Verrou) == 0;
    // Only a lock file that is absent and cannot be created gives false; one that exists but
    // cannot be opened is an error.
    if (!VerrouExiste && (Erreur == ENOENT || Erreur == EACCES || Erreur == EROFS)) return false;
    throw EVerrouParametres(VerrouParametres_RS_Ouverture_SS,
                            {FCheminVerrou, String::fromLocal8Bit(std::strerror(Erreur))});
  }
  // The lock follows the file's permissions, whatever the umask of its creator.
  struct stat Verrou {};
  if (FichierExiste && fstat(FDescripteur.Get(), &Verrou) == 0 && Verrou.st_uid == geteuid()) {
    if ((Verrou.st_mode & 0777) != Mode) (void)fchmod(FDescripteur.Get(), Mode);
    if (Verrou.st_gid != Fichier.st_gid) (void)fchown(FDescripteur.Get(), uid_t(-1), Fichier.st_gid);
  }
  return true;
}

bool TVerrouFichierParametres::Acquerir(Int64 ADelaiMs) {
  if (!Ouvrir()) return false;
  const Int64 Limite = MaintenantMs() + ADelaiMs;
  Int64 Pause = 1;
  // Pauses double from 1 ms to a ceiling of 50: 1, 2, 4, 8, 16, 32, 50, 50. The deadline is
  // checked after a failed attempt, so a delay of 0 still tries once.
  while (flock(FDescripteur.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR)
      throw EVerrouParametres(VerrouParametres_RS_Ouverture_SS,
                              {FCheminVerrou, String::fromLocal8Bit(std::strerror(errno))});
    if (MaintenantMs() >= Limite) throw EVerrouParametres(VerrouParametres_RS_Delai_SD, {FNomFichier, ADelaiMs});
    QThread::msleep(static_cast<unsigned long>(Pause));
    Pause = qMin<Int64>(Pause * 2, 50);
  }
  return true;
}

// The lock file stays on disk: deleting it could let one process hold the old file while another
// creates and locks a new one.
void TVerrouFichierParametres::Liberer() {
  if (FDescripteur) flock(FDescripteur.Get(), LOCK_UN);
}
