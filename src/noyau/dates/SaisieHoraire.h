#pragma once
// Reading and checking of what a user typed in a duration or time field: ‘9h30’, ‘9:30’, ‘930’, ‘-1h’,
// decimal hours or a number of sequences.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "noyau/dates/Durees.h"
#include "noyau/dates/OptionSaisieDuree.h"

class TSaisieHoraire final : public TClasseNonInstanciable {
public:
  enum class TypeErreurSaisieHoraire : Byte { esAucune, esFormatInvalide, esDureeHorsLimite };

  // Only SD_EnCentieme and SD_EnSequence are looked at. The duration must be in [ADureeMin, ADureeMax[;
  // on error ADureeSaisie is partial and must not be used.
  static TypeErreurSaisieHoraire ValiderSaisie(const QString& AChaine, TypeOptionsSaisieDuree AOptionSaisieDuree,
                                               TypeDuree ADureeMin, TypeDuree ADureeMax, TypeDuree ADureeSequence,
                                               TypeDuree& ADureeSaisie);
  // The French message to show for an error of ValiderSaisie on AChaine typed with those options; empty
  // for esAucune.
  static QString MessageErreur(TypeErreurSaisieHoraire AErreur, const QString& AChaine,
                               TypeOptionsSaisieDuree AOptionSaisieDuree);
};
