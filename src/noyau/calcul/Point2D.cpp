/*
 * Subtracts points coordinate by coordinate and tests for the null vector without any tolerance.
 */
#include "noyau/calcul/Point2D.h"

TPoint2D TPoint2D::Moins(const TPoint2D& APoint) const {
  TPoint2D Resultat;
  Resultat.SetX(GetX() - APoint.GetX());
  Resultat.SetY(GetY() - APoint.GetY());
  return Resultat;
}

bool TPoint2D::EstVecteurNul() const { return GetX() == 0 && GetY() == 0; }
