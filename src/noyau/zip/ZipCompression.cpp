/*
 * Moves entry data between streams block by block, deflating, inflating or copying it as is.
 * CompresserFlux and DecompresserFlux keep a running CRC-32 and size of the uncompressed bytes and
 * return them; the CRC is not compared here. Reads go through LireBloc and writes through Ecrire,
 * which absorb partial transfers. Errors are thrown as EZipException, and what was already written
 * stays in the destination.
 */
#include "noyau/zip/ZipCompression.h"

#include "noyau/calcul/MethodesMathematique.h"
#include "noyau/zip/ZipEnTete.h"
#include "plateforme/Flux.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace {

inline constexpr TChaineRessource SZipDonneesIllisibles{
    u"Archive zip endommagée : les données compressées de l'entrée « %s » sont illisibles (%s)",
    u"SZipDonneesIllisibles"};
inline constexpr TChaineRessource SZipDonneesTronquees{
    u"Archive zip endommagée : les données compressées de l'entrée « %s » sont tronquées", u"SZipDonneesTronquees"};
// Filled in order with the entry name, the size obtained and the size announced.
inline constexpr TChaineRessource SZipTailleIncorrecte{
    u"Archive zip endommagée : l'entrée « %s » donne %d octets au lieu des %d annoncés", u"SZipTailleIncorrecte"};
inline constexpr TChaineRessource SZipErreurZlib{u"Erreur interne de zlib (%s, code %d)", u"SZipErreurZlib"};

// Raw deflate: the zip entry has no zlib header or trailer.
constexpr int CBitsFenetre = -MAX_WBITS;
// Inflated bytes are copied and checksummed while still in the processor cache.
constexpr Int64 CTailleSortie = 256 * 1024;

// Write may take fewer bytes than asked, hence the loop; a result of 0 or less is an error, which
// also prevents looping forever.
void Ecrire(TStream& ADestination, const Bytef* AOctets, Int64 ANombre) {
  while (ANombre > 0) {
    const Int64 Ecrits = ADestination.Write(AOctets, ANombre);
    if (Ecrits <= 0) throw EZipException(SZipErrorWrite);
    AOctets += Ecrits;
    ANombre -= Ecrits;
  }
}

// Fills ABloc from ASource, at most AMax bytes; returns how many (0 at the end).
Int64 LireBloc(TStream& ASource, TBytes& ABloc, Int64 AMax) {
  // Short reads are added up, so a result below AMax means that the source ended or failed. ABloc
  // must already hold AMax bytes.
  Int64 Lus = 0;
  while (Lus < AMax) {
    const Int64 N = ASource.Read(ABloc.data() + Lus, AMax - Lus);
    if (N <= 0) break;
    Lus += N;
  }
  return Lus;
}

// Ties the zlib state to a scope, so that an exception thrown during compression still frees it.
class TDeflateur {
public:
  explicit TDeflateur(int ANiveau) {
    // If this fails the constructor throws and the destructor does not run: deflateEnd only sees
    // an initialised stream.
    const int Code = deflateInit2(&FFlux, ANiveau, Z_DEFLATED, CBitsFenetre, 8, Z_DEFAULT_STRATEGY);
    if (Code != Z_OK) throw EZipException(SZipErreurZlib, {u"deflateInit2", Code});
  }
  ~TDeflateur() { deflateEnd(&FFlux); }
  // Two copies would end the same zlib state twice.
  TDeflateur(const TDeflateur&) = delete;
  TDeflateur& operator=(const TDeflateur&) = delete;
  z_stream& Flux() { return FFlux; }

private:
  // Zeroed because zlib reads the allocator fields at initialisation; null ones select its default
  // allocator.
  z_stream FFlux{};
};

// The decompressing counterpart of TDeflateur, with the same ownership rules.
class TInflateur {
public:
  TInflateur() {
    const int Code = inflateInit2(&FFlux, CBitsFenetre);
    if (Code != Z_OK) throw EZipException(SZipErreurZlib, {u"inflateInit2", Code});
  }
  ~TInflateur() { inflateEnd(&FFlux); }
  TInflateur(const TInflateur&) = delete;
  TInflateur& operator=(const TInflateur&) = delete;
  z_stream& Flux() { return FFlux; }

private:
  // inflateInit2 also reads next_in and avail_in, which must be set beforehand.
  z_stream FFlux{};
};

