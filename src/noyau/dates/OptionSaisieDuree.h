#pragma once
// Options of a duration entry field.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeOptionSaisieDuree : Byte {
  SD_EnCentieme,  // typed as decimal hours
  SD_TraitementHeure,
  SD_AutoriserValeurVide,
  SD_AutoriserValeurIndefinie,
  SD_EnSequence  // typed as a number of sequences
};
BOOST_DESCRIBE_ENUM(TypeOptionSaisieDuree, SD_EnCentieme, SD_TraitementHeure, SD_AutoriserValeurVide,
                    SD_AutoriserValeurIndefinie, SD_EnSequence)

using TypeOptionsSaisieDuree = TypeSet<TypeOptionSaisieDuree>;
