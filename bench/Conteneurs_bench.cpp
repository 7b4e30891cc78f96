// The generic containers against the standard library doing the same work. Each benchmark times both sides
// in the same run, one after the other in every iteration, and reports ms per operation and the ratio
// ours / standard as counters.

#include "noyau/conteneurs/BTreeSet.h"
#include "noyau/conteneurs/GenericsEnsemble.h"
#include "noyau/conteneurs/GenericsListe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <vector>

namespace {

// Shared by all the benchmarks below, as element count, key count or loop bound, so changing it
// scales both sides of each comparison alike.
constexpr Integer KMillion = 1'000'000;

// Sums each side's time over the iterations: T1 ends the first measure and starts the second, so
// nothing falls between them. Any work that should stay out of the figures has to be done before
// this call, because whatever ANorvik and AStd build and destroy is timed.
template <typename TNorvik, typename TStd>
void Comparer(benchmark::State& AEtat, TNorvik ANorvik, TStd AStd) {
  using Horloge = std::chrono::steady_clock;
  Horloge::duration TempsNorvik{}, TempsStd{};
  for (auto _ : AEtat) {
    const auto T0 = Horloge::now();
    ANorvik();
    const auto T1 = Horloge::now();
    AStd();
    const auto T2 = Horloge::now();
    TempsNorvik += T1 - T0;
    TempsStd += T2 - T1;
  }
  // Read after the loop, when the iteration count is final. With 50 ms summed over 20 iterations
  // it gives 2.5 ms. The captured count is the same for both sides, so it cancels out of the
  // ratio; below 1 means ours is faster.
  const auto MsParOperation = [&](Horloge::duration ATemps) {
    return std::chrono::duration<double, std::milli>(ATemps).count() / double(AEtat.iterations());
  };
  AEtat.counters["ms_norvik"] = MsParOperation(TempsNorvik);
  AEtat.counters["ms_std"] = MsParOperation(TempsStd);
  AEtat.counters["ratio"] = MsParOperation(TempsNorvik) / MsParOperation(TempsStd);
}

// The fixed seed makes std::mt19937 give the same sequence on each run, so results stay
// comparable. The mask keeps the low 30 bits, which bounds the values to 0..1073741823 and leaves
// none negative. They are unsorted and may repeat.
std::vector<Integer> ValeursAleatoires(Integer ANombre, Integer AGraine) {
  std::mt19937 Alea(AGraine);
  std::vector<Integer> V(ANombre);
  for (Integer& X : V)
    X = Integer(Alea() & 0x3FFFFFFF);
  return V;
}

// Works on its own copy. std::unique only drops neighbouring equals, hence the sort first: {5, 2,
// 5} becomes {2, 5, 5}, then {2, 5}. The result can be shorter than the input, so callers use its
// size rather than KMillion.
std::vector<Integer> Trie(std::vector<Integer> AValeurs) {
  std::sort(AValeurs.begin(), AValeurs.end());
  AValeurs.erase(std::unique(AValeurs.begin(), AValeurs.end()), AValeurs.end());
  return AValeurs;
}

// Neither container reserves, so growth is part of the time on both sides, as is the destruction
// at the end of each lambda.
void ListeAjouterContreVector(benchmark::State& AEtat) {
  Comparer(
      AEtat,
      [] {
        TypeListe<Integer> L;
        for (Integer I = 0; I < KMillion; ++I)
          L.Ajouter(I);
        benchmark::DoNotOptimize(L.Elements.constData());
      },
      [] {
        std::vector<Integer> V;
        for (Integer I = 0; I < KMillion; ++I)
          V.push_back(I);
        benchmark::DoNotOptimize(V.data());
      });
}

void IndexDeContreLowerBound(benchmark::State& AEtat) {
  // Sorted because std::lower_bound needs it; the list is filled in the same order, so an index
  // means the same position on both sides.
  const std::vector<Integer> Valeurs = Trie(ValeursAleatoires(KMillion, 1));
  TypeListe<Integer> Liste;
  for (Integer V : Valeurs)
    Liste.Ajouter(V);
  // Drawn with another seed, so nearly every lookup misses: about a million values among 2^30
  // leaves roughly 93 expected hits in 100,000.
  const std::vector<Integer> Cherchees = ValeursAleatoires(100'000, 2);
  Comparer(
      AEtat,
      [&] {
        Integer Somme = 0;
        for (Integer V : Cherchees)
          Somme += Liste.IndexDe(V);
        benchmark::DoNotOptimize(Somme);
      },
      [&] {
        Integer Somme = 0;
        for (Integer V : Cherchees) {
          const auto It = std::lower_bound(Valeurs.begin(), Valeurs.end(), V);
          // The end test comes first, since the end iterator must not be dereferenced. A miss
          // yields the complement of the size: for 3 elements, ~3 is -4, which no real index can
          // equal.
          Somme += It != Valeurs.end() && *It == V ? Integer(It - Valeurs.begin()) : ~Integer(Valeurs.size());
        }
        benchmark::DoNotOptimize(Somme);
      });
}

// One body for two operations, chosen at compile time by Union. The standard algorithms require
// sorted ranges, which Trie provides, and the sets are built from the same arrays before the
// timing starts.
template <bool Union>
void EnsembleContreSetUnion(benchmark::State& AEtat) {
  const std::vector<Integer> A = Trie(ValeursAleatoires(KMillion, 3));
  const std::vector<Integer> B = Trie(ValeursAleatoires(KMillion, 4));
  const TypeEnsemble<Integer> Ea = TypeEnsemble<Integer>::CreerDepuisTableau(std::span<const Integer>(A));
  const TypeEnsemble<Integer> Eb = TypeEnsemble<Integer>::CreerDepuisTableau(std::span<const Integer>(B));
  Comparer(
      AEtat,
      [&] {
        const TypeEnsemble<Integer> R = Union ? TypeEnsemble<Integer>::CreerUnion(Ea, Eb)
                                              : TypeEnsemble<Integer>::CreerDifferenceSymetrique(Ea, Eb);
        benchmark::DoNotOptimize(R.Nombre);
      },
      [&] {
        // Sized for the worst case, two inputs with nothing in common: {1, 3} and {2, 4} give four
        // elements. The algorithms write through R.begin() and never grow the vector, so a smaller
        // one would be overrun. Allocating and filling it is timed.
        std::vector<Integer> R(A.size() + B.size());
        const auto Fin = Union ? std::set_union(A.begin(), A.end(), B.begin(), B.end(), R.begin())
                               : std::set_symmetric_difference(A.begin(), A.end(), B.begin(), B.end(), R.begin());
        benchmark::DoNotOptimize(Fin);
      });
}

// Keys arrive in random order and may repeat; std::set ignores a key it already holds. Each
// iteration starts from an empty container, whose destruction is timed too.
void BTreeInsertionContreSet(benchmark::State& AEtat) {
  const std::vector<Integer> Cles = ValeursAleatoires(KMillion, 5);
  Comparer(
      AEtat,
      [&] {
        BTreeSet S(32);
        for (Integer C : Cles)
          S.Add(Cardinal(C));
        benchmark::DoNotOptimize(S.Len());
      },
      [&] {
        std::set<Cardinal> S;
        for (Integer C : Cles)
          S.insert(Cardinal(C));
        benchmark::DoNotOptimize(S.size());
      });
}

void BTreeRechercheContreSet(benchmark::State& AEtat) {
  const std::vector<Integer> Cles = ValeursAleatoires(KMillion, 6);
  const std::vector<Integer> Cherchees = ValeursAleatoires(KMillion, 7);
  BTreeSet Arbre(32);
  std::set<Cardinal> Ensemble;
  // Both containers get the same keys in the same order, outside the timing, so only the lookups
  // are compared.
  for (Integer C : Cles) {
    Arbre.Add(Cardinal(C));
    Ensemble.insert(Cardinal(C));
  }
  // Half the lookups hit.
  std::vector<Cardinal> Requetes;
  // Odd positions take an inserted key, a certain hit; even ones take a value from the other seed,
  // almost always a miss. So I = 0 asks for Cherchees[0] and I = 1 for Cles[1].
  for (Integer I = 0; I < KMillion; ++I)
    Requetes.push_back(Cardinal(I % 2 ? Cles[I] : Cherchees[I]));
  Comparer(
      AEtat,
      [&] {
        Integer Trouves = 0;
        for (Cardinal C : Requetes)
          Trouves += Arbre.Contains(C);
        benchmark::DoNotOptimize(Trouves);
      },
      [&] {
        Integer Trouves = 0;
        // Each key found adds 1; the total is handed to DoNotOptimize so that the compiler can't
        // drop the searches.
        for (Cardinal C : Requetes)
          Trouves += Ensemble.find(C) != Ensemble.end();
        benchmark::DoNotOptimize(Trouves);
      });
}

}  // namespace

// The unit only affects the library's own time column, which covers both sides together; the
// counters are already in milliseconds.
BENCHMARK(ListeAjouterContreVector)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexDeContreLowerBound)->Unit(benchmark::kMillisecond);
// Name replaces the default one, which would show the template argument instead of the operation.
BENCHMARK(EnsembleContreSetUnion<true>)->Name("UnionContreSetUnion")->Unit(benchmark::kMillisecond);
BENCHMARK(EnsembleContreSetUnion<false>)
    ->Name("DifferenceSymetriqueContreSetSymmetricDifference")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BTreeInsertionContreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BTreeRechercheContreSet)->Unit(benchmark::kMillisecond);