// Compresses the whole of ABloc (AFin: this is the last block) and writes what comes out.
Int64 DeflaterBloc(z_stream& AFlux, Bytef* AEntree, Int64 ANombre, bool AFin, TBytes& ASortie, TStream& ADestination) {
  AFlux.next_in = AEntree;
  AFlux.avail_in = static_cast<uInt>(ANombre);
  Int64 Ecrits = 0;
  int Code = Z_OK;
  // A full output buffer may hide more pending output, so deflate is called again. Once it leaves
  // room, the input is used up and the caller may reuse its buffer. On the last block the loop
  // goes on until Z_STREAM_END.
  do {
    AFlux.next_out = reinterpret_cast<Bytef*>(ASortie.data());
    AFlux.avail_out = static_cast<uInt>(ASortie.size());
    Code = deflate(&AFlux, AFin ? Z_FINISH : Z_NO_FLUSH);
    // Z_BUF_ERROR is let through: it only means that a repeated call had nothing left to do.
    if (Code == Z_STREAM_ERROR) throw EZipException(SZipErreurZlib, {u"deflate", Code});
    const Int64 Produits = ASortie.size() - AFlux.avail_out;
    Ecrire(ADestination, reinterpret_cast<const Bytef*>(ASortie.constData()), Produits);
    Ecrits += Produits;
  } while (AFlux.avail_out == 0 || (AFin && Code != Z_STREAM_END));
  return Ecrits;
}

}  // namespace

// Starts from the source's current position and reads to its end. ANiveau matters only when
// AComprimer is true; otherwise the bytes are copied and both sizes are equal.
TResultatCompression CompresserFlux(TStream& ASource, TStream& ADestination, bool AComprimer, int ANiveau,
                                    const TAvancementZip& AAvancement) {
  TResultatCompression LResultat;
  TBytes LEntree(TailleBlocZip, Qt::Uninitialized);
  std::unique_ptr<TDeflateur> Deflateur;
  TBytes Sortie;
  if (AComprimer) {
    Deflateur = std::make_unique<TDeflateur>(ANiveau);
    Sortie.resize(TailleBlocZip);
  }
  for (;;) {
    const Int64 Lus = LireBloc(ASource, LEntree, TailleBlocZip);
    auto* Octets = reinterpret_cast<Bytef*>(LEntree.data());
    // The previous value is passed back in, so the blocks chain into a single checksum of the
    // uncompressed data.
    LResultat.Crc32 = TMethodesMathematique::Crc32(Octets, static_cast<Cardinal>(Lus), LResultat.Crc32);
    LResultat.TailleDecompressee += Lus;
    if (Deflateur)
      LResultat.TailleCompressee += DeflaterBloc(Deflateur->Flux(), Octets, Lus, Lus == 0, Sortie, ADestination);
    else {
      Ecrire(ADestination, Octets, Lus);
      LResultat.TailleCompressee += Lus;
    }
    // Tested after the compression step because the empty read is what tells deflate to finish. An
    // empty source therefore still produces a complete deflate stream, with a compressed size
    // above 0.
    if (Lus == 0) break;
    if (AAvancement) AAvancement(LResultat.TailleDecompressee);
  }
  return LResultat;
}

// Throws instead of returning a shorter array, so callers can read fixed-size records without
// checking the length.
TBytes LireExactement(TStream& AFlux, Int64 ANombre) {
  TBytes Octets(ANombre, Qt::Uninitialized);
  if (LireBloc(AFlux, Octets, ANombre) != ANombre) throw EZipException(SZipErrorRead);
  return Octets;
}

void EcrireExactement(TStream& AFlux, const TBytes& AOctets) {
  Ecrire(AFlux, reinterpret_cast<const Bytef*>(AOctets.constData()), AOctets.size());
}

// Copies the bytes untouched and leaves the source just after them; a source that ends early
// throws.
void CopierDonnees(TStream& ASource, TStream& ADestination, Int64 ANombre) {
  TBytes Bloc(std::min(ANombre, TailleBlocZip), Qt::Uninitialized);
  while (ANombre > 0) {
    const Int64 Lus = LireBloc(ASource, Bloc, std::min(ANombre, TailleBlocZip));
    if (Lus <= 0) throw EZipException(SZipErrorRead);
    Ecrire(ADestination, reinterpret_cast<const Bytef*>(Bloc.constData()), Lus);
    ANombre -= Lus;
  }
}

