/*
 * Checks the glyph table as a whole by filling sets of its names and codes, whose sizes reveal
 * duplicates, then looks up a few codes to pin them to their names.
 */
#include "graphisme/glyphes/ZvPelmFontCodes.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

TEST(ZvPelmFontCodes, ListeDesNoms) {
  const std::vector<TypeGlyphePelmFont> Liste = ListeGlyphesPelmFont();
  ASSERT_EQ(Liste.size(), 565u);
  QSet<String> Noms;
  QSet<TypeCodeChar> Codes;
  QHash<TypeCodeChar, String> ParCode;
  for (const TypeGlyphePelmFont& Glyphe : Liste) {
    // Names are folded to lower case first, so two that differ only in case would count as one and
    // bring the set below 565.
    Noms.insert(Glyphe.Nom.toLower());
    Codes.insert(Glyphe.Code);
    ParCode.insert(Glyphe.Code, Glyphe.Nom);
    EXPECT_TRUE(Glyphe.Nom.startsWith(u"C_icon_"_s));
    EXPECT_TRUE((Glyphe.Code >= 0xE900 && Glyphe.Code <= 0xEA52) || (Glyphe.Code >= 0xF000 && Glyphe.Code <= 0xF2D4))
        << Glyphe.Nom.toStdString();
  }
  EXPECT_EQ(Noms.size(), 565);
  EXPECT_EQ(Codes.size(), 565);
  EXPECT_EQ(Liste.front().Nom, u"C_icon_observation_attention_parents"_s);
  EXPECT_EQ(ParCode.value(0xE900), u"C_icon_observation_attention_parents"_s);
  EXPECT_EQ(ParCode.value(0xF00C), u"C_icon_ok"_s);
  EXPECT_EQ(ParCode.value(0xF188), u"C_icon_bug"_s);
  EXPECT_EQ(ParCode.value(0xEA52), u"C_icon_chaise_ergo"_s);
  EXPECT_EQ(ParCode.value(0xF2D4), u"C_icon_uniF2D4"_s);
  EXPECT_EQ(C_icon_ok, 0xF00C);
}

}  // namespace
