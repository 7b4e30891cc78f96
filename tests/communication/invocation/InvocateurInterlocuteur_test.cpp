/*
 * Exercises remote calls, notifications, callbacks and wait limits between two interlocutors in
 * one process. A proxy hands the call to an invoker, which sends it through EnvoyerRequete into
 * the peer's inbox. The peer runs it when Servir is called, and the answer travels back to the
 * caller's response manager. While a synchronous call waits, FAttente runs its step Pas, which is
 * where the inboxes get served, so a test decides there whether and when an answer arrives. Time
 * comes from GHorloge, which that step advances, and the last test drives the wait-limit manager
 * alone, without any call.
 */
#include "communication/invocation/InvocateurInterlocuteur.h"

#include "communication/invocation/InterlocuteurEssai.h"
#include "support/AttenteEssai.h"
#include "support/ExempleInvocable.h"
#include "support/Leve.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

#include <gtest/gtest.h>

namespace {

NORVIK_INTERFACE_INVOCABLE(INotifEssai, "{B4C1A7E2-0F3D-4E58-9A61-2D7C8B9E0F13}",
                           (void, SurMessage, (const String&, ATexte)));

// Writes its name and the text into a journal shared by several subscribers, so that one list
// shows both who was reached and in which order: name 1 and text a give "1:a". The journal is held
// by reference and must exist whenever a message is delivered.
class TAbonneEssai final : public TImplemente<TObjetInterfacable, INotifEssai> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);
  TAbonneEssai(QStringList& AJournal, QString ANom) : TImplemente(true), FJournal(AJournal), FNom(std::move(ANom)) {}
  void SurMessage(const String& ATexte) override { FJournal << FNom + u':' + ATexte; }

private:
  QStringList& FJournal;
  QString FNom;
};

NORVIK_INTERFACE_INVOCABLE(IEchec, "{C2D94E17-6B80-4A3F-8E52-71A0F3B6D948}",
                           (void, Echouer, (const String&, AMessage)));

// Throws one of two kinds of exception on request: one that crosses the channel as its own class,
// title included, or a plain EConvertError that has to be converted for the journey.
class TEchec final : public TImplemente<TObjetInterfacable, IEchec> {
  NORVIK_CLASSE(TEchec, TObjetInterfacable);
  explicit TEchec(bool ASerialisable) : TImplemente(true), FSerialisable(ASerialisable) {}
  void Echouer(const String& AMessage) override {
    if (FSerialisable) throw EExceptionSerialisableAvecTitre(AMessage, u"Titre"_s);
    throw EConvertError(AMessage);
  }

private:
  bool FSerialisable;
};

// The caller's side: the subscriber of the callback's number.
class TAbonneCallback final : public TImplemente<TObjetInterfacable, IAbonneReponseServiceInvocable> {
  NORVIK_CLASSE(TAbonneCallback, TObjetInterfacable);
  explicit TAbonneCallback(QStringList& AJournal) : TImplemente(true), FJournal(AJournal) {}
  // The end of a callback also passes through here, with method index -1, before SurFin is called;
  // the journal therefore shows "appel -1" just ahead of "fin".
  void SurReponse(Integer AIndiceMethode, const IRef<IContexteSerialisation>&, const TBytes&, Integer) override {
    FJournal << u"appel %1"_s.arg(AIndiceMethode);
  }
  void SurException(std::unique_ptr<Exception>) override {}
  void SurFin(bool, const String&) override { FJournal << u"fin"_s; }

private:
  QStringList& FJournal;
};

// Its calls keep waiting while the application stops.
NORVIK_INTERFACE_INVOCABLE_AUTORISEE(IPatient, "{6E0B3F58-2C19-4D7A-B8E4-95F1A2C7D306}",
                                     CMessageAttenteNonInterruptible, (Integer, Doubler, (Integer, A)));

class TPatient final : public TImplemente<TObjetInterfacable, IPatient> {
  NORVIK_CLASSE(TPatient, TObjetInterfacable);
  TPatient() : TImplemente(true) {}
  Integer Doubler(Integer A) override { return 2 * A; }
};

