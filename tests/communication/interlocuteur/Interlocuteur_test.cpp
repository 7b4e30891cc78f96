/*
 * Tests how interlocutors exchange routes, proxies, requests and answers over in-memory channels.
 * Messages wait in a channel until it is served; during a blocking call the wait object runs the
 * fixture's step, which advances a fake clock, runs the idle services and serves the channel, so
 * time-outs can be checked to the second. The usual path is to open the channel, take the
 * console's image of the server, load its proxies and call a service through them. Other tests
 * hand raw messages to Transmettre, or build relays and hubs from several channels.
 */
#include "communication/interlocuteur/Interlocuteur.h"

#include "communication/DeclarationsMetaInfos.h"
#include "communication/interlocuteur/ServicesInterlocuteur.h"
#include "communication/invocation/TimeoutInterlocuteur.h"
#include "communication/protocole/ChargesMessages.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/threads/FabriqueProgression.h"
#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"
#include "objets/options/OptionsLibrairies.h"
#include "support/AttenteEssai.h"
#include "support/CanalMemoire.h"
#include "support/ExempleInvocable.h"
#include "support/Leve.h"

#include <QtEndian>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

NORVIK_INTERFACE_INVOCABLE(IRappelEssai, "{2F7C4B90-1E35-4A6D-8C02-B59E7D13A4F8}",
                           (void, SurAppel, (const String&, ATexte)));

// The raw requests further down address Doubler by the number 3 rather than by name, so a change
// to these methods has to keep that number.
NORVIK_INTERFACE_INVOCABLE(IServeurEssai, "{94E1D6A3-7B28-4F0C-A5D9-3C60E2B81F47}",
                           (Integer, Doubler, (Integer, A))                                        //
                           (void, Rappeler, (TCallback<IRappelEssai>, ARappel)(Integer, ANombre))  //
                           (void, Progresser, (IRef<IFabriqueProgression>, AFabrique)));

class TServeurEssai final : public TImplemente<TObjetInterfacable, IServeurEssai> {
  NORVIK_CLASSE(TServeurEssai, TObjetInterfacable);
  TServeurEssai() : TImplemente(true) {}
  Integer Doubler(Integer A) override {
    // Counts the calls that really arrive, so that a test can prove that a refused request never
    // reached the service.
    ++Appels;
    return 2 * A;
  }
  void Rappeler(TCallback<IRappelEssai> ARappel, Integer ANombre) override {
    // Tells a nil callback from a real one. With nil the tests pass 0 as ANombre, so the loop
    // below does not use the empty callback.
    RappelRecu = static_cast<bool>(ARappel);
    for (Integer I = 1; I <= ANombre; ++I)
      ARappel->SurAppel(QString::number(I));
  }
  // Drives the caller's progress window.
  void Progresser(IRef<IFabriqueProgression> AFabrique) override {
    // The calls go to the asynchronous form of the caller's factory, which is the one able to
    // cross the channel.
    const IRef<IFabriqueProgressionAsync> Fenetre = AFabrique->GetFabriqueAsync();
    Fenetre->SetTexteInfo(TGUID(), u"Calcul"_s);
    Fenetre->SetValeur(TGUID(), 40);
  }
  Integer Appels = 0;
  bool RappelRecu = false;
};

// The caller's progress window, journalling what the callee asks of it.
class TFenetreProgressionEssai final : public TImplemente<TObjetInterfacable, IFabriqueProgressionAsync> {
  NORVIK_CLASSE(TFenetreProgressionEssai, TObjetInterfacable);
  explicit TFenetreProgressionEssai(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}
  void Instancier(const TGUID&, TZvPatienceOptions, const String&) override {}
  void Liberer(const TGUID&) override {}
  void Afficher(const TGUID&) override {}
  void Masquer(const TGUID&) override {}
  void SetChangeTitre(const TGUID&, const String&) override {}
  // Only this method and SetValeur journal, as they are the two that Progresser calls.
  void SetTexteInfo(const TGUID&, const String& ATexte) override { FJournal << ATexte; }
  void SetValeur(const TGUID&, Integer AValeur) override { FJournal << QString::number(AValeur); }
  void SetValeurMin(const TGUID&, Integer) override {}
  void SetValeurMax(const TGUID&, Integer) override {}
  void SetOptions(const TGUID&, TZvPatienceOptions) override {}

private:
  QStringList& FJournal;
};

// The caller's object passed as a callback; told when the callee lets it go.
class TRappelEssai final : public TImplemente<TObjetInterfacable, IRappelEssai, ICallbackServiceAsynchrone> {
  NORVIK_CLASSE(TRappelEssai, TObjetInterfacable);
  explicit TRappelEssai(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}
  void SurAppel(const String& ATexte) override { FJournal << ATexte; }
  // Despite its name it is also reached on an ordinary end: once the callee has let the callback
  // go, AInterrompu is false and "fin" is written.
  void SignalerEchecAppel(bool AInterrompu, const String&) override {
    FJournal << (AInterrompu ? u"fin interrompue"_s : u"fin"_s);
  }

private:
  QStringList& FJournal;
};

