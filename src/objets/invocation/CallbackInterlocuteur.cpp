/*
 * Links incoming callback calls, and progress factories that travel, to the local objects behind
 * them. The converter's two directions mirror each other. The subscriber runs calls on its proxy
 * until SurFin takes the proxy away.
 */
#include "objets/invocation/CallbackInterlocuteur.h"

#include "noyau/threads/FabriqueProgression.h"

TGUID TConvertisseurFabriqueProgression::GetGuidLocal() { return IFabriqueProgression::IID; }

// The cast asks nothing of the object: ALocal must already hold the interface named by
// GetGuidLocal.
IRef<IInterface> TConvertisseurFabriqueProgression::VersDistant(const IRef<IInterface>& ALocal) {
  return static_cast<IFabriqueProgression*>(ALocal.Get())->GetFabriqueAsync();
}

IRef<IInterface> TConvertisseurFabriqueProgression::VersLocal(const IRef<IInterface>& ADistant) {
  return CreerFabriqueProgression(
      IRef<IFabriqueProgressionAsync>(static_cast<IFabriqueProgressionAsync*>(ADistant.Get())));
}

void TAbonneReponseCallback::SurReponse(Integer AIndiceMethode, const IRef<IContexteSerialisation>& AContexte,
                                        const TBytes& AOctets, Integer AAutorisations) {
  if (FProxy) FProxy->ExecuterAppel(AIndiceMethode, AContexte, AOctets, AAutorisations, nullptr);
}

void TAbonneReponseCallback::SurFin(bool AInterrompu, const String& AMessage) {
  if (!FProxy) return;
  // Emptied before the notification, so a call arriving meanwhile finds no proxy.
  const IRef<IProxyServiceInvocable> Proxy = std::move(FProxy);
  if (const auto Asynchrone = Interroger<ICallbackServiceAsynchrone>(Proxy->GetService()))
    Asynchrone->SignalerEchecAppel(AInterrompu, AMessage);
}
