#pragma once
// The OAuth 2 grant a mail account authenticates with.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeScenarioOAuth : Byte { soaCodeGrant, soaDeviceGrant };
BOOST_DESCRIBE_ENUM(TypeScenarioOAuth, soaCodeGrant, soaDeviceGrant)
