#pragma once
// A claim of an identity token: its URI and what it means.

#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeClaim {
  String Uri;
  String Description;
};
BOOST_DESCRIBE_STRUCT(TypeClaim, (), (Uri, Description))
