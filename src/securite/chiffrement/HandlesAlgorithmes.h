#pragma once
// Algorithms named by the pseudo-handle values the cryptography layer uses everywhere, resolved into
// libcrypto algorithm objects once per thread, and the thread's own library context that the fallback
// cipher draws its algorithms from.
//
// Threads: each thread has its own cache and context, released when the thread ends; no lock is taken.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

struct evp_md_st;
struct evp_cipher_st;
struct ossl_lib_ctx_st;

using TPseudoHandle = Cardinal;

inline constexpr TPseudoHandle PH_MD5 = 0x21;
inline constexpr TPseudoHandle PH_SHA1 = 0x31;
inline constexpr TPseudoHandle PH_SHA256 = 0x41;
inline constexpr TPseudoHandle PH_SHA384 = 0x51;
inline constexpr TPseudoHandle PH_3DES_CBC = 0x141;
inline constexpr TPseudoHandle PH_AES_CBC = 0x1A1;
// AES in GCM mode: the authenticated mode of the normal cipher.
inline constexpr TPseudoHandle PH_AES_GCM = 0x1E1;
inline constexpr TPseudoHandle PH_CHACHA20_POLY1305 = 0x3A1;

inline constexpr TChaineRessource HandlesAlgorithmes_RS_PseudoHandleNonGere{
    u"Le pseudo-handle cryptographique %x n'est pas géré sur ce système", u"HandlesAlgorithmes_RS_PseudoHandleNonGere"};

// The algorithm objects of one thread, each fetched on first use and freed with the cache.
class TCacheHandlesBCrypt final {
public:
  TCacheHandlesBCrypt();
  TCacheHandlesBCrypt(const TCacheHandlesBCrypt&) = delete;
  TCacheHandlesBCrypt& operator=(const TCacheHandlesBCrypt&) = delete;
  ~TCacheHandlesBCrypt();

  // The digest of PH_MD5 .. PH_SHA384; another value raises HandlesAlgorithmes_RS_PseudoHandleNonGere.
  const evp_md_st* Hachage(TPseudoHandle AHandle);
  // The cipher of PH_AES_CBC or PH_AES_GCM (keys of 16, 24 or 32 bytes) or PH_3DES_CBC (24 bytes); another
  // value raises HandlesAlgorithmes_RS_PseudoHandleNonGere, a key length the algorithm lacks
  // "Échec de l'opération de chiffrement".
  const evp_cipher_st* Chiffrement(TPseudoHandle AHandle, Integer ATailleCle);

private:
  evp_md_st* FMd5 = nullptr;
  evp_md_st* FSha1 = nullptr;
  evp_md_st* FSha256 = nullptr;
  evp_md_st* FSha384 = nullptr;
  evp_cipher_st* FAesCbc[3] = {};
  evp_cipher_st* FAesGcm[3] = {};
  evp_cipher_st* F3DesCbc = nullptr;
};

class TSingletonCacheHandlesBCrypt final {
public:
  TSingletonCacheHandlesBCrypt() = delete;
  // The calling thread's cache, created on first use.
  static TCacheHandlesBCrypt& Cache();
};

class TSingletonFournisseurCryptoMS final {
public:
  TSingletonFournisseurCryptoMS() = delete;
  // The calling thread's library context with the default provider loaded, created on first use; a
  // failure raises "Erreur interne (...)" naming the failed call.
  static ossl_lib_ctx_st* GetContexte();
};
