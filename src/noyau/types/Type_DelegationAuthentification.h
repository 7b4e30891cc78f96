#pragma once
// The protocols to which a server may delegate the authentication of its users.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeDelegationAuthentification : Byte { daAucune, daCAS, daWsFed, daEduConnect, daSAML, daOidc };
BOOST_DESCRIBE_ENUM(TypeDelegationAuthentification, daAucune, daCAS, daWsFed, daEduConnect, daSAML, daOidc)
