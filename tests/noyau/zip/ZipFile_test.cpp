/*
 * Checks writing, reading, updating and extracting zip archives. Some tests exchange files with
 * the zip and unzip programs, so that both sides must agree on the format; others work on
 * in-memory streams, whose bytes can be altered to imitate damage. A TZipFile has to be opened in
 * a mode that suits the operation, and closed before it is opened again. Closing also completes a
 * written archive, so it comes before another reader or a byte copy uses the result.
 */
#include "noyau/zip/ZipFile.h"

#include "SupportZip.h"
#include "plateforme/Flux.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// One entry to write, kept so that the name, content and method read back can be compared with it.
struct Entree {
  QString Nom;
  QByteArray Octets;
  TZipCompression Compression;
};

// Built once and returned by reference, so writing and checking use the very same list in the same
// order. The entries cover both methods, empty content, accented names and nested folders. The odd
// size of the random file keeps it from ending on an even block boundary.
const QList<Entree>& EntreesMelangees() {
  static const QList<Entree> Entrees{
      {u"texte.txt"_s, TexteRepetitif(2000), TZipCompression::zcDeflate},
      {u"aléatoire.bin"_s, OctetsAleatoires(3 * 1024 * 1024 + 17, 1), TZipCompression::zcDeflate},
      {u"stocké/dans/un dossier.txt"_s, TexteRepetitif(50), TZipCompression::zcStored},
      {u"vide.txt"_s, QByteArray(), TZipCompression::zcDeflate},
      {u"vide stocké"_s, QByteArray(), TZipCompression::zcStored},
  };
  return Entrees;
}

// Chemin() gives paths inside Dossier(), where zip and unzip also run, so a relative name passed
// to them reaches the same file.
class TZipFileTest : public TEssaiDossierTemporaire {
protected:
  // A tree made by Debian's zip, stored (-0) or deflated, with the file contents by name.
  QMap<QString, QByteArray> ArchiveDeZip(const QString& AArchive, const QStringList& AOptions) {
    // Each key is both the path on disk and the entry name expected in the archive. The folder
    // entries that "zip -r" adds are not in this map.
    const QMap<QString, QByteArray> Fichiers{
        {u"arbre/texte.txt"_s, TexteRepetitif(3000)},
        {u"arbre/sous/aléatoire.bin"_s, OctetsAleatoires(1500000, 7)},
        {u"arbre/vide"_s, QByteArray()},
    };
    for (auto I = Fichiers.cbegin(); I != Fichiers.cend(); ++I)
      EcrireFichier(Chemin(I.key()), I.value());
    const TResultatProcessus R =
        Executer(u"zip"_s, AOptions + QStringList{u"-q"_s, u"-r"_s, AArchive, u"arbre"_s}, Dossier());
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_EQ(R.Code, 0) << R.Sortie.toStdString();
    return Fichiers;
  }
};

TEST_F(TZipFileTest, UneArchiveEcritePasseUnzipEtRendSesOctets) {
  const QString LArchive = Chemin(u"ecrite.zip"_s);
  {
    // The inner scope destroys the writer before unzip opens the file.
    TZipFile Zip;
    Zip.Open(LArchive, TZipMode::zmWrite);
    for (const Entree& E : EntreesMelangees())
      Zip.Add(E.Octets, E.Nom, E.Compression);
    Zip.Close();
  }
  // "unzip -t" unpacks each entry in memory and checks its CRC, so exit code 0 covers the data as
  // well as the structure.
  const TResultatProcessus LTest = Executer(u"unzip"_s, {u"-t"_s, LArchive}, Dossier());
  ASSERT_EQ(LTest.Code, 0) << LTest.Sortie.toStdString();
  const TResultatProcessus LExtraction = Executer(u"unzip"_s, {u"-q"_s, LArchive, u"-d"_s, u"sortie"_s}, Dossier());
  ASSERT_EQ(LExtraction.Code, 0) << LExtraction.Sortie.toStdString();
  // Comparing inside EXPECT_TRUE makes a failure print the entry name instead of megabytes of
  // content.
  for (const Entree& E : EntreesMelangees())
    EXPECT_TRUE(LireFichier(Chemin(u"sortie/"_s + E.Nom)) == E.Octets) << E.Nom.toStdString();

  // And our own reader agrees, entry by entry, with the method each was written with.
  TZipFile Lecteur;
  Lecteur.Open(LArchive, TZipMode::zmRead);
  // Has to stop the test on a mismatch, because the loop uses the same index in both lists.
  ASSERT_EQ(Lecteur.FileCount(), EntreesMelangees().size());
  for (Integer I = 0; I < Lecteur.FileCount(); ++I) {
    const Entree& E = EntreesMelangees()[I];
    EXPECT_EQ(Lecteur.FileName(I), E.Nom);
    EXPECT_EQ(Lecteur.FileInfo(I).CompressionMethod, static_cast<Word>(E.Compression));
    TBytesStream Contenu;
    Lecteur.Read(I, Contenu);
    EXPECT_TRUE(Contenu.Bytes() == E.Octets) << E.Nom.toStdString();
  }
}

