// AES-256-CBC on 64 KB and 1 MB: the cipher interface against the library's calls made directly, with the
// same key schedule kept between messages and the same vector restored for each. The raw side writes into
// a buffer allocated once; the interface returns a new array per message, as its callers need.

#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/chiffrement/OctetsAleatoires.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <QMap>
#include <cstdio>
#include <vector>

namespace {

const TBytes Cle = OctetsAleatoires(32);
const TBytes Vecteur = OctetsAleatoires(16);

const unsigned char* Octets(const TBytes& AOctets) {
  return reinterpret_cast<const unsigned char*>(AOctets.constData());
}

// Raw encryption or decryption of one buffer per iteration.
void Brut(benchmark::State& AEtat, bool AChiffrer) {
  const auto taille = static_cast<int>(AEtat.range(0));
  const TBytes clair = OctetsAleatoires(taille);
  const TBytes chiffre = CreerChiffreurAesCbc(Cle, Vecteur)->ChiffrerOctets(clair);
  const TBytes& entree = AChiffrer ? clair : chiffre;
  std::vector<unsigned char> sortie(static_cast<std::size_t>(taille) + 32);
  const PEVP_CIPHER_CTX contexte(EVP_CIPHER_CTX_new());
  EVP_CipherInit_ex2(contexte.get(), EVP_aes_256_cbc(), Octets(Cle), Octets(Vecteur), AChiffrer ? 1 : 0, nullptr);
  for (auto _ : AEtat) {
    int ecrit = 0;
    int final = 0;
    EVP_CipherInit_ex2(contexte.get(), nullptr, nullptr, Octets(Vecteur), AChiffrer ? 1 : 0, nullptr);
    EVP_CipherUpdate(contexte.get(), sortie.data(), &ecrit, Octets(entree), static_cast<int>(entree.size()));
    EVP_CipherFinal_ex(contexte.get(), sortie.data() + ecrit, &final);
    benchmark::DoNotOptimize(sortie.data());
  }
  AEtat.SetBytesProcessed(AEtat.iterations() * taille);
}

void Interface(benchmark::State& AEtat, bool AChiffrer) {
  const auto taille = static_cast<int>(AEtat.range(0));
  const TBytes clair = OctetsAleatoires(taille);
  const IRef<IChiffreur> chiffreur = CreerChiffreurAesCbc(Cle, Vecteur);
  const TBytes chiffre = chiffreur->ChiffrerOctets(clair);
  TBytes resultat;
  for (auto _ : AEtat) {
    if (AChiffrer)
      resultat = chiffreur->ChiffrerOctets(clair);
    else
      chiffreur->TryDechiffrerOctets(chiffre, resultat);
    benchmark::DoNotOptimize(resultat.constData());
  }
  AEtat.SetBytesProcessed(AEtat.iterations() * taille);
}

void BM_Chiffrer_EvpBrut(benchmark::State& AEtat) { Brut(AEtat, true); }
void BM_Chiffrer_IChiffreur(benchmark::State& AEtat) { Interface(AEtat, true); }
void BM_Dechiffrer_EvpBrut(benchmark::State& AEtat) { Brut(AEtat, false); }
void BM_Dechiffrer_IChiffreur(benchmark::State& AEtat) { Interface(AEtat, false); }

BENCHMARK(BM_Chiffrer_EvpBrut)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Chiffrer_IChiffreur)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Dechiffrer_EvpBrut)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Dechiffrer_IChiffreur)->Arg(64 << 10)->Arg(1 << 20);

// Keeps the time per iteration of each run, to print the ratios once all have run.
class TRapporteur final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& run : ARuns)
      if (run.run_type == Run::RT_Iteration)
        FTemps[QString::fromStdString(run.benchmark_name())] = run.GetAdjustedCPUTime();
  }

  void AfficherRapports() const {
    std::printf("\nIChiffreur / EVP brut (objectif <= 1.10)\n");
    for (const char* operation : {"Chiffrer", "Dechiffrer"})
      for (const char* taille : {"65536", "1048576"}) {
        const double brut =
            FTemps.value(QStringLiteral("BM_%1_EvpBrut/%2").arg(QLatin1String(operation), QLatin1String(taille)));
        const double interface =
            FTemps.value(QStringLiteral("BM_%1_IChiffreur/%2").arg(QLatin1String(operation), QLatin1String(taille)));
        if (brut > 0)
          std::printf("  %-10s %8s octets : %.3f\n", operation, taille, interface / brut);
      }
  }

private:
  QMap<QString, double> FTemps;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRapporteur rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.AfficherRapports();
  benchmark::Shutdown();
  return 0;
}
