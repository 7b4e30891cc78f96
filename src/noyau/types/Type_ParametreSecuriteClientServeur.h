/*
 * Declares a one-byte enumeration and its Boost.Describe registration, usable to reach its names
 * at compile time.
 */
#pragma once
// The address lists of the client/server security settings, by the kind of program they concern.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

// Numbered from 0 in this order. A kind added here falls into column 0 of the forbidden-connection
// table until Colonne gets a case for it.
enum class TypeParametreSecuriteClientServeur : Byte {
  ParametreSecurite_AdresseControlee,
  ParametreSecurite_AdressePrivilegiee,
  ParametreSecurite_AdresseInterdite,
  ParametreSecurite_AdresseServeur,
  ParametreSecurite_AdresseServeurHttp,
  ParametreSecurite_AdresseRelais,
  ParametreSecurite_AdresseServiceWeb,
  ParametreSecurite_AdresseClient,
  ParametreSecurite_AdresseClientEchangeData
};
// Must repeat each enumerator; a forgotten one compiles but stays undescribed.
BOOST_DESCRIBE_ENUM(TypeParametreSecuriteClientServeur, ParametreSecurite_AdresseControlee,
                    ParametreSecurite_AdressePrivilegiee, ParametreSecurite_AdresseInterdite,
                    ParametreSecurite_AdresseServeur, ParametreSecurite_AdresseServeurHttp,
                    ParametreSecurite_AdresseRelais, ParametreSecurite_AdresseServiceWeb,
                    ParametreSecurite_AdresseClient, ParametreSecurite_AdresseClientEchangeData)
