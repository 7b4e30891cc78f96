/*
 * These tests run the code that sets a damaged file aside under a free name in the same folder and
 * writes the reason to a text file beside the copy. Each test works on real files in a temporary
 * folder, then reads the disk back to see what moved, what was written and what was left alone.
 * The last test calls the naming function alone with a fixed date, since names taken from the
 * clock could not be predicted.
 */
#include "noyau/fichiers/FichierCorrompu.h"

#include "plateforme/Encodage.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class FichierCorrompu : public TEssaiDossierTemporaire {
protected:
  // Creates or truncates the file, but not its folder, which must exist first. A failed ASSERT
  // leaves only this helper, not the calling test.
  void Ecrire(const QString& ANom, const QByteArray& AOctets) {
    QFile Fichier(Chemin(ANom));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(AOctets);
  }
  // A file that cannot be opened reads as empty, so compare against non-empty contents to prove
  // that it exists.
  QByteArray Lire(const QString& AChemin) {
    QFile Fichier(AChemin);
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
  }
};

// A file damaged again and again: every copy set aside stays, each with its own reason.
TEST_F(FichierCorrompu, UneCopieMiseDeCoteNEstJamaisRemplacee) {
  const QByteArray Contenus[] = {"un", "deux", "trois"};
  for (const QByteArray& Contenu : Contenus) {
    Ecrire(u"config.xcfg"_s, Contenu);
    MettreFichierDeCote(Chemin(u"config.xcfg"_s), u"raison "_s + QString::fromLatin1(Contenu));
    EXPECT_FALSE(QFile::exists(Chemin(u"config.xcfg"_s)));
  }
  EXPECT_EQ(Lire(NomCopieCorrompue(Chemin(u"config.xcfg"_s))), "un");
  // The pattern ends in .xcfg, so the reason files, which end in .xcfg.txt, are not counted.
  const QStringList Copies = QDir(Dossier()).entryList({u"config.corrompu*.xcfg"_s}, QDir::Files);
  ASSERT_EQ(Copies.size(), 3) << Copies.join(u' ').toStdString();
  QList<QByteArray> Lus;
  for (const QString& Copie : Copies) {
    const QByteArray Contenu = Lire(Chemin(Copie));
    Lus.append(Contenu);
    EXPECT_EQ(Lire(Chemin(Copie + u".txt"_s)), TEncoding::UTF8()->GetPreamble() + "raison " + Contenu)
        << Copie.toStdString();
  }
  // The listing follows the file names, not the order of creation, so the contents are sorted
  // before the comparison.
  std::sort(Lus.begin(), Lus.end());
  EXPECT_EQ(Lus, (QList<QByteArray>{"deux", "trois", "un"}));
}

// A link planted where the reason will be written is replaced by the reason; what it leads to stays as it was.
TEST_F(FichierCorrompu, UnLienALaPlaceDeLaRaisonNEstPasSuivi) {
  ASSERT_TRUE(QDir(Dossier()).mkdir(u"dehors"_s));
  Ecrire(u"dehors/cible"_s, "intact");
  Ecrire(u"config.xcfg"_s, "abime");
  const QString Raison = NomRaisonCorruption(Chemin(u"config.xcfg"_s));
  // The link must be in place before the call, because the reason's name is the one the first copy
  // will use.
  ASSERT_TRUE(QFile::link(Chemin(u"dehors/cible"_s), Raison));
  EXPECT_EQ(MettreFichierDeCote(Chemin(u"config.xcfg"_s), u"illisible"_s), NomCopieCorrompue(Chemin(u"config.xcfg"_s)));
  EXPECT_EQ(Lire(Chemin(u"dehors/cible"_s)), "intact");
  EXPECT_FALSE(QFileInfo(Raison).isSymLink());
  EXPECT_EQ(Lire(Raison), TEncoding::UTF8()->GetPreamble() + "illisible");
  EXPECT_EQ(Lire(NomCopieCorrompue(Chemin(u"config.xcfg"_s))), "abime");
}

TEST_F(FichierCorrompu, LeNomLibrePrendLaDatePuisUnCompteur) {
  // The 30 seconds do not appear in the name, so a second copy in the same minute needs a counter,
  // which starts at 2.
  const TDateTime Date = EncodeDateTime(2026, 12, 13, 9, 45, 30, 0);
  const QString Fichier = Chemin(u"config.xcfg"_s);
  EXPECT_EQ(NomCopieCorrompueLibre(Fichier, Date), Chemin(u"config.corrompu.xcfg"_s));
  Ecrire(u"config.corrompu.xcfg"_s, "1");
  EXPECT_EQ(NomCopieCorrompueLibre(Fichier, Date), Chemin(u"config.corrompu_2026_12_13_09_45.xcfg"_s));
  Ecrire(u"config.corrompu_2026_12_13_09_45.xcfg"_s, "2");
  EXPECT_EQ(NomCopieCorrompueLibre(Fichier, Date), Chemin(u"config.corrompu_2026_12_13_09_45_2.xcfg"_s));
  Ecrire(u"config.corrompu_2026_12_13_09_45_2.xcfg"_s, "3");
  EXPECT_EQ(NomCopieCorrompueLibre(Fichier, Date), Chemin(u"config.corrompu_2026_12_13_09_45_3.xcfg"_s));
  // Without an extension, the suffix ends the name.
  EXPECT_EQ(NomCopieCorrompueLibre(Chemin(u"sans"_s), Date), Chemin(u"sans.corrompu"_s));
}

}  // namespace
