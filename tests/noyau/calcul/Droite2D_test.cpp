/*
 * Builds lines from two points, or from a point and a vector, then checks the equation A*x + B*y +
 * C = 0 and the x found for a given y. Horizontal lines have an equation but no single x, and two
 * equal points have neither.
 */
#include "noyau/calcul/Droite2D.h"

#include <gtest/gtest.h>

namespace {

TPoint2D Point(double AX, double AY) {
  TPoint2D P;
  P.SetX(AX);
  P.SetY(AY);
  return P;
}

TEST(Droite2D, EquationEtAbscisse) {
  // With (dx, dy) = P2 - P1, the expected values are A = dy, B = -dx and C = dx*y1 - dy*x1: (0, 1)
  // and (1, 3) give 2, -1, 1.
  const struct {
    TPoint2D P1, P2;
    bool Equation;
    double A, B, C;
    double Y;
    bool AbscisseCalculee;
    double X;
  } Cas[] = {
      // y = 2x + 1 through (0, 1) and (1, 3).
      {Point(0, 1), Point(1, 3), true, 2, -1, 1, 5, true, 2},
      // Vertical line x = 4.
      {Point(4, 0), Point(4, 10), true, 10, 0, -40, -3, true, 4},
      // Horizontal: parallel to the X axis.
      {Point(0, 2), Point(5, 2), true, 0, -5, 10, 2, false, 0},
      // Two equal points give no line.
      {Point(3, 3), Point(3, 3), false, 0, 0, 0, 3, false, 0},
  };
  for (const auto& Ligne : Cas) {
    TDroite2D D;
    D.ConstructFrom2Point(Ligne.P1, Ligne.P2);
    EXPECT_EQ(D.GetPoint().GetX(), Ligne.P1.GetX());
    // Values no case expects, so the failing case proves that A, B and C are reset to 0.
    double A = -1, B = -1, C = -1, X = -99;
    EXPECT_EQ(D.GetEquationForme(A, B, C), Ligne.Equation);
    EXPECT_DOUBLE_EQ(A, Ligne.A);
    EXPECT_DOUBLE_EQ(B, Ligne.B);
    EXPECT_DOUBLE_EQ(C, Ligne.C);
    EXPECT_EQ(D.CalcXFromY(Ligne.Y, X), Ligne.AbscisseCalculee);
    if (Ligne.AbscisseCalculee) {
      EXPECT_DOUBLE_EQ(X, Ligne.X);
    }
  }
}

TEST(Droite2D, ProprietesCopiees) {
  TDroite2D D;
  TPoint2D V = Point(1, 1);
  D.SetVecteur(V);
  D.SetPoint(Point(0, 2));
  V.SetX(50);
  EXPECT_EQ(D.GetVecteur().GetX(), 1);
  double X = 0;
  ASSERT_TRUE(D.CalcXFromY(5, X));
  EXPECT_DOUBLE_EQ(X, 3);
}

}  // namespace
