/*
 * Checks the proxy that turns the calls of an interface into bytes and, on the serving side, bytes
 * back into calls. A client proxy in FClient hands its request to FInvocateur, which records it in
 * Appels and passes it to the list FServeur, where another proxy runs it on the real object.
 * Results, output arguments and exceptions come back the same way, unless the proxy is one-way.
 * The last tests send the proxy itself through a stream. The services have to be declared before
 * the fixture is built.
 */
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

#include "support/ExempleInvocable.h"
#include "support/InvocateurEssai.h"
#include "support/Leve.h"
#include "objets/invocation/ServiceInvocable.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

// The 0x400 applies to the whole service and the 0x100 is added for Signaler alone: its calls
// carry 0x500, those of the other methods 0x400.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IServiceEssai, "{EBAE558E-52C0-4F55-BD4F-ACA346DDED36}", 0x400,
                                     (Integer, Compter, (const String&, ATexte))                      //
                                     (void, Signaler, (Integer, ACode), 0x100)                        //
                                     (void, Echouer, (const String&, AMessage)(bool, ASerialisable))  //
                                     (TGUID, Inverser, (const TGUID&, AGuid)));

// The same service as a peer that forgot the method's flags.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IServiceEssaiPair, "{EBAE558E-52C0-4F55-BD4F-ACA346DDED36}", 0x400,
                                     (Integer, Compter, (const String&, ATexte))                      //
                                     (void, Signaler, (Integer, ACode))                               //
                                     (void, Echouer, (const String&, AMessage)(bool, ASerialisable))  //
                                     (TGUID, Inverser, (const TGUID&, AGuid)));

// Never declared here.
NORVIK_INTERFACE_INVOCABLE(IInconnu, "{7DF83F22-45F1-476A-9083-FDB7EB621496}", (void, Rien, ));

class TServiceEssai final : public TImplemente<TServiceInvocable, IServiceEssai> {
  NORVIK_CLASSE(TServiceEssai, TServiceInvocable);
  explicit TServiceEssai(TListeProxiesServicesInvocables& AListe) : TImplemente(AListe) {}

  Integer Compter(const String& ATexte) override { return static_cast<Integer>(ATexte.size()); }
  // Signaler returns nothing, so this list is how a test sees that the call arrived.
  void Signaler(Integer ACode) override { Codes << ACode; }
  void Echouer(const String& AMessage, bool ASerialisable) override {
    // The two branches cover both ways back: a serialisable exception returns as its own class, a
    // plain one is wrapped in a class that keeps the original name.
    if (ASerialisable) throw EExceptionSerialisableAvecTitre(AMessage, u"Titre"_s);
    throw Exception(AMessage);
  }
  TGUID Inverser(const TGUID& AGuid) override {
    TGUID Resultat = AGuid;
    // Reverses the last eight bytes alone, so a mistake in the order of the other fields would
    // show in the result.
    std::reverse(Resultat.D4.begin(), Resultat.D4.end());
    return Resultat;
  }

  QList<Integer> Codes;

protected:
  // Published as answering, and for client type 0x80. The object puts itself in the list it was
  // built with, so the tests do not add it.
  void DefinirProxies() override { AjouterProxy<IServiceEssai>(0x80, false); }
};

// A service whose calls send nothing back, published as answering them.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IServiceEssaiSansRetour, "{5A0E6B1C-8D27-4F39-A1B4-C6D7E8F90A1B}", 0x400,
                                     (void, Noter, (Integer, ACode)(const String&, ATexte), 0x100));

class TServiceEssaiSansRetour final : public TImplemente<TServiceInvocable, IServiceEssaiSansRetour> {
  NORVIK_CLASSE(TServiceEssaiSansRetour, TServiceInvocable);
  explicit TServiceEssaiSansRetour(TListeProxiesServicesInvocables& AListe) : TImplemente(AListe) {}

  void Noter(Integer ACode, const String&) override { Codes << ACode; }

  QList<Integer> Codes;

protected:
  void DefinirProxies() override { AjouterProxy<IServiceEssaiSansRetour>(0x80, false); }
};

IRef<IInterface> Relire(TProxyGeneriqueServiceInvocable* AProxy, TypeClasseFormatSerialisation AFormat) {
  // Holds a reference to the proxy while it is being written.
  const IRef<IInterface> Objet(AProxy->CommeInterface());
  TBytesStream Flux;
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
  Formateur->EcrireObjet(Objet, AFormat);
  // Back to the start, so that the read finds the object just written.
  Flux.SetPosition(0);
  return Formateur->LireObjet(AFormat);
}