// Journals what an interlocutor tells; refuses the callers when asked to.
class TAbonneEssai final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);
  explicit TAbonneEssai(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}

  void SurConnexion(IRef<IInterlocuteur>) override { FJournal << u"connexion"_s; }
  void SurDeconnexion(IRef<IInterlocuteur>) override { FJournal << u"deconnexion"_s; }
  void SurVerificationContraintesApplicatives(const TGUID& AId, EExceptionSerialisable*& AException) override {
    // Recorded even when the caller is accepted, so a test can see under which identifier the call
    // arrived.
    Appelant = AId;
    // Adds a refusal only where no earlier subscriber left one.
    if (Refuser && !AException) AException = new EExceptionSerialisableAvecTitre(u"Client refusé"_s, u"Contrainte"_s);
  }
  void SurAjoutIdentifiantImage(const TGUID&) override { FJournal << u"ajout image"_s; }
  void SurSuppressionIdentifiantImage(const TGUID&) override { FJournal << u"suppression image"_s; }
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String&, TypeGenresErreurInterlocuteur) override {}
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool& AAutoriser) override {
    // Combined with the value received, so this subscriber can withdraw an authorisation but not
    // restore one that another refused.
    AAutoriser = AAutoriser && !RefuserNotifications;
  }
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

  bool Refuser = false;
  bool RefuserNotifications = false;
  TGUID Appelant;

private:
  QStringList& FJournal;
};

// Current time of the fake clock, in milliseconds. It is global because the function given to
// THorlogeApplication captures nothing.
Int64 GHorloge = 0;

// Sets the maximum duration of the time-out managers created while it lives.
struct TDelaiAttenteMax {
  explicit TDelaiAttenteMax(Integer ADelai) { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = ADelai; }
  ~TDelaiAttenteMax() { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = FPrecedent; }
  // The initialiser of this member runs before the constructor body, so it saves the old value
  // before the body replaces it.
  Integer FPrecedent = OptionsLibrairies().Interlocuteur.DelaiAttenteMax;
};

// AAttente is a plain pointer, so the wait object has to outlive the interlocutor. Without
// AGestion no maximum duration is given for the waits.
IRef<TInterlocuteur> NouvelInterlocuteur(Cardinal ARoles, Cardinal ATypeDeClient, IAttente* AAttente,
                                         const IRef<IGestionAttenteMaxInterlocuteur>& AGestion = nullptr) {
  return Creer<TInterlocuteur>(ARoles, Creer<TConnecteurMemoire>(ATypeDeClient, AAttente, AGestion), nullptr, false);
}

// A console (role 1024, client type 128) and a server (role 1, client type 32) joined by a channel. Each step
// of a wait advances the clock by one second, runs the idle services and serves the channel.
class InterlocuteursRelies : public ::testing::Test {
protected:
  // Also runs for the fixture derived from this one, so the declarations have to bear being
  // repeated in one process.
  static void SetUpTestSuite() {
    DeclarerMetaInfosCommunication();
    DeclarerExemple();
    DeclarerServiceInvocable<IRappelEssai>();
    DeclarerServiceInvocable<IServeurEssai>();
  }

  InterlocuteursRelies() {
    // The clock is global and keeps the time of the previous test unless it is reset.
    GHorloge = 0;
    THorlogeApplication::Definir([] { return GHorloge; });
    // Time moves first, then the idle services see the new time, and the channel is served last.
    // An exchange that is too long is therefore interrupted before its answer could arrive in the
    // same step.
    FAttente.Pas = [this] {
      GHorloge += 1000;
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
      // A virtual call: in the derived fixture a wait serves the channels of that fixture instead.
      Servir();
    };
    // The last argument is the mask of client types a service is published to: 128 is the console
    // and 32 the server. The server's own IExemple is thus hidden from the console, while the
    // console's IExemple is offered to the server.
    Servir(*FServeur, FServeurEssai->CommeInterface(), IServeurEssai::IID, 128);
    Servir(*FServeur, FExempleServeur->CommeInterface(), IExemple::IID, 32);
    Servir(*FConsole, FExempleConsole->CommeInterface(), IExemple::IID, 32);
  }
  ~InterlocuteursRelies() override {
    // Closing happens in the destructor body, while the journal and the other members that
    // subscribers write to still exist.
    FConsole->Fermer();
    FServeur->Fermer();
    // Gives up the fake clock, so later tests do not read a frozen time.
    THorlogeApplication::Definir(nullptr);
  }

