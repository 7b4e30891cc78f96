/*
 * Creates the send protection of a run from its SMTP settings, so that callers need not name the
 * protection's class.
 */
#pragma once

#include "courrier/envoi/I_ProtectionEnvoi.h"
#include "courrier/parametres/ParametresInternet.h"

struct IInstanciateurProtectionEnvoi : IInterface {
  static constexpr TGUID IID = TGUID::De("{B79481BC-0DC8-4429-8B27-AAD687BCB41E}");

  // Nil when the run needs no protection.
  virtual IRef<IProtectionEnvoi> CreerProtectionEnvoi(const TypeParametresSmtp& AParametres) = 0;

protected:
  ~IInstanciateurProtectionEnvoi() = default;
};
