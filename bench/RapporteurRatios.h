#pragma once
// For benchmarks that print ratios between their runs: keeps the CPU time per iteration of each run and its
// counters, the lowest over repetitions (the least disturbed by other work on the machine), the elapsed time of
// every repetition in the order they ran, and hands them over once all have run.

#include <benchmark/benchmark.h>

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

class TRapporteurRatios final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& LRun : ARuns)
      if (LRun.run_type == Run::RT_Iteration) {
        const QString Nom = QString::fromStdString(LRun.run_name.str());
        const double Temps = LRun.GetAdjustedCPUTime();
        if (!FTemps.contains(Nom) || Temps < FTemps[Nom]) FTemps[Nom] = Temps;
        const double TempsReel = LRun.GetAdjustedRealTime();
        if (!FTempsReels.contains(Nom) || TempsReel < FTempsReels[Nom]) FTempsReels[Nom] = TempsReel;
        FRepetitions[Nom].append(TempsReel);
        for (const auto& [LCompteur, Valeur] : LRun.counters) {
          const QString Cle = Nom + u'|' + QString::fromStdString(LCompteur);
          if (!FCompteurs.contains(Cle) || Valeur.value < FCompteurs[Cle]) FCompteurs[Cle] = Valeur.value;
        }
      }
  }

  // 0 for a run that did not take place (filtered out).
  double Temps(const QString& ANom) const { return FTemps.value(ANom); }
  // The elapsed time, for runs whose work is done by other threads.
  double TempsReel(const QString& ANom) const { return FTempsReels.value(ANom); }
  // The elapsed time of each repetition of a run, in the order they ran.
  QList<double> TempsReelsRepetitions(const QString& ANom) const { return FRepetitions.value(ANom); }
  // The lowest value of a run's counter; 0 when it was not set.
  double Compteur(const QString& ANom, const QString& ACompteur) const {
    return FCompteurs.value(ANom + u'|' + ACompteur);
  }

private:
  QMap<QString, double> FTemps;
  QMap<QString, double> FTempsReels;
  QMap<QString, double> FCompteurs;
  QMap<QString, QList<double>> FRepetitions;
};

// The body of main: runs the benchmarks, then AAfficher prints the ratios.
inline int ExecuterAvecRatios(int AArgc, char** AArgv, const std::function<void(const TRapporteurRatios&)>& AAfficher) {
  benchmark::Initialize(&AArgc, AArgv);
  TRapporteurRatios Rapporteur;
  benchmark::RunSpecifiedBenchmarks(&Rapporteur);
  AAfficher(Rapporteur);
  benchmark::Shutdown();
  return 0;
}
