/*
 * Checks how a system profile becomes a set of API restriction flags.
 * CalculerRestrictionsApiWindows works from the profile it is given, so the tests build profiles
 * by hand for plain Windows builds, absent functions and Wine. The last test covers the shared
 * result, which InitialiserRestrictionsApiWindows fills and RestrictionsApi returns.
 */
#include "noyau/systeme/RestrictionsApiWindows.h"

#include <gtest/gtest.h>

namespace {

// The build-dependent flags, in the order of the table below.
std::vector<bool> DrapeauxBuild(const TypeRestrictionsApiWindows& R) {
  return {R.WinhttpSansSupportTls1_3,       R.SansSupportSni, R.TactilePartiel,
          R.SansSupportPseudoHandlesBCrypt, R.SansBCryptHash, R.SansSupportChaCha20,
          R.SansSupportCngOuverturePfx};
}

// Only the build is set. The Wine fields keep their defaults, which is what sends the calculation
// down the plain Windows path.
TypeProfilSysteme ProfilWindows(Cardinal ABuild) {
  TypeProfilSysteme Profil;
  Profil.NumeroBuild = ABuild;
  return Profil;
}

}  // namespace

TEST(RestrictionsApiWindows, DrapeauxSelonLeBuild) {
  struct Cas {
    Cardinal build;
    std::vector<bool> attendus;  // Tls1_3, Sni, Tactile, PseudoHandles, BCryptHash, ChaCha20, CngPfx
  };
  // Restrictions fall away as builds grow: 7601 has all seven, 9200 loses Sni and Tactile, 10240
  // keeps only Tls1_3 and ChaCha20, 18362 only ChaCha20, and 20348 none. Build 0 is treated like
  // the oldest row.
  const Cas LCas[] = {
      {22631, {false, false, false, false, false, false, false}},
      {20348, {false, false, false, false, false, false, false}},
      {19045, {false, false, false, false, false, true, false}},
      {18362, {false, false, false, false, false, true, false}},
      {17763, {true, false, false, false, false, true, false}},
      {10240, {true, false, false, false, false, true, false}},
      {9600, {true, false, false, true, true, true, true}},
      {9200, {true, false, false, true, true, true, true}},
      {7601, {true, true, true, true, true, true, true}},
      {0, {true, true, true, true, true, true, true}},
  };
  for (const Cas& C : LCas) {
    const TypeRestrictionsApiWindows R = CalculerRestrictionsApiWindows(ProfilWindows(C.build));
    EXPECT_EQ(DrapeauxBuild(R), C.attendus) << C.build;
    EXPECT_TRUE(R.Definies);
    // These three do not depend on the build; under Wine they are set.
    EXPECT_FALSE(R.SansGDIPlus || R.SansSupportHttpApi || R.UtiliserVersionsTLSDuSysteme) << C.build;
  }
}

TEST(RestrictionsApiWindows, FonctionsLinguistiquesAbsentes) {
  TypeProfilSysteme Profil = ProfilWindows(7601);
  // One missing function must raise its own flag and leave the system and process ones alone.
  Profil.AvecGetUserPreferredUILanguages = false;
  const TypeRestrictionsApiWindows R = CalculerRestrictionsApiWindows(Profil);
  EXPECT_FALSE(R.SansPreferencesLinguistiquesSysteme);
  EXPECT_TRUE(R.SansPreferencesLinguistiquesUtilisateur);
  EXPECT_FALSE(R.SansPreferencesLinguistiquesProcessus);
}

TEST(RestrictionsApiWindows, SousWine) {
  for (const QString& Hote : {u"Linux"_s, u"Darwin"_s}) {
    TypeProfilSysteme Profil = ProfilWindows(0);
    Profil.VersionWine = u"wine-8.0"_s;
    Profil.HoteWine = TypeHoteWine{Hote, u"6.1.0"_s};
    const TypeRestrictionsApiWindows R = CalculerRestrictionsApiWindows(Profil);
    // The build read under Wine (here none) decides nothing: only the Wine column applies.
    EXPECT_EQ(DrapeauxBuild(R), (std::vector<bool>{false, false, false, true, false, true, true}))
        << Hote.toStdString();
    EXPECT_EQ(R.VersionWine, u"wine-8.0"_s);
    EXPECT_EQ(R.SystemeHoteWine, Hote);
    EXPECT_EQ(R.VersionSystemeHoteWine, u"6.1.0"_s);
    // Of the flags checked here, the host changes just the next two; the others are the same on
    // Linux and Darwin.
    const bool Darwin = Hote == u"Darwin"_s;
    EXPECT_EQ(R.SansSupportDragImageList, Darwin);
    EXPECT_EQ(R.ServicesSansConsole, Darwin);
    EXPECT_TRUE(R.SansPreferencesLinguistiquesSysteme && R.SansPreferencesLinguistiquesUtilisateur &&
                R.SansPreferencesLinguistiquesProcessus && R.UtiliserVersionsTLSDuSysteme);
    EXPECT_TRUE(R.SansThemeZoneNCFenetres && R.SansSupportITaskBarList234 && R.SansSupportHttpApi &&
                R.BitmapScalerNonSupporte && R.SpellCheckerFactoryNonRecense && R.SansSupportPropEtenduesOuverturePfx &&
                R.SansSupportCertificatEcc && R.SansSupportCertificatClientHttp && R.PeutCorrigerVersionWindows &&
                R.SansGDIPlus && R.WpPDFInhiberFiltrageEncadre && R.OuvertureFichierAvecWineBrowser &&
                R.SansMasterkeyDPAPI);
    EXPECT_FALSE(R.SpellCheckerFactoryErreurCOM);
  }
  // A Wine version without a host is enough to apply the Wine restrictions; the host name then
  // stays empty.
  TypeProfilSysteme SeulementVersion;
  SeulementVersion.VersionWine = u"wine-9"_s;
  const TypeRestrictionsApiWindows R = CalculerRestrictionsApiWindows(SeulementVersion);
  EXPECT_TRUE(R.SansGDIPlus);
  EXPECT_EQ(R.SystemeHoteWine, QString());
}

TEST(RestrictionsApiWindows, RempliUneSeuleFoisDepuisLeProfilLinux) {
  // On the Linux profile, the result differs from a default object only by being marked as
  // defined.
  TypeRestrictionsApiWindows Attendu;
  Attendu.Definies = true;
  EXPECT_EQ(CalculerRestrictionsApiWindows(ProfilSystemeLinux()), Attendu);
  InitialiserRestrictionsApiWindows();
  EXPECT_EQ(RestrictionsApi(), Attendu);
  // Build 0 would set all seven build flags, as in the table above, so an unchanged result proves
  // the second call is ignored. The state lasts for the process: an earlier initialisation from
  // another profile would make this test fail.
  InitialiserRestrictionsApiWindows(ProfilWindows(0));
  EXPECT_EQ(RestrictionsApi(), Attendu);
}
