/*
 * Builds the constant defaults and the live options, each on first call, the live record starting
 * as a copy of the defaults.
 */
#include "objets/options/OptionsLibrairies.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/texte/Hexa.h"

String CleCanalInitialeParDefaut() {
  return OctetsVersHexa(CleCanalInitialeOffusqueeParDefaut, sizeof CleCanalInitialeOffusqueeParDefaut, true);
}

Cardinal TypeOptionsLibReseau::DelaiConnexion() const {
  constexpr Cardinal DelaiConnexionMin = 1000;
  // 0 also gives 20000, not an unlimited wait; 999 gives 20000, 1000 stays.
  return DelaiConnexionMax < DelaiConnexionMin ? OptionsLibrairiesParDefaut().reseau.DelaiConnexionMax
                                               : DelaiConnexionMax;
}

const TypeOptionsLibrairies& OptionsLibrairiesParDefaut() {
  static const TypeOptionsLibrairies Defauts;
  return Defauts;
}

TypeOptionsLibrairies& OptionsLibrairies() {
  // A separate copy, so values loaded over it leave the fallback of DelaiConnexion() intact.
  static TypeOptionsLibrairies LOptions = OptionsLibrairiesParDefaut();
  return LOptions;
}
