/*
 * Each callback of the client is packed into a parameter object with its own copies, queued by the
 * proxy, then replayed on the owner's callback. Supply runs one batch ahead: taking the waiting
 * mails queues the request whose replay brings the next ones. The first batch must be given
 * through Approvisionner before the client first asks, since an empty take queues no request.
 */
#include "messagerie/smtp/ThreadClientSmtp.h"

namespace {

TypeCourriersSmtp Dupliquer(const TypeCourriersSmtp& ACourriers) {
  TypeCourriersSmtp Copies;
  Copies.reserve(ACourriers.size());
  for (const TypeCourrierSmtp& Courrier : ACourriers)
    Copies.append(Courrier.Dupliquer());
  return Copies;
}

// A text that shares no buffer with the thread that made it.
String Copie(const String& ATexte) { return String(ATexte.constData(), ATexte.size()); }

class TParamDemanderApprovisionement final : public TParamThreadClientSmtp {
  NORVIK_CLASSE(TParamDemanderApprovisionement, TParamThreadClientSmtp);
  explicit TParamDemanderApprovisionement(TThreadClientSmtp& AThread) : FThread(AThread) {}
  void InvoquerCallBack(const IRef<ICallBackClientSmtp>& ACallBack) override { FThread.Approvisionner(ACallBack); }

private:
  // A reference, not a copy: unlike the other reports, this one must be served while the thread
  // object still exists.
  TThreadClientSmtp& FThread;
};

class TParamTraiterTrace final : public TParamThreadClientSmtp {
  NORVIK_CLASSE(TParamTraiterTrace, TParamThreadClientSmtp);
  explicit TParamTraiterTrace(const String& ATrace) : FTrace(Copie(ATrace)) {}
  void InvoquerCallBack(const IRef<ICallBackClientSmtp>& ACallBack) override { ACallBack->TraiterTrace(FTrace); }

private:
  const String FTrace;
};

class TParamTraiterErreur final : public TParamThreadClientSmtp {
  NORVIK_CLASSE(TParamTraiterErreur, TParamThreadClientSmtp);
  explicit TParamTraiterErreur(const String& AErreur) : FErreur(Copie(AErreur)) {}
  void InvoquerCallBack(const IRef<ICallBackClientSmtp>& ACallBack) override { ACallBack->TraiterErreur(FErreur); }

private:
  const String FErreur;
};

class TParamTraiterEchecCourrierEnvoye final : public TParamThreadClientSmtp {
  NORVIK_CLASSE(TParamTraiterEchecCourrierEnvoye, TParamThreadClientSmtp);
  TParamTraiterEchecCourrierEnvoye(const String& AErreur, const TypeCourrierSmtp& ACourrier)
      : FErreur(Copie(AErreur)), FCourrier(ACourrier.Dupliquer()) {}
  void InvoquerCallBack(const IRef<ICallBackClientSmtp>& ACallBack) override {
    ACallBack->TraiterEchecCourrierEnvoye(FErreur, FCourrier);
  }

private:
  const String FErreur;
  const TypeCourrierSmtp FCourrier;
};

class TParamTraiterSuccesCourrierEnvoye final : public TParamThreadClientSmtp {
  NORVIK_CLASSE(TParamTraiterSuccesCourrierEnvoye, TParamThreadClientSmtp);
  explicit TParamTraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) : FCourrier(ACourrier.Dupliquer()) {}
  void InvoquerCallBack(const IRef<ICallBackClientSmtp>& ACallBack) override {
    ACallBack->TraiterSuccesCourrierEnvoye(FCourrier);
  }

private:
  const TypeCourrierSmtp FCourrier;
};

}  // namespace

// The client's callback, on the SMTP thread: every report is queued for the owner.
class TThreadClientSmtp::TProxyCallBackClientSmtp final : public TImplemente<TObjetInterfacable, ICallBackClientSmtp> {
  NORVIK_CLASSE(TProxyCallBackClientSmtp, TObjetInterfacable);
  explicit TProxyCallBackClientSmtp(TThreadClientSmtp& AThread) : TImplemente(true), FThread(AThread) {}

