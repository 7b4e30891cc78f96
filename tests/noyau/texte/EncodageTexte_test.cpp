/*
 * Checks how bytes and text meet an encoding: recognising a byte order mark, passing text through
 * an encoding to see what it loses, and reducing a title to a valid file name. Encodings are
 * compared by address, so the accessors must hand out the same object at each call, even after an
 * earlier row has released it.
 */
#include "noyau/texte/EncodageTexte.h"

#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodageTexte, DetecterEncodage) {
  struct Cas {
    TBytes Octets;
    TEncoding* Attendu;
    Integer Marque;
  };
  // Two of the three bytes of the UTF-8 mark are not a mark: the default encoding is chosen, with
  // a mark length of 0.
  const Cas Table[] = {
      {TBytes("\xEF\xBB\xBFx", 4), TEncoding::UTF8(), 3},
      {TBytes("\xFF\xFEx\0", 4), TEncoding::Unicode(), 2},
      {TBytes("\xFE\xFF\0x", 4), TEncoding::BigEndianUnicode(), 2},
      {TBytes("\xEF\xBB", 2), TEncoding::ANSI(), 0},
      {TBytes(), TEncoding::ANSI(), 0},
  };
  for (const Cas& C : Table) {
    // Starts non-null on purpose: detection must replace it, not keep it.
    TEncoding* Encodage = TEncoding::UTF8();
    EXPECT_EQ(DetecterEncodage(C.Octets, Encodage, TEncoding::ANSI()), C.Marque);
    EXPECT_EQ(Encodage, C.Attendu);
    LibererEncodage(Encodage);
    EXPECT_EQ(Encodage, nullptr);
  }
}

TEST(EncodageTexte, ConvertirParEncodage) {
  EXPECT_EQ(ConvertirParEncodage(u"été €"_s, TEncoding::ANSI()), u"été €"_s);
  // Replacement goes by character, not by UTF-16 unit: the emoji takes two units but gives one
  // '?'.
  EXPECT_EQ(ConvertirParEncodage(u"ĳ\U0001F600"_s, TEncoding::ANSI()), u"??"_s);
  EXPECT_EQ(ConvertirParEncodage(u"ĳ\U0001F600"_s, TEncoding::UTF8()), u"ĳ\U0001F600"_s);
}

TEST(EncodageTexte, NomFichierValide) {
  EXPECT_EQ(NomFichierValide(u"Bulletin: 3e trimestre?"_s), u"Bulletin_3e_trimestre"_s);
  EXPECT_EQ(NomFichierValideAvecBlancs(u"Bulletin: 3e trimestre?"_s), u"Bulletin 3e trimestre"_s);
  EXPECT_EQ(NomFichierValide(u"a/b"_s), u"ab"_s);
  // Forbidden characters are dropped while blanks become underscores. Around the dash both blanks
  // remain, hence the two underscores in a row.
  EXPECT_EQ(NomFichierValide(u"Relevé d'élève — Œuvre 日本.pdf"_s), u"Releve_d'eleve__OEuvre_.pdf"_s);
  EXPECT_EQ(NomFichierValide(u"a\tb\nc\x7F*|<>~\\\",d"_s), u"abcd"_s);
  // What no file can be called.
  for (const String& Texte : {String(), u"."_s, u".."_s, u"?:/"_s, u"日本"_s, u"\t\r\n"_s}) {
    EXPECT_LEVE(NomFichierValide(Texte), EConvertError, CommencePar(u"Impossible de faire un nom de fichier valide"_s))
        << Texte.toStdString();
  }
  // Unlike "." and "..", three dots are an ordinary name.
  EXPECT_EQ(NomFichierValide(u"..."_s), u"..."_s);
}

}  // namespace
