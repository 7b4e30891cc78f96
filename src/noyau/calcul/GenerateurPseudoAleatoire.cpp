#include "noyau/calcul/GenerateurPseudoAleatoire.h"

#include "noyau/ConstantesPartagees.h"

#include <vector>

namespace {

// One step on three 16-bit cells; the writes to x, y and k are part of the step, and the cells may be the
// ones that the caller assigns right after.
Word Etape(Word& x, Word& y, Word& k) {
  const Word t = static_cast<Word>(x + y + k);
  ++k;
  x = y;
  y = static_cast<Word>((t << 8) | (t >> 8));
  return y;
}

} // namespace

TBytes GenererOctetsPseudoAleatoires(const void* AGraine, Integer ATailleGraine, Integer ANombre) {
  if (ANombre <= 0)
    return {};

  Word A = GenerateurEtatInitialA;
  Word B = GenerateurEtatInitialB;
  Word C = GenerateurEtatInitialC;
  Word D = GenerateurEtatInitialD;
  Word K1 = GenerateurCompteurInitialK1;
  Word K2 = GenerateurCompteurInitialK2;

  const auto* graine = static_cast<const Byte*>(AGraine);
  for (Integer i = 0; i < ATailleGraine; ++i) {
    const Word b = graine[i];
    A = static_cast<Word>(b + Etape(A, C, K1));
    B = static_cast<Word>(b + Etape(A, D, K1));
    C = static_cast<Word>(b + Etape(B, C, K1));
    D = static_cast<Word>(b + Etape(B, D, K1));
  }

  std::vector<Word> pool(GenerateurTaillePool);
  for (Word& mot : pool)
    mot = Etape(A, C, K1);

  // An odd count is produced as the next even one, the last byte then dropped.
  TBytes resultat;
  resultat.reserve(ANombre + 1);
  while (resultat.size() < ANombre) {
    const Word j = Etape(B, D, K2) % GenerateurTaillePool;
    const Word mot = pool[j];
    pool[j] = Etape(A, C, K1);
    resultat.append(static_cast<char>(mot & 0xFF));
    resultat.append(static_cast<char>(mot >> 8));
  }
  resultat.truncate(ANombre);
  return resultat;
}
