#include "noyau/zip/ZipCompression.h"

#include "noyau/calcul/MethodesMathematique.h"
#include "noyau/zip/ZipEnTete.h"
#include "plateforme/Flux.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace {

inline constexpr TChaineRessource SZipDonneesIllisibles{
    u"Archive zip endommagée : les données compressées de l'entrée « %s » sont illisibles (%s)"};
inline constexpr TChaineRessource SZipDonneesTronquees{
    u"Archive zip endommagée : les données compressées de l'entrée « %s » sont tronquées"};
inline constexpr TChaineRessource SZipTailleIncorrecte{
    u"Archive zip endommagée : l'entrée « %s » donne %d octets au lieu des %d annoncés"};
inline constexpr TChaineRessource SZipErreurZlib{u"Erreur interne de zlib (%s, code %d)"};

// Raw deflate: the zip entry has no zlib header or trailer.
constexpr int CBitsFenetre = -MAX_WBITS;
// Inflated bytes are copied and checksummed while still in the processor cache.
constexpr Int64 CTailleSortie = 256 * 1024;

void Ecrire(TStream& ADestination, const Bytef* AOctets, Int64 ANombre) {
  while (ANombre > 0) {
    const Int64 LEcrits = ADestination.Write(AOctets, ANombre);
    if (LEcrits <= 0) throw EZipException(SZipErrorWrite);
    AOctets += LEcrits;
    ANombre -= LEcrits;
  }
}

// Fills ABloc from ASource, at most AMax bytes; returns how many (0 at the end).
Int64 LireBloc(TStream& ASource, TBytes& ABloc, Int64 AMax) {
  Int64 LLus = 0;
  while (LLus < AMax) {
    const Int64 N = ASource.Read(ABloc.data() + LLus, AMax - LLus);
    if (N <= 0) break;
    LLus += N;
  }
  return LLus;
}

class TDeflateur {
public:
  explicit TDeflateur(int ANiveau) {
    const int LCode = deflateInit2(&FFlux, ANiveau, Z_DEFLATED, CBitsFenetre, 8, Z_DEFAULT_STRATEGY);
    if (LCode != Z_OK) throw EZipException(SZipErreurZlib, {u"deflateInit2", LCode});
  }
  ~TDeflateur() { deflateEnd(&FFlux); }
  TDeflateur(const TDeflateur&) = delete;
  TDeflateur& operator=(const TDeflateur&) = delete;
  z_stream& Flux() { return FFlux; }

private:
  z_stream FFlux{};
};

class TInflateur {
public:
  TInflateur() {
    const int LCode = inflateInit2(&FFlux, CBitsFenetre);
    if (LCode != Z_OK) throw EZipException(SZipErreurZlib, {u"inflateInit2", LCode});
  }
  ~TInflateur() { inflateEnd(&FFlux); }
  TInflateur(const TInflateur&) = delete;
  TInflateur& operator=(const TInflateur&) = delete;
  z_stream& Flux() { return FFlux; }

private:
  z_stream FFlux{};
};

// Compresses the whole of ABloc (AFin: this is the last block) and writes what comes out.
Int64 DeflaterBloc(z_stream& AFlux, Bytef* AEntree, Int64 ANombre, bool AFin, TBytes& ASortie, TStream& ADestination) {
  AFlux.next_in = AEntree;
  AFlux.avail_in = static_cast<uInt>(ANombre);
  Int64 LEcrits = 0;
  int LCode = Z_OK;
  do {
    AFlux.next_out = reinterpret_cast<Bytef*>(ASortie.data());
    AFlux.avail_out = static_cast<uInt>(ASortie.size());
    LCode = deflate(&AFlux, AFin ? Z_FINISH : Z_NO_FLUSH);
    if (LCode == Z_STREAM_ERROR) throw EZipException(SZipErreurZlib, {u"deflate", LCode});
    const Int64 LProduits = ASortie.size() - AFlux.avail_out;
    Ecrire(ADestination, reinterpret_cast<const Bytef*>(ASortie.constData()), LProduits);
    LEcrits += LProduits;
  } while (AFlux.avail_out == 0 || (AFin && LCode != Z_STREAM_END));
  return LEcrits;
}

}  // namespace

TResultatCompression CompresserFlux(TStream& ASource, TStream& ADestination, bool AComprimer, int ANiveau,
                                    const TAvancementZip& AAvancement) {
  TResultatCompression LResultat;
  TBytes LEntree(TailleBlocZip, Qt::Uninitialized);
  std::unique_ptr<TDeflateur> LDeflateur;
  TBytes LSortie;
  if (AComprimer) {
    LDeflateur = std::make_unique<TDeflateur>(ANiveau);
    LSortie.resize(TailleBlocZip);
  }
  for (;;) {
    const Int64 LLus = LireBloc(ASource, LEntree, TailleBlocZip);
    auto* LOctets = reinterpret_cast<Bytef*>(LEntree.data());
    LResultat.Crc32 = TMethodesMathematique::Crc32(LOctets, static_cast<Cardinal>(LLus), LResultat.Crc32);
    LResultat.TailleDecompressee += LLus;
    if (LDeflateur)
      LResultat.TailleCompressee += DeflaterBloc(LDeflateur->Flux(), LOctets, LLus, LLus == 0, LSortie, ADestination);
    else {
      Ecrire(ADestination, LOctets, LLus);
      LResultat.TailleCompressee += LLus;
    }
    if (LLus == 0) break;
    if (AAvancement) AAvancement(LResultat.TailleDecompressee);
  }
  return LResultat;
}