  virtual void Servir() { FCanal.Servir(); }
  static void Servir(TInterlocuteur& AInterlocuteur, IInterface* AObjet, const TGUID& AGuid, Cardinal ATypes) {
    const auto Proxy =
        Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(AGuid).Description, ATypes, false, nullptr);
    Proxy->SetService(AObjet);
    AInterlocuteur.GetListeProxies().AjouterProxy(Proxy);
  }
  void Ouvrir() {
    FCanal.Ouvrir();
    // One pass is enough for two directly linked interlocutors to exchange their routes.
    FCanal.Servir();
  }
  // The image that AInterlocuteur keeps of the interlocutor AIdOrig.
  static IRef<IInterlocuteur> Image(TInterlocuteur& AInterlocuteur, const TGUID& AIdOrig) {
    for (const IRef<IInterlocuteur>& Local : AInterlocuteur.GetInterlocuteursLocaux())
      if (Local->EstImage() && Local->GetIdOrig() == AIdOrig) return Local;
    // Null when no route leads to that interlocutor, which tests also use to check that one has
    // been forgotten.
    return nullptr;
  }
  // Searched anew at each call, because an image disappears with its route and a new one may
  // replace it.
  IRef<IInterlocuteur> ImageServeur() { return Image(*FConsole, FServeur->GetIdentifiant()); }

  // Declared before the console, since members are built in this order and the console's time-out
  // manager takes its limit when it is created.
  TDelaiAttenteMax FDelai{5000};
  // What the subscribers of the interlocutors journal, until they are closed.
  QStringList FJournal;
  // Comes before the interlocutors that hold its address, so it is built before them and destroyed
  // after them.
  TAttenteEssai FAttente;
  // The console alone has a time-out manager, so the 5 s limit applies to the calls it makes.
  IRef<TInterlocuteur> FConsole = NouvelInterlocuteur(1024, 128, &FAttente, Creer<TTimeoutInterlocuteur>());
  IRef<TInterlocuteur> FServeur = NouvelInterlocuteur(1, 32, &FAttente);
  TCanalMemoire FCanal{FConsole, FServeur};
  IRef<TServeurEssai> FServeurEssai = Creer<TServeurEssai>();
  IRef<TExemple> FExempleServeur = Creer<TExemple>();
  IRef<TExemple> FExempleConsole = Creer<TExemple>();
};

TEST_F(InterlocuteursRelies, ChacunDeclareSesRoutesEtSeFaitUneImageDeLAutre) {
  QStringList& Journal = FJournal;
  FConsole->GetInvocateurAbonnes().Abonner(Creer<TAbonneEssai>(Journal));
  Ouvrir();
  const IRef<IInterlocuteur> LImageServeur = ImageServeur();
  ASSERT_TRUE(LImageServeur);
  EXPECT_EQ(FConsole->GetInterlocuteursLocaux().size(), 1);
  // Nothing stands between the two, so the server declared itself; a relayed one would have
  // another declarant.
  EXPECT_EQ(LImageServeur->GetIdDeclarant(), FServeur->GetIdentifiant());
  EXPECT_EQ(LImageServeur->GetRoles(), 1u);
  // Learning a route does not bring the services; they come with ChargerProxies.
  EXPECT_FALSE(LImageServeur->ProxiesCharges());
  EXPECT_FALSE(LImageServeur->GetConnecteur());
  // The image carries the server's description as the server made it.
  const boost::json::object& Description = LImageServeur->GetInfoProtection()->GetJsonObject();
  EXPECT_EQ(Description.at("type").as_string(), "endpoint");
  EXPECT_EQ(QString::fromStdString(std::string(Description.at("id").as_string())),
            GUIDToString(FServeur->GetIdentifiant()));
  EXPECT_EQ(Description.at("roles").as_int64(), 1);

  const IRef<IInterlocuteur> ImageConsole = Image(*FServeur, FConsole->GetIdentifiant());
  ASSERT_TRUE(ImageConsole);
  // Each learnt the identifier of its image on the other side.
  EXPECT_EQ(FConsole->GetIdentifiantsImages(), QList<TGUID>{ImageConsole->GetIdentifiant()});
  EXPECT_EQ(FServeur->GetIdentifiantsImages(), QList<TGUID>{LImageServeur->GetIdentifiant()});
  EXPECT_EQ(Journal, (QStringList{u"connexion"_s, u"ajout image"_s}));

  // The server, then its end of the channel, then ours; the first step found in the table.
  const TypeInfoItineraire Itineraire = FConsole->GetItineraire(FServeur->GetIdentifiant());
  ASSERT_EQ(Itineraire.size(), 3);
  EXPECT_TRUE(Itineraire[0].EstInterlocuteur);
  EXPECT_EQ(Itineraire[0].IDInterlocuteur, FServeur->GetIdentifiant());
  EXPECT_EQ(Itineraire[0].Interlocuteur, LImageServeur);
  EXPECT_FALSE(Itineraire[1].EstInterlocuteur);
  EXPECT_EQ(Itineraire[1].InfoProtection_->GetJsonObject().at("canal").as_string(), "memoire");

  // Closing the channel withdraws the server: its image goes, and with it every route towards it.
  FCanal.A->Fermer();
  FCanal.B->Fermer();
  // The reference held by the test keeps the object alive, but the image is no longer active.
  EXPECT_FALSE(LImageServeur->EstActif());
  EXPECT_TRUE(FConsole->GetInterlocuteursLocaux().isEmpty());
  EXPECT_TRUE(FConsole->GetIdentifiantsImages().isEmpty());
  EXPECT_EQ(Journal, (QStringList{u"connexion"_s, u"ajout image"_s, u"deconnexion"_s, u"suppression image"_s}));
  // Losing its last channel does not close the console itself.
  EXPECT_TRUE(FConsole->EstActif());
}

