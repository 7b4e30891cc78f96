// A display table of 100,000 rows sorted by one column, until its display index answers in the new order,
// against std::stable_sort of the same keys with their numbers: the key declared as a field of the rows, and
// the same key answered row against row by CompareParCle; then the memory that each row costs. Then
// the grid over that table, ten columns at 1280 × 800, against a QTableView over a model of the same rows:
// a whole frame, and a frame one page further down, each drawn offscreen into an image. Last, the copy of the
// whole list against joining its texts directly, the first keystroke of the type-ahead search against one
// scan of the searched column's texts, and the optimal widths of the columns against measuring each text once.

#include "ApplicationBanc.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/RechercheClavierGrille.h"
#include "listes/listes/tables/XiTableAffListe.h"
#include "noyau/texte/Chaine.h"
#include "vcl/graphiques/CanvasQt.h"
#include "vcl/systeme/Clipboard.h"

#include "plateforme/FormatSettings.h"
#include "plateforme/Locale.h"
#include "plateforme/Possession.h"

#include "RapporteurRatios.h"

#include <benchmark/benchmark.h>

#include <boost/describe/class.hpp>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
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

// Key 1 by value, declared as the field or answered by CompareParCle; the table's own order by reference.
class TTableBanc final : public TXiTableAffListe<LigneBanc> {
  NORVIK_CLASSE(TTableBanc, TXiTableAffListe<LigneBanc>);
  explicit TTableBanc(bool ACleDeclaree = true) {
    DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s);
    if (ACleDeclaree) DeclarerCleTri(1, &LigneBanc::Valeur);
  }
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

void TrierTable(benchmark::State& AEtat, ShortInt ASens, bool ACleDeclaree) {
  TPossede<TTableBanc> Table(Creer<TTableBanc>(ACleDeclaree));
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

constexpr Integer NombreColonnes = 10;
// Runs of each side of the first keystroke per repetition.
constexpr Integer IterationsFrappe = 20;
constexpr Integer LargeurImage = 1280;
constexpr Integer HauteurImage = 800;

// The text of even columns, the amount of odd ones.
String TexteCellule(const LigneBanc& ALigne, Integer AColonne) {
  return AColonne % 2 == 0 ? ALigne.Nom : QString::number(ALigne.Montant + AColonne, 'f', 2);
}

class TColonneBanc final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneBanc, TAbstractInfoColonneBase);

public:
  TColonneBanc(const TTableBanc& ATable, Integer AIndice) : FTable(ATable), FIndice(AIndice) {}
  Integer CalculerLargeurDefaultAuDPI() override { return 120; }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    const LigneBanc* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abException);
    if (FIndice % 2 == 0)
      AInfosCell.CreateStd(Ligne->Nom, TAlignment::taLeftJustify, String());
    else
      AInfosCell.CreateNombre(Ligne->Montant + FIndice, 2, TypeAffichageZero::azDefaut, false);
    return true;
  }

private:
  const TTableBanc& FTable;
  Integer FIndice;
};

// The type-ahead search looks in the first column.
class TProprietaireBanc final : public TProprietaireGrille {
public:
  Integer ColonneTriParseur() override { return 0; }
};

class TModeleBanc final : public QAbstractTableModel {
public:
  explicit TModeleBanc(const std::vector<LigneBanc>& ALignes) : FLignes(ALignes) {}
  int rowCount(const QModelIndex&) const override { return int(FLignes.size()); }
  int columnCount(const QModelIndex&) const override { return NombreColonnes; }
  QVariant data(const QModelIndex& AIndex, int ARole) const override {
    if (ARole != Qt::DisplayRole) return {};
    return TexteCellule(FLignes[std::size_t(AIndex.row())], AIndex.column());
  }
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override {
    if (ARole != Qt::DisplayRole || AOrientation != Qt::Horizontal) return {};
    return u"Colonne %1"_s.arg(ASection);
  }

private:
  const std::vector<LigneBanc>& FLignes;
};

