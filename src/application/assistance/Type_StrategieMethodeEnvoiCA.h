#pragma once
// How a support request chooses its way of sending: the application's choice, always the contact web
// service, or the user's choice kept in the registry.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeStrategieMethodeEnvoiCA : Byte { SME_Applicative, SME_ForcerEnvoiHttp, SME_PermettreChoix };
BOOST_DESCRIBE_ENUM(TypeStrategieMethodeEnvoiCA, SME_Applicative, SME_ForcerEnvoiHttp, SME_PermettreChoix)
