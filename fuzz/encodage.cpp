// Any bytes: BOM detection, the BOM reader and every encoding's decoder must stay in bounds, and decoding then
// re-encoding must give back what each encoding promises to preserve.
#include "plateforme/Encodage.h"

#include "plateforme/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Verifier(bool ACondition) {
  if (!ACondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  // Not copied: ASan sees any read past the fuzzer's buffer.
  const TBytes LOctets = TBytes::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));

  TEncoding* LEncodage = nullptr;
  const Integer LDebut = TEncoding::GetBufferEncoding(LOctets, LEncodage);
  Verifier(LEncodage != nullptr && LDebut >= 0 && LDebut <= LOctets.size());
  Verifier(LireTexteSelonBom(LOctets) == LEncodage->GetString(LOctets.mid(LDebut)));

  const QString LUtf8 = TEncoding::UTF8()->GetString(LOctets);
  Verifier(TEncoding::UTF8()->GetString(TEncoding::UTF8()->GetBytes(LUtf8)) == LUtf8);
  const TBytes LPair = LOctets.left(LOctets.size() & ~qsizetype{1});
  for (TEncoding* LUtf16 : {TEncoding::Unicode(), TEncoding::BigEndianUnicode()})
    Verifier(LUtf16->GetBytes(LUtf16->GetString(LOctets)) == LPair);
  Verifier(TEncoding::ANSI()->GetBytes(TEncoding::ANSI()->GetString(LOctets)) == LOctets);

  // A slice chosen by the first two bytes, valid or not.
  if (ATaille >= 2) {
    const qsizetype LIndex = static_cast<int8_t>(AData[0]);
    const qsizetype LNombre = static_cast<int8_t>(AData[1]);
    const bool LValide = LIndex >= 0 && LNombre >= 0 && LIndex + LNombre <= LOctets.size();
    try {
      const QString LTranche = TEncoding::UTF8()->GetString(LOctets, LIndex, LNombre);
      Verifier(LValide && LTranche == TEncoding::UTF8()->GetString(LOctets.mid(LIndex, LNombre)));
    } catch (const EArgumentOutOfRangeException&) {
      Verifier(!LValide);
    }
  }
  return 0;
}