TEST_F(TZipFileTest, UneArchiveDeZipSeLitOctetPourOctet) {
  // "-0" stores without compression and "-9" compresses the most, so both reading paths are taken.
  // The option is part of the archive name because zip would otherwise update the archive of the
  // first round.
  for (const QStringList& LOptions : {QStringList{u"-0"_s}, QStringList{u"-9"_s}}) {
    const QString LArchive = u"zip%1.zip"_s.arg(LOptions.first());
    const QMap<QString, QByteArray> Fichiers = ArchiveDeZip(LArchive, LOptions);
    TZipFile Zip;
    Zip.Open(Chemin(LArchive), TZipMode::zmRead);
    int Lus = 0;
    for (Integer I = 0; I < Zip.FileCount(); ++I) {
      const QString LNom = Zip.FileName(I);
      // Folder entries have no content in the map. They are only checked for their trailing slash,
      // then skipped.
      if (TZipFile::IsDirectory(Zip.FileInfo(I))) {
        EXPECT_TRUE(LNom.endsWith(u'/')) << LNom.toStdString();
        continue;
      }
      ASSERT_TRUE(Fichiers.contains(LNom)) << LNom.toStdString();
      TBytesStream Contenu;
      Zip.Read(I, Contenu);
      EXPECT_TRUE(Contenu.Bytes() == Fichiers[LNom]) << LNom.toStdString();
      // Extract returns the path it wrote, which is read back from there. Each option has its own
      // destination folder.
      const QString Extrait = Zip.Extract(I, Chemin(u"extrait"_s + LOptions.first()));
      EXPECT_TRUE(LireFichier(Extrait) == Fichiers[LNom]) << Extrait.toStdString();
      ++Lus;
    }
    // The loop only sees entries that are present, so this count is what reveals a missing one.
    EXPECT_EQ(Lus, Fichiers.size());
  }
}

TEST_F(TZipFileTest, UneMiseAJourAjouteApresLesEntreesExistantes) {
  ArchiveDeZip(u"maj.zip"_s, {});
  TZipFile Zip;
  Zip.Open(Chemin(u"maj.zip"_s), TZipMode::zmReadWrite);
  // Measured rather than assumed to be three, since zip also recorded the folders.
  const Integer Avant = Zip.FileCount();
  Zip.Add(QByteArray("ajouté"), u"nouveau.txt"_s);
  Zip.Close();
  // Tests every entry, so it also shows that the existing ones survived the update.
  const TResultatProcessus LTest = Executer(u"unzip"_s, {u"-t"_s, u"maj.zip"_s}, Dossier());
  ASSERT_EQ(LTest.Code, 0) << LTest.Sortie.toStdString();
  // "-p" sends only the content to the output. Error text is merged into that output, so a warning
  // would make the comparison fail too.
  const TResultatProcessus Contenu = Executer(u"unzip"_s, {u"-p"_s, u"maj.zip"_s, u"nouveau.txt"_s}, Dossier());
  EXPECT_EQ(Contenu.Sortie, QByteArray("ajouté"));
  Zip.Open(Chemin(u"maj.zip"_s), TZipMode::zmRead);
  EXPECT_EQ(Zip.FileCount(), Avant + 1);
}

TEST_F(TZipFileTest, UnFichierDejaPresentNestPasPerduEnSilence) {
  EcrireFichier(Chemin(u"a/rapport.txt"_s), "premier");
  EcrireFichier(Chemin(u"b/rapport.txt"_s), "second");
  TBytesStream LFlux;
  TZipFile LZip;
  LZip.Open(LFlux, TZipMode::zmWrite);
  // Without an explicit name the entry takes the file name alone, so files from folders a and b
  // both claim "rapport.txt".
  LZip.Add(Chemin(u"a/rapport.txt"_s));
  EXPECT_LEVE(LZip.Add(Chemin(u"b/rapport.txt"_s)), EZipException,
              u"Le fichier « %1 » n'est pas ajouté : l'archive contient déjà une entrée « rapport.txt »"_s.arg(
                  Chemin(u"b/rapport.txt"_s)));
  LZip.Add(Chemin(u"b/rapport.txt"_s), u"b/rapport.txt"_s);
  // The refused call left no entry behind: only the first file and the renamed one count.
  EXPECT_EQ(LZip.FileCount(), 2);
}

