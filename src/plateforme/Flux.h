#pragma once
// The RTL's stream family. Positions and sizes are Int64; streams are neither copied nor moved.

#include "plateforme/DescripteurPossede.h"
#include "plateforme/Types.h"

#include <cstring>

enum class TSeekOrigin : std::uint8_t { soBeginning, soCurrent, soEnd };

class TStream {
public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // Transfer up to ACount bytes at the position and advance it; return how many moved (0 on failure).
  virtual Int64 Read(void* ABuffer, Int64 ACount) = 0;
  virtual Int64 Write(const void* ABuffer, Int64 ACount) = 0;
  // Returns the new position.
  virtual Int64 Seek(Int64 AOffset, TSeekOrigin AOrigin) = 0;

  Int64 GetPosition() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(Int64 APosition) { Seek(APosition, TSeekOrigin::soBeginning); }
  // By default found by seeking to the end and back.
  virtual Int64 GetSize();
  virtual void SetSize(Int64 ATaille) = 0;
  // Prepares room for ACapacite bytes in all, so that writes up to there do not reallocate; a hint that
  // streams without a buffer of their own ignore.
  virtual void AjusterCapacite(Int64) {}

  // Exactly ACount bytes or EReadError / EWriteError.
  void ReadBuffer(void* ABuffer, Int64 ACount);
  void WriteBuffer(const void* ABuffer, Int64 ACount);
  void WriteBuffer(const TBytes& AOctets) { WriteBuffer(AOctets.constData(), AOctets.size()); }
  TBytes ReadBytes(Int64 ACount);

  // Copies ACount bytes from the source's position; ACount <= 0 copies the whole source from its start.
  // Returns the number of bytes copied.
  Int64 CopyFrom(TStream& ASource, Int64 ACount);
};

// Bytes in memory. A position past the end is allowed: writing there fills the gap with zeros.
class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;

  Int64 Read(void* ABuffer, Int64 ACount) override;
  Int64 Write(const void* ABuffer, Int64 ACount) override;
  Int64 Seek(Int64 AOffset, TSeekOrigin AOrigin) override;
  Int64 GetSize() override { return FDonnees.size(); }
  // EStreamError (SMemoryStreamError) when memory runs out; the position moves back to the end if past it.
  void SetSize(Int64 ATaille) override;
  void AjusterCapacite(Int64 ACapacite) override;

  // Valid until the next change of size.
  Byte* Memory() { return reinterpret_cast<Byte*>(FDonnees.data()); }
  const Byte* Memory() const { return reinterpret_cast<const Byte*>(FDonnees.constData()); }
  Int64 Position() const { return FPosition; }

  // Read and Write for the small values of formatters, inlined: the same results, without the calls when
  // the bytes are there to read or the write appends.
  Int64 LireDirect(void* ABuffer, Int64 ACount) {
    if (FPosition < 0 || ACount <= 0 || ACount > FDonnees.size() - FPosition) return Read(ABuffer, ACount);
    std::memcpy(ABuffer, FDonnees.constData() + FPosition, static_cast<std::size_t>(ACount));
    FPosition += ACount;
    return ACount;
  }
  Int64 EcrireDirect(const void* ABuffer, Int64 ACount) {
    if (FPosition != FDonnees.size() || ACount <= 0 || ACount > CTailleEcritureDirecte) return Write(ABuffer, ACount);
    // resize grows by steps, and is lighter than append, which goes through the general insert.
    FDonnees.resize(FPosition + ACount);
    std::memcpy(FDonnees.data() + FPosition, ABuffer, static_cast<std::size_t>(ACount));
    FPosition += ACount;
    return ACount;
  }
  void Clear();

  // Replace the content by the whole of AFlux (read from its start); the position is kept.
  void LoadFromStream(TStream& AFlux);
  void LoadFromFile(const String& ANomFichier);
  // Write the whole content at AFlux's position.
  void SaveToStream(TStream& AFlux) const;
  void SaveToFile(const String& ANomFichier) const;

protected:
  explicit TMemoryStream(const TBytes& AOctets) : FDonnees(AOctets) {}
  const TBytes& Donnees() const { return FDonnees; }

private:
  // Beyond it Write runs, and turns a lack of memory into EStreamError.
  static constexpr Int64 CTailleEcritureDirecte = 4096;

  TBytes FDonnees;
  Int64 FPosition = 0;
};

class TBytesStream final : public TMemoryStream {
public:
  TBytesStream() = default;
  // Starts at position 0 over a shared copy of AOctets.
  explicit TBytesStream(const TBytes& AOctets) : TMemoryStream(AOctets) {}
  // Exactly Size bytes.
  const TBytes& Bytes() const { return Donnees(); }
};

// A resource compiled into the program (a Qt resource ":/<name>"), read whole into memory.
// EResNotFound when the program has no such resource.
class TResourceStream : public TMemoryStream {
public:
  explicit TResourceStream(const String& ANomRessource);
};

// Open modes: one of fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite, or'ed with a share flag.
// Share flags are accepted and ignored: POSIX has no mandatory sharing.
inline constexpr Word fmCreate = 0xFF00;
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

// A file through a POSIX descriptor. fmCreate creates or truncates, read and write.
// EFCreateError / EFOpenError name the file and give the system's reason.
class TFileStream final : public TStream {
public:
  TFileStream(const String& ANomFichier, Word AMode);

  Int64 Read(void* ABuffer, Int64 ACount) override;
  Int64 Write(const void* ABuffer, Int64 ACount) override;
  // -1 when the system refuses (a negative position).
  Int64 Seek(Int64 AOffset, TSeekOrigin AOrigin) override;
  Int64 GetSize() override;
  // Truncates or extends, then moves the position to ATaille as the RTL does; EOSError on failure.
  void SetSize(Int64 ATaille) override;

  const String& FileName() const { return FNomFichier; }

private:
  String FNomFichier;
  TDescripteurPossede FDescripteur;
};
