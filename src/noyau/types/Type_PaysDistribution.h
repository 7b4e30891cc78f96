#pragma once
// Countries where the product is distributed; the first value, FRANCE, stands for no particular country.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypePaysDistribution : Byte {
  FRANCE,
  ITALIE,
  BELGIQUE,
  SUISSE,
  PAYSBAS,
  ALLEMAGNE,
  ANGLETERRE,
  MAROC,
  CANADA,
  USA
};
BOOST_DESCRIBE_ENUM(TypePaysDistribution, FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, ALLEMAGNE, ANGLETERRE, MAROC,
                    CANADA, USA)

using TypePaysDistributions = TypeSet<TypePaysDistribution>;

// The country's two-letter code: "FR", "IT", "BE", "CH", "NL", "DE", "GB", "MA", "CA", "US".
String GetCodePaysDistribution(TypePaysDistribution APays);
// The name of the country's flag picture: "flag" and the country's two-letter code ("flagCH" for SUISSE).
String GetNomRessourceDrapeau(TypePaysDistribution APays);
// The flag is shown only for a country given on purpose, never for FRANCE.
constexpr bool EstPaysDistributionRenseigne(TypePaysDistribution APays) {
  return APays != TypePaysDistribution::FRANCE;
}
