#pragma once
// Makes a sending method for the SMTP settings it serves.

#include "courrier/envoi/I_MethodeEnvoiEMail.h"
#include "courrier/parametres/ParametresInternet.h"

struct IConstructeurMethodeEnvoiEMail : IInterface {
  static constexpr TGUID IID = TGUID::De("{C8E97CDF-CCF2-4367-9028-43B11ECFF2F9}");

  virtual bool PeutConstruire(const TypeParametresSmtp& AParametres) = 0;
  virtual IRef<IMethodeEnvoiEMail> Construire(const TypeParametresSmtp& AParametres) = 0;

protected:
  ~IConstructeurMethodeEnvoiEMail() = default;
};