// A calling side whose proxies reach the serving side's list through the bytes of the calls.
class ProxyGeneriqueServiceInvocable : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    DeclarerExemple();
    DeclarerMetaInfosExceptionSerialisable();
    DeclarerServiceInvocable<IServiceEssai>();
    DeclarerServiceInvocable<IServiceEssaiSansRetour>();
  }

  ProxyGeneriqueServiceInvocable()
      : FService(Creer<TServiceEssai>(FServeur)), FInvocateur(Creer<TInvocateurEssai>(FServeur)) {
    // TExemple does not publish itself, so its proxy is made, bound to the object and added by
    // hand.
    const auto Exemple = CreerProxyGenerique<IExemple>(0xFFFFFFFF, false);
    Exemple->SetService(FExemple->CommeInterface());
    FServeur.AjouterProxy(Exemple);
  }

  // A proxy of the calling side, as the serving side hands it over.
  template <class I>
  IRef<I> Client(bool AAsynchrone = false) {
    // A second call for the same interface replaces the earlier proxy in FClient, as the list
    // keeps one per GUID.
    const auto LProxy = CreerProxyGenerique<I>(0xFFFFFFFF, AAsynchrone);
    // A client proxy has no local object: the invoker is what carries its calls.
    LProxy->SetInvocateur(FInvocateur);
    FClient.AjouterProxy(LProxy);
    return FClient.GetService<I>();
  }

  // Has to stay ahead of FService and FInvocateur: members are initialised in order of
  // declaration, and both receive this list in the constructor.
  TListeProxiesServicesInvocables FServeur;
  TListeProxiesServicesInvocables FClient;
  TServiceEssai* FService;
  IRef<TExemple> FExemple = Creer<TExemple>();
  IRef<TInvocateurEssai> FInvocateur;
};

TEST_F(ProxyGeneriqueServiceInvocable, LesAppelsTraversentLesOctetsDansChaqueMode) {
  const IRef<IExemple> Exemple = Client<IExemple>();
  EXPECT_EQ(Exemple->Additionner(5, u"ab"_s), 7);
  String Texte = u"abc"_s;
  Integer Nombre = 0;
  // Texte goes both ways and comes back reversed, while Nombre is output only and receives the
  // length 3.
  Exemple->Echanger(Texte, TSortie<Integer>(Nombre));
  EXPECT_EQ(Texte, u"cba"_s);
  EXPECT_EQ(Nombre, 3);
  // The reference itself is replaced: the variable held a value of 8 and afterwards holds an
  // object whose value is 9.
  IRef<IValeur> LValeur = Creer<TValeur>(8);
  EXPECT_TRUE(Exemple->Remplacer(LValeur, TSortie<Integer>(Nombre)));
  EXPECT_EQ(LValeur->GetValeur(), 9);
  // The call creates an object that the caller then owns, hence the Free below.
  TBoite* Cree = nullptr;
  Exemple->Fabriquer(TSortie<TBoite*>(Cree));
  ASSERT_NE(Cree, nullptr);
  EXPECT_EQ(Cree->Contenu, 42);
  Cree->Free();
  // Method numbers count IInterface's three first.
  EXPECT_EQ(FInvocateur->Appels.first().Methode, 3);
  EXPECT_EQ(FInvocateur->Appels.first().Service, IExemple::IID);

  const IRef<IServiceEssai> Service = Client<IServiceEssai>();
  const TGUID Guid = TGUID::De("{01020304-0506-0708-090A-0B0C0D0E0F10}");
  EXPECT_EQ(Service->Inverser(Guid), TGUID::De("{01020304-0506-0708-100F-0E0D0C0B0A09}"));
  // The first three fields of the GUID travel low byte first, so 01020304 gives 04030201, while
  // the last eight bytes keep their order.
  EXPECT_EQ(FInvocateur->Appels.last().Parametres, QByteArray::fromHex("0403020106050807090a0b0c0d0e0f10"));
}

TEST_F(ProxyGeneriqueServiceInvocable, UneExceptionServieRevientCommeSaClasse) {
  const IRef<IServiceEssai> Service = Client<IServiceEssai>();
  EXPECT_LEVE_ET(Service->Echouer(u"raté"_s, true), EExceptionSerialisableAvecTitre,
                 [](const EExceptionSerialisableAvecTitre& E) {
                   EXPECT_EQ(E.Message(), u"raté"_s);
                   EXPECT_EQ(E.Titre(), u"Titre"_s);
                 });
  // A plain Exception cannot cross as itself; the client gets the wrapping class, with the message
  // and the name "Exception".
  EXPECT_LEVE_ET(Service->Echouer(u"simple"_s, false), EExceptionRendueSerialisable,
                 [](const EExceptionRendueSerialisable& E) {
                   EXPECT_EQ(E.Message(), u"simple"_s);
                   EXPECT_EQ(E.NomClasseExceptionOrigine(), u"Exception"_s);
                 });
}

