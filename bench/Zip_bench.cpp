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

// 52,428,800 bytes fit zlib's 32-bit uInt counters, so the casts to uInt below lose nothing; a
// text of 4 GiB or more would not fit.
constexpr qsizetype KTaille = 50 * 1024 * 1024;

// Words, numbers and log lines, reproducible: text that deflate shrinks as it does real traces.
const QByteArray& TexteMelange() {
  // Built on the first call, then kept. Both benchmarks fetch it before their loop, so generating
  // the text is not timed.
  static const QByteArray Texte = [] {
    static const char* const KMots[] = {"relais",      "console", "serveur", "session", "connexion", "le", "la", "de",
                                        "utilisateur", "erreur",  "réponse", "délai",   "paramètre", "à",  "et", "un"};
    QByteArray Octets;
    // The last line may start one byte short of KTaille and takes at most 218 bytes (a prefix of
    // 24, 12 words of up to 16 with their number, then 2), so 256 spare bytes avoid a
    // reallocation.
    Octets.reserve(KTaille + 256);
    std::uint32_t Graine = 12345;
    // Unsigned arithmetic wraps modulo 2^32, so each run draws the same sequence. The first value
    // is 87628868: modulo 7 it leaves 5, hence no date, and modulo 9 it leaves 8, hence 12 words.
    const auto Suivant = [&Graine] { return Graine = Graine * 1664525u + 1013904223u; };
    while (Octets.size() < KTaille) {
      const std::uint32_t N = Suivant();
      if (N % 7 == 0)
        Octets += "2024-05-" + QByteArray::number(N % 28 + 1) + " " + QByteArray::number(N % 86400) + " [INFO] ";
      for (std::uint32_t I = 0; I < 4 + N % 9; ++I) {
        Octets += KMots[Suivant() % std::size(KMots)];
        Octets += Suivant() % 5 == 0 ? QByteArray::number(Suivant() % 100000) : QByteArray(" ");
      }
      Octets += ".\n";
    }
    // Cuts the last line so that the size is exactly KTaille, the figure Rapporter counts for each
    // pass.
    Octets.truncate(KTaille);
    return Octets;
  }();
  return Texte;
}

QByteArray DeflateZlib(const QByteArray& ASource) {
  z_stream F{};
  // Negative window bits select raw deflate, without zlib's header and checksum, as zip entries
  // hold it. InflateZlib must ask for the same form.
  deflateInit2(&F, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound depends on the stream's settings, so it comes after deflateInit2; room for the worst
  // case lets one Z_FINISH call do everything.
  QByteArray Sortie(static_cast<qsizetype>(deflateBound(&F, static_cast<uLong>(ASource.size()))), Qt::Uninitialized);
  F.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ASource.constData()));
  F.avail_in = static_cast<uInt>(ASource.size());
  F.next_out = reinterpret_cast<Bytef*>(Sortie.data());
  F.avail_out = static_cast<uInt>(Sortie.size());
  deflate(&F, Z_FINISH);
  Sortie.truncate(static_cast<qsizetype>(F.total_out));
  deflateEnd(&F);
  return Sortie;
}

// ATaille must be the exact size of the text: a raw stream does not record it, and the buffer is
// returned whole.
QByteArray InflateZlib(const QByteArray& ASource, qsizetype ATaille) {
  z_stream F{};
  inflateInit2(&F, -MAX_WBITS);
  QByteArray Sortie(ATaille, Qt::Uninitialized);
  F.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ASource.constData()));
  F.avail_in = static_cast<uInt>(ASource.size());
  F.next_out = reinterpret_cast<Bytef*>(Sortie.data());
  F.avail_out = static_cast<uInt>(Sortie.size());
  inflate(&F, Z_FINISH);
  inflateEnd(&F);
  return Sortie;
}

TBytes ArchiveDe(const QByteArray& ATexte) {
  TBytesStream LFlux;
  TZipFile Zip;
  Zip.Open(LFlux, TZipMode::zmWrite);
  Zip.Add(ATexte, u"texte.txt"_s);
  // Closed before the bytes are taken, because a zip's central directory follows its entries.
  Zip.Close();
  return LFlux.Bytes();
}

void Rapporter(benchmark::State& AEtat, Horloge::duration AArchive, Horloge::duration AZlib) {
  const auto Ms = [&](Horloge::duration ATemps) {
    return std::chrono::duration<double, std::milli>(ATemps).count() / static_cast<double>(AEtat.iterations());
  };
  AEtat.counters["ms_archive"] = Ms(AArchive);
  AEtat.counters["ms_zlib"] = Ms(AZlib);
  // Above 1 the archive is slower: 500 ms against 400 ms gives 1.25.
  AEtat.counters["ratio"] = Ms(AArchive) / Ms(AZlib);
  // Twice KTaille, since each iteration handles the text once per side.
  AEtat.SetBytesProcessed(static_cast<std::int64_t>(AEtat.iterations()) * KTaille * 2);
}

void DeflateArchiveContreZlib(benchmark::State& AEtat) {
  const QByteArray& Texte = TexteMelange();
  Horloge::duration Archive{};
  Horloge::duration Zlib{};
  for (auto _ : AEtat) {
    const auto T0 = Horloge::now();
    benchmark::DoNotOptimize(ArchiveDe(Texte));
    const auto T1 = Horloge::now();
    benchmark::DoNotOptimize(DeflateZlib(Texte));
    const auto T2 = Horloge::now();
    Archive += T1 - T0;
    Zlib += T2 - T1;
  }
  Rapporter(AEtat, Archive, Zlib);
}

void InflateArchiveContreZlib(benchmark::State& AEtat) {
  const QByteArray& Texte = TexteMelange();
  TBytesStream LFlux(ArchiveDe(Texte));
  TZipFile Zip;
  // Opened once, outside the loop: only reading the entry is timed, not opening the archive.
  Zip.Open(LFlux, TZipMode::zmRead);
  const QByteArray Brut = DeflateZlib(Texte);
  Horloge::duration Archive{};
  Horloge::duration Zlib{};
  for (auto _ : AEtat) {
    const auto T0 = Horloge::now();
    // Both sides write into an output allocated once at the entry's size.
    TMemoryStream Sortie;
    Sortie.SetSize(Texte.size());
    Zip.Read(0, Sortie);
    benchmark::DoNotOptimize(Sortie.Memory());
    const auto T1 = Horloge::now();
    benchmark::DoNotOptimize(InflateZlib(Brut, Texte.size()));
    const auto T2 = Horloge::now();
    Archive += T1 - T0;
    Zlib += T2 - T1;
  }
  Rapporter(AEtat, Archive, Zlib);
}

BENCHMARK(DeflateArchiveContreZlib)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(InflateArchiveContreZlib)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
