#pragma once
// How the versions of two programs that meet over the network fit together.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeCompatibiliteApplications : Byte {
  CA_MiseAJourInutile,
  CA_MiseAJourPossible,
  CA_MiseAJourObligatoire,
  CA_InstallationMillesimeObligatoire,
  CA_VersionsCompatibles,
  CA_VersionsIncompatibles,
  CA_ApplicationsIncompatibles
};
BOOST_DESCRIBE_ENUM(TypeCompatibiliteApplications, CA_MiseAJourInutile, CA_MiseAJourPossible, CA_MiseAJourObligatoire,
                    CA_InstallationMillesimeObligatoire, CA_VersionsCompatibles, CA_VersionsIncompatibles,
                    CA_ApplicationsIncompatibles)