  // The owner supplies the following batch while the client sends this one; an empty answer ends the mails.
  TypeCourriersSmtp DemanderApprovisionement() override {
    // The lock is released again inside this call, which matters because Empiler takes the same
    // non-recursive mutex.
    TypeCourriersSmtp Courriers = FThread.RecupererCourriersNonSoumis();
    // With batches A and B, taking A requests B, taking B requests a third, and the empty third
    // take stops the cycle.
    if (!Courriers.isEmpty()) FThread.Empiler(new TParamDemanderApprovisionement(FThread));
    return Courriers;
  }
  void TraiterTrace(const String& ATrace) override { FThread.Empiler(new TParamTraiterTrace(ATrace)); }
  void TraiterErreur(const String& AErreur) override { FThread.Empiler(new TParamTraiterErreur(AErreur)); }
  void TraiterEchecCourrierEnvoye(const String& AErreur, const TypeCourrierSmtp& ACourrier) override {
    FThread.Empiler(new TParamTraiterEchecCourrierEnvoye(AErreur, ACourrier));
  }
  void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override {
    FThread.Empiler(new TParamTraiterSuccesCourrierEnvoye(ACourrier));
  }

private:
  TThreadClientSmtp& FThread;

protected:
  ~TProxyCallBackClientSmtp() override = default;
};

// FClientSmtp is initialised before the mutex and the queue, so the proxy only stores the
// reference here.
TThreadClientSmtp::TThreadClientSmtp(const IRef<IReveilThread>& AReveilThreadControle,
                                     const TypeConfigSmtp& AConfigSmtp)
    : TZvThread(AReveilThreadControle, false),
      FClientSmtp(new TClientSmtp(AConfigSmtp.Dupliquer(), Creer<TProxyCallBackClientSmtp>(*this), false)) {}

TThreadClientSmtp::~TThreadClientSmtp() {
  // Execute uses the client until the thread ends, so the wait comes first. The client and its
  // proxy then go explicitly, before the queue and mutex they report to; member order alone would
  // destroy them last.
  WaitFor();
  FClientSmtp = nullptr;
}

void TThreadClientSmtp::Execute() { FClientSmtp->EnvoyerTout(); }

void TThreadClientSmtp::DoTerminate() {
  TZvThread::DoTerminate();
  // Unconditional, unlike the wake in Empiler: the owner may already have emptied the queue and
  // would otherwise hear nothing of the end.
  ReveillerControleur();
}

void TThreadClientSmtp::Approvisionner(const IRef<ICallBackClientSmtp>& ACallBack) {
  const TypeCourriersSmtp Courriers = ACallBack->DemanderApprovisionement();
  if (Courriers.isEmpty()) return;
  // Duplicated before locking, so the SMTP thread can wait only for the append. Batches not yet
  // taken stay ahead of this one.
  TypeCourriersSmtp Copies = Dupliquer(Courriers);
  const std::lock_guard Verrou(FSectionCritique);
  FCourriers.append(std::move(Copies));
}

void TThreadClientSmtp::RecupererParam(TPileObjetsEmpilables& APileParam) {
  const std::lock_guard Verrou(FSectionCritique);
  // Emptying the queue re-arms the wake in Empiler, so the caller must serve everything it
  // receives: no second wake comes for these reports.
  APileParam.TransfererDepuis(FPileParam);
}

void TThreadClientSmtp::DemanderInterruption(const String& ARaison) {
  // The flag is neither atomic nor locked, so calls belong on one thread. Later reasons are
  // dropped.
  if (FInterruptionDemandee) return;
  FInterruptionDemandee = true;
  FClientSmtp->DemanderInterruption(ARaison);
}

TypeCourriersSmtp TThreadClientSmtp::RecupererCourriersNonSoumis() {
  const std::lock_guard Verrou(FSectionCritique);
  // The exchange empties the list under the lock, so a mail goes to one taker only, the client or
  // the owner.
  return std::exchange(FCourriers, {});
}

void TThreadClientSmtp::Empiler(TParamThreadClientSmtp* AParam) {
  bool EtaitVide = false;
  {
    const std::lock_guard Verrou(FSectionCritique);
    // Tested under the same lock as the push; otherwise the owner could empty the queue in between
    // and the new report would wait without a wake. Three reports queued before a collection give
    // one wake, and the next after it gives another.
    EtaitVide = FPileParam.EstVide();
    FPileParam.Empiler(AParam);
  }
  if (EtaitVide) ReveillerControleur();
}
