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

constexpr Integer KMillion = 1'000'000;

template <typename TNorvik, typename TStd>
void Comparer(benchmark::State& AEtat, TNorvik ANorvik, TStd AStd) {
  using Horloge = std::chrono::steady_clock;
  Horloge::duration tempsNorvik{}, tempsStd{};
  for (auto _ : AEtat) {
    const auto t0 = Horloge::now();
    ANorvik();
    const auto t1 = Horloge::now();
    AStd();
    const auto t2 = Horloge::now();
    tempsNorvik += t1 - t0;
    tempsStd += t2 - t1;
  }
  const auto msParOperation = [&](Horloge::duration ATemps) {
    return std::chrono::duration<double, std::milli>(ATemps).count() / double(AEtat.iterations());
  };
  AEtat.counters["ms_norvik"] = msParOperation(tempsNorvik);
  AEtat.counters["ms_std"] = msParOperation(tempsStd);
  AEtat.counters["ratio"] = msParOperation(tempsNorvik) / msParOperation(tempsStd);
}

std::vector<Integer> ValeursAleatoires(Integer ANombre, Integer AGraine) {
  std::mt19937 alea(AGraine);
  std::vector<Integer> v(ANombre);
  for (Integer& x : v)
    x = Integer(alea() & 0x3FFFFFFF);
  return v;
}

std::vector<Integer> Trie(std::vector<Integer> AValeurs) {
  std::sort(AValeurs.begin(), AValeurs.end());
  AValeurs.erase(std::unique(AValeurs.begin(), AValeurs.end()), AValeurs.end());
  return AValeurs;
}

void ListeAjouterContreVector(benchmark::State& AEtat) {
  Comparer(
      AEtat,
      [] {
        TypeListe<Integer> l;
        for (Integer i = 0; i < KMillion; ++i)
          l.Ajouter(i);
        benchmark::DoNotOptimize(l.Elements.constData());
      },
      [] {
        std::vector<Integer> v;
        for (Integer i = 0; i < KMillion; ++i)
          v.push_back(i);
        benchmark::DoNotOptimize(v.data());
      });
}

void IndexDeContreLowerBound(benchmark::State& AEtat) {
  const std::vector<Integer> valeurs = Trie(ValeursAleatoires(KMillion, 1));
  TypeListe<Integer> liste;
  for (Integer v : valeurs)
    liste.Ajouter(v);
  const std::vector<Integer> cherchees = ValeursAleatoires(100'000, 2);
  Comparer(
      AEtat,
      [&] {
        Integer somme = 0;
        for (Integer v : cherchees)
          somme += liste.IndexDe(v);
        benchmark::DoNotOptimize(somme);
      },
      [&] {
        Integer somme = 0;
        for (Integer v : cherchees) {
          const auto it = std::lower_bound(valeurs.begin(), valeurs.end(), v);
          somme += it != valeurs.end() && *it == v ? Integer(it - valeurs.begin()) : ~Integer(valeurs.size());
        }
        benchmark::DoNotOptimize(somme);
      });
}

template <bool Union>
void EnsembleContreSetUnion(benchmark::State& AEtat) {
  const std::vector<Integer> a = Trie(ValeursAleatoires(KMillion, 3));
  const std::vector<Integer> b = Trie(ValeursAleatoires(KMillion, 4));
  const TypeEnsemble<Integer> ea = TypeEnsemble<Integer>::CreerDepuisTableau(std::span<const Integer>(a));
  const TypeEnsemble<Integer> eb = TypeEnsemble<Integer>::CreerDepuisTableau(std::span<const Integer>(b));
  Comparer(
      AEtat,
      [&] {
        const TypeEnsemble<Integer> r = Union ? TypeEnsemble<Integer>::CreerUnion(ea, eb)
                                              : TypeEnsemble<Integer>::CreerDifferenceSymetrique(ea, eb);
        benchmark::DoNotOptimize(r.Nombre);
      },
      [&] {
        std::vector<Integer> r(a.size() + b.size());
        const auto fin = Union ? std::set_union(a.begin(), a.end(), b.begin(), b.end(), r.begin())
                               : std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), r.begin());
        benchmark::DoNotOptimize(fin);
      });
}

void BTreeInsertionContreSet(benchmark::State& AEtat) {
  const std::vector<Integer> cles = ValeursAleatoires(KMillion, 5);
  Comparer(
      AEtat,
      [&] {
        BTreeSet s(32);
        for (Integer c : cles)
          s.Add(Cardinal(c));
        benchmark::DoNotOptimize(s.Len());
      },
      [&] {
        std::set<Cardinal> s;
        for (Integer c : cles)
          s.insert(Cardinal(c));
        benchmark::DoNotOptimize(s.size());
      });
}

void BTreeRechercheContreSet(benchmark::State& AEtat) {
  const std::vector<Integer> cles = ValeursAleatoires(KMillion, 6);
  const std::vector<Integer> cherchees = ValeursAleatoires(KMillion, 7);
  BTreeSet arbre(32);
  std::set<Cardinal> ensemble;
  for (Integer c : cles) {
    arbre.Add(Cardinal(c));
    ensemble.insert(Cardinal(c));
  }
  // Half the lookups hit.
  std::vector<Cardinal> requetes;
  for (Integer i = 0; i < KMillion; ++i)
    requetes.push_back(Cardinal(i % 2 ? cles[i] : cherchees[i]));
  Comparer(
      AEtat,
      [&] {
        Integer trouves = 0;
        for (Cardinal c : requetes)
          trouves += arbre.Contains(c);
        benchmark::DoNotOptimize(trouves);
      },
      [&] {
        Integer trouves = 0;
        for (Cardinal c : requetes)
          trouves += ensemble.find(c) != ensemble.end();
        benchmark::DoNotOptimize(trouves);
      });
}

}  // namespace

BENCHMARK(ListeAjouterContreVector)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexDeContreLowerBound)->Unit(benchmark::kMillisecond);
BENCHMARK(EnsembleContreSetUnion<true>)->Name("UnionContreSetUnion")->Unit(benchmark::kMillisecond);
BENCHMARK(EnsembleContreSetUnion<false>)->Name("DifferenceSymetriqueContreSetSymmetricDifference")->Unit(benchmark::kMillisecond);
BENCHMARK(BTreeInsertionContreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BTreeRechercheContreSet)->Unit(benchmark::kMillisecond);
