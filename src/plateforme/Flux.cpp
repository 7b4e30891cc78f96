/*
 * Implements the streams over memory, resources and files. TStream builds its exact transfers,
 * block copies and default size on the virtual Read, Write and Seek, which may move fewer bytes
 * than asked and report failure as 0; ReadBuffer and WriteBuffer loop over them and turn a lack of
 * progress into an exception. TMemoryStream keeps its bytes and a position that may lie outside
 * them, and TResourceStream fills such a stream once. TFileStream leaves the position to the
 * system's descriptor.
 */
#include "plateforme/Flux.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr Int64 CTailleTamponCopie = 64 * 1024;
// One read or write call moves at most this much; callers loop.
constexpr Int64 CTransfertMax = Int64{1} << 30;

// -1 for an access mode that does not exist.
int DrapeauxOuverture(Word AMode) {
  // Tested first because the two low bits of fmCreate are 0 and would otherwise read as
  // fmOpenRead.
  if ((AMode & fmCreate) == fmCreate) return O_RDWR | O_CREAT | O_TRUNC;
  // Masks off the share flags, which start at 0x10: fmOpenRead | fmShareDenyWrite is 0x20, and
  // 0x20 & 3 is 0.
  switch (AMode & 3) {
  case fmOpenRead: return O_RDONLY;
  case fmOpenWrite: return O_WRONLY;
  case fmOpenReadWrite: return O_RDWR;
  default: return -1;
  }
}

Int64 AjouterSature(Int64 A, Int64 B) {
  Int64 Somme = 0;
  // A sum overflows only when both terms have the same sign, so the sign of B tells which limit
  // was passed.
  if (__builtin_add_overflow(A, B, &Somme))
    return B > 0 ? std::numeric_limits<Int64>::max() : std::numeric_limits<Int64>::min();
  return Somme;
}

[[noreturn]] void LeverErreurMemoire() { throw EStreamError(SMemoryStreamError); }

}  // namespace

// TStream

Int64 TStream::GetSize() {
  const Int64 Position = Seek(0, TSeekOrigin::soCurrent);
  const Int64 Taille = Seek(0, TSeekOrigin::soEnd);
  Seek(Position, TSeekOrigin::soBeginning);
  return Taille;
}

void TStream::ReadBuffer(void* ABuffer, Int64 ACount) {
  auto* LCurseur = static_cast<char*>(ABuffer);
  while (ACount > 0) {
    const Int64 Lus = Read(LCurseur, ACount);
    // Zero means the end or a failure; without this test the loop would never finish. The bytes
    // read so far stay consumed.
    if (Lus <= 0) throw EReadError(SReadError);
    LCurseur += Lus;
    ACount -= Lus;
  }
}

void TStream::WriteBuffer(const void* ABuffer, Int64 ACount) {
  const auto* LCurseur = static_cast<const char*>(ABuffer);
  while (ACount > 0) {
    const Int64 Ecrits = Write(LCurseur, ACount);
    if (Ecrits <= 0) throw EWriteError(SWriteError);
    LCurseur += Ecrits;
    ACount -= Ecrits;
  }
}

TBytes TStream::ReadBytes(Int64 ACount) {
  if (ACount < 0) throw EReadError(SReadError);
  // Grows with what is actually read, so a wrong count fails without a huge allocation first.
  TBytes Octets;
  // Reads in blocks: 150000 bytes come as 65536, 65536 and 18928.
  while (Octets.size() < ACount) {
    const qsizetype Debut = Octets.size();
    Octets.resize(Debut + std::min<Int64>(ACount - Debut, CTailleTamponCopie));
    ReadBuffer(Octets.data() + Debut, Octets.size() - Debut);
  }
  return Octets;
}

Int64 TStream::CopyFrom(TStream& ASource, Int64 ACount) {
  if (ACount <= 0) {
    // Rewinds before asking for the size, because the default GetSize returns to the position it
    // found, here the start.
    ASource.SetPosition(0);
    ACount = ASource.GetSize();
  }
  TBytes Tampon(std::min<Int64>(ACount, CTailleTamponCopie), Qt::Uninitialized);
  for (Int64 Reste = ACount; Reste > 0;) {
    const Int64 Morceau = std::min<Int64>(Reste, CTailleTamponCopie);
    // A source that ends early raises EReadError after the preceding blocks have already been
    // written.
    ASource.ReadBuffer(Tampon.data(), Morceau);
    WriteBuffer(Tampon.constData(), Morceau);
    Reste -= Morceau;
  }
  return ACount;
}

