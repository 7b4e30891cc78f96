// Entity text from outside: decoded or refused with an Exception, never a crash or a hang.
#include "noyau/texte/EntiteSgml.h"
#include "noyau/texte/FragmentSgml.h"
#include "plateforme/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
  static const TEntitesXml Entites;
  const String Texte = String::fromUtf8(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille));
  for (const bool AuDessusDe127 : {false, true}) {
    try {
      DecoderEntitesNommees(Texte, Entites, AuDessusDe127);
    } catch (const Exception&) {
    }
  }
  SupprimerBalises(Texte, true);
  if (DesechapperXml(EchapperXml(Texte, true), true) != Texte) std::abort();
  return 0;
}
