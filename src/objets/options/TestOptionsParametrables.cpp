/*
 * Holds two function-local statics built on first call: the constant defaults, and the modifiable
 * record copied from them.
 */
#include "objets/options/TestOptionsParametrables.h"

const TypeTestOptionsParametrables& TestOptionsParametrablesParDefaut() {
  static const TypeTestOptionsParametrables Defauts;
  return Defauts;
}

TypeTestOptionsParametrables& TestOptionsParametrables() {
  static TypeTestOptionsParametrables LOptions = TestOptionsParametrablesParDefaut();
  return LOptions;
}