TEST_F(ProxyGeneriqueServiceInvocable, UnServiceSansReponseNAttendRien) {
  const IRef<IServiceEssai> Service = Client<IServiceEssai>(true);
  Service->Signaler(4);
  EXPECT_TRUE(FInvocateur->Appels.last().Asynchrone);
  // The test invoker serves even a one-way call before returning, so the code is already there.
  EXPECT_EQ(FService->Codes, QList<Integer>{4});
  // Nothing comes back: the result is not read.
  EXPECT_EQ(Service->Compter(u"abc"_s), 0);
}

// The one-way copy of a proxy published as answering sends the very request of that proxy, and waits for nothing;
// the published proxy still waits for its answers.
TEST_F(ProxyGeneriqueServiceInvocable, LaCopieSansReponseEnvoieLaMemeRequeteSansAttendre) {
  // Building the service publishes it in FServeur, which must happen before the first call.
  TServiceEssaiSansRetour* const Servi = Creer<TServiceEssaiSansRetour>(FServeur);
  const IRef<IServiceEssaiSansRetour> Publie = Client<IServiceEssaiSansRetour>();
  // The copy is made from the proxy listed in FClient, so Client must have been called before.
  const IRef<IServiceEssaiSansRetour> Copie = ServiceSansReponse<IServiceEssaiSansRetour>(FClient);
  ASSERT_TRUE(Copie);
  Publie->Noter(1, u"un"_s);
  Copie->Noter(1, u"un"_s);
  // Sent after the copy was used, to show that making and using the copy leaves the published
  // proxy answering.
  Publie->Noter(2, u"deux"_s);
  EXPECT_EQ(Servi->Codes, (QList<Integer>{1, 1, 2}));
  ASSERT_EQ(FInvocateur->Appels.size(), 3);
  // References into the list are taken once the three calls are done, because a further append
  // could move its elements.
  const TAppelEssai& Attendu = FInvocateur->Appels[0];
  const TAppelEssai& SansReponse = FInvocateur->Appels[1];
  EXPECT_FALSE(Attendu.Asynchrone);
  EXPECT_TRUE(SansReponse.Asynchrone);
  EXPECT_FALSE(FInvocateur->Appels[2].Asynchrone);
  EXPECT_EQ(SansReponse.Service, Attendu.Service);
  EXPECT_EQ(SansReponse.Methode, Attendu.Methode);
  EXPECT_EQ(SansReponse.Parametres, Attendu.Parametres);
  EXPECT_EQ(SansReponse.Autorisations, Attendu.Autorisations);
  // Nothing published, nothing to call.
  EXPECT_FALSE(ServiceSansReponse<IServiceEssaiSansRetour>(TListeProxiesServicesInvocables()));
}

TEST_F(ProxyGeneriqueServiceInvocable, LAccesEstRefuseHorsDuMasque) {
  const IRef<IServiceEssai> Service = Client<IServiceEssai>();
  Service->Signaler(1);
  // The 0x400 of the service combined with the 0x100 of the method.
  EXPECT_EQ(FInvocateur->Appels.last().Autorisations, 0x500);
  Service->Compter(u"a"_s);
  EXPECT_EQ(FInvocateur->Appels.last().Autorisations, 0x400);
  // The bits that invokers and interlocutors add on the way do not matter.
  FInvocateur->AutorisationsAjoutees = 0x181090;
  Service->Signaler(2);
  EXPECT_EQ(FService->Codes, (QList<Integer>{1, 2}));
  // The comparison is exact among the bits that count: Compter needs 0x400, so 0x500, 0x8400 and
  // 0x420 are refused. Too many rights fail just as missing ones would, even the 0x100 that
  // Signaler needs.
  for (const Integer Bit : {0x100, 0x8000, 0x20}) {
    SCOPED_TRACE(Bit);
    FInvocateur->AutorisationsAjoutees = Bit;
    EXPECT_LEVE_ET(Service->Compter(u"a"_s), EExceptionRendueSerialisable, [](const EExceptionRendueSerialisable& E) {
      EXPECT_EQ(E.Message(), RS_AccesRefuse.Chaine());
      EXPECT_EQ(E.NomClasseExceptionOrigine(), u"Exception"_s);
    });
  }
}