TEST_F(InterlocuteursRelies, LesProxiesChargesDonnentLesServicesDansLesDeuxSens) {
  Ouvrir();
  const IRef<IInterlocuteur> LImageServeur = ImageServeur();
  LImageServeur->ChargerProxies(nullptr);
  EXPECT_TRUE(LImageServeur->ProxiesCharges());
  // Client type 128: neither the proxy service nor a service published to other client types.
  TListeProxiesServicesInvocables& Liste = LImageServeur->GetListeProxies();
  EXPECT_TRUE(Liste.ProxyRecense(IServeurEssai::IID));
  EXPECT_TRUE(Liste.ProxyRecense(IServiceVerificationContraintesApplicatives::IID));
  EXPECT_FALSE(Liste.ProxyRecense(IServiceGestionProxies::IID));
  EXPECT_FALSE(Liste.ProxyRecense(IExemple::IID));
  // Goes through the channel and back: the wait step serves the channel while the caller is
  // blocked.
  EXPECT_EQ(Liste.GetService<IServeurEssai>()->Doubler(21), 42);

  // The server calls the console's IExemple, published to its client type, through its own image.
  const IRef<IInterlocuteur> ImageConsole = Image(*FServeur, FConsole->GetIdentifiant());
  ImageConsole->ChargerProxies(nullptr);
  EXPECT_EQ(ImageConsole->GetListeProxies().GetService<IExemple>()->Additionner(5, u"ab"_s), 7);
  // No request number is still waiting on either side once the calls have returned.
  EXPECT_TRUE(FConsole->GetGestionnaireReponses()->EstVide());
  EXPECT_TRUE(LImageServeur->GetGestionnaireReponses()->EstVide());
}

// The served proxy-management service hands out, for a client type, every proxy whose mask shares a bit
// with it: the constraint service to all, the proxy-management service only to its own bit, a proxy of two
// client types to each; no annex-data manager where the interlocutor has none.
TEST_F(InterlocuteursRelies, LesProxiesServisSuiventLesBitsDuTypeDeClient) {
  // The mask has two bits: client type 32 shares one with it and receives the proxy, while 128
  // shares none.
  FServeur->GetListeProxies().AjouterProxy(Creer<TProxyGeneriqueServiceInvocable>(
      ServiceInvocable(IRappelEssai::IID).Description, Cardinal{32 | 1024}, false, nullptr));
  // Called on the server's own list, so neither a channel nor a loaded image is needed.
  const IRef<IServiceGestionProxies> Gestion = FServeur->GetListeProxies().GetService<IServiceGestionProxies>();
  ASSERT_TRUE(Gestion);
  const TGUID Contraintes = IServiceVerificationContraintesApplicatives::IID;
  const std::pair<Cardinal, QList<TGUID>> Cas[] = {
      {32, {IExemple::IID, IRappelEssai::IID, Contraintes}},
      {128, {IServeurEssai::IID, Contraintes}},
      {512, {Contraintes}},
      {1024, {IRappelEssai::IID, Contraintes}},
      {32 | 128, {IExemple::IID, IServeurEssai::IID, IRappelEssai::IID, Contraintes}},
      {0x80000000, {IServiceGestionProxies::IID, Contraintes}},
  };
  // For type 32 | 128 the proxies of both bits are expected, each once; type 512 matches no other
  // mask and gets the constraint service alone.
  for (const auto& [Type, Attendus] : Cas) {
    TypeTableauProxies Proxies;
    IRef<IGestionDonneesAnnexes> Annexes;
    TypeTableauProxies Notifications;
    Gestion->RecupererProxies(Type, TSortie(Proxies), TSortie(Annexes), TSortie(Notifications));
    QList<TGUID> Recus;
    for (const IRef<IProxyServiceInvocable>& Proxy : Proxies)
      Recus << Proxy->GetGuidService();
    // Sets ignore the order of the proxies; the size compared next catches a duplicate that a set
    // would hide.
    EXPECT_EQ(QSet<TGUID>(Recus.begin(), Recus.end()), QSet<TGUID>(Attendus.begin(), Attendus.end())) << Type;
    EXPECT_EQ(Recus.size(), Attendus.size()) << Type;
    EXPECT_FALSE(Annexes) << Type;
  }
}

TEST_F(InterlocuteursRelies, UnAbonneDuServeurRefuseLeClientAuChargementDesProxies) {
  QStringList& Journal = FJournal;
  const IRef<TAbonneEssai> Abonne = Creer<TAbonneEssai>(Journal);
  Abonne->Refuser = true;
  FServeur->GetInvocateurAbonnes().Abonner(Abonne);
  Ouvrir();
  const IRef<IInterlocuteur> LImageServeur = ImageServeur();
  // The refusal crosses the channel with its own type, so both its message and its title can be
  // read by the caller.
  EXPECT_LEVE_ET(LImageServeur->ChargerProxies(nullptr), EExceptionSerialisableAvecTitre,
                 [](const EExceptionSerialisableAvecTitre& E) {
                   EXPECT_EQ(E.Message(), u"Client refusé"_s);
                   EXPECT_EQ(E.Titre(), u"Contrainte"_s);
                 });
  // The server asked about the image that calls it.
  EXPECT_EQ(Abonne->Appelant, LImageServeur->GetIdentifiant());
  // A refused load leaves the image without the server's services, not partly loaded.
  EXPECT_FALSE(LImageServeur->ProxiesCharges());
  EXPECT_FALSE(LImageServeur->GetListeProxies().ProxyRecense(IServeurEssai::IID));

  // The refusal is not remembered: the same image can load as soon as the subscriber accepts.
  Abonne->Refuser = false;
  LImageServeur->ChargerProxies(nullptr);
  EXPECT_TRUE(LImageServeur->ProxiesCharges());
}