// The source must stand at the first byte of the entry's data. At most ATailleCompressee bytes are
// read from it, and the output must come to exactly ATailleAttendue.
TResultatCompression DecompresserFlux(TStream& ASource, Int64 ATailleCompressee, bool ADeflate, Int64 ATailleAttendue,
                                      TStream& ADestination, const String& ANomEntree,
                                      const TAvancementZip& AAvancement) {
  TResultatCompression LResultat;
  TBytes LEntree(std::min(ATailleCompressee, TailleBlocZip), Qt::Uninitialized);
  TBytes Sortie(ADeflate ? CTailleSortie : 0, Qt::Uninitialized);
  std::unique_ptr<TInflateur> Inflateur;
  if (ADeflate) Inflateur = std::make_unique<TInflateur>();
  Int64 Restant = ATailleCompressee;
  // An empty stored entry is finished at once. A deflated one is not: even empty content needs an
  // end marker, so zero compressed bytes are reported as truncated.
  bool Fini = !ADeflate && Restant == 0;
  while (!Fini) {
    const Int64 Lus = LireBloc(ASource, LEntree, std::min(Restant, TailleBlocZip));
    if (Lus <= 0) throw EZipException(SZipDonneesTronquees, {ANomEntree});
    Restant -= Lus;
    auto* Octets = reinterpret_cast<Bytef*>(LEntree.data());
    if (!Inflateur) {
      // Checked before writing, so the destination never receives more than the announced size.
      if (LResultat.TailleDecompressee + Lus > ATailleAttendue)
        throw EZipException(SZipTailleIncorrecte, {ANomEntree, LResultat.TailleDecompressee + Lus, ATailleAttendue});
      Ecrire(ADestination, Octets, Lus);
      LResultat.Crc32 = TMethodesMathematique::Crc32(Octets, static_cast<Cardinal>(Lus), LResultat.Crc32);
      LResultat.TailleDecompressee += Lus;
      Fini = Restant == 0;
    } else {
      z_stream& F = Inflateur->Flux();
      F.next_in = Octets;
      F.avail_in = static_cast<uInt>(Lus);
      // One input block can inflate to many output buffers; a full buffer means there may be more
      // to collect before the next read.
      do {
        F.next_out = reinterpret_cast<Bytef*>(Sortie.data());
        F.avail_out = static_cast<uInt>(Sortie.size());
        const int Code = inflate(&F, Z_NO_FLUSH);
        // Z_BUF_ERROR is not listed: when the previous call filled the buffer exactly, the next
        // one may produce nothing, and the loop then ends normally.
        if (Code == Z_NEED_DICT || Code == Z_DATA_ERROR || Code == Z_MEM_ERROR || Code == Z_STREAM_ERROR)
          throw EZipException(SZipDonneesIllisibles,
                              {ANomEntree, String::fromUtf8(F.msg != nullptr ? F.msg : zError(Code))});
        const Int64 Produits = Sortie.size() - F.avail_out;
        // With 100 bytes announced and 90 written, 20 more make 110: it throws and none of those
        // 20 is written.
        if (LResultat.TailleDecompressee + Produits > ATailleAttendue)
          throw EZipException(SZipTailleIncorrecte,
                              {ANomEntree, LResultat.TailleDecompressee + Produits, ATailleAttendue});
        Ecrire(ADestination, reinterpret_cast<const Bytef*>(Sortie.constData()), Produits);
        LResultat.Crc32 =
            TMethodesMathematique::Crc32(Sortie.constData(), static_cast<Cardinal>(Produits), LResultat.Crc32);
        LResultat.TailleDecompressee += Produits;
        Fini = Code == Z_STREAM_END;
      } while (!Fini && F.avail_out == 0);
      // The compressed bytes are used up but deflate's end marker has not come.
      if (!Fini && Restant == 0) throw EZipException(SZipDonneesTronquees, {ANomEntree});
    }
    if (AAvancement) AAvancement(LResultat.TailleDecompressee);
  }
  // Catches the opposite case, data that ends properly but gives fewer bytes than announced.
  if (LResultat.TailleDecompressee != ATailleAttendue)
    throw EZipException(SZipTailleIncorrecte, {ANomEntree, LResultat.TailleDecompressee, ATailleAttendue});
  // Counts the bytes read from the source, including any that follow the end marker in the last
  // block read.
  LResultat.TailleCompressee = ATailleCompressee - Restant;
  return LResultat;
}
