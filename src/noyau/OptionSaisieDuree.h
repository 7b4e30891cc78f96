#pragma once
// Options of a duration entry field.

#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

enum class TypeOptionSaisieDuree : Byte {
  SD_EnCentieme,  // typed as decimal hours
  SD_TraitementHeure,
  SD_AutoriserValeurVide,
  SD_AutoriserValeurIndefinie,
  SD_EnSequence  // typed as a number of sequences
};

using TypeOptionsSaisieDuree = TypeSet<TypeOptionSaisieDuree>;
