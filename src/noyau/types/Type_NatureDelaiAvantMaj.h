#pragma once
// How long before a scheduled update its announcement comes.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeNatureDelaiAvantMaj : Byte { ndmDelaiLong, ndmDelaiCourt };
BOOST_DESCRIBE_ENUM(TypeNatureDelaiAvantMaj, ndmDelaiLong, ndmDelaiCourt)
