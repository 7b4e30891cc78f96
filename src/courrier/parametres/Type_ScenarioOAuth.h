#pragma once
// The text form of the OAuth2 grant that obtains the SMTP tokens, as the storages write it.

#include "noyau/types/Type_ScenarioOAuth.h"

// "CodeGrant", "DeviceGrant": the text the storages write.
String ScenarioOAuthVersTexte(TypeScenarioOAuth AScenario);
// Exact, case-sensitive comparison; false, AScenario unchanged, for any other text.
bool LireScenarioOAuth(const String& ATexte, TypeScenarioOAuth& AScenario);
