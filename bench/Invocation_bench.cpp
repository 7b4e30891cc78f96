// Cost of a marshalled call in one process, with no transport (proxy, request written, dispatcher,
// reply written and read back), against the direct virtual call it stands for.

#include "../tests/support/ExempleInvocable.h"

#include <benchmark/benchmark.h>

namespace {

void Appel_Direct(benchmark::State& AEtat) {
  const IRef<IExemple> Exemple = Creer<TExemple>();
  const String Texte = u"ab"_s;
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(Exemple->Additionner(5, Texte));
}
BENCHMARK(Appel_Direct);

void Appel_ParProxy(benchmark::State& AEtat) {
  DeclarerExemple();
  const IRef<TExemple> Exemple = Creer<TExemple>();
  TBoucleLocale Boucle(Exemple->CommeInterface());
  const IRef<IExemple> Proxy = CreerProxyInvocable<IExemple>(Boucle);
  const String Texte = u"ab"_s;
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(Proxy->Additionner(5, Texte));
}
BENCHMARK(Appel_ParProxy);

void Appel_ParProxyEnregistrement(benchmark::State& AEtat) {
  DeclarerExemple();
  const IRef<TExemple> Exemple = Creer<TExemple>();
  TBoucleLocale Boucle(Exemple->CommeInterface());
  const IRef<IExemple> Proxy = CreerProxyInvocable<IExemple>(Boucle);
  const TPoint LPoint{1, u"point"_s};
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(Proxy->Deplacer(LPoint, TPetit{2, 3}));
}
BENCHMARK(Appel_ParProxyEnregistrement);

}  // namespace
