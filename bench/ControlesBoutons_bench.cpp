// Painting 10,000 drawn buttons with a caption into one picture, as the grid list paints its cells, against
// the same faces and captions drawn with QPainter calls alone; and the cost of creating a button.

#include "gui/controlesdessines/ZvDrawButton.h"
#include "gui/fondation/PolicesGui.h"

#include "plateforme/Possession.h"
#include "vcl/formes/Application.h"
#include "vcl/graphiques/Images.h"

#include "RapporteurRatios.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

// Also the divisor that turns a time per iteration into a time per button in main.
constexpr int NombreBoutons = 10000;
constexpr int Colonnes = 25;
constexpr int LargeurCellule = 80;
constexpr int HauteurCellule = 22;

// Rows wrap after 45, so 10,000 buttons (400 rows of 25) fit a picture of 2000 by 990 and later
// ones paint over earlier ones. Button 1130 has column 5 and row 45, which wraps to 0: it lands at
// (400, 0), like button 5.
TPoint Cellule(int AI) { return {(AI % Colonnes) * LargeurCellule, (AI / Colonnes % 45) * HauteurCellule}; }

void BM_PeindreBoutonsDessines(benchmark::State& AEtat) {
  TBitmap Image(Colonnes * LargeurCellule, 45 * HauteurCellule);
  TCanvas& Canvas = Image.Canvas();
  InitialiserPoliceStandard(&Canvas.Font());
  // Declared after Image, so the buttons are destroyed before the canvas they were given. They are
  // created before the loop, which keeps creation out of the time.
  std::vector<TPossede<TDrawButton>> Boutons;
  Boutons.reserve(NombreBoutons);
  for (int I = 0; I < NombreBoutons; ++I) {
    Boutons.emplace_back(Creer<TDrawButton>(nullptr, &Canvas, &Canvas, false, crHandPoint));
    Boutons.back()->SetLibelle(I % 2 ? u"Valider"_s : u"Annuler"_s);
  }
  for (auto _ : AEtat)
    for (int I = 0; I < NombreBoutons; ++I) {
      TDrawButton* const Bouton = Boutons[size_t(I)].Get();
      Bouton->SetVisible(true);
      Bouton->SetPosition(Cellule(I));
    }
}

// The octagon of the face and the centred caption, in the colours of a normal button.
void BM_PeindreBoutonsQPainter(benchmark::State& AEtat) {
  // Premultiplied ARGB is a format QPainter draws to efficiently. The painter is declared after
  // the image and so is destroyed first, as Qt requires.
  QImage Image(Colonnes * LargeurCellule, 45 * HauteurCellule, QImage::Format_ARGB32_Premultiplied);
  QPainter Peintre(&Image);
  TFont Police;
  // The same standard font as the drawn buttons' canvas, so both sides set their captions in the
  // same type.
  InitialiserPoliceStandard(&Police);
  Peintre.setFont(Police.VersQFont());
  const QColor Fond(0xF8, 0xF8, 0xF8), Face(0xED, 0xED, 0xED), Cadre(0x6B, 0x6E, 0x77), Texte(0x4B, 0x4B, 0x4B);
  for (auto _ : AEtat)
    for (int I = 0; I < NombreBoutons; ++I) {
      const TPoint P = Cellule(I);
      const QString Libelle = I % 2 ? u"Valider"_s : u"Annuler"_s;
      // The caption's width plus one font height on each side: an advance of 40 with a height of
      // 14 gives 68.
      const int Largeur = Peintre.fontMetrics().horizontalAdvance(Libelle) + 2 * Peintre.fontMetrics().height();
      const QRect R(P.X, P.Y, Largeur, HauteurCellule);
      Peintre.fillRect(R, Fond);
      // D and B lie one pixel past the rectangle, unlike QRect::right() and bottom(), hence the D
      // - 1 and B - 1 below. For a width of 68 at the origin, D is 68 and the right edge is drawn
      // at 67.
      const int G = R.left(), H = R.top(), D = R.left() + R.width(), B = R.top() + R.height();
      const QPoint Octogone[] = {{G + 2, H},     {D - 3, H},     {D - 1, H + 2}, {D - 1, B - 3},
                                 {D - 3, B - 1}, {G + 2, B - 1}, {G, B - 3},     {G, H + 2}};
      Peintre.setPen(Cadre);
      Peintre.setBrush(Face);
      Peintre.drawPolygon(Octogone, 8);
      // drawText uses the pen, so the frame's colour has to be replaced once the polygon is drawn.
      Peintre.setPen(Texte);
      Peintre.drawText(R.adjusted(1, 0, -1, 0), Qt::AlignCenter | Qt::TextSingleLine, Libelle);
    }
}

void BM_CreerBoutons(benchmark::State& AEtat) {
  TBitmap Image(10, 10);
  for (auto _ : AEtat) {
    // Local to the iteration, so destroying the 10,000 buttons is timed along with creating them.
    // Nothing is placed here, hence the tiny picture.
    std::vector<TPossede<TDrawButton>> Boutons;
    Boutons.reserve(NombreBoutons);
    for (int I = 0; I < NombreBoutons; ++I)
      Boutons.emplace_back(Creer<TDrawButton>(nullptr, &Image.Canvas(), &Image.Canvas(), false, crHandPoint));
  }
}

// Repetitions(3) adds "/repeats:3" to the reported name, and main looks the time up by that full
// name: change both together. BM_CreerBoutons has no repetitions and so no suffix.
BENCHMARK(BM_PeindreBoutonsDessines)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(BM_PeindreBoutonsQPainter)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(BM_CreerBoutons)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to precede the QApplication, which picks its platform when constructed. A value already
  // set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    const double Dessines = ARapporteur.Temps(u"BM_PeindreBoutonsDessines/repeats:3"_s);
    const double Direct = ARapporteur.Temps(u"BM_PeindreBoutonsQPainter/repeats:3"_s);
    const double Creation = ARapporteur.Temps(u"BM_CreerBoutons"_s);
    // Milliseconds per iteration to microseconds per button: 25 ms over 10,000 buttons is 2.50 µs.
    if (Dessines > 0) std::printf("\nBouton dessiné peint : %.2f µs\n", Dessines * 1000 / NombreBoutons);
    if (Direct > 0) std::printf("Boutons dessinés / QPainter seul (objectif <= 1.50) : %.2f\n", Dessines / Direct);
    if (Creation > 0) std::printf("Bouton dessiné créé : %.2f µs\n", Creation * 1000 / NombreBoutons);
  });
}
