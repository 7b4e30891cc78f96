#pragma once
// A model of establishment header or custom footer that a printable draws on its pages.

#include "plateforme/Interface.h"
#include "vcl/graphiques/Graphics.h"

struct IModeleEntetePied : IInterface {
  static constexpr TGUID IID = TGUID::De("{3F51CA1D-5EF3-4831-8451-65A998F9EBB4}");

  // The height the model needs on ACanvas up to the right edge ADroite.
  virtual Integer GetHauteur(TCanvas& ACanvas, Integer ADroite) = 0;
  // Draws in ARect; returns the rectangle used.
  virtual TRect Dessiner(TCanvas& ACanvas, const TRect& ARect, bool AImpression, bool AApercu, Integer AOption) = 0;
  // The printable's model data.
  virtual void AffecterInfos(UInt64 AInfos) = 0;
  virtual Cardinal GetIdentifiant() = 0;

protected:
  ~IModeleEntetePied() = default;
};
