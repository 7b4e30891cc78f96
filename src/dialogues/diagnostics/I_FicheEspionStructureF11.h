#pragma once
// The structure spy as the application's F11 sees it: an instantiator that shows a spy over the control under
// a point of the screen, and the spy window it shows.

#include "dialogues/diagnostics/F11Params.h"

#include "vcl/formes/Forms.h"

#include "plateforme/Interface.h"

struct IFicheEspionStructureF11 : IInterface {
  static constexpr TGUID IID = TGUID::De("{DD288972-0820-410C-AD11-6A5FAE717570}");

  // The options as the spy holds them now.
  virtual TF11Params GetParametres() const = 0;
  virtual TModalResult AfficherModal() = 0;

protected:
  ~IFicheEspionStructureF11() = default;
};

struct IInstanciateurFicheEspionStructureF11 : IInterface {
  static constexpr TGUID IID = TGUID::De("{C75BA4AD-2FFA-44AD-85FF-58BFBBD1F939}");

  // Over the control under the mouse cursor; true when a spy was shown.
  virtual bool AfficherEspion() = 0;

protected:
  ~IInstanciateurFicheEspionStructureF11() = default;
};