// The grid over the table, its columns declared; the second page starts one page of rows further down.
struct TGrilleBanc {
  TGrilleBanc() : Table(Creer<TTableBanc>()) {
    Remplir(*Table);
    Table->ValiderModifications();
    Grille = new TNorvikListe(nullptr, Proprietaire);
    Grille->SetBounds(0, 0, LargeurImage, HauteurImage);
    for (Integer I = 0; I < NombreColonnes; ++I)
      Grille->ColonnesGrille().AjouterInfoColonne(new TColonneBanc(*Table, I));
    Grille->SetFixedCols(0);
    Grille->SetNombreLignes(Table->GetNombreLignesTriees(), 0);
    Grille->AttacherInterfaceur(Table->GetInterfaceur());
  }
  ~TGrilleBanc() { Grille->Free(); }
  Integer Page() {
    TListKivDrawInfo Info;
    Grille->Geometrie().CalcDrawInfo(Info);
    return Grille->Geometrie().GetNombreVisibles(Info).cy;
  }

  TPossede<TTableBanc> Table;
  TProprietaireBanc Proprietaire;
  TNorvikListe* Grille;
};

void DessinerGrille(benchmark::State& AEtat, bool APageSuivante) {
  TGrilleBanc Banc;
  QImage Image(LargeurImage, HauteurImage, QImage::Format_RGB32);
  const Integer Haut = Banc.Grille->TopRow();
  const Integer Page = Banc.Page();
  for (auto _ : AEtat) {
    if (APageSuivante)
      Banc.Grille->SetTopRow(Banc.Grille->TopRow() == Haut ? Haut + Page : Haut);
    else
      Banc.Grille->Invalidate();
    Banc.Grille->render(&Image);
  }
}

// Every column's optimal width: each of its rows drawn into the export canvas, as the list's width
// adjustment does.
void MesurerColonnes(benchmark::State& AEtat) {
  TGrilleBanc Banc;
  for (auto _ : AEtat)
    for (Integer I = 0; I < NombreColonnes; ++I)
      benchmark::DoNotOptimize(Banc.Grille->Export().CalculerLargeurOptimale(I, false));
}

// The copy and its yardstick run alike: each side once untimed, so that both are timed warm, then the same
// number of iterations; each puts the same text on the clipboard, as plain text, its one format.
constexpr int IterationsCopie = 3;

// The whole list to the clipboard as the copy command does it: every cell's record asked of its column, its
// text written for the clipboard, quoted as needed, the lines joined into one text.
void CopierGrille(benchmark::State& AEtat) {
  TGrilleBanc Banc;
  Banc.Grille->Export().CopierLignes(-1, false);
  for (auto _ : AEtat)
    Banc.Grille->Export().CopierLignes(-1, false);
}

// The copy's text made directly from the rows, into one text: the title line (no column has a title), then per
// row the names between double quotes, since they hold a blank, and the amounts with two decimals and the
// decimal separator of the settings; TAB between fields, CR LF after each line.
String JoindreTextesLignes(const TTableBanc& ATable) {
  String Texte(NombreColonnes - 1, u'\t');
  Texte += u"\r\n"_s;
  const QChar Separateur = FormatSettings.DecimalSeparator;
  for (Integer Rang = 1; Rang <= NombreLignes; ++Rang) {
    const LigneBanc& Ligne = *ATable.Article(ATable.GetNumeroAuRang(Rang), TypeArticleAbsent::abException);
    for (Integer Colonne = 0; Colonne < NombreColonnes; ++Colonne) {
      if (Colonne > 0) Texte += u'\t';
      if (Colonne % 2 == 0) {
        Texte += u'"';
        Texte += Ligne.Nom;
        Texte += u'"';
      } else {
        Texte += QString::number(Ligne.Montant + Colonne, 'f', 2).replace(u'.', Separateur);
      }
    }
    Texte += u"\r\n"_s;
  }
  return Texte;
}

