#pragma once
// Countries where the product is distributed; the first value, FRANCE, stands for no particular country.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypePaysDistribution : Byte {
  FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, ALLEMAGNE, ANGLETERRE, MAROC, CANADA, USA
};
BOOST_DESCRIBE_ENUM(TypePaysDistribution,
                    FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, ALLEMAGNE, ANGLETERRE, MAROC, CANADA, USA)

using TypePaysDistributions = TypeSet<TypePaysDistribution>;
