#include "application/TracePngEcran.h"

#include <gtest/gtest.h>

namespace {

using TDebugType = TDebuggerListeImage::TDebugType;

TEST(TracePngEcran, RienSansLOption) {
  TDebuggerListeImage::Reset();
  TDebuggerListeImage::SetEspionStructureNorvik(false);
  for (int I = 0; I < 50; ++I)
    TDebuggerListeImage::TraceImgRessource(u"PNG_OUVRIR"_s);
  EXPECT_TRUE(TDebuggerListeImage::GetEnregistrements().empty());
}

TEST(TracePngEcran, UneFoisParTexteEtParGenre) {
  TDebuggerListeImage::SetEspionStructureNorvik(true);
  TDebuggerListeImage::Reset();
  for (int I = 0; I < 10; ++I)
    TDebuggerListeImage::TraceImgRessource(u"PNG_OUVRIR"_s);
  TDebuggerListeImage::TraceImgRessource(u""_s);
  TDebuggerListeImage::TraceTexteBrut(u""_s);
  TDebuggerListeImage::TracePelmFontChar(u"\uE001"_s);
  TDebuggerListeImage::TraceTexteBrut(u"PNG_OUVRIR"_s);
  const auto& LRecord = TDebuggerListeImage::GetEnregistrements();
  ASSERT_EQ(LRecord.size(), 3u);
  EXPECT_EQ(LRecord.at(TDebugType::dtPng).Nombre, 1);
  EXPECT_EQ(LRecord.at(TDebugType::dtPng).GetElement(0), u"PNG_OUVRIR"_s);
  EXPECT_EQ(LRecord.at(TDebugType::dtTextBrut).Nombre, 1);
  TDebuggerListeImage::Reset();
  EXPECT_TRUE(LRecord.empty());
  TDebuggerListeImage::SetEspionStructureNorvik(false);
}

}  // namespace