TEST_F(ProxyGeneriqueServiceInvocable, LeProxyRepondSesInterfacesEtCelleDuService) {
  IRef<IProxyServiceInvocable> LProxy = CreerProxyGenerique<IExemple>(1, false);
  const auto Exemple = Interroger<IExemple>(LProxy);
  ASSERT_TRUE(Exemple);
  // Asking twice must give the same typed object, so that references to it can be compared.
  EXPECT_EQ(Interroger<IExemple>(LProxy), Exemple);
  EXPECT_TRUE(Interroger<IAvecInfoServiceInvocable>(LProxy));
  // An interface that belongs neither to the proxy nor to its service gives null, without an
  // exception.
  EXPECT_FALSE(Interroger<IValeur>(LProxy));
  // The typed interface keeps its proxy alive.
  LProxy = nullptr;
  Interroger<IProxyServiceInvocable>(Exemple.Get());
  // Starting from the typed interface leads back to the proxy and its description, after the
  // variable that held it was cleared.
  EXPECT_EQ(Interroger<IAvecInfoServiceInvocable>(Exemple)->GetInfoServiceInvocable()->GetNomService(), u"IExemple"_s);
}

TEST_F(ProxyGeneriqueServiceInvocable, LaFormeSerialiseePorteLaDescription) {
  const auto Envoye = CreerProxyGenerique<IServiceEssai>(0x80, true);
  const IRef<IProxyServiceInvocable> Lu = Interroger<IProxyServiceInvocable>(Relire(Envoye.Get(), &TFSTout::Classe));
  EXPECT_EQ(Lu->GetGuidService(), IServiceEssai::IID);
  EXPECT_TRUE(Lu->GetAsynchronePossible());
  // The client types do not travel: 0x80 was sent and the full mask comes back. The one-way flag,
  // checked above, does.
  EXPECT_EQ(Lu->GetTypesDeClient(), 0xFFFFFFFF);
  EXPECT_EQ(Lu->GetInvocateur(), nullptr);
  // Compter answers: the service could not be one-way.
  EXPECT_FALSE(dynamic_cast<TProxyGeneriqueServiceInvocable*>(Lu.Get())->PeutEtreAsynchrone());
  // The invoker is not part of the serialised form, so a proxy just read needs one before its
  // first call.
  Lu->SetInvocateur(FInvocateur);
  Interroger<IServiceEssai>(Lu)->Signaler(9);
  EXPECT_EQ(FService->Codes, QList<Integer>{9});

  // A peer's description that differs from ours is refused at reading.
  const IRef<TProxyGeneriqueServiceInvocable> Pair =
      Creer<TProxyGeneriqueServiceInvocable>(ConstruireDescriptionInvocable<IServiceEssaiPair>(), 1, false, nullptr);
  EXPECT_LEVE(Relire(Pair.Get(), &TFSTout::Classe), Exception,
              u"Service IServiceEssai : la description reçue d'un pair diffère de la nôtre : méthode Signaler, "
              u"autorisations 0x0 au lieu de 0x100"_s);

  // An undeclared service is loaded with the peer's description but cannot be typed nor served.
  const IRef<TProxyGeneriqueServiceInvocable> Envoi =
      Creer<TProxyGeneriqueServiceInvocable>(ConstruireDescriptionInvocable<IInconnu>(), 1, false, nullptr);
  const auto Inconnu = Interroger<IProxyServiceInvocable>(Relire(Envoi.Get(), &TFSTout::Classe));
  EXPECT_EQ(Interroger<IAvecInfoServiceInvocable>(Inconnu)->GetInfoServiceInvocable()->GetNomService(), u"IInconnu"_s);
  // Its one method returns nothing and has no output argument, so nothing prevents one-way calls.
  EXPECT_TRUE(dynamic_cast<TProxyGeneriqueServiceInvocable*>(Inconnu.Get())->PeutEtreAsynchrone());
  TListeProxiesServicesInvocables Liste;
  Liste.AjouterProxy(Inconnu);
  IRef<IInterface> Service;
  // The proxy is listed, but without a local declaration there is no typed interface to hand out,
  // so the lookup returns false.
  EXPECT_FALSE(Liste.TryGetServiceDeGuid(IInconnu::IID, Service));
  // Binding an object of the wrong kind is accepted here; the refusal comes when a call is
  // executed.
  Inconnu->SetService(FExemple->CommeInterface());
  EXPECT_LEVE(Inconnu->ExecuterAppel(3, nullptr, {}, 0, nullptr), Exception,
              u"Service IInconnu : le proxy n'a pas d'objet qui implémente l'interface du service"_s);
}

}  // namespace
