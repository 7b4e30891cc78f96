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
    IRef<IZipper> LZipper = Creer<TZvZipper>();
    LZipper->OuvrirFlux(FArchive);
    for (const QString& LNom : {u"a.txt"_s, u"b.log"_s, u"c.doc"_s, u"rapport"_s, u"rapports"_s, u"docs/d.txt"_s})
      LZipper->AjouterOctets(LNom, (u"contenu de "_s + LNom).toUtf8());
    LZipper->ChangerDateDerniereModification(5, DateHeureDos(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8))));
    LZipper->Fermer();
    FUnZipper = Creer<TZvUnZipper>();
    FUnZipper->OuvrirFlux(FArchive);
    FUnZipper->SetDossierDestination(FDossier.filePath(u"dest"_s));
  }

  QString Dest(const QString& ANom) const { return FDossier.filePath(u"dest/"_s + ANom); }

  TBytesStream FArchive;
  IRef<IUnZipper> FUnZipper;
};

TEST_F(TZvUnZipperTest, LaSelectionSuitLesMasquesDansLOrdreDeLArchive) {
  FUnZipper->Selectionner(u"*.log;*.txt"_s, false);
  EXPECT_EQ(FUnZipper->PositionsSelectionnees(), (QList<Integer>{0, 1, 5}));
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
  FUnZipper->ExtraireFichiers(u"*.txt"_s);
  EXPECT_TRUE(QFileInfo::exists(Dest(u"a.txt"_s)));
  EXPECT_TRUE(QFileInfo::exists(Dest(u"d.txt"_s)));
  EXPECT_FALSE(QFileInfo::exists(Dest(u"b.log"_s)));

  FUnZipper->SetOptions(IUnZipper::AvecSousDossiers);
  FUnZipper->ExtrairePosition(5);
  const QFileInfo LInfo(Dest(u"docs/d.txt"_s));
  EXPECT_EQ(LInfo.lastModified(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)));
  EXPECT_EQ(LireFichier(LInfo.filePath()), QByteArray("contenu de docs/d.txt"));

  FUnZipper->ExtraireSous(1, u"ailleurs/journal.log"_s);
  EXPECT_EQ(LireFichier(Dest(u"ailleurs/journal.log"_s)), QByteArray("contenu de b.log"));
  EXPECT_THROW(FUnZipper->ExtraireSous(1, u"../journal.log"_s), EZipException);

  FUnZipper->ExtraireTout();
  for (const QString& LNom : {u"a.txt"_s, u"b.log"_s, u"c.doc"_s, u"rapport"_s, u"rapports"_s})
    EXPECT_TRUE(QFileInfo::exists(Dest(LNom))) << LNom.toStdString();

  TBytesStream LContenu(QByteArray("début;"));
  FUnZipper->LireFichier(u"C.DOC"_s, LContenu);
  EXPECT_EQ(LContenu.Bytes(), QByteArray("début;contenu de c.doc"));
  EXPECT_LEVE(FUnZipper->ExtraireFichier(u"absent.txt"_s), EZipException,
              u"L'archive ne contient aucune entrée « absent.txt »"_s);
}

TEST_F(TZvUnZipperTest, FermerLaisseOuverteUneArchiveSurFlux) {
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
  for (const Cas& C : {Cas{50, 100, 50}, Cas{150, 100, 100}, Cas{100, 100, 100}, Cas{0, 0, 0}, Cas{10, 0, 0},
                       Cas{0, 100, 0}, Cas{1, 3, 33}})
    EXPECT_EQ(TZvUnZipper::Pourcentage(C.Position, C.Taille), C.Attendu) << C.Position << "/" << C.Taille;

  QList<Integer> LPourcentages;
  TObject* LEmetteur = nullptr;
  FUnZipper->SetProgression([&](TObject* AEmetteur, Integer APourcentage) {
    LEmetteur = AEmetteur;
    LPourcentages.append(APourcentage);
  });
  TBytesStream LContenu;
  FUnZipper->LirePosition(0, LContenu);
  EXPECT_EQ(LPourcentages, QList<Integer>{100});
  EXPECT_EQ(LEmetteur, dynamic_cast<TObject*>(FUnZipper.Get()));
  FUnZipper->SetProgression({});
  EXPECT_FALSE(FUnZipper->GetProgression());
  FUnZipper->LirePosition(0, LContenu);
  EXPECT_EQ(LPourcentages.size(), 1);
}

TEST(TZvZipper, OuvrirFichierCreeOuMetAJour) {
  QTemporaryDir LDossier;
  const QString LArchive = LDossier.filePath(u"z.zip"_s);
  EcrireFichier(LDossier.filePath(u"piece.txt"_s), TexteRepetitif(100));
  IRef<IZipper> LZipper = Creer<TZvZipper>();
  LZipper->OuvrirFichier(LArchive);
  LZipper->AjouterFichier(LDossier.filePath(u"piece.txt"_s), u"piece.txt"_s);
  EXPECT_THROW(LZipper->AjouterFichier(LDossier.filePath(u"piece.txt"_s), u"PIECE.TXT"_s), EZipException);
  LZipper->Fermer();
  EXPECT_FALSE(LZipper->EstOuvert());
  const QByteArray LAvant = LireFichier(LArchive);

  LZipper->OuvrirFichier(LArchive);
  EXPECT_EQ(LZipper->NombreFichiers(), 1);
  EXPECT_EQ(LZipper->Taille(), LAvant.size() - 22 - 46 - 9);
  LZipper->Fermer();
  EXPECT_TRUE(LireFichier(LArchive) == LAvant);

  LZipper->OuvrirFichier(LArchive);
  TBytesStream LFlux(QByteArray("données du flux"));
  LFlux.SetPosition(5);
  LZipper->AjouterFlux(u"flux.txt"_s, LFlux);
  LZipper->Fermer();
  const TResultatProcessus LTest = Executer(u"unzip"_s, {u"-t"_s, LArchive}, LDossier.path());
  EXPECT_EQ(LTest.Code, 0) << LTest.Sortie.toStdString();
  EXPECT_EQ(Executer(u"unzip"_s, {u"-p"_s, LArchive, u"flux.txt"_s}, LDossier.path()).Sortie,
            QByteArray("données du flux"));
}

}  // namespace
