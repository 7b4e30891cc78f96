/*
 * Exercises the archive class at the level of its bytes: name lookup, updates in place, transfer
 * of compressed entries and checking of extra fields. A transfer goes through
 * RecupererFluxCompresse, which exports one entry as a header followed by its compressed data, and
 * AjouterFluxCompresse, which reads that stream into another archive. The helpers build extra
 * blocks by hand so that the tests can damage one detail at a time. Several results are also
 * submitted to the unzip command, as a judge independent of this code.
 */
#include "noyau/zip/ZvZipFile.h"

#include "SupportZip.h"
#include "noyau/calcul/MethodesMathematique.h"
#include "plateforme/Flux.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using namespace zip_octets;

// An extra field is a sequence of such blocks: a tag, the size of the data alone, then the data.
// Blocks can therefore be joined with +, and the size must fit in a Word.
TBytes BlocExtra(Word ATag, const TBytes& ADonnees) {
  TBytes Bloc;
  AjouterMot(Bloc, ATag);
  AjouterMot(Bloc, static_cast<Word>(ADonnees.size()));
  return Bloc + ADonnees;
}

// The data are a version byte, the CRC of the name and the name itself. Version and CRC are
// parameters so that a test can make either one wrong.
TBytes BlocCheminUnicode(Byte AVersion, const TBytes& ANom, Cardinal ACrc) {
  TBytes Donnees(1, static_cast<char>(AVersion));
  AjouterCardinal(Donnees, ACrc);
  return BlocExtra(TZvZipFile::TagCheminUnicode, Donnees + ANom);
}

// The compressed bytes of an entry, as stored in the archive.
TBytes DonneesCompressees(TZvZipFile& AArchive, Integer AIndex) {
  const std::unique_ptr<TStream> LFlux = AArchive.RecupererFluxCompresse(AIndex);
  const Int64 Taille = AArchive.FileInfo(AIndex).CompressedSize;
  // The data end the exported stream, so counting back from its end avoids having to parse the
  // header and the name before them.
  LFlux->SetPosition(LFlux->GetSize() - Taille);
  return LFlux->ReadBytes(Taille);
}

class TZvZipFileTest : public TEssaiDossierTemporaire {};

TEST_F(TZvZipFileTest, DeuxNomsEgauxAuxSeparateursEtALaCassePresTrouventLePlusRecent) {
  // A lookup can only succeed if equal names share a bucket, so the rest of the test depends on
  // this.
  ASSERT_EQ(TZvZipFile::Seau(u"Dossier/Fichier.TXT"_s), TZvZipFile::Seau(u"dossier\\fichier.txt"_s));
  TBytesStream LFlux;
  {
    TZvZipFile Zip;
    Zip.Open(LFlux, TZipMode::zmWrite);
    Zip.Add(QByteArray("ancien"), u"Dossier/Fichier.TXT"_s);
    Zip.Add(QByteArray("autre"), u"autre.txt"_s);
    Zip.Add(QByteArray("récent"), u"dossier\\fichier.txt"_s);
    // Entries 0 and 2 have the same name once case and separators are ignored; the one added last
    // wins.
    EXPECT_EQ(Zip.IndexOf(u"DOSSIER/FICHIER.txt"_s), 2);
    Zip.Close();
  }
  // The same once the table is rebuilt from the central directory; non-ASCII letters keep their case.
  TZvZipFile Zip;
  Zip.Open(LFlux, TZipMode::zmRead);
  for (const QString& LNom : {u"Dossier/Fichier.TXT"_s, u"dossier\\fichier.txt"_s, u"DOSSIER\\FICHIER.TXT"_s})
    EXPECT_EQ(Zip.IndexOf(LNom), 2) << LNom.toStdString();
  EXPECT_EQ(Zip.IndexOf(u"autre.txt"_s), 1);
  EXPECT_EQ(Zip.IndexOf(u"absent.txt"_s), -1);
  // A folder that occurs only as the start of a name is not an entry.
  EXPECT_EQ(Zip.IndexOf(u"dossier"_s), -1);
}

