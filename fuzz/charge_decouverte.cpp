// Any bytes as the payload of a discovery answer: the reader refuses or reads without fault, and a record it
// reads is written and read back to the same record.
#include "serveurs/decouverte/EnvoiHost.h"

#include "plateforme/Possession.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const TBytes Payload = TBytes::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));
  const TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  if (!Hote->Deserialiser(Payload)) return 0;
  const TPossede<TEnvoiHostServeurAncien> Relu(new TEnvoiHostServeurAncien);
  if (!Relu->Deserialiser(Hote->Serialiser()) || Relu->Version != Hote->Version || Relu->Host != Hote->Host ||
      Relu->PortTCP != Hote->PortTCP || Relu->GenreApplication != Hote->GenreApplication ||
      Relu->UrlsEspaces != Hote->UrlsEspaces)
    std::abort();
  return 0;
}
