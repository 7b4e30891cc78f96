/*
 * Pins the byte-level behaviour of the text encodings: conversion both ways, replacement of what
 * cannot be converted, range checks on partial decoding, and byte order marks. GetString keeps a
 * mark as a character, GetBufferEncoding picks an encoding and returns the length of its mark, and
 * LireTexteSelonBom yields the text with the mark removed. The encodings are compared by address,
 * so each accessor has to return the same object on every call.
 */
#include "plateforme/Encodage.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Builds the string unit by unit, because a literal cannot name a lone surrogate by its code.
QString Unites(std::initializer_list<char16_t> AUnites) {
  QString LTexte;
  for (const char16_t Unite : AUnites)
    LTexte.append(QChar(Unite));
  return LTexte;
}

struct CasEncodage {
  const char* Nom;
  TEncoding* Encodage;
  QString Texte;
  QByteArray Octets;
};

TEST(TEncoding, TableDesEncodages) {
  // These four characters take one, two, three and four bytes in UTF-8. The last is the pair D83D
  // DE00 in UTF-16, hence 3D D8 00 DE in little-endian order and D8 3D DE 00 in big-endian.
  const QString LTexte = u"Aé€😀"_s;
  const CasEncodage LCas[] = {
      {"UTF8", TEncoding::UTF8(), LTexte, QByteArray::fromHex("41C3A9E282ACF09F9880")},
      // ASCII alone, controls included, takes a shorter way through.
      {"UTF8 ASCII", TEncoding::UTF8(), u"a-1"_s + QChar(0) + QChar(0x7F), QByteArray::fromHex("612D31007F")},
      {"Unicode", TEncoding::Unicode(), LTexte, QByteArray::fromHex("4100E900AC203DD800DE")},
      {"BigEndianUnicode", TEncoding::BigEndianUnicode(), LTexte, QByteArray::fromHex("004100E920ACD83DDE00")},
      {"ANSI", TEncoding::ANSI(), u"Aé€Ÿ"_s, QByteArray::fromHex("41E9809F")},
      {"Default", TEncoding::Default(), LTexte, QByteArray::fromHex("41C3A9E282ACF09F9880")},
  };
  for (const CasEncodage& C : LCas) {
    EXPECT_EQ(C.Encodage->GetBytes(C.Texte), C.Octets) << C.Nom;
    EXPECT_EQ(C.Encodage->GetString(C.Octets), C.Texte) << C.Nom;
    EXPECT_EQ(C.Encodage->GetString(TBytes()), QString()) << C.Nom;
  }
  EXPECT_EQ(TEncoding::UTF8()->GetPreamble(), QByteArray::fromHex("EFBBBF"));
  EXPECT_EQ(TEncoding::Unicode()->GetPreamble(), QByteArray::fromHex("FFFE"));
  EXPECT_EQ(TEncoding::BigEndianUnicode()->GetPreamble(), QByteArray::fromHex("FEFF"));
  EXPECT_TRUE(TEncoding::ANSI()->GetPreamble().isEmpty());
  // Same object, not merely the same behaviour: the detection test below relies on comparing these
  // pointers.
  EXPECT_EQ(TEncoding::Default(), TEncoding::UTF8());
}

// The mark decodes to U+FEFF and stays in the text, so a caller who does not want it has to skip
// the length given by GetBufferEncoding.
TEST(TEncoding, GetStringGardeLaMarque) {
  EXPECT_EQ(TEncoding::UTF8()->GetString(QByteArray::fromHex("EFBBBF61")), u"\uFEFFa"_s);
  EXPECT_EQ(TEncoding::Unicode()->GetString(QByteArray::fromHex("FFFE6100")), u"\uFEFFa"_s);
}