TEST_F(InterlocuteursRelies, UnCallbackPasseEnParametreRappelleLAppelant) {
  Ouvrir();
  const IRef<IInterlocuteur> LImageServeur = ImageServeur();
  LImageServeur->ChargerProxies(nullptr);
  const IRef<IServeurEssai> Serveur = LImageServeur->GetListeProxies().GetService<IServeurEssai>();
  QStringList Journal;
  Serveur->Rappeler(IRef<IRappelEssai>(Creer<TRappelEssai>(Journal)), 2);
  // Delivers what is still queued when Rappeler returns, so the journal is complete before it is
  // read.
  FCanal.Servir();
  // Both calls in order; the callee let the callback go once its call ended.
  EXPECT_EQ(Journal, (QStringList{u"1"_s, u"2"_s, u"fin"_s}));
  EXPECT_TRUE(FServeurEssai->RappelRecu);
  EXPECT_TRUE(LImageServeur->GetGestionnaireReponses()->EstVide());

  // Nil travels as 0: nothing is registered.
  Serveur->Rappeler(nullptr, 0);
  EXPECT_FALSE(FServeurEssai->RappelRecu);
  EXPECT_TRUE(LImageServeur->GetGestionnaireReponses()->EstVide());
}

TEST_F(InterlocuteursRelies, UneFabriqueDeProgressionPasseSousSaFormeAsynchrone) {
  Ouvrir();
  const IRef<IInterlocuteur> LImageServeur = ImageServeur();
  LImageServeur->ChargerProxies(nullptr);
  QStringList Journal;
  LImageServeur->GetListeProxies().GetService<IServeurEssai>()->Progresser(
      CreerFabriqueProgression(Creer<TFenetreProgressionEssai>(Journal)));
  // The window calls are delivered before the comparison, as with the callback above.
  FCanal.Servir();
  EXPECT_EQ(Journal, (QStringList{u"Calcul"_s, u"40"_s}));
  EXPECT_TRUE(LImageServeur->GetGestionnaireReponses()->EstVide());
}

TEST_F(InterlocuteursRelies, UnEchangeQuiDepasseLaDureeMaximaleEstInterrompu) {
  Ouvrir();
  const IRef<IInterlocuteur> LImageServeur = ImageServeur();
  LImageServeur->ChargerProxies(nullptr);
  const IRef<IServeurEssai> Serveur = LImageServeur->GetListeProxies().GetService<IServeurEssai>();
  // Silences the server's end so that no answer comes and the wait has to end by its duration.
  FCanal.B->Muet = true;
  // Only the difference counts, because loading the proxies may already have moved the clock.
  const Int64 Debut = GHorloge;
  EXPECT_LEVE_EXACTE(Serveur->Doubler(1), EInterruptionAttenteReponse,
                     u"La durée d'exécution maximale est dépassée."_s);
  // Interrupted at the first check past the 5 s allowed.
  EXPECT_EQ(GHorloge - Debut, 6000);
  EXPECT_TRUE(LImageServeur->GetGestionnaireReponses()->EstVide());

  // The late response finds no one; the next call goes through.
  FCanal.B->Muet = false;
  FCanal.Servir();
  // An interruption ends the wait but does not cancel the request, which the server still carries
  // out once.
  EXPECT_EQ(FServeurEssai->Appels, 1);
  EXPECT_EQ(Serveur->Doubler(4), 8);
}

TEST_F(InterlocuteursRelies, FermerLaConsoleTermineLesAppelsQuiAttendent) {
  Ouvrir();
  const IRef<IInterlocuteur> LImageServeur = ImageServeur();
  LImageServeur->ChargerProxies(nullptr);
  const IRef<IServeurEssai> Serveur = LImageServeur->GetListeProxies().GetService<IServeurEssai>();
  FCanal.B->Muet = true;
  // Replaces the usual step, so the console closes from inside the wait of the call below.
  FAttente.Pas = [this] { FConsole->Fermer(); };
  EXPECT_LEVE_EXACTE(Serveur->Doubler(1), Exception, u"Le canal de communication a été fermé."_s);
  EXPECT_FALSE(LImageServeur->EstActif());
  // A proxy kept beyond the close raises the same error at once instead of waiting.
  EXPECT_LEVE(Serveur->Doubler(1), Exception, u"Le canal de communication a été fermé."_s);
}

// A third interlocutor relays the server; the console also opens a channel of its own to the server.
class RouteObsolete : public InterlocuteursRelies {
protected:
  void Servir() override {
    // A message that crosses the relay needs more than one pass, and an answer has to come back
    // the same way; three rounds let both settle.
    for (Integer I = 0; I < 3; ++I) {
      FVersRelais.Servir();
      FRelaisServeur.Servir();
      FDirect.Servir();
    }
  }

  IRef<TInterlocuteur> FRelais = NouvelInterlocuteur(2, 32, &FAttente);
  TCanalMemoire FVersRelais{FConsole, FRelais};
  TCanalMemoire FRelaisServeur{FRelais, FServeur};
  TCanalMemoire FDirect{FConsole, FServeur};

