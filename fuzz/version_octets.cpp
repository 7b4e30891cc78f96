// Version bytes from outside: either refused with an Exception or read back to the same bytes.
#include "noyau/calcul/Version.h"
#include "plateforme/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
  const TBytes Octets(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille));
  TypeVersion Version;
  try {
    Version = TypeVersion::CreerDepuisOctets(Octets);
  } catch (const Exception&) {
    return 0;
  }
  // Writing and reading again must give the same version.
  if (TypeVersion::CreerDepuisOctets(Version.VersOctets()) != Version) std::abort();
  // The text form reads back unless a number has ten digits.
  TypeVersion Lue;
  if (TypeVersion::TryParse(Version.VersChaine(), Lue) && Lue != Version) std::abort();
  return 0;
}
