#pragma once
// A point or vector of the plane.

#include <array>

class TPoint2D final {
public:
  TPoint2D() = default;

  double GetX() const { return FCoord[0]; }
  void SetX(double AX) { FCoord[0] = AX; }
  double GetY() const { return FCoord[1]; }
  void SetY(double AY) { FCoord[1] = AY; }

  void Assign(const TPoint2D& APoint) { FCoord = APoint.FCoord; }
  // A new point, this one minus APoint; neither operand changes.
  TPoint2D Moins(const TPoint2D& APoint) const;
  void SetNull() { FCoord = {}; }
  // Both coordinates exactly 0.
  bool EstVecteurNul() const;

private:
  std::array<double, 2> FCoord{};
};
