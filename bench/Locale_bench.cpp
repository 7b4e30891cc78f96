// Cost of the linguistic comparison next to Qt's code-unit comparison, on French names. Each Qt reference
// runs just before its locale counterpart, which reports "x_qt": its time divided by the reference's.
// The real limit is ICU itself: ucol_strcoll with a collator set up as the service's word-sort one, on the
// same pairs, runs just before the service, which reports "x_icu" (objective <= 1.1).

#include "plateforme/Locale.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// A sort run handles all 10,000 names, while a pair run compares each name with the one before it,
// which makes 9,999 comparisons.
constexpr qsizetype CNombreNoms = 10000;

// "Nom Prénom" as users type them: accents, hyphens, apostrophes, particles, some surnames in capitals.
const QStringList& Noms() {
  // Built on the first call and then shared, so both sides of a ratio work on the same names in
  // the same order.
  static const QStringList Noms = [] {
    const std::array Familles = {u"Martin"_s,     u"Bernard"_s,  u"Thomas"_s,         u"Petit"_s,         u"Robert"_s,
                                 u"Richard"_s,    u"Durand"_s,   u"Dubois"_s,         u"Moreau"_s,        u"Laurent"_s,
                                 u"Lefèvre"_s,    u"Lefebvre"_s, u"Léger"_s,          u"Leroy"_s,         u"Le Goff"_s,
                                 u"Côté"_s,       u"Cote"_s,     u"Bœuf"_s,           u"Boeuf"_s,         u"Gérard"_s,
                                 u"Girard"_s,     u"Fournier"_s, u"Faure"_s,          u"André"_s,         u"Mercier"_s,
                                 u"Dupont"_s,     u"du Pont"_s,  u"Lambert"_s,        u"Bonnet"_s,        u"François"_s,
                                 u"d'Artagnan"_s, u"N'Diaye"_s,  u"de La Fontaine"_s, u"Saint-Exupéry"_s, u"Hébert"_s,
                                 u"Chevalier"_s,  u"Écuyer"_s,   u"Éluard"_s,         u"Müller"_s,        u"Nguyen"_s};
    const std::array Prenoms = {u"Jean"_s,     u"Jean-Pierre"_s, u"Jean-François"_s, u"Marie"_s,   u"Marie-Hélène"_s,
                                u"Élodie"_s,   u"Hélène"_s,      u"Françoise"_s,     u"Zoé"_s,     u"Anaïs"_s,
                                u"Noël"_s,     u"Joël"_s,        u"Gaëlle"_s,        u"Jérôme"_s,  u"Benoît"_s,
                                u"Cécile"_s,   u"Léa"_s,         u"Chloé"_s,         u"Raphaël"_s, u"Maël"_s,
                                u"Océane"_s,   u"Thérèse"_s,     u"Hervé"_s,         u"René"_s,    u"Aurélie"_s,
                                u"Stéphane"_s, u"Sébastien"_s,   u"Frédéric"_s,      u"Agnès"_s,   u"Inès"_s};
    // The seed is fixed and the C++ standard defines the output of mt19937, so taking raw draws
    // with % gives the same list on every run and results stay comparable from one run to the
    // next.
    std::mt19937 Generateur(20240611);
    QStringList Liste;
    Liste.reserve(CNombreNoms);
    for (qsizetype I = 0; I < CNombreNoms; ++I) {
      // 40 surnames and 30 first names give 1,200 pairs, or at most 2,400 with the capitals, so
      // 10,000 names hold many repeats and the comparisons also meet equal strings.
      QString Nom = Familles[Generateur() % Familles.size()];
      // About one surname in ten goes to capitals; the first name added below keeps its case. Each
      // name takes three draws in a fixed order, so an extra draw would change all the names after
      // it.
      if (Generateur() % 10 == 0) {
        Nom = Nom.toUpper();
      }
      Liste.append(Nom + u' ' + Prenoms[Generateur() % Prenoms.size()]);
    }
    return Liste;
  }();
  return Noms;
}

// Each value is an index into GReferences, whose size must follow the number of values. ICU has
// its own slots, so its reference does not overwrite the Qt one taken on the same pairs.
enum class TMesure { TriSensible, TriInsensible, PairesSensible, PairesInsensible, IcuSensible, IcuInsensible };

// Nanoseconds per iteration of the last reference run, one per kind of measure.
std::array<double, 6> GReferences{};

