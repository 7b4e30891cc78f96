#pragma once
// The connections forbidden between kinds of programs, one bit per forbidden pair.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeParametreInterdictionApplication {
  Cardinal FValeur = 0;
};
BOOST_DESCRIBE_STRUCT(TypeParametreInterdictionApplication, (), (FValeur))
