#pragma once
// An element of a list exchanged in JSON.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeElementJSON {
  Cardinal Numero = 0;
  Cardinal OrdGenreTable = 0;
  String Libelle;
  Integer Genre = 0;
  Integer Position = 0;
};
BOOST_DESCRIBE_STRUCT(TypeElementJSON, (), (Numero, OrdGenreTable, Libelle, Genre, Position))
