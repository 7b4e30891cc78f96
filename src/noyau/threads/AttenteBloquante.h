#pragma once
// The wait service of threads other than the main thread, and of console use: sleeps on an event that
// Reveiller sets, and also, while the waiting thread watches one, until a descriptor can be read (a thread
// that drives its own I/O then does it without a hop through another thread). Its reference count is
// atomic, since the workers it controls hold it from their own threads; the other counters belong to the
// waiting thread. Created with new and held through IRef.

#include "noyau/threads/I_Attente.h"
#include "plateforme/CompteAtomique.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

class TAttenteBloquante : public TCompteAtomique<IAttente, IReveilThread> {
public:
  TAttenteBloquante() = default;

  // Sets the event: a sleeping Attendre checks its condition at once, and an event set while nobody sleeps
  // ends the next sleep at once. The argument is ignored. The caller keeps the object alive for the call: a
  // waiter that has seen its condition met may release it at any time afterwards.
  void Reveiller(TThread* AThread) override;
  void ActiverReveilSurInactiviteLongue() override;
  void DesactiverReveilSurInactiviteLongue() override;
  // Any thread: from now on the waits on this object are told that their thread stops, as at the
  // application's stop, and end as their conditions then do.
  void DemanderArret();

  // Nested waits keep the smallest longest delay; the counters and that delay are restored on every way
  // out, exceptions of the condition included.
  void Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) override;
  bool EstEnAttente() override;
  void* DesactiverFenetres() override;
  void ReactiverFenetres(void* AFenetres) override;

  // The bound of the next sleep in milliseconds, 0 for none.
  Int64 DelaiSommeil() const;

  // On the waiting thread: the sleeps also end once ADescripteur can be read, -1 for none; returns the
  // descriptor watched before, to give back. False when the system refuses the means of it: the sleeps
  // then stay as they were.
  bool SurveillerDescripteur(int ADescripteur, int& AAncien);

protected:
  ~TAttenteBloquante() override;
  // Before each sleep: ADormir false goes back to checking without sleeping; AVerifierInactif true checks the
  // condition once more with the idle flag. The base sleeps and does no idle check.
  virtual void PreparerAttente(bool& ADormir, bool& AVerifierInactif);

private:
  void Dormir(Int64 ADelai);

  Integer FCompteurAttentesEnCours = 0;
  Integer FCompteurActivationsReveilSurInactiviteLongue = 0;
  Int64 FDelaiMaxAvantVerif = 0;
  std::atomic<bool> FArret{false};
  // The automatic-reset event.
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FEvenement = false;
  // While the waiting thread sleeps on FDescripteurSurveille, Reveiller writes to FReveilDescripteur (an
  // eventfd made at the first watch).
  int FDescripteurSurveille = -1;
  int FReveilDescripteur = -1;
  bool FDortSurDescripteur = false;
};