// The yardstick: the same text joined directly and put on the clipboard. It must be the copy's text, checked once.
void JoindreTextes(benchmark::State& AEtat) {
  TGrilleBanc Banc;
  Banc.Grille->Export().CopierLignes(-1, false);
  if (Clipboard().GetAsText() != JoindreTextesLignes(*Banc.Table)) {
    AEtat.SkipWithError("la jointure ne donne pas le texte de la copie");
    return;
  }
  for (auto _ : AEtat)
    Clipboard().SetAsText(JoindreTextesLignes(*Banc.Table));
}

// Every cell's text measured once, with the grid's cell font.
void MesurerTextes(benchmark::State& AEtat) {
  TGrilleBanc Banc;
  Banc.Grille->AppliquerPoliceNormale();
  TCanvasQt Mesure;
  Mesure.Font().Assign(Banc.Grille->GetCanvasDessin().Font());
  const TTableBanc& Table = *Banc.Table;
  for (auto _ : AEtat)
    for (Integer Colonne = 0; Colonne < NombreColonnes; ++Colonne) {
      Integer Largeur = 0;
      for (Integer Rang = 1; Rang <= NombreLignes; ++Rang) {
        const LigneBanc& Ligne = *Table.Article(Table.GetNumeroAuRang(Rang), TypeArticleAbsent::abException);
        Largeur = std::max(Largeur, Mesure.TextExtent(TexteCellule(Ligne, Colonne)).cx);
      }
      benchmark::DoNotOptimize(Largeur);
    }
}

// The two sides of the first keystroke run warm, the same number of times: each runs once untimed first.

// One scan of the searched column's texts in display order: each row found by its rank, its text
// lower-cased without its accents and compared with the typed key; nothing is kept.
void ParcourirTextes(benchmark::State& AEtat) {
  TPossede<TTableBanc> Table(Creer<TTableBanc>());
  Remplir(*Table);
  Table->ValiderModifications();
  const String Cle = u"l"_s;
  auto Parcourir = [&Table, &Cle] {
    Integer Trouvees = 0;
    for (Integer Rang = 1; Rang <= NombreLignes; ++Rang) {
      const LigneBanc& Ligne = *Table->Article(Table->GetNumeroAuRang(Rang), TypeArticleAbsent::abException);
      Trouvees += SupprimerAccents(AnsiLowerCase(TexteCellule(Ligne, 0))).startsWith(Cle) ? 1 : 0;
    }
    benchmark::DoNotOptimize(Trouvees);
  };
  Parcourir();
  for (auto _ : AEtat)
    Parcourir();
}

// The first keystroke of a type-ahead search after the rows changed (the search ended and its cache emptied,
// as a new sort does): the grid reads every row's cell of the searched column through the column, keeps what
// the parser needs of it, lets the parser choose the row and selects it. The emptied cache's memory serves
// again, as it does between two searches of one list; the paint it asks for is not part of it.
void PremiereFrappe(benchmark::State& AEtat) {
  TGrilleBanc Banc;
  auto Frapper = [&Banc] {
    QChar Touche(u'L');
    static_cast<TControl&>(*Banc.Grille).KeyPress(Touche);
  };
  Frapper();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    Banc.Grille->Recherche().ReinitialiserRecherche();
    Banc.Grille->Recherche().ViderCacheRecherche();
    AEtat.ResumeTiming();
    Frapper();
  }
}

// The same rows in a plain vector, a model over them and the view.
struct TVueBanc {
  TVueBanc() {
    for (Integer I = 0; I < NombreLignes; ++I)
      Lignes.push_back(LigneBanc{Cardinal(I + 1), u"Ligne %1"_s.arg(I), Valeur(I), I * 1.5});
    Vue.setModel(&Modele);
    Vue.resize(LargeurImage, HauteurImage);
    Vue.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  }

  std::vector<LigneBanc> Lignes;
  TModeleBanc Modele{Lignes};
  QTableView Vue;
};

