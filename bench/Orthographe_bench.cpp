// Checking a French text of 10,000 words, 3 % of them misspelt, in the spell-checking edit (the check and
// its underlines), against Hunspell's spell called directly on the same words in the same run (objective:
// within 2 times).

#include "ApplicationBanc.h"
#include "RapporteurRatios.h"

#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"

#include "application/orthographe/ZvMSNorvikSpellChecker.h"
#include "noyau/traduction/LanguesPreferees.h"
#include "vcl/formes/Forms.h"

#include <benchmark/benchmark.h>

#include <hunspell/hunspell.hxx>

#include <cstdio>

namespace {

// Number of words in the text checked by both benchmarks, and the count printed in the final line.
constexpr int NombreMots = 10000;

// Built once on first call and then shared, so both benchmarks check the same words in the same
// order.
const QStringList& Mots() {
  static const QStringList Liste = [] {
    const QStringList Vocabulaire =
        QStringLiteral("le chat dort sur la table pendant que les enfants jouent dans le jardin "
                       "avec leurs amis et un chien qui court vite aujourd'hui peut-être demain")
            .split(u' ');
    const QStringList Fautes = {QStringLiteral("ortografe"), QStringLiteral("jardain"), QStringLiteral("enfents")};
    QStringList Resultat;
    // A misspelt word goes in at I = 32, 65, 98 and so on up to 9998: 303 of the 10,000 words.
    for (int I = 0; I < NombreMots; ++I)
      Resultat << (I % 33 == 32 ? Fautes.at(I % Fautes.size()) : Vocabulaire.at(I % Vocabulaire.size()));
    return Resultat;
  }();
  return Liste;
}

// The form owns the edit, so releasing Fiche frees both. The text is set before the timed loop,
// which leaves the check itself as the work measured.
void BM_ZvSpellRichEdit(benchmark::State& AEtat) {
  TPossede<TForm> Fiche(new TForm(nullptr));
  auto* const Edit = new TZvSpellRichEdit(Fiche.Get());
  Edit->SetParent(Fiche.Get());
  Edit->SetText(Mots().join(u' '));
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(Edit->VerifierOrthographe());
  AEtat.counters["erreurs"] = double(Edit->Erreurs().size());
}

// Loading the dictionary and converting the words to UTF-8 happen before the loop, so the
// reference time covers the spell calls alone.
void BM_Hunspell(benchmark::State& AEtat) {
  Hunspell Correcteur("/usr/share/hunspell/fr_FR.aff", "/usr/share/hunspell/fr_FR.dic");
  std::vector<std::string> Octets;
  for (const QString& Mot : Mots())
    Octets.push_back(Mot.toStdString());
  for (auto _ : AEtat) {
    // Counting the rejected words gives the loop a result that DoNotOptimize can keep alive.
    int Erreurs = 0;
    for (const std::string& Mot : Octets)
      Erreurs += !Correcteur.spell(Mot);
    benchmark::DoNotOptimize(Erreurs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TApplicationBanc Application(argc, argv);
  DefinirLanguesPrefereesProcessus({0x040C});
  // Installed before the benchmarks run and cleared by SetNil after them, while Application still
  // exists.
  TSpellNorvik::Init(IRef<INorvikSpellChecker>(Creer<TMSNorvikSpellChecker>()));
  // Repetitions(5) adds "/repeats:5" to the run's name, which the lookups below must spell out.
  // The millisecond unit is also what makes the printed figures milliseconds.
  benchmark::RegisterBenchmark("BM_ZvSpellRichEdit", BM_ZvSpellRichEdit)->Unit(benchmark::kMillisecond)->Repetitions(5);
  benchmark::RegisterBenchmark("BM_Hunspell", BM_Hunspell)->Unit(benchmark::kMillisecond)->Repetitions(5);
  const int Resultat = ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    const double Temps = ARapporteur.Temps(QStringLiteral("BM_ZvSpellRichEdit/repeats:5"));
    const double Reference = ARapporteur.Temps(QStringLiteral("BM_Hunspell/repeats:5"));
    // A run left out by a benchmark filter has time 0; no ratio is printed then, which also avoids
    // dividing by zero.
    if (Temps <= 0 || Reference <= 0) return;
    std::printf("\n%d mots vérifiés (objectif : rapport <= 2) : édition %.2f ms, Hunspell seul %.2f ms, rapport %.3f\n",
                NombreMots, Temps, Reference, Temps / Reference);
  });
  TSpellNorvik::SetNil();
  return Resultat;
}
