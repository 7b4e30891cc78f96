/*
 * Groundwork for Unix-domain sockets: finding the runtime folder, making a private one, filling in
 * a socket address and identifying a connected peer. The functions share no state; LireComptePair
 * supplies the account that EstComptePairAutorise then judges.
 */
#include "noyau/systeme/SocketsLocaux.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

String DossierRuntime() {
  const String Dossier = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return Dossier.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : Dossier;
}

Integer CreerDossierPrive(const String& AChemin) {
  const QByteArray Chemin = QFile::encodeName(AChemin);
  if (mkdir(Chemin.constData(), S_IRWXU) == 0) return 0;
  if (errno != EEXIST) return errno;
  // A folder made by another account would let it replace our socket files.
  struct stat Etat {};
  // lstat does not follow a symbolic link, so a link fails S_ISDIR and gives EACCES even when it
  // points to a folder of this account.
  if (lstat(Chemin.constData(), &Etat) != 0) return errno;
  return S_ISDIR(Etat.st_mode) && Etat.st_uid == geteuid() ? 0 : EACCES;
}

bool RemplirAdresseUnix(const QByteArray& AChemin, sockaddr_un& AAdresse) {
  AAdresse = {};
  AAdresse.sun_family = AF_UNIX;
  // A path as long as sun_path is refused too: one zero byte from the reset above must remain as
  // terminator.
  if (AChemin.isEmpty() || AChemin.size() >= qsizetype(sizeof AAdresse.sun_path)) return false;
  std::memcpy(AAdresse.sun_path, AChemin.constData(), size_t(AChemin.size()));
  return true;
}

bool LireComptePair(int ADescripteur, uid_t& ACompte, gid_t* AGroupe) {
  ucred Identite{};
  socklen_t Taille = sizeof Identite;
  if (getsockopt(ADescripteur, SOL_SOCKET, SO_PEERCRED, &Identite, &Taille) != 0 || Taille != sizeof Identite)
    return false;
  ACompte = Identite.uid;
  if (AGroupe != nullptr) *AGroupe = Identite.gid;
  return true;
}

bool EstComptePairAutorise(uid_t ACompte) { return ACompte == geteuid() || ACompte == 0; }
