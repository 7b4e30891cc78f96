#pragma once
// The option wrapper of the console's own options, bound to the process-wide record.

#include "objets/options/OptionsAdminServeur.h"
#include "objets/options/OptionsWrapperRTTI.h"

class TOptionsWrapperAdminServeur final : public TOptionsWrapperRTTI<TypeOptionsAdminServeur> {
  NORVIK_CLASSE(TOptionsWrapperAdminServeur, TOptionsWrapperRTTI<TypeOptionsAdminServeur>);

  TOptionsWrapperAdminServeur() : TOptionsWrapperRTTI(&OptionsAdminServeur(), OptionsAdminServeurParDefaut()) {}
};

// Registers the wrappers of this library's option records for ChargerOptionsAuDemarrage; the program calls
// it once at start-up.
void RecenserOptionsWrappersObjets();
