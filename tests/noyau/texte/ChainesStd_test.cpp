#include "noyau/texte/ChainesStd.h"

#include <gtest/gtest.h>

namespace {

TEST(ChainesStd, LibelleDeuxPoints) {
  EXPECT_EQ(FormaterLibelleDeuxPoints(u"Adresse"_s), u"Adresse :"_s);
  // The label is data, not a pattern.
  EXPECT_EQ(FormaterLibelleDeuxPoints(u"100 %d"_s), u"100 %d :"_s);
}

}  // namespace