  // Runs before the base destructor, so the relay closes while the console and the server are
  // still open.
  ~RouteObsolete() override { FRelais->Fermer(); }
};

TEST_F(RouteObsolete, UneSondeRetireLaRouteObsoleteEtLeCanalSuivantEstAccepte) {
  FVersRelais.Ouvrir();
  FRelaisServeur.Ouvrir();
  Servir();
  const IRef<IInterlocuteur> ParLeRelais = ImageServeur();
  ASSERT_TRUE(ParLeRelais);

  // The relay loses the server, but the console never hears of it.
  FVersRelais.A->Perdre = true;
  // Both ends of the relay's link to the server are closed while messages are being lost, so the
  // withdrawal never reaches the console.
  FRelaisServeur.A->Fermer();
  FRelaisServeur.B->Fermer();
  Servir();
  // Delivery has to work again before the probe, whose answer returns along this same channel.
  FVersRelais.A->Perdre = false;
  // Shows the stale state under test: the image is still active although its route leads nowhere.
  EXPECT_TRUE(ParLeRelais->EstActif());

  // The server's declaration on the direct channel is refused while the old route stands; the probe sent
  // along it comes back as the withdrawal of the route, and the console forgets the server.
  FDirect.Ouvrir();
  Servir();
  EXPECT_TRUE(FDirect.A->Envoyes.contains(CAutorisationsDeclaration));
  EXPECT_TRUE(FVersRelais.A->Envoyes.contains(CAutorisationsSonde));
  EXPECT_FALSE(ParLeRelais->EstActif());
  EXPECT_FALSE(ImageServeur());

  // Declared again, the server is reached by the direct channel.
  FDirect.B->Interlocuteur().DeclarerConnectes(FDirect.B);
  Servir();
  const IRef<IInterlocuteur> EnDirect = ImageServeur();
  ASSERT_TRUE(EnDirect);
  EnDirect->ChargerProxies(nullptr);
  EXPECT_EQ(EnDirect->GetListeProxies().GetService<IServeurEssai>()->Doubler(3), 6);
}

}  // namespace

