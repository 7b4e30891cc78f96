// Text files from outside (any mark, truncated UTF-16): read whole, never a crash or a read out of bounds.
#include "noyau/texte/FluxTexte.h"
#include "plateforme/Encodage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
  TFluxMemoireTexte Flux(TBytes(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille)));
  String Texte;
  for (TEncoding* Defaut : {TEncoding::UTF8(), TEncoding::ANSI()})
    if (Flux.LireContenu(Texte, Defaut) != Int64(ATaille)) std::abort();
  return 0;
}