// Interrupts its exchanges when asked, or once its clock passes the deadline.
class TGestionAttenteEssai final : public TGestionAttenteMaxInterlocuteur {
  NORVIK_CLASSE(TGestionAttenteEssai, TGestionAttenteMaxInterlocuteur);
  TGestionAttenteEssai() = default;
  void VerifierEchanges() override {
    // The comparison is strict: a clock equal to Echeance does not interrupt yet. The flag
    // Interrompre has no effect by itself, it counts only when this check runs.
    if (Interrompre || THorlogeApplication::Maintenant() > Echeance) InterrompreEchanges(Message);
  }
  bool Interrompre = false;
  // No Int64 exceeds this value, so by default the clock never triggers an interruption.
  Int64 Echeance = std::numeric_limits<Int64>::max();
  QString Message = u"Interrompu depuis la fenêtre d'attente."_s;
};

// Global because the clock function installed by the fixture captures nothing. It keeps its value
// from one test to the next, hence the reset in the constructor.
Int64 GHorloge = 0;

// A console and a server: the console calls the server's IExemple through a proxy and a service invoker.
class InvocateurInterlocuteur : public ::testing::Test {
protected:
  // Runs once before the first test of this suite. The GestionAttenteMaxInterlocuteur test below
  // belongs to another suite and does not get these declarations when it is run alone.
  static void SetUpTestSuite() {
    DeclarerExemple();
    DeclarerMetaInfosExceptionSerialisable();
    DeclarerMetaInfosInterlocuteur();
    DeclarerServiceInvocable<INotifEssai>();
    DeclarerServiceInvocable<IEchec>();
    DeclarerServiceInvocable<IPatient>();
  }

  InvocateurInterlocuteur() {
    FConsole->Relier(*FServeur);
    // The server is the console's one image, and so the destination of its notifications.
    FConsole->Images = {FServeur->GetIdentifiant()};
    const auto Servi = CreerProxyGenerique<IExemple>(0xFFFFFFFF, false);
    Servi->SetService(FExemple->CommeInterface());
    FServeur->Liste.AjouterProxy(Servi);
    FAttente.Pas = [this] {
      // The clock moves before the idle services run, so a deadline checked in that pass sees the
      // new time.
      GHorloge += 500;
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
      // The server goes first: its response lands in the console's inbox and is read in the same
      // step. A console call is thus answered in one step, whereas a call from the server to the
      // console needs a second one.
      if (FServeurRepond) FServeur->Servir();
      FConsole->Servir();
    };
    GHorloge = 0;
    THorlogeApplication::Definir([] { return GHorloge; });
  }
  ~InvocateurInterlocuteur() override {
    FConsole->Fermer();
    FServeur->Fermer();
    THorlogeApplication::Definir(nullptr);
  }

  // Builds a new factory, invoker and proxy at each call. It can be called again within a test:
  // the interface returned is then that of the newest proxy, as the one-way call in the first test
  // shows.
  IRef<IExemple> Exemple(const IRef<IGestionAttenteMaxInterlocuteur>& AGestion = nullptr, bool AAsynchrone = false) {
    const IRef<IFabriqueInvocateursInterlocuteurs> Fabrique =
        Creer<TFabriqueInvocateursInterlocuteurs>(Cardinal{128}, IRef<IAttente>(&FAttente), AGestion);
    const auto LProxy = CreerProxyGenerique<IExemple>(0xFFFFFFFF, AAsynchrone);
    // The two zeros mean an ordinary invoker, with no callback number and no extra flags; the
    // callback test passes both.
    LProxy->SetInvocateur(Fabrique->CreerInvocateur(FConsole, FServeur->GetIdentifiant(), 0, 0));
    FListe.AjouterProxy(LProxy);
    return FListe.GetService<IExemple>();
  }