namespace {

// The bytes of Doubler(5) for IServeurEssai: method 3, the Integer as it travels.
TBytes RequeteDoubler() { return EcrireChargeRequete({IServeurEssai::IID, 3, TBytes("\x05\0\0\0", 4), {}}); }

// Journals what reaches a request number.
class TAbonneReponseEssai final : public TImplemente<TObjetInterfacable, IAbonneReponseServiceInvocable> {
  NORVIK_CLASSE(TAbonneReponseEssai, TObjetInterfacable);
  explicit TAbonneReponseEssai(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}
  void SurReponse(Integer AIndiceMethode, const IRef<IContexteSerialisation>&, const TBytes&, Integer) override {
    FJournal << u"réponse %1"_s.arg(AIndiceMethode);
  }
  void SurException(std::unique_ptr<Exception> AException) override { FJournal << AException->Message(); }
  void SurFin(bool, const String&) override { FJournal << u"fin"_s; }

private:
  QStringList& FJournal;
};

TEST_F(InterlocuteursRelies, UnMessageMalFormeEstRefuseAvecLErreurDeFormat) {
  // The two lengths at offsets 20 and 24 become -4 and 8. Their sum is still 4, the size of the
  // argument that follows, so a check of the total alone would accept them; the sign has to be
  // checked too.
  TBytes Negative = RequeteDoubler();
  qToLittleEndian<Integer>(-4, Negative.data() + 20);
  qToLittleEndian<Integer>(8, Negative.data() + 24);
  // The shortest case has 27 bytes, one less than the 28 that precede the argument: 16 for the
  // GUID, then three integers of 4. The truncated answer announces 9 bytes and ends there; its
  // size is given explicitly because the literal contains zero bytes.
  const struct {
    const char* Cas;
    Integer Autorisations;
    TBytes Charge;
    const char16_t* Message;
  } Cas[] = {
      {"requête de 27 octets", CMessageRequete, TBytes(27, '\0'), u"La requête a un format incorrect."},
      {"longueurs qui ne font pas la taille", CMessageRequete, RequeteDoubler() + "x",
       u"La requête a un format incorrect."},
      {"longueur négative qui tombe juste", CMessageRequete, Negative, u"La requête a un format incorrect."},
      {"aucun bit connu", 0x800, RequeteDoubler(), u"La requête a un format incorrect."},
      {"réponse tronquée", CMessageReponse, TBytes("\0\x09\0\0\0", 5), u"La réponse a un format incorrect."},
      {"signal de 15 octets", CMessageSignalIntermediaire, TBytes(15, '\0'), u"La réponse a un format incorrect."},
  };
  for (const auto& [LCas, Autorisations, Charge, Message] : Cas) {
    SCOPED_TRACE(LCas);
    // The request number is 0, so there is nobody to answer; the format error is raised to whoever
    // handed the message over.
    EXPECT_LEVE(FServeur->Transmettre(FCanal.B, FConsole->GetIdentifiant(), FServeur->GetIdentifiant(), 0,
                                      Autorisations, Charge),
                EExceptionSerialisable, QString::fromUtf16(Message));
  }
  EXPECT_EQ(FServeurEssai->Appels, 0);
}

TEST_F(InterlocuteursRelies, LesRequetesSansRouteSontRefuseesOuOubliees) {
  // One-way towards nowhere: nothing raised, nothing sent.
  FConsole->EnvoyerRequete(FConsole->GetIdentifiant(), CreateGUID(), 0, 0, IServeurEssai::IID, 3, {}, {});
  EXPECT_TRUE(FCanal.A->Envoyes.isEmpty());
  // A caller that expects an answer and has no route.
  EXPECT_LEVE(FConsole->EnvoyerRequete(CreateGUID(), FConsole->GetIdentifiant(), 4, 0, IServeurEssai::IID, 3, {}, {}),
              ERoutageImpossible, CommencePar(u"Routage impossible depuis {"_s));
  // From a channel, the refusal goes straight back as the response of the request.
  FServeur->Transmettre(FCanal.B, CreateGUID(), FServeur->GetIdentifiant(), 7, CMessageRequete, RequeteDoubler());
  // A single message left, and it is a response: the unknown source has no route, so the channel
  // the request came from is used.
  EXPECT_EQ(FCanal.B->Envoyes, QList<Integer>{CMessageReponse});
  EXPECT_EQ(FServeurEssai->Appels, 0);
}

TEST_F(InterlocuteursRelies, UneReponseARenvoyerRepartVersSaSource) {
  Ouvrir();
  QStringList Journal;
  // The number is registered so that an answer wrongly delivered here would appear in the journal.
  const Integer Numero = FConsole->GetGestionnaireReponses()->Abonner(Creer<TAbonneReponseEssai>(Journal));
  // Forgets the messages sent while opening, so that the list compared below holds just the
  // answer.
  FCanal.A->Envoyes.clear();
  // The console is the destination, yet the flag makes the answer leave towards its source, the
  // server, where it travels as an ordinary response.
  FConsole->EnvoyerReponse(FServeur->GetIdentifiant(), FConsole->GetIdentifiant(), Numero, CMessageRenvoiSource, 0, {});
  EXPECT_EQ(FCanal.A->Envoyes, QList<Integer>{CMessageReponse});
  EXPECT_TRUE(Journal.isEmpty());
  // Ends the number by hand, as no answer will. Left open, it would be ended when the fixture
  // closes the console, after the local journal it writes to has been destroyed.
  FConsole->GetGestionnaireReponses()->Terminer(Numero, false, String());
}

TEST_F(InterlocuteursRelies, UneExceptionIllisibleFinitLAppelAussitot) {
  Ouvrir();
  QStringList Journal;
  const Integer Numero = FConsole->GetGestionnaireReponses()->Abonner(Creer<TAbonneReponseEssai>(Journal));
  // The first field marks the answer as an exception, and its bytes cannot be read back as one.
  FConsole->Transmettre(FCanal.A, FServeur->GetIdentifiant(), FConsole->GetIdentifiant(), Numero, CMessageReponse,
                        EcrireChargeReponse({true, TBytes("illisible")}));
  // Fatal because both entries are indexed next: the replacement error, then the end of the call.
  ASSERT_EQ(Journal.size(), 2);
  EXPECT_TRUE(Journal[0].startsWith(u"La réponse reçue porte une erreur qui ne peut pas être relue : "_s));
  EXPECT_EQ(Journal[1], u"fin"_s);
  // The number is freed although the exception could not be read; otherwise the caller would wait
  // until the time-out.
  EXPECT_TRUE(FConsole->GetGestionnaireReponses()->EstVide());
}

TEST_F(InterlocuteursRelies, LeDroitDAppelerSansDonneesAnnexesVientDeLaDeclarationDuService) {
  Ouvrir();
  const IRef<IInterlocuteur> ImageConsole = Image(*FServeur, FConsole->GetIdentifiant());
  // A caller claiming the bit that skips the annex data, for a method declared without it, is refused.
  FServeur->Transmettre(FCanal.B, ImageServeur()->GetIdentifiant(), FServeur->GetIdentifiant(), 0,
                        CMessageRequete | 0x8000, RequeteDoubler());
  EXPECT_EQ(FServeurEssai->Appels, 0);
  // The same request without the bit goes through, which shows that the bit alone caused the
  // refusal.
  FServeur->Transmettre(FCanal.B, ImageServeur()->GetIdentifiant(), FServeur->GetIdentifiant(), 0, CMessageRequete,
                        RequeteDoubler());
  EXPECT_EQ(FServeurEssai->Appels, 1);
  // The refused request does not cost the console its route.
  EXPECT_TRUE(ImageConsole->EstActif());
}

TEST_F(InterlocuteursRelies, UnBlocageRefuseLaSourceLeTempsDit) {
  Ouvrir();
  const IRef<IInterlocuteur> LImageServeur = ImageServeur();
  LImageServeur->ChargerProxies(nullptr);
  const IRef<IServeurEssai> Serveur = LImageServeur->GetListeProxies().GetService<IServeurEssai>();
  // Blocks the identifier under which the calls arrive, that of the image, not that of the
  // console. The duration is in minutes.
  FServeur->Bloquer(LImageServeur->GetIdentifiant(), 2, u"Client bloqué"_s);
  EXPECT_LEVE(Serveur->Doubler(1), Exception, u"Client bloqué"_s);
  // Two minutes are 120000 ms, so the block has run out when the next call is made.
  GHorloge += 120000;
  EXPECT_EQ(Serveur->Doubler(1), 2);

  // Without end: the block stays while the source has a route.
  FServeur->Bloquer(LImageServeur->GetIdentifiant(), 0, u"Client bloqué"_s);
  // About 34 years in milliseconds. The shift is done on an Int64 because 1 << 40 does not fit in
  // a 32-bit integer.
  GHorloge += Int64{1} << 40;
  EXPECT_LEVE(Serveur->Doubler(1), Exception, u"Client bloqué"_s);
}

TEST_F(InterlocuteursRelies, UneCibleUniqueNAutoriseQuElle) {
  QStringList& Journal = FJournal;
  const IRef<TAbonneEssai> Abonne = Creer<TAbonneEssai>(Journal);
  FServeur->GetInvocateurAbonnes().Abonner(Abonne);
  const TGUID Cible = CreateGUID();
  FServeur->SetIdCibleNotification(Cible);
  // The target is compared only for messages that carry CMessageCibleUnique: the same unknown
  // identifier is refused with the flag and accepted without it.
  EXPECT_TRUE(FServeur->AutoriserNotification(Cible, CMessageCibleUnique));
  EXPECT_FALSE(FServeur->AutoriserNotification(CreateGUID(), CMessageCibleUnique));
  EXPECT_TRUE(FServeur->AutoriserNotification(CreateGUID(), 0));
  Abonne->RefuserNotifications = true;
  // A subscriber's refusal prevails even for the right target.
  EXPECT_FALSE(FServeur->AutoriserNotification(Cible, CMessageCibleUnique));
}

}  // namespace

