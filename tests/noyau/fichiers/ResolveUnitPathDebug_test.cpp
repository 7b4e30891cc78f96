#include "noyau/fichiers/ResolveUnitPathDebug.h"

#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A scratch tree: the sources under src/, the executable three folders below the list.
class ResolveUnitPathDebug : public TEssaiDossierTemporaire {
protected:
  void Ecrire(const QString& ANom, const QString& ATexte) {
    const QString LChemin = Chemin(ANom);
    QDir().mkpath(QFileInfo(LChemin).path());
    QFile Fichier(LChemin);
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(ATexte.toUtf8());
  }
  QString Source(const QString& ANom) { return Chemin(u"src/"_s + ANom); }
  void EcrireListe(const QString& ADossier) {
    Ecrire(ADossier + u"prog.unites"_s,
           QStringList({Source(u"a/Outils.cpp"_s), Source(u"a/ZvOutils.cpp"_s), Source(u"b/Texte.cpp"_s),
                        Source(u"b/Dates.cpp"_s), u"Relatif in 'Relatif.cpp'"_s})
               .join(u'\n'));
  }
  QString Executable() { return Chemin(u"build/x/y/prog"_s); }
};

TEST_F(ResolveUnitPathDebug, ListeCherchedeBasEnHaut) {
  EcrireListe(u""_s);
  TSearchPathUses Resultat;
  EXPECT_TRUE(ResoudreCheminUniteDe(Executable(), u"Outils"_s, Resultat, false));
  EXPECT_EQ(Resultat.FilePath, Source(u"a/Outils.cpp"_s));
  EXPECT_TRUE(Resultat.ErrorNotFound.isEmpty());
  // The nearest list wins: this one does not know Outils.
  Ecrire(u"build/x/prog.unites"_s, Source(u"b/Texte.cpp"_s));
  EXPECT_FALSE(ResoudreCheminUniteDe(Executable(), u"Outils"_s, Resultat, false));
  EXPECT_EQ(Resultat.ErrorNotFound,
            Format(ResolveUnitPathDebug_RS_UniteNonReferencee, {u"Outils"_s, Chemin(u"build/x/prog.unites"_s)}));
  EXPECT_TRUE(Resultat.FilePath.isEmpty());
}

TEST_F(ResolveUnitPathDebug, SansListe) {
  TSearchPathUses Resultat;
  EXPECT_FALSE(ResoudreCheminUniteDe(Executable(), u"Outils"_s, Resultat, true));
  EXPECT_EQ(Resultat.ErrorNotFound, Format(ResolveUnitPathDebug_RS_ListeAbsente, {u"prog.unites"_s, Executable()}));
}

// A name matches after "/" or "'" only; a relative entry is found without a path.
TEST_F(ResolveUnitPathDebug, RechercheDansLaListe) {
  const QStringList Liste = {u"/src/ZvOutils.cpp"_s, u"/src/a/Outils.cpp"_s, u"Relatif in 'Relatif.cpp'"_s,
                             u"/src/Sans.extension"_s};
  const struct {
    QString Nom;
    bool Trouve;
    QString Chemin;
  } Cas[] = {
      {u"OUTILS.CPP"_s, true, u"/src/a/Outils.cpp"_s},
      {u"ZVOUTILS.CPP"_s, true, u"/src/ZvOutils.cpp"_s},
      {u"RELATIF.CPP"_s, true, u""_s},
      {u"INCONNU.CPP"_s, false, u""_s},
      {u"SANS.EXTENSION"_s, true, u""_s},
  };
  for (const auto& LCas : Cas) {
    String LChemin = u"avant"_s;
    EXPECT_EQ(ChercherUniteDansListe(Liste, LCas.Nom, LChemin), LCas.Trouve) << LCas.Nom.toStdString();
    EXPECT_EQ(LChemin, LCas.Chemin) << LCas.Nom.toStdString();
  }
}

// The header's include block is the first clause, the source's the second; comments are kept as headings,
// includes of unlisted files are skipped, and the clause ends at the first other line.
TEST_F(ResolveUnitPathDebug, Imports) {
  EcrireListe(u""_s);
  Ecrire(u"src/a/Outils.h"_s, u"#pragma once\n// Outils.\n\n#include \"b/Texte.h\"\n// Dates\n#include "
                              u"\"b/Dates.h\"\n#include <QString>\n\nclass TOutils;\n#include \"a/ZvOutils.h\"\n"_s);
  Ecrire(u"src/a/Outils.cpp"_s, u"#include \"a/Outils.h\"\n#include \"a/ZvOutils.h\"\nnamespace {}\n"_s);
  TSearchPathUses Resultat;
  ASSERT_TRUE(ResoudreCheminUniteDe(Executable(), u"Outils"_s, Resultat, true));
  EXPECT_EQ(Resultat.UsesInterfaces, QStringList({Source(u"b/Texte.cpp"_s), u"// dates"_s, Source(u"b/Dates.cpp"_s)}));
  EXPECT_EQ(Resultat.UsesImplementation, QStringList({Source(u"a/ZvOutils.cpp"_s)}));
  // A listed source that exists but cannot be read is an error.
  ASSERT_TRUE(QFile::remove(Source(u"a/Outils.cpp"_s)));
  ASSERT_TRUE(QDir().mkpath(Source(u"a/Outils.cpp"_s)));
  EXPECT_LEVE(ResoudreCheminUniteDe(Executable(), u"Outils"_s, Resultat, true), EFOpenError,
              CommencePar(u"Impossible d'ouvrir le fichier"_s));
}

}  // namespace
