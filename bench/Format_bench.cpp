// Format against Qt's own formatting doing the same work. Each benchmark times both sides in the same run,
// in alternating batches, and reports ns per call and the ratio Format / Qt as counters.

#include "plateforme/Format.h"

#include "plateforme/FormatSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

template <typename TFormat, typename TQt>
void Comparer(benchmark::State& AEtat, TFormat AFormat, TQt AQt) {
  using Horloge = std::chrono::steady_clock;
  constexpr int KLot = 64;
  Horloge::duration TempsFormat{};
  Horloge::duration TempsQt{};
  std::int64_t Appels = 0;
  for (auto _ : AEtat) {
    const auto T0 = Horloge::now();
    for (int I = 0; I < KLot; ++I)
      benchmark::DoNotOptimize(AFormat(I));
    const auto T1 = Horloge::now();
    for (int I = 0; I < KLot; ++I)
      benchmark::DoNotOptimize(AQt(I));
    const auto T2 = Horloge::now();
    TempsFormat += T1 - T0;
    TempsQt += T2 - T1;
    Appels += KLot;
  }
  const auto NsParAppel = [&](Horloge::duration ATemps) {
    return std::chrono::duration<double, std::nano>(ATemps).count() / static_cast<double>(Appels);
  };
  AEtat.counters["ns_Format"] = NsParAppel(TempsFormat);
  AEtat.counters["ns_Qt"] = NsParAppel(TempsQt);
  AEtat.counters["ratio"] = NsParAppel(TempsFormat) / NsParAppel(TempsQt);
}

const QString KNom = u"relais-paris"_s;
const QByteArray KNomUtf8 = KNom.toUtf8();  // asprintf's %s reads UTF-8

void EntiersContreAsprintf(benchmark::State& AEtat) {
  Comparer(
      AEtat,
      [](int I) {
        return Format(u"%s: %d (%1:.8x)"_s, {KNom, I});
      },
      [](int I) { return QString::asprintf("%s: %d (%.8X)", KNomUtf8.constData(), I, I); });
}

void EntiersContreArg(benchmark::State& AEtat) {
  // Qt writes lower-case hex; the work is the same.
  Comparer(
      AEtat,
      [](int I) {
        return Format(u"%s: %d (%1:.8x)"_s, {KNom, I});
      },
      [](int I) { return u"%1: %2 (%3)"_s.arg(KNom).arg(I).arg(I, 8, 16, QLatin1Char('0')); });
}

void ReelContreAsprintf(benchmark::State& AEtat) {
  Comparer(
      AEtat, [](int I) { return Format(u"Durée %.2f s"_s, {I * 0.37}); },
      [](int I) {
        return QString::asprintf("Dur\xC3\xA9"
                                 "e %.2f s",
                                 I * 0.37);
      });
}

void ReelContreArg(benchmark::State& AEtat) {
  Comparer(
      AEtat, [](int I) { return Format(u"Durée %.2f s"_s, {I * 0.37}); },
      [](int I) { return u"Durée %1 s"_s.arg(I * 0.37, 0, 'f', 2); });
}

BENCHMARK(EntiersContreAsprintf);
BENCHMARK(EntiersContreArg);
BENCHMARK(ReelContreAsprintf);
BENCHMARK(ReelContreArg);

}  // namespace
