// Any bytes as the text of a machine-administration request, as the administration helper reads it on its
// standard input: decoding fails only with an exception of ours, and a request that decodes crosses again
// unchanged (its text decodes, and encodes to the same text).
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const String Texte = String::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
  TypeParamConfigAdminWindows Demande;
  try {
    Demande = DecoderParamConfigAdminWindows(Texte);
  } catch (const Exception&) {
    return 0;
  }
  const String Encodee = EncoderParamConfigAdminWindows(Demande);
  if (EncoderParamConfigAdminWindows(DecoderParamConfigAdminWindows(Encodee)) != Encodee) std::abort();
  return 0;
}
