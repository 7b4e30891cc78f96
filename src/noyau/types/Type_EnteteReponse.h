#pragma once
// One header of an HTTP response.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeEnteteReponse {
  String Nom;
  String Valeur;
};
BOOST_DESCRIBE_STRUCT(TypeEnteteReponse, (), (Nom, Valeur))
