// Any bytes as the request of a remote call on the sample service: the first byte picks the method
// number (out-of-range ones included), the rest is the parameter block. Reading refuses or serves, never
// faults nor leaks, whatever the block says.
#include "support/ExempleInvocable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  static const bool CDeclare = (DeclarerExemple(), true);
  (void)CDeclare;
  if (ATaille == 0) return 0;
  const IRef<TExemple> LImplementation = Creer<TExemple>();
  const TBytes LRequete(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
  try {
    ServirAppelService(LImplementation->CommeInterface(), IExemple::IID, Integer(AData[0] % 16), LRequete, nullptr,
                       &TFSTout::Classe);
  } catch (const Exception&) {
  }
  return 0;
}
