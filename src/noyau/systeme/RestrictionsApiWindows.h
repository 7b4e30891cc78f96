#pragma once
// What the running system lacks, decided once and consulted everywhere instead of asking the system again.
// A flag that is true means the feature is missing or must be avoided. The rule is a pure function of a
// system profile; this port fills the process-wide record from the fixed profile of Linux, on which the
// stand-ins provide every feature.

#include "plateforme/Types.h"

#include <optional>

struct TypeRestrictionsApiWindows {
  bool Definies = false;
  bool SansPreferencesLinguistiquesSysteme = false;
  bool SansPreferencesLinguistiquesUtilisateur = false;
  bool SansPreferencesLinguistiquesProcessus = false;
  bool UtiliserVersionsTLSDuSysteme = false;
  bool WinhttpSansSupportTls1_3 = false;
  String VersionWine;
  String SystemeHoteWine;
  String VersionSystemeHoteWine;
  bool SansThemeZoneNCFenetres = false;
  bool SansSupportITaskBarList234 = false;
  bool SansSupportHttpApi = false;
  bool SansSupportSni = false;
  bool SansSupportDragImageList = false;
  bool ServicesSansConsole = false;
  bool TactilePartiel = false;
  bool BitmapScalerNonSupporte = false;
  bool SpellCheckerFactoryNonRecense = false;
  bool SpellCheckerFactoryErreurCOM = false;
  bool SansSupportPseudoHandlesBCrypt = false;
  bool SansBCryptHash = false;
  bool SansSupportChaCha20 = false;
  bool SansSupportCngOuverturePfx = false;
  bool SansSupportPropEtenduesOuverturePfx = false;
  bool SansSupportCertificatEcc = false;
  bool SansSupportCertificatClientHttp = false;
  bool PeutCorrigerVersionWindows = false;
  bool SansGDIPlus = false;
  bool WpPDFInhiberFiltrageEncadre = false;
  bool OuvertureFichierAvecWineBrowser = false;
  bool SansMasterkeyDPAPI = false;

  bool operator==(const TypeRestrictionsApiWindows&) const = default;
};

struct TypeHoteWine {
  String Nom;
  String Version;
};

// What the rule looks at.
struct TypeProfilSysteme {
  Cardinal NumeroBuild = 0;  // 0 when the version cannot be read
  bool AvecGetSystemPreferredUILanguages = true;
  bool AvecGetUserPreferredUILanguages = true;
  bool AvecSetProcessPreferredUILanguages = true;
  // Present under Wine only: the answers of wine_get_version and wine_get_host_version.
  std::optional<String> VersionWine;
  std::optional<TypeHoteWine> HoteWine;
};

// The profile this port runs with: a system recent enough to lack nothing, not Wine.
TypeProfilSysteme ProfilSystemeLinux();

// The record for AProfil, Definies set.
TypeRestrictionsApiWindows CalculerRestrictionsApiWindows(const TypeProfilSysteme& AProfil);

// Fills the process-wide record from ProfilSystemeLinux on the first call; later calls return at once.
// Called on the main thread at start-up, before any other thread reads the record.
void InitialiserRestrictionsApiWindows();
// Fills it from AProfil on the first call only (the same rule as above, for another profile).
void InitialiserRestrictionsApiWindows(const TypeProfilSysteme& AProfil);
const TypeRestrictionsApiWindows& RestrictionsApi();
