#pragma once
// The reason given to a client that a server disconnects. Ordinals the console has no
// reason for are _Inutilise: they keep their places, since the ordinal travels.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeModeDeconnexionApplicatif : Byte {
  MDA_Aucun,
  MDA_DeconnexionParAdministrateur,
  MDA_Inutilise2,
  MDA_ArretFonctionServeur,
  MDA_AdresseIpInterditeACeTypeDeClient,
  MDA_AdresseIpBlacklistee,
  MDA_DeconnexionParAdministrateurAvantRedemarrage,
  MDA_Inutilise7,
  MDA_Inutilise8,
  MDA_ServeurNonConnecteAuControleur,
  MDA_Inutilise10,
  MDA_BaseProduitNonExposee,
  MDA_Inutilise12
};
BOOST_DESCRIBE_ENUM(TypeModeDeconnexionApplicatif, MDA_Aucun, MDA_DeconnexionParAdministrateur, MDA_Inutilise2,
                    MDA_ArretFonctionServeur, MDA_AdresseIpInterditeACeTypeDeClient, MDA_AdresseIpBlacklistee,
                    MDA_DeconnexionParAdministrateurAvantRedemarrage, MDA_Inutilise7, MDA_Inutilise8,
                    MDA_ServeurNonConnecteAuControleur, MDA_Inutilise10, MDA_BaseProduitNonExposee, MDA_Inutilise12)
