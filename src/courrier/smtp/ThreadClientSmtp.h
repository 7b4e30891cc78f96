#pragma once
// TThreadClientSmtp runs one TClientSmtp on a thread of its own, so that the thread that owns the mails never
// blocks on the SMTP dialogue. What the client reports becomes a closure on a queue that the owner drains on
// its own thread (ServirRapports), each making its call on the owner's ICallBackClientSmtp; mails travel the
// other way, the owner keeping the next batch ready (Approvisionner). The mails supplied are guarded by one
// lock, never held while a callback runs; texts and mails cross the threads as unshared copies.

#include "courrier/smtp/ClientSmtp.h"
#include "noyau/threads/FileClosures.h"
#include "noyau/threads/ZvThread.h"
#include "plateforme/Possession.h"

#include <mutex>

class TThreadClientSmtp final : public TZvThread {
public:
  // Created suspended, AReveilThreadControle woken whenever reports wait. ACallBack, the owner's, is only
  // called on the owner's thread. The client is created over a copy of AConfigSmtp, not in discovery mode;
  // its exceptions (incomplete settings, name resolution) leave here.
  TThreadClientSmtp(const IRef<IReveilThread>& AReveilThreadControle, const TypeConfigSmtp& AConfigSmtp,
                    const IRef<ICallBackClientSmtp>& ACallBack);
  // After the end of the thread; the reports never served are dropped.
  ~TThreadClientSmtp() override;

  // Owner's thread: copies of the mails that the owner's callback supplies join those waiting for the client.
  void Approvisionner();
  // Owner's thread: serves every waiting report, in order.
  void ServirRapports() { FRapports.Traiter(); }
  // The first call only reaches the client.
  void DemanderInterruption(const String& ARaison);
  // The mails supplied and not yet taken by the client; none are left.
  TypeCourriersSmtp RecupererCourriersNonSoumis();

protected:
  void Execute() override;
  // The owner learns the end at once, not at its next periodic check.
  void DoTerminate() override;

private:
  class TProxyCallBackClientSmtp;

  IRef<ICallBackClientSmtp> FCallBack;
  TFileClosures FRapports;
  TPossede<TClientSmtp> FClientSmtp;
  std::mutex FSectionCritique;
  TypeCourriersSmtp FCourriers;
  bool FInterruptionDemandee = false;
};
