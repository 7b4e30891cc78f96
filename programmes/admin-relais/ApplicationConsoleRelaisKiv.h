#pragma once
// The console of the Kiv relay servers with the mail, assistance and services libraries: the configuration menu
// offers the machine administration and the mail profiles of the selected relay, and the banners the assistance
// actions. Main thread only.

#include "console/application/ApplicationAdminRelaisKiv.h"

class TApplicationConsoleRelaisKiv : public TApplicationAdminRelaisKiv {
  NORVIK_CLASSE(TApplicationConsoleRelaisKiv, TApplicationAdminRelaisKiv);

  using TApplicationAdminRelaisKiv::TApplicationAdminRelaisKiv;

protected:
  ~TApplicationConsoleRelaisKiv() override = default;

  void Initialiser() override;
  void Finaliser() override;
};
