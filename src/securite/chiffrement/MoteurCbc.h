#pragma once
// One block cipher in CBC mode with PKCS#7 padding, its key scheduled once, every message enciphered from
// the same initialisation vector. Shared by the two cipher implementations. Not for two threads at once.

#include "plateforme/Types.h"

struct evp_cipher_st;
struct evp_cipher_ctx_st;

class TMoteurCbc final {
public:
  // AVecteur holds the cipher's block size in bytes. The key and vector are copied into the library's
  // contexts, which wipe them when freed.
  TMoteurCbc(const evp_cipher_st* AAlgorithme, const TBytes& ACle, const TBytes& AVecteur);
  TMoteurCbc(const TMoteurCbc&) = delete;
  TMoteurCbc& operator=(const TMoteurCbc&) = delete;
  ~TMoteurCbc();

  Integer TailleBloc() const { return FTailleBloc; }
  // block size × (ALongueur div block size + 1) bytes.
  TBytes Chiffrer(const void* ABuffer, Integer ALongueur);
  // False (AClair wiped and emptied) when the message is not a whole number of blocks or its padding is
  // wrong. AClair's own array is reused when large enough, its former bytes wiped or overwritten.
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair);

private:
  evp_cipher_ctx_st* FChiffrement = nullptr;
  evp_cipher_ctx_st* FDechiffrement = nullptr;
  TBytes FVecteur;
  Integer FTailleBloc = 0;
};
