#pragma once
// The protocol of the treatments that the HTTP client configuration thread runs: the thread calls Traiter,
// outside its lock, with a working copy of the configuration at each pass until the treatment reports done;
// the copy's changes go to the configuration after the pass. Slow work runs
// on a worker thread of the treatment's own (TThreadTraitementConfigClientsHttp), which wakes the
// configuration thread when it ends; Traiter only copies results in or out.

#include "http/configuration/Type_ConfigClientsHttp.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/CompteAtomique.h"
#include "plateforme/Thread.h"

#include <atomic>

class TThreadConfigClientsHttp;

struct ITraitementConfigClientsHttp : IInterface {
  static constexpr TGUID IID = TGUID::De("{28E1B94F-5931-4E1F-8AE1-21CB2BA15FDC}");

  // Configuration thread, outside its lock: may call the thread's operations.
  virtual void Traiter(TypeConfigClientsHttp& AConfig) = 0;
  // Any thread.
  virtual bool EstAcheve() = 0;

protected:
  ~ITraitementConfigClientsHttp() = default;
};

// The configuration thread and the waiter hold a treatment at the same time: its count is atomic. Created
// with new and held through IRef; the last release deletes it.
class TTraitementConfigClientsHttp : public TCompteAtomique<ITraitementConfigClientsHttp> {
public:
  bool EstAcheve() override { return FAcheve.load(); }

protected:
  // AReveilThread, optional: woken when the treatment is done (the wait service of its waiter).
  explicit TTraitementConfigClientsHttp(const IRef<IReveilThread>& AReveilThread) : FReveilThread(AReveilThread) {}
  ~TTraitementConfigClientsHttp() override = default;

  void SignalerAcheve();

private:
  std::atomic<bool> FAcheve{false};
  IRef<IReveilThread> FReveilThread;
};

// Base of the treatments' worker threads: its end wakes the configuration thread.
class TThreadTraitementConfigClientsHttp : public TThread {
public:
  explicit TThreadTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig) : FThreadConfig(AThreadConfig) {}

protected:
  void DoTerminate() override;

  TThreadConfigClientsHttp* FThreadConfig;
};

// Met once the treatment is done. Once the configuration thread has ended, raises the exception that ended
// it, or "Aucun message" when there was none or another waiter took it.
class TConditionFinDAttenteTraitementConfigClientsHttp final
    : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionFinDAttenteTraitementConfigClientsHttp, TObjetInterfacable);

  TConditionFinDAttenteTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                   const IRef<ITraitementConfigClientsHttp>& ATraitement)
      : TImplemente(true), FThreadConfig(AThreadConfig), FTraitement(ATraitement) {}

  bool EstAtteinte(bool AArret, bool AInactif) override;

private:
  TThreadConfigClientsHttp* FThreadConfig;
  IRef<ITraitementConfigClientsHttp> FTraitement;
};

// Hands ATraitement to the configuration thread and waits through AAttente until it is done. Raises
// RS_ArretApplication when the application stops first.
void ExecuterTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, IAttente* AAttente,
                                         const IRef<ITraitementConfigClientsHttp>& ATraitement);
