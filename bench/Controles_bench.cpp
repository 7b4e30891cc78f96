// Painting 10,000 drawn controls into one picture as a grid of cells, as the grid list places them (each
// control shown and placed, which draws it), against the same shapes drawn with QPainter calls alone in the
// same run (objective: within 1.5 times). One entry of the table per kind of control; creating the 10,000
// controls is timed apart.

#include "ApplicationBanc.h"
#include "RapporteurRatios.h"

#include "controles/controlesdessines/ZvDrawButton.h"
#include "controles/controlesdessines/ZvDrawCheckbox.h"
#include "graphisme/fondation/PolicesGui.h"

#include "vcl/graphiques/Images.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Keep this a multiple of Colonnes: TailleImage divides in integers, so with 10,050 controls it
// would still allow 100 rows while Cellule placed the last 50 in a row below the picture.
constexpr int NombreControles = 10000;
constexpr int Colonnes = 100;
const String Libelle = u"Oui"_s;

// One kind of drawn control: its cell, how to make the I-th one, and the same picture with QPainter alone.
struct TGenreControle {
  // Part of the benchmark names, both when main registers them and when NomBanc looks them up.
  const char* Nom;
  QSize TailleCellule;
  // Returns a control that the caller must release with Free. AI selects the variant, and
  // DessinerQPainter must choose the same one for the same index.
  std::function<TDrawControl*(TCanvas& ACanvas, int AI)> Creer;
  std::function<void(QPainter& APeintre, const QRect& ACellule, int AI)> DessinerQPainter;
};

TDrawControl* CreerCase(TCanvas& ACanvas, int AI) {
  auto* const Case = Creer<TDrawCheckbox>(nullptr, &ACanvas, &ACanvas, false, crDefault);
  Case->SetLibelle(Libelle);
  // Even indexes are checked, the same test as in DessinerCaseQPainter, so both pictures hold as
  // many ticks.
  Case->SetCoche(AI % 2 == 0);
  return Case;
}

// The check box of a cell: background, box, tick when checked, caption.
void DessinerCaseQPainter(QPainter& APeintre, const QRect& ACellule, int AI) {
  APeintre.fillRect(ACellule, Qt::white);
  const int X = ACellule.left(), Y = ACellule.top(), Cote = 11;
  APeintre.setPen(QColor(0xB0, 0xB0, 0xB0));
  APeintre.setBrush(Qt::white);
  // With a one-pixel pen, drawRect covers one pixel more than the size it is given, so Cote - 1
  // yields a box 11 pixels wide.
  APeintre.drawRect(X, Y, Cote - 1, Cote - 1);
  if (AI % 2 == 0) {
    // Smoothing is for the slanted tick alone; it is switched off again below because the painter
    // keeps its state from one cell to the next.
    APeintre.setRenderHint(QPainter::Antialiasing, true);
    APeintre.setPen(QPen(Qt::black, 2));
    // For a cell at the origin the tick runs from (2.5, 6.5) down to (4.5, 8.5), then up to (9.5,
    // 2.5). Cote / 2 is an integer division, giving 5.
    const QPointF Coche[] = {
        {X + 2.5, Y + Cote - Cote / 2 + 0.5}, {X + 4.5, Y + Cote - 2.5}, {X + Cote - 1.5, Y + 2.5}};
    APeintre.drawPolyline(Coche, 3);
    APeintre.setRenderHint(QPainter::Antialiasing, false);
  }
  APeintre.setPen(QColor(0x4B, 0x4B, 0x4B));
  // The caption starts 4 pixels after the box: in a cell 60 wide it gets 45 pixels from x = 15.
  APeintre.drawText(QRect(X + Cote + 4, Y, ACellule.width() - Cote - 4, ACellule.height()),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Libelle);
}

// Used by both ways of drawing, so that index AI has the same caption in each.
String LibelleBouton(int AI) { return AI % 2 ? u"Valider"_s : u"Annuler"_s; }

TDrawControl* CreerBouton(TCanvas& ACanvas, int AI) {
  auto* const Bouton = Creer<TDrawButton>(nullptr, &ACanvas, &ACanvas, false, crHandPoint);
  Bouton->SetLibelle(LibelleBouton(AI));
  return Bouton;
}

// The octagon of a normal button's face and its centred caption.
void DessinerBoutonQPainter(QPainter& APeintre, const QRect& ACellule, int AI) {
  const QColor Fond(0xF8, 0xF8, 0xF8), Face(0xED, 0xED, 0xED), Cadre(0x6B, 0x6E, 0x77), Texte(0x4B, 0x4B, 0x4B);
  APeintre.fillRect(ACellule, Fond);
  // D and B are one past the last column and row. An 80 by 22 cell at the origin gives D = 80 and
  // B = 22, so the octagon reaches x = 79 and y = 21 and stays within its cell.
  const int G = ACellule.left(), H = ACellule.top(), D = G + ACellule.width(), B = H + ACellule.height();
  const QPoint Octogone[] = {{G + 2, H},     {D - 3, H},     {D - 1, H + 2}, {D - 1, B - 3},
                             {D - 3, B - 1}, {G + 2, B - 1}, {G, B - 3},     {G, H + 2}};
  APeintre.setPen(Cadre);
  APeintre.setBrush(Face);
  APeintre.drawPolygon(Octogone, 8);
  APeintre.setPen(Texte);
  APeintre.drawText(ACellule.adjusted(1, 0, -1, 0), Qt::AlignCenter | Qt::TextSingleLine, LibelleBouton(AI));
}