  // First: the invokers that the other members hold release it last.
  TAttenteEssai FAttente;
  IRef<TInterlocuteurEssai> FConsole = Creer<TInterlocuteurEssai>();
  IRef<TInterlocuteurEssai> FServeur = Creer<TInterlocuteurEssai>();
  IRef<TExemple> FExemple = Creer<TExemple>();
  TListeProxiesServicesInvocables FListe;
  // When false, requests stay unread in the server's inbox, so a waiting call can end only by some
  // other means than its response.
  bool FServeurRepond = true;
};

TEST_F(InvocateurInterlocuteur, UnAppelAttendSaReponseSousSonNumero) {
  const IRef<IExemple> LExemple = Exemple();
  EXPECT_EQ(LExemple->Additionner(5, u"ab"_s), 7);
  String Texte = u"abc"_s;
  Integer Nombre = 0;
  LExemple->Echanger(Texte, TSortie<Integer>(Nombre));
  EXPECT_EQ(Texte, u"cba"_s);
  EXPECT_EQ(Nombre, 3);
  IRef<IValeur> LValeur = Creer<TValeur>(1);
  EXPECT_TRUE(LExemple->Remplacer(LValeur, TSortie<Integer>(Nombre)));
  EXPECT_EQ(LValeur->GetValeur(), 2);
  ASSERT_EQ(FConsole->Requetes.size(), 3);
  EXPECT_EQ(FConsole->Requetes[0].Numero, 1);
  EXPECT_EQ(FConsole->Requetes[2].Numero, 3);
  EXPECT_EQ(FConsole->Requetes[0].Source, FConsole->GetIdentifiant());
  // Without a wait-limit manager the wait tests its end only when woken.
  EXPECT_EQ(FAttente.Delais.first(), 0);
  // Receiving the response also removes the subscription made under the call's number.
  EXPECT_TRUE(FConsole->Reponses->EstVide());

  // Sent one-way: number 0, nothing registered, nothing waited for.
  Exemple(nullptr, true)->Rien();
  EXPECT_EQ(FConsole->Requetes.last().Numero, 0);
  // Still three: one wait for each of the three synchronous calls above, none for the one-way
  // call.
  EXPECT_EQ(FAttente.Delais.size(), 3);
  // ServirRequete answers only a request whose number is not 0, so running Rien leaves the
  // console's inbox empty.
  FServeur->Servir();
  EXPECT_EQ(FExemple->NombreRien, 1);
  EXPECT_TRUE(FConsole->Boite.empty());
}

TEST_F(InvocateurInterlocuteur, LesExceptionsRepassentDansLesDeuxSens) {
  const auto Servir = [](TInterlocuteurEssai& AInterlocuteur, bool ASerialisable) {
    const auto LProxy = CreerProxyGenerique<IEchec>(0xFFFFFFFF, false);
    LProxy->SetService(Creer<TEchec>(ASerialisable)->CommeInterface());
    AInterlocuteur.Liste.AjouterProxy(LProxy);
  };
  // Calls through a proxy of its own rather than FListe, so that either interlocutor can be the
  // caller.
  const auto Appeler = [this](TInterlocuteurEssai& ASource, TInterlocuteurEssai& ACible) {
    const IRef<IFabriqueInvocateursInterlocuteurs> Fabrique =
        Creer<TFabriqueInvocateursInterlocuteurs>(Cardinal{128}, IRef<IAttente>(&FAttente), nullptr);
    const auto LProxy = CreerProxyGenerique<IEchec>(0xFFFFFFFF, false);
    LProxy->SetInvocateur(Fabrique->CreerInvocateur(&ASource, ACible.GetIdentifiant(), 0, 0));
    return Interroger<IEchec>(LProxy->CommeInterface());
  };
  Servir(*FServeur, true);
  Servir(*FConsole, false);
  // ServirRequete catches the exception and sends it as bytes with a false result; Servir rebuilds
  // it on the caller's side, and the waiting call throws it.
  EXPECT_LEVE_ET(Appeler(*FConsole, *FServeur)->Echouer(u"côté serveur"_s), EExceptionSerialisableAvecTitre,
                 [](const EExceptionSerialisableAvecTitre& E) {
                   EXPECT_EQ(E.Message(), u"côté serveur"_s);
                   EXPECT_EQ(E.Titre(), u"Titre"_s);
                 });
  // EConvertError does not come back as itself: the caller gets a replacement that keeps the
  // message and the name of the original class.
  EXPECT_LEVE_ET(Appeler(*FServeur, *FConsole)->Echouer(u"côté console"_s), EExceptionRendueSerialisable,
                 [](const EExceptionRendueSerialisable& E) {
                   EXPECT_EQ(E.Message(), u"côté console"_s);
                   EXPECT_EQ(E.NomClasseExceptionOrigine(), u"EConvertError"_s);
                 });
}

