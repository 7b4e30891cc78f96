// Any bytes as a received discovery answer: the check stays within the datagram, and whatever it accepts is
// exactly the bytes after the signature and the check, the signature being the discovery one.
#include "securite/certificats/ReponseDecouverte.h"

#include "noyau/ConstantesPartagees.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  // Not copied: ASan sees any read past the fuzzer's buffer.
  const TBytes Datagramme = TBytes::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));
  const TBytes Donnees = ExtraireDonneesReponseUDP(Datagramme);
  if (Donnees.isEmpty()) return 0;
  if (Datagramme.size() <= 12 || qFromLittleEndian<UInt64>(Datagramme.constData()) != SignatureDecouverte ||
      Donnees != Datagramme.mid(12) || Donnees.constData() == Datagramme.constData() + 12)
    std::abort();
  return 0;
}
