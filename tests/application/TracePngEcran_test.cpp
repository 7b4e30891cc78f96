/*
 * Checks that image traces are recorded only when the option is on, and once per text within a
 * kind. The records and the option are global, so the tests reset the first and set the second
 * themselves.
 */
#include "application/TracePngEcran.h"

#include "objets/options/OptionsLibrairies.h"

#include <gtest/gtest.h>

namespace {

using TDebugType = TDebuggerListeImage::TDebugType;

TEST(TracePngEcran, RienSansLOption) {
  TDebuggerListeImage::Reset();
  OptionsLibrairies().EspionStructureNorvik = false;
  for (int I = 0; I < 50; ++I)
    TDebuggerListeImage::TraceImgRessource(u"PNG_OUVRIR"_s);
  EXPECT_TRUE(TDebuggerListeImage::GetEnregistrements().empty());
}

TEST(TracePngEcran, UneFoisParTexteEtParGenre) {
  OptionsLibrairies().EspionStructureNorvik = true;
  TDebuggerListeImage::Reset();
  for (int I = 0; I < 10; ++I)
    TDebuggerListeImage::TraceImgRessource(u"PNG_OUVRIR"_s);
  TDebuggerListeImage::TraceImgRessource(u""_s);
  TDebuggerListeImage::TraceTexteBrut(u""_s);
  TDebuggerListeImage::TracePelmFontChar(u"\uE001"_s);
  // The same text as the PNG trace, but under another kind, so it gets its own record.
  TDebuggerListeImage::TraceTexteBrut(u"PNG_OUVRIR"_s);
  const auto& Record = TDebuggerListeImage::GetEnregistrements();
  ASSERT_EQ(Record.size(), 3u);
  EXPECT_EQ(Record.at(TDebugType::dtPng).Nombre, 1);
  EXPECT_EQ(Record.at(TDebugType::dtPng).GetElement(0), u"PNG_OUVRIR"_s);
  EXPECT_EQ(Record.at(TDebugType::dtTextBrut).Nombre, 1);
  TDebuggerListeImage::Reset();
  // Record refers to the live container, so it shows the reset.
  EXPECT_TRUE(Record.empty());
  OptionsLibrairies().EspionStructureNorvik = false;
}

}  // namespace
