// Any text given as a stored set: decoding must stay in bounds, and whatever set comes out (valid text or
// not) must encode to a text that decodes back to the same set.
#include "noyau/conteneurs/EncodageSetOf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const QString Texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));
  TypeSetOfByte Lu;
  TEncodageSetOf::DecoderChaineEnSetOf(Texte, Lu);

  String Ecrit;
  TEncodageSetOf::EncoderSetOfEnCHaine(Ecrit, Lu);
  TypeSetOfByte Relu;
  if (!TEncodageSetOf::DecoderChaineEnSetOf(Ecrit, Relu) || !(Relu == Lu)) std::abort();
  return 0;
}
