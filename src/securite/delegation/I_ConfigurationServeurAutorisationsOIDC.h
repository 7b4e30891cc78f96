#pragma once
// An OpenID Connect authorisation server as the component that checks its tokens sees it. The provider's
// settings answer it from their discovery document; nothing in this program calls it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

struct IConfigurationServeurAutorisationsOIDC : IInterface {
  static constexpr TGUID IID = TGUID::De("{B1D7A76C-08E5-42EA-BF5D-4CCB1AFCB630}");

  virtual String GetIssuer() = 0;
  // The discovery document's URL.
  virtual String GetURLWellKnown() = 0;
  // Whether the addresses below come from the discovery document rather than from the settings.
  virtual bool GetAvecDecouverte() = 0;
  virtual String GetUrlAutorisation() = 0;
  virtual String GetUrlJeton() = 0;
  virtual TypeMotDePasseOffusque GetSecretClient() = 0;
  virtual String GetIdClient() = 0;
  virtual String GetJwksUri() = 0;
  // Whether tokens must carry a signature of a key of the key set.
  virtual bool GetVerifierSignature() = 0;
  // The source of user identifiers, as GUID text.
  virtual String GetIdSourceIdentifiantTexte() = 0;
  virtual void Actualiser() = 0;
  virtual void Reinitialiser() = 0;

protected:
  ~IConfigurationServeurAutorisationsOIDC() = default;
};
