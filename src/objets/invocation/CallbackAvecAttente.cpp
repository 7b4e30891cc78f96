/*
 * Records the outcome of an operation and blocks its caller until there is one. The signals fill
 * the outcome fields; Attendre sets the deadline and gives this object to the wait service as the
 * condition to test. That test turns a stop, an interruption or a passed deadline into a signalled
 * failure, so Attendre has one failure path.
 */
#include "objets/invocation/CallbackAvecAttente.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"

namespace {

// A short operation never shows its progress window.
constexpr Int64 CDelaiAffichageProgression = 2000;
// The deadline and the progress window are checked even when nothing wakes the wait.
constexpr Int64 CDelaiMaxAvantVerification = 500;

}  // namespace

void TStatutOperation::SignalerSucces() {
  FSucces = true;
  FEchec = false;
  FFait = true;
  FErreur.clear();
}

void TStatutOperation::SignalerCodeEchec(Cardinal ACode, const String& AErreur) {
  FSucces = false;
  FEchec = true;
  FFait = true;
  FErreur = AErreur;
  FCodeErreur = ACode;
}

void TStatutOperation::SignalerEchecAppel(bool, const String& AMessage) {
  if (!FFait) SignalerCodeEchec(2, AMessage);
}

void TCallbackAvecAttente::Attendre(IAttente* AAttente, const IRef<IProgression>& AProgression, Integer ATimeOutMsec) {
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  FEcheance = Maintenant + ATimeOutMsec;
  FMomentAffichage = Maintenant + CDelaiAffichageProgression;
  FProgression = AProgression;
  // The exchange empties the field before hiding the window, and this also runs when the wait
  // throws.
  const TALaSortie Masquer([this] {
    if (const IRef<IProgression> Progression = std::exchange(FProgression, nullptr)) Progression->Masquer();
  });
  AAttente->Attendre(static_cast<IConditionFinDAttente*>(this), CDelaiMaxAvantVerification);
  if (FEchec) throw Exception(FErreur);
}

bool TCallbackAvecAttente::EstAtteinte(bool AArret, bool) {
  // A known outcome wins over a stop or a deadline noticed at the same check.
  if (FFait) return true;
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  if (AArret) {
    SignalerCodeEchec(3, RS_ArretApplication);
  } else if (FProgression && FProgression->Interrompu()) {
    FProgression->NettoyerInterruption();
    SignalerCodeEchec(4, RS_InterrompuParUtilisateur);
  } else if (Maintenant > FEcheance) {
    SignalerCodeEchec(5, RS_DelaiAttenteDepasse);
  } else if (FProgression && !FProgression->EstAffiche() && Maintenant >= FMomentAffichage) {
    // With a time-out of 1000 the deadline branch is taken first, so this is not reached.
    FProgression->Afficher();
  }
  return FFait;
}

IRef<ICallbackStatutOperationResult> CreerCallbackAvecAttente() { return Creer<TCallbackAvecAttente>(); }
