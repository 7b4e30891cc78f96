#pragma once
// Which assignments a grade computation takes into account.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeChoixNotation : Byte { TousLesDevoirs, AnneeComplete, NotationParDefaut, EntreDates, ParPeriode };
BOOST_DESCRIBE_ENUM(TypeChoixNotation, TousLesDevoirs, AnneeComplete, NotationParDefaut, EntreDates, ParPeriode)
