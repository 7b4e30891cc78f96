#include "objets/options/OptionsLibrairies.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/texte/Hexa.h"

String CleCanalInitialeParDefaut() {
  return OctetsVersHexa(CleCanalInitialeOffusqueeParDefaut, sizeof CleCanalInitialeOffusqueeParDefaut, true);
}

const TypeOptionsLibrairies& OptionsLibrairiesParDefaut() {
  static const TypeOptionsLibrairies Defauts;
  return Defauts;
}

TypeOptionsLibrairies& OptionsLibrairies() {
  static TypeOptionsLibrairies LOptions = OptionsLibrairiesParDefaut();
  return LOptions;
}
