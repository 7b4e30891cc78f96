// One full rebuild of a graph of 100 dot series of 1,000 values joined by lines, 1,600 × 900, against QPainter
// drawing the same polylines and dot rectangles into an image of that size, lines anti-aliased in both
// (objective: within 2 times).

#include "ApplicationBanc.h"
#include "controles/graphes/ZvDrawGraphiques.h"

#include "RapporteurRatios.h"

#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

constexpr int NombreSeries = 100;
constexpr int NombreValeurs = 1000;
constexpr int Largeur = 1600;
constexpr int Hauteur = 900;

// The graph, filled once; its values have no label and show no number, so that only dots and lines are drawn.
TZvDrawGraphique& Graphe() {
  static TZvDrawGraphique* const Resultat = [] {
    auto* const Graphe = new TZvDrawGraphique(nullptr);
    Graphe->GraphDrawOptions().SetDrawLabels(false);
    Graphe->GraphDrawOptions().SetDrawValueDotStyle(TGraphDrawOptions::TDrawValueStyle::dvsNot);
    for (int S = 0; S < NombreSeries; ++S) {
      TSerie* const Serie =
          Graphe->NewSerie(u"Série "_s + QString::number(S), TColor(0x10101 * (S * 2)), TypeGenreSerie::gsPoints);
      for (int I = 0; I < NombreValeurs; ++I)
        Serie->AjouterValeurCouleurSerie(String(), 50 + 40 * std::sin((I + 7 * S) / 30.0));
    }
    Graphe->RebuildBuffer(Largeur, Hauteur);
    return Graphe;
  }();
  return *Resultat;
}

void BM_Graphe_Reconstruction(benchmark::State& AEtat) {
  TZvDrawGraphique& LGraphe = Graphe();
  for (auto _ : AEtat)
    LGraphe.RebuildBuffer(Largeur, Hauteur);
  AEtat.counters["points"] = double(LGraphe.GetVisibleAbsCount()) * NombreSeries;
}

// The polylines through the dots the graph drew, and the dots themselves.
void BM_QPainter_Polylignes(benchmark::State& AEtat) {
  TZvDrawGraphique& LGraphe = Graphe();
  std::vector<QPolygonF> Lignes;
  std::vector<std::vector<QRect>> Points;
  for (const TSerie* Serie : LGraphe.Series()) {
    QPolygonF Ligne;
    std::vector<QRect> Rectangles;
    for (const TGraphValue* Valeur : *Serie) {
      const TRect R = Valeur->ValRect;
      if (R.IsEmpty()) continue;
      Ligne << QPointF((R.Left + R.Right) / 2 + 0.5, (R.Top + R.Bottom) / 2 + 0.5);
      Rectangles.push_back(R.VersQRect());
    }
    Lignes.push_back(Ligne);
    Points.push_back(std::move(Rectangles));
  }
  QImage Image(Largeur, Hauteur, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : AEtat) {
    Image.fill(Qt::white);
    QPainter Peintre(&Image);
    for (std::size_t S = 0; S < Lignes.size(); ++S) {
      const QColor Couleur = CouleurVersQColor(TColor(0x10101 * (int(S) * 2)));
      Peintre.setRenderHint(QPainter::Antialiasing, true);
      Peintre.setPen(QPen(Couleur, 1));
      Peintre.drawPolyline(Lignes[S]);
      Peintre.setRenderHint(QPainter::Antialiasing, false);
      Peintre.setBrush(Couleur);
      for (const QRect& Point : Points[S])
        Peintre.drawRect(Point.adjusted(0, 0, -1, -1));
    }
  }
}

// Repeated, the best of each kept: the machine's load weighs less on the ratio.
BENCHMARK(BM_Graphe_Reconstruction)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(BM_QPainter_Polylignes)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  const TApplicationBanc Application(argc, argv);
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    const double LGraphe = ARapporteur.Temps(u"BM_Graphe_Reconstruction/repeats:3"_s);
    const double Direct = ARapporteur.Temps(u"BM_QPainter_Polylignes/repeats:3"_s);
    if (LGraphe > 0 && Direct > 0)
      std::printf("\nGraphe de %d séries de points reliés, %d × %d : %.1f ms, QPainter seul %.1f ms, rapport %.2f "
                  "(objectif <= 2)\n",
                  NombreSeries, Largeur, Hauteur, LGraphe, Direct, LGraphe / Direct);
  });
}
