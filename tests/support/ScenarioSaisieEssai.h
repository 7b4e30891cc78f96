#pragma once
// The user's part in the in-place entries that a test opens: each step runs once the open entry waits for the
// user, one step per wait, in order. An entry left open with no step to play is reported and cancelled after a
// while, so that a test cannot hang on it.

#include "graphisme/fondation/I_Saisies.h"
#include "vcl/controles/StdCtrls.h"

#include "support/SaisieEssai.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <vector>

// The line editor of the entry open over AHote, nil when none is.
inline QLineEdit* EditeurSaisieOuverte(const QObject& AHote) {
  auto* const Champ = ControleEnfant<TCustomEdit>(AHote);
  return Champ ? Champ->findChild<QLineEdit*>() : nullptr;
}

class TScenarioSaisiesEssai {
public:
  using TEtape = std::function<void()>;

  TScenarioSaisiesEssai() {
    QObject::connect(&FMinuterie, &QTimer::timeout, [this] { Avancer(); });
    FMinuterie.start(1);
  }
  TScenarioSaisiesEssai(const TScenarioSaisiesEssai&) = delete;
  TScenarioSaisiesEssai& operator=(const TScenarioSaisiesEssai&) = delete;

  // The steps to run during the next entries.
  void Jouer(std::vector<TEtape> AEtapes) {
    FEtapes = std::move(AEtapes);
    FProchaine = 0;
  }
  bool Joue() const { return FProchaine == FEtapes.size(); }
  // For a test that measures the idle wait: no more polling.
  void Arreter() { FMinuterie.stop(); }

private:
  void Avancer() {
    if (!TSingletonGestionSaisies::EstEnSaisie() || TSingletonGestionSaisies::GetEtatSaisie() != TEtatSaisie::esInit) {
      FTours = 0;
      return;
    }
    if (FProchaine < FEtapes.size()) {
      FEtapes[FProchaine++]();
      return;
    }
    if (++FTours > 2000) {
      ADD_FAILURE() << "saisie restée ouverte";
      TSingletonGestionSaisies::SortirSiEnSaisie(true);
    }
  }

  QTimer FMinuterie;
  std::vector<TEtape> FEtapes;
  std::size_t FProchaine = 0;
  int FTours = 0;
};