TEST_F(TZipFileTest, LesOperationsExigentLeBonMode) {
  TBytesStream LFlux;
  TZipFile LZip;
  // No archive is open yet, so there is nothing to add to.
  EXPECT_THROW(LZip.Add(QByteArray("x"), u"x"_s), EZipException);
  LZip.Open(LFlux, TZipMode::zmWrite);
  LZip.Add(QByteArray("x"), u"x"_s);
  // An open archive must be closed first, even to reopen the same stream in another mode.
  EXPECT_THROW(LZip.Open(LFlux, TZipMode::zmRead), EZipException);
  LZip.Close();
  LZip.Open(LFlux, TZipMode::zmRead);
  EXPECT_LEVE(LZip.Add(QByteArray("y"), u"y"_s), EZipException, u"Le fichier doit être ouvert en écriture"_s);
  // The only entry has index 0, which makes 1 the first index out of range.
  EXPECT_THROW(LZip.FileName(1), ERangeError);
}

// Names that would land outside the destination folder, and links.
TEST_F(TZipFileTest, LExtractionResteDansLeDossierDeDestination) {
  // Adding these names is accepted; the refusal belongs to extraction. Backslashes and a drive
  // letter count as path syntax too, whatever the platform running the test.
  const QStringList NomsDangereux{u"../dehors.txt"_s,  u"/tmp/absolu.txt"_s, u"a/../../dehors.txt"_s,
                                  u"C:\\dehors.txt"_s, u"..\\dehors.txt"_s,  u"a/b/../../../dehors.txt"_s};
  TBytesStream LFlux;
  TZipFile LZip;
  LZip.Open(LFlux, TZipMode::zmWrite);
  for (const QString& LNom : NomsDangereux)
    LZip.Add(QByteArray("piège"), LNom);
  // Added last, so its index equals the size of the list above.
  LZip.Add(QByteArray("sain"), u"lien/fichier.txt"_s);
  LZip.Close();
  LZip.Open(LFlux, TZipMode::zmRead);
  const QString LDestination = Chemin(u"dest/interne"_s);
  for (Integer I = 0; I < NomsDangereux.size(); ++I) {
    EXPECT_LEVE(LZip.Extract(I, LDestination), EZipException, CommencePar(u"Extraction refusée : le nom « "_s))
        << "extrait : " << NomsDangereux[I].toStdString();
  }
  // Here the name comes from the caller instead of the archive, and is refused just the same.
  EXPECT_THROW(LZip.ExtractAs(0, LDestination, u"../../dehors.txt"_s), EZipException);
  // An exception alone would not prove that nothing was written first, so the places these names
  // lead to are checked as well.
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"dest/dehors.txt"_s)));
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"dehors.txt"_s)));
  EXPECT_FALSE(QFileInfo::exists(u"/tmp/absolu.txt"_s));

  // A folder of the destination that is a link to elsewhere.
  QDir().mkpath(Chemin(u"ailleurs"_s));
  QDir().mkpath(LDestination);
  // The entry's path looks harmless as text. The way out of the destination appears only on disk,
  // where its first folder turns out to be a link.
  ASSERT_TRUE(QFile::link(Chemin(u"ailleurs"_s), LDestination + u"/lien"_s));
  EXPECT_THROW(LZip.Extract(NomsDangereux.size(), LDestination), EZipException);
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"ailleurs/fichier.txt"_s)));
  // Without sub-folders the same entry is a plain file name.
  EXPECT_EQ(LZip.Extract(NomsDangereux.size(), LDestination, false), LDestination + u"/fichier.txt"_s);
}

TEST_F(TZipFileTest, UnLienSymboliqueDeZipNEstPasExtrait) {
  EcrireFichier(Chemin(u"cible.txt"_s), "secret");
  ASSERT_TRUE(QFile::link(u"cible.txt"_s, Chemin(u"lien.txt"_s)));
  // "-y" makes zip store the link itself; without it the content of the target file would be
  // stored under the link's name.
  ASSERT_EQ(Executer(u"zip"_s, {u"-q"_s, u"-y"_s, u"liens.zip"_s, u"lien.txt"_s}, Dossier()).Code, 0);
  TZipFile LZip;
  LZip.Open(Chemin(u"liens.zip"_s), TZipMode::zmRead);
  EXPECT_LEVE(LZip.Extract(0, Chemin(u"dest"_s)), EZipException,
              u"Extraction refusée : l'entrée « lien.txt » est un lien symbolique"_s);
}

