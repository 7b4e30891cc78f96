#pragma once
// The modes a user logs in with.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeModeDeLogin : Byte { ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire };
BOOST_DESCRIBE_ENUM(TypeModeDeLogin, ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire)

using TypeModesDeLogin = TypeSet<TypeModeDeLogin>;
