/*
 * Holds the constant defaults and the modifiable record, which is copied from them at first use.
 */
#include "objets/options/OptionsAdminServeur.h"

const TypeOptionsAdminServeur& OptionsAdminServeurParDefaut() {
  static const TypeOptionsAdminServeur Defauts;
  return Defauts;
}

TypeOptionsAdminServeur& OptionsAdminServeur() {
  static TypeOptionsAdminServeur LOptions = OptionsAdminServeurParDefaut();
  return LOptions;
}