// Every damage gives an EZipException, on opening or on reading, never a crash or a wrong content.
TEST_F(TZipFileTest, UneArchiveEndommageeDonneUneErreurClaire) {
  TBytesStream Saine;
  {
    TZipFile Zip;
    Zip.Open(Saine, TZipMode::zmWrite);
    Zip.Add(TexteRepetitif(200), u"texte.txt"_s);
    Zip.Add(QByteArray("stocké"), u"stocke.txt"_s, TZipCompression::zcStored);
    Zip.Close();
  }
  const QByteArray LOctets = Saine.Bytes();
  // The end record is the last block of an archive without a comment. Its field at offset 16 gives
  // the start of the central directory, from which the damage positions below are counted.
  const qsizetype LFin = LOctets.size() - TailleFinRepertoire;
  const qsizetype Central = zip_octets::LireCardinal(LOctets.constData() + LFin + 16);
  // A Taille of 0 or more cuts the archive to that size. With -1, the byte at Position is combined
  // with Masque by exclusive or. Debut is the expected start of the message.
  struct Cas {
    const char* Degat;
    qsizetype Position;
    char Masque;
    qsizetype Taille;
    const char16_t* Debut;
  };
  // Each mask gives a known wrong value: the method 8 becomes 8 ^ 0x0C = 4, and the count 2
  // becomes 2 ^ 0x09 = 11. Changing the highest byte of a size or position moves it far beyond the
  // archive, while the lowest byte of the unpacked size puts it off by one.
  const Cas LCas[] = {
      {"vide", 0, 0, 0, u"Archive zip endommagée : fin du répertoire central introuvable"},
      {"tronquée au milieu", 0, 0, LOctets.size() / 2,
       u"Archive zip endommagée : fin du répertoire central introuvable"},
      {"octet compressé", 40, 'Z', -1, u"Archive zip endommagée : "},
      {"CRC central", Central + 16, 0x55, -1, u"Archive zip endommagée : le CRC-32 de l'entrée « texte.txt »"},
      {"signature locale", 0, 'X', -1, u"Archive zip endommagée : signature 0x"},
      {"taille compressée", Central + 23, 0x7F, -1, u"Archive zip endommagée : les données de l'entrée « texte.txt »"},
      {"taille décompressée", Central + 24, 0x01, -1, u"Archive zip endommagée : l'entrée « texte.txt » donne"},
      {"position du répertoire", LFin + 19, 0x40, -1, u"Archive zip endommagée : le répertoire central"},
      {"nombre d'entrées", LFin + 10, 0x09, -1, u"Archive zip endommagée : le répertoire central est tronqué"},
      {"méthode", Central + 10, 0x0C, -1, u"L'entrée « texte.txt » utilise la méthode de compression"},
  };
  for (const Cas& C : LCas) {
    QByteArray Abime = LOctets;
    if (C.Taille >= 0)
      Abime.truncate(C.Taille);
    else
      Abime[C.Position] = static_cast<char>(Abime[C.Position] ^ C.Masque);
    // The entry count is stored twice, for this disk and for the archive.
    if (C.Position == LFin + 10) Abime[LFin + 8] = static_cast<char>(Abime[LFin + 8] ^ C.Masque);
    TBytesStream LFlux(Abime);
    TZipFile LZip;
    // Opening and reading share one call because some damage, such as a wrong count, shows on
    // opening and some, such as a wrong CRC, only when the data is unpacked.
    const auto LLireTout = [&] {
      LZip.Open(LFlux, TZipMode::zmRead);
      TBytesStream Contenu;
      for (Integer I = 0; I < LZip.FileCount(); ++I)
        LZip.Read(I, Contenu);
    };
    EXPECT_LEVE(LLireTout(), EZipException, CommencePar(QString::fromUtf16(C.Debut))) << C.Degat;
  }
}