void DessinerTableView(benchmark::State& AEtat, bool APageSuivante) {
  TVueBanc Banc;
  QTableView& Vue = Banc.Vue;
  QImage Image(LargeurImage, HauteurImage, QImage::Format_RGB32);
  QScrollBar* const Barre = Vue.verticalScrollBar();
  for (auto _ : AEtat) {
    if (APageSuivante) Barre->setValue(Barre->value() == 0 ? Barre->pageStep() : 0);
    Vue.render(&Image);
  }
}

std::size_t MemoireUtilisee() { return mallinfo2().uordblks; }

// Bytes per row on each side: the table with its index and the grid; the rows and the model with its view.
void AfficherMemoireAffichage() {
  const std::size_t Depart = MemoireUtilisee();
  {
    TGrilleBanc Banc;
    QImage Image(LargeurImage, HauteurImage, QImage::Format_RGB32);
    Banc.Grille->render(&Image);
    const std::size_t Grille = MemoireUtilisee();
    std::printf("Mémoire par ligne : table d'affichage, index et grille %.1f octets",
                double(Grille - Depart) / NombreLignes);
  }
  const std::size_t Milieu = MemoireUtilisee();
  TVueBanc Banc;
  QImage Image(LargeurImage, HauteurImage, QImage::Format_RGB32);
  Banc.Vue.render(&Image);
  std::printf(" ; lignes, modèle et QTableView %.1f octets\n", double(MemoireUtilisee() - Milieu) / NombreLignes);
}

