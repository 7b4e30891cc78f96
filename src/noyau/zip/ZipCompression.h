#pragma once
// Deflate and inflate of one entry's data between streams, through zlib's raw deflate, in 1 MiB blocks.

#include "plateforme/Types.h"

#include <functional>

class TStream;

// Called after each block with the number of uncompressed bytes handled so far.
using TAvancementZip = std::function<void(Int64 APosition)>;

struct TResultatCompression {
  Int64 TailleCompressee = 0;
  Int64 TailleDecompressee = 0;
  Cardinal Crc32 = 0;
};

inline constexpr Int64 TailleBlocZip = 0x100000;

// Reads ASource from its position to its end and writes it compressed (or copied when AComprimer is false)
// at ADestination's position. Raises EZipException when a write fails.
TResultatCompression CompresserFlux(TStream& ASource, TStream& ADestination, bool AComprimer, int ANiveau,
                                    const TAvancementZip& AAvancement);

// Exactly ANombre bytes from the stream's position, or EZipException (SZipErrorRead).
TBytes LireExactement(TStream& AFlux, Int64 ANombre);
// All of AOctets at the stream's position, or EZipException (SZipErrorWrite).
void EcrireExactement(TStream& AFlux, const TBytes& AOctets);

// Copies exactly ANombre bytes between the streams' positions, in blocks; EZipException (SZipErrorRead or
// SZipErrorWrite) when either stream gives up.
void CopierDonnees(TStream& ASource, TStream& ADestination, Int64 ANombre);

// Reads exactly ATailleCompressee bytes at ASource's position and appends their uncompressed content to
// ADestination. Raises EZipException, naming ANomEntree, when the data are damaged: truncated, undecodable,
// longer than ATailleAttendue, or shorter. The caller checks the CRC-32 returned.
TResultatCompression DecompresserFlux(TStream& ASource, Int64 ATailleCompressee, bool ADeflate, Int64 ATailleAttendue,
                                      TStream& ADestination, const String& ANomEntree,
                                      const TAvancementZip& AAvancement);
