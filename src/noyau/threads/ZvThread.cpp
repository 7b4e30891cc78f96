#include "noyau/threads/ZvThread.h"

#include "plateforme/ChaineRessource.h"
#include "plateforme/Verification.h"

namespace {

inline constexpr TChaineRessource RS_AucunMessage{u"Aucun message", u"RS_AucunMessage"};

}  // namespace

TZvThread::TZvThread(const IRef<IReveilThread>& AReveilThreadControle, bool AAvecInitialisation)
    : FReveilThreadControle(AReveilThreadControle), FAvecInitialisation(AAvecInitialisation) {}

void TZvThread::ReveillerControleur() {
  if (FReveilThreadControle)
    FReveilThreadControle->Reveiller(this);
  else
    TThread::ReveillerControleur();
}

void TZvThread::SignalerFinInitialisation() {
  {
    const std::lock_guard Verrou(FVerrou);
    FInitialisationSignalee = true;
  }
  FCondition.notify_all();
}

void TZvThread::DoTerminate() {
  {
    const std::lock_guard Verrou(FVerrou);
    FTermine = true;
  }
  FCondition.notify_all();
}

void TZvThread::AttendreFinInitialisation() {
  // A thread created without initialisation never signals: asking is a bug of its creator.
  NORVIK_VERIFIER(FAvecInitialisation);
  {
    std::unique_lock Verrou(FVerrou);
    FCondition.wait(Verrou, [this] { return FInitialisationSignalee || FTermine; });
    if (FInitialisationSignalee) return;
  }
  if (const std::unique_ptr<Exception> LException = PrendreExceptionFatale()) LException->Relancer();
  throw Exception(RS_AucunMessage);
}
