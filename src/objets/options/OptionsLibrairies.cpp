#include "objets/options/OptionsLibrairies.h"

const TypeOptionsLibrairies& OptionsLibrairiesParDefaut() {
  static const TypeOptionsLibrairies LDefauts;
  return LDefauts;
}

TypeOptionsLibrairies& OptionsLibrairies() {
  static TypeOptionsLibrairies LOptions = OptionsLibrairiesParDefaut();
  return LOptions;
}
