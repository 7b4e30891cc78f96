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
  if ((AMode & fmCreate) == fmCreate) return O_RDWR | O_CREAT | O_TRUNC;
  switch (AMode & 3) {
  case fmOpenRead: return O_RDONLY;
  case fmOpenWrite: return O_WRONLY;
  case fmOpenReadWrite: return O_RDWR;
  default: return -1;
  }
}

Int64 AjouterSature(Int64 A, Int64 B) {
  Int64 LSomme = 0;
  if (__builtin_add_overflow(A, B, &LSomme))
    return B > 0 ? std::numeric_limits<Int64>::max() : std::numeric_limits<Int64>::min();
  return LSomme;
}

[[noreturn]] void LeverErreurMemoire() { throw EStreamError(SMemoryStreamError); }

}  // namespace

// TStream

Int64 TStream::GetSize() {
  const Int64 LPosition = Seek(0, TSeekOrigin::soCurrent);
  const Int64 LTaille = Seek(0, TSeekOrigin::soEnd);
  Seek(LPosition, TSeekOrigin::soBeginning);
  return LTaille;
}

void TStream::ReadBuffer(void* ABuffer, Int64 ACount) {
  auto* LCurseur = static_cast<char*>(ABuffer);
  while (ACount > 0) {
    const Int64 LLus = Read(LCurseur, ACount);
    if (LLus <= 0) throw EReadError(SReadError);
    LCurseur += LLus;
    ACount -= LLus;
  }
}

void TStream::WriteBuffer(const void* ABuffer, Int64 ACount) {
  const auto* LCurseur = static_cast<const char*>(ABuffer);
  while (ACount > 0) {
    const Int64 LEcrits = Write(LCurseur, ACount);
    if (LEcrits <= 0) throw EWriteError(SWriteError);
    LCurseur += LEcrits;
    ACount -= LEcrits;
  }
}

TBytes TStream::ReadBytes(Int64 ACount) {
  if (ACount < 0) throw EReadError(SReadError);
  // Grows with what is actually read, so a wrong count fails without a huge allocation first.
  TBytes LOctets;
  while (LOctets.size() < ACount) {
    const qsizetype LDebut = LOctets.size();
    LOctets.resize(LDebut + std::min<Int64>(ACount - LDebut, CTailleTamponCopie));
    ReadBuffer(LOctets.data() + LDebut, LOctets.size() - LDebut);
  }
  return LOctets;
}

Int64 TStream::CopyFrom(TStream& ASource, Int64 ACount) {
  if (ACount <= 0) {
    ASource.SetPosition(0);
    ACount = ASource.GetSize();
  }
  TBytes LTampon(std::min<Int64>(ACount, CTailleTamponCopie), Qt::Uninitialized);
  for (Int64 LReste = ACount; LReste > 0;) {
    const Int64 LMorceau = std::min<Int64>(LReste, CTailleTamponCopie);
    ASource.ReadBuffer(LTampon.data(), LMorceau);
    WriteBuffer(LTampon.constData(), LMorceau);
    LReste -= LMorceau;
  }
  return ACount;
}

// TMemoryStream

Int64 TMemoryStream::Read(void* ABuffer, Int64 ACount) {
  if (FPosition < 0 || ACount <= 0 || FPosition >= FDonnees.size()) return 0;
  const Int64 LNombre = std::min<Int64>(ACount, FDonnees.size() - FPosition);
  // memmove: LoadFromStream(*this) reads a buffer onto itself.
  std::memmove(ABuffer, FDonnees.constData() + FPosition, static_cast<std::size_t>(LNombre));
  FPosition += LNombre;
  return LNombre;
}

Int64 TMemoryStream::Write(const void* ABuffer, Int64 ACount) {
  if (FPosition < 0 || ACount <= 0) return 0;
  if (ACount > std::numeric_limits<qsizetype>::max() - FPosition) LeverErreurMemoire();
  const Int64 LFin = FPosition + ACount;
  // A source inside our own buffer must outlive the growth that may move it.
  TBytes LGarde;
  if (LFin > FDonnees.size()) {
    const std::less<const void*> LAvant;
    if (!LAvant(ABuffer, FDonnees.constData()) && LAvant(ABuffer, FDonnees.constData() + FDonnees.size()))
      LGarde = FDonnees;
    SetSize(LFin);
  }
  std::memmove(FDonnees.data() + FPosition, ABuffer, static_cast<std::size_t>(ACount));
  FPosition = LFin;
  return ACount;
}

