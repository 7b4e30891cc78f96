#include "objets/options/OptionsLibrairies.h"

const TypeOptionsLibrairies& OptionsLibrairiesParDefaut() {
  static const TypeOptionsLibrairies Defauts;
  return Defauts;
}

TypeOptionsLibrairies& OptionsLibrairies() {
  static TypeOptionsLibrairies LOptions = OptionsLibrairiesParDefaut();
  return LOptions;
}
