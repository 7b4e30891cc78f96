// The user's files of a support request: the extensions accepted, the selection, and the archive read back
// with unzip.
#include "objets/assistance/PieceJointeFichiersLibres.h"

#include "noyau/zip/ZvZipper.h"
#include "support/ChaineEssai.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace {

class PieceJointeFichiersLibres : public TEssaiDossierTemporaire {
protected:
  String Fichier(const String& ANom, const TBytes& AContenu) {
    const String LChemin = Chemin(ANom);
    QDir().mkpath(QFileInfo(LChemin).path());
    QFile LFichier(LChemin);
    EXPECT_TRUE(LFichier.open(QIODevice::WriteOnly));
    LFichier.write(AContenu);
    return LChemin;
  }

  // The archive written by the attachment, saved to a file for unzip.
  String Archive(IPieceJointeFichiersLibres& APieceJointe, bool AAttendu = true) {
    TBytesStream Flux;
    EXPECT_EQ(APieceJointe.EcrireContenu(Flux), AAttendu);
    return Fichier(u"envoi.zip"_s, Flux.Bytes());
  }

  static TBytes Unzip(const QStringList& AArguments) {
    QProcess Processus;
    Processus.start(u"unzip"_s, AArguments);
    EXPECT_TRUE(Processus.waitForFinished(30000));
    EXPECT_EQ(Processus.exitCode(), 0) << Processus.readAllStandardError().toStdString();
    return Processus.readAllStandardOutput();
  }
  static QStringList Entrees(const String& AArchive) {
    return String::fromUtf8(Unzip({u"-Z1"_s, AArchive})).split(u'\n', Qt::SkipEmptyParts);
  }

  const IRef<IPieceJointeFichiersLibres> Libres{Creer<TPieceJointeFichiersLibres>()};
};

TBytes Aleatoire(qsizetype ATaille) {
  TBytes Resultat(ATaille, Qt::Uninitialized);
  QRandomGenerator Generateur(42);
  for (char& Octet : Resultat)
    Octet = static_cast<char>(Generateur.generate());
  return Resultat;
}

}  // namespace

// The eleven extensions, whatever their case; a path added again is selected again and kept once.
TEST_F(PieceJointeFichiersLibres, ExtensionsEtSelection) {
  const String Texte = Fichier(u"a.TXT"_s, "texte");
  for (const char16_t* Refuse : {u"b.docx", u"c.jpeg", u"d.xlsx", u"sans_extension"})
    Libres->AjouterFichier(Fichier(QString::fromUtf16(Refuse), "x"));
  EXPECT_TRUE(Libres->GetPiecesJointes().isEmpty());
  EXPECT_FALSE(Libres->GetJointe());

  Libres->AjouterFichier(Texte);
  Libres->AjouterFichier(Texte);
  ASSERT_EQ(Libres->GetPiecesJointes().size(), 1);
  const IRef<IPieceJointeCourrierAssistance> Entree = Libres->GetPiecesJointes().first();
  EXPECT_EQ(Entree->GetLibelle(), u"a.TXT"_s);
  EXPECT_TRUE(Libres->GetJointe());
  Libres->RetirerFichier(Texte);
  EXPECT_FALSE(Entree->GetJointe());
  EXPECT_FALSE(Libres->GetJointe());
  Libres->AjouterFichier(Texte);
  EXPECT_TRUE(Entree->GetJointe());
  EXPECT_EQ(Libres->GetPiecesJointes().size(), 1);
  EXPECT_EQ(Libres->GetNomFichier(), u"PiecesJointesUtilisateur.zip"_s);
  EXPECT_EQ(Interroger<IPieceJointeCourrierAssistance>(Libres.Get()), Libres.Get());
}

