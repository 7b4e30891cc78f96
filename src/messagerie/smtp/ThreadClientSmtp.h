#pragma once
// TThreadClientSmtp runs one TClientSmtp on a thread of its own, so that the thread that owns the mails never
// blocks on the SMTP dialogue. What the client reports becomes a queued parameter object that the owner
// serves on its own thread with its own ICallBackClientSmtp (RecupererParam, then InvoquerCallBack of each);
// mails travel the other way, the owner keeping the next batch ready (Approvisionner). The queue and the
// mails supplied are guarded by one lock, never held while a callback runs; texts and mails cross the
// threads as unshared copies.

#include "messagerie/smtp/ClientSmtp.h"
#include "noyau/modele/ObjetEmpilable.h"
#include "noyau/threads/ZvThread.h"
#include "plateforme/Possession.h"

#include <mutex>

class TThreadClientSmtp;

// A report of the client waiting for the owner's thread.
class TParamThreadClientSmtp : public TObjetEmpilable {
  NORVIK_CLASSE(TParamThreadClientSmtp, TObjetEmpilable);

  // On the owner's thread.
  virtual void InvoquerCallBack(const IRef<ICallBackClientSmtp>& ACallBack) = 0;

protected:
  ~TParamThreadClientSmtp() override = default;
};

class TThreadClientSmtp final : public TZvThread {
public:
  // Created suspended, AReveilThreadControle woken whenever reports wait. The client is created over a copy
  // of AConfigSmtp, not in discovery mode; its exceptions (incomplete settings, name resolution) leave here.
  TThreadClientSmtp(const IRef<IReveilThread>& AReveilThreadControle, const TypeConfigSmtp& AConfigSmtp);
  // After the end of the thread; frees the reports never served.
  ~TThreadClientSmtp() override;

  // Owner's thread: copies of the mails that ACallBack supplies join those waiting for the client.
  void Approvisionner(const IRef<ICallBackClientSmtp>& ACallBack);
  // Moves every waiting report, in order, to the tail of APileParam.
  void RecupererParam(TPileObjetsEmpilables& APileParam);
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

  // SMTP thread: queues the report; the first of a run wakes the owner.
  void Empiler(TParamThreadClientSmtp* AParam);

  TPossede<TClientSmtp> FClientSmtp;
  std::mutex FSectionCritique;
  TypeCourriersSmtp FCourriers;
  TPileObjetsEmpilables FPileParam;
  bool FInterruptionDemandee = false;
};