// Built on the first call and kept until the program ends. Main walks it twice, to register the
// benchmarks and to print the results, so a new kind of control needs only an entry here.
const std::vector<TGenreControle>& Genres() {
  static const std::vector<TGenreControle> Table = {
      {"CaseACocher", {60, 16}, CreerCase, DessinerCaseQPainter},
      {"Bouton", {80, 22}, CreerBouton, DessinerBoutonQPainter},
  };
  return Table;
}

// Fills row by row without wrapping, so no two cells overlap. Button 205 has column 5 and row 2,
// hence (400, 44) with a size of 80 by 22.
QRect Cellule(const TGenreControle& AGenre, int AI) {
  const QSize& T = AGenre.TailleCellule;
  return QRect((AI % Colonnes) * T.width(), (AI / Colonnes) * T.height(), T.width(), T.height());
}

// Exactly the area that Cellule covers: 6000 by 1600 for the check boxes, 8000 by 2200 for the
// buttons.
QSize TailleImage(const TGenreControle& AGenre) {
  return {Colonnes * AGenre.TailleCellule.width(), (NombreControles / Colonnes) * AGenre.TailleCellule.height()};
}

// The host's paint: every control hidden, then each shown and placed in its cell, which draws it.
void PeindreControles(benchmark::State& AEtat, const TGenreControle& AGenre) {
  TBitmap Image(TailleImage(AGenre).width(), TailleImage(AGenre).height());
  TCanvas& Canvas = Image.Canvas();
  // Plain pointers: the controls are made before the timed loop and released by hand after it,
  // while Image and its canvas still exist.
  std::vector<TDrawControl*> Controles;
  Controles.reserve(NombreControles);
  for (int I = 0; I < NombreControles; ++I)
    Controles.push_back(AGenre.Creer(Canvas, I));
  for (auto _ : AEtat) {
    // Puts the controls back to hidden, so that each iteration shows them afresh; otherwise, from
    // the second one on, they would already be visible in their cells. This pass is timed too.
    for (TDrawControl* Controle : Controles)
      Controle->SetVisible(false);
    for (int I = 0; I < NombreControles; ++I) {
      const QRect C = Cellule(AGenre, I);
      Controles[I]->SetVisible(true);
      Controles[I]->SetLargeur(C.width());
      Controles[I]->SetPosition({C.left(), C.top()});
    }
  }
  for (TDrawControl* Controle : Controles)
    Controle->Free();
  // Lets the library report controls per second besides the time per iteration.
  AEtat.SetItemsProcessed(AEtat.iterations() * NombreControles);
}

void PeindreQPainter(benchmark::State& AEtat, const TGenreControle& AGenre) {
  QImage Image(TailleImage(AGenre), QImage::Format_ARGB32_Premultiplied);
  // One painter serves the whole run, so opening it and setting its font are not timed. It is
  // declared after the image and so ends before it.
  QPainter Peintre(&Image);
  TFont Police;
  InitialiserPoliceStandard(&Police);
  Peintre.setFont(Police.VersQFont());
  for (auto _ : AEtat)
    for (int I = 0; I < NombreControles; ++I)
      AGenre.DessinerQPainter(Peintre, Cellule(AGenre, I), I);
  AEtat.SetItemsProcessed(AEtat.iterations() * NombreControles);
}

void CreerControles(benchmark::State& AEtat, const TGenreControle& AGenre) {
  TBitmap Image(100, 100);
  std::vector<TDrawControl*> Controles;
  Controles.reserve(NombreControles);
  for (auto _ : AEtat) {
    for (int I = 0; I < NombreControles; ++I)
      Controles.push_back(AGenre.Creer(Image.Canvas(), I));
    // Only creation is measured, so releasing the controls happens with the clock stopped.
    AEtat.PauseTiming();
    for (TDrawControl* Controle : Controles)
      Controle->Free();
    // Drops the pointers just freed, which the next iteration would otherwise free again. The
    // capacity stays, so the push_back calls never reallocate.
    Controles.clear();
    AEtat.ResumeTiming();
  }
}

// Must match the reported name to the letter, as in "BM_Controles_Bouton/repeats:5". The suffix
// comes from Repetitions(5) in main, so the two change together.
QString NomBanc(const char* APrefixe, const TGenreControle& AGenre) {
  return QStringLiteral("%1_%2/repeats:5").arg(QLatin1StringView(APrefixe), QLatin1StringView(AGenre.Nom));
}

}  // namespace

int main(int argc, char** argv) {
  // Built before any benchmark runs and kept until main returns, so it outlives the drawing.
  const TApplicationBanc Application(argc, argv);
  // Repeated, the best of each kept: the machine's load weighs less on the ratios.
  for (const TGenreControle& Genre : Genres()) {
    // Three benchmarks per kind, each named by a prefix and Nom; the prefixes are repeated in the
    // report below.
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
      // Both times are needed for the ratio, and a zero Direct would be a divisor, so such a kind
      // is left out of the report. With 12 ms against 10 ms, the line shows 1.200 µs, 1.000 µs and
      // a ratio of 1.200.
      if (Controles <= 0 || Direct <= 0) continue;
      // Times per iteration in milliseconds.
      std::printf("  %-12s : %.3f µs par contrôle, %.3f µs en QPainter seul, rapport %.3f ; création %.3f µs\n",
                  Genre.Nom, Controles * 1000 / NombreControles, Direct * 1000 / NombreControles, Controles / Direct,
                  Creation * 1000 / NombreControles);
    }
  });
}
