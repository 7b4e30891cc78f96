// Any bytes as an obfuscated value, and any text as the hexadecimal form of an obfuscated login: unmasking
// stays in bounds, fails with an empty result or the de-obfuscation message, and a value that unmasks is
// given back by masking its clear bytes again.
#include "securite/identifiants/OffuscationMemoire.h"

#include "plateforme/Exceptions.h"
#include "securite/identifiants/Type_LoginOffusque.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Verifier(bool ACondition) {
  if (!ACondition)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  // Not copied: ASan sees any read past the fuzzer's buffer.
  const TBytes octets = TBytes::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));

  TBytes clair = "reste";
  if (TryDesoffusquer(octets, clair))
    Verifier(clair.size() < octets.size() - 4 && DesoffusquerOctets(Offusquer(clair)) == clair);
  else
    Verifier(clair.isEmpty());

  try {
    const TypeLoginOffusque login = TypeLoginOffusque::CreateHexa(QString::fromLatin1(octets));
    Verifier(TypeLoginOffusque::CreateHexa(login.ValeurHexa()).ValeurOffusquee == login.ValeurOffusquee);
    login.EnClair();
  } catch (const EConvertError&) {
  } catch (const Exception& e) {
    Verifier(e.Message() == OffuscationMemoire_RS_ErreurDesoffuscation.Chaine());
  }
  return 0;
}
