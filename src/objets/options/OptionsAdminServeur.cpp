#include "objets/options/OptionsAdminServeur.h"

const TypeOptionsAdminServeur& OptionsAdminServeurParDefaut() {
  static const TypeOptionsAdminServeur LDefauts;
  return LDefauts;
}

TypeOptionsAdminServeur& OptionsAdminServeur() {
  static TypeOptionsAdminServeur LOptions = OptionsAdminServeurParDefaut();
  return LOptions;
}
