/*
 * Enciphers and deciphers through one TMoteurCbc, built in the constructor and kept for the
 * object's life. The constructor turns the algorithm and key length into an OpenSSL name, fetches
 * that cipher and hands it to the engine with a vector of zeros.
 */
#include "securite/chiffrement/ChiffreurSymetriqueCapi.h"

#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/chiffrement/MoteurCbc.h"

#include <openssl/evp.h>

namespace {

// The key length alone is not enough: 24 bytes fits both AES-192 and 3DES. A pair not listed
// raises, so no null name is returned.
const char* NomAlgorithme(TPseudoHandle AAlgorithme, qsizetype ATailleCle) {
  if (AAlgorithme == PH_AES_CBC && ATailleCle == 16) return "AES-128-CBC";
  if (AAlgorithme == PH_AES_CBC && ATailleCle == 24) return "AES-192-CBC";
  if (AAlgorithme == PH_AES_CBC && ATailleCle == 32) return "AES-256-CBC";
  if (AAlgorithme == PH_3DES_CBC && ATailleCle == 24) return "DES-EDE3-CBC";
  LeverEchecChiffrement();
}

}  // namespace

TChiffreurSymetriqueCapi::TChiffreurSymetriqueCapi(TPseudoHandle AAlgorithme, const TBytes& ACle, Integer ATailleBloc) {
  const char* Nom = NomAlgorithme(AAlgorithme, ACle.size());
  // This reference is released when the constructor ends; the engine receives a bare pointer.
  const PEVP_CIPHER Algorithme(EVP_CIPHER_fetch(TSingletonFournisseurCryptoMS::GetContexte(), Nom, nullptr));
  VerifierAppel(Algorithme != nullptr, "EVP_CIPHER_fetch");
  FMoteur = std::make_unique<TMoteurCbc>(Algorithme.get(), ACle, TBytes(ATailleBloc, '\0'));
}

// Defined here because unique_ptr needs the complete TMoteurCbc to destroy it, and the header only
// declares that class.
TChiffreurSymetriqueCapi::~TChiffreurSymetriqueCapi() = default;

TBytes TChiffreurSymetriqueCapi::Chiffrer(const void* ABuffer, Integer ALongueur) {
  return FMoteur->Chiffrer(ABuffer, ALongueur);
}

bool TChiffreurSymetriqueCapi::TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) {
  return FMoteur->TryDechiffrer(ABuffer, ALongueur, AClair);
}
