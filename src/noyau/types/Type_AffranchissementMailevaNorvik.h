#pragma once
// Postage kinds of the postal-mail service.

#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeAffranchissementMailevaNorvik : Byte {
  AMZV_LETTRE_GRAND_COMPTE,
  AMZV_ECOPLI_GRAND_COMPTE,
  AMZV_LETTRE_VERTE,
  AMZV_ECOPLI_ECONOMIQUE,
  AMZV_STD_LETTRE_PRIORITAIRE
};
BOOST_DESCRIBE_ENUM(TypeAffranchissementMailevaNorvik, AMZV_LETTRE_GRAND_COMPTE, AMZV_ECOPLI_GRAND_COMPTE,
                    AMZV_LETTRE_VERTE, AMZV_ECOPLI_ECONOMIQUE, AMZV_STD_LETTRE_PRIORITAIRE)

constexpr Byte GetOrdinalAffranchissement(TypeAffranchissementMailevaNorvik AAffranchissement) {
  return static_cast<Byte>(AAffranchissement);
}
// The label of the postage offer, from the postal-mail glossary.
String GetLibelleAffranchissement(TypeAffranchissementMailevaNorvik AAffranchissement);
// Every kind is offered today; the question stays so that the choice lists need not change when one is not.
constexpr bool EstAffranchissementDisponible(TypeAffranchissementMailevaNorvik) { return true; }
