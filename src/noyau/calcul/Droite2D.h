#pragma once
// A straight line of the plane, given by a direction vector and a point on it.

#include "noyau/calcul/Point2D.h"

class TDroite2D final {
public:
  const TPoint2D& GetVecteur() const { return FVecteur; }
  void SetVecteur(const TPoint2D& AVecteur) { FVecteur.Assign(AVecteur); }
  const TPoint2D& GetPoint() const { return FPoint; }
  void SetPoint(const TPoint2D& APoint) { FPoint.Assign(APoint); }

  // The line through AP1 with direction AP2 - AP1.
  void ConstructFrom2Point(const TPoint2D& AP1, const TPoint2D& AP2);
  // AA·x + AB·y + AC = 0; false, with all three at 0, when the vector is null.
  bool GetEquationForme(double& AA, double& AB, double& AC) const;
  // False when the line has no equation or is parallel to the X axis.
  bool CalcXFromY(double AY, double& AX) const;

private:
  TPoint2D FVecteur;
  TPoint2D FPoint;
};
