// DrawText with word break through TCanvas against the same drawing made with QPainter directly (objective:
// within 1.2 times), and one layout pass of the align rules over 1,000 controls.

#include "ApplicationBanc.h"
#include "vcl/controles/Controls.h"
#include "vcl/graphiques/Images.h"

#include <benchmark/benchmark.h>

#include <QMap>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int NombreTextes = 10000;
const String Texte = u"Le serveur relais a accepté la connexion de la console d'administration"_s;

QRect ZoneTexte(int AI) { return QRect((AI % 5) * 160, (AI / 5 % 10) * 60, 150, 60); }

void BM_DrawText_TCanvas(benchmark::State& AEtat) {
  TBitmap Image(800, 600);
  TCanvas& Canvas = Image.Canvas();
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Font().SetColor(clBlack);
  for (auto _ : AEtat)
    for (int I = 0; I < NombreTextes; ++I) {
      TRect Zone = TRect::DeQRect(ZoneTexte(I));
      Canvas.DrawText(Texte, Zone, DT_WORDBREAK | DT_NOPREFIX);
    }
}

void BM_DrawText_QPainter(benchmark::State& AEtat) {
  QImage Image(800, 600, QImage::Format_ARGB32_Premultiplied);
  QPainter Peintre(&Image);
  TFont Police;
  Peintre.setFont(Police.VersQFont());
  Peintre.setPen(Qt::black);
  for (auto _ : AEtat)
    for (int I = 0; I < NombreTextes; ++I)
      Peintre.drawText(ZoneTexte(I), Qt::TextWordWrap, Texte);
}

// Repeated, the best of each kept: the machine's load weighs less on the ratio.
BENCHMARK(BM_DrawText_TCanvas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_DrawText_QPainter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// 1,000 controls in four columns of alignments and a client: one pass after each change of the parent's
// width.
void BM_Alignement_1000Controles(benchmark::State& AEtat) {
  auto* const Parent = new TWinControl(nullptr);
  Parent->SetBounds(0, 0, 4000, 3000);
  const TAlign Alignements[] = {TAlign::alTop, TAlign::alLeft, TAlign::alBottom, TAlign::alRight, TAlign::alNone};
  Parent->DisableAlign();
  for (int I = 0; I < 1000; ++I) {
    auto* const Controle = new TWinControl(Parent);
    Controle->SetParent(Parent);
    Controle->SetBounds(I % 50, I % 40, 2, 2);
    Controle->SetAlign(Alignements[I % 5]);
  }
  Parent->EnableAlign();
  int Largeur = 4000;
  for (auto _ : AEtat) {
    Largeur = Largeur == 4000 ? 3990 : 4000;
    Parent->SetBounds(0, 0, Largeur, 3000);
  }
  Parent->Free();
}

BENCHMARK(BM_Alignement_1000Controles)->Unit(benchmark::kMicrosecond);

// Keeps the best CPU time per iteration of each benchmark, to print the ratio once all have run.
class TRapporteur final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& LRun : ARuns)
      if (LRun.run_type == Run::RT_Iteration) {
        const QString Nom = QString::fromStdString(LRun.run_name.function_name);
        const double Temps = LRun.GetAdjustedCPUTime();
        if (!FTemps.contains(Nom) || Temps < FTemps[Nom]) FTemps[Nom] = Temps;
      }
  }

  void AfficherRapports() const {
    const double Direct = FTemps.value(u"BM_DrawText_QPainter"_s);
    const double Canvas = FTemps.value(u"BM_DrawText_TCanvas"_s);
    if (Direct > 0) std::printf("\nDrawText TCanvas / QPainter (objectif <= 1.20) : %.3f\n", Canvas / Direct);
    const double Alignement = FTemps.value(u"BM_Alignement_1000Controles"_s);
    if (Alignement > 0) std::printf("Alignement de 1000 contrôles : %.1f µs par passe\n", Alignement);
  }

private:
  QMap<QString, double> FTemps;
};

}  // namespace

int main(int argc, char** argv) {
  const TApplicationBanc Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRapporteur Rapporteur;
  benchmark::RunSpecifiedBenchmarks(&Rapporteur);
  Rapporteur.AfficherRapports();
  benchmark::Shutdown();
  return 0;
}