// Bad input never raises; it becomes U+FFFD, and the count depends on how far a sequence was still
// valid. E2 82 could start a three-byte character, so the two bytes give one replacement and the
// 61 after them still reads as "a". ED cannot be followed by A0, so in ED A0 80 each byte is
// replaced separately.
TEST(TEncoding, UTF8Invalide) {
  const struct {
    const char* Hexa;
    QString Attendu;
  } LCas[] = {
      {"61FF62", u"a\uFFFDb"_s},
      {"61C3", u"a\uFFFD"_s},    // truncated at the end
      {"E28261", u"\uFFFDa"_s},  // one U+FFFD for the valid prefix of a sequence
      {"F09F", u"\uFFFD"_s},
      {"C0AF", u"\uFFFD\uFFFD"_s},                  // overlong
      {"EDA080", u"\uFFFD\uFFFD\uFFFD"_s},          // encoded surrogate
      {"F4908080", u"\uFFFD\uFFFD\uFFFD\uFFFD"_s},  // beyond U+10FFFF
      {"80BF", u"\uFFFD\uFFFD"_s},                  // stray continuation bytes
      {"F48FBFBF", u"\U0010FFFF"_s},
      {"EFBFBF", u"\uFFFF"_s},
  };
  for (const auto& C : LCas)
    EXPECT_EQ(TEncoding::UTF8()->GetString(QByteArray::fromHex(C.Hexa)), C.Attendu) << C.Hexa;
}

TEST(TEncoding, SurrogatsIsoles) {
  // Neither surrogate has its partner: D800 is followed by "b" and DC00 ends the string. UTF-8
  // writes EF BF BD for each and ANSI a "?", while UTF-16 carries them through unchanged.
  const QString Isole = Unites({u'a', 0xD800, u'b', 0xDC00});
  EXPECT_EQ(TEncoding::UTF8()->GetBytes(Isole), QByteArray::fromHex("61EFBFBD62EFBFBD"));
  EXPECT_EQ(TEncoding::ANSI()->GetBytes(Isole), "a?b?");
  EXPECT_EQ(TEncoding::Unicode()->GetString(TEncoding::Unicode()->GetBytes(Isole)), Isole);
}

TEST(TEncoding, UTF16LongueurImpaire) {
  // The dangling last byte is dropped.
  EXPECT_EQ(TEncoding::Unicode()->GetString(QByteArray::fromHex("610062")), u"a"_s);
  EXPECT_EQ(TEncoding::BigEndianUnicode()->GetString(QByteArray::fromHex("006100")), u"a"_s);
  EXPECT_EQ(TEncoding::Unicode()->GetString(QByteArray::fromHex("61")), QString());
}

TEST(TEncoding, ANSIWindows1252) {
  EXPECT_EQ(TEncoding::ANSI()->GetString(QByteArray::fromHex("80")), u"€"_s);
  EXPECT_EQ(TEncoding::ANSI()->GetBytes(u"œ’…"_s), QByteArray::fromHex("9C9285"));
  // Characters outside the code page, including a whole surrogate pair, become one "?" each.
  EXPECT_EQ(TEncoding::ANSI()->GetBytes(u"Ā😀\u0080ÿ"_s), QByteArray::fromHex("3F3F3FFF"));
  // Every byte survives a round trip, the five unassigned ones included.
  TBytes Tous(256, Qt::Uninitialized);
  for (int I = 0; I < 256; ++I)
    Tous[I] = static_cast<char>(I);
  EXPECT_EQ(TEncoding::ANSI()->GetBytes(TEncoding::ANSI()->GetString(Tous)), Tous);
  // The unassigned bytes map to the control characters of the same value, which is what makes the
  // full round trip possible. U+0080 has no such place, since byte 80 is the euro sign, and so it
  // became "?" above.
  EXPECT_EQ(TEncoding::ANSI()->GetString(QByteArray::fromHex("818D8F909D")), Unites({0x81, 0x8D, 0x8F, 0x90, 0x9D}));
}

