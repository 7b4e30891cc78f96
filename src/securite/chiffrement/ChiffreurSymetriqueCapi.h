#pragma once
// The fallback cipher, used only when the start-up self-test of the normal one failed: AES or 3DES in CBC
// mode from the thread's own library context, always from a zero vector.

#include "securite/chiffrement/Chiffreur.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"

#include <memory>

class TMoteurCbc;

class TChiffreurSymetriqueCapi final : public TChiffreur {
  NORVIK_CLASSE(TChiffreurSymetriqueCapi, TChiffreur);

  // PH_AES_CBC with a key of 16, 24 or 32 bytes, or PH_3DES_CBC with 24; anything else raises
  // "Échec de l'opération de chiffrement".
  TChiffreurSymetriqueCapi(TPseudoHandle AAlgorithme, const TBytes& ACle, Integer ATailleBloc);
  ~TChiffreurSymetriqueCapi() override;

  TBytes Chiffrer(const void* ABuffer, Integer ALongueur) override;
  bool PeutDechiffrer() override { return true; }
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) override;

private:
  std::unique_ptr<TMoteurCbc> FMoteur;
};