// TMemoryStream

Int64 TMemoryStream::Read(void* ABuffer, Int64 ACount) {
  if (FPosition < 0 || ACount <= 0 || FPosition >= FDonnees.size()) return 0;
  const Int64 Nombre = std::min<Int64>(ACount, FDonnees.size() - FPosition);
  // memmove: LoadFromStream(*this) reads a buffer onto itself.
  std::memmove(ABuffer, FDonnees.constData() + FPosition, static_cast<std::size_t>(Nombre));
  FPosition += Nombre;
  return Nombre;
}

Int64 TMemoryStream::Write(const void* ABuffer, Int64 ACount) {
  if (FPosition < 0 || ACount <= 0) return 0;
  // Compares by subtraction, since FPosition + ACount could itself overflow; the test above has
  // ruled out a negative position.
  if (ACount > std::numeric_limits<qsizetype>::max() - FPosition) LeverErreurMemoire();
  const Int64 LFin = FPosition + ACount;
  // A source inside our own buffer must outlive the growth that may move it.
  TBytes Garde;
  if (LFin > FDonnees.size()) {
    // std::less orders any two pointers, whereas the plain < is unspecified for pointers into
    // different buffers.
    const std::less<const void*> Avant;
    if (!Avant(ABuffer, FDonnees.constData()) && Avant(ABuffer, FDonnees.constData() + FDonnees.size()))
      Garde = FDonnees;
    // Also fills a gap left by the position: with 4 bytes held, writing 3 at position 6 gives 9
    // bytes, of which bytes 4 and 5 are zero.
    SetSize(LFin);
  }
  // Source and destination may overlap when the bytes come from this same stream, so memcpy would
  // not do.
  std::memmove(FDonnees.data() + FPosition, ABuffer, static_cast<std::size_t>(ACount));
  FPosition = LFin;
  return ACount;
}

Int64 TMemoryStream::Seek(Int64 AOffset, TSeekOrigin AOrigin) {
  switch (AOrigin) {
  case TSeekOrigin::soBeginning: FPosition = AOffset; break;
  // The position is not clamped to the content: a negative one is kept, and Read and Write then
  // return 0.
  case TSeekOrigin::soCurrent: FPosition = AjouterSature(FPosition, AOffset); break;
  case TSeekOrigin::soEnd: FPosition = AjouterSature(FDonnees.size(), AOffset); break;
  }
  return FPosition;
}

void TMemoryStream::SetSize(Int64 ATaille) {
  if (ATaille < 0) throw EArgumentOutOfRangeException(STailleFluxNegative, {ATaille});
  try {
    FDonnees.resize(ATaille, '\0');
  } catch (const std::bad_alloc&) {
    LeverErreurMemoire();
  }
  if (FPosition > ATaille) FPosition = ATaille;
}

void TMemoryStream::AjusterCapacite(Int64 ACapacite) {
  if (ACapacite <= FDonnees.capacity()) return;
  try {
    FDonnees.reserve(ACapacite);
  } catch (const std::bad_alloc&) {
    LeverErreurMemoire();
  }
}

void TMemoryStream::Clear() {
  FDonnees.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& AFlux) {
  AFlux.SetPosition(0);
  const Int64 Taille = AFlux.GetSize();
  SetSize(Taille);
  // Memory() is taken after SetSize, which may have moved the buffer.
  AFlux.ReadBuffer(Memory(), Taille);
}