TEST(TEncoding, GetStringIndexEtNombre) {
  const TBytes LOctets("abcdef");
  EXPECT_EQ(TEncoding::UTF8()->GetString(LOctets, 2, 3), u"cde"_s);
  // An index equal to the length is accepted with a count of zero; one further, 7 for these six
  // bytes, is refused.
  EXPECT_EQ(TEncoding::UTF8()->GetString(LOctets, 6, 0), QString());
  // The message tells which argument was at fault. With index 2 and count 5 the index is valid but
  // the range would end at 7, past the six bytes, so the count is reported.
  const struct {
    qsizetype Index;
    qsizetype Nombre;
    QString Message;
  } LCas[] = {
      {-1, 1, u"Indice d'octet hors limites (-1)"_s},
      {7, 0, u"Indice d'octet hors limites (7)"_s},
      {2, 5, u"Nombre de caractères incorrect (5)"_s},
      {0, -1, u"Nombre de caractères incorrect (-1)"_s},
  };
  for (const auto& C : LCas) {
    EXPECT_LEVE(TEncoding::Unicode()->GetString(LOctets, C.Index, C.Nombre), EArgumentOutOfRangeException, C.Message)
        << C.Index << ' ' << C.Nombre;
  }
}

TEST(TEncoding, GetBufferEncoding) {
  const struct {
    const char* Hexa;
    TEncoding* Attendu;
    Integer Longueur;
  } LCas[] = {
      {"EFBBBF41", TEncoding::UTF8(), 3},
      {"FFFE4100", TEncoding::Unicode(), 2},
      {"FEFF0041", TEncoding::BigEndianUnicode(), 2},
      {"EFBB", TEncoding::ANSI(), 0},
      {"", TEncoding::ANSI(), 0},
      {"41", TEncoding::ANSI(), 0},
  };
  for (const auto& C : LCas) {
    // Null asks for detection, so the pointer has to be reset for each case; left over from the
    // previous one, it would count as a chosen encoding. A partial mark such as EF BB matches
    // nothing and yields the default with length 0.
    TEncoding* LEncodage = nullptr;
    EXPECT_EQ(TEncoding::GetBufferEncoding(QByteArray::fromHex(C.Hexa), LEncodage, TEncoding::ANSI()), C.Longueur)
        << C.Hexa;
    EXPECT_EQ(LEncodage, C.Attendu) << C.Hexa;
  }
  TEncoding* SansDefaut = nullptr;
  TEncoding::GetBufferEncoding(TBytes("x"), SansDefaut);
  EXPECT_EQ(SansDefaut, TEncoding::Default());
  // A chosen encoding only looks for its own mark.
  TEncoding* Choisi = TEncoding::Unicode();
  EXPECT_EQ(TEncoding::GetBufferEncoding(QByteArray::fromHex("EFBBBF41"), Choisi), 0);
  // The foreign UTF-8 mark neither changes the choice nor counts as a mark to skip.
  EXPECT_EQ(Choisi, TEncoding::Unicode());
  EXPECT_EQ(TEncoding::GetBufferEncoding(QByteArray::fromHex("FFFE41"), Choisi), 2);
}

// Text without a mark is read as UTF-8, so a lone E9 becomes U+FFFD rather than "é". After the
// mark FF FE, the single byte 41 is half a unit and is dropped, leaving an empty text. The spaces
// in the hexadecimal strings are skipped by fromHex.
TEST(TEncoding, LireTexteSelonBom) {
  const struct {
    const char* Hexa;
    QString Attendu;
  } LCas[] = {
      {"EFBBBF C3A9", u"é"_s}, {"FFFE E900 6100", u"éa"_s}, {"FEFF 00E9 0061", u"éa"_s}, {"C3A9", u"é"_s},
      {"E9", u"\uFFFD"_s},     {"EFBBBF", QString()},       {"FFFE 41", QString()},      {"", QString()},
  };
  for (const auto& C : LCas)
    EXPECT_EQ(LireTexteSelonBom(QByteArray::fromHex(C.Hexa)), C.Attendu) << C.Hexa;
}

}  // namespace
