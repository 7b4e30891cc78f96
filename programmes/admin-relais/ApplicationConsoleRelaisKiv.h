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
  // The mail road of the console: the Internet-settings store over "config.xcfg", whose editor shows the
  // Internet settings window, and its sending-method manager over SMTP while the main window lives.
  void EnregistrerParametresInternet() override;
  void RetirerParametresInternet() override;
  void BrancherEnvoiEMails() override;
  void DebrancherEnvoiEMails() override;
};
