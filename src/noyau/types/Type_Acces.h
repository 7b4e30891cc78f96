#pragma once
// Access to a piece of data: none, read-write, read-only.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeAcces : Byte { Nul, Modification, Consultation };
BOOST_DESCRIBE_ENUM(TypeAcces, Nul, Modification, Consultation)
