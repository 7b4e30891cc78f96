/*
 * Enciphers and deciphers self-contained messages with one key, through two library contexts, one
 * per direction. The constructor gives each context its algorithm, nonce length and key, and each
 * message then restarts its context with its own nonce alone. Chiffrer lays out nonce, cipher text
 * and tag in a single array, and TryDechiffrer cuts the same layout apart, so the sizes given at
 * construction must be equal on both sides. Both methods change the state of their context, so
 * calls must not overlap.
 */
#include "securite/chiffrement/MoteurGcm.h"

#include "noyau/dates/ZvTickCount.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/chiffrement/OctetsAleatoires.h"

#include <openssl/evp.h>

#include <QtEndian>

#include <cstring>

namespace {

// The size of the qint64 written at the head of the nonce; the constructor refuses a shorter
// nonce, which could not hold it.
constexpr Integer TailleHorodatage = 8;
constexpr Integer TailleTagMin = 12;
// This bound also sizes the local tag array in TryDechiffrer, so raising one raises the other.
constexpr Integer TailleTagMax = 16;

const unsigned char* Octets(const void* AOctets) { return static_cast<const unsigned char*>(AOctets); }

// The key is scheduled once; the nonce of each message is set apart.
evp_cipher_ctx_st* Preparer(const EVP_CIPHER* AAlgorithme, const TBytes& ACle, Integer ATailleNonce,
                            bool AChiffrement) {
  PEVP_CIPHER_CTX Contexte(EVP_CIPHER_CTX_new());
  if (!Contexte) LeverErreurOpenSsl(RS_ErreurInterne_DSS, "EVP_CIPHER_CTX_new");
  // The algorithm goes in first, without key or nonce: the nonce length can be set only on a
  // context that knows its cipher, and must be set before a nonce is given.
  VerifierChiffrement(EVP_CipherInit_ex2(Contexte.get(), AAlgorithme, nullptr, nullptr, AChiffrement, nullptr) == 1,
                      "EVP_CipherInit_ex2");
  VerifierChiffrement(EVP_CIPHER_CTX_ctrl(Contexte.get(), EVP_CTRL_AEAD_SET_IVLEN, ATailleNonce, nullptr) == 1,
                      "EVP_CIPHER_CTX_ctrl");
  VerifierChiffrement(
      EVP_CipherInit_ex2(Contexte.get(), nullptr, Octets(ACle.constData()), nullptr, AChiffrement, nullptr) == 1,
      "EVP_CipherInit_ex2");
  return Contexte.release();
}

}  // namespace

TMoteurGcm::TMoteurGcm(const EVP_CIPHER* AAlgorithme, const TBytes& ACle, Integer ATailleNonce, Integer ATailleTag)
    : FTailleNonce(ATailleNonce), FTailleTag(ATailleTag) {
  if (ACle.size() != EVP_CIPHER_get_key_length(AAlgorithme) || ATailleNonce < TailleHorodatage ||
      ATailleTag < TailleTagMin || ATailleTag > TailleTagMax)
    LeverEchecChiffrement();
  // The first context stays in its owning pointer while the second is prepared: if that raises,
  // the destructor of this object does not run, and the pointer frees the context.
  PEVP_CIPHER_CTX Chiffrement(Preparer(AAlgorithme, ACle, ATailleNonce, true));
  FDechiffrement = Preparer(AAlgorithme, ACle, ATailleNonce, false);
  FChiffrement = Chiffrement.release();
}

TMoteurGcm::~TMoteurGcm() {
  EVP_CIPHER_CTX_free(FChiffrement);
  EVP_CIPHER_CTX_free(FDechiffrement);
}

TBytes TMoteurGcm::Chiffrer(const void* ABuffer, Integer ALongueur) {
  // With a nonce of 12, a tag of 16 and 5 clear bytes, the array has 33: cipher text at 12, tag at
  // 17.
  TBytes Resultat(FTailleNonce + ALongueur + FTailleTag, Qt::Uninitialized);
  auto* const Nonce = reinterpret_cast<unsigned char*>(Resultat.data());
  qToLittleEndian<qint64>(MaintenantEnMillisecondesUtc(), Nonce);
  // GCM needs a nonce that never repeats under one key: the time separates messages of different
  // milliseconds, these bytes those of the same one. A nonce of 12 leaves 4 of them.
  GenererOctetsAleatoires(Nonce + TailleHorodatage, FTailleNonce - TailleHorodatage);
  unsigned char* const Sortie = Nonce + FTailleNonce;
  int Ecrit = 0;
  int Final = 0;
  VerifierChiffrement(EVP_EncryptInit_ex2(FChiffrement, nullptr, nullptr, Nonce, nullptr) == 1, "EVP_EncryptInit_ex2");
  if (ALongueur > 0)
    VerifierChiffrement(EVP_EncryptUpdate(FChiffrement, Sortie, &Ecrit, Octets(ABuffer), ALongueur) == 1,
                        "EVP_EncryptUpdate");
  VerifierChiffrement(EVP_EncryptFinal_ex(FChiffrement, Sortie + Ecrit, &Final) == 1, "EVP_EncryptFinal_ex");
  if (Ecrit + Final != ALongueur) LeverEchecChiffrement();
  // The tag exists only once the final call has succeeded.
  VerifierChiffrement(EVP_CIPHER_CTX_ctrl(FChiffrement, EVP_CTRL_AEAD_GET_TAG, FTailleTag, Sortie + ALongueur) == 1,
                      "EVP_CIPHER_CTX_ctrl");
  return Resultat;
}

bool TMoteurGcm::TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) {
  // With sizes 12 and 16, a message of 27 bytes gives -1 and is refused before a byte is read; 28
  // gives 0, an empty but still authenticated text.
  const Integer Longueur = ALongueur - FTailleNonce - FTailleTag;
  TBytes Clair;
  bool Reussi = Longueur >= 0;
  if (Reussi) {
    const unsigned char* const Nonce = Octets(ABuffer);
    // The library takes the expected tag through a non-const pointer.
    unsigned char Tag[TailleTagMax];
    std::memcpy(Tag, Nonce + FTailleNonce + Longueur, static_cast<std::size_t>(FTailleTag));
    Clair.resize(Longueur);
    auto* const Sortie = reinterpret_cast<unsigned char*>(Clair.data());
    int Ecrit = 0;
    int Final = 0;
    // The chain stops at the first failure. The tag must be set before the final call, which
    // compares it.
    Reussi =
        EVP_DecryptInit_ex2(FDechiffrement, nullptr, nullptr, Nonce, nullptr) == 1 &&
        (Longueur == 0 || EVP_DecryptUpdate(FDechiffrement, Sortie, &Ecrit, Nonce + FTailleNonce, Longueur) == 1) &&
        EVP_CIPHER_CTX_ctrl(FDechiffrement, EVP_CTRL_AEAD_SET_TAG, FTailleTag, Tag) == 1 &&
        EVP_DecryptFinal_ex(FDechiffrement, Sortie + Ecrit, &Final) == 1 && Ecrit + Final == Longueur;
  }
  // The clear text comes out before the tag is checked: a failure wipes it.
  if (!Reussi) {
    OublierErreursOpenSsl();
    EffacerOctets(Clair);
  }
  // AClair is left alone until here, so ABuffer may point into its bytes.
  EffacerOctets(AClair);
  AClair.swap(Clair);
  return Reussi;
}
