// Cost of the linguistic comparison next to Qt's code-unit comparison, on French names. Each Qt reference
// runs just before its locale counterpart, which reports "x_qt": its time divided by the reference's.

#include "plateforme/Locale.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

namespace {

constexpr qsizetype CNombreNoms = 10000;

// "Nom Prénom" as users type them: accents, hyphens, apostrophes, particles, some surnames in capitals.
const QStringList& Noms() {
  static const QStringList noms = [] {
    const std::array familles = {u"Martin"_s,   u"Bernard"_s,  u"Thomas"_s,   u"Petit"_s,     u"Robert"_s,
                             u"Richard"_s,  u"Durand"_s,   u"Dubois"_s,   u"Moreau"_s,    u"Laurent"_s,
                             u"Lefèvre"_s,  u"Lefebvre"_s, u"Léger"_s,    u"Leroy"_s,     u"Le Goff"_s,
                             u"Côté"_s,     u"Cote"_s,     u"Bœuf"_s,     u"Boeuf"_s,     u"Gérard"_s,
                             u"Girard"_s,   u"Fournier"_s, u"Faure"_s,    u"André"_s,     u"Mercier"_s,
                             u"Dupont"_s,   u"du Pont"_s,  u"Lambert"_s,  u"Bonnet"_s,    u"François"_s,
                             u"d'Artagnan"_s, u"N'Diaye"_s, u"de La Fontaine"_s, u"Saint-Exupéry"_s,
                             u"Hébert"_s,   u"Chevalier"_s, u"Écuyer"_s,  u"Éluard"_s,    u"Müller"_s,
                             u"Nguyen"_s};
    const std::array prenoms = {u"Jean"_s,    u"Jean-Pierre"_s, u"Jean-François"_s, u"Marie"_s, u"Marie-Hélène"_s,
                                u"Élodie"_s,  u"Hélène"_s,      u"Françoise"_s,     u"Zoé"_s,   u"Anaïs"_s,
                                u"Noël"_s,    u"Joël"_s,        u"Gaëlle"_s,        u"Jérôme"_s, u"Benoît"_s,
                                u"Cécile"_s,  u"Léa"_s,         u"Chloé"_s,         u"Raphaël"_s, u"Maël"_s,
                                u"Océane"_s,  u"Thérèse"_s,     u"Hervé"_s,         u"René"_s,  u"Aurélie"_s,
                                u"Stéphane"_s, u"Sébastien"_s,  u"Frédéric"_s,      u"Agnès"_s, u"Inès"_s};
    std::mt19937 generateur(20240611);
    QStringList liste;
    liste.reserve(CNombreNoms);
    for (qsizetype i = 0; i < CNombreNoms; ++i) {
      QString nom = familles[generateur() % familles.size()];
      if (generateur() % 10 == 0) {
        nom = nom.toUpper();
      }
      liste.append(nom + u' ' + prenoms[generateur() % prenoms.size()]);
    }
    return liste;
  }();
  return noms;
}

enum class TMesure { TriSensible, TriInsensible, PairesSensible, PairesInsensible };

// Nanoseconds per iteration of the last Qt reference run, one per kind of measure.
std::array<double, 4> GReferences{};

template <class TTravail>
double NanosecondesParIteration(benchmark::State& AEtat, TTravail ATravail) {
  const auto debut = std::chrono::steady_clock::now();
  for (auto _ : AEtat) {
    ATravail();
  }
  const std::chrono::duration<double, std::nano> duree = std::chrono::steady_clock::now() - debut;
  return duree.count() / static_cast<double>(AEtat.iterations());
}

void Noter(benchmark::State& AEtat, TMesure AMesure, bool AReference, double ANanosecondes) {
  double& reference = GReferences[static_cast<size_t>(AMesure)];
  if (AReference) {
    reference = ANanosecondes;
  } else if (reference > 0) {
    AEtat.counters["x_qt"] = ANanosecondes / reference;
  }
}

template <class TComparer>
void Trier(benchmark::State& AEtat, TMesure AMesure, bool AReference, TComparer AComparer) {
  const double ns = NanosecondesParIteration(AEtat, [&] {
    QStringList liste = Noms();
    std::sort(liste.begin(), liste.end(), [&](const QString& a, const QString& b) { return AComparer(a, b) < 0; });
    benchmark::DoNotOptimize(liste.constData());
  });
  AEtat.SetItemsProcessed(AEtat.iterations() * CNombreNoms);
  Noter(AEtat, AMesure, AReference, ns);
}

template <class TComparer>
void ComparerPaires(benchmark::State& AEtat, TMesure AMesure, bool AReference, TComparer AComparer) {
  const QStringList& noms = Noms();
  const double ns = NanosecondesParIteration(AEtat, [&] {
    int total = 0;
    for (qsizetype i = 1; i < noms.size(); ++i) {
      total += AComparer(noms[i - 1], noms[i]);
    }
    benchmark::DoNotOptimize(total);
  });
  AEtat.SetItemsProcessed(AEtat.iterations() * (CNombreNoms - 1));
  Noter(AEtat, AMesure, AReference, ns);
}

int QtSensible(const QString& A, const QString& B) { return QString::compare(A, B, Qt::CaseSensitive); }
int QtInsensible(const QString& A, const QString& B) { return QString::compare(A, B, Qt::CaseInsensitive); }
int LocaleSensible(const QString& A, const QString& B) { return AnsiCompareStr(A, B); }
int LocaleInsensible(const QString& A, const QString& B) { return AnsiCompareText(A, B); }

void BM_Tri_QString_compare(benchmark::State& s) { Trier(s, TMesure::TriSensible, true, QtSensible); }
void BM_Tri_AnsiCompareStr(benchmark::State& s) { Trier(s, TMesure::TriSensible, false, LocaleSensible); }
void BM_Tri_QString_compare_CaseInsensitive(benchmark::State& s) {
  Trier(s, TMesure::TriInsensible, true, QtInsensible);
}
void BM_Tri_AnsiCompareText(benchmark::State& s) { Trier(s, TMesure::TriInsensible, false, LocaleInsensible); }
void BM_Paires_QString_compare(benchmark::State& s) {
  ComparerPaires(s, TMesure::PairesSensible, true, QtSensible);
}
void BM_Paires_AnsiCompareStr(benchmark::State& s) {
  ComparerPaires(s, TMesure::PairesSensible, false, LocaleSensible);
}
void BM_Paires_QString_compare_CaseInsensitive(benchmark::State& s) {
  ComparerPaires(s, TMesure::PairesInsensible, true, QtInsensible);
}
void BM_Paires_AnsiCompareText(benchmark::State& s) {
  ComparerPaires(s, TMesure::PairesInsensible, false, LocaleInsensible);
}

} // namespace

BENCHMARK(BM_Tri_QString_compare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri_AnsiCompareStr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri_QString_compare_CaseInsensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tri_AnsiCompareText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paires_QString_compare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_AnsiCompareStr)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_QString_compare_CaseInsensitive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paires_AnsiCompareText)->Unit(benchmark::kMicrosecond);
