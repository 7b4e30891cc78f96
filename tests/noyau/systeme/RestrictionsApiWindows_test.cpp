#include "noyau/systeme/RestrictionsApiWindows.h"

#include <gtest/gtest.h>

namespace {

// The build-dependent flags, in the order of the table below.
std::vector<bool> DrapeauxBuild(const TypeRestrictionsApiWindows& R) {
  return {R.WinhttpSansSupportTls1_3, R.SansSupportSni,     R.TactilePartiel,
          R.SansSupportPseudoHandlesBCrypt, R.SansBCryptHash, R.SansSupportChaCha20,
          R.SansSupportCngOuverturePfx};
}

TypeProfilSysteme ProfilWindows(Cardinal ABuild) {
  TypeProfilSysteme profil;
  profil.NumeroBuild = ABuild;
  return profil;
}

}  // namespace

TEST(RestrictionsApiWindows, DrapeauxSelonLeBuild) {
  struct Cas {
    Cardinal build;
    std::vector<bool> attendus;  // Tls1_3, Sni, Tactile, PseudoHandles, BCryptHash, ChaCha20, CngPfx
  };
  const Cas cas[] = {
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
  for (const Cas& c : cas) {
    const TypeRestrictionsApiWindows r = CalculerRestrictionsApiWindows(ProfilWindows(c.build));
    EXPECT_EQ(DrapeauxBuild(r), c.attendus) << c.build;
    EXPECT_TRUE(r.Definies);
    EXPECT_FALSE(r.SansGDIPlus || r.SansSupportHttpApi || r.UtiliserVersionsTLSDuSysteme) << c.build;
  }
}

TEST(RestrictionsApiWindows, FonctionsLinguistiquesAbsentes) {
  TypeProfilSysteme profil = ProfilWindows(7601);
  profil.AvecGetUserPreferredUILanguages = false;
  const TypeRestrictionsApiWindows r = CalculerRestrictionsApiWindows(profil);
  EXPECT_FALSE(r.SansPreferencesLinguistiquesSysteme);
  EXPECT_TRUE(r.SansPreferencesLinguistiquesUtilisateur);
  EXPECT_FALSE(r.SansPreferencesLinguistiquesProcessus);
}

TEST(RestrictionsApiWindows, SousWine) {
  for (const QString& hote : {u"Linux"_s, u"Darwin"_s}) {
    TypeProfilSysteme profil = ProfilWindows(0);
    profil.VersionWine = u"wine-8.0"_s;
    profil.HoteWine = TypeHoteWine{hote, u"6.1.0"_s};
    const TypeRestrictionsApiWindows r = CalculerRestrictionsApiWindows(profil);
    // The build read under Wine (here none) decides nothing: only the Wine column applies.
    EXPECT_EQ(DrapeauxBuild(r), (std::vector<bool>{false, false, false, true, false, true, true})) << hote.toStdString();
    EXPECT_EQ(r.VersionWine, u"wine-8.0"_s);
    EXPECT_EQ(r.SystemeHoteWine, hote);
    EXPECT_EQ(r.VersionSystemeHoteWine, u"6.1.0"_s);
    const bool darwin = hote == u"Darwin"_s;
    EXPECT_EQ(r.SansSupportDragImageList, darwin);
    EXPECT_EQ(r.ServicesSansConsole, darwin);
    EXPECT_TRUE(r.SansPreferencesLinguistiquesSysteme && r.SansPreferencesLinguistiquesUtilisateur &&
                r.SansPreferencesLinguistiquesProcessus && r.UtiliserVersionsTLSDuSysteme);
    EXPECT_TRUE(r.SansThemeZoneNCFenetres && r.SansSupportITaskBarList234 && r.SansSupportHttpApi &&
                r.BitmapScalerNonSupporte && r.SpellCheckerFactoryNonRecense &&
                r.SansSupportPropEtenduesOuverturePfx && r.SansSupportCertificatEcc &&
                r.SansSupportCertificatClientHttp && r.PeutCorrigerVersionWindows && r.SansGDIPlus &&
                r.WpPDFInhiberFiltrageEncadre && r.OuvertureFichierAvecWineBrowser && r.SansMasterkeyDPAPI);
    EXPECT_FALSE(r.SpellCheckerFactoryErreurCOM);
  }
  TypeProfilSysteme seulementVersion;
  seulementVersion.VersionWine = u"wine-9"_s;
  const TypeRestrictionsApiWindows r = CalculerRestrictionsApiWindows(seulementVersion);
  EXPECT_TRUE(r.SansGDIPlus);
  EXPECT_EQ(r.SystemeHoteWine, QString());
}

TEST(RestrictionsApiWindows, RempliUneSeuleFoisDepuisLeProfilLinux) {
  TypeRestrictionsApiWindows attendu;
  attendu.Definies = true;
  EXPECT_EQ(CalculerRestrictionsApiWindows(ProfilSystemeLinux()), attendu);
  InitialiserRestrictionsApiWindows();
  EXPECT_EQ(RestrictionsApi(), attendu);
  InitialiserRestrictionsApiWindows(ProfilWindows(0));
  EXPECT_EQ(RestrictionsApi(), attendu);
}
