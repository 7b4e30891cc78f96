#pragma once
// The columns of an event journal's list, which are also its sort keys.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeColListeEvenements : Byte { colDate, colNiveau, colCategorie, colMessage };
BOOST_DESCRIBE_ENUM(TypeColListeEvenements, colDate, colNiveau, colCategorie, colMessage)
