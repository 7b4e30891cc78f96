/*
 * Gives the running executable's version, read from its file and kept, and its platform, which is
 * always win64 here, and turns platforms into label texts and package suffixes.
 */
#include "application/InfosVersionExecutable.h"

#include "noyau/fichiers/SurchargeRepertoires.h"
#include "plateforme/Exceptions.h"
#include "plateforme/TableauEnum.h"

namespace {

// Both tables follow the enum's order: win32, win64, osx64. The last two share a text but not a
// suffix.
constexpr TTableauEnum<TypePlateforme, const char16_t*> CTextesPlateforme{{u"32bit", u"64bit", u"64bit"}};
constexpr TTableauEnum<TypePlateforme, const char16_t*> CSuffixesPlateforme{{u"", u"_win64", u"_osx64"}};

}  // namespace

TypeVersion GetVersionExecutable() {
  // The initializer runs once, even if several threads call first together. Since the failure is
  // caught inside it, an empty version is kept too and the file is not read again.
  static const TypeVersion Version = [] {
    try {
      return TypeVersion::DepuisFichier(CheminExecutableCourant());
    } catch (const Exception&) {
      // A build without a version marker still runs, under the empty version.
      return TypeVersion{};
    }
  }();
  return Version;
}

TypePlateforme GetPlateformeExecutable() { return TypePlateforme::win64; }

TypePlateforme GetPlateformeMiseAJour() { return TypePlateforme::win64; }

String GetTextePlateforme(TypePlateforme APlateforme) { return QString::fromUtf16(CTextesPlateforme[APlateforme]); }

String GetSuffixePlateforme(TypePlateforme APlateforme) { return QString::fromUtf16(CSuffixesPlateforme[APlateforme]); }
