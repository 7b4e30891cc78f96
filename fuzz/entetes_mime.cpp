// Any text as a mail header line and as a typed address list: the encoded line is US-ASCII, a pure ASCII
// line comes back unchanged, and every address read from the list is well formed.
#include "courrier/mime/CourrierHtml.h"
#include "courrier/mime/EncodageEnteteMime.h"
#include "courrier/mime/OutilsAdresseMail.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const String Texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ATaille));
  const bool Ascii = std::all_of(Texte.begin(), Texte.end(), [](QChar C) { return C.unicode() < 128; });
  for (const bool Apparies : {false, true}) {
    const String Encode = TEncodageEnteteMime::EncoderEntete(Texte, Apparies);
    if (std::any_of(Encode.begin(), Encode.end(), [](QChar C) { return C.unicode() >= 128; })) std::abort();
    if (Ascii && Encode != Texte) std::abort();
  }
  TypeNomsEtAdressesEMail Adresses;
  if (TCourrierHtml::TryConstruireNomsEtAdressesEMail(Texte, Texte, Texte, Adresses)) {
    for (const TypeNomEtAdresseEMail& Adresse : Adresses)
      if (!TOutilsAdresseMail::EstCorrectementFormee(Adresse.Adresse)) std::abort();
  } else if (!Adresses.isEmpty()) {
    std::abort();
  }
  return 0;
}
