#pragma once
// The normal cipher, in one of two modes.
// - Block mode: a CBC block cipher over the thread's algorithm cache, every message enciphered from the
//   initialisation vector given at creation (zeros when none), so that equal clear texts give equal
//   messages and messages decrypt in any order. A message is the padded cipher text alone.
// - Authenticated mode (a nonce and a tag size): AES-GCM, each message with its own nonce and its tag
//   (MoteurGcm.h); a message whose tag does not match decrypts to nothing.

#include "securite/chiffrement/Chiffreur.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"

#include <memory>

class TMoteurCbc;
class TMoteurGcm;

class TChiffreurSymetriqueCng final : public TChiffreur {
  NORVIK_CLASSE(TChiffreurSymetriqueCng, TChiffreur);

  // Block mode: AAlgorithme is PH_AES_CBC or PH_3DES_CBC; an empty AVecteur means zeros. Authenticated mode
  // (ATailleNonce or ATailleTag not 0): PH_AES_GCM, block size 0 and no vector, a nonce of 8 bytes or more
  // and a tag of 12 to 16. Anything else, a vector whose length is not ATailleBloc, or a key length the
  // algorithm lacks, raises "Échec de l'opération de chiffrement".
  TChiffreurSymetriqueCng(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur, Integer ATailleBloc,
                          Integer ATailleNonce = 0, Integer ATailleTag = 0);
  ~TChiffreurSymetriqueCng() override;

  TBytes Chiffrer(const void* ABuffer, Integer ALongueur) override;
  bool PeutDechiffrer() override { return true; }
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) override;

private:
  // One of the two, by the mode.
  std::unique_ptr<TMoteurCbc> FMoteur;
  std::unique_ptr<TMoteurGcm> FMoteurAuthentifie;
};
