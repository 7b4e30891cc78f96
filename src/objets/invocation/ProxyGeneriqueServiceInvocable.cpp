/*
 * Carries the calls of a service from its description alone, on both sides. For a caller,
 * GetInterfaceVirtuel makes a typed proxy whose calls come to TraiterAppel, which encodes the
 * arguments, invokes and decodes the answer. For a server, ExecuterAppel finds the service object,
 * compares the request's flags with the declared ones and runs the method. Both paths rely on
 * FInfoService and FFormat, which Deserialiser sets on a received proxy.
 */
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

#include "plateforme/Verification.h"

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable() : TImplemente(true), FFormat(&TFSTout::Classe) {}

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(const IRef<IInfoServiceInvocable>& AInfoService,
                                                                 Cardinal ATypesDeClient, bool AAsynchronePossible,
                                                                 TypeClasseFormatSerialisation AFormat)
    : TImplemente(AInfoService->GetGuidService(), ATypesDeClient, AAsynchronePossible),
      FInfoService(AInfoService),
      FFormat(AFormat ? AFormat : &TFSTout::Classe) {}

TProxyGeneriqueServiceInvocable::~TProxyGeneriqueServiceInvocable() {
  if (!FProxyType) return;
  // Nothing references the typed proxy any more: its references counted on this proxy.
  FProxyType->SetConteneur(nullptr, false);
  FProxyType->Free();
}

bool TProxyGeneriqueServiceInvocable::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  if (TImplemente::GetInterfaceVirtuel(AIID, AObjet)) return true;
  if (AIID != GetGuidService()) return false;
  // The typed proxy is made on the first request for the service interface, then reused; an
  // undeclared service gives false and is looked up again next time.
  if (!FInterfaceType) {
    const TServiceInvocableDeclare* Declare = TrouverServiceInvocable(AIID);
    if (!Declare) return false;
    const IRef<IInterface> Type = Declare->CreerProxy(*this);
    const IRef<IAvecConteneur> Partie = Interroger<IAvecConteneur>(Type);
    Partie->SetConteneur(CommeInterface(), false);
    // Kept as plain pointers: the typed proxy's references count on this object, so a counted one
    // held here would keep it alive for good.
    FProxyType = dynamic_cast<TObjetInterfacable*>(Partie.Get());
    FInterfaceType = Type.Get();
  }
  FInterfaceType->_AddRef();
  *AObjet = FInterfaceType;
  return true;
}

IRef<TProxyGeneriqueServiceInvocable> TProxyGeneriqueServiceInvocable::CopieSansReponse() {
  NORVIK_VERIFIER(PeutEtreAsynchrone());
  // The copy is made asynchronous, so its TraiterAppel returns without reading an answer; it keeps
  // the description, client types, format and invoker of this proxy.
  const IRef<TProxyGeneriqueServiceInvocable> Copie =
      Creer<TProxyGeneriqueServiceInvocable>(FInfoService, GetTypesDeClient(), true, FFormat);
  Copie->SetInvocateur(GetInvocateur());
  return Copie;
}

Integer TProxyGeneriqueServiceInvocable::Autorisations(Integer AIndiceMethode) {
  return FInfoService->GetAutorisationsSpeciales() | FInfoService->GetMethode(AIndiceMethode)->AutorisationsSpeciales;
}

void TProxyGeneriqueServiceInvocable::TraiterAppel(IInfoServiceInvocable&, Integer ANumero, TTrameAppel ATrame) {
  // Holds this proxy until the answer is read, even if the caller's last reference goes during the
  // call.
  const IRef<IInterface> Garde(CommeInterface());
  const IRef<IInvocateurService> Invocateur = GetInvocateur();
  const IRef<IContexteSerialisation> Contexte = Invocateur ? Invocateur->GetContexteSerialisation() : nullptr;
  TAppelClient Appel(*FInfoService->GetMethode(ANumero), ATrame);
  TBytes Parametres = Appel.Requete(Contexte, FFormat);
  const TBytes Resultat = Invoquer(ANumero, Parametres, Autorisations(ANumero));
  if (!GetAsynchronePossible()) Appel.LireReponse(Resultat, Contexte, FFormat);
}

TBytes TProxyGeneriqueServiceInvocable::ExecuterAppel(Integer AIndiceMethode,
                                                      const IRef<IContexteSerialisation>& AContexte,
                                                      const TBytes& AParametres, Integer AAutorisations,
                                                      const IRef<IJournalInvocationsServices>& AJournal) {
  const IRef<IInterface> Service = GetService();
  void* Cible = nullptr;
  if (!Service || Service->QueryInterface(GetGuidService(), &Cible) != S_OK || !Cible)
    throw Exception(RS_ServiceNonImplemente, {FInfoService->GetNomService()});
  const IRef<IInterface> LCible = IRef<IInterface>::Adopter(static_cast<IInterface*>(Cible));
  const TInfoMethodeServiceInvocable& Methode = *FInfoService->GetMethode(AIndiceMethode);
  if (AJournal) AJournal->JournaliserInvocation(FInfoService->GetNomService(), Methode.Nom);
  // The exclusive or leaves the bits that differ, in either direction: declared 5 and received 7
  // leave 2, refused unless the mask of free bits covers it. The journal entry comes first, so
  // refused calls are recorded too.
  if ((AAutorisations ^ Autorisations(AIndiceMethode)) & ~CMasqueAutorisationsLibres) throw Exception(RS_AccesRefuse);
  return ServirAppelService(Service.Get(), GetGuidService(), AIndiceMethode, AParametres, AContexte, FFormat);
}

void TProxyGeneriqueServiceInvocable::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // Base part first, then the description: Deserialiser reads in this same order.
  TImplemente::Serialiser(AFormateur, AFormat);
  AFormat->Serialiser(FInfoService.Get(), AFormateur);
}

void TProxyGeneriqueServiceInvocable::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TImplemente::Deserialiser(AFormateur, AFormat);
  const IRef<IInfoServiceInvocable> Recue = Creer<TInfoServiceInvocable>();
  AFormat->Deserialiser(Recue.Get(), AFormateur);
  // Later calls are encoded with the format that read this proxy.
  FFormat = AFormat;
  // The base part must already be read, since the GUID used to settle the description comes from
  // it.
  FInfoService = DescriptionRetenue(GetGuidService(), Recue);
}

void TProxyGeneriqueServiceInvocable::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // Ends with the same description as Serialiser, after the base's own descriptive part.
  TImplemente::EcrireDescription(AFormateur, AFormat);
  AFormat->Serialiser(FInfoService.Get(), AFormateur);
}