TBytes LireExactement(TStream& AFlux, Int64 ANombre) {
  TBytes LOctets(ANombre, Qt::Uninitialized);
  if (LireBloc(AFlux, LOctets, ANombre) != ANombre) throw EZipException(SZipErrorRead);
  return LOctets;
}

void EcrireExactement(TStream& AFlux, const TBytes& AOctets) {
  Ecrire(AFlux, reinterpret_cast<const Bytef*>(AOctets.constData()), AOctets.size());
}

void CopierDonnees(TStream& ASource, TStream& ADestination, Int64 ANombre) {
  TBytes LBloc(std::min(ANombre, TailleBlocZip), Qt::Uninitialized);
  while (ANombre > 0) {
    const Int64 LLus = LireBloc(ASource, LBloc, std::min(ANombre, TailleBlocZip));
    if (LLus <= 0) throw EZipException(SZipErrorRead);
    Ecrire(ADestination, reinterpret_cast<const Bytef*>(LBloc.constData()), LLus);
    ANombre -= LLus;
  }
}

TResultatCompression DecompresserFlux(TStream& ASource, Int64 ATailleCompressee, bool ADeflate, Int64 ATailleAttendue,
                                      TStream& ADestination, const String& ANomEntree,
                                      const TAvancementZip& AAvancement) {
  TResultatCompression LResultat;
  TBytes LEntree(std::min(ATailleCompressee, TailleBlocZip), Qt::Uninitialized);
  TBytes LSortie(ADeflate ? CTailleSortie : 0, Qt::Uninitialized);
  std::unique_ptr<TInflateur> LInflateur;
  if (ADeflate) LInflateur = std::make_unique<TInflateur>();
  Int64 LRestant = ATailleCompressee;
  bool LFini = !ADeflate && LRestant == 0;
  while (!LFini) {
    const Int64 LLus = LireBloc(ASource, LEntree, std::min(LRestant, TailleBlocZip));
    if (LLus <= 0) throw EZipException(SZipDonneesTronquees, {ANomEntree});
    LRestant -= LLus;
    auto* LOctets = reinterpret_cast<Bytef*>(LEntree.data());
    if (!LInflateur) {
      if (LResultat.TailleDecompressee + LLus > ATailleAttendue)
        throw EZipException(SZipTailleIncorrecte, {ANomEntree, LResultat.TailleDecompressee + LLus, ATailleAttendue});
      Ecrire(ADestination, LOctets, LLus);
      LResultat.Crc32 = TMethodesMathematique::Crc32(LOctets, static_cast<Cardinal>(LLus), LResultat.Crc32);
      LResultat.TailleDecompressee += LLus;
      LFini = LRestant == 0;
    } else {
      z_stream& F = LInflateur->Flux();
      F.next_in = LOctets;
      F.avail_in = static_cast<uInt>(LLus);
      do {
        F.next_out = reinterpret_cast<Bytef*>(LSortie.data());
        F.avail_out = static_cast<uInt>(LSortie.size());
        const int LCode = inflate(&F, Z_NO_FLUSH);
        if (LCode == Z_NEED_DICT || LCode == Z_DATA_ERROR || LCode == Z_MEM_ERROR || LCode == Z_STREAM_ERROR)
          throw EZipException(SZipDonneesIllisibles,
                              {ANomEntree, String::fromUtf8(F.msg != nullptr ? F.msg : zError(LCode))});
        const Int64 LProduits = LSortie.size() - F.avail_out;
        if (LResultat.TailleDecompressee + LProduits > ATailleAttendue)
          throw EZipException(SZipTailleIncorrecte,
                              {ANomEntree, LResultat.TailleDecompressee + LProduits, ATailleAttendue});
        Ecrire(ADestination, reinterpret_cast<const Bytef*>(LSortie.constData()), LProduits);
        LResultat.Crc32 =
            TMethodesMathematique::Crc32(LSortie.constData(), static_cast<Cardinal>(LProduits), LResultat.Crc32);
        LResultat.TailleDecompressee += LProduits;
        LFini = LCode == Z_STREAM_END;
      } while (!LFini && F.avail_out == 0);
      if (!LFini && LRestant == 0) throw EZipException(SZipDonneesTronquees, {ANomEntree});
    }
    if (AAvancement) AAvancement(LResultat.TailleDecompressee);
  }
  if (LResultat.TailleDecompressee != ATailleAttendue)
    throw EZipException(SZipTailleIncorrecte, {ANomEntree, LResultat.TailleDecompressee, ATailleAttendue});
  LResultat.TailleCompressee = ATailleCompressee - LRestant;
  return LResultat;
}
