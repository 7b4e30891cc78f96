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
  if (!ACondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  // Not copied: ASan sees any read past the fuzzer's buffer.
  const TBytes Octets = TBytes::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));

  TBytes Clair = "reste";
  if (TryDesoffusquer(Octets, Clair))
    Verifier(Clair.size() < Octets.size() - 4 && DesoffusquerOctets(Offusquer(Clair)) == Clair);
  else
    Verifier(Clair.isEmpty());

  try {
    const TypeLoginOffusque Login = TypeLoginOffusque::CreateHexa(QString::fromLatin1(Octets));
    Verifier(TypeLoginOffusque::CreateHexa(Login.ValeurHexa()).ValeurOffusquee == Login.ValeurOffusquee);
    Login.EnClair();
  } catch (const EConvertError&) {
  } catch (const Exception& E) {
    Verifier(E.Message() == OffuscationMemoire_RS_ErreurDesoffuscation.Chaine());
  }
  return 0;
}
