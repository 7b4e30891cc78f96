/*
 * Replaces a file's whole content through a temporary file in the same folder, which keeps the
 * final rename within one file system. The steps depend on their order: create under a random
 * name, set the permissions, write, flush, rename. Until the rename succeeds, an error raises
 * EFCreateError and the temporary file is removed.
 */
#include "noyau/fichiers/RemplacementFichier.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/DescripteurPossede.h"
#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names tried for the new file before giving up: another file of that name is only a random clash.
constexpr Integer EssaisNomRemplacement = 10;

String ErreurSystemeRemplacement() { return String::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

void RemplacerFichier(const String& ANomFichier, const TBytes& AOctets) {
  const QByteArray Chemin = QFile::encodeName(ANomFichier);
  // Without a "/", Barre is -1: the folder becomes empty and the name is the whole text.
  const qsizetype Barre = ANomFichier.lastIndexOf(u'/');
  const String Dossier = ANomFichier.left(Barre + 1);
  const String Nom = ANomFichier.mid(Barre + 1);
  struct stat Ancien {};
  const bool Regulier = lstat(Chemin.constData(), &Ancien) == 0 && S_ISREG(Ancien.st_mode);
  QByteArray Temporaire;
  TDescripteurPossede Descripteur;
  for (Integer Essai = 1; !Descripteur; ++Essai) {
    Temporaire =
        QFile::encodeName(Dossier + u'.' + Nom + u'.' + String::number(QRandomGenerator::system()->generate64(), 36));
    // O_EXCL makes open fail on a name already present, links included. When a regular file is
    // being replaced, 0600 keeps the new one private until fchmod copies the old mode.
    Descripteur = TDescripteurPossede(
        open(Temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, Regulier ? 0600 : 0666));
    // Only a name clash is worth another try; other errors would come back under a new name.
    if (!Descripteur && (errno != EEXIST || Essai == EssaisNomRemplacement))
      throw EFCreateError(SFCreateErrorEx, {ANomFichier, ErreurSystemeRemplacement()});
  }
  TALaSortie Nettoyer([&Temporaire] { unlink(Temporaire.constData()); });
  if (Regulier) (void)fchmod(Descripteur.Get(), Ancien.st_mode & 07777);
  for (qsizetype Ecrits = 0; Ecrits < AOctets.size();) {
    // write may take only part of the bytes, so each turn resumes after those already written.
    const ssize_t Nombre = write(Descripteur.Get(), AOctets.constData() + Ecrits, size_t(AOctets.size() - Ecrits));
    if (Nombre < 0 && errno == EINTR) continue;
    if (Nombre <= 0)
      throw EFCreateError(RemplacementFichier_RS_EcritureImpossible_SS, {ANomFichier, ErreurSystemeRemplacement()});
    Ecrits += Nombre;
  }
  // Flushing first keeps a crash from leaving the final name on content that never reached the
  // disk.
  if (fsync(Descripteur.Get()) != 0 || std::rename(Temporaire.constData(), Chemin.constData()) != 0)
    throw EFCreateError(RemplacementFichier_RS_EcritureImpossible_SS, {ANomFichier, ErreurSystemeRemplacement()});
  // The temporary name no longer exists after the rename, so its removal is called off.
  Nettoyer.Annuler();
}
