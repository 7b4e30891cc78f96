#pragma once
// One AES key in GCM mode, for the authenticated form of the normal cipher. A message is its nonce (8 bytes
// of the UTC milliseconds since 1601, little-endian, then random bytes), the cipher text, as long as the clear
// text, and the tag that authenticates both. Not for two threads at once.

#include "plateforme/Types.h"

struct evp_cipher_st;
struct evp_cipher_ctx_st;

class TMoteurGcm final {
public:
  // ATailleNonce at least 8, ATailleTag 12 to 16 (shorter tags are forgeable); any other size, or a key of
  // another length than the algorithm's, raises "Échec de l'opération de chiffrement".
  TMoteurGcm(const evp_cipher_st* AAlgorithme, const TBytes& ACle, Integer ATailleNonce, Integer ATailleTag);
  TMoteurGcm(const TMoteurGcm&) = delete;
  TMoteurGcm& operator=(const TMoteurGcm&) = delete;
  ~TMoteurGcm();

  // Nonce size + ALongueur + tag size bytes.
  TBytes Chiffrer(const void* ABuffer, Integer ALongueur);
  // False (AClair wiped and emptied) when the message is shorter than a nonce and a tag or its tag does not
  // match; no clear text of a forged message is ever handed out.
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair);

private:
  evp_cipher_ctx_st* FChiffrement = nullptr;
  evp_cipher_ctx_st* FDechiffrement = nullptr;
  Integer FTailleNonce;
  Integer FTailleTag;
};
