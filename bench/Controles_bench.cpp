// Painting 10,000 drawn controls into one picture as a grid of cells, as the grid list places them (each
// control shown and placed, which draws it), against the same shapes drawn with QPainter calls alone in the
// same run (objective: within 1.5 times). One entry of the table per kind of control; creating the 10,000
// controls is timed apart.

#include "RapporteurRatios.h"

#include "gui/controlesdessines/ZvDrawCheckbox.h"
#include "gui/fondation/PolicesGui.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Screen.h"
#include "vcl/graphiques/Images.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int NombreControles = 10000;
constexpr int Colonnes = 100;
constexpr int LargeurCellule = 60;
constexpr int HauteurCellule = 16;
const String Libelle = u"Oui"_s;

QRect Cellule(int AI) {
  return QRect((AI % Colonnes) * LargeurCellule, (AI / Colonnes) * HauteurCellule, LargeurCellule, HauteurCellule);
}

// One kind of drawn control: how to make the I-th one, and the same picture with QPainter alone.
struct TGenreControle {
  const char* Nom;
  std::function<TDrawControl*(TCanvas& ACanvas, int AI)> Creer;
  std::function<void(QPainter& APeintre, const QRect& ACellule, int AI)> DessinerQPainter;
};

TDrawControl* CreerCase(TCanvas& ACanvas, int AI) {
  auto* const Case = Creer<TDrawCheckbox>(nullptr, &ACanvas, &ACanvas, false, crDefault);
  Case->SetLibelle(Libelle);
  Case->SetCoche(AI % 2 == 0);
  return Case;
}

// The check box of a cell: background, box, tick when checked, caption.
void DessinerCaseQPainter(QPainter& APeintre, const QRect& ACellule, int AI) {
  APeintre.fillRect(ACellule, Qt::white);
  const int X = ACellule.left(), Y = ACellule.top(), Cote = 11;
  APeintre.setPen(QColor(0xB0, 0xB0, 0xB0));
  APeintre.setBrush(Qt::white);
  APeintre.drawRect(X, Y, Cote - 1, Cote - 1);
  if (AI % 2 == 0) {
    APeintre.setRenderHint(QPainter::Antialiasing, true);
    APeintre.setPen(QPen(Qt::black, 2));
    const QPointF Coche[] = {
        {X + 2.5, Y + Cote - Cote / 2 + 0.5}, {X + 4.5, Y + Cote - 2.5}, {X + Cote - 1.5, Y + 2.5}};
    APeintre.drawPolyline(Coche, 3);
    APeintre.setRenderHint(QPainter::Antialiasing, false);
  }
  APeintre.setPen(QColor(0x4B, 0x4B, 0x4B));
  APeintre.drawText(QRect(X + Cote + 4, Y, ACellule.width() - Cote - 4, ACellule.height()),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Libelle);
}

const std::vector<TGenreControle>& Genres() {
  static const std::vector<TGenreControle> Table = {
      {"CaseACocher", CreerCase, DessinerCaseQPainter},
  };
  return Table;
}

QSize TailleImage() { return {Colonnes * LargeurCellule, (NombreControles / Colonnes) * HauteurCellule}; }

// The host's paint: every control hidden, then each shown and placed in its cell, which draws it.
void PeindreControles(benchmark::State& AEtat, const TGenreControle& AGenre) {
  TBitmap Image(TailleImage().width(), TailleImage().height());
  TCanvas& Canvas = Image.Canvas();
  std::vector<TDrawControl*> Controles;
  Controles.reserve(NombreControles);
  for (int I = 0; I < NombreControles; ++I)
    Controles.push_back(AGenre.Creer(Canvas, I));
  for (auto _ : AEtat) {
    for (TDrawControl* Controle : Controles)
      Controle->SetVisible(false);
    for (int I = 0; I < NombreControles; ++I) {
      const QRect C = Cellule(I);
      Controles[I]->SetVisible(true);
      Controles[I]->SetLargeur(C.width());
      Controles[I]->SetPosition({C.left(), C.top()});
    }
  }
  for (TDrawControl* Controle : Controles)
    Controle->Free();
  AEtat.SetItemsProcessed(AEtat.iterations() * NombreControles);
}

void PeindreQPainter(benchmark::State& AEtat, const TGenreControle& AGenre) {
  QImage Image(TailleImage(), QImage::Format_ARGB32_Premultiplied);
  QPainter Peintre(&Image);
  TFont Police;
  InitialiserPoliceStandard(&Police);
  Peintre.setFont(Police.VersQFont());
  for (auto _ : AEtat)
    for (int I = 0; I < NombreControles; ++I)
      AGenre.DessinerQPainter(Peintre, Cellule(I), I);
  AEtat.SetItemsProcessed(AEtat.iterations() * NombreControles);
}

void CreerControles(benchmark::State& AEtat, const TGenreControle& AGenre) {
  TBitmap Image(100, 100);
  std::vector<TDrawControl*> Controles;
  Controles.reserve(NombreControles);
  for (auto _ : AEtat) {
    for (int I = 0; I < NombreControles; ++I)
      Controles.push_back(AGenre.Creer(Image.Canvas(), I));
    AEtat.PauseTiming();
    for (TDrawControl* Controle : Controles)
      Controle->Free();
    Controles.clear();
    AEtat.ResumeTiming();
  }
}

QString NomBanc(const char* APrefixe, const TGenreControle& AGenre) {
  return QStringLiteral("%1_%2/repeats:5").arg(QLatin1StringView(APrefixe), QLatin1StringView(AGenre.Nom));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  Screen().SetPixelsPerInchEssai(96);
  // Repeated, the best of each kept: the machine's load weighs less on the ratios.
  for (const TGenreControle& Genre : Genres()) {
    benchmark::RegisterBenchmark((std::string("BM_Controles_") + Genre.Nom).c_str(), PeindreControles, Genre)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark((std::string("BM_QPainter_") + Genre.Nom).c_str(), PeindreQPainter, Genre)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark((std::string("BM_Creation_") + Genre.Nom).c_str(), CreerControles, Genre)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
  }
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    std::printf("\n%d contrôles dessinés dans une grille de cellules (objectif : rapport <= 1.5) :\n", NombreControles);
    for (const TGenreControle& Genre : Genres()) {
      const double Controles = ARapporteur.Temps(NomBanc("BM_Controles", Genre));
      const double Direct = ARapporteur.Temps(NomBanc("BM_QPainter", Genre));
      const double Creation = ARapporteur.Temps(NomBanc("BM_Creation", Genre));
      if (Controles <= 0 || Direct <= 0) continue;
      // Times per iteration in milliseconds.
      std::printf("  %-12s : %.3f µs par contrôle, %.3f µs en QPainter seul, rapport %.3f ; création %.3f µs\n",
                  Genre.Nom, Controles * 1000 / NombreControles, Direct * 1000 / NombreControles, Controles / Direct,
                  Creation * 1000 / NombreControles);
    }
  });
}
