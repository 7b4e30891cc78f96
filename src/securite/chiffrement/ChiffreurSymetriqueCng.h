#pragma once
// The normal cipher: a CBC block cipher over the thread's algorithm cache, every message enciphered from
// the initialisation vector given at creation (zeros when none), so that equal clear texts give equal
// messages and messages decrypt in any order. A message is the padded cipher text alone.

#include "securite/chiffrement/Chiffreur.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"

#include <memory>

class TMoteurCbc;

class TChiffreurSymetriqueCng final : public TChiffreur {
  NORVIK_CLASSE(TChiffreurSymetriqueCng, TChiffreur);

  // AAlgorithme is PH_AES_CBC or PH_3DES_CBC; an empty AVecteur means zeros. A vector whose length is not
  // ATailleBloc, or a key length the algorithm lacks, raises "Échec de l'opération de chiffrement".
  TChiffreurSymetriqueCng(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur, Integer ATailleBloc);
  ~TChiffreurSymetriqueCng() override;

  TBytes Chiffrer(const void* ABuffer, Integer ALongueur) override;
  bool PeutDechiffrer() override { return true; }
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) override;

private:
  std::unique_ptr<TMoteurCbc> FMoteur;
};
