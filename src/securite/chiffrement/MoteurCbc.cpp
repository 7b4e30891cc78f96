#include "securite/chiffrement/MoteurCbc.h"

#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <functional>

namespace {

const unsigned char* Octets(const TBytes& AOctets) {
  return reinterpret_cast<const unsigned char*>(AOctets.constData());
}

// An empty message is still passed as a valid pointer.
const unsigned char* Entree(const void* ABuffer) {
  static const unsigned char Vide = 0;
  return ABuffer != nullptr ? static_cast<const unsigned char*>(ABuffer) : &Vide;
}

}  // namespace

TMoteurCbc::TMoteurCbc(const EVP_CIPHER* AAlgorithme, const TBytes& ACle, const TBytes& AVecteur)
    : FVecteur(AVecteur), FTailleBloc(EVP_CIPHER_get_block_size(AAlgorithme)) {
  if (ACle.size() != EVP_CIPHER_get_key_length(AAlgorithme) || FVecteur.size() != FTailleBloc) LeverEchecChiffrement();
  PEVP_CIPHER_CTX Chiffrement(EVP_CIPHER_CTX_new());
  PEVP_CIPHER_CTX Dechiffrement(EVP_CIPHER_CTX_new());
  if (!Chiffrement || !Dechiffrement) LeverErreurOpenSsl(RS_ErreurInterne_DSS, "EVP_CIPHER_CTX_new");
  if (EVP_EncryptInit_ex2(Chiffrement.get(), AAlgorithme, Octets(ACle), Octets(FVecteur), nullptr) != 1 ||
      EVP_DecryptInit_ex2(Dechiffrement.get(), AAlgorithme, Octets(ACle), Octets(FVecteur), nullptr) != 1)
    LeverErreurOpenSsl(RS_ErreurInterne_DSS, "EVP_CipherInit_ex2");
  FChiffrement = Chiffrement.release();
  FDechiffrement = Dechiffrement.release();
}

TMoteurCbc::~TMoteurCbc() {
  EVP_CIPHER_CTX_free(FChiffrement);
  EVP_CIPHER_CTX_free(FDechiffrement);
  EffacerOctets(FVecteur);
}

TBytes TMoteurCbc::Chiffrer(const void* ABuffer, Integer ALongueur) {
  const Integer Attendu = FTailleBloc * (ALongueur / FTailleBloc + 1);
  TBytes Resultat(Attendu, Qt::Uninitialized);
  auto* Sortie = reinterpret_cast<unsigned char*>(Resultat.data());
  int Ecrit = 0;
  int Final = 0;
  // Re-initialising with the vector alone keeps the key schedule and restarts the chaining.
  VerifierChiffrement(EVP_EncryptInit_ex2(FChiffrement, nullptr, nullptr, Octets(FVecteur), nullptr) == 1,
                      "EVP_EncryptInit_ex2");
  VerifierChiffrement(EVP_EncryptUpdate(FChiffrement, Sortie, &Ecrit, Entree(ABuffer), ALongueur) == 1,
                      "EVP_EncryptUpdate");
  VerifierChiffrement(EVP_EncryptFinal_ex(FChiffrement, Sortie + Ecrit, &Final) == 1, "EVP_EncryptFinal_ex");
  if (Ecrit + Final != Attendu) LeverEchecChiffrement();
  return Resultat;
}

bool TMoteurCbc::TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) {
  if (ALongueur <= 0 || ALongueur % FTailleBloc != 0) {
    EffacerOctets(AClair);
    return false;
  }
  const qsizetype Taille = ALongueur + FTailleBloc;
  // A message read from AClair's own bytes is deciphered into a fresh array.
  const std::less<const void*> Avant;
  if (!Avant(ABuffer, AClair.constData()) && Avant(ABuffer, AClair.constData() + AClair.capacity())) {
    TBytes Clair;
    const bool Reussi = TryDechiffrer(ABuffer, ALongueur, Clair);
    EffacerOctets(AClair);
    AClair.swap(Clair);
    return Reussi;
  }
  // The caller's array is reused when it is its own and large enough, so that a message costs no
  // allocation: what it held is overwritten, and wiped beyond the new size; otherwise it is wiped and let go.
  if (!AClair.isDetached() || AClair.capacity() < Taille)
    EffacerOctets(AClair);
  else if (AClair.size() > Taille)
    OPENSSL_cleanse(AClair.data() + Taille, static_cast<std::size_t>(AClair.size() - Taille));
  AClair.resize(Taille);
  auto* Sortie = reinterpret_cast<unsigned char*>(AClair.data());
  int Ecrit = 0;
  int Final = 0;
  const bool Reussi = EVP_DecryptInit_ex2(FDechiffrement, nullptr, nullptr, Octets(FVecteur), nullptr) == 1 &&
                      EVP_DecryptUpdate(FDechiffrement, Sortie, &Ecrit, Entree(ABuffer), ALongueur) == 1 &&
                      EVP_DecryptFinal_ex(FDechiffrement, Sortie + Ecrit, &Final) == 1;
  if (!Reussi) {
    OublierErreursOpenSsl();
    EffacerOctets(AClair);
    return false;
  }
  // The padding, and what the array held before, beyond the message.
  OPENSSL_cleanse(Sortie + Ecrit + Final, static_cast<std::size_t>(Taille - Ecrit - Final));
  AClair.truncate(Ecrit + Final);
  return true;
}
