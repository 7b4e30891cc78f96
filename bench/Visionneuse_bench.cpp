// Scrolling a 200-row table in the HTML viewer, wheel step by wheel step, each view painted, against the
// document's own Draw of the same visible areas, in the same run (objective: within 1.5 times).
#include "ApplicationBanc.h"
#include "RapporteurRatios.h"

#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "vcl/graphiques/Images.h"

#include "plateforme/Possession.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdio>

namespace {

// The size of the form, the viewer and both target images, so the two benchmarks paint surfaces of
// the same size.
constexpr int Largeur = 600;
constexpr int Hauteur = 400;

String Tableau200Lignes() {
  String Texte = u"<table border=\"1\"><tr><th>Relais</th><th>Adresse</th><th>Sessions</th><th>État</th></tr>"_s;
  // Each arg fills the lowest-numbered marker left, so the values follow the order of the columns.
  // Row 43 is "kiv-relais-43" with 43 * 7 % 300 = 1 session.
  for (int I = 0; I < 200; ++I)
    Texte += u"<tr><td>kiv-relais-%1</td><td>10.0.%2.%3</td><td>%4</td><td>en service</td></tr>"_s.arg(I)
                 .arg(I / 250)
                 .arg(I % 250)
                 .arg(I * 7 % 300);
  return Texte + u"</table>"_s;
}

// The viewer on its form, the table loaded and laid out once.
struct TBanc {
  // The form is both owner and parent of the viewer, so releasing Fiche frees the viewer, and the
  // raw pointer must not be deleted.
  TBanc() : Fiche(new TForm(nullptr)) {
    Fiche->SetBounds(0, 0, Largeur, Hauteur);
    Visionneuse = new TZvHTMLViewer(Fiche.Get());
    Visionneuse->SetParent(Fiche.Get());
    Visionneuse->SetBounds(0, 0, Largeur, Hauteur);
    Visionneuse->AffecterHTML(Tableau200Lignes());
  }
  // The positions one wheel step after another, from the top to the end.
  std::vector<Integer> Positions() {
    // If the steps lead to 60, 120 and 150 and the next one stays at 150, the result is 60, 120,
    // 150. The starting position 0 is not included.
    std::vector<Integer> Resultat;
    Visionneuse->SetPositionDefilement(0);
    for (;;) {
      const Integer Avant = Visionneuse->PositionDefilement();
      Visionneuse->DoMouseWheel({}, -120, {10, 10});
      // A step that no longer moves the view marks the end of the document; it is not recorded.
      if (Visionneuse->PositionDefilement() == Avant) break;
      Resultat.push_back(Visionneuse->PositionDefilement());
    }
    // Leaves the viewer at the top, since the benchmarks share it.
    Visionneuse->SetPositionDefilement(0);
    return Resultat;
  }

  TPossede<TForm> Fiche;
  TZvHTMLViewer* Visionneuse;
};

// Made by main once the application exists, freed before it.
TBanc* GBanc = nullptr;

// Valid once main has set GBanc, which it does before running the benchmarks.
TBanc& Banc() { return *GBanc; }

void BM_Visionneuse_Defilement(benchmark::State& AEtat) {
  TBanc& LBanc = Banc();
  // Counted before the timing, so the loop replays exactly the steps that move the view and none
  // past the end.
  const size_t Pas = LBanc.Positions().size();
  QImage Vue(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : AEtat) {
    // Every iteration scrolls the same path from the top; without this, the second would start at
    // the end and paint a view that no longer moves.
    LBanc.Visionneuse->SetPositionDefilement(0);
    for (size_t I = 0; I < Pas; ++I) {
      LBanc.Visionneuse->DoMouseWheel({}, -120, {10, 10});
      // render paints at once into the image, so each step costs a full paint instead of being
      // merged with later ones by the event loop.
      LBanc.Visionneuse->render(&Vue);
    }
    benchmark::DoNotOptimize(Vue.constBits());
  }
  AEtat.counters["pas"] = double(Pas);
}

// Draws the viewer's own document at the positions its wheel steps reach, so both benchmarks show
// the same views in the same number.
void BM_Document_Draw(benchmark::State& AEtat) {
  TBanc& LBanc = Banc();
  const std::vector<Integer> Positions = LBanc.Positions();
  THtmlDocument& Document = LBanc.Visionneuse->Document();
  const TRect Zone = LBanc.Visionneuse->Zone()->ClientRect();
  TBitmap Vue(Largeur, Hauteur);
  const TypeDrawOptions Options{TypeDrawOption::doViewerMode};
  TypeDrawErrors Erreurs;
  for (auto _ : AEtat) {
    // Scrolling is done by shifting the rectangle up: with a visible height of 380 and a position
    // of 120, it runs from -120 to 260.
    for (const Integer Position : Positions)
      Document.Draw(Vue.Canvas(), Rect(0, -Position, Zone.Right, Zone.Bottom - Position), Options, Erreurs);
    benchmark::DoNotOptimize(Vue.Image().constBits());
  }
  // Checked after the loop to keep it out of the timing. An incomplete drawing would give a time
  // that cannot serve as reference, so the run is marked as failed.
  if (!Erreurs.EstVide()) AEtat.SkipWithError("le document n'a pas été dessiné en entier");
  AEtat.counters["pas"] = double(Positions.size());
}

// Repetitions(3) gives the names the "/repeats:3" ending that main looks up; the lowest time of
// the three is kept.
BENCHMARK(BM_Visionneuse_Defilement)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_Document_Draw)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  const TApplicationBanc Application(argc, argv);
  TBanc LBanc;
  // LBanc is a local of main, so the pointer is valid while the benchmarks run, which all happens
  // inside the call below.
  GBanc = &LBanc;
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    const double Visionneuse = ARapporteur.Temps(QStringLiteral("BM_Visionneuse_Defilement/repeats:3"));
    const double Draw = ARapporteur.Temps(QStringLiteral("BM_Document_Draw/repeats:3"));
    // Both runs must have taken place; a filtered one reads as 0.
    if (Visionneuse > 0 && Draw > 0)
      std::printf("\nVisionneuse / THtmlDocument::Draw, défilement du tableau de 200 lignes (objectif <= 1.5) : %.3f\n",
                  Visionneuse / Draw);
  });
}
