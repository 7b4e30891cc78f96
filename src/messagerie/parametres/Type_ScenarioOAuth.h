#pragma once
// The OAuth2 grant that obtains the SMTP tokens.

#include "plateforme/Types.h"

enum class TypeScenarioOAuth { soaCodeGrant, soaDeviceGrant };

// "CodeGrant", "DeviceGrant": the text the storages write.
String ScenarioOAuthVersTexte(TypeScenarioOAuth AScenario);
// Exact, case-sensitive comparison; false, AScenario unchanged, for any other text.
bool LireScenarioOAuth(const String& ATexte, TypeScenarioOAuth& AScenario);
