#include "securite/chiffrement/OctetsAleatoires.h"

#include "securite/chiffrement/ErreursOpenSsl.h"

#include <openssl/rand.h>

void GenererOctetsAleatoires(void* ABuffer, Integer ANombre) {
  if (ANombre <= 0) return;
  VerifierAppel(RAND_bytes(static_cast<unsigned char*>(ABuffer), ANombre) == 1, "RAND_bytes");
}

TBytes OctetsAleatoires(Integer ANombre) {
  TBytes Octets(ANombre, Qt::Uninitialized);
  GenererOctetsAleatoires(Octets.data(), ANombre);
  return Octets;
}

Integer TirerEntierAleatoire(Integer ABorne) {
  const auto Borne = static_cast<std::uint32_t>(ABorne);
  // Draws at or above the largest multiple of ABorne are thrown away, so that every value is equally likely.
  const std::uint32_t Limite = UINT32_MAX - (UINT32_MAX % Borne + 1) % Borne;
  std::uint32_t Tirage = 0;
  do {
    GenererOctetsAleatoires(&Tirage, sizeof Tirage);
  } while (Tirage > Limite);
  return static_cast<Integer>(Tirage % Borne);
}
