#pragma once
// Streams read or written whole as one text, the encoding taken from the byte-order mark (UTF-8, UTF-16
// LE, UTF-16 BE), else the caller's default. The program reads with UTF-8 as default and writes UTF-8, so
// its own text files are UTF-8 with a mark.

#include "plateforme/Flux.h"
#include "plateforme/Types.h"

class TEncoding;

// The whole of AFlux, read from its start; returns its size in bytes, mark included.
Int64 LireContenuTexteFlux(TStream& AFlux, String& ATexte, TEncoding* ADefaut);
// The same, also handing back the encoding used; the caller frees it with LibererEncodage.
Int64 LireContenuTexteFluxEncodage(TStream& AFlux, String& ATexte, TEncoding* ADefaut, TEncoding*& AEncodage);

// A text file. TFileStream being final, the text file holds its stream.
class TFichierTexte final {
public:
  // As TFileStream: EFOpenError / EFCreateError name the file.
  TFichierTexte(const String& ANomFichier, Word AMode) : FFlux(ANomFichier, AMode) {}

  Int64 LireContenu(String& ATexte, TEncoding* ADefaut) { return LireContenuTexteFlux(FFlux, ATexte, ADefaut); }
  // Replaces the whole file by the encoding's preamble and the encoded text; an empty text leaves the file
  // empty. Returns the number of bytes written.
  Int64 EcrireContenu(const String& ATexte, TEncoding* AEncodage);
  TFileStream& Flux() { return FFlux; }

private:
  TFileStream FFlux;
};

// Bytes in memory read as one text.
class TFluxMemoireTexte final : public TMemoryStream {
public:
  TFluxMemoireTexte() = default;
  explicit TFluxMemoireTexte(const TBytes& AOctets) : TMemoryStream(AOctets) {}

  Int64 LireContenu(String& ATexte, TEncoding* ADefaut) { return LireContenuTexteFlux(*this, ATexte, ADefaut); }
};

// A text compiled into the program as a resource.
class TRessourceTexte final : public TResourceStream {
public:
  using TResourceStream::TResourceStream;

  Int64 LireContenu(String& ATexte, TEncoding* ADefaut) { return LireContenuTexteFlux(*this, ATexte, ADefaut); }
};
