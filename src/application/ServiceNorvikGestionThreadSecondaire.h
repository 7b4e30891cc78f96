#pragma once
// Base of the services that run one long blocking job on a secondary thread and take its result at idle
// time on the main thread. The subclass creates and starts the thread, hands it over (SetThread) and calls
// InscrireServiceIdle; the next idle run after the thread's end takes the service off the idle services,
// calls SurFinThread, frees the thread, then calls ApresFinThread.
// Main thread only; the job's thread never touches the service.

#include "application/ServicesApplication.h"
#include "noyau/threads/ZvThread.h"

#include <memory>

inline constexpr TChaineRessource RS_ThreadSecondaireDejaEnCours_S{
    u"Erreur interne : le service %s a déjà un traitement en cours sur un thread secondaire.",
    u"RS_ThreadSecondaireDejaEnCours_S"};

// The job's thread: wakes the main thread once finished, so that the end is noticed at the next idle run
// rather than at the next unrelated message.
class TThreadTraitementLongBloquant : public TZvThread {
public:
  TThreadTraitementLongBloquant() : TZvThread(nullptr, false) {}

protected:
  void DoTerminate() override;
};

class TServiceTraitementLongBloquantThreadSecondaire : public TImplemente<TObjetInterfacable, IServiceNorvik> {
  NORVIK_CLASSE(TServiceTraitementLongBloquantThreadSecondaire, TObjetInterfacable);

  // Active while there is a thread.
  bool EstActif() override { return FThread != nullptr; }
  // False waits for the running thread to end and frees it; SurFinThread is not called. True does nothing.
  void SetActif(bool AActif) override;
  // Always true.
  bool Executer() override;
  bool DebuterExecution() override;
  void TerminerExecution() override { --FCompteurReentrance; }

protected:
  explicit TServiceTraitementLongBloquantThreadSecondaire(bool ALibererAutomatiquement)
      : TImplemente(ALibererAutomatiquement) {}
  // Waits for the thread, if any, and frees it.
  ~TServiceTraitementLongBloquantThreadSecondaire() override;

  // Takes over a started thread. While the service has one, waits for AThread to end, frees it and raises
  // RS_ThreadSecondaireDejaEnCours_S.
  void SetThread(std::unique_ptr<TThreadTraitementLongBloquant> AThread);
  // Registers the service at idle time, active; raises RS_ArretApplicationEnCours when idle time is stopping.
  void InscrireServiceIdle();

  // The thread has finished: take its results (and its fatal exception, which stays on it until taken).
  // The thread is freed right after, also when this raises.
  virtual void SurFinThread(TThreadTraitementLongBloquant& AThread) = 0;
  // Called once the thread has been freed; not after a SurFinThread that raised.
  virtual void ApresFinThread() {}

private:
  void LibererThread();

  std::unique_ptr<TThreadTraitementLongBloquant> FThread;
  Integer FCompteurReentrance = 0;
};
