// AES-256-CBC on 64 KB and 1 MB: the cipher interface against the library's calls made directly, with the
// same key schedule kept between messages and the same vector restored for each. The raw side writes into
// a buffer allocated once; the interface returns a new array per message, as its callers need.

#include "securite/chiffrement/FabriqueChiffreurs.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/chiffrement/OctetsAleatoires.h"

#include "RapporteurRatios.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <vector>

namespace {

// Times both directions of the cipher twice, once through EVP and once through IChiffreur, then
// prints the ratio of each pair. One random key and vector, drawn at start-up, serve every
// benchmark. Brut deciphers what the interface enciphered, so the two sides must agree on mode and
// padding. AfficherRatios finds the measures again by their registered names.
const TBytes Cle = OctetsAleatoires(32);
const TBytes Vecteur = OctetsAleatoires(16);

const unsigned char* Octets(const TBytes& AOctets) {
  return reinterpret_cast<const unsigned char*>(AOctets.constData());
}

// Raw encryption or decryption of one buffer per iteration.
void Brut(benchmark::State& AEtat, bool AChiffrer) {
  const auto Taille = static_cast<int>(AEtat.range(0));
  const TBytes Clair = OctetsAleatoires(Taille);
  const TBytes Chiffre = CreerChiffreurAesCbc(Cle, Vecteur)->ChiffrerOctets(Clair);
  const TBytes& Entree = AChiffrer ? Clair : Chiffre;
  // Deciphering sets the size: 65,536 bytes of clear text make 65,552 of ciphertext, and
  // EVP_CipherUpdate may need one block more than its input, hence 65,568.
  std::vector<unsigned char> Sortie(static_cast<std::size_t>(Taille) + 32);
  const PEVP_CIPHER_CTX Contexte(EVP_CIPHER_CTX_new());
  EVP_CipherInit_ex2(Contexte.get(), EVP_aes_256_cbc(), Octets(Cle), Octets(Vecteur), AChiffrer ? 1 : 0, nullptr);
  for (auto _ : AEtat) {
    int Ecrit = 0;
    int Final = 0;
    // A null cipher and key keep the schedule set before the loop. The vector must be given again,
    // since CBC chaining has moved it on.
    EVP_CipherInit_ex2(Contexte.get(), nullptr, nullptr, Octets(Vecteur), AChiffrer ? 1 : 0, nullptr);
    EVP_CipherUpdate(Contexte.get(), Sortie.data(), &Ecrit, Octets(Entree), static_cast<int>(Entree.size()));
    // Adds the padding, a full 16-byte block for these sizes, or checks and removes it when
    // deciphering; it must write just after the bytes already produced.
    EVP_CipherFinal_ex(Contexte.get(), Sortie.data() + Ecrit, &Final);
    benchmark::DoNotOptimize(Sortie.data());
  }
  // Counts clear bytes in both directions, although deciphering reads 16 more.
  AEtat.SetBytesProcessed(AEtat.iterations() * Taille);
}

void Interface(benchmark::State& AEtat, bool AChiffrer) {
  const auto Taille = static_cast<int>(AEtat.range(0));
  const TBytes Clair = OctetsAleatoires(Taille);
  // Made once and reused, as the EVP context is on the raw side.
  const IRef<IChiffreur> Chiffreur = CreerChiffreurAesCbc(Cle, Vecteur);
  const TBytes Chiffre = Chiffreur->ChiffrerOctets(Clair);
  TBytes Resultat;
  for (auto _ : AEtat) {
    if (AChiffrer)
      Resultat = Chiffreur->ChiffrerOctets(Clair);
    else
      Chiffreur->TryDechiffrerOctets(Chiffre, Resultat);
    benchmark::DoNotOptimize(Resultat.constData());
  }
  AEtat.SetBytesProcessed(AEtat.iterations() * Taille);
}

void BM_Chiffrer_EvpBrut(benchmark::State& AEtat) { Brut(AEtat, true); }
void BM_Chiffrer_IChiffreur(benchmark::State& AEtat) { Interface(AEtat, true); }
void BM_Dechiffrer_EvpBrut(benchmark::State& AEtat) { Brut(AEtat, false); }
void BM_Dechiffrer_IChiffreur(benchmark::State& AEtat) { Interface(AEtat, false); }

BENCHMARK(BM_Chiffrer_EvpBrut)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Chiffrer_IChiffreur)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Dechiffrer_EvpBrut)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_Dechiffrer_IChiffreur)->Arg(64 << 10)->Arg(1 << 20);

void AfficherRatios(const TRapporteurRatios& ARapporteur) {
  std::printf("\nIChiffreur / EVP brut (objectif : déchiffrement <= 1.05)\n");
  for (const char* Operation : {"Chiffrer", "Dechiffrer"})
    for (const char* Taille : {"65536", "1048576"}) {
      // The name must match the registered function and its argument: 64 << 10 appears as "65536".
      // Changing either means changing these lists.
      const double Brut =
          ARapporteur.Temps(QStringLiteral("BM_%1_EvpBrut/%2").arg(QLatin1String(Operation), QLatin1String(Taille)));
      const double Interface =
          ARapporteur.Temps(QStringLiteral("BM_%1_IChiffreur/%2").arg(QLatin1String(Operation), QLatin1String(Taille)));
      // The test keeps a zero time out of the division.
      if (Brut > 0) std::printf("  %-10s %8s octets : %.3f\n", Operation, Taille, Interface / Brut);
    }
}

}  // namespace

int main(int argc, char** argv) { return ExecuterAvecRatios(argc, argv, AfficherRatios); }
