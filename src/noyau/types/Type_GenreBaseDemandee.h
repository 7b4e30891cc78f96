#pragma once
// Which database a client asks a server to open.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeGenreBaseDemandee : Byte {
  GBD_Nul,
  GBD_BasePubliee,
  GBD_BaseAnneePrecedente,
  GBD_BaseArchive,
  GBD_BaseSauvegarde,
  GBD_BaseLocaleClient,
  GBD_BaseSnapshot
};
BOOST_DESCRIBE_ENUM(TypeGenreBaseDemandee, GBD_Nul, GBD_BasePubliee, GBD_BaseAnneePrecedente, GBD_BaseArchive,
                    GBD_BaseSauvegarde, GBD_BaseLocaleClient, GBD_BaseSnapshot)
