#pragma once
// A service that can be called across the remote-invocation layer is represented, on both sides, by a proxy:
// a small serialisable object knowing the service's GUID, whether its calls are one-way, the client types it
// is published to, the invoker its calls leave through and, on the serving side, the implementing object.

#include "noyau/interfaces/I_JournalInvocationsServices.h"
#include "objets/invocation/I_InvocateurService.h"
#include "objets/serialisation/FormatSerialisation.h"

inline constexpr TChaineRessource RS_ProxySansInvocateur{
    u"Service %s : le proxy n'a pas d'invocateur, l'appel ne peut pas partir", u"RS_ProxySansInvocateur"};

struct IProxyServiceInvocable : IInterface {
  static constexpr TGUID IID = TGUID::De("{B670E164-117C-42AD-A167-7BED7ED77EDA}");

  virtual TGUID GetGuidService() = 0;
  // The implementing object (serving side); nil on the calling side.
  virtual IRef<IInterface> GetService() = 0;
  virtual void SetService(const IRef<IInterface>& AService) = 0;
  // The client types the proxy is published to.
  virtual Cardinal GetTypesDeClient() = 0;
  // Every call of the service is one-way.
  virtual bool GetAsynchronePossible() = 0;
  virtual IRef<IInvocateurService> GetInvocateur() = 0;
  virtual void SetInvocateur(const IRef<IInvocateurService>& AInvocateur) = 0;
  // Serving side: runs one call from its parameter bytes; the result bytes.
  virtual TBytes ExecuterAppel(Integer AIndiceMethode, const IRef<IContexteSerialisation>& AContexte,
                               const TBytes& AParametres, Integer AAutorisations,
                               const IRef<IJournalInvocationsServices>& AJournal) = 0;

protected:
  ~IProxyServiceInvocable() = default;
};

// Base of the proxies. Serialised form: the GUID, then the one-way flag; the client-type mask, the service
// object and the invoker stay here (a proxy read from a stream has the mask -1 and no invoker).
class TProxyServiceInvocable : public TImplemente<TObjetSerialisable, IProxyServiceInvocable, IFSPourTrace> {
  NORVIK_CLASSE(TProxyServiceInvocable, TObjetSerialisable);

  TGUID GetGuidService() override { return FGuidService; }
  IRef<IInterface> GetService() override { return FService; }
  void SetService(const IRef<IInterface>& AService) override { FService = AService; }
  Cardinal GetTypesDeClient() override { return FTypesDeClient; }
  bool GetAsynchronePossible() override { return FAsynchronePossible; }
  IRef<IInvocateurService> GetInvocateur() override { return FInvocateur; }
  void SetInvocateur(const IRef<IInvocateurService>& AInvocateur) override { FInvocateur = AInvocateur; }

  // Hands the call to the invoker with the proxy's one-way flag; AParametres is emptied.
  TBytes Invoquer(Integer AIndiceMethode, TBytes& AParametres, Integer AAutorisations);

  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  // "Classe", "Service", "AsynchronePossible".
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  // The form read from a stream: no GUID yet, every client type.
  explicit TProxyServiceInvocable(bool ALibererAutomatiquement) : TImplemente(ALibererAutomatiquement) {}
  TProxyServiceInvocable(const TGUID& AGuidService, Cardinal ATypesDeClient, bool AAsynchronePossible)
      : TImplemente(true),
        FGuidService(AGuidService),
        FTypesDeClient(ATypesDeClient),
        FAsynchronePossible(AAsynchronePossible) {}
  ~TProxyServiceInvocable() override = default;

private:
  TGUID FGuidService;
  IRef<IInterface> FService;
  Cardinal FTypesDeClient = 0xFFFFFFFF;
  bool FAsynchronePossible = false;
  IRef<IInvocateurService> FInvocateur;
};