namespace {

// A hub reached by two clients over their own channels: in isolation mode, neither client learns the other.
TEST(IsolationInterlocuteur, LesClientsDUnPivotIsoleNeSeVoientPas) {
  DeclarerMetaInfosCommunication();
  for (const bool Isolation : {false, true}) {
    SCOPED_TRACE(Isolation ? "isolé" : "non isolé");
    // The last argument is the isolation mode; only the hub receives it, and the clients are built
    // the same way in both passes.
    const IRef<TInterlocuteur> Pivot = Creer<TInterlocuteur>(1024, nullptr, nullptr, Isolation);
    const IRef<TInterlocuteur> A = Creer<TInterlocuteur>(1, nullptr, nullptr, false);
    const IRef<TInterlocuteur> B = Creer<TInterlocuteur>(2, nullptr, nullptr, false);
    {
      TCanalMemoire VersA(Pivot, A);
      TCanalMemoire VersB(Pivot, B);
      // A is connected before B, so the test covers both a client that is already known when
      // another arrives and one announced afterwards.
      VersA.Ouvrir();
      VersA.Servir();
      VersB.Ouvrir();
      // Each declaration has to go through the hub to reach the other client, hence several rounds
      // over the two channels.
      for (Integer I = 0; I < 3; ++I) {
        VersA.Servir();
        VersB.Servir();
      }
      const auto Connait = [](TInterlocuteur& AInterlocuteur, const TGUID& AId) {
        for (const IRef<IInterlocuteur>& Local : AInterlocuteur.GetInterlocuteursLocaux())
          if (Local->GetIdOrig() == AId) return true;
        return false;
      };
      // Isolation hides the clients from each other but not the hub from them.
      EXPECT_TRUE(Connait(*A, Pivot->GetIdentifiant()));
      EXPECT_TRUE(Connait(*B, Pivot->GetIdentifiant()));
      EXPECT_EQ(Connait(*B, A->GetIdentifiant()), !Isolation);
      EXPECT_EQ(Connait(*A, B->GetIdentifiant()), !Isolation);
    }
    Pivot->Fermer();
    A->Fermer();
    B->Fermer();
  }
}

// A serialisation context kept beyond its interlocutor: the callbacks read with it find the channel closed.
TEST(CrochetInterlocuteur, UnContexteGardeApresLInterlocuteurTrouveLeCanalFerme) {
  QStringList Journal;
  // Declared outside the block so that it outlives the interlocutor and the context it came from.
  IRef<ICrochetInterlocuteur> Crochet;
  {
    const IRef<TInterlocuteur> LInterlocuteur = Creer<TInterlocuteur>(1, nullptr, nullptr, false);
    const IRef<IContexteSerialisation> Contexte = LInterlocuteur->GetContexteSerialisation();
    Crochet = Interroger<ICrochetInterlocuteur>(Contexte->GetInterface(QString::fromUtf16(NomContexteInterlocuteur)));
    ASSERT_TRUE(Crochet);
    // A registered callback gets a number above 0, since 0 stands for a nil one.
    EXPECT_GT(Crochet->AbonnerCallback(Creer<TAbonneReponseEssai>(Journal)), 0);
    LInterlocuteur->Fermer();
  }
  // With the interlocutor closed and released, the hook answers with the closed-channel error
  // instead of registering a callback that nobody could serve.
  EXPECT_LEVE(Crochet->AbonnerCallback(Creer<TAbonneReponseEssai>(Journal)), Exception, RS_CanalFerme.Chaine());
}

}  // namespace
