/*
 * Validates the combination of parameters, then creates a single engine, CBC or GCM, to which both
 * operations forward. The choice is made once in the constructor and does not change afterwards.
 */
#include "securite/chiffrement/ChiffreurSymetriqueCng.h"

#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/MoteurCbc.h"
#include "securite/chiffrement/MoteurGcm.h"

TChiffreurSymetriqueCng::TChiffreurSymetriqueCng(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur,
                                                 Integer ATailleBloc, Integer ATailleNonce, Integer ATailleTag) {
  // In authenticated mode the block size must be 0, so this test also refuses any non-empty vector
  // there.
  if (!AVecteur.isEmpty() && AVecteur.size() != ATailleBloc) LeverEchecChiffrement();
  const bool Authentifie = ATailleNonce != 0 || ATailleTag != 0;
  // The sizes and the algorithm must agree: PH_AES_CBC with a tag of 16 is refused, as is
  // PH_AES_GCM with both sizes at 0.
  if (Authentifie != (AAlgorithme == PH_AES_GCM) || (Authentifie && ATailleBloc != 0)) LeverEchecChiffrement();
  // The pointer comes from the cache and is not freed here.
  const auto* Algorithme =
      TSingletonCacheHandlesBCrypt::Cache().Chiffrement(AAlgorithme, static_cast<Integer>(ACle.size()));
  if (Authentifie)
    FMoteurAuthentifie = std::make_unique<TMoteurGcm>(Algorithme, ACle, ATailleNonce, ATailleTag);
  else
    FMoteur = std::make_unique<TMoteurCbc>(Algorithme, ACle, AVecteur.isEmpty() ? TBytes(ATailleBloc, '\0') : AVecteur);
}

TChiffreurSymetriqueCng::~TChiffreurSymetriqueCng() = default;

TBytes TChiffreurSymetriqueCng::Chiffrer(const void* ABuffer, Integer ALongueur) {
  // Just one engine is set, so a null FMoteurAuthentifie means that FMoteur exists.
  return FMoteurAuthentifie ? FMoteurAuthentifie->Chiffrer(ABuffer, ALongueur) : FMoteur->Chiffrer(ABuffer, ALongueur);
}

bool TChiffreurSymetriqueCng::TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) {
  return FMoteurAuthentifie ? FMoteurAuthentifie->TryDechiffrer(ABuffer, ALongueur, AClair)
                            : FMoteur->TryDechiffrer(ABuffer, ALongueur, AClair);
}
