// Cost of a marshalled call in one process, with no transport (proxy, request written, dispatcher,
// reply written and read back), against the direct virtual call it stands for.

#include "../tests/support/ExempleInvocable.h"

#include <benchmark/benchmark.h>

namespace {

void Appel_Direct(benchmark::State& AEtat) {
  const IRef<IExemple> LExemple = Creer<TExemple>();
  const String LTexte = u"ab"_s;
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(LExemple->Additionner(5, LTexte));
}
BENCHMARK(Appel_Direct);

void Appel_ParProxy(benchmark::State& AEtat) {
  DeclarerExemple();
  const IRef<TExemple> LExemple = Creer<TExemple>();
  TBoucleLocale LBoucle(LExemple->CommeInterface());
  const IRef<IExemple> LProxy = CreerProxyInvocable<IExemple>(LBoucle);
  const String LTexte = u"ab"_s;
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(LProxy->Additionner(5, LTexte));
}
BENCHMARK(Appel_ParProxy);

void Appel_ParProxyEnregistrement(benchmark::State& AEtat) {
  DeclarerExemple();
  const IRef<TExemple> LExemple = Creer<TExemple>();
  TBoucleLocale LBoucle(LExemple->CommeInterface());
  const IRef<IExemple> LProxy = CreerProxyInvocable<IExemple>(LBoucle);
  const TPoint LPoint{1, u"point"_s};
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(LProxy->Deplacer(LPoint, TPetit{2, 3}));
}
BENCHMARK(Appel_ParProxyEnregistrement);

}  // namespace
