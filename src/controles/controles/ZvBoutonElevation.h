#pragma once
// A skinned push button whose action may need the administrator: while ElevationRequired, the shield shows
// left of its caption, the two centred together. Its width is the caller's: AutoSize measures the caption
// alone. Main thread only.

#include "controles/controles/ZvStdCtrls.h"

#include <memory>

class TZvPngImage;

class TZvBoutonElevation : public TZvButton {
  NORVIK_CLASSE(TZvBoutonElevation, TZvButton);

  explicit TZvBoutonElevation(TComponent* AOwner);

  bool GetElevationRequired() const { return FElevationRequired; }
  void SetElevationRequired(bool AValeur);
  // Where the shield was last painted; empty while it does not show.
  const TRect& GetRectBouclier() const { return FRectBouclier; }

protected:
  ~TZvBoutonElevation() override;

  void Paint() override;

private:
  bool FElevationRequired = false;
  std::unique_ptr<TZvPngImage> FBouclier;
  TRect FRectBouclier;
};
