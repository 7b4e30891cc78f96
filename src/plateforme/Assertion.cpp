/*
 * Holds the process-wide assertion handler in an atomic pointer that cannot become null: it starts
 * as the standard handler, and setting nil stores that one again, so EchecAssertion calls what it
 * loads without a test.
 */
#include "plateforme/Assertion.h"

#include <atomic>

namespace {

std::atomic<TGestionnaireAssertion> Gestionnaire{&GestionnaireAssertionStandard};

}  // namespace

void GestionnaireAssertionStandard(const QString& AMessage, const char* AFichier, Integer ALigne) {
  throw EAssertionFailed(SAssertError, {AMessage, QString::fromUtf8(AFichier), ALigne});
}

TGestionnaireAssertion GetGestionnaireAssertion() { return Gestionnaire.load(); }

TGestionnaireAssertion SetGestionnaireAssertion(TGestionnaireAssertion AGestionnaire) {
  return Gestionnaire.exchange(AGestionnaire ? AGestionnaire : &GestionnaireAssertionStandard);
}

void EchecAssertion(const QString& AMessage, const char* AFichier, Integer ALigne) {
  Gestionnaire.load()(AMessage, AFichier, ALigne);
}
