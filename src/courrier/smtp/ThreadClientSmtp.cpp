/*
 * Carries mails and reports between the owner's thread and the thread that runs the SMTP client.
 * Approvisionner copies mails from the owner's callback into FCourriers, and the proxy takes them
 * from there when the client asks. In the other direction the proxy posts each report to
 * FRapports, and the owner's callback is reached when the owner drains that queue. The owner must
 * supply the first batch before starting the thread, because an empty answer ends the run.
 */
#include "courrier/smtp/ThreadClientSmtp.h"

namespace {

// Duplicates mail by mail: copying the list alone would leave its elements sharing data with the
// owner's.
TypeCourriersSmtp Dupliquer(const TypeCourriersSmtp& ACourriers) {
  TypeCourriersSmtp Copies;
  Copies.reserve(ACourriers.size());
  for (const TypeCourrierSmtp& Courrier : ACourriers)
    Copies.append(Courrier.Dupliquer());
  return Copies;
}

// A text that shares no buffer with the thread that made it.
String Copie(const String& ATexte) { return String(ATexte.constData(), ATexte.size()); }

}  // namespace

// The client's callback, on the SMTP thread: every report becomes a closure for the owner's thread.
class TThreadClientSmtp::TProxyCallBackClientSmtp final : public TImplemente<TObjetInterfacable, ICallBackClientSmtp> {
  NORVIK_CLASSE(TProxyCallBackClientSmtp, TObjetInterfacable);
  explicit TProxyCallBackClientSmtp(TThreadClientSmtp& AThread) : TImplemente(true), FThread(AThread) {}

  // The owner supplies the following batch while the client sends this one; an empty answer ends the mails.
  TypeCourriersSmtp DemanderApprovisionement() override {
    TypeCourriersSmtp Courriers = FThread.RecupererCourriersNonSoumis();
    if (!Courriers.isEmpty()) FThread.FRapports.Poster([&LThread = FThread] { LThread.Approvisionner(); });
    return Courriers;
  }
  void TraiterTrace(const String& ATrace) override {
    // The text is captured by value because the closure runs later, when the client's own string
    // may be gone.
    Rapporter([Trace = Copie(ATrace)](ICallBackClientSmtp& ACallBack) { ACallBack.TraiterTrace(Trace); });
  }
  void TraiterErreur(const String& AErreur) override {
    Rapporter([Erreur = Copie(AErreur)](ICallBackClientSmtp& ACallBack) { ACallBack.TraiterErreur(Erreur); });
  }
  void TraiterEchecCourrierEnvoye(const String& AErreur, const TypeCourrierSmtp& ACourrier) override {
    Rapporter([Erreur = Copie(AErreur), Courrier = ACourrier.Dupliquer()](ICallBackClientSmtp& ACallBack) {
      ACallBack.TraiterEchecCourrierEnvoye(Erreur, Courrier);
    });
  }
  void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override {
    Rapporter([Courrier = ACourrier.Dupliquer()](ICallBackClientSmtp& ACallBack) {
      ACallBack.TraiterSuccesCourrierEnvoye(Courrier);
    });
  }

protected:
  ~TProxyCallBackClientSmtp() override = default;

private:
  template <class F>
  void Rapporter(F AAppel) {
    // FCallBack is dereferenced inside the closure, hence on the thread that drains the queue; the
    // SMTP thread only posts and goes on without waiting for the owner.
    FThread.FRapports.Poster([&LThread = FThread, Appel = std::move(AAppel)] { Appel(*LThread.FCallBack); });
  }

  TThreadClientSmtp& FThread;
};

// FCallBack and FRapports are declared before FClientSmtp and so exist before the client receives
// a proxy that relies on them. Keep that order.
TThreadClientSmtp::TThreadClientSmtp(const IRef<IReveilThread>& AReveilThreadControle,
                                     const TypeConfigSmtp& AConfigSmtp, const IRef<ICallBackClientSmtp>& ACallBack)
    : TZvThread(AReveilThreadControle, false),
      FCallBack(ACallBack),
      FRapports([this] { ReveillerControleur(); }),
      FClientSmtp(new TClientSmtp(AConfigSmtp.Dupliquer(), Creer<TProxyCallBackClientSmtp>(*this), false)) {}

TThreadClientSmtp::~TThreadClientSmtp() {
  // Execute uses the client and the proxy uses the members, so nothing may be freed while the
  // thread runs.
  WaitFor();
  // Freed by hand because members die in reverse order: the mail list and its lock would otherwise
  // go before the client whose proxy refers to them.
  FClientSmtp = nullptr;
}

void TThreadClientSmtp::Execute() { FClientSmtp->EnvoyerTout(); }

void TThreadClientSmtp::DoTerminate() {
  TZvThread::DoTerminate();
  ReveillerControleur();
}

void TThreadClientSmtp::Approvisionner() {
  // The owner's callback and the duplication both run before the lock is taken, so the SMTP thread
  // waits at most for one append.
  const TypeCourriersSmtp Courriers = FCallBack->DemanderApprovisionement();
  if (Courriers.isEmpty()) return;
  TypeCourriersSmtp Copies = Dupliquer(Courriers);
  const std::lock_guard Verrou(FSectionCritique);
  FCourriers.append(std::move(Copies));
}

void TThreadClientSmtp::DemanderInterruption(const String& ARaison) {
  if (FInterruptionDemandee) return;
  // Set before the call, so the first reason stands: the request that TMethodeSmtpAsync makes on
  // its way out does nothing after an earlier interruption.
  FInterruptionDemandee = true;
  FClientSmtp->DemanderInterruption(ARaison);
}

TypeCourriersSmtp TThreadClientSmtp::RecupererCourriersNonSoumis() {
  const std::lock_guard Verrou(FSectionCritique);
  return std::exchange(FCourriers, {});
}
