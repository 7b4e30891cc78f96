/*
 * Creates a converter of HTML mails from given SMTP settings, so that callers need not name the
 * converter's class.
 */
#pragma once

#include "courrier/envoi/I_ConvertisseurEMail.h"
#include "courrier/parametres/ParametresInternet.h"

struct IInstanciateurConvertisseurEMail : IInterface {
  static constexpr TGUID IID = TGUID::De("{3C78306B-520B-4703-A6D7-EA2EC810B67A}");

  virtual IRef<IConvertisseurEMail> CreerConvertisseur(const TypeParametresSmtp& AParametres) = 0;

protected:
  ~IInstanciateurConvertisseurEMail() = default;
};
