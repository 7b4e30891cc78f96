#pragma once
// The change state of a node of an edited XML document.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeXmlEtatNoeud : Byte {
  XmlEtatNoeud_Aucun,
  XmlEtatNoeud_Creation,
  XmlEtatNoeud_Modification,
  XmlEtatNoeud_Suppression,
  XmlEtatNoeud_FilsModification
};
BOOST_DESCRIBE_ENUM(TypeXmlEtatNoeud, XmlEtatNoeud_Aucun, XmlEtatNoeud_Creation, XmlEtatNoeud_Modification,
                    XmlEtatNoeud_Suppression, XmlEtatNoeud_FilsModification)

using ListeXmlEtatNoeud = TypeSet<TypeXmlEtatNoeud>;
