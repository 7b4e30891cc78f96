/*
 * Checks that subtracting points leaves both operands unchanged, and that a point starts, and can
 * be reset, as the null vector.
 */
#include "noyau/calcul/Point2D.h"

#include <gtest/gtest.h>

namespace {

TPoint2D Point(double AX, double AY) {
  TPoint2D P;
  P.SetX(AX);
  P.SetY(AY);
  return P;
}

TEST(Point2D, DifferenceEtVecteurNul) {
  const TPoint2D A = Point(5, 7);
  const TPoint2D B = Point(2, 10);
  const TPoint2D D = A.Moins(B);
  EXPECT_EQ(D.GetX(), 3);
  EXPECT_EQ(D.GetY(), -3);
  EXPECT_EQ(A.GetX(), 5);
  EXPECT_EQ(B.GetY(), 10);

  TPoint2D C;
  EXPECT_TRUE(C.EstVecteurNul());
  C.Assign(A);
  EXPECT_FALSE(C.EstVecteurNul());
  // The null test is exact, with no tolerance around zero.
  EXPECT_FALSE(Point(0, -1e-300).EstVecteurNul());
  C.SetNull();
  EXPECT_TRUE(C.EstVecteurNul());
}

}  // namespace
