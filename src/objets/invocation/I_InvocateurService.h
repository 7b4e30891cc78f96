#pragma once
// The way out of a proxy's calls: a service GUID, a method number, the parameter bytes and the flags go
// in, the result bytes come back (empty for a one-way call).

#include "objets/metainfo/I_ContexteSerialisation.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IInvocateurService : IInterface {
  static constexpr TGUID IID = TGUID::De("{E7ABDB82-765C-4667-95A5-C933A9B9B916}");

  // The client type announced to the server when proxies are fetched.
  virtual Cardinal GetTypeDeClient() = 0;
  virtual bool EstInvocateurNotification() = 0;
  // The context given to the formatters of this invoker's calls.
  virtual IRef<IContexteSerialisation> GetContexteSerialisation() = 0;
  // AParametres may be emptied once sent. AAsynchrone: nothing waits and the result is empty.
  virtual TBytes Invoquer(const TGUID& AGuidService, Integer AIndiceMethode, TBytes& AParametres,
                          Integer AAutorisations, bool AAsynchrone) = 0;

protected:
  ~IInvocateurService() = default;
};
