/*
 * Exercises the archive reader on a small archive that each test builds for itself, and the writer
 * on a real file. The fixture writes six entries into a memory stream, closes the writer, then
 * opens the reader on that same stream, so tests refer to entries by the order of adding, 0 to 5.
 * The last test needs no fixture: it reopens one file several times and lets the unzip command
 * judge the result.
 */
#include "noyau/zip/ZvUnZipper.h"

#include "SupportZip.h"
#include "noyau/zip/ZvZipper.h"
#include "plateforme/Flux.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>

namespace {

class TZvUnZipperTest : public TEssaiDossierTemporaire {
protected:
  TZvUnZipperTest() {
    IRef<IZipper> Zipper = Creer<TZvZipper>();
    Zipper->OuvrirFlux(FArchive);
    // Each entry contains its own name, so the bytes read back also prove which entry was taken.
    for (const QString& Nom : {u"a.txt"_s, u"b.log"_s, u"c.doc"_s, u"rapport"_s, u"rapports"_s, u"docs/d.txt"_s})
      Zipper->AjouterOctets(Nom, (u"contenu de "_s + Nom).toUtf8());
    // DOS times count in steps of two seconds, so the even second 8 comes back unchanged and can
    // be compared exactly.
    Zipper->ChangerDateDerniereModification(5, DateHeureDos(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8))));
    Zipper->Fermer();
    FUnZipper = Creer<TZvUnZipper>();
    FUnZipper->OuvrirFlux(FArchive);
    FUnZipper->SetDossierDestination(FDossier.filePath(u"dest"_s));
  }

  QString Dest(const QString& ANom) const { return FDossier.filePath(u"dest/"_s + ANom); }

  // Members are destroyed in reverse order, so the reader is released before the stream it was
  // opened on.
  TBytesStream FArchive;
  IRef<IUnZipper> FUnZipper;
};

TEST_F(TZvUnZipperTest, LaSelectionSuitLesMasquesDansLOrdreDeLArchive) {
  // The result follows the archive, not the masks: a.txt (0) precedes b.log (1) although *.log is
  // given first. The folder in docs/d.txt does not prevent the match.
  FUnZipper->Selectionner(u"*.log;*.txt"_s, false);
  EXPECT_EQ(FUnZipper->PositionsSelectionnees(), (QList<Integer>{0, 1, 5}));
  // A second call appends to the selection, hence 4 after 5. The star has to stand for at least
  // one character: rapports (4) is taken, rapport (3) is not.
  FUnZipper->Selectionner(u"rapport*"_s, false);
  EXPECT_EQ(FUnZipper->PositionsSelectionnees(), (QList<Integer>{0, 1, 5, 4}));
  EXPECT_EQ(FUnZipper->PositionDansSelection(5), 2);
  EXPECT_EQ(FUnZipper->PositionDansSelection(3), -1);
  EXPECT_EQ(FUnZipper->NomFichier(5), u"docs\\d.txt"_s);
  FUnZipper->ViderSelection();
  EXPECT_TRUE(FUnZipper->PositionsSelectionnees().isEmpty());
  EXPECT_EQ(FUnZipper->PositionDansSelection(0), -1);
}

TEST_F(TZvUnZipperTest, LExtractionSuitLesOptions) {
  // Without AvecSousDossiers the folder is dropped, so docs/d.txt arrives directly in dest as
  // d.txt.
  FUnZipper->ExtraireFichiers(u"*.txt"_s);
  EXPECT_TRUE(QFileInfo::exists(Dest(u"a.txt"_s)));
  EXPECT_TRUE(QFileInfo::exists(Dest(u"d.txt"_s)));
  EXPECT_FALSE(QFileInfo::exists(Dest(u"b.log"_s)));

  FUnZipper->SetOptions(IUnZipper::AvecSousDossiers);
  FUnZipper->ExtrairePosition(5);
  const QFileInfo Info(Dest(u"docs/d.txt"_s));
  EXPECT_EQ(Info.lastModified(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)));
  EXPECT_EQ(LireFichier(Info.filePath()), QByteArray("contenu de docs/d.txt"));

  // The given name replaces the stored one and is taken relative to the destination folder; one
  // that climbs out of that folder raises an exception.
  FUnZipper->ExtraireSous(1, u"ailleurs/journal.log"_s);
  EXPECT_EQ(LireFichier(Dest(u"ailleurs/journal.log"_s)), QByteArray("contenu de b.log"));
  EXPECT_THROW(FUnZipper->ExtraireSous(1, u"../journal.log"_s), EZipException);

  FUnZipper->ExtraireTout();
  for (const QString& Nom : {u"a.txt"_s, u"b.log"_s, u"c.doc"_s, u"rapport"_s, u"rapports"_s})
    EXPECT_TRUE(QFileInfo::exists(Dest(Nom))) << Nom.toStdString();

  // The entry is written after the bytes already in the stream, and its name is found whatever the
  // case.
  TBytesStream Contenu(QByteArray("début;"));
  FUnZipper->LireFichier(u"C.DOC"_s, Contenu);
  EXPECT_EQ(Contenu.Bytes(), QByteArray("début;contenu de c.doc"));
  EXPECT_LEVE(FUnZipper->ExtraireFichier(u"absent.txt"_s), EZipException,
              u"L'archive ne contient aucune entrée « absent.txt »"_s);
}

