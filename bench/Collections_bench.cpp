// An indexed collection of a million articles with one unique comparison index against std::map of the same
// keys: adding them all, looking each up, undoing a transaction that added 100 000. Both sides run in the
// same iteration; the counters give ms per operation and the ratio ours / std::map.

#include "objets/collections/Xi.h"
#include "plateforme/Possession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <vector>

namespace {

// Fills a TXi collection and a std::map from one shared list of keys, then times the same
// operation on each within one iteration. Mesurer takes the time of one side, Chrono adds it up
// over the iterations, and Rapporter turns the sums into counters. The framework's own time mixes
// both sides, so only the counters compare them.
constexpr Integer KArticles = 1'000'000;
constexpr Integer KTransaction = 100'000;

struct Article {
  Int64 Cle = 0;
  Integer Valeur = 0;
};

// Compares rather than subtracts: keys reach about 2^52, and such a difference narrowed to 32 bits
// could change sign.
Integer ParCle(const Article& A, const Article& B, Integer) { return A.Cle < B.Cle ? -1 : (A.Cle > B.Cle ? 1 : 0); }

const std::vector<Int64>& Cles() {
  // Built on the first call, then kept. The fixed seed gives the same keys in every run; the first
  // 1,000,000 fill the collections and the last 100,000 serve the transaction.
  static const std::vector<Int64> Cles = [] {
    std::mt19937_64 Alea(42);
    std::vector<Int64> V(std::size_t(KArticles + KTransaction));
    for (std::size_t I = 0; I < V.size(); ++I)
      V[I] = Int64(Alea() >> 24) * 4096 + Int64(I);  // distinct
    return V;
  }();
  return Cles;
}

struct Chrono {
  using Horloge = std::chrono::steady_clock;
  Horloge::duration Norvik{}, Std{};
};

void Rapporter(benchmark::State& AEtat, const Chrono& AChrono) {
  const auto Ms = [&](Chrono::Horloge::duration D) {
    return std::chrono::duration<double, std::milli>(D).count() / double(AEtat.iterations());
  };
  AEtat.counters["ms_norvik"] = Ms(AChrono.Norvik);
  AEtat.counters["ms_std"] = Ms(AChrono.Std);
  // The iteration count cancels out: 900 ms against 600 ms over 3 iterations gives 300, 200 and a
  // ratio of 1.5. Below 1, the collection is the faster.
  AEtat.counters["ratio"] = Ms(AChrono.Norvik) / Ms(AChrono.Std);
}

template <typename F>
Chrono::Horloge::duration Mesurer(F&& AAction) {
  const auto T0 = Chrono::Horloge::now();
  AAction();
  return Chrono::Horloge::now() - T0;
}

using XiArticles = TXi<Article>;

// The index exists before the first addition, so each addition pays for keeping it up to date.
// Callers put the returned pointer in a TPossede; AIndex is only a way into the collection and
// must not be used after it.
XiArticles* Remplir(TIndexComparaison<Article>*& AIndex) {
  auto* Xi = Creer<XiArticles>();
  AIndex = Xi->CreerIndex(true, &ParCle);
  for (Integer I = 0; I < KArticles; ++I)
    Xi->Ajouter(Article{Cles()[std::size_t(I)], I});
  return Xi;
}

std::map<Int64, Integer> RemplirMap() {
  std::map<Int64, Integer> M;
  for (Integer I = 0; I < KArticles; ++I)
    M.emplace(Cles()[std::size_t(I)], I);
  return M;
}

void AjoutsContreMap(benchmark::State& AEtat) {
  Chrono LChrono;
  for (auto _ : AEtat) {
    TIndexComparaison<Article>* Index = nullptr;
    // Declared outside the measured actions, so that destroying a million entries at the end of
    // the iteration counts for neither side.
    TPossede<XiArticles> Xi;
    std::map<Int64, Integer> M;
    LChrono.Norvik += Mesurer([&] { Xi = TPossede(Remplir(Index)); });
    LChrono.Std += Mesurer([&] { M = RemplirMap(); });
    benchmark::DoNotOptimize(Index->GetNombre() + Integer(M.size()));
  }
  Rapporter(AEtat, LChrono);
}

// Each key once, in the order of addition (std::map then meets its nodes in allocation order) or in an
// unrelated order.
void RecherchesContreMap(benchmark::State& AEtat, bool AOrdreMelange) {
  TIndexComparaison<Article>* Index = nullptr;
  const TPossede Xi(Remplir(Index));
  const std::map<Int64, Integer> M = RemplirMap();
  std::vector<Int64> LCles(Cles().begin(), Cles().begin() + KArticles);
  // The fixed seed repeats the same shuffled order in each run.
  if (AOrdreMelange) std::shuffle(LCles.begin(), LCles.end(), std::mt19937(7));
  Chrono LChrono;
  for (auto _ : AEtat) {
    UInt64 Total = 0;
    LChrono.Norvik += Mesurer([&] {
      // Only the key of this probe matters, since ParCle reads nothing else.
      Article Cle;
      for (const Int64 C : LCles) {
        Cle.Cle = C;
        Total += Index->ChercherPremier(Cle);
      }
    });
    LChrono.Std += Mesurer([&] {
      for (const Int64 C : LCles)
        Total += Cardinal(M.find(C)->second);
    });
    benchmark::DoNotOptimize(Total);
  }
  Rapporter(AEtat, LChrono);
}

// The std::map side undoes the same additions by erasing their keys.
void AnnulationContreMap(benchmark::State& AEtat) {
  TIndexComparaison<Article>* Index = nullptr;
  const TPossede Xi(Remplir(Index));
  std::map<Int64, Integer> M = RemplirMap();
  Chrono LChrono;
  for (auto _ : AEtat) {
    // Stops only the framework's clock; the counters cover just the two Mesurer calls below.
    AEtat.PauseTiming();
    Xi->DebuterTransaction();
    // Takes the keys after the first million. Both undo steps remove them again, so the next
    // iteration starts from the same contents.
    for (Integer I = KArticles; I < KArticles + KTransaction; ++I) {
      Xi->Ajouter(Article{Cles()[std::size_t(I)], I});
      M.emplace(Cles()[std::size_t(I)], I);
    }
    AEtat.ResumeTiming();
    LChrono.Norvik += Mesurer([&] { Xi->AnnulerTransaction(); });
    LChrono.Std += Mesurer([&] {
      for (Integer I = KArticles; I < KArticles + KTransaction; ++I)
        M.erase(Cles()[std::size_t(I)]);
    });
    benchmark::DoNotOptimize(Index->GetNombre() + Integer(M.size()));
  }
  Rapporter(AEtat, LChrono);
}

}  // namespace

BENCHMARK(AjoutsContreMap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RecherchesContreMap, ordre_ajout, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RecherchesContreMap, ordre_melange, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AnnulationContreMap)->Unit(benchmark::kMillisecond)->Iterations(3);
