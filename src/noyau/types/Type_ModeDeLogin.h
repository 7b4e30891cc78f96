#pragma once
// The modes a user logs in with.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeModeDeLogin : Byte { ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire };
BOOST_DESCRIBE_ENUM(TypeModeDeLogin, ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire)

using TypeModesDeLogin = TypeSet<TypeModeDeLogin>;

// "Administratif", "Enseignant", "Vie Scolaire"; "???" for an ordinal outside the enumeration, which a peer
// of another version may send.
String GetLibelleModeDeLogin(TypeModeDeLogin AMode);
