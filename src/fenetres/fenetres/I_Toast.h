#pragma once
// A toast: a small borderless window attached to a control, a short message in a coloured band with a
// glyph. Reached through IToast; the window goes with the last reference.

#include "vcl/controles/Controls.h"

#include "plateforme/Interface.h"

// AType: 0 success, 1 information, 2 notice, 3 warning. APosition: 0 centred on the control, 1 inside its
// bottom-right corner, 2 right-aligned under it, 3 where the window is.
struct IToast : IInterface {
  static constexpr TGUID IID = TGUID::De("{48474FE7-0E85-4003-8F28-5EBBF1D7C980}");

  virtual void Afficher(Byte AType, const String& ATexte, Byte APosition) = 0;
  virtual void Masquer() = 0;
  virtual void FixerPosition(TPoint APoint) = 0;
  // Hidden again once ADelaiMs has passed.
  virtual void AfficherTemporaire(Byte AType, const String& ATexte, Byte APosition, Integer ADelaiMs) = 0;
  virtual bool EstVisible() = 0;

protected:
  ~IToast() = default;
};

struct IInstanciateurToast : IInterface {
  static constexpr TGUID IID = TGUID::De("{8B4B3C52-4EA9-4C27-8B73-18A72FA3AE57}");

  // Nil for no control.
  virtual IRef<IToast> Instancier(TControl* AControle) = 0;

protected:
  ~IInstanciateurToast() = default;
};
