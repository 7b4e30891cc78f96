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

String Empreinte(const String& ANomFichier) {
  return TableauOctetsVersHexa(HacherMd5Chaine(AnsiLowerCase(ANomFichier)), true);
}

String CheminVerrouDe(const String& ANomFichier) {
  const qsizetype LSeparateur = ANomFichier.lastIndexOf(u'/');
  return ANomFichier.left(LSeparateur + 1) + u'.' + Empreinte(ANomFichier) + u".verrou"_s;
}

Int64 MaintenantMs() {
  timespec LTemps{};
  clock_gettime(CLOCK_MONOTONIC, &LTemps);
  return Int64(LTemps.tv_sec) * 1000 + LTemps.tv_nsec / 1000000;
}

}  // namespace

TVerrouFichierParametres::TVerrouFichierParametres(const String& ANomFichier)
    : FNomFichier(ANomFichier), FCheminVerrou(CheminVerrouDe(ANomFichier)) {}

TVerrouFichierParametres::~TVerrouFichierParametres() {
  if (FDescripteur >= 0) close(FDescripteur);
}

String TVerrouFichierParametres::NomVerrou(const String& ANomFichier) { return u"Global\\"_s + Empreinte(ANomFichier); }

bool TVerrouFichierParametres::Ouvrir() {
  if (FDescripteur >= 0) return true;
  const QByteArray LChemin = QFile::encodeName(FCheminVerrou);
  struct stat LFichier {};
  const bool LFichierExiste = stat(QFile::encodeName(FNomFichier).constData(), &LFichier) == 0;
  const mode_t LMode = LFichierExiste ? (LFichier.st_mode & 0666) : 0666;
  FDescripteur = open(LChemin.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, LMode);
  // Read access is enough for flock.
  if (FDescripteur < 0 && errno == EACCES) FDescripteur = open(LChemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (FDescripteur < 0) {
    const int LErreur = errno;
    struct stat LVerrou {};
    const bool LVerrouExiste = lstat(LChemin.constData(), &LVerrou) == 0;
    if (!LVerrouExiste && (LErreur == ENOENT || LErreur == EACCES || LErreur == EROFS)) return false;
    throw EVerrouParametres(VerrouParametres_RS_Ouverture_SS,
                            {FCheminVerrou, String::fromLocal8Bit(std::strerror(LErreur))});
  }
  // The lock follows the file's permissions, whatever the umask of its creator.
  struct stat LVerrou {};
  if (LFichierExiste && fstat(FDescripteur, &LVerrou) == 0 && LVerrou.st_uid == geteuid()) {
    if ((LVerrou.st_mode & 0777) != LMode) (void)fchmod(FDescripteur, LMode);
    if (LVerrou.st_gid != LFichier.st_gid) (void)fchown(FDescripteur, uid_t(-1), LFichier.st_gid);
  }
  return true;
}

bool TVerrouFichierParametres::Acquerir(Int64 ADelaiMs) {
  if (!Ouvrir()) return false;
  const Int64 LLimite = MaintenantMs() + ADelaiMs;
  Int64 LPause = 1;
  while (flock(FDescripteur, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR)
      throw EVerrouParametres(VerrouParametres_RS_Ouverture_SS,
                              {FCheminVerrou, String::fromLocal8Bit(std::strerror(errno))});
    if (MaintenantMs() >= LLimite) throw EVerrouParametres(VerrouParametres_RS_Delai_SD, {FNomFichier, ADelaiMs});
    QThread::msleep(static_cast<unsigned long>(LPause));
    LPause = qMin<Int64>(LPause * 2, 50);
  }
  return true;
}

void TVerrouFichierParametres::Liberer() {
  if (FDescripteur >= 0) flock(FDescripteur, LOCK_UN);
}