// Only the selected files, each under its name without folder, the same name twice when two folders hold it.
TEST_F(PieceJointeFichiersLibres, ArchiveDesFichiersSelectionnes) {
  Libres->AjouterFichier(Fichier(u"un/a.txt"_s, "premier"));
  Libres->AjouterFichier(Fichier(u"deux/a.txt"_s, "second"));
  Libres->AjouterFichier(Fichier(u"image.png"_s, "png"));
  Libres->RetirerFichier(Chemin(u"image.png"_s));
  const String LArchive = Archive(*Libres);
  EXPECT_EQ(Entrees(LArchive), (QStringList{u"a.txt"_s, u"a.txt"_s}));
  EXPECT_EQ(Unzip({u"-p"_s, LArchive, u"a.txt"_s}), "premiersecond");
}

// A single zip archive with entries travels unchanged; a ".zip" that is no archive, or with no entry, is
// wrapped like any file.
TEST_F(PieceJointeFichiersLibres, ArchiveDeLUtilisateur) {
  TBytesStream Flux;
  {
    const IRef<TZvZipper> Zipper = Creer<TZvZipper>();
    Zipper->CreerFlux(Flux);
    Zipper->AjouterOctets(u"journal.log"_s, "lignes");
    Zipper->Fermer();
  }
  Libres->AjouterFichier(Fichier(u"x.zip"_s, Flux.Bytes()));
  TBytesStream Envoye;
  EXPECT_TRUE(Libres->EcrireContenu(Envoye));
  EXPECT_EQ(Envoye.Bytes(), Flux.Bytes());

  const IRef<IPieceJointeFichiersLibres> Autre{Creer<TPieceJointeFichiersLibres>()};
  Autre->AjouterFichier(Fichier(u"faux.zip"_s, "pas une archive"));
  const String LArchive = Archive(*Autre);
  EXPECT_EQ(Entrees(LArchive), QStringList{u"faux.zip"_s});
  EXPECT_EQ(Unzip({u"-p"_s, LArchive, u"faux.zip"_s}), "pas une archive");
}

// A selected file that cannot be read keeps its entry, empty, and the archive answers false; so does an
// archive of no selected file.
TEST_F(PieceJointeFichiersLibres, FichierIllisible) {
  Libres->AjouterFichier(Fichier(u"lu.csv"_s, "a;b"));
  Libres->AjouterFichier(Chemin(u"disparu.pdf"_s));
  const String LArchive = Archive(*Libres, false);
  EXPECT_EQ(Entrees(LArchive), (QStringList{u"lu.csv"_s, u"disparu.pdf"_s}));
  EXPECT_EQ(Unzip({u"-p"_s, LArchive, u"disparu.pdf"_s}), TBytes());

  Libres->RetirerFichier(Chemin(u"lu.csv"_s));
  Libres->RetirerFichier(Chemin(u"disparu.pdf"_s));
  TBytesStream Vide;
  EXPECT_FALSE(Libres->EcrireContenu(Vide));
}

// The limit holds the archive, not the files: an archive of exactly 8,000,000 bytes is accepted, one byte
// more is refused.
TEST_F(PieceJointeFichiersLibres, TailleLimite) {
  EXPECT_EQ(Libres->GetTailleMax(), 8000000);
  const String LChemin = Chemin(u"donnees.bin.xls"_s);
  Libres->AjouterFichier(LChemin);
  const auto TailleArchive = [&](qsizetype ATaille) {
    Fichier(u"donnees.bin.xls"_s, Aleatoire(ATaille));
    TBytesStream Flux;
    Libres->EcrireContenu(Flux);
    return Flux.GetSize();
  };
  // Random bytes do not compress: the archive grows with the file, give or take the blocks' headers.
  qsizetype Taille = 8000000;
  for (int Essai = 0; Essai < 10 && TailleArchive(Taille) != 8000000; ++Essai)
    Taille += 8000000 - TailleArchive(Taille);
  ASSERT_EQ(TailleArchive(Taille), 8000000);
  EXPECT_TRUE(Libres->TailleAcceptable());
  ASSERT_EQ(TailleArchive(Taille + 1), 8000001);
  EXPECT_FALSE(Libres->TailleAcceptable());
}