// Two central entries on one local entry: a few bytes of directory each write the whole data again.
TEST_F(TZipFileTest, DesEntreesQuiPartagentLeursDonneesSontRefusees) {
  TBytesStream Saine;
  {
    TZipFile Zip;
    Zip.Open(Saine, TZipMode::zmWrite);
    Zip.Add(QByteArray(1 << 20, '\0'), u"zeros1"_s);
    Zip.Close();
  }
  const QByteArray LOctets = Saine.Bytes();
  const qsizetype LFin = LOctets.size() - TailleFinRepertoire;
  const qsizetype Central = zip_octets::LireCardinal(LOctets.constData() + LFin + 16);
  // The archive has a single entry, so everything between the start of the directory and the end
  // record belongs to it.
  const QByteArray Entree = LOctets.mid(Central, LFin - Central);
  QByteArray Double = Entree;
  // The name closes this directory entry, so changing its last byte turns "zeros1" into "zeros2"
  // and leaves the position of the data untouched.
  Double[Double.size() - 1] = '2';
  TFinRepertoireZip LFinDouble;
  LFinDouble.NombreEntrees = 2;
  // The count and the size are doubled to match the two entries, and the position stays the same,
  // so the directory itself is consistent and opening succeeds.
  LFinDouble.TailleRepertoire = static_cast<Cardinal>(2 * Entree.size());
  LFinDouble.PositionRepertoire = static_cast<Cardinal>(Central);
  TBytesStream Bombe(LOctets.left(Central) + Entree + Double + EncoderFinRepertoire(LFinDouble));

  TZipFile Zip;
  Zip.Open(Bombe, TZipMode::zmRead);
  ASSERT_EQ(Zip.FileCount(), 2);
  // Both entries are refused, the first included: the outcome does not depend on which one is read
  // first.
  for (Integer I = 0; I < 2; ++I) {
    TBytesStream Contenu;
    EXPECT_LEVE(
        Zip.Read(I, Contenu), EZipException,
        u"Archive zip endommagée : les données de l'entrée « zeros%1 » chevauchent celles d'une autre entrée"_s.arg(I +
                                                                                                                    1));
    // The refusal comes before any output, not after a first copy of the data.
    EXPECT_EQ(Contenu.GetSize(), 0);
  }
}

TEST_F(TZipFileTest, LeTotalExtraitEstBorneParLeReglage) {
  TBytesStream LFlux;
  {
    TZipFile Zip;
    Zip.Open(LFlux, TZipMode::zmWrite);
    Zip.Add(QByteArray(3 << 20, 'a'), u"a"_s);
    Zip.Add(QByteArray(3 << 20, 'b'), u"b"_s);
    Zip.Close();
  }
  TZipFile Zip;
  Zip.Open(LFlux, TZipMode::zmRead);
  // The default limit is 4 GiB.
  EXPECT_EQ(Zip.TailleMaxExtraction(), Int64{4} << 30);
  // One large entry fits a limit of its own size; the next one would pass it and writes nothing.
  Zip.SetTailleMaxExtraction(3 << 20);
  // The limit is inclusive: 3 << 20 is 3145728 bytes, exactly the size of this entry. The next one
  // would bring the total to twice that.
  EXPECT_EQ(Zip.Extract(0, Dossier()), Chemin(u"a"_s));
  EXPECT_EQ(QFileInfo(Chemin(u"a"_s)).size(), 3 << 20);
  EXPECT_LEVE(Zip.Extract(1, Dossier()), EZipException,
              u"Extraction refusée : l'entrée « b » (3145728 octets) porterait le total extrait de l'archive "
              u"au-delà de la limite de 3145728 octets"_s);
  EXPECT_FALSE(QFileInfo::exists(Chemin(u"b"_s)));
  // A new opening starts a new count.
  Zip.Close();
  // The same object is reused, and "b", refused a moment ago, now fits because the earlier 3 MiB
  // no longer count.
  Zip.Open(LFlux, TZipMode::zmRead);
  Zip.SetTailleMaxExtraction(3 << 20);
  EXPECT_EQ(Zip.Extract(1, Dossier()), Chemin(u"b"_s));
}

TEST_F(TZipFileTest, LaProgressionSuitLesBlocs) {
  TBytesStream LFlux;
  TZipFile Zip;
  QList<Int64> LPositions;
  // Collects the position given at each call, so that both the number of calls and their values
  // can be checked.
  Zip.OnProgress = [&](TZipFile&, const String& ANom, const TZipHeader&, Int64 APosition) {
    EXPECT_EQ(ANom, u"gros.bin"_s);
    LPositions.append(APosition);
  };
  Zip.Open(LFlux, TZipMode::zmWrite);
  // Two full blocks and 10 bytes give three calls. Positions are running totals of the bytes taken
  // in, and the last one is the real size, not a rounded block.
  Zip.Add(OctetsAleatoires(TailleBlocZip * 2 + 10, 3), u"gros.bin"_s);
  EXPECT_EQ(LPositions, (QList<Int64>{TailleBlocZip, TailleBlocZip * 2, TailleBlocZip * 2 + 10}));
}

}  // namespace