void TMemoryStream::LoadFromFile(const String& ANomFichier) {
  // Opening comes first, so a file that cannot be opened leaves the present content untouched.
  TFileStream Fichier(ANomFichier, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(Fichier);
}

void TMemoryStream::SaveToStream(TStream& AFlux) const {
  // A shared copy: saving into ourselves must not read a buffer that the write reallocates.
  const TBytes Contenu = FDonnees;
  AFlux.WriteBuffer(Contenu);
}

void TMemoryStream::SaveToFile(const String& ANomFichier) const {
  TFileStream Fichier(ANomFichier, fmCreate);
  SaveToStream(Fichier);
}

// TResourceStream

TResourceStream::TResourceStream(const String& ANomRessource) {
  QFile Ressource(u":/"_s + ANomRessource);
  if (!Ressource.open(QIODevice::ReadOnly)) throw EResNotFound(SResNotFound, {ANomRessource});
  const TBytes Contenu = Ressource.readAll();
  WriteBuffer(Contenu);
  // The write left the position at the end; readers must start at the first byte.
  SetPosition(0);
}

// TFileStream

TFileStream::TFileStream(const String& ANomFichier, Word AMode) : FNomFichier(ANomFichier) {
  const int Drapeaux = DrapeauxOuverture(AMode);
  // Reported when the two low bits of the mode are 3, as open is then not called.
  int Erreur = EINVAL;
  if (Drapeaux >= 0) {
    do
      FDescripteur =
          TDescripteurPossede(::open(QFile::encodeName(ANomFichier).constData(), Drapeaux | O_CLOEXEC, 0666));
    while (!FDescripteur && errno == EINTR);
    // Saved at once, before fstat or the building of the message can change errno.
    Erreur = errno;
  }
  // Linux opens a folder for reading; Windows, which the callers expect, does not.
  struct stat LEtat {};
  if (FDescripteur && ::fstat(FDescripteur.Get(), &LEtat) == 0 && S_ISDIR(LEtat.st_mode)) {
    FDescripteur.Fermer();
    Erreur = EISDIR;
  }
  if (FDescripteur) return;
  const QString Chemin = QDir::toNativeSeparators(QFileInfo(ANomFichier).absoluteFilePath());
  if ((AMode & fmCreate) == fmCreate) throw EFCreateError(SFCreateErrorEx, {Chemin, SysErrorMessage(Erreur)});
  throw EFOpenError(SFOpenErrorEx, {Chemin, SysErrorMessage(Erreur)});
}

Int64 TFileStream::Read(void* ABuffer, Int64 ACount) {
  if (ACount <= 0) return 0;
  ssize_t Lus = 0;
  do
    Lus = ::read(FDescripteur.Get(), ABuffer, static_cast<std::size_t>(std::min<Int64>(ACount, CTransfertMax)));
  while (Lus < 0 && errno == EINTR);
  // A failure looks like the end of the file here; ReadBuffer turns both into EReadError.
  return Lus < 0 ? 0 : Lus;
}

Int64 TFileStream::Write(const void* ABuffer, Int64 ACount) {
  if (ACount <= 0) return 0;
  ssize_t Ecrits = 0;
  do
    Ecrits = ::write(FDescripteur.Get(), ABuffer, static_cast<std::size_t>(std::min<Int64>(ACount, CTransfertMax)));
  while (Ecrits < 0 && errno == EINTR);
  return Ecrits < 0 ? 0 : Ecrits;
}

Int64 TFileStream::Seek(Int64 AOffset, TSeekOrigin AOrigin) {
  // Indexed by TSeekOrigin, so the order must follow that enumeration: soEnd is 2 and gives
  // SEEK_END.
  constexpr int COrigines[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  return ::lseek(FDescripteur.Get(), AOffset, COrigines[static_cast<int>(AOrigin)]);
}

Int64 TFileStream::GetSize() {
  struct stat LEtat {};
  // Asks the system instead of seeking, which leaves the position alone; a failure counts as size
  // 0.
  return ::fstat(FDescripteur.Get(), &LEtat) == 0 ? LEtat.st_size : 0;
}

void TFileStream::SetSize(Int64 ATaille) {
  int LResultat = 0;
  do
    LResultat = ::ftruncate(FDescripteur.Get(), ATaille);
  while (LResultat < 0 && errno == EINTR);
  if (LResultat < 0) {
    const int Erreur = errno;
    throw EOSError(SOSError, {Erreur, SysErrorMessage(Erreur)});
  }
  // ftruncate does not move the file offset, so the position is set separately.
  Seek(ATaille, TSeekOrigin::soBeginning);
}