// Times the whole loop itself, because the ratio is needed while the benchmark function is still
// running. For example, 3 iterations in 6,000,000 ns give 2,000,000 ns per iteration.
template <class TTravail>
double NanosecondesParIteration(benchmark::State& AEtat, TTravail ATravail) {
  const auto Debut = std::chrono::steady_clock::now();
  for (auto _ : AEtat) {
    ATravail();
  }
  const std::chrono::duration<double, std::nano> Duree = std::chrono::steady_clock::now() - Debut;
  return Duree.count() / static_cast<double>(AEtat.iterations());
}

// A reference run stores its time and a counterpart divides by it: 5,000,000 ns against a stored
// 2,000,000 ns reports 2.5. Google Benchmark may call a function several times while it settles
// the iteration count, and each call overwrites the previous value.
void Noter(benchmark::State& AEtat, TMesure AMesure, bool AReference, double ANanosecondes,
           const char* ACompteur = "x_qt") {
  double& Reference = GReferences[static_cast<size_t>(AMesure)];
  if (AReference) {
    Reference = ANanosecondes;
  } else if (Reference > 0) {
    AEtat.counters[ACompteur] = ANanosecondes / Reference;
  }
}

template <class TComparer>
void Trier(benchmark::State& AEtat, TMesure AMesure, bool AReference, TComparer AComparer) {
  const double Ns = NanosecondesParIteration(AEtat, [&] {
    // Each iteration starts again from the unsorted list, since sorting in place would hand sorted
    // input to the next one. The copy's cost is timed on both sides.
    QStringList Liste = Noms();
    // Only a negative result means "before"; equal names must give false, as std::sort requires a
    // strict ordering.
    std::sort(Liste.begin(), Liste.end(), [&](const QString& A, const QString& B) { return AComparer(A, B) < 0; });
    benchmark::DoNotOptimize(Liste.constData());
  });
  AEtat.SetItemsProcessed(AEtat.iterations() * CNombreNoms);
  Noter(AEtat, AMesure, AReference, Ns);
}

template <class TComparer>
void ComparerPaires(benchmark::State& AEtat, TMesure AMesure, bool AReference, TComparer AComparer,
                    const char* ACompteur = "x_qt") {
  const QStringList& LNoms = Noms();
  const double Ns = NanosecondesParIteration(AEtat, [&] {
    int Total = 0;
    for (qsizetype I = 1; I < LNoms.size(); ++I) {
      // Summing the results keeps every comparison in use, so the optimizer cannot drop the calls.
      Total += AComparer(LNoms[I - 1], LNoms[I]);
    }
    benchmark::DoNotOptimize(Total);
  });
  AEtat.SetItemsProcessed(AEtat.iterations() * (CNombreNoms - 1));
  Noter(AEtat, AMesure, AReference, Ns, ACompteur);
}

// The word-sort collator of French as the service sets it up: the language's rules with hyphens and
// apostrophes made ignorable, lower case first, tertiary strength or secondary without case.
UCollator* CollateurMots(bool AIgnorerCasse) {
  // One error code serves the whole set-up: ICU functions do nothing when it already holds a
  // failure, so the single test at the end covers every step.
  UErrorCode Erreur = U_ZERO_ERROR;
  UCollator* const Base = ucol_open("fr_FR", &Erreur);
  int32_t Longueur = 0;
  const UChar* Regles = ucol_getRules(Base, &Longueur);
  // The rules belong to Base, so they are copied before being extended and before Base is closed.
  std::u16string Mots(Regles, static_cast<size_t>(Longueur));
  // Placed among the ignorable characters, the hyphen and the apostrophe no longer count:
  // "N'Diaye" compares equal to "NDiaye". Both are syntax characters in ICU rules, hence the
  // quotes and the backslash.
  Mots += u"&[last tertiary ignorable] = '-' = \\'";
  UParseError Position;
  UCollator* const Collateur =
      ucol_openRules(Mots.data(), static_cast<int32_t>(Mots.size()), UCOL_DEFAULT, UCOL_DEFAULT, &Position, &Erreur);
  ucol_close(Base);
  ucol_setAttribute(Collateur, UCOL_CASE_FIRST, UCOL_LOWER_FIRST, &Erreur);
  // At secondary strength "MARTIN" equals "Martin", while "Côté" still differs from "Cote".
  ucol_setAttribute(Collateur, UCOL_STRENGTH, AIgnorerCasse ? UCOL_SECONDARY : UCOL_TERTIARY, &Erreur);
  if (U_FAILURE(Erreur)) std::abort();
  return Collateur;
}

