#pragma once
// The command interface of buttons, windowed or drawn: code that drives commands enables, shows, hints and
// attaches click handlers without knowing the button's class.

#include "vcl/controles/Controls.h"

struct IActionCmd : IInterface {
  static constexpr TGUID IID = TGUID::De("{0B0893A5-B718-4E91-983F-B18492B4D209}");

  virtual void SetEnabled(bool AValeur) = 0;
  virtual void SetVisible(bool AValeur) = 0;
  virtual void SetOnClick(TNotifyEvent AGestionnaire) = 0;
  virtual void SetHint(const String& AHint) = 0;
  virtual void SetShowHint(bool AValeur) = 0;
  // Called with the command's object when it is about to be destroyed.
  virtual void SetSurDestruction(TNotifyEvent AGestionnaire) = 0;
  // Shown pressed whatever its state, until TerminerAffichageEnfonce.
  virtual void DebuterAffichageEnfonce() = 0;
  virtual void TerminerAffichageEnfonce() = 0;
  virtual TRect GetRectEcran() = 0;
  // The screen point just under its bottom-left corner.
  virtual TPoint GetPointSousBouton() = 0;

protected:
  ~IActionCmd() = default;
};
