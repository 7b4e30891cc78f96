#pragma once
// What a new password must contain, as the password window and the account settings set it.

#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

enum class TypeOptionGenerationMotDePasse : std::uint8_t {
  OGMDP_AvecAuMoinsUneLettre,
  OGMDP_AvecAuMoinsUnChiffre,
  OGMDP_AvecAuMoinsUnCaractereSpecial,
  OGMDP_AvecMelangeMinusculeMajuscule,
  // Enforced by the caller, who passes the login among the forbidden texts.
  OGMDP_AvecControleIdentifiantDifferent
};
BOOST_DESCRIBE_ENUM(TypeOptionGenerationMotDePasse, OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre,
                    OGMDP_AvecAuMoinsUnCaractereSpecial, OGMDP_AvecMelangeMinusculeMajuscule,
                    OGMDP_AvecControleIdentifiantDifferent)
using TypeOptionsGenerationMotDePasse = TypeSet<TypeOptionGenerationMotDePasse>;
