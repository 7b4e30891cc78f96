#pragma once
// Where a connected user stands with the server's authorisation: allowed (to modify, with restrictions, or
// to consult), waiting for one of the requests, or refused.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeStatutConnexion : Byte {
  AutoriseModif,
  AutoriseModifRestreinte,
  AutoriseConsult,
  DemandeModif,
  DemandeModifRestreinte,
  DemandeConsult,
  NonAutorise,
  DemandeInvite,
  DemandeAdmin,
  DemandeAutomatique
};
BOOST_DESCRIBE_ENUM(TypeStatutConnexion, AutoriseModif, AutoriseModifRestreinte, AutoriseConsult, DemandeModif,
                    DemandeModifRestreinte, DemandeConsult, NonAutorise, DemandeInvite, DemandeAdmin,
                    DemandeAutomatique)
