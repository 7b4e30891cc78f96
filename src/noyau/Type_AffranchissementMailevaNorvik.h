/*
 * Declares a one-byte enumeration and its Boost.Describe description.
 */
#pragma once
// Postage kinds of the postal-mail service.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeAffranchissementMailevaNorvik : Byte {
  AMZV_LETTRE_GRAND_COMPTE, AMZV_ECOPLI_GRAND_COMPTE, AMZV_LETTRE_VERTE, AMZV_ECOPLI_ECONOMIQUE,
  AMZV_STD_LETTRE_PRIORITAIRE
};
// A value added to the enumeration must be added here too, or Boost.Describe will not list it.
BOOST_DESCRIBE_ENUM(TypeAffranchissementMailevaNorvik,
                    AMZV_LETTRE_GRAND_COMPTE, AMZV_ECOPLI_GRAND_COMPTE, AMZV_LETTRE_VERTE, AMZV_ECOPLI_ECONOMIQUE,
                    AMZV_STD_LETTRE_PRIORITAIRE)
