/*
 * Maps pseudo-handles to libcrypto algorithm objects and keeps them for the life of the thread.
 * The cache fetches by name from libcrypto's default context, whereas GetContexte builds a
 * separate context with its own provider. Both hand out pointers they still own: callers must not
 * free them or use them after the thread has ended.
 */
#include "securite/chiffrement/HandlesAlgorithmes.h"

#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

namespace {

[[noreturn]] void LeverNonGere(TPseudoHandle AHandle) {
  throw Exception(HandlesAlgorithmes_RS_PseudoHandleNonGere.Chaine(), {static_cast<Int64>(AHandle)});
}

// AMd is the cache's own slot, filled on the first call and returned as it is afterwards. A failed
// fetch leaves it null and raises, so the next call tries again.
const EVP_MD* Charger(EVP_MD*& AMd, const char* ANom) {
  if (AMd == nullptr) {
    AMd = EVP_MD_fetch(nullptr, ANom, nullptr);
    VerifierAppel(AMd != nullptr, "EVP_MD_fetch");
  }
  return AMd;
}

const EVP_CIPHER* Charger(EVP_CIPHER*& ACipher, const char* ANom) {
  if (ACipher == nullptr) {
    ACipher = EVP_CIPHER_fetch(nullptr, ANom, nullptr);
    VerifierAppel(ACipher != nullptr, "EVP_CIPHER_fetch");
  }
  return ACipher;
}

// Library context of one thread, with the provider it was given.
struct TContexteThread {
  OSSL_LIB_CTX* Contexte = nullptr;
  OSSL_PROVIDER* Fournisseur = nullptr;

  ~TContexteThread() {
    // The provider was loaded into this context, so it is unloaded before the context is freed.
    OSSL_PROVIDER_unload(Fournisseur);
    OSSL_LIB_CTX_free(Contexte);
  }
};

}  // namespace

TCacheHandlesBCrypt::TCacheHandlesBCrypt() = default;

TCacheHandlesBCrypt::~TCacheHandlesBCrypt() {
  // Slots that were never asked for are still null, which the free functions accept.
  for (EVP_MD* Md : {FMd5, FSha1, FSha256, FSha384})
    EVP_MD_free(Md);
  for (EVP_CIPHER* Cipher : FAesCbc)
    EVP_CIPHER_free(Cipher);
  for (EVP_CIPHER* Cipher : FAesGcm)
    EVP_CIPHER_free(Cipher);
  EVP_CIPHER_free(F3DesCbc);
}

const EVP_MD* TCacheHandlesBCrypt::Hachage(TPseudoHandle AHandle) {
  switch (AHandle) {
  case PH_MD5: return Charger(FMd5, "MD5");
  case PH_SHA1: return Charger(FSha1, "SHA1");
  case PH_SHA256: return Charger(FSha256, "SHA256");
  case PH_SHA384: return Charger(FSha384, "SHA384");
  default: LeverNonGere(AHandle);
  }
}

const EVP_CIPHER* TCacheHandlesBCrypt::Chiffrement(TPseudoHandle AHandle, Integer ATailleCle) {
  if (AHandle == PH_AES_CBC) {
    // The length is in bytes and picks the slot: 16 is AES-128 in slot 0, 24 is AES-192 in slot 1,
    // 32 is AES-256 in slot 2.
    switch (ATailleCle) {
    case 16: return Charger(FAesCbc[0], "AES-128-CBC");
    case 24: return Charger(FAesCbc[1], "AES-192-CBC");
    case 32: return Charger(FAesCbc[2], "AES-256-CBC");
    default: LeverEchecChiffrement();
    }
  }
  if (AHandle == PH_AES_GCM) {
    switch (ATailleCle) {
    case 16: return Charger(FAesGcm[0], "AES-128-GCM");
    case 24: return Charger(FAesGcm[1], "AES-192-GCM");
    case 32: return Charger(FAesGcm[2], "AES-256-GCM");
    default: LeverEchecChiffrement();
    }
  }
  if (AHandle == PH_3DES_CBC) {
    // Triple DES takes three keys of 8 bytes.
    if (ATailleCle != 24) LeverEchecChiffrement();
    return Charger(F3DesCbc, "DES-EDE3-CBC");
  }
  // PH_CHACHA20_POLY1305 ends here, as does the pseudo-handle of a digest.
  LeverNonGere(AHandle);
}

TCacheHandlesBCrypt& TSingletonCacheHandlesBCrypt::Cache() {
  thread_local TCacheHandlesBCrypt Cache;
  return Cache;
}

OSSL_LIB_CTX* TSingletonFournisseurCryptoMS::GetContexte() {
  thread_local TContexteThread Contexte;
  if (Contexte.Contexte == nullptr) {
    POSSL_LIB_CTX Nouveau(OSSL_LIB_CTX_new());
    VerifierAppel(Nouveau != nullptr, "OSSL_LIB_CTX_new");
    OSSL_PROVIDER* Fournisseur = OSSL_PROVIDER_load(Nouveau.get(), "default");
    if (Fournisseur == nullptr) LeverErreurOpenSsl(RS_ErreurInterne_DSS, "OSSL_PROVIDER_load");
    // Stored only once the provider is loaded. If a step above raises, Nouveau frees the context
    // and the thread's fields stay null, so a later call starts afresh.
    Contexte.Contexte = Nouveau.release();
    Contexte.Fournisseur = Fournisseur;
  }
  return Contexte.Contexte;
}
