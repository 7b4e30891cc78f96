// Any bytes as an archive: opening, listing, looking names up, reading and exporting every entry must stay
// in bounds and fail only with EZipException; an update closed unchanged must leave the bytes as they were.
#include "noyau/zip/ZvZipFile.h"

#include "plateforme/Flux.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Verifier(bool ACondition) {
  if (!ACondition) std::abort();
}

void Parcourir(TZvZipFile& AZip) {
  for (Integer I = 0; I < AZip.FileCount(); ++I) {
    Verifier(AZip.IndexOf(AZip.FileName(I)) >= I);
    try {
      TMemoryStream LContenu;
      AZip.Read(I, LContenu);
      Verifier(LContenu.GetSize() == AZip.FileInfo(I).UncompressedSize);
    } catch (const EZipException&) {
    }
    try {
      const std::unique_ptr<TStream> LExport = AZip.RecupererFluxCompresse(I);
      TBytesStream LCible;
      TZvZipFile LAutre;
      LAutre.Open(LCible, TZipMode::zmWrite);
      LAutre.AjouterFluxCompresse({}, *LExport);
      Verifier(LAutre.FileInfo(0).CRC32 == AZip.FileInfo(I).CRC32);
      LAutre.Close();
    } catch (const EZipException&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const TBytes LOctets(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));
  TBytesStream LFlux(LOctets);
  try {
    TZvZipFile LZip;
    LZip.Open(LFlux, TZipMode::zmReadWrite);
    Parcourir(LZip);
    LZip.Close();
  } catch (const EZipException&) {
  }
  Verifier(LFlux.Bytes() == LOctets);
  return 0;
}
