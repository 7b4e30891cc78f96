/*
 * Groups an address and a port, with members described for Boost.Describe; the port defaults to 0.
 */
#pragma once
// Where a server listens.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeParametresConnexion {
  String AdresseIp;
  Word PortTcp = 0;
};
BOOST_DESCRIBE_STRUCT(TypeParametresConnexion, (), (AdresseIp, PortTcp))
