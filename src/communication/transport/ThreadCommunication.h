#pragma once
// The thread of one communication service: it runs the sequencer of the attach point until no channel is
// open and no opening pending, and takes the owner's commands from a queue guarded by one lock.

#include "communication/transport/PileActionsSequenceurCommunication.h"
#include "communication/transport/SequenceurCommunication.h"
#include "noyau/threads/ZvThread.h"

#include <memory>
#include <mutex>

class TThreadCommunication final : public TZvThread {
public:
  // Created suspended; its creator starts it. AAbonne receives every report and must outlive the thread
  // object, as must APointDAttache; AReveilThreadService is woken when the thread ends. Raises
  // RS_AccesCanauxMultiThreads when the attach point is in use.
  TThreadCommunication(const IRef<IReveilThread>& AReveilThreadService,
                       IPointDAttacheCanauxCommunication* APointDAttache, IAbonneCommunication* AAbonne,
                       bool AEncapsulerMessagesEnModeFlux, const TypeLimitesLecture& ALimites);
  // After the end of the thread: the commands never run are cancelled towards the subscriber.
  ~TThreadCommunication() override;

  TProxySequenceurCommunication& ProxySequenceur() { return FProxySequenceur; }

protected:
  void Execute() override;

private:
  void Empiler(TActionSequenceurCommunication* AAction);
  void TraiterActions();

  IAbonneCommunication* FAbonneCommunication;
  std::unique_ptr<TSequenceurCommunication> FSequenceur;
  std::mutex FSectionCritique;
  TPileObjetsEmpilables FPileInterne;
  TPileObjetsEmpilables FPileExterne;
  TProxySequenceurCommunication FProxySequenceur;
};