// Lengths are passed explicitly, so ICU need not search for a terminator. The result is -1, 0 or
// 1, the sign convention that the other comparers follow.
int Icu(UCollator* ACollateur, const QString& A, const QString& B) {
  return ucol_strcoll(ACollateur, reinterpret_cast<const UChar*>(A.utf16()), static_cast<int32_t>(A.size()),
                      reinterpret_cast<const UChar*>(B.utf16()), static_cast<int32_t>(B.size()));
}

// Code units ignore the alphabet: "Écuyer" sorts after "Nguyen" because É is U+00C9, above every
// ASCII letter.
int QtSensible(const QString& A, const QString& B) { return QString::compare(A, B, Qt::CaseSensitive); }
int QtInsensible(const QString& A, const QString& B) { return QString::compare(A, B, Qt::CaseInsensitive); }
int LocaleSensible(const QString& A, const QString& B) { return AnsiCompareStr(A, B); }
int LocaleInsensible(const QString& A, const QString& B) { return AnsiCompareText(A, B); }

void BM_Tri_QString_compare(benchmark::State& S) { Trier(S, TMesure::TriSensible, true, QtSensible); }
void BM_Tri_AnsiCompareStr(benchmark::State& S) { Trier(S, TMesure::TriSensible, false, LocaleSensible); }
void BM_Tri_QString_compare_CaseInsensitive(benchmark::State& S) {
  Trier(S, TMesure::TriInsensible, true, QtInsensible);
}
void BM_Tri_AnsiCompareText(benchmark::State& S) { Trier(S, TMesure::TriInsensible, false, LocaleInsensible); }
void BM_Paires_QString_compare(benchmark::State& S) { ComparerPaires(S, TMesure::PairesSensible, true, QtSensible); }
void BM_Paires_AnsiCompareStr(benchmark::State& S) {
  ComparerPaires(S, TMesure::PairesSensible, false, LocaleSensible);
}
void BM_Paires_QString_compare_CaseInsensitive(benchmark::State& S) {
  ComparerPaires(S, TMesure::PairesInsensible, true, QtInsensible);
}
void BM_Paires_AnsiCompareText(benchmark::State& S) {
  ComparerPaires(S, TMesure::PairesInsensible, false, LocaleInsensible);
}

void BM_Paires_ucol_strcoll(benchmark::State& S) {
  // Static, so the collator is built once, before the clock in ComparerPaires starts, and is kept
  // for the rest of the process.
  static UCollator* const Collateur = CollateurMots(false);
  ComparerPaires(S, TMesure::IcuSensible, true,
                 [](const QString& A, const QString& B) { return Icu(Collateur, A, B); });
}
// Same work as BM_Paires_AnsiCompareStr, run again right after the ICU reference and reported
// under its own counter name.
void BM_Paires_AnsiCompareStr_contre_icu(benchmark::State& S) {
  ComparerPaires(S, TMesure::IcuSensible, false, LocaleSensible, "x_icu");
}
void BM_Paires_ucol_strcoll_secondaire(benchmark::State& S) {
  static UCollator* const Collateur = CollateurMots(true);
  ComparerPaires(S, TMesure::IcuInsensible, true,
                 [](const QString& A, const QString& B) { return Icu(Collateur, A, B); });
}
void BM_Paires_AnsiCompareText_contre_icu(benchmark::State& S) {
  ComparerPaires(S, TMesure::IcuInsensible, false, LocaleInsensible, "x_icu");
}

}  // namespace

// Benchmarks run in registration order by default, so each reference must stay registered just
// before its counterpart, or the ratio would be missing or rest on an older time.
BENCHMARK(BM_Tri_QString_compare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri_AnsiCompareStr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri_QString_compare_CaseInsensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri_AnsiCompareText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paires_QString_compare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_AnsiCompareStr)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_QString_compare_CaseInsensitive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_AnsiCompareText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_ucol_strcoll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_AnsiCompareStr_contre_icu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_ucol_strcoll_secondaire)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_AnsiCompareText_contre_icu)->Unit(benchmark::kMicrosecond);
