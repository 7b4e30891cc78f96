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

// Each count is used to write, to read back and, for integers and strings, as the divisor of the
// time per value, so the sides stay comparable when one is changed.
constexpr int KEntiers = 1000000;
constexpr int KChaines = 100000;
constexpr int KOctets = 1 << 20;

// Appends the value's bytes as they lie in memory, in the machine's own byte order and with no
// padding between values. T must be trivially copyable, since Charger rebuilds it with memcpy.
template <class T>
void Stocker(std::vector<Byte>& AOctets, const T& AValeur) {
  const auto* Debut = reinterpret_cast<const Byte*>(&AValeur);
  AOctets.insert(AOctets.end(), Debut, Debut + sizeof(T));
}

// Reads the value at APosition and moves APosition past it. Values must be read in the order and
// with the types Stocker wrote, and APosition + sizeof(T) must stay within the buffer.
template <class T>
T Charger(const std::vector<Byte>& AOctets, std::size_t& APosition) {
  T LValeur;
  // memcpy rather than a cast pointer, because the position may be unaligned: after a 4-byte
  // length and the 9 bytes of "client-10", the next length starts at an odd distance.
  std::memcpy(&LValeur, AOctets.data() + APosition, sizeof(T));
  APosition += sizeof(T);
  return LValeur;
}

// Runs AFormateur then ABoucle each iteration, and reports their times per value and their ratio.
template <class TFormateur, class TBoucle>
void Comparer(benchmark::State& AEtat, int ANombre, TFormateur AFormateur, TBoucle ABoucle) {
  // Each side has its own total. The time Google Benchmark prints for the run covers both sides
  // together, so the counters are what tell them apart.
  Horloge::duration TempsFormateur{};
  Horloge::duration TempsBoucle{};
  std::int64_t LTours = 0;
  for (auto _ : AEtat) {
    const auto T0 = Horloge::now();
    benchmark::DoNotOptimize(AFormateur());
    // T1 ends the formatter's interval and starts the loop's, so nothing is left untimed between
    // the two.
    const auto T1 = Horloge::now();
    benchmark::DoNotOptimize(ABoucle());
    const auto T2 = Horloge::now();
    TempsFormateur += T1 - T0;
    TempsBoucle += T2 - T1;
    ++LTours;
  }
  // LTours is 64-bit, so the product is too: 3,000 iterations of 1,000,000 values would overflow
  // 32 bits. As an example, 8 ms in total over 2 iterations of 1,000,000 values gives 4 ns per
  // value.
  const auto Ns = [&](Horloge::duration ATemps) {
    return std::chrono::duration<double, std::nano>(ATemps).count() / static_cast<double>(LTours * ANombre);
  };
  AEtat.counters["ns_formateur"] = Ns(TempsFormateur);
  AEtat.counters["ns_boucle"] = Ns(TempsBoucle);
  // Above 1 when the formatter is slower than the loop.
  AEtat.counters["ratio"] = Ns(TempsFormateur) / Ns(TempsBoucle);
}

// Writes with AEcrire, then reads back over the bytes written with ALire.
template <class TEcrire, class TLire>
auto AllerRetour(TEcrire AEcrire, TLire ALire) {
  // Declared before both formatters, which work on its address, so it outlives them.
  TBytesStream LFlux;
  {
    // The writer is released at the end of this block, before the stream is rewound and a second
    // formatter starts reading it.
    const TPossede LEcriture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
    AEcrire(*LEcriture);
  }
  // Back to the first byte written, where the reader has to start.
  LFlux.SetPosition(0);
  const TPossede Lecture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  return ALire(*Lecture);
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
              // 64-bit because the sum of 0 to 999,999 is 499,999,500,000.
              Int64 Somme = 0;
              for (Integer I = 0; I < KEntiers; ++I)
                Somme += F.LireInteger();
              return Somme;
            });
      },
      [] {
        // Created inside the timed lambda, so its growth counts in the loop's time as the stream's
        // creation counts in the formatter's.
        std::vector<Byte> Octets;
        for (Integer I = 0; I < KEntiers; ++I)
          Stocker(Octets, I);
        std::size_t Position = 0;
        Int64 Somme = 0;
        for (Integer I = 0; I < KEntiers; ++I)
          Somme += Charger<Integer>(Octets, Position);
        return Somme;
      });
}
BENCHMARK(BM_Entiers)->Unit(benchmark::kMillisecond);

// The strings, "client-0" to "client-99999", are made before the timing starts and shared by both
// sides. Each side returns the total length read back, 1,188,890 characters.
void BM_ChainesCourtes(benchmark::State& AEtat) {
  QList<QString> LChaines;
  for (int I = 0; I < KChaines; ++I)
    LChaines.append(u"client-%1"_s.arg(I));
  Comparer(
      AEtat, KChaines,
      [&] {
        return AllerRetour(
            [&](IFormatter& F) {
              for (const QString& Chaine : LChaines)
                F.EcrireString(Chaine);
            },
            [](IFormatter& F) {
              qsizetype Total = 0;
              for (int I = 0; I < KChaines; ++I)
                Total += F.LireString().size();
              return Total;
            });
      },
      [&] {
        std::vector<Byte> Octets;
        for (const QString& Chaine : LChaines) {
          const QByteArray Utf8 = Chaine.toUtf8();
          // The prefix is the length in UTF-8 bytes, not in characters, because the reader uses it
          // to find where the next string starts.
          Stocker(Octets, static_cast<Integer>(Utf8.size()));
          Octets.insert(Octets.end(), Utf8.begin(), Utf8.end());
        }
        std::size_t Position = 0;
        qsizetype Total = 0;
        for (int I = 0; I < KChaines; ++I) {
          const auto Longueur = static_cast<std::size_t>(Charger<Integer>(Octets, Position));
          Total += QString::fromUtf8(reinterpret_cast<const char*>(Octets.data() + Position),
                                     static_cast<qsizetype>(Longueur))
                       .size();
          // Charger has already moved past the length; this moves past the text, to the next
          // length.
          Position += Longueur;
        }
        return Total;
      });
}
BENCHMARK(BM_ChainesCourtes)->Unit(benchmark::kMillisecond);

// The whole array counts as one value, so the counters give nanoseconds per array of 1,048,576
// bytes.
void BM_TableauDOctets(benchmark::State& AEtat) {
  const TBytes LDonnees(KOctets, 'x');
  Comparer(
      AEtat, 1,
      [&] {
        return AllerRetour([&](IFormatter& F) { F.EcrireOctets(LDonnees); },
                           [](IFormatter& F) { return F.LireOctets().size(); });
      },
      [&] {
        // Four bytes of length, then the data. The literal 4 must match the size of Integer, as it
        // is also the offset of the data in the copies below.
        std::vector<Byte> Octets(4 + KOctets);
        const Integer Longueur = KOctets;
        std::memcpy(Octets.data(), &Longueur, 4);
        std::memcpy(Octets.data() + 4, LDonnees.constData(), KOctets);
        // The second copy stands for the reading back, so the loop moves the data twice, once each
        // way.
        std::vector<Byte> Copie(KOctets);
        std::memcpy(Copie.data(), Octets.data() + 4, KOctets);
        return Copie.size();
      });
}
BENCHMARK(BM_TableauDOctets)->Unit(benchmark::kMicrosecond);

}  // namespace
