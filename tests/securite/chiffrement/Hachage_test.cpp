/*
 * Compares digests of strings, byte arrays and streams with known values or with each other, so
 * that the different entry points are shown to agree. It also covers digest comparison, Base64 of
 * ANSI text, and the refusal of an algorithm that is not a hash.
 */
#include "securite/chiffrement/Hachage.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Flux.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(Hachage, CondensatsConnus) {
  struct Cas {
    TPseudoHandle algorithme;
    const char* attendu;
  };
  const Cas LCas[] = {
      {PH_MD5, "900150983cd24fb0d6963f7d28e17f72"},
      {PH_SHA1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {PH_SHA256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {PH_SHA384, "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed"
                  "8086072ba1e7cc2358baeca134c825a7"},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(HacherChaine(C.algorithme, u"abc"_s).toHex(), QByteArray(C.attendu)) << C.algorithme;
  EXPECT_EQ(HacherSha256Chaine(u""_s).toHex(),
            QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

// The text is hashed as UTF-8, never as UTF-16.
TEST(Hachage, ChainesEnUtf8) {
  // In UTF-8 é is the two bytes C3 A9; in UTF-16 it would be E9 00 and give another digest.
  EXPECT_EQ(HacherMd5Chaine(u"é"_s), HacherOctets(PH_MD5, QByteArray("\xC3\xA9")));
  EXPECT_EQ(HacherSha256Chaine(u"é"_s), HacherSha256(QByteArray("\xC3\xA9")));
}

// A file stream longer than one read block gives the digest of its whole content, from its start, and
// keeps its position; a memory stream gives the same.
TEST(Hachage, FluxEntierPositionConservee) {
  QTemporaryDir Dossier;
  TBytes Contenu;
  for (int I = 0; I < 40000; ++I)
    Contenu.append(static_cast<char>(I * 7));
  {
    // The inner block ends the writing stream before the same path is opened for reading.
    TFileStream Fichier(Dossier.filePath(u"f"_s), fmCreate);
    Fichier.Write(Contenu.constData(), Contenu.size());
  }
  TFileStream Fichier(Dossier.filePath(u"f"_s), fmOpenRead);
  // Neither the start nor the end: hashing from here would change the digest, and a position left
  // elsewhere would show.
  Fichier.SetPosition(123);
  EXPECT_EQ(HacherFlux(PH_SHA256, Fichier), HacherSha256(Contenu));
  EXPECT_EQ(Fichier.GetPosition(), 123);

  TBytesStream Memoire(Contenu);
  EXPECT_EQ(HacherMd5Flux(Memoire), HacherOctets(PH_MD5, Contenu));
}

TEST(Hachage, ComparaisonEtBase64Ansi) {
  EXPECT_TRUE(HachagesEgaux(QByteArray("ab"), QByteArray("ab")));
  EXPECT_FALSE(HachagesEgaux(QByteArray("ab"), QByteArray("abc")));
  // In the Windows-1252 code page the text is the bytes E9 80, which encode to "6YA="; its five
  // UTF-8 bytes would give eight characters.
  EXPECT_EQ(EncoderBase64Ansi(u"é€"_s), u"6YA="_s);
  EXPECT_THROW(Hacher(PH_AES_CBC, "", 0), Exception);
}
