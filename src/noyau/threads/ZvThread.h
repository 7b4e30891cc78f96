#pragma once
// Base of the system's worker threads: wakes the thread that controls it rather than the main thread, and
// lets its creator wait until it has finished its initialisation.

#include "noyau/threads/I_ReveilThread.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Thread.h"

#include <condition_variable>
#include <mutex>

// The error of a thread that ended without an exception of its own where one was expected.
inline constexpr TChaineRessource RS_AucunMessage{u"Aucun message", u"RS_AucunMessage"};

class TZvThread : public TThread {
public:
  // Created suspended. With AAvecInitialisation, the thread signals its readiness with
  // SignalerFinInitialisation and its creator may wait for it.
  TZvThread(const IRef<IReveilThread>& AReveilThreadControle, bool AAvecInitialisation);

  // Calls Reveiller of the controlling object when there is one, else the main-thread handler.
  void ReveillerControleur() override;

  // Called by the thread itself, once ready.
  void SignalerFinInitialisation();
  // Called by the creator after Start: returns once the thread has signalled, even if it has ended since.
  // When the thread ends first, raises its fatal exception (taken over from the thread), or Exception
  // "Aucun message" when it ended without one. Only for a thread created with initialisation.
  void AttendreFinInitialisation();

protected:
  void DoTerminate() override;

private:
  IRef<IReveilThread> FReveilThreadControle;
  const bool FAvecInitialisation;
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FInitialisationSignalee = false;
  bool FTermine = false;
};
