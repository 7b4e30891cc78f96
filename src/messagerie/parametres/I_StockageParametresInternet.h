#pragma once
// The application's single store of the mail settings, registered in the extension registry: what the OAuth2
// token refresh reads of it and writes back.

#include "messagerie/parametres/ParametresInternet.h"
#include "noyau/modele/ObjetInterfacable.h"

struct IStockageParametresInternet : IInterface {
  static constexpr TGUID IID = TGUID::De("{4A80024A-ABBA-407A-A938-2A403943EBA9}");

  virtual TypeComptesExpediteur GetComptesExpediteur() = 0;
  virtual TypeConfigSmtp GetConfigSmtp() = 0;
  // Storage errors raise.
  virtual void SetConfigSmtp(const TypeConfigSmtp& AConfigSmtp) = 0;

protected:
  ~IStockageParametresInternet() = default;
};
