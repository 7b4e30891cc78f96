#pragma once
// One header of an HTTP response.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeEnteteReponse {
  String Nom;
  // Empty when the answer lacks the header.
  String Valeur;

  friend bool operator==(const TypeEnteteReponse&, const TypeEnteteReponse&) = default;
};
BOOST_DESCRIBE_STRUCT(TypeEnteteReponse, (), (Nom, Valeur))
