#pragma once
// What gives a print window of a list the options it starts from; the window only keeps it for the windows
// that derive from it.

#include "plateforme/Interface.h"

class TProprietes;

struct IFournisseurOptionsFicheImpression : IInterface {
  static constexpr TGUID IID = TGUID::De("{0F68961B-8E7E-4CE8-A980-FC72875DD763}");

  // The store of the print options; nullptr when there is none.
  virtual TProprietes* GetOptionsImpression() = 0;

protected:
  ~IFournisseurOptionsFicheImpression() = default;
};
