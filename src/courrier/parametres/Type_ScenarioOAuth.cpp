/*
 * Converts the OAuth2 scenario to and from its stored text; both functions must use the same two
 * literals for saved settings to read back.
 */
#include "courrier/parametres/Type_ScenarioOAuth.h"

String ScenarioOAuthVersTexte(TypeScenarioOAuth AScenario) {
  return AScenario == TypeScenarioOAuth::soaCodeGrant ? u"CodeGrant"_s : u"DeviceGrant"_s;
}

bool LireScenarioOAuth(const String& ATexte, TypeScenarioOAuth& AScenario) {
  if (ATexte == u"CodeGrant"_s) {
    AScenario = TypeScenarioOAuth::soaCodeGrant;
  } else if (ATexte == u"DeviceGrant"_s) {
    AScenario = TypeScenarioOAuth::soaDeviceGrant;
  } else {
    return false;
  }
  return true;
}