TEST_F(TZvZipFileTest, UneMiseAJourSansChangementLaisseLeFichierIdentique) {
  EcrireFichier(Chemin(u"a/texte.txt"_s), TexteRepetitif(500));
  EcrireFichier(Chemin(u"a/bin"_s), OctetsAleatoires(70000, 2));
  // The recursive call also stores the folder itself, as entry 0, so entry 1 is one of the two
  // files whatever the order of the directory listing.
  ASSERT_EQ(Executer(u"zip"_s, {u"-q"_s, u"-r"_s, u"z.zip"_s, u"a"_s}, FDossier.path()).Code, 0);
  const QByteArray Avant = LireFichier(Chemin(u"z.zip"_s));
  {
    TZvZipFile Zip;
    Zip.Open(Chemin(u"z.zip"_s), TZipMode::zmReadWrite);
    // Reserving space is not a change: the archive stays clean in the sense of IsDirty, and no
    // reserved byte may remain in the file after closing.
    Zip.GererPreAllocation(5 * 1024 * 1024);
    EXPECT_FALSE(Zip.IsDirty());
    Zip.Close();
  }
  EXPECT_TRUE(LireFichier(Chemin(u"z.zip"_s)) == Avant);

  // A change of attributes in place rewrites the central directory only.
  {
    TZvZipFile Zip;
    Zip.Open(Chemin(u"z.zip"_s), TZipMode::zmReadWrite);
    Zip.ChangerExternalAttributes(1, 0x81800020);
    Zip.ChangerDateDerniereModification(1, 0x5A211000);
    EXPECT_TRUE(Zip.IsDirty());
    Zip.Close();
  }
  const TResultatProcessus LTest = Executer(u"unzip"_s, {u"-t"_s, u"z.zip"_s}, FDossier.path());
  EXPECT_EQ(LTest.Code, 0) << LTest.Sortie.toStdString();
  TZvZipFile LZip;
  LZip.Open(Chemin(u"z.zip"_s), TZipMode::zmRead);
  EXPECT_EQ(LZip.FileInfo(1).ExternalAttributes, 0x81800020u);
  EXPECT_EQ(LZip.FileInfo(1).ModifiedDateTime, 0x5A211000u);
  EXPECT_LEVE(LZip.ChangerExternalAttributes(1, 0), EZipException, u"Le fichier doit être ouvert en écriture"_s);
}

TEST_F(TZvZipFileTest, UneEntreeExporteeSeReimporteSansRecompression) {
  const TBytes Texte = TexteRepetitif(4000);
  TBytesStream Source;
  // This archive stays open for writing throughout, so entries are exported before it is closed.
  TZvZipFile LA;
  LA.Open(Source, TZipMode::zmWrite);
  LA.Add(QByteArray("avant"), u"premier.txt"_s, TZipCompression::zcStored);
  LA.Add(Texte, u"texte.txt"_s);

  const QString Cible = Chemin(u"b.zip"_s);
  {
    TZvZipFile LB;
    LB.Open(Cible, TZipMode::zmWrite);
    // A given name replaces the one carried by the stream; an empty one, as in the next call,
    // keeps it. The temporary stream lives until the end of the full statement, long enough for
    // the import.
    LB.AjouterFluxCompresse(u"renommé/texte.txt"_s, *LA.RecupererFluxCompresse(1));
    LB.AjouterFluxCompresse({}, *LA.RecupererFluxCompresse(0));
    EXPECT_EQ(LB.FileName(0), u"renommé/texte.txt"_s);
    EXPECT_EQ(LB.FileName(1), u"premier.txt"_s);
    EXPECT_EQ(LB.FileInfo(0).CRC32, LA.FileInfo(1).CRC32);
    EXPECT_EQ(LB.FileInfo(0).CompressedSize, LA.FileInfo(1).CompressedSize);
    // Equal compressed bytes, not just equal sizes, show that the data were copied as they stood.
    EXPECT_TRUE(DonneesCompressees(LB, 0) == DonneesCompressees(LA, 1));
    LB.Close();
  }
  const TResultatProcessus LTest = Executer(u"unzip"_s, {u"-t"_s, Cible}, FDossier.path());
  EXPECT_EQ(LTest.Code, 0) << LTest.Sortie.toStdString();
  EXPECT_TRUE(Executer(u"unzip"_s, {u"-p"_s, Cible, u"renommé/texte.txt"_s}, FDossier.path()).Sortie == Texte);
}

