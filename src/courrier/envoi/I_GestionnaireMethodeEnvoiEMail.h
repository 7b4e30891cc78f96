#pragma once
// Makes the sending method, the converter and the send protection of a run from the SMTP settings.

#include "courrier/envoi/I_ConstructeurMethodeEnvoiEMail.h"
#include "courrier/envoi/I_ConvertisseurEMail.h"
#include "courrier/envoi/I_ProtectionEnvoi.h"

struct IGestionnaireMethodeEnvoiEMail : IInterface {
  static constexpr TGUID IID = TGUID::De("{958CE568-CB88-40A3-9083-663F9615BDC1}");

  // By the first registered constructor that accepts the settings; nil when none does.
  virtual IRef<IMethodeEnvoiEMail> GetMethodeEnvoiEMail(const TypeParametresSmtp& AParametres) = 0;
  virtual IRef<IConvertisseurEMail> GetConvertisseurEMail(const TypeParametresSmtp& AParametres) = 0;
  // Nil for a run that needs none.
  virtual IRef<IProtectionEnvoi> GetProtectionEnvoi(const TypeParametresSmtp& AParametres) = 0;
  // Asked after those already registered, for the manager's lifetime.
  virtual void AjouterConstructeur(const IRef<IConstructeurMethodeEnvoiEMail>& AConstructeur) = 0;

protected:
  ~IGestionnaireMethodeEnvoiEMail() = default;
};