TEST_F(InvocateurInterlocuteur, UneAttenteInterrompueOuTropLongueFinitParLaReponseDInterruption) {
  FServeurRepond = false;
  const IRef<TGestionAttenteEssai> Gestion = Creer<TGestionAttenteEssai>();
  const IRef<IExemple> LExemple = Exemple(Gestion);
  // Setting the flag before the call does not block its start. The exchange begins, the check made
  // during the wait interrupts it, and the interruption comes back through the console's own
  // inbox.
  Gestion->Interrompre = true;
  EXPECT_LEVE_EXACTE(LExemple->Additionner(1, u""_s), EInterruptionAttenteReponse,
                     u"Interrompu depuis la fenêtre d'attente."_s);
  // The end of the wait is tested every 500 ms at least; the exchange is over.
  EXPECT_EQ(FAttente.Delais.last(), 500);
  EXPECT_EQ(Gestion->NombreEchanges(), 0);
  EXPECT_FALSE(Gestion->EstActif());
  EXPECT_TRUE(FConsole->Reponses->EstVide());

  Gestion->Interrompre = false;
  // The clock moves by 500 and the comparison is strict, so the deadline is first passed at 3500,
  // not at 3000.
  Gestion->Echeance = 3000;
  Gestion->Message = u"La durée d'exécution maximale est dépassée."_s;
  EXPECT_LEVE_EXACTE(LExemple->Additionner(1, u""_s), EInterruptionAttenteReponse,
                     u"La durée d'exécution maximale est dépassée."_s);
  EXPECT_GE(GHorloge, 3000);
}

TEST_F(InvocateurInterlocuteur, LArretDeLApplicationOuLaFermetureDuCanalFinissentLAttente) {
  FServeurRepond = false;
  FAttente.Arret = true;
  EXPECT_LEVE_EXACTE(Exemple()->Additionner(1, u""_s), EAbort,
                     u"L'attente a été interrompue avant d'obtenir une réponse."_s);
  // The abandoned call leaves no subscriber behind.
  EXPECT_TRUE(FConsole->Reponses->EstVide());

  // Flagged 0x40000000, a call keeps waiting for its response.
  Integer Pas = 0;
  // Arret is still true here. The server stays silent for two steps, which the call has to
  // outlast, and serves its inbox at the third, including whatever the abandoned call left there.
  FAttente.Pas = [&] {
    if (++Pas == 3) FServeur->Servir();
    FConsole->Servir();
  };
  const auto Servi = CreerProxyGenerique<IPatient>(0xFFFFFFFF, false);
  Servi->SetService(Creer<TPatient>()->CommeInterface());
  FServeur->Liste.AjouterProxy(Servi);
  const auto LProxy = CreerProxyGenerique<IPatient>(0xFFFFFFFF, false);
  LProxy->SetInvocateur(Creer<TInvocateurServiceInterlocuteur>(FConsole, Cardinal{128}, FServeur->GetIdentifiant(),
                                                               IRef<IAttente>(&FAttente), nullptr));
  EXPECT_EQ(Interroger<IPatient>(LProxy->CommeInterface())->Doubler(21), 42);
  EXPECT_EQ(Pas, 3);

  FAttente.Arret = false;
  // Closes the channel in the middle of the wait: Desactiver ends the response manager, which
  // wakes the call with the closing message.
  FAttente.Pas = [this] { FConsole->Desactiver(); };
  EXPECT_LEVE(Exemple()->Additionner(1, u""_s), Exception, u"Le canal de communication a été fermé."_s);
  // This time the channel is inactive from the start, so the call is refused instead of being cut
  // short while waiting; the message is the same.
  EXPECT_LEVE(Exemple()->Additionner(1, u""_s), Exception, u"Le canal de communication a été fermé."_s);
  EXPECT_TRUE(FConsole->Reponses->EstVide());
}

