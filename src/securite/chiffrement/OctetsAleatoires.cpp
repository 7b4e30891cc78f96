#include "securite/chiffrement/OctetsAleatoires.h"

#include "securite/chiffrement/ErreursOpenSsl.h"

#include <openssl/rand.h>

void GenererOctetsAleatoires(void* ABuffer, Integer ANombre) {
  if (ANombre <= 0)
    return;
  VerifierAppel(RAND_bytes(static_cast<unsigned char*>(ABuffer), ANombre) == 1, "RAND_bytes");
}

TBytes OctetsAleatoires(Integer ANombre) {
  TBytes octets(ANombre, Qt::Uninitialized);
  GenererOctetsAleatoires(octets.data(), ANombre);
  return octets;
}

Integer TirerEntierAleatoire(Integer ABorne) {
  const auto borne = static_cast<std::uint32_t>(ABorne);
  // Draws at or above the largest multiple of ABorne are thrown away, so that every value is equally likely.
  const std::uint32_t limite = UINT32_MAX - (UINT32_MAX % borne + 1) % borne;
  std::uint32_t tirage = 0;
  do {
    GenererOctetsAleatoires(&tirage, sizeof tirage);
  } while (tirage > limite);
  return static_cast<Integer>(tirage % borne);
}
