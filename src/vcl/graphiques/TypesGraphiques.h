#pragma once
// The geometry records of the drawing code: points, sizes and rectangles whose right and bottom edges are
// excluded, as every drawing routine of the GUI counts them.

#include "plateforme/Types.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

// The horizontal alignment of a text or a control's content.
enum class TAlignment : Byte { taLeftJustify, taRightJustify, taCenter };
// The vertical one.
enum class TVerticalAlignment : Byte { taAlignTop, taAlignBottom, taVerticalCenter };

struct TPoint {
  Integer X = 0;
  Integer Y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
  QPoint VersQPoint() const { return {X, Y}; }
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;

  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;

  Integer Width() const { return Right - Left; }
  Integer Height() const { return Bottom - Top; }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(const TPoint& APoint) const {
    return APoint.X >= Left && APoint.X < Right && APoint.Y >= Top && APoint.Y < Bottom;
  }
  void Offset(Integer ADX, Integer ADY) {
    Left += ADX;
    Right += ADX;
    Top += ADY;
    Bottom += ADY;
  }
  void Inflate(Integer ADX, Integer ADY) {
    Left -= ADX;
    Right += ADX;
    Top -= ADY;
    Bottom += ADY;
  }
  void SetWidth(Integer AWidth) { Right = Left + AWidth; }
  void SetHeight(Integer AHeight) { Bottom = Top + AHeight; }
  QRect VersQRect() const { return {Left, Top, Width(), Height()}; }
  static TRect DeQRect(const QRect& ARect) {
    return {ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height()};
  }

  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  return {ALeft, ATop, ARight, ABottom};
}
inline TRect Bounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  return {ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}
inline TPoint Point(Integer AX, Integer AY) { return {AX, AY}; }
// The common part; an empty rectangle at (0, 0) when they do not meet.
inline TRect IntersectRect(const TRect& A, const TRect& B) {
  const TRect Resultat{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                       std::min(A.Bottom, B.Bottom)};
  return Resultat.IsEmpty() ? TRect{} : Resultat;
}
