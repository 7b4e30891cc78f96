#pragma once
// The first missing or wrong item of a support request, as its check finds it.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeErreurConformiteInfos : Byte {
  TECIAucun,
  TECIBase,
  TECIDescription,
  TECINomExpediteur,
  TECITelephone,
  TECIEmail,
  TECIEmailExp,
  TECIAutorisationsPersonnes,
  TECIFonctionDemande
};
BOOST_DESCRIBE_ENUM(TypeErreurConformiteInfos, TECIAucun, TECIBase, TECIDescription, TECINomExpediteur, TECITelephone,
                    TECIEmail, TECIEmailExp, TECIAutorisationsPersonnes, TECIFonctionDemande)
