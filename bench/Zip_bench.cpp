// The archive's deflate and inflate against raw zlib at the same level, on 50 MB of mixed text. Each
// benchmark times both sides in the same run and reports ms per pass and the ratio archive / zlib.

#include "noyau/zip/ZipFile.h"

#include "plateforme/Flux.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>

namespace {

using Horloge = std::chrono::steady_clock;

constexpr qsizetype KTaille = 50 * 1024 * 1024;

// Words, numbers and log lines, reproducible: text that deflate shrinks as it does real traces.
const QByteArray& TexteMelange() {
  static const QByteArray LTexte = [] {
    static const char* const KMots[] = {"relais",      "console", "serveur", "session", "connexion", "le", "la", "de",
                                        "utilisateur", "erreur",  "réponse", "délai",   "paramètre", "à",  "et", "un"};
    QByteArray LOctets;
    LOctets.reserve(KTaille + 256);
    std::uint32_t LGraine = 12345;
    const auto Suivant = [&LGraine] { return LGraine = LGraine * 1664525u + 1013904223u; };
    while (LOctets.size() < KTaille) {
      const std::uint32_t N = Suivant();
      if (N % 7 == 0)
        LOctets += "2024-05-" + QByteArray::number(N % 28 + 1) + " " + QByteArray::number(N % 86400) + " [INFO] ";
      for (std::uint32_t I = 0; I < 4 + N % 9; ++I) {
        LOctets += KMots[Suivant() % std::size(KMots)];
        LOctets += Suivant() % 5 == 0 ? QByteArray::number(Suivant() % 100000) : QByteArray(" ");
      }
      LOctets += ".\n";
    }
    LOctets.truncate(KTaille);
    return LOctets;
  }();
  return LTexte;
}

QByteArray DeflateZlib(const QByteArray& ASource) {
  z_stream F{};
  deflateInit2(&F, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  QByteArray LSortie(static_cast<qsizetype>(deflateBound(&F, static_cast<uLong>(ASource.size()))), Qt::Uninitialized);
  F.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ASource.constData()));
  F.avail_in = static_cast<uInt>(ASource.size());
  F.next_out = reinterpret_cast<Bytef*>(LSortie.data());
  F.avail_out = static_cast<uInt>(LSortie.size());
  deflate(&F, Z_FINISH);
  LSortie.truncate(static_cast<qsizetype>(F.total_out));
  deflateEnd(&F);
  return LSortie;
}

QByteArray InflateZlib(const QByteArray& ASource, qsizetype ATaille) {
  z_stream F{};
  inflateInit2(&F, -MAX_WBITS);
  QByteArray LSortie(ATaille, Qt::Uninitialized);
  F.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ASource.constData()));
  F.avail_in = static_cast<uInt>(ASource.size());
  F.next_out = reinterpret_cast<Bytef*>(LSortie.data());
  F.avail_out = static_cast<uInt>(LSortie.size());
  inflate(&F, Z_FINISH);
  inflateEnd(&F);
  return LSortie;
}

TBytes ArchiveDe(const QByteArray& ATexte) {
  TBytesStream LFlux;
  TZipFile LZip;
  LZip.Open(LFlux, TZipMode::zmWrite);
  LZip.Add(ATexte, u"texte.txt"_s);
  LZip.Close();
  return LFlux.Bytes();
}

void Rapporter(benchmark::State& AEtat, Horloge::duration AArchive, Horloge::duration AZlib) {
  const auto Ms = [&](Horloge::duration ATemps) {
    return std::chrono::duration<double, std::milli>(ATemps).count() / static_cast<double>(AEtat.iterations());
  };
  AEtat.counters["ms_archive"] = Ms(AArchive);
  AEtat.counters["ms_zlib"] = Ms(AZlib);
  AEtat.counters["ratio"] = Ms(AArchive) / Ms(AZlib);
  AEtat.SetBytesProcessed(static_cast<std::int64_t>(AEtat.iterations()) * KTaille * 2);
}

void DeflateArchiveContreZlib(benchmark::State& AEtat) {
  const QByteArray& LTexte = TexteMelange();
  Horloge::duration LArchive{};
  Horloge::duration LZlib{};
  for (auto _ : AEtat) {
    const auto T0 = Horloge::now();
    benchmark::DoNotOptimize(ArchiveDe(LTexte));
    const auto T1 = Horloge::now();
    benchmark::DoNotOptimize(DeflateZlib(LTexte));
    const auto T2 = Horloge::now();
    LArchive += T1 - T0;
    LZlib += T2 - T1;
  }
  Rapporter(AEtat, LArchive, LZlib);
}

void InflateArchiveContreZlib(benchmark::State& AEtat) {
  const QByteArray& LTexte = TexteMelange();
  TBytesStream LFlux(ArchiveDe(LTexte));
  TZipFile LZip;
  LZip.Open(LFlux, TZipMode::zmRead);
  const QByteArray LBrut = DeflateZlib(LTexte);
  Horloge::duration LArchive{};
  Horloge::duration LZlib{};
  for (auto _ : AEtat) {
    const auto T0 = Horloge::now();
    // Both sides write into an output allocated once at the entry's size.
    TMemoryStream LSortie;
    LSortie.SetSize(LTexte.size());
    LZip.Read(0, LSortie);
    benchmark::DoNotOptimize(LSortie.Memory());
    const auto T1 = Horloge::now();
    benchmark::DoNotOptimize(InflateZlib(LBrut, LTexte.size()));
    const auto T2 = Horloge::now();
    LArchive += T1 - T0;
    LZlib += T2 - T1;
  }
  Rapporter(AEtat, LArchive, LZlib);
}

BENCHMARK(DeflateArchiveContreZlib)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InflateArchiveContreZlib)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
