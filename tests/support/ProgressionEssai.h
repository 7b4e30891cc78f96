#pragma once
// A wait window for the tests: shown or not, how often shown, its last title, an interruption the test sets,
// and, when given a counter, the windows alive. Its factory keeps every window it made, with its first title.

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
  void SetChangeTitre(const String& ATexte) override { Titre = ATexte; }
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
  String Titre;
  Integer NombreAffichages = 0;

protected:
  ~TProgressionEssai() override {
    if (FVivantes) --*FVivantes;
  }

private:
  Integer* const FVivantes;
};

class TFabriqueProgressionEssai final : public TImplemente<TObjetInterfacable, IFabriqueProgression> {
  NORVIK_CLASSE(TFabriqueProgressionEssai, TObjetInterfacable);

public:
  TFabriqueProgressionEssai() : TImplemente(true) {}

  IRef<IFabriqueProgressionAsync> GetFabriqueAsync() override { return nullptr; }
  IRef<IProgression> CreerProgression(TZvPatienceOptions, const String& ATitre) override {
    Fenetres.append(Creer<TProgressionEssai>());
    Fenetres.last()->Titre = ATitre;
    return IRef<IProgression>(Fenetres.last());
  }

  QList<IRef<TProgressionEssai>> Fenetres;

protected:
  ~TFabriqueProgressionEssai() override = default;
};
