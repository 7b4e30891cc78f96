#include "noyau/calcul/GenerateurPseudoAleatoire.h"

#include "noyau/ConstantesPartagees.h"

#include <vector>

namespace {

// One step on three 16-bit cells; the writes to x, y and k are part of the step, and the cells may be the
// ones that the caller assigns right after.
Word Etape(Word& X, Word& Y, Word& K) {
  const Word T = static_cast<Word>(X + Y + K);
  ++K;
  X = Y;
  Y = static_cast<Word>((T << 8) | (T >> 8));
  return Y;
}

}  // namespace

TBytes GenererOctetsPseudoAleatoires(const void* AGraine, Integer ATailleGraine, Integer ANombre) {
  if (ANombre <= 0) return {};

  Word A = GenerateurEtatInitialA;
  Word B = GenerateurEtatInitialB;
  Word C = GenerateurEtatInitialC;
  Word D = GenerateurEtatInitialD;
  Word K1 = GenerateurCompteurInitialK1;
  Word K2 = GenerateurCompteurInitialK2;

  const auto* Graine = static_cast<const Byte*>(AGraine);
  for (Integer I = 0; I < ATailleGraine; ++I) {
    const Word LB = Graine[I];
    A = static_cast<Word>(LB + Etape(A, C, K1));
    B = static_cast<Word>(LB + Etape(A, D, K1));
    C = static_cast<Word>(LB + Etape(B, C, K1));
    D = static_cast<Word>(LB + Etape(B, D, K1));
  }

  std::vector<Word> Pool(GenerateurTaillePool);
  for (Word& Mot : Pool)
    Mot = Etape(A, C, K1);

  // An odd count is produced as the next even one, the last byte then dropped.
  TBytes Resultat;
  Resultat.reserve(ANombre + 1);
  while (Resultat.size() < ANombre) {
    const Word J = Etape(B, D, K2) % GenerateurTaillePool;
    const Word Mot = Pool[J];
    Pool[J] = Etape(A, C, K1);
    Resultat.append(static_cast<char>(Mot & 0xFF));
    Resultat.append(static_cast<char>(Mot >> 8));
  }
  Resultat.truncate(ANombre);
  return Resultat;
}
