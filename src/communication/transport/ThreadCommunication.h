#pragma once
// The thread of one communication service: it runs the sequencer of the attach point until no channel is
// open and no opening pending, and takes the owner's commands from its closure queue, drained on the
// sequencer's loop.

#include "communication/transport/SequenceurCommunication.h"
#include "noyau/threads/FileClosures.h"
#include "noyau/threads/ZvThread.h"

#include <memory>

class TThreadCommunication final : public TZvThread {
public:
  // Created suspended; its creator starts it. AAbonne receives every report, from the thread or from the
  // caller of a command refused after the end, and must be safe from any thread and outlive the thread
  // object, as must APointDAttache; AReveilThreadService is woken when the thread ends. Raises
  // RS_AccesCanauxMultiThreads when the attach point is in use.
  TThreadCommunication(const IRef<IReveilThread>& AReveilThreadService,
                       IPointDAttacheCanauxCommunication* APointDAttache, IAbonneCommunication* AAbonne,
                       bool AEncapsulerMessagesEnModeFlux, const TypeLimitesLecture& ALimites);
  // Joins the thread.
  ~TThreadCommunication() override;

  // The commands, from any thread; the sequencer runs them in call order. A small send that the socket takes
  // at once is written by the calling thread itself (TSequenceurCommunication::EcrireDirectement), still in
  // order with the sends before and after it, unless AEcritureDirecte is false (a caller with other work
  // waiting, which the write would hold back). Once its loop has ended, a send with an exchange number
  // reports its interruption and the other commands are dropped.
  void DemanderEnvoiDonnees(THandleCanal ACanal, TBytes ADonnees, Integer AIdEchange, bool AEcritureDirecte = true);
  void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison, TypeGraviteErreurCommunication AGravite);
  void DemanderArret(bool AForcerFermeture);
  void SignalerCleCanal(THandleCanal ACanal);

protected:
  void Execute() override;

private:
  IAbonneCommunication* FAbonneCommunication;
  std::unique_ptr<TSequenceurCommunication> FSequenceur;
  TFileClosures FCommandes;
};
