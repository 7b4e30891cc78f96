#pragma once
// The one contract of every blocking operation: a wait service checks an end condition, sleeps, and checks
// again until the condition is met. Every end condition reports true once the application stops, but for a
// remote call flagged to keep waiting for its response.

#include "noyau/threads/I_ReveilThread.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

#include <functional>

inline constexpr TChaineRessource RS_ArretApplication{u"Arrêt de l'application en cours...", u"RS_ArretApplication"};

// The longest sleep while periodic wake-ups are requested, in milliseconds.
inline constexpr Int64 DelaiReveilSurInactiviteLongue = 60000;

struct IConditionFinDAttente : IInterface {
  static constexpr TGUID IID = TGUID::De("{3A396640-40FE-44EA-BF9E-1BBC07562A9B}");

  // AArret: the application is stopping (the condition must then report true, unless it waits for a response
  // that must not be abandoned). AInactif: the wait service
  // has done its idle work; conditions that work at idle time do it only then.
  virtual bool EstAtteinte(bool AArret, bool AInactif) = 0;

protected:
  ~IConditionFinDAttente() = default;
};

struct IAttente : IReveilThread {
  static constexpr TGUID IID = TGUID::De("{6D833844-7B19-415A-8A8E-41181CDF1B18}");

  // Returns when ACondition is met. ADelaiMaxAvantVerif (ms, 0 for none) bounds each sleep for the time of
  // this wait. Runs on the waiting thread.
  virtual void Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) = 0;
  // True while at least one Attendre runs on this object.
  virtual bool EstEnAttente() = 0;
  // Disables the application's windows for a wait and returns what ReactiverFenetres needs to enable them
  // again; nullptr where there are no windows.
  virtual void* DesactiverFenetres() = 0;
  virtual void ReactiverFenetres(void* AFenetres) = 0;

protected:
  ~IAttente() = default;
};

// Met once the monotonic clock is strictly past the instant of creation plus the delay, or once asked while
// the application stops; a met condition stays met.
class TConditionAttenteDelai final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionAttenteDelai, TObjetInterfacable);

  using THorloge = Int64 (*)();
  // AHorloge gives the instants in milliseconds; TickCountCourant unless a test gives its own.
  explicit TConditionAttenteDelai(Int64 ADelai, THorloge AHorloge = nullptr);

  bool EstAtteinte(bool AArret, bool AInactif) override;

private:
  THorloge FHorloge;
  Int64 FEcheance;
  bool FAtteinte = false;
};

// Met when AFin answers true, and when the application stops: the waits of windows, whose end is a state of
// theirs.
class TConditionFonction final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionFonction, TObjetInterfacable);

  explicit TConditionFonction(std::function<bool()> AFin) : TImplemente(true), FFin(std::move(AFin)) {}
  bool EstAtteinte(bool AArret, bool) override { return AArret || FFin(); }

private:
  std::function<bool()> FFin;
};

// Waits ADelai ms through AAttente, each sleep at most ADelaiMaxAvantVerif ms (ADelai when 0); returns at
// once for a delay of 0.
void AttendreDelai(IAttente* AAttente, Int64 ADelai, Int64 ADelaiMaxAvantVerif);

// The silent abort to raise when a wait ended only because the application is stopping.
[[nodiscard]] EAbort CreerExceptionArretApplication();
