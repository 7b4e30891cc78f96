/*
 * Checks where PlacerLegendeEtImage puts a caption and a picture in a zone of 100 by 20, alone,
 * one over the other and side by side. One parameter record serves the whole test, so a call also
 * depends on the settings left by the steps before it.
 */
#include "graphisme/dessin/DispositionLegendeImage.h"

#include <gtest/gtest.h>

TEST(DispositionLegendeImage, PlacementsSelonLesAlignementsEtLeMode) {
  TypeParametresLegendeImage P;
  P.Marge = 2;
  const TRect Zone = Rect(0, 0, 100, 20);
  P.AlignLegende = TAlignment::taRightJustify;
  auto D = PlacerLegendeEtImage(Zone, true, {30, 14}, {}, P);
  EXPECT_EQ(D.RectLegende, Rect(70, 0, 100, 20));
  EXPECT_TRUE(D.RectImage.IsEmpty());

  // A picture higher than the zone is cut to it.
  P.AlignImage = TAlignment::taCenter;
  D = PlacerLegendeEtImage(Zone, false, {}, {16, 40}, P);
  EXPECT_TRUE(D.RectLegende.IsEmpty());
  EXPECT_EQ(D.RectImage, Rect(42, 0, 58, 20));

  P.Mode = 2;
  P.AlignLegende = TAlignment::taCenter;
  // In mode 2 caption and picture are centred separately, so they overlap: (100 - 30) / 2 = 35 and
  // (100 - 16) / 2 = 42.
  D = PlacerLegendeEtImage(Zone, true, {30, 14}, {16, 10}, P);
  EXPECT_EQ(D.RectLegende, Rect(35, 0, 65, 20));
  EXPECT_EQ(D.RectImage, Rect(42, 5, 58, 15));

  P.Mode = 0;
  P.AlignLegende = TAlignment::taLeftJustify;
  P.AlignImage = TAlignment::taLeftJustify;
  P.ImageEnPremier = true;
  // The picture ends at 16; with the margin of 2 the caption starts at 18.
  D = PlacerLegendeEtImage(Zone, true, {30, 14}, {16, 10}, P);
  EXPECT_EQ(D.RectImage, Rect(0, 5, 16, 15));
  EXPECT_EQ(D.RectLegende, Rect(18, 0, 48, 20));
}
