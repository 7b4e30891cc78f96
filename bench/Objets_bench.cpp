// Costs of the object model on the paths every call and every read of an object takes: asking an object
// for an interface, copying an interface reference, and finding a meta-information by name.

#include "noyau/modele/ObjetInterfacable.h"
#include "objets/metainfo/ListeMetaInfo.h"

#include <benchmark/benchmark.h>

namespace {

struct IPremier : IInterface {
  static constexpr TGUID IID = TGUID::De("{0E1D2C3B-4A59-4687-9A6B-5C4D3E2F1A0B}");

protected:
  ~IPremier() = default;
};
struct IDernier : IInterface {
  static constexpr TGUID IID = TGUID::De("{1F2E3D4C-5B6A-4798-8A9B-0C1D2E3F4A5B}");

protected:
  ~IDernier() = default;
};

class TMesure final : public TImplemente<TObjetInterfacable, IPremier, IDernier> {
  NORVIK_CLASSE(TMesure, TObjetInterfacable);
  TMesure() : TImplemente(true) {}
};

void QueryInterface_PremiereInterface(benchmark::State& AEtat) {
  const IRef<IDernier> Objet = Creer<TMesure>();
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(Interroger<IPremier>(Objet));
}
BENCHMARK(QueryInterface_PremiereInterface);

// IAvecConteneur is answered last, by TObjetInterfacable, after the class's own list.
void QueryInterface_InterfaceDeLaBase(benchmark::State& AEtat) {
  const IRef<IPremier> Objet = Creer<TMesure>();
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(Interroger<IAvecConteneur>(Objet));
}
BENCHMARK(QueryInterface_InterfaceDeLaBase);

void CopieReferenceInterface(benchmark::State& AEtat) {
  const IRef<IPremier> Objet = Creer<TMesure>();
  for (auto _ : AEtat) {
    IRef<IPremier> Copie = Objet;
    benchmark::DoNotOptimize(Copie);
  }
}
BENCHMARK(CopieReferenceInterface);

// A registry the size of a real program's: a few hundred classes and interfaces.
void MetaInfoParNom(benchmark::State& AEtat) {
  for (int I = 0; I < 500; ++I) {
    TGUID Guid{};
    Guid.D1 = static_cast<Cardinal>(I + 1);
    TSingletonMetaInfo::GetMetaInfo(Guid, u"IInterfaceMesuree%1"_s.arg(I));
  }
  TSingletonMetaInfo::GetMetaInfoClasse(&TMesure::Classe);
  const QString Nom = u"TMesure"_s;
  for (auto _ : AEtat) {
    TSingletonMetaInfo::TVerrou Verrou;
    benchmark::DoNotOptimize(TSingletonMetaInfo::GetMetaInfoParNom(Nom));
  }
}
BENCHMARK(MetaInfoParNom);

}  // namespace
