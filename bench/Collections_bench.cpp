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

constexpr Integer KArticles = 1'000'000;
constexpr Integer KTransaction = 100'000;

struct Article {
  Int64 Cle = 0;
  Integer Valeur = 0;
};

Integer ParCle(const Article& A, const Article& B, Integer) { return A.Cle < B.Cle ? -1 : (A.Cle > B.Cle ? 1 : 0); }

const std::vector<Int64>& Cles() {
  static const std::vector<Int64> cles = [] {
    std::mt19937_64 alea(42);
    std::vector<Int64> v(std::size_t(KArticles + KTransaction));
    for (std::size_t i = 0; i < v.size(); ++i)
      v[i] = Int64(alea() >> 24) * 4096 + Int64(i);  // distinct
    return v;
  }();
  return cles;
}

struct Chrono {
  using Horloge = std::chrono::steady_clock;
  Horloge::duration Norvik{}, Std{};
};

void Rapporter(benchmark::State& AEtat, const Chrono& AChrono) {
  const auto ms = [&](Chrono::Horloge::duration D) {
    return std::chrono::duration<double, std::milli>(D).count() / double(AEtat.iterations());
  };
  AEtat.counters["ms_norvik"] = ms(AChrono.Norvik);
  AEtat.counters["ms_std"] = ms(AChrono.Std);
  AEtat.counters["ratio"] = ms(AChrono.Norvik) / ms(AChrono.Std);
}

template <typename F>
Chrono::Horloge::duration Mesurer(F&& AAction) {
  const auto t0 = Chrono::Horloge::now();
  AAction();
  return Chrono::Horloge::now() - t0;
}

using XiArticles = TXi<Article>;

XiArticles* Remplir(TIndexComparaison<Article>*& AIndex) {
  auto* xi = Creer<XiArticles>();
  AIndex = xi->CreerIndex(true, &ParCle);
  for (Integer i = 0; i < KArticles; ++i)
    xi->Ajouter(Article{Cles()[std::size_t(i)], i});
  return xi;
}

std::map<Int64, Integer> RemplirMap() {
  std::map<Int64, Integer> m;
  for (Integer i = 0; i < KArticles; ++i)
    m.emplace(Cles()[std::size_t(i)], i);
  return m;
}

void AjoutsContreMap(benchmark::State& AEtat) {
  Chrono chrono;
  for (auto _ : AEtat) {
    TIndexComparaison<Article>* index = nullptr;
    TPossede<XiArticles> xi;
    std::map<Int64, Integer> m;
    chrono.Norvik += Mesurer([&] { xi = TPossede(Remplir(index)); });
    chrono.Std += Mesurer([&] { m = RemplirMap(); });
    benchmark::DoNotOptimize(index->GetNombre() + Integer(m.size()));
  }
  Rapporter(AEtat, chrono);
}

// Each key once, in the order of addition (std::map then meets its nodes in allocation order) or in an
// unrelated order.
void RecherchesContreMap(benchmark::State& AEtat, bool AOrdreMelange) {
  TIndexComparaison<Article>* index = nullptr;
  const TPossede xi(Remplir(index));
  const std::map<Int64, Integer> m = RemplirMap();
  std::vector<Int64> cles(Cles().begin(), Cles().begin() + KArticles);
  if (AOrdreMelange)
    std::shuffle(cles.begin(), cles.end(), std::mt19937(7));
  Chrono chrono;
  for (auto _ : AEtat) {
    UInt64 total = 0;
    chrono.Norvik += Mesurer([&] {
      Article cle;
      for (const Int64 c : cles) {
        cle.Cle = c;
        total += index->ChercherPremier(cle);
      }
    });
    chrono.Std += Mesurer([&] {
      for (const Int64 c : cles)
        total += Cardinal(m.find(c)->second);
    });
    benchmark::DoNotOptimize(total);
  }
  Rapporter(AEtat, chrono);
}

// The std::map side undoes the same additions by erasing their keys.
void AnnulationContreMap(benchmark::State& AEtat) {
  TIndexComparaison<Article>* index = nullptr;
  const TPossede xi(Remplir(index));
  std::map<Int64, Integer> m = RemplirMap();
  Chrono chrono;
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    xi->DebuterTransaction();
    for (Integer i = KArticles; i < KArticles + KTransaction; ++i) {
      xi->Ajouter(Article{Cles()[std::size_t(i)], i});
      m.emplace(Cles()[std::size_t(i)], i);
    }
    AEtat.ResumeTiming();
    chrono.Norvik += Mesurer([&] { xi->AnnulerTransaction(); });
    chrono.Std += Mesurer([&] {
      for (Integer i = KArticles; i < KArticles + KTransaction; ++i)
        m.erase(Cles()[std::size_t(i)]);
    });
    benchmark::DoNotOptimize(index->GetNombre() + Integer(m.size()));
  }
  Rapporter(AEtat, chrono);
}

}  // namespace

BENCHMARK(AjoutsContreMap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RecherchesContreMap, ordre_ajout, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(RecherchesContreMap, ordre_melange, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AnnulationContreMap)->Unit(benchmark::kMillisecond)->Iterations(3);
