#pragma once
// Progress indicators over a progress-window factory, local or on the other side of a channel: each
// indicator keeps its own value, bounds and options, forwards changes to the factory under its GUID, and
// sends values between the bounds at most every 250 ms. No lock: an indicator stays on its owner's thread.

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/ZvPatience.h"

class TProgressionFabriqueAsync final : public TImplemente<TObjetInterfacable, IProgression> {
  NORVIK_CLASSE(TProgressionFabriqueAsync, TObjetInterfacable);

  // Minimum 0, maximum 100, value 0; without the local interface the user cannot interrupt. The window is
  // made at once and released with the last reference.
  TProgressionFabriqueAsync(const IRef<IFabriqueProgressionAsync>& AFabrique, TZvPatienceOptions AOptions,
                            const String& ATitre);

  bool Interrompu() override;
  void NettoyerInterruption() override;
  void SetChangeTitre(const String& ATexte) override;
  void SetTexteInfo(const String& ATexte) override;
  Integer GetValeur() override { return FValeur; }
  // Kept within the bounds; a bound is sent at once, another value at most every 250 ms.
  void SetValeur(Integer AValeur) override;
  Integer GetValeurMin() override;
  void SetValeurMin(Integer AValeur) override;
  Integer GetValeurMax() override;
  void SetValeurMax(Integer AValeur) override;
  // Backwards with ZVPODecroissant.
  void Avancer(Integer APas) override;
  TZvPatienceOptions GetOptions() override { return FOptions; }
  void SetOptions(TZvPatienceOptions AOptions) override;
  bool EstAffiche() override { return FAffiche; }
  // An empty rectangle without the local interface.
  QRect GetScreenRect() override;
  void Afficher() override;
  void Masquer() override;

protected:
  ~TProgressionFabriqueAsync() override;

private:
  static constexpr Int64 DelaiEntreValeursMs = 250;

  TZvPatienceOptions OptionsPossibles(TZvPatienceOptions AOptions) const;
  bool Infinie() const { return FOptions.Contient(TZvPatienceOption::ZVPOInfinie); }

  const TGUID FIdentifiant;
  const IRef<IFabriqueProgressionAsync> FFabrique;
  IRef<IFabriqueProgressionAsyncLocale> FFabriqueLocale;
  Int64 FProchainEnvoi = 0;
  Integer FValeur = 0;
  Integer FDerniereValeurEnvoyee = 0;
  Integer FValeurMin = 0;
  Integer FValeurMax = 100;
  TZvPatienceOptions FOptions;
  bool FAffiche = false;
};

class TFabriqueProgression final : public TImplemente<TObjetInterfacable, IFabriqueProgression> {
  NORVIK_CLASSE(TFabriqueProgression, TObjetInterfacable);

  explicit TFabriqueProgression(const IRef<IFabriqueProgressionAsync>& AFabrique)
      : TImplemente(true), FFabrique(AFabrique) {}

  IRef<IFabriqueProgressionAsync> GetFabriqueAsync() override { return FFabrique; }
  IRef<IProgression> CreerProgression(TZvPatienceOptions AOptions, const String& ATitre) override;

protected:
  ~TFabriqueProgression() override = default;

private:
  const IRef<IFabriqueProgressionAsync> FFabrique;
};

IRef<IFabriqueProgression> CreerFabriqueProgression(const IRef<IFabriqueProgressionAsync>& AFabrique);
