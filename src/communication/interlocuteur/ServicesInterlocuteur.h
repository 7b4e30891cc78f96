#pragma once
// The two services every interlocutor serves from its creation: the proxy service, through which a client
// that made an image of this interlocutor fetches the proxies of the services offered to its client type,
// those of the notifications sent to it and the annex-data manager to send back with every request; and the
// constraint service, which asks this interlocutor's subscribers whether the caller may go on.

#include "communication/interfaces/I_Interlocuteur.h"
#include "objets/invocation/ServiceInvocable.h"

// Client-type mask of the proxy service: no client type of the program has that bit, so the service is never
// handed out; clients reach it through a proxy of their own.
inline constexpr Cardinal CTypesClientGestionProxies = 0x80000000;

using TypeTableauProxies = QList<IRef<IProxyServiceInvocable>>;

// Called before any annex-data manager is known, over the initial cipher.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IServiceGestionProxies, "{0EC02013-FAA4-4916-BCD2-556B43D6F34E}",
                                     CMessageSansDonneesAnnexes | CMessageChiffrementInitial,
                                     (void, RecupererProxies,
                                      (Cardinal, ATypeDeClient)                          //
                                      (TSortie<TypeTableauProxies>, ATableauProxies)     //
                                      (TSortie<IRef<IGestionDonneesAnnexes>>, AGestion)  //
                                      (TSortie<TypeTableauProxies>, ATableauProxiesNotif)));

NORVIK_INTERFACE_INVOCABLE(IServiceVerificationContraintesApplicatives, "{2B4A0BFE-B59B-4C21-BDD7-CF45DED5021E}",
                           (void, VerifierContraintesApplicatives, , CMessageChiffrementInitial));

class TServiceGestionProxies final : public TImplemente<TServiceInvocable, IServiceGestionProxies> {
  NORVIK_CLASSE(TServiceGestionProxies, TServiceInvocable);

  // AGestion may be nil. AInterlocuteur is held uncounted: the service lives in its proxy list.
  TServiceGestionProxies(TListeProxiesServicesInvocables& AListeProxies, TGestionnaireInvocateursMultiplesCS* AGestion,
                         IAvecGestionDonneesAnnexes& AInterlocuteur, TypeClasseFormatSerialisation AFormat)
      : TImplemente(AListeProxies), FGestion(AGestion), FInterlocuteur(AInterlocuteur), FFormat(AFormat) {}

  void RecupererProxies(Cardinal ATypeDeClient, TSortie<TypeTableauProxies> ATableauProxies,
                        TSortie<IRef<IGestionDonneesAnnexes>> AGestion,
                        TSortie<TypeTableauProxies> ATableauProxiesNotif) override;

protected:
  void DefinirProxies() override;

private:
  TGestionnaireInvocateursMultiplesCS* FGestion;
  IAvecGestionDonneesAnnexes& FInterlocuteur;
  TypeClasseFormatSerialisation FFormat;
};

class TServiceVerificationContraintesApplicatives final
    : public TImplemente<TServiceInvocable, IServiceVerificationContraintesApplicatives> {
  NORVIK_CLASSE(TServiceVerificationContraintesApplicatives, TServiceInvocable);

  // AInterlocuteur is held uncounted: the service lives in its proxy list.
  TServiceVerificationContraintesApplicatives(TListeProxiesServicesInvocables& AListeProxies,
                                              IInterlocuteur& AInterlocuteur)
      : TImplemente(AListeProxies), FInterlocuteur(AInterlocuteur) {}

  void VerifierContraintesApplicatives() override { FInterlocuteur.VerifierContraintesApplicatives(); }

protected:
  void DefinirProxies() override;

private:
  IInterlocuteur& FInterlocuteur;
};

// Client side: fills AListe with the proxies that the interlocutor behind AInvocateur offers to the invoker's
// client type, AGestion (when given) with its notification proxies, gives its annex-data manager, and has it
// verify its constraints when it serves the constraint service. Failures propagate.
void RecupererProxiesDistants(TListeProxiesServicesInvocables& AListe, const IRef<IInvocateurService>& AInvocateur,
                              TGestionnaireInvocateursMultiplesCS* AGestion, TypeClasseFormatSerialisation AFormat,
                              IRef<IGestionDonneesAnnexes>& AGestionDonneesAnnexes);

// The invocable interfaces of this unit. Called at start-up.
void DeclarerMetaInfosServicesInterlocuteur();