TEST_F(TZvZipFileTest, UnFluxCompresseTronqueEstUneErreurDeLecture) {
  TBytesStream Source;
  TZvZipFile LA;
  LA.Open(Source, TZipMode::zmWrite);
  LA.Add(TexteRepetitif(100), u"texte.txt"_s);
  const std::unique_ptr<TStream> Export = LA.RecupererFluxCompresse(0);
  // Each length cuts a different part. The fixed header takes 42 bytes and the name 9, so 0 leaves
  // nothing, 20 stops in the header, 45 in the name, and the last one lacks a single byte of data.
  for (const Int64 Taille : {Int64{0}, Int64{20}, Int64{45}, Export->GetSize() - 1}) {
    Export->SetPosition(0);
    TBytesStream LTronque(Export->ReadBytes(Taille));
    TBytesStream Cible;
    TZvZipFile LB;
    LB.Open(Cible, TZipMode::zmWrite);
    EXPECT_LEVE(LB.AjouterFluxCompresse({}, LTronque), EZipException, u"Erreur de lecture du fichier zip"_s) << Taille;
  }
}

TEST_F(TZvZipFileTest, LeBlocDeCheminUnicodeEstVerifie) {
  const TBytes LNom = QByteArray("résumé.txt");
  const Cardinal Crc = TMethodesMathematique::Crc32(LNom, 0);
  const TBytes Autre = BlocExtra(0xCAFE, "abc");
  struct Cas {
    const char* Nom;
    TBytes Extra;
    bool Valide;
  };
  // Each wrong case has one fault. The name that is not UTF-8 carries its correct CRC, so only the
  // encoding can reject it. The short block has no room for the five bytes of version and CRC. The
  // last one announces 17 bytes of data but has 15 left. Blocks with another tag are skipped, and
  // having no block at all is valid.
  const Cas LCas[] = {
      {"aucun bloc", TBytes(), true},
      {"autre bloc", Autre, true},
      {"valide", Autre + BlocCheminUnicode(1, LNom, Crc), true},
      {"version 2", BlocCheminUnicode(2, LNom, Crc), false},
      {"CRC faux", BlocCheminUnicode(1, LNom, Crc ^ 1), false},
      {"pas UTF-8", BlocCheminUnicode(1, "\xE9t\xE9", TMethodesMathematique::Crc32(TBytes("\xE9t\xE9"), 0)), false},
      {"trop court", BlocExtra(TZvZipFile::TagCheminUnicode, "\x01\x00"), false},
      {"taille au-delà de la fin", BlocCheminUnicode(1, LNom, Crc).chopped(2), false},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(TZvZipFile::TesterExtraFields(C.Extra), C.Valide) << C.Nom;

  // An imported entry loses a wrong block and keeps the others.
  TBytesStream Source;
  TZvZipFile LA;
  LA.Open(Source, TZipMode::zmWrite);
  LA.Add(QByteArray("x"), u"x.txt"_s);
  const std::unique_ptr<TStream> Export = LA.RecupererFluxCompresse(0);
  TBytes Octets = Export->ReadBytes(Export->GetSize());
  const TBytes LExtra = BlocCheminUnicode(1, LNom, Crc ^ 1) + Autre;
  // Byte 30 is the low byte of the extra field's length. The two blocks take 21 and 7 bytes, and
  // 28 fits in that single byte.
  Octets[30] = static_cast<char>(LExtra.size());
  // The extra field follows the 42 fixed bytes and the name, hence offset 47 for "x.txt".
  Octets.insert(42 + LA.FileInfo(0).FileName.size(), LExtra);
  TBytesStream Import(Octets);
  TBytesStream Cible;
  TZvZipFile LB;
  LB.Open(Cible, TZipMode::zmWrite);
  LB.AjouterFluxCompresse({}, Import);
  EXPECT_EQ(LB.FileInfo(0).ExtraField, Autre);
  // The length must shrink together with the field, from 28 to 7, or the header would announce
  // bytes that are gone.
  EXPECT_EQ(LB.FileInfo(0).ExtraFieldLength, Autre.size());
}

}  // namespace
