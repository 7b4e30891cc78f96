/*
 * Turns a callback interface passed as a parameter into a number on the stream, and that number
 * back into an interface. The writing side puts a generic proxy in front of the object, subscribes
 * it with the interlocutor found in the formatter's context and writes the number obtained. The
 * reading side asks its own interlocutor for an invoker on that number and gives it to a proxy.
 * Both sides build their proxies from one interface description, looked up by GUID or received
 * with the serialiser. A subclass can insert a converter between the local and remote forms.
 */
#include "objets/invocation/SerialisateurParametreCallback.h"

#include "noyau/threads/ZvPatience.h"
#include "objets/invocation/CallbackInterlocuteur.h"
#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/MethodesParametrees.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/serialisation/CustomFormateur.h"

IRef<ISerialisateurParametre> CreerSerialisateurCallback(const TGUID& AGuid) {
  return Creer<TSerialisateurParametreCallback>(AGuid);
}

IRef<ISerialisateurParametre> CreerSerialisateurFabriqueProgression() {
  return Creer<TSerialisateurFabriqueProgression>();
}

namespace {

// The interlocutor of the call being written or read.
IRef<ICrochetInterlocuteur> CrochetInterlocuteur(IFormatter& AFormateur, const QString& ANomParametre) {
  const IRef<IContexteSerialisation> Contexte = AFormateur.GetContexte();
  if (!Contexte) throw Exception(RS_SansContexteSerialisation, {ANomParametre});
  const auto Crochet =
      Interroger<ICrochetInterlocuteur>(Contexte->GetInterface(QString::fromUtf16(NomContexteInterlocuteur)));
  if (!Crochet) throw Exception(RS_SansContexteSerialisation, {ANomParametre});
  return Crochet;
}

// The calls of a callback go back without a service mask of their own.
constexpr Cardinal CTypesClientCallback = 0x80000000;

}  // namespace

TSerialisateurParametreCallback::TSerialisateurParametreCallback() = default;

TSerialisateurParametreCallback::TSerialisateurParametreCallback(const TGUID& AGuid)
    : TSerialisateurParametreInterface(AGuid) {}

TSerialisateurParametreCallback::~TSerialisateurParametreCallback() = default;

// The GUID is that of the remote form, so the description and the proxies follow it, while the
// parameter itself holds the local form.
TSerialisateurFabriqueProgression::TSerialisateurFabriqueProgression()
    : TSerialisateurParametreCallback(IFabriqueProgressionAsync::IID) {}

IRef<IInfoServiceInvocable> TSerialisateurParametreCallback::GetInfoService() {
  // Looked up on first use, then kept. A description set by Deserialiser is already there and
  // takes the place of this lookup.
  if (!FInfoService) FInfoService = ServiceInvocable(GetGuid()).Description;
  return FInfoService;
}

IRef<IConvertisseurInterfaceAsync> TSerialisateurParametreCallback::GetConvertisseur() { return nullptr; }

void TSerialisateurParametreCallback::SerialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                       TypeClasseFormatSerialisation, bool AEnPlace) {
  if (AEnPlace) return;
  const IRef<IInterface>& LValeur = InterfaceEn(AConteneur.AdresseValeur());
  // Nil is written before the context is asked for, so it needs no interlocutor. As the reader
  // takes 0 for nil, a subscription number must differ from 0.
  if (!LValeur) {
    AFormateur.EcrireInteger(0);
    return;
  }
  const IRef<ICrochetInterlocuteur> Crochet = CrochetInterlocuteur(AFormateur, AConteneur.Nom());
  const IRef<TProxyGeneriqueServiceInvocable> Proxy =
      Creer<TProxyGeneriqueServiceInvocable>(GetInfoService(), CTypesClientCallback, false, nullptr);
  const IRef<IConvertisseurInterfaceAsync> Convertisseur = GetConvertisseur();
  // Incoming calls must reach an object of the described interface, hence the conversion to the
  // remote form before the proxy receives it.
  Proxy->SetService(Convertisseur ? Convertisseur->VersDistant(LValeur) : LValeur);
  AFormateur.EcrireInteger(
      Crochet->AbonnerCallback(Creer<TAbonneReponseCallback>(IRef<IProxyServiceInvocable>(Proxy))));
}

void TSerialisateurParametreCallback::DeserialiserValeur(TConteneurParametre& AConteneur, IFormatter& AFormateur,
                                                         TypeClasseFormatSerialisation, bool AEnPlace) {
  if (AEnPlace) return;
  IRef<IInterface>& LValeur = InterfaceEn(AConteneur.AdresseValeur());
  const Integer Numero = AFormateur.LireInteger();
  if (Numero == 0) {
    LValeur = nullptr;
    return;
  }
  const IRef<ICrochetInterlocuteur> Crochet = CrochetInterlocuteur(AFormateur, AConteneur.Nom());
  const IRef<IInfoServiceInvocable> InfoService = GetInfoService();
  const IRef<TProxyGeneriqueServiceInvocable> Proxy =
      Creer<TProxyGeneriqueServiceInvocable>(InfoService, CTypesClientCallback, false, nullptr);
  // The callback flag is added to the authorisations of the interface, none of which is lost.
  Proxy->SetInvocateur(
      Crochet->CreerInvocateurCallback(Numero, InfoService->GetAutorisationsSpeciales() | CMessageCallback));
  void* Type = nullptr;
  // A successful QueryInterface hands over a reference already counted, so it is adopted and not
  // counted again. On failure the parameter becomes nil and no exception is raised here.
  if (Proxy->QueryInterface(GetGuid(), &Type) != S_OK) Type = nullptr;
  const IRef<IInterface> Distant = IRef<IInterface>::Adopter(static_cast<IInterface*>(Type));
  const IRef<IConvertisseurInterfaceAsync> Convertisseur = GetConvertisseur();
  LValeur = Convertisseur && Distant ? Convertisseur->VersLocal(Distant) : Distant;
}

void TSerialisateurParametreCallback::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametreInterface::Serialiser(AFormateur, AFormat);
  AFormat->Serialiser(GetInfoService().Get(), AFormateur);
}

void TSerialisateurParametreCallback::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  // The GUID has to be read first: DescriptionRetenue uses it to choose the description kept.
  TSerialisateurParametreInterface::Deserialiser(AFormateur, AFormat);
  const IRef<IInfoServiceInvocable> Recue = Creer<TInfoServiceInvocable>();
  AFormat->Deserialiser(Recue.Get(), AFormateur);
  FInfoService = DescriptionRetenue(GetGuid(), Recue);
}

void TSerialisateurParametreCallback::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TSerialisateurParametreInterface::EcrireDescription(AFormateur, AFormat);
  EcrireElement(AFormateur, u"InfoService"_s, [&] { AFormat->Serialiser(GetInfoService().Get(), AFormateur); });
}

IRef<IConvertisseurInterfaceAsync> TSerialisateurFabriqueProgression::GetConvertisseur() {
  return Creer<TConvertisseurFabriqueProgression>();
}
