#include "securite/chiffrement/ChiffreurSymetriqueCng.h"

#include "securite/chiffrement/ExceptionChiffrement.h"
#include "securite/chiffrement/MoteurCbc.h"

TChiffreurSymetriqueCng::TChiffreurSymetriqueCng(TPseudoHandle AAlgorithme, const TBytes& ACle, const TBytes& AVecteur,
                                                 Integer ATailleBloc) {
  if (!AVecteur.isEmpty() && AVecteur.size() != ATailleBloc) LeverEchecChiffrement();
  const auto* Algorithme =
      TSingletonCacheHandlesBCrypt::Cache().Chiffrement(AAlgorithme, static_cast<Integer>(ACle.size()));
  FMoteur = std::make_unique<TMoteurCbc>(Algorithme, ACle, AVecteur.isEmpty() ? TBytes(ATailleBloc, '\0') : AVecteur);
}

TChiffreurSymetriqueCng::~TChiffreurSymetriqueCng() = default;

TBytes TChiffreurSymetriqueCng::Chiffrer(const void* ABuffer, Integer ALongueur) {
  return FMoteur->Chiffrer(ABuffer, ALongueur);
}

bool TChiffreurSymetriqueCng::TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) {
  return FMoteur->TryDechiffrer(ABuffer, ALongueur, AClair);
}
