/*
 * Keeps the set given at creation and returns it through the interface the factory hands out.
 */
#include "application/sessions/DroitsApi.h"

TDroitsApi::TDroitsApi(const TypeEnsemble<String>& ADroits) : FDroits(ADroits) {}

IRef<IDroitsApi> TDroitsApi::CreerDroitsApi(const TypeEnsemble<String>& ADroits) { return Creer<TDroitsApi>(ADroits); }

TypeEnsemble<String> TDroitsApi::GetDroitsApi() { return FDroits; }
