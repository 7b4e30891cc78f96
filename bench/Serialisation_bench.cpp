// The binary formatter against plain loops doing the same work: writing then reading back 1M Integers,
// 100k short strings and one 1 MB byte array. Each benchmark times both sides in the same run and reports
// ns per value and the ratio formatter / loop as counters.

#include "objets/serialisation/BinaryFormatter.h"

#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

constexpr int KEntiers = 1000000;
constexpr int KChaines = 100000;
constexpr int KOctets = 1 << 20;

template <class T>
void Stocker(std::vector<Byte>& AOctets, const T& AValeur) {
  const auto* LDebut = reinterpret_cast<const Byte*>(&AValeur);
  AOctets.insert(AOctets.end(), LDebut, LDebut + sizeof(T));
}

template <class T>
T Charger(const std::vector<Byte>& AOctets, std::size_t& APosition) {
  T LValeur;
  std::memcpy(&LValeur, AOctets.data() + APosition, sizeof(T));
  APosition += sizeof(T);
  return LValeur;
}

// Runs AFormateur then ABoucle each iteration, and reports their times per value and their ratio.
template <class TFormateur, class TBoucle>
void Comparer(benchmark::State& AEtat, int ANombre, TFormateur AFormateur, TBoucle ABoucle) {
  Horloge::duration LTempsFormateur{};
  Horloge::duration LTempsBoucle{};
  std::int64_t LTours = 0;
  for (auto _ : AEtat) {
    const auto T0 = Horloge::now();
    benchmark::DoNotOptimize(AFormateur());
    const auto T1 = Horloge::now();
    benchmark::DoNotOptimize(ABoucle());
    const auto T2 = Horloge::now();
    LTempsFormateur += T1 - T0;
    LTempsBoucle += T2 - T1;
    ++LTours;
  }
  const auto LNs = [&](Horloge::duration ATemps) {
    return std::chrono::duration<double, std::nano>(ATemps).count() / static_cast<double>(LTours * ANombre);
  };
  AEtat.counters["ns_formateur"] = LNs(LTempsFormateur);
  AEtat.counters["ns_boucle"] = LNs(LTempsBoucle);
  AEtat.counters["ratio"] = LNs(LTempsFormateur) / LNs(LTempsBoucle);
}

// Writes with AEcrire, then reads back over the bytes written with ALire.
template <class TEcrire, class TLire>
auto AllerRetour(TEcrire AEcrire, TLire ALire) {
  TBytesStream LFlux;
  {
    const TPossede LEcriture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
    AEcrire(*LEcriture);
  }
  LFlux.SetPosition(0);
  const TPossede LLecture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  return ALire(*LLecture);
}

void BM_Entiers(benchmark::State& AEtat) {
  Comparer(
      AEtat, KEntiers,
      [] {
        return AllerRetour(
            [](IFormatter& F) {
              for (Integer I = 0; I < KEntiers; ++I)
                F.EcrireInteger(I);
            },
            [](IFormatter& F) {
              Int64 LSomme = 0;
              for (Integer I = 0; I < KEntiers; ++I)
                LSomme += F.LireInteger();
              return LSomme;
            });
      },
      [] {
        std::vector<Byte> LOctets;
        for (Integer I = 0; I < KEntiers; ++I)
          Stocker(LOctets, I);
        std::size_t LPosition = 0;
        Int64 LSomme = 0;
        for (Integer I = 0; I < KEntiers; ++I)
          LSomme += Charger<Integer>(LOctets, LPosition);
        return LSomme;
      });
}
BENCHMARK(BM_Entiers)->Unit(benchmark::kMillisecond);

void BM_ChainesCourtes(benchmark::State& AEtat) {
  QList<QString> LChaines;
  for (int I = 0; I < KChaines; ++I)
    LChaines.append(u"client-%1"_s.arg(I));
  Comparer(
      AEtat, KChaines,
      [&] {
        return AllerRetour(
            [&](IFormatter& F) {
              for (const QString& LChaine : LChaines)
                F.EcrireString(LChaine);
            },
            [](IFormatter& F) {
              qsizetype LTotal = 0;
              for (int I = 0; I < KChaines; ++I)
                LTotal += F.LireString().size();
              return LTotal;
            });
      },
      [&] {
        std::vector<Byte> LOctets;
        for (const QString& LChaine : LChaines) {
          const QByteArray LUtf8 = LChaine.toUtf8();
          Stocker(LOctets, static_cast<Integer>(LUtf8.size()));
          LOctets.insert(LOctets.end(), LUtf8.begin(), LUtf8.end());
        }
        std::size_t LPosition = 0;
        qsizetype LTotal = 0;
        for (int I = 0; I < KChaines; ++I) {
          const auto LLongueur = static_cast<std::size_t>(Charger<Integer>(LOctets, LPosition));
          LTotal += QString::fromUtf8(reinterpret_cast<const char*>(LOctets.data() + LPosition),
                                      static_cast<qsizetype>(LLongueur))
                        .size();
          LPosition += LLongueur;
        }
        return LTotal;
      });
}
BENCHMARK(BM_ChainesCourtes)->Unit(benchmark::kMillisecond);

void BM_TableauDOctets(benchmark::State& AEtat) {
  const TBytes LDonnees(KOctets, 'x');
  Comparer(
      AEtat, 1,
      [&] {
        return AllerRetour([&](IFormatter& F) { F.EcrireOctets(LDonnees); },
                           [](IFormatter& F) { return F.LireOctets().size(); });
      },
      [&] {
        std::vector<Byte> LOctets(4 + KOctets);
        const Integer LLongueur = KOctets;
        std::memcpy(LOctets.data(), &LLongueur, 4);
        std::memcpy(LOctets.data() + 4, LDonnees.constData(), KOctets);
        std::vector<Byte> LCopie(KOctets);
        std::memcpy(LCopie.data(), LOctets.data() + 4, KOctets);
        return LCopie.size();
      });
}
BENCHMARK(BM_TableauDOctets)->Unit(benchmark::kMicrosecond);

}  // namespace
