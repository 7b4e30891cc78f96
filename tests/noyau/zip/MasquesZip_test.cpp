/*
 * Checks whether an archive entry matches a list of masks separated by semicolons, where one
 * matching mask is enough. Case is ignored, and a mask without a folder is compared with the last
 * part of the entry name only.
 */
#include "noyau/zip/MasquesZip.h"

#include <gtest/gtest.h>

TEST(MasquesZip, CorrespondAuxMasques) {
  struct Cas {
    const char16_t* Nom;
    bool Repertoire;
    const char16_t* Masques;
    bool Attendu;
  };
  // In "a*b*" against "ab" the inner star matches nothing but the last one lacks a character, so
  // the match fails. "*.*" also accepts a name without a dot. A mask naming a folder itself,
  // "docs", matches only when the entry is flagged as a directory.
  const Cas LCas[] = {
      {u"rapport.txt", false, u"*.txt; *.log", true},
      {u"journal.LOG", false, u"*.txt; *.log", true},
      {u"image.png", false, u"*.txt; *.log", false},
      {u"dossier/rapport.txt", false, u"*.txt", true},
      // A trailing "*" needs one more character; inside the mask it may match nothing.
      {u"rapport", false, u"rapport*", false},
      {u"rapports", false, u"rapport*", true},
      {u"rapport", false, u"rappor*t", true},
      {u"ab", false, u"a*b*", false},
      {u"rapport1.txt", false, u"rapport?.txt", true},
      {u"rapport.txt", false, u"rapport?.txt", false},
      {u"sans extension", false, u"*.*", true},
      {u"", false, u"*", false},
      {u"", false, u"", true},
      {u"x", false, u"", false},
      // Folders are compared when the mask has one; a drive or a share is dropped from it.
      {u"docs/a.txt", false, u"docs\\*.txt", true},
      {u"a.txt", false, u"docs\\*.txt", false},
      {u"autres/a.txt", false, u"docs\\*.txt", false},
      {u"docs/a.txt", false, u"C:\\docs\\*.txt", true},
      {u"docs/a.txt", false, u"\\\\serveur\\partage\\docs\\*.txt", true},
      {u"docs/sous/a.txt", false, u"docs\\*\\a.txt", true},
      {u"docs/", true, u"docs", true},
      {u"docs/", false, u"docs", false},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(CorrespondAuxMasques(QString::fromUtf16(C.Nom), C.Repertoire, QString::fromUtf16(C.Masques), false),
              C.Attendu)
        << QString::fromUtf16(C.Nom).toStdString() << " / " << QString::fromUtf16(C.Masques).toStdString();
  // With the last argument true the text is one single mask and its semicolon an ordinary
  // character. The list is therefore not split, and "a;b" matches a file of that very name.
  EXPECT_FALSE(CorrespondAuxMasques(u"a.txt"_s, false, u"*.log;*.txt"_s, true));
  EXPECT_TRUE(CorrespondAuxMasques(u"a;b"_s, false, u"a;b"_s, true));
}
