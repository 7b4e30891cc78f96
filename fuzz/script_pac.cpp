// Proxy automatic-configuration scripts as input: any script ends in a proxy text or EScriptPac, within the
// runner's limits, and never touches the network.
#include "http/detection/ExecuteurScriptPac.h"

#include <cstring>

namespace {

void ResoudreLocal(const char* AHote, char* AAdresse) {
  std::strcpy(AAdresse, std::strcmp(AHote, "localhost") == 0 ? "127.0.0.1" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
  try {
    TExecuteurScriptPac Executeur(200, 8 * 1024 * 1024, ResoudreLocal);
    Executeur.Charger(QByteArray(reinterpret_cast<const char*>(AOctets), static_cast<qsizetype>(ATaille)));
    ProxiesDeResultatPac(
        Executeur.TrouverProxy(QStringLiteral("http://www.exemple.fr/a"), QStringLiteral("www.exemple.fr")));
  } catch (const EScriptPac&) {
  }
  return 0;
}
