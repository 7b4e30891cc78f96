#pragma once
// Whether a database goes along with a document, and how it is chosen.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeOptionBaseJointe : Byte { objSansBaseJointe, objBaseJointeAChoisir, objBaseJointeEnMemoire };
BOOST_DESCRIBE_ENUM(TypeOptionBaseJointe, objSansBaseJointe, objBaseJointeAChoisir, objBaseJointeEnMemoire)
