#pragma once
// The small value types of the drawing code: the four colours of a control, the description of a shape,
// the state of a drawn check box; placing a rectangle in another, fitting a picture, parity.

#include "vcl/graphiques/Images.h"

struct TCtrlColors {
  TColor FFontColor = clNone;
  TColor FClientColor = clNone;
  TColor FBorderColor = clNone;
  TColor FBackgroundColor = clNone;

  static TCtrlColors CreateMulti(TColor AFontColor, TColor AClientColor, TColor ABorderColor, TColor ABackgroundColor) {
    return {AFontColor, AClientColor, ABorderColor, ABackgroundColor};
  }
  // AColor for the first three, ABkgClr for the background.
  static TCtrlColors CreateOne(TColor AColor, TColor ABkgClr) { return {AColor, AColor, AColor, ABkgClr}; }
  friend bool operator==(const TCtrlColors&, const TCtrlColors&) = default;
};

enum class TypeCharShape : Byte {
  csInvalid,
  csRect,
  csFixedRect,
  csRoundRect,
  csLosange,
  csCircle,
  csTriangle,
  csFicheT,
  csPentagon,
  csHexagon,
  csOctogon
};

// Outline of 1 pixel, of 2 pixels, or none (the outline takes the fill colour).
enum class TypePerimetre : Byte { pFin, pEpais, pSans };

struct TShapeInfos {
  TypeCharShape FShape = TypeCharShape::csInvalid;
  TypePerimetre FPerimetre = TypePerimetre::pFin;
  String FText;
  String FHint;
  TCtrlColors Colors{0, 0, 0, 0};

  static TShapeInfos CreateFull(TypeCharShape AShape, const String& AText, const TCtrlColors& ACtrlColors,
                                const String& AHint, TypePerimetre APerimetre) {
    return {AShape, APerimetre, AText, AHint, ACtrlColors};
  }
  bool Initialized() const { return FShape != TypeCharShape::csInvalid; }
  void Reset() { *this = TShapeInfos(); }
};

// A drawn check box, radio button or toggle switch.
struct TCheckDrawState {
  bool Checked = false;
  // Indeterminate.
  bool Grayed = false;
  bool Enabled = true;
  // The mouse is over it.
  bool Hot = false;
  // Black outline and mark on white.
  bool Contrast = false;
  // The colours of radio buttons and toggle switches.
  bool Round = false;

  friend bool operator==(const TCheckDrawState&, const TCheckDrawState&) = default;
};

inline bool EtatsDessinDifferents(const TCheckDrawState& A, const TCheckDrawState& B) { return !(A == B); }

// Horizontally 0 left, 1 right, 2 centred; vertically 0 top, 1 bottom, 2 centred; any other kind keeps
// the container's extent on that axis.
TRect PositionnerRectDansRect(Integer AWidth, Integer AHeight, const TRect& AContainer, Integer AHorizontal,
                              Integer AVertical);
// The picture brought down to the rectangle, proportions kept, then placed; false (with an empty rectangle
// at the left edge) for no picture, an empty one or a rectangle without width or height.
bool AjusterImageDansRect(const TRect& ARect, const TGraphic* AImage, Integer AHorizontal, Integer AVertical,
                          TRect& APlaced);
// At its natural size when it fits whole, else stretched into its fitted place.
void DessinerPngDansRect(TCanvas& ACanvas, const TRect& ARect, const TGraphic* AImage, Integer AHorizontal,
                         Integer AVertical);

inline bool EstImpair(Integer AValeur) { return (AValeur & 1) != 0; }
inline bool EstPair(Integer AValeur) { return !EstImpair(AValeur); }
inline Integer RendreImpair(Integer AValeur, bool AVersLeHaut) {
  return EstImpair(AValeur) ? AValeur : (AVersLeHaut ? AValeur + 1 : AValeur - 1);
}
inline Integer RendrePair(Integer AValeur, bool AVersLeHaut) {
  return EstPair(AValeur) ? AValeur : (AVersLeHaut ? AValeur + 1 : AValeur - 1);
}
