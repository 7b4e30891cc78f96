// Any text given as a stored set: decoding must stay in bounds, and whatever set comes out (valid text or
// not) must encode to a text that decodes back to the same set.
#include "noyau/conteneurs/EncodageSetOf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));
  TypeSetOfByte lu;
  TEncodageSetOf::DecoderChaineEnSetOf(texte, lu);

  String ecrit;
  TEncodageSetOf::EncoderSetOfEnCHaine(ecrit, lu);
  TypeSetOfByte relu;
  if (!TEncodageSetOf::DecoderChaineEnSetOf(ecrit, relu) || !(relu == lu))
    std::abort();
  return 0;
}