TEST_F(TZvUnZipperTest, FermerLaisseOuverteUneArchiveSurFlux) {
  // Closing does not end the reading of an archive opened on the caller's stream; one opened by
  // file name really closes, and then refuses to extract.
  FUnZipper->Fermer();
  EXPECT_TRUE(FUnZipper->EstOuvert());
  EcrireFichier(FDossier.filePath(u"f.zip"_s), FArchive.Bytes());
  IRef<IUnZipper> LSurFichier = Creer<TZvUnZipper>();
  LSurFichier->OuvrirFichier(FDossier.filePath(u"f.zip"_s));
  LSurFichier->Fermer();
  EXPECT_FALSE(LSurFichier->EstOuvert());
  EXPECT_LEVE(LSurFichier->ExtraireTout(), EZipException, u"Le fichier doit être ouvert en lecture"_s);
}

TEST_F(TZvUnZipperTest, LaProgressionEstUnPourcentageDeLEntree) {
  struct Cas {
    Int64 Position, Taille;
    Integer Attendu;
  };
  // The result is capped at 100 (150 of 100), rounded down (1 of 3 gives 33) and 0 for an empty
  // entry, which avoids a division by zero.
  for (const Cas& C : {Cas{50, 100, 50}, Cas{150, 100, 100}, Cas{100, 100, 100}, Cas{0, 0, 0}, Cas{10, 0, 0},
                       Cas{0, 100, 0}, Cas{1, 3, 33}})
    EXPECT_EQ(TZvUnZipper::Pourcentage(C.Position, C.Taille), C.Attendu) << C.Position << "/" << C.Taille;

  QList<Integer> LPourcentages;
  TObject* LEmetteur = nullptr;
  FUnZipper->SetProgression([&](TObject* AEmetteur, Integer APourcentage) {
    LEmetteur = AEmetteur;
    LPourcentages.append(APourcentage);
  });
  TBytesStream Contenu;
  FUnZipper->LirePosition(0, Contenu);
  EXPECT_EQ(LPourcentages, QList<Integer>{100});
  EXPECT_EQ(LEmetteur, dynamic_cast<TObject*>(FUnZipper.Get()));
  // The callback refers to local variables while the reader belongs to the fixture; once it is
  // removed, a second read adds no percentage.
  FUnZipper->SetProgression({});
  EXPECT_FALSE(FUnZipper->GetProgression());
  FUnZipper->LirePosition(0, Contenu);
  EXPECT_EQ(LPourcentages.size(), 1);
}

TEST(TZvZipper, OuvrirFichierCreeOuMetAJour) {
  QTemporaryDir Dossier;
  const QString Archive = Dossier.filePath(u"z.zip"_s);
  EcrireFichier(Dossier.filePath(u"piece.txt"_s), TexteRepetitif(100));
  IRef<IZipper> Zipper = Creer<TZvZipper>();
  Zipper->OuvrirFichier(Archive);
  Zipper->AjouterFichier(Dossier.filePath(u"piece.txt"_s), u"piece.txt"_s);
  // Names that differ only in case count as duplicates. The refused addition leaves the archive
  // usable, with one entry.
  EXPECT_THROW(Zipper->AjouterFichier(Dossier.filePath(u"piece.txt"_s), u"PIECE.TXT"_s), EZipException);
  Zipper->Fermer();
  EXPECT_FALSE(Zipper->EstOuvert());
  const QByteArray Avant = LireFichier(Archive);

  Zipper->OuvrirFichier(Archive);
  EXPECT_EQ(Zipper->NombreFichiers(), 1);
  // What remains is the part before the central directory: 22 bytes are the end record, 46 the
  // fixed part of the only directory header and 9 the length of "piece.txt".
  EXPECT_EQ(Zipper->Taille(), Avant.size() - 22 - 46 - 9);
  Zipper->Fermer();
  EXPECT_TRUE(LireFichier(Archive) == Avant);

  Zipper->OuvrirFichier(Archive);
  TBytesStream LFlux(QByteArray("données du flux"));
  // The whole stream is stored even though its position is 5, as the output of unzip confirms.
  LFlux.SetPosition(5);
  Zipper->AjouterFlux(u"flux.txt"_s, LFlux);
  Zipper->Fermer();
  const TResultatProcessus LTest = Executer(u"unzip"_s, {u"-t"_s, Archive}, Dossier.path());
  EXPECT_EQ(LTest.Code, 0) << LTest.Sortie.toStdString();
  EXPECT_EQ(Executer(u"unzip"_s, {u"-p"_s, Archive, u"flux.txt"_s}, Dossier.path()).Sortie,
            QByteArray("données du flux"));
}

}  // namespace