Int64 TMemoryStream::Seek(Int64 AOffset, TSeekOrigin AOrigin) {
  switch (AOrigin) {
  case TSeekOrigin::soBeginning: FPosition = AOffset; break;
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
  const Int64 LTaille = AFlux.GetSize();
  SetSize(LTaille);
  AFlux.ReadBuffer(Memory(), LTaille);
}

void TMemoryStream::LoadFromFile(const String& ANomFichier) {
  TFileStream LFichier(ANomFichier, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(LFichier);
}

void TMemoryStream::SaveToStream(TStream& AFlux) const {
  // A shared copy: saving into ourselves must not read a buffer that the write reallocates.
  const TBytes LContenu = FDonnees;
  AFlux.WriteBuffer(LContenu);
}

void TMemoryStream::SaveToFile(const String& ANomFichier) const {
  TFileStream LFichier(ANomFichier, fmCreate);
  SaveToStream(LFichier);
}

// TResourceStream

TResourceStream::TResourceStream(const String& ANomRessource) {
  QFile LRessource(u":/"_s + ANomRessource);
  if (!LRessource.open(QIODevice::ReadOnly)) throw EResNotFound(SResNotFound, {ANomRessource});
  const TBytes LContenu = LRessource.readAll();
  WriteBuffer(LContenu);
  SetPosition(0);
}

// TFileStream

TFileStream::TFileStream(const String& ANomFichier, Word AMode) : FNomFichier(ANomFichier) {
  const int LDrapeaux = DrapeauxOuverture(AMode);
  int LErreur = EINVAL;
  if (LDrapeaux >= 0) {
    do
      FDescripteur = ::open(QFile::encodeName(ANomFichier).constData(), LDrapeaux | O_CLOEXEC, 0666);
    while (FDescripteur < 0 && errno == EINTR);
    LErreur = errno;
  }
  // Linux opens a folder for reading; Windows, which the callers expect, does not.
  struct stat LEtat {};
  if (FDescripteur >= 0 && ::fstat(FDescripteur, &LEtat) == 0 && S_ISDIR(LEtat.st_mode)) {
    ::close(FDescripteur);
    FDescripteur = -1;
    LErreur = EISDIR;
  }
  if (FDescripteur >= 0) return;
  const QString LChemin = QDir::toNativeSeparators(QFileInfo(ANomFichier).absoluteFilePath());
  if ((AMode & fmCreate) == fmCreate) throw EFCreateError(SFCreateErrorEx, {LChemin, SysErrorMessage(LErreur)});
  throw EFOpenError(SFOpenErrorEx, {LChemin, SysErrorMessage(LErreur)});
}

TFileStream::~TFileStream() { ::close(FDescripteur); }

Int64 TFileStream::Read(void* ABuffer, Int64 ACount) {
  if (ACount <= 0) return 0;
  ssize_t LLus = 0;
  do
    LLus = ::read(FDescripteur, ABuffer, static_cast<std::size_t>(std::min<Int64>(ACount, CTransfertMax)));
  while (LLus < 0 && errno == EINTR);
  return LLus < 0 ? 0 : LLus;
}

Int64 TFileStream::Write(const void* ABuffer, Int64 ACount) {
  if (ACount <= 0) return 0;
  ssize_t LEcrits = 0;
  do
    LEcrits = ::write(FDescripteur, ABuffer, static_cast<std::size_t>(std::min<Int64>(ACount, CTransfertMax)));
  while (LEcrits < 0 && errno == EINTR);
  return LEcrits < 0 ? 0 : LEcrits;
}

Int64 TFileStream::Seek(Int64 AOffset, TSeekOrigin AOrigin) {
  constexpr int COrigines[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  return ::lseek(FDescripteur, AOffset, COrigines[static_cast<int>(AOrigin)]);
}

Int64 TFileStream::GetSize() {
  struct stat LEtat {};
  return ::fstat(FDescripteur, &LEtat) == 0 ? LEtat.st_size : 0;
}

void TFileStream::SetSize(Int64 ATaille) {
  int LResultat = 0;
  do
    LResultat = ::ftruncate(FDescripteur, ATaille);
  while (LResultat < 0 && errno == EINTR);
  if (LResultat < 0) {
    const int LErreur = errno;
    throw EOSError(SOSError, {LErreur, SysErrorMessage(LErreur)});
  }
  Seek(ATaille, TSeekOrigin::soBeginning);
}