// What the type-ahead search keeps from its first keystroke on, per row.
void AfficherMemoireRecherche() {
  TGrilleBanc Banc;
  const std::size_t Avant = MemoireUtilisee();
  QChar Touche(u'L');
  static_cast<TControl&>(*Banc.Grille).KeyPress(Touche);
  std::printf("  Mémoire gardée par la recherche au clavier : %.1f octets par ligne\n",
              double(MemoireUtilisee() - Avant) / NombreLignes);
}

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
  const TApplicationBanc Application(argc, argv);
  benchmark::RegisterBenchmark("BM_Grille_LargeursOptimales", MesurerColonnes)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(2);
  for (const bool Page : {false, true}) {
    const char* const Suffixe = Page ? "PageSuivante" : "Image";
    benchmark::RegisterBenchmark((std::string("BM_Grille_") + Suffixe).c_str(), DessinerGrille, Page)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark((std::string("BM_QTableView_") + Suffixe).c_str(), DessinerTableView, Page)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
  }
  benchmark::RegisterBenchmark("BM_Grille_Copie", CopierGrille)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(IterationsCopie)
      ->Repetitions(3);
  benchmark::RegisterBenchmark("BM_Jointure_Textes", JoindreTextes)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(IterationsCopie)
      ->Repetitions(3);
  benchmark::RegisterBenchmark("BM_Grille_PremiereFrappe", PremiereFrappe)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(IterationsFrappe)
      ->Repetitions(3);
  benchmark::RegisterBenchmark("BM_Parcours_Textes", ParcourirTextes)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(IterationsFrappe)
      ->Repetitions(3);
  benchmark::RegisterBenchmark("BM_Mesure_Textes", MesurerTextes)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(2);
  for (const ShortInt Sens : {ShortInt(1), ShortInt(-1)}) {
    const std::string Suffixe = Sens > 0 ? "Croissant" : "Decroissant";
    benchmark::RegisterBenchmark(("BM_TableAff_Tri_" + Suffixe).c_str(), TrierTable, Sens, true)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark(("BM_TableAff_TriParComparaison_" + Suffixe).c_str(), TrierTable, Sens, false)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark(("BM_StableSort_" + Suffixe).c_str(), TrierStable, Sens)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
  }
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    std::printf("\nTri de %d lignes d'une table d'affichage sur une colonne (objectif : rapport <= 1.5) :\n",
                NombreLignes);
    for (const char* Sens : {"Croissant", "Decroissant"}) {
      const double Table =
          ARapporteur.Temps(QStringLiteral("BM_TableAff_Tri_%1/repeats:5").arg(QLatin1StringView(Sens)));
      const double Comparaison =
          ARapporteur.Temps(QStringLiteral("BM_TableAff_TriParComparaison_%1/repeats:5").arg(QLatin1StringView(Sens)));
      const double Stable =
          ARapporteur.Temps(QStringLiteral("BM_StableSort_%1/repeats:5").arg(QLatin1StringView(Sens)));
      if (Table <= 0 || Stable <= 0) continue;
      std::printf("  %-11s : table %.2f ms, std::stable_sort %.2f ms, rapport %.2f", Sens, Table, Stable,
                  Table / Stable);
      if (Comparaison > 0)
        std::printf(" ; clé comparée par CompareParCle %.2f ms, rapport %.2f", Comparaison, Comparaison / Stable);
      std::printf("\n");
    }
    AfficherMemoire();
    std::printf("\nGrille de %d lignes × %d colonnes à %d × %d face à QTableView (objectif : rapport <= 1.0) :\n",
                NombreLignes, NombreColonnes, LargeurImage, HauteurImage);
    for (const char* Cas : {"Image", "PageSuivante"}) {
      const double Grille = ARapporteur.Temps(QStringLiteral("BM_Grille_%1/repeats:3").arg(QLatin1StringView(Cas)));
      const double Vue = ARapporteur.Temps(QStringLiteral("BM_QTableView_%1/repeats:3").arg(QLatin1StringView(Cas)));
      if (Grille <= 0 || Vue <= 0) continue;
      std::printf("  %-12s : grille %.2f ms, QTableView %.2f ms, rapport %.2f\n", Cas, Grille, Vue, Grille / Vue);
    }
    const double Image = ARapporteur.Temps(u"BM_Grille_Image/repeats:3"_s);
    const double Largeurs = ARapporteur.Temps(u"BM_Grille_LargeursOptimales/iterations:1/repeats:2"_s);
    const double Mesure = ARapporteur.Temps(u"BM_Mesure_Textes/iterations:1/repeats:2"_s);
    if (Image > 0 && Largeurs > 0 && Mesure > 0)
      std::printf("  Largeurs optimales des %d colonnes : %.0f ms, %.0f images ; mesure de chaque texte %.0f ms, "
                  "rapport %.2f (objectif <= 2)\n",
                  NombreColonnes, Largeurs, Largeurs / Image, Mesure, Largeurs / Mesure);
    AfficherMemoireAffichage();
    std::printf("\nCopie et recherche au clavier sur la même liste :\n");
    const double Copie =
        ARapporteur.Temps(QStringLiteral("BM_Grille_Copie/iterations:%1/repeats:3").arg(IterationsCopie));
    const double Jointure =
        ARapporteur.Temps(QStringLiteral("BM_Jointure_Textes/iterations:%1/repeats:3").arg(IterationsCopie));
    if (Copie > 0 && Jointure > 0)
      std::printf("  Copie de la liste : %.1f ms, jointure directe des textes %.1f ms, rapport %.2f (objectif <= 2)\n",
                  Copie, Jointure, Copie / Jointure);
    const String Suffixe = u"/iterations:%1/repeats:3"_s.arg(IterationsFrappe);
    const double Frappe = ARapporteur.Temps(u"BM_Grille_PremiereFrappe"_s + Suffixe);
    const double Parcours = ARapporteur.Temps(u"BM_Parcours_Textes"_s + Suffixe);
    if (Frappe > 0 && Parcours > 0) {
      std::printf("  Première frappe de la recherche au clavier : %.1f ms", Frappe);
      if (Image > 0) std::printf(", %.1f images", Frappe / Image);
      std::printf(" ; parcours linéaire des textes %.1f ms, rapport %.2f (objectif <= 2)\n", Parcours,
                  Frappe / Parcours);
    }
    AfficherMemoireRecherche();
  });
}
