/*
 * Hands a treatment to the configuration thread and blocks the caller until it is done, with
 * wake-ups in both directions so that neither side depends on its timeout.
 */
#include "http/configuration/TraitementConfigClientsHttp.h"

#include "http/configuration/ThreadConfigClientsHttp.h"
#include "noyau/threads/ZvThread.h"

// Waits re-test their condition at least this often.
constexpr Int64 DelaiMaxVerificationTraitementMs = 500;

void TTraitementConfigClientsHttp::SignalerAcheve() {
  // Set before the wake-up, so that the waiter finds it true when it tests again.
  FAcheve = true;
  if (FReveilThread) FReveilThread->Reveiller(nullptr);
}

void TThreadTraitementConfigClientsHttp::DoTerminate() { FThreadConfig->SignalerEvenement(); }

bool TConditionFinDAttenteTraitementConfigClientsHttp::EstAtteinte(bool AArret, bool) {
  // Tested first: an ended thread runs no more treatments, and the wait could otherwise go on
  // forever.
  if (FThreadConfig->Finished()) {
    if (const std::unique_ptr<Exception> Erreur = FThreadConfig->PrendreExceptionFatale()) Erreur->Relancer();
    throw Exception(RS_AucunMessage);
  }
  return AArret || FTraitement->EstAcheve();
}

void ExecuterTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, IAttente* AAttente,
                                         const IRef<ITraitementConfigClientsHttp>& ATraitement) {
  AThreadConfig->AjouterTraitement(ATraitement);
  const IRef<IConditionFinDAttente> Condition(
      Creer<TConditionFinDAttenteTraitementConfigClientsHttp>(AThreadConfig, ATraitement));
  AAttente->Attendre(Condition.Get(), DelaiMaxVerificationTraitementMs);
  if (!ATraitement->EstAcheve()) throw CreerExceptionArretApplication();
}
