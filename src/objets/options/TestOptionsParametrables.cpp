#include "objets/options/TestOptionsParametrables.h"

const TypeTestOptionsParametrables& TestOptionsParametrablesParDefaut() {
  static const TypeTestOptionsParametrables LDefauts;
  return LDefauts;
}

TypeTestOptionsParametrables& TestOptionsParametrables() {
  static TypeTestOptionsParametrables LOptions = TestOptionsParametrablesParDefaut();
  return LOptions;
}
