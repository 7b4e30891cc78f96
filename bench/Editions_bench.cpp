// Filling the skinned combo box and the auto-closing drop-down list with 10,000 items and dropping each
// down, against a plain QComboBox and QListWidget filled and shown the same way in the same run (objective:
// within 1.5 times).

#include "ApplicationBanc.h"
#include "RapporteurRatios.h"

#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvListBox.h"

#include "vcl/formes/Forms.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include <cstdio>

namespace {

// Count shared by the skinned controls, their Qt references and the final printout, so both sides
// of a ratio are filled with the same number of items.
constexpr int NombreElements = 10000;

// Built on the first call and then kept: "Élément numéro 0" to "Élément numéro 9999". All four
// benchmarks fill from this one list.
const QStringList& Elements() {
  static const QStringList Liste = [] {
    QStringList Resultat;
    for (int I = 0; I < NombreElements; ++I)
      Resultat << QStringLiteral("Élément numéro %1").arg(I);
    return Resultat;
  }();
  return Liste;
}

// One parent form for the four benchmarks, created and shown on the first call rather than at
// static initialisation, because widgets need the application object that main creates first.
TForm& Fiche() {
  static TForm* const Instance = [] {
    auto* const Resultat = new TForm(nullptr);
    Resultat->SetBounds(0, 0, 400, 300);
    Resultat->Show();
    return Resultat;
  }();
  return *Instance;
}

void BM_ZvComboBox(benchmark::State& AEtat) {
  for (auto _ : AEtat) {
    auto* const Combo = new TZvComboBox(&Fiche());
    Combo->SetParent(&Fiche());
    Combo->SetItems(Elements());
    Combo->SetDroppedDown(true);
    // Handles the events pending after the drop-down, such as painting, inside the timed
    // iteration. The Qt side does the same.
    QApplication::processEvents();
    Combo->SetDroppedDown(false);
    Combo->Free();
  }
}

void BM_QComboBox(benchmark::State& AEtat) {
  for (auto _ : AEtat) {
    auto* const Combo = new QComboBox(&Fiche());
    // A child widget created after its parent was shown stays hidden until it is shown itself.
    Combo->show();
    Combo->addItems(Elements());
    // Filling an empty QComboBox selects its first item; -1 goes back to no selection.
    Combo->setCurrentIndex(-1);
    Combo->showPopup();
    QApplication::processEvents();
    Combo->hidePopup();
    delete Combo;
  }
}

void BM_AutoCloseListBox(benchmark::State& AEtat) {
  for (auto _ : AEtat) {
    auto* const Lien = TAutoCloseListBoxAbstractLinker::CreateControl(&Fiche());
    Lien->DropDown({0, 0}, Elements(), 100, 18, 0);
    QApplication::processEvents();
    Lien->Hide();
    Lien->Free();
  }
}

void BM_QListWidget(benchmark::State& AEtat) {
  for (auto _ : AEtat) {
    auto* const Liste = new QListWidget(&Fiche());
    // The popup flag turns the child into a window of its own. Changing the flags hides a widget,
    // so show() has to come later.
    Liste->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    Liste->addItems(Elements());
    Liste->setGeometry(0, 20, 150, 200);
    Liste->show();
    Liste->setCurrentRow(0);
    QApplication::processEvents();
    Liste->hide();
    delete Liste;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TApplicationBanc Application(argc, argv);
  struct TBanc {
    const char* Nom;
    void (*Fonction)(benchmark::State&);
  };
  const TBanc Bancs[] = {{"BM_ZvComboBox", BM_ZvComboBox},
                         {"BM_QComboBox", BM_QComboBox},
                         {"BM_AutoCloseListBox", BM_AutoCloseListBox},
                         {"BM_QListWidget", BM_QListWidget}};
  // Repetitions(5) adds "/repeats:5" to each reported name. The lookups below spell out that
  // suffix, so both must change together.
  for (const TBanc& Banc : Bancs)
    benchmark::RegisterBenchmark(Banc.Nom, Banc.Fonction)->Unit(benchmark::kMillisecond)->Repetitions(5);
  return ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    std::printf("\n%d éléments remplis puis déroulés (objectif : rapport <= 1.5) :\n", NombreElements);
    const std::pair<const char*, const char*> Paires[] = {{"BM_ZvComboBox", "BM_QComboBox"},
                                                          {"BM_AutoCloseListBox", "BM_QListWidget"}};
    for (const auto& [Notre, Qt] : Paires) {
      const double Temps = ARapporteur.Temps(QStringLiteral("%1/repeats:5").arg(QLatin1StringView(Notre)));
      const double Reference = ARapporteur.Temps(QStringLiteral("%1/repeats:5").arg(QLatin1StringView(Qt)));
      // Skips a pair unless both times are positive, which also keeps the division below away from
      // zero.
      if (Temps <= 0 || Reference <= 0) continue;
      // With 12 ms against 10 ms the printed ratio is 1.200, within the objective of 1.5.
      std::printf("  %-20s : %.2f ms, %-14s : %.2f ms, rapport %.3f\n", Notre, Temps, Qt, Reference, Temps / Reference);
    }
  });
}
