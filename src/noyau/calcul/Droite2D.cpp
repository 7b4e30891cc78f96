/*
 * Keeps a line as a point and a vector, and derives its equation at each request.
 */
#include "noyau/calcul/Droite2D.h"

void TDroite2D::ConstructFrom2Point(const TPoint2D& AP1, const TPoint2D& AP2) {
  FPoint.Assign(AP1);
  FVecteur = AP2.Moins(AP1);
}

bool TDroite2D::GetEquationForme(double& AA, double& AB, double& AC) const {
  if (FVecteur.EstVecteurNul()) {
    AA = AB = AC = 0;
    return false;
  }
  // Through (1,2) and (3,6) the vector is (2,4), which gives 4x - 2y + 0 = 0.
  AA = FVecteur.GetY();
  AB = -FVecteur.GetX();
  AC = FVecteur.GetX() * FPoint.GetY() - FPoint.GetX() * FVecteur.GetY();
  return true;
}

bool TDroite2D::CalcXFromY(double AY, double& AX) const {
  double A, B, C;
  // A is 0 for a horizontal line; AX is then left unchanged.
  if (!GetEquationForme(A, B, C) || A == 0) return false;
  AX = -(B * AY + C) / A;
  return true;
}
