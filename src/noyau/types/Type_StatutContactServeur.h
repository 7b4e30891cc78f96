#pragma once
// Where an attempt to contact a server stands.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeStatutContactServeur : Byte { scs_Inconnu, scs_Contacte, scs_EnCours, scs_Erreur };
BOOST_DESCRIBE_ENUM(TypeStatutContactServeur, scs_Inconnu, scs_Contacte, scs_EnCours, scs_Erreur)
