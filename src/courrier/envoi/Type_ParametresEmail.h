#pragma once
// The three objects of one run of mails, made from the SMTP settings. Apart from the settings records,
// because these objects take the settings themselves.

#include "courrier/envoi/I_ConvertisseurEMail.h"
#include "courrier/envoi/I_MethodeEnvoiEMail.h"
#include "courrier/envoi/I_ProtectionEnvoi.h"

struct TypeParametresEmail {
  IRef<IMethodeEnvoiEMail> MethodeEnvoiEMail;
  IRef<IConvertisseurEMail> ConvertisseurEMail;
  // Nil: no protection.
  IRef<IProtectionEnvoi> ProtectionEnvoi;

  // No method, or one that cannot send.
  bool ParametresIncomplets() const;
  // Exception ParametresInternet_RS_ParametresIncomplets.
  void Verifier() const;
};
