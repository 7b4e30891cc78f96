#pragma once
// Where a deployment of the maker's services stands: production, pre-production or development.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeEnvironnementDeploiement : Byte { ED_Production, ED_PreProduction, ED_Developpement };
BOOST_DESCRIBE_ENUM(TypeEnvironnementDeploiement, ED_Production, ED_PreProduction, ED_Developpement)
