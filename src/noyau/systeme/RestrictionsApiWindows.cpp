/*
 * Turns a system profile into a record of flags and keeps one such record for the process.
 * CalculerRestrictionsApiWindows applies either the Wine rule or the Windows rule, never both, to
 * a fresh record. InitialiserRestrictionsApiWindows stores the first result, which RestrictionsApi
 * then hands out by reference. The shared record has no lock, so it must be filled before other
 * threads read it.
 */
#include "noyau/systeme/RestrictionsApiWindows.h"

namespace {

// Build numbers of Windows 8, Windows 10 (first release), Windows 10 1903 and Windows Server 2022.
constexpr Cardinal BuildWindows8 = 9200;
constexpr Cardinal BuildWindows10 = 10240;
constexpr Cardinal BuildWindows10_1903 = 18362;
constexpr Cardinal BuildWindowsServer2022 = 20348;

// Until it is filled, its flags are all false, which reads as nothing missing; only Definies tells
// the difference.
TypeRestrictionsApiWindows Restrictions;

void AppliquerRegleWindows(const TypeProfilSysteme& AProfil, TypeRestrictionsApiWindows& R) {
  // Build 17763, for example, is below 18362 and 20348 but not below 10240, so only the TLS 1.3
  // and ChaCha20 build flags are set. Build 0 sets every build flag.
  const Cardinal B = AProfil.NumeroBuild;
  R.WinhttpSansSupportTls1_3 = B < BuildWindows10_1903;
  R.SansSupportSni = B < BuildWindows8;
  R.TactilePartiel = B < BuildWindows8;
  R.SansSupportPseudoHandlesBCrypt = B < BuildWindows10;
  R.SansBCryptHash = B < BuildWindows10;
  R.SansSupportChaCha20 = B < BuildWindowsServer2022;
  R.SansSupportCngOuverturePfx = B < BuildWindows10;
  R.SansPreferencesLinguistiquesSysteme = !AProfil.AvecGetSystemPreferredUILanguages;
  R.SansPreferencesLinguistiquesUtilisateur = !AProfil.AvecGetUserPreferredUILanguages;
  R.SansPreferencesLinguistiquesProcessus = !AProfil.AvecSetProcessPreferredUILanguages;
}

// Wine answers a recent build number but lacks what its column says, whatever that number; the build flags
// it does not list stay false.
void AppliquerRegleWine(const TypeProfilSysteme& AProfil, TypeRestrictionsApiWindows& R) {
  R.SansPreferencesLinguistiquesSysteme = true;
  R.SansPreferencesLinguistiquesUtilisateur = true;
  R.SansPreferencesLinguistiquesProcessus = true;
  R.UtiliserVersionsTLSDuSysteme = true;
  if (AProfil.VersionWine) R.VersionWine = *AProfil.VersionWine;
  if (AProfil.HoteWine) {
    R.SystemeHoteWine = AProfil.HoteWine->Nom;
    R.VersionSystemeHoteWine = AProfil.HoteWine->Version;
    // The name must match exactly; with another host, or none, the two flags below stay false.
    const bool Darwin = AProfil.HoteWine->Nom == u"Darwin"_s;
    R.SansSupportDragImageList = Darwin;
    R.ServicesSansConsole = Darwin;
  }
  R.SansThemeZoneNCFenetres = true;
  R.SansSupportITaskBarList234 = true;
  R.SansSupportHttpApi = true;
  R.BitmapScalerNonSupporte = true;
  R.SpellCheckerFactoryNonRecense = true;
  R.SansSupportPseudoHandlesBCrypt = true;
  R.SansSupportChaCha20 = true;
  R.SansSupportCngOuverturePfx = true;
  R.SansSupportPropEtenduesOuverturePfx = true;
  R.SansSupportCertificatEcc = true;
  R.SansSupportCertificatClientHttp = true;
  R.PeutCorrigerVersionWindows = true;
  R.SansGDIPlus = true;
  R.WpPDFInhiberFiltrageEncadre = true;
  R.OuvertureFichierAvecWineBrowser = true;
  R.SansMasterkeyDPAPI = true;
}

}  // namespace

TypeProfilSysteme ProfilSystemeLinux() {
  TypeProfilSysteme Profil;
  // The highest threshold used above: the comparisons are strict, so no build flag is set, and the
  // profile's defaults leave the language flags false too.
  Profil.NumeroBuild = BuildWindowsServer2022;
  return Profil;
}

TypeRestrictionsApiWindows CalculerRestrictionsApiWindows(const TypeProfilSysteme& AProfil) {
  TypeRestrictionsApiWindows LRestrictions;
  LRestrictions.Definies = true;
  // Either Wine field is enough, and the build number is then ignored.
  if (AProfil.VersionWine || AProfil.HoteWine)
    AppliquerRegleWine(AProfil, LRestrictions);
  else
    AppliquerRegleWindows(AProfil, LRestrictions);
  return LRestrictions;
}

void InitialiserRestrictionsApiWindows() { InitialiserRestrictionsApiWindows(ProfilSystemeLinux()); }

void InitialiserRestrictionsApiWindows(const TypeProfilSysteme& AProfil) {
  // Definies comes set from the calculation, so a later call changes nothing, even with another
  // profile.
  if (Restrictions.Definies) return;
  Restrictions = CalculerRestrictionsApiWindows(AProfil);
}

const TypeRestrictionsApiWindows& RestrictionsApi() { return Restrictions; }