TEST_F(InvocateurInterlocuteur, LesNotificationsAtteignentChaqueAbonneDansLOrdre) {
  TGestionnaireInvocateursMultiplesCS Recepteur;
  // On the receiving side the proxy triggers the multiple invoker, which passes one incoming
  // request on to the three subscribers. The emitter below is wired the other way: its broadcaster
  // feeds a proxy that sends.
  Recepteur.AjouterProxy(CreerProxyGenerique<INotifEssai>(0xFFFFFFFF, true),
                         TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  FServeur->Liste.AjouterProxy(Recepteur.GetListeProxies().GetProxy(INotifEssai::IID));
  QStringList Journal;
  for (const QString& Nom : {u"1"_s, u"2"_s, u"3"_s})
    Recepteur.GetInvocateur<INotifEssai>().Abonner(Creer<TAbonneEssai>(Journal, Nom));

  TGestionnaireInvocateursMultiplesCS Emetteur;
  DeclarerProxyNotification(Emetteur, CreerInvocateurNotification(FConsole, 128),
                            CreerProxyGenerique<INotifEssai>(0xFFFFFFFF, true));
  const auto Diffuseur = Emetteur.GetInvocateur<INotifEssai>().Diffuseur();
  Diffuseur->SurMessage(u"a"_s);
  Diffuseur->SurMessage(u"b"_s);
  EXPECT_EQ(FConsole->Requetes.last().Autorisations, 0x1010);
  EXPECT_EQ(FConsole->Requetes.last().Numero, 0);
  FServeur->Servir();
  // Nothing ran before Servir. The order is by message first, then by subscription: "a" reaches
  // the three subscribers before "b" reaches the first.
  EXPECT_EQ(Journal, (QStringList{u"1:a"_s, u"2:a"_s, u"3:a"_s, u"1:b"_s, u"2:b"_s, u"3:b"_s}));

  // A single target is forgotten once the notification is sent.
  FConsole->IdCible = CreateGUID();
  const auto Invocateur = CreerInvocateurNotification(FConsole, 128);
  TBytes Rien;
  // With 0x2000 set, AutoriserNotification compares the destination with IdCible. The server is
  // not that random target, so nothing is sent and the count stays at two, yet the target is
  // cleared.
  Invocateur->Invoquer(INotifEssai::IID, 3, Rien, 0x2000, true);
  EXPECT_EQ(FConsole->Requetes.size(), 2);
  EXPECT_EQ(FConsole->IdCible, TGUID());
}

TEST_F(InvocateurInterlocuteur, UnCallbackRappelleSonAppelantJusquASaLiberation) {
  QStringList Journal;
  const Integer Numero = FConsole->Reponses->Abonner(Creer<TAbonneCallback>(Journal));
  const IRef<IFabriqueInvocateursInterlocuteurs> Fabrique =
      Creer<TFabriqueInvocateursInterlocuteurs>(Cardinal{128}, IRef<IAttente>(&FAttente), nullptr);
  // The callback goes from server to console under the number the console subscribed. Its flag
  // 0x100000 makes ServirRequete pass the call to the response manager instead of the proxy list.
  IRef<IInvocateurService> Callback = Fabrique->CreerInvocateur(FServeur, FConsole->GetIdentifiant(), Numero, 0x100100);
  TBytes Parametres;
  Callback->Invoquer(INotifEssai::IID, 3, Parametres, 0, false);
  Callback->Invoquer(INotifEssai::IID, 3, Parametres, 0, false);
  // The flags given at creation, 0x100100, plus 0x80000 and 0x1000 added on sending, make
  // 0x181100.
  EXPECT_EQ(FServeur->Requetes.last().Autorisations, 0x181100);
  // Releasing the last reference sends one more request, with method index -1, which ends the
  // subscription on the console.
  Callback = nullptr;
  FConsole->Servir();
  EXPECT_EQ(Journal, (QStringList{u"appel 3"_s, u"appel 3"_s, u"appel -1"_s, u"fin"_s}));
  EXPECT_TRUE(FConsole->Reponses->EstVide());

  // Once the caller has gone, nothing more is sent.
  Callback = Fabrique->CreerInvocateur(FServeur, FConsole->GetIdentifiant(), 9, 0x100000);
  // Announces that the console's image is gone; the invoker hears it as a subscriber of the server
  // and stays silent from then on, even when released.
  FServeur->GetInvocateurAbonnes().Diffuseur()->SurSuppressionIdentifiantImage(FConsole->GetIdentifiant());
  Callback->Invoquer(INotifEssai::IID, 3, Parametres, 0, false);
  Callback = nullptr;
  // The two calls and the end of the first callback; the second one added nothing.
  EXPECT_EQ(FServeur->Requetes.size(), 3);
  EXPECT_EQ(FServeur->GetInvocateurAbonnes().NombreAbonnes(), 0);
}

// An interlocutor that only records the interruptions sent through it.
class TInterlocuteurInterrompu final : public TInterlocuteur {
  NORVIK_CLASSE(TInterlocuteurInterrompu, TInterlocuteur);
  TInterlocuteurInterrompu() : TInterlocuteur(0, nullptr, nullptr, false) {}
  // Sends no response back, so an interrupted exchange stays open until the test ends it itself.
  void InterrompreEchange(const TGUID&, const TGUID&, Integer ANumero, Integer, const String&) override {
    Interrompus << ANumero;
  }
  QList<Integer> Interrompus;
};

TEST(GestionAttenteMaxInterlocuteur, UneInterruptionParEchangeEtRefusJusquALaFin) {
  const IRef<TGestionAttenteEssai> Gestion = Creer<TGestionAttenteEssai>();
  const IRef<TInterlocuteurInterrompu> Interlocuteur = Creer<TInterlocuteurInterrompu>();
  EXPECT_FALSE(Gestion->EstActif());
  Gestion->DebuterEchange(Interlocuteur, {}, {}, 1, 0);
  Gestion->DebuterEchange(Interlocuteur, {}, {}, 2, 0);
  // Number 7 was never begun: ending it changes nothing and the two others stay open.
  Gestion->TerminerEchange(Interlocuteur.Get(), 7);
  EXPECT_TRUE(Gestion->EstActif());

  Gestion->Interrompre = true;
  Gestion->VerifierEchanges();
  // The second check must not interrupt again: each number is recorded once.
  Gestion->VerifierEchanges();
  EXPECT_EQ(Interlocuteur->Interrompus, (QList<Integer>{1, 2}));
  EXPECT_LEVE(Gestion->DebuterEchange(Interlocuteur, {}, {}, 3, 0), Exception, u"Interruption en cours."_s);

  // Exchanges may end in another order than they began; new ones are refused until the last
  // interrupted one has ended.
  Gestion->TerminerEchange(Interlocuteur.Get(), 2);
  EXPECT_TRUE(Gestion->EstActif());
  Gestion->TerminerEchange(Interlocuteur.Get(), 1);
  EXPECT_FALSE(Gestion->EstActif());
  // Accepted although Interrompre is still true, since no check has run since the series ended.
  Gestion->DebuterEchange(Interlocuteur, {}, {}, 3, 0);
  EXPECT_EQ(Gestion->NombreEchanges(), 1);
  Interlocuteur->Fermer();
}

}  // namespace
