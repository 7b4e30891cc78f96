#pragma once
// A wait window for the tests: shown or not, how often shown, an interruption the test sets, and, when given a
// counter, the windows alive.

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/ZvPatience.h"

class TProgressionEssai final : public TImplemente<TObjetInterfacable, IProgression> {
  NORVIK_CLASSE(TProgressionEssai, TObjetInterfacable);

public:
  // AVivantes, when given, counts this window while it lives; it must outlive the window.
  explicit TProgressionEssai(Integer* AVivantes = nullptr) : TImplemente(true), FVivantes(AVivantes) {
    if (FVivantes) ++*FVivantes;
  }

  bool Interrompu() override { return Interruption; }
  void NettoyerInterruption() override { Interruption = false; }
  void SetChangeTitre(const String&) override {}
  void SetTexteInfo(const String&) override {}
  Integer GetValeur() override { return 0; }
  void SetValeur(Integer) override {}
  Integer GetValeurMin() override { return 0; }
  void SetValeurMin(Integer) override {}
  Integer GetValeurMax() override { return 100; }
  void SetValeurMax(Integer) override {}
  void Avancer(Integer) override {}
  TZvPatienceOptions GetOptions() override { return {}; }
  void SetOptions(TZvPatienceOptions) override {}
  bool EstAffiche() override { return Affiche; }
  QRect GetScreenRect() override { return {}; }
  void Afficher() override {
    Affiche = true;
    ++NombreAffichages;
  }
  void Masquer() override { Affiche = false; }

  bool Interruption = false;
  bool Affiche = false;
  Integer NombreAffichages = 0;

protected:
  ~TProgressionEssai() override {
    if (FVivantes) --*FVivantes;
  }

private:
  Integer* const FVivantes;
};
