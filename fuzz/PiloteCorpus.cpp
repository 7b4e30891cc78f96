// Runs a fuzz target without libFuzzer: once on an empty input, then once on every file of its seed corpus.
// The ordinary build runs each target so, as a test, so that no target stops compiling and no seed stops
// passing unnoticed. A crash, a sanitizer report or an uncaught exception fails the run, as under the fuzzer.
//
//   fuzz_CIBLE [DOSSIER]    DOSSIER: the seed corpus, which must hold at least one file when given.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille);
// Defined by the targets that prepare something once, as libFuzzer calls it.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* AArgc, char*** AArgv);

namespace {

// An input in a block of its own size, as the fuzzer gives it, so that a read past the end is caught.
void Essayer(const std::vector<uint8_t>& AOctets) {
  static const uint8_t Vide = 0;
  const std::vector<uint8_t> Entree(AOctets);
  LLVMFuzzerTestOneInput(Entree.empty() ? &Vide : Entree.data(), Entree.size());
}

}  // namespace

int main(int AArgc, char** AArgv) {
  if (AArgc > 2) {
    std::cerr << "usage : " << AArgv[0] << " [DOSSIER_CORPUS]\n";
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&AArgc, &AArgv);
  Essayer({});
  if (AArgc < 2) return 0;

  const std::filesystem::path Dossier(AArgv[1]);
  std::vector<std::filesystem::path> Fichiers;
  std::error_code Erreur;
  for (const auto& Entree : std::filesystem::directory_iterator(Dossier, Erreur))
    if (Entree.is_regular_file()) Fichiers.push_back(Entree.path());
  if (Erreur) {
    std::cerr << "Corpus " << Dossier << " illisible : " << Erreur.message() << "\n";
    return 1;
  }
  if (Fichiers.empty()) {
    std::cerr << "Corpus " << Dossier << " vide : la cible n'a plus de graines.\n";
    return 1;
  }
  std::sort(Fichiers.begin(), Fichiers.end());
  for (const auto& Fichier : Fichiers) {
    std::ifstream Flux(Fichier, std::ios::binary);
    if (!Flux) {
      std::cerr << "Graine " << Fichier << " illisible.\n";
      return 1;
    }
    // Named before it runs: a crash then shows which seed caused it.
    std::cout << Fichier.filename().string() << std::endl;
    Essayer({std::istreambuf_iterator<char>(Flux), std::istreambuf_iterator<char>()});
  }
  std::cout << Fichiers.size() << " graines passées\n";
  return 0;
}
