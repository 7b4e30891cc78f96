// A display table of 100,000 rows sorted by one column, until its display index answers in the new order,
// against std::stable_sort of the same keys with their numbers; then the memory that each row costs.

#include "gui/listes/tables/XiTableAffListe.h"

#include "plateforme/Possession.h"

#include "RapporteurRatios.h"

#include <benchmark/benchmark.h>

#include <boost/describe/class.hpp>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr Integer NombreLignes = 100000;

struct LigneBanc {
  Cardinal Ref = 0;
  String Nom;
  Integer Valeur = 0;
  double Montant = 0;
  Cardinal ValeurTri = 0;
  bool Visible = false;
};
BOOST_DESCRIBE_STRUCT(LigneBanc, (), (Ref, Nom, Valeur, Montant, ValeurTri, Visible))

// Key 1 by value; the table's own order by reference.
class TTableBanc final : public TXiTableAffListe<LigneBanc> {
  NORVIK_CLASSE(TTableBanc, TXiTableAffListe<LigneBanc>);
  TTableBanc() { DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s); }
  bool CompareParCle(const LigneBanc& A, const LigneBanc& B, Integer ACle, Integer& AResultat) override {
    switch (ACle) {
    case 1: AResultat = A.Valeur < B.Valeur ? -1 : (A.Valeur > B.Valeur ? 1 : 0); return true;
    case -2: AResultat = A.Ref < B.Ref ? -1 : (A.Ref > B.Ref ? 1 : 0); return true;
    default: AResultat = 0; return false;
    }
  }
};

// Values with repeats, in no order.
Integer Valeur(Integer AIndice) { return Integer((Int64(AIndice) * 7919) % (NombreLignes / 4)); }

void Remplir(TTableBanc& ATable) {
  for (Integer I = 0; I < NombreLignes; ++I)
    ATable.Ajouter(LigneBanc{Cardinal(I + 1), u"Ligne %1"_s.arg(I), Valeur(I), I * 1.5});
}

void TrierTable(benchmark::State& AEtat, ShortInt ASens) {
  TPossede<TTableBanc> Table(Creer<TTableBanc>());
  Remplir(*Table);
  const IRef<IInterfaceurListe> Interfaceur = Table->GetInterfaceur();
  Interfaceur->SetSensTri({ASens, 1});
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    Interfaceur->SetClesTri({-1, -1});
    AEtat.ResumeTiming();
    Interfaceur->SetClesTri({1, -1});
    benchmark::DoNotOptimize(Table->GetNumeroAuRang(1));
  }
}

void TrierStable(benchmark::State& AEtat, ShortInt ASens) {
  std::vector<std::pair<Integer, Cardinal>> Origine;
  for (Integer I = 0; I < NombreLignes; ++I)
    Origine.emplace_back(Valeur(I), Cardinal(I + 1));
  std::vector<std::pair<Integer, Cardinal>> Cles;
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    Cles = Origine;
    AEtat.ResumeTiming();
    std::stable_sort(Cles.begin(), Cles.end(), [ASens](const auto& A, const auto& B) {
      return ASens > 0 ? A.first < B.first : A.first > B.first;
    });
    benchmark::DoNotOptimize(Cles.front().second);
  }
}

std::size_t MemoireUtilisee() { return mallinfo2().uordblks; }

// Bytes per row: the rows themselves, the display index, and what the first sort keeps (the order of the
// rows and the marks of the rewritten ones).
void AfficherMemoire() {
  const std::size_t Depart = MemoireUtilisee();
  TPossede<TTableBanc> Table(Creer<TTableBanc>());
  const std::size_t Vide = MemoireUtilisee();
  Remplir(*Table);
  const std::size_t Remplie = MemoireUtilisee();
  Table->GetInterfaceur()->SetClesTri({1, -1});
  const std::size_t Triee = MemoireUtilisee();
  std::printf("Mémoire par ligne : table %.1f octets (enregistrement de %zu octets), index d'affichage et champs "
              "calculés %.1f octets ; table vide %zu octets\n",
              double(Remplie - Vide) / NombreLignes, sizeof(LigneBanc), double(Triee - Remplie) / NombreLignes,
              Vide - Depart);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BM_TableAff_Tri_Croissant", TrierTable, ShortInt(1))
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5);
  benchmark::RegisterBenchmark("BM_StableSort_Croissant", TrierStable, ShortInt(1))
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5);
  benchmark::RegisterBenchmark("BM_TableAff_Tri_Decroissant", TrierTable, ShortInt(-1))
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5);
  benchmark::RegisterBenchmark("BM_StableSort_Decroissant", TrierStable, ShortInt(-1))
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5);
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    std::printf("\nTri de %d lignes d'une table d'affichage sur une colonne (objectif : rapport <= 1.5) :\n",
                NombreLignes);
    for (const char* Sens : {"Croissant", "Decroissant"}) {
      const double Table =
          ARapporteur.Temps(QStringLiteral("BM_TableAff_Tri_%1/repeats:5").arg(QLatin1StringView(Sens)));
      const double Stable =
          ARapporteur.Temps(QStringLiteral("BM_StableSort_%1/repeats:5").arg(QLatin1StringView(Sens)));
      if (Table <= 0 || Stable <= 0) continue;
      std::printf("  %-11s : table %.2f ms, std::stable_sort %.2f ms, rapport %.2f\n", Sens, Table, Stable,
                  Table / Stable);
    }
    AfficherMemoire();
  });
}
