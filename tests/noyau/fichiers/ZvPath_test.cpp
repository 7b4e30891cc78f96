/*
 * These tests cover path helpers: joining and normalising paths, finding a common folder,
 * expanding %NAME% variables and locating the program's folder. Most work on text alone, but some
 * read the current folder, the process environment or the running executable.
 */
#include "noyau/fichiers/ZvPath.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ZvPath, CheminAbsolu) {
  // An absolute second path ignores the base. The last argument asks for "." and ".." to be
  // resolved: /data/a with ../b/./c/ gives /data/b/c/, keeping the final slash, and ".." cannot
  // climb above the root. With an empty base, only that mode falls back on the current folder.
  EXPECT_EQ(CheminAbsolu(u"/data"_s, u"x/y.txt"_s, false), u"/data/x/y.txt"_s);
  EXPECT_EQ(CheminAbsolu(u"/data/"_s, u"x"_s, false), u"/data/x"_s);
  EXPECT_EQ(CheminAbsolu(u"/data"_s, u"/z"_s, false), u"/z"_s);
  EXPECT_EQ(CheminAbsolu(String(), u"x/y"_s, false), u"x/y"_s);
  EXPECT_EQ(CheminAbsolu(u"/data/a"_s, u"../b/./c/"_s, true), u"/data/b/c/"_s);
  EXPECT_EQ(CheminAbsolu(u"/"_s, u"../.."_s, true), u"/"_s);
  EXPECT_EQ(CheminAbsolu(String(), u"x"_s, true), QDir::currentPath() + u"/x"_s);
}

TEST(ZvPath, DossierCommun) {
  EXPECT_EQ(DossierCommun(u"/A/b/c.txt"_s, u"/A/b/d.txt"_s), u"/A/b/"_s);
  // Whole folder names are compared: the shared text "/A/b" is not a folder common to both, so the
  // result stops at /A/.
  EXPECT_EQ(DossierCommun(u"/A/bc"_s, u"/A/bd"_s), u"/A/"_s);
  EXPECT_EQ(DossierCommun(u"/a/b"_s, u"/a/b"_s), u"/a/b/"_s);
  // Linux paths differ by case.
  EXPECT_EQ(DossierCommun(u"/A/b/c"_s, u"/a/b/c"_s), u"/"_s);
  EXPECT_EQ(DossierCommun(u"x/a"_s, u"y/a"_s), String());
}

TEST(ZvPath, DevelopperVariablesEnvironnement) {
  // setenv changes the whole process and is not undone here, so the names must not clash with
  // those of other tests.
  setenv("NORVIK_ESSAI_DOSSIER", "/srv/données", 1);
  unsetenv("NORVIK_ESSAI_ABSENTE");
  EXPECT_EQ(DevelopperVariablesEnvironnement(u"%NORVIK_ESSAI_DOSSIER%/f"_s), u"/srv/données/f"_s);
  EXPECT_EQ(DevelopperVariablesEnvironnement(u"%NORVIK_ESSAI_ABSENTE%/%NORVIK_ESSAI_DOSSIER%"_s),
            u"%NORVIK_ESSAI_ABSENTE%//srv/données"_s);
  EXPECT_EQ(DevelopperVariablesEnvironnement(u"100%"_s), u"100%"_s);
  EXPECT_EQ(DevelopperVariablesEnvironnement(u"a %% b"_s), u"a %% b"_s);
  // The text between the first two percent signs names no variable, so the second sign must remain
  // available to open the real name.
  EXPECT_EQ(DevelopperVariablesEnvironnement(u"5% x %NORVIK_ESSAI_DOSSIER%"_s), u"5% x /srv/données"_s);
}

TEST(ZvPath, DossierDuProgramme) {
  struct Cas {
    String Fichier;
    String Nom;
    String Plateforme;
    String Configuration;
  };
  // The layout bin/configuration/platform is recognised without regard to case; Nom keeps its
  // spelling, while Plateforme becomes linux64. Under any other parent, such as autre, the file's
  // own folder is returned and both other fields stay empty.
  const Cas Table[] = {
      {u"/dev/bin/Release/linux64/prog"_s, u"/dev/bin/"_s, u"linux64"_s, u"Release"_s},
      {u"/dev/BIN/Debug/Linux64/prog"_s, u"/dev/BIN/"_s, u"linux64"_s, u"Debug"_s},
      {u"/opt/x/prog"_s, u"/opt/x/"_s, String(), String()},
      {u"/dev/autre/Release/linux64/prog"_s, u"/dev/autre/Release/linux64/"_s, String(), String()},
      {u"/linux64/prog"_s, u"/linux64/"_s, String(), String()},
  };
  for (const Cas& C : Table) {
    TypeNomEtPlateformeDossierBin Dossier;
    Dossier.InitDepuisFichier(C.Fichier);
    EXPECT_EQ(Dossier.Nom, C.Nom);
    EXPECT_EQ(Dossier.Plateforme, C.Plateforme);
    EXPECT_EQ(Dossier.Configuration, C.Configuration);
  }
  // The link in /proc leads to the running executable, which gives the expected folder without
  // using the code under test.
  const String Repertoire = QFileInfo(u"/proc/self/exe"_s).canonicalPath() + u'/';
  EXPECT_EQ(GetRepertoireProgramme(true), Repertoire);
  EXPECT_EQ(GetRepertoireProgramme(false), Repertoire);
  EXPECT_EQ(CheminSousDossierProgramme(u"icu"_s, true), Repertoire + u"icu/"_s);
  EXPECT_EQ(CheminSousDossierProgramme(String(), true), Repertoire);
}

}  // namespace
