#pragma once
// A picture shown at its natural size: the control takes the picture's size whenever the picture is given
// or resized, and paints it from its top left corner. The preview draws its page on it, the page-layout
// tab shows the orientation pictures. Main thread only.

#include "vcl/controles/Controls.h"
#include "vcl/graphiques/Images.h"

class TZvImage : public TGraphicControl {
  NORVIK_CLASSE(TZvImage, TGraphicControl);

  explicit TZvImage(TComponent* AOwner) : TGraphicControl(AOwner) {}

  // Drawn on by the owner, which then calls AjusterTaille.
  TBitmap& Bitmap() { return FBitmap; }
  // False, the picture left as it was, when a bitmap of that size cannot be had.
  bool SetTailleBitmap(Integer ALargeur, Integer AHauteur);
  void SetGraphique(const TGraphic& AGraphique);
  // The control takes the picture's size and repaints.
  void AjusterTaille();

protected:
  ~TZvImage() override = default;

  void Paint() override;

private:
  TBitmap FBitmap;
};
