#include "http/client/ClientHttp.h"

#include "http/client/ExceptionWinhttp.h"
#include "http/client/MoteurCurl.h"
#include "noyau/threads/AttenteBloquante.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/BoucleQtTest.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/Leve.h"
#include "support/PairsEssai.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Answers the per-request questions from what the test sets, and counts them.
class TSessionEssai final : public TSessionClientsHttp {
  NORVIK_CLASSE(TSessionEssai, TSessionClientsHttp);
  using TSessionClientsHttp::TSessionClientsHttp;

  void DebuterRequete() override { ++Debuts; }
  void TerminerRequete() override { ++Fins; }
  bool TryGetProxy(const String&, Word, bool, IAttente*, String& AProxy) override {
    AProxy = Proxy;
    return !Proxy.isEmpty();
  }
  bool TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                           TypeInfoAuthHttp& AInfoAuth) override {
    DemandesAuth.append({AProxy, ASchemas, APremierSchema});
    // Credentials only once the proxy asked for them.
    if (Identifiant.isEmpty() || ASchemas == 0) return false;
    AInfoAuth.Schema = APremierSchema;
    AInfoAuth.Identifiant.SetValeur(Identifiant);
    AInfoAuth.MotDePasse.SetValeur(MotDePasse);
    return true;
  }

  String Proxy;
  String Identifiant;
  String MotDePasse;
  int Debuts = 0;
  int Fins = 0;
  struct TDemande {
    String Proxy;
    Cardinal Schemas;
    Cardinal Premier;
    bool operator==(const TDemande&) const = default;
  };
  QList<TDemande> DemandesAuth;

protected:
  ~TSessionEssai() override = default;
};

class ClientHttp : public TEssaiEnvironnementPrive {
protected:
  // Kept until the end of the test, after its requests.
  TSessionEssai& Session(const TypeInfoProxyHttp& AInfoProxy = {WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}}) {
    FSessions.emplace_back(new TSessionEssai(TypeInfoCreationSessionClientsHttp{u"Norvik essai"_s, AInfoProxy}));
    return *FSessions.back();
  }

  // A request on a new client of ASession, kept until the next one or the end of the test.
  TRequeteHttp& Requete(TSessionClientsHttp& ASession, quint16 APort, const String& AMethode, const String& AChemin,
                        bool AHttps = false, const String& AServeur = u"127.0.0.1"_s) {
    FRequete = nullptr;
    FClient = TPossede<TClientHttp>(new TClientHttp(&ASession, AServeur, APort));
    FRequete = TPossede<TRequeteHttp>(
        new TRequeteHttp(FClient.Get(), FAttente.Get(), AMethode, AChemin, AHttps, false, u"HTTP/1.1"_s));
    return *FRequete;
  }

  TRequeteHttp& Executer(TSessionClientsHttp& ASession, quint16 APort, const String& AMethode, const String& AChemin,
                         const TBytes& ADonnees = {}) {
    TRequeteHttp& LRequete = Requete(ASession, APort, AMethode, AChemin);
    LRequete.Executer(ADonnees, {}, true);
    return LRequete;
  }

  const IRef<IAttente> FAttente{new TAttenteBloquante};
  std::vector<TPossede<TSessionEssai>> FSessions;
  TPossede<TClientHttp> FClient;
  TPossede<TRequeteHttp> FRequete;
};

// Lingers in the wake of a request's end, as a worker preempted there would, until the request is freed or
// 300 ms have passed, and records which came first.
class TAttenteReveilLent final : public TAttenteBloquante {
public:
  void Reveiller(TThread* AThread) override {
    TAttenteBloquante::Reveiller(AThread);
    std::unique_lock Verrou(FVerrouEssai);
    FLibereeAvantSortie =
        FConditionEssai.wait_for(Verrou, std::chrono::milliseconds(300), [this] { return FRequeteLiberee; });
    FSortie = true;
    FConditionEssai.notify_all();
  }

  // Called once the request is freed: true when the wake had not returned by then.
  bool LibereePendantReveil() {
    std::unique_lock Verrou(FVerrouEssai);
    FRequeteLiberee = true;
    FConditionEssai.notify_all();
    EXPECT_TRUE(FConditionEssai.wait_for(Verrou, std::chrono::seconds(5), [this] { return FSortie; }));
    return FLibereeAvantSortie;
  }

protected:
  ~TAttenteReveilLent() override = default;

private:
  std::mutex FVerrouEssai;
  std::condition_variable FConditionEssai;
  bool FRequeteLiberee = false;
  bool FSortie = false;
  bool FLibereeAvantSortie = false;
};

// In the wake of a request's end, tries the engine's lock from another thread, and records whether it got it
// while the end was being told.
class TAttenteSondeVerrou final : public TAttenteBloquante {
public:
  explicit TAttenteSondeVerrou(TMoteurCurl& AMoteur) : FMoteur(AMoteur) {}

  void Reveiller(TThread* AThread) override {
    TAttenteBloquante::Reveiller(AThread);
    // Kept beyond the wake: a probe stuck on the lock must not be waited for while the lock is held.
    FSonde = std::async(std::launch::async, [this] { FMoteur.Retirer(nullptr); });
    // A lock held through the wake keeps the probe out until the bound: only then is it told apart from a
    // probe slow to run on a busy machine.
    VerrouLibre = FSonde.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  }

  std::atomic<bool> VerrouLibre{false};

protected:
  ~TAttenteSondeVerrou() override = default;

private:
  TMoteurCurl& FMoteur;
  std::future<void> FSonde;
};

// Counts the wake-ups that come from threads other than the one that created it, the waiting one.
class TAttenteTemoin final : public TAttenteBloquante {
public:
  void Reveiller(TThread* AThread) override {
    if (std::this_thread::get_id() != FThreadAttente) ++ReveilsEtrangers;
    TAttenteBloquante::Reveiller(AThread);
  }

  std::atomic<int> ReveilsEtrangers{0};

protected:
  ~TAttenteTemoin() override = default;

private:
  const std::thread::id FThreadAttente = std::this_thread::get_id();
};

// A wait whose idle work holds its thread until the test lets it go, as a console's idle services may.
class TAttenteRetenue final : public TAttenteBloquante {
public:
  void Liberer() {
    const std::lock_guard Verrou(FVerrouEssai);
    FLiberee = true;
    FConditionEssai.notify_all();
  }

protected:
  ~TAttenteRetenue() override = default;
  void PreparerAttente(bool& ADormir, bool& AVerifierInactif) override {
    std::unique_lock Verrou(FVerrouEssai);
    FConditionEssai.wait(Verrou, [this] { return FLiberee; });
    TAttenteBloquante::PreparerAttente(ADormir, AVerifierInactif);
  }

private:
  std::mutex FVerrouEssai;
  std::condition_variable FConditionEssai;
  bool FLiberee = false;
};

// A request that the server holds, on a thread of its own, until it goes: the engine then has another
// transfer under way, so that the worker carries those of the test.
class TTransfertOccupant final {
public:
  TTransfertOccupant(TSessionClientsHttp& ASession, TServeurHttpEssai& AServeur)
      : FClient(new TClientHttp(&ASession, u"127.0.0.1"_s, AServeur.Port())),
        FRequete(new TRequeteHttp(FClient.Get(), FAttente.Get(), u"GET"_s, u"/lent"_s, false, false, u"HTTP/1.1"_s)),
        FThread([this] {
          EXPECT_LEVE_EXACTE(FRequete->Executer({}, {}, true), EAbort, u"La requête HTTP a été interrompue."_s);
        }) {
    EXPECT_TRUE(AServeur.RequeteLenteRecue(DelaiDemarragePair));
  }
  ~TTransfertOccupant() {
    FRequete->Interrompre();
    FThread.join();
  }
  TTransfertOccupant(const TTransfertOccupant&) = delete;
  TTransfertOccupant& operator=(const TTransfertOccupant&) = delete;

private:
  const IRef<IAttente> FAttente{new TAttenteBloquante};
  TPossede<TClientHttp> FClient;
  TPossede<TRequeteHttp> FRequete;
  std::thread FThread;
};

}  // namespace

TEST_F(ClientHttp, GetPostEtRedirection) {
  const TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  const struct {
    const char* Methode;
    const char* Chemin;
    TBytes Donnees;
    const char* Statut;
    TBytes Corps;
  } Cas[] = {
      {"GET", "/taille/1024", {}, "200", TBytes(1024, 'x')},
      {"POST", "/echo", "bonjour", "200", "POST bonjour"},
      {"POST", "/echo", {}, "200", "POST "},
      {"PUT", "/echo", "contenu", "200", "PUT contenu"},
      {"GET", "/inconnu", {}, "404", "introuvable"},
      // The page of the redirect is not kept.
      {"GET", "/redirection", {}, "200", "xxx"},
      {"POST", "/redirection", "perdu", "200", "xxx"},
  };
  for (const auto& LCas : Cas) {
    const TRequeteHttp& LRequete = Executer(LSession, Serveur.Port(), QString::fromUtf8(LCas.Methode),
                                            QString::fromUtf8(LCas.Chemin), LCas.Donnees);
    EXPECT_EQ(LRequete.GetStatutReponse(), QString::fromUtf8(LCas.Statut)) << LCas.Methode << ' ' << LCas.Chemin;
    EXPECT_EQ(LRequete.GetReponse(), LCas.Corps) << LCas.Methode << ' ' << LCas.Chemin;
    EXPECT_EQ(LRequete.GetVersionReponse(), u"HTTP/1.1"_s);
  }
  FRequete = nullptr;
  EXPECT_EQ(LSession.Debuts, std::size(Cas));
  EXPECT_EQ(LSession.Fins, std::size(Cas));
}

// A body taken from a block supplier goes whole, up to the total announced; without a total, the data given
// are the body. The supplier's errors, and a body that stops short, end the request before anything is sent.
TEST_F(ClientHttp, CorpsFourniParBlocs) {
  const TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  QList<Cardinal> Positions;
  const TGetDonneesAEnvoyer ParDeux = [&Positions](Cardinal AEcrits) {
    Positions.append(AEcrits);
    return TBytes("ab");
  };
  const struct {
    const char* Nom;
    TBytes Donnees;
    Cardinal Total;
    TBytes Corps;
    QList<Cardinal> Positions;
  } Cas[] = {
      {"par blocs", {}, 5, "PUT ababa", {0, 2, 4}},
      {"après les données", "xy", 4, "PUT xyab", {2}},
      {"sans total", "xyz", 0, "PUT xyz", {}},
  };
  for (const auto& LCas : Cas) {
    Positions.clear();
    TRequeteHttp& LRequete = Requete(LSession, Serveur.Port(), u"PUT"_s, u"/echo"_s);
    LRequete.Executer(LCas.Donnees, {}, true, LCas.Total, ParDeux);
    EXPECT_EQ(LRequete.GetReponse(), LCas.Corps) << LCas.Nom;
    EXPECT_EQ(Positions, LCas.Positions) << LCas.Nom;
  }

  TRequeteHttp& EnErreur = Requete(LSession, Serveur.Port(), u"PUT"_s, u"/echo"_s);
  EXPECT_LEVE_EXACTE(
      EnErreur.Executer({}, {}, true, 4, [](Cardinal) -> TBytes { throw Exception(u"source perdue"_s); }), Exception,
      u"source perdue"_s);
  TRequeteHttp& Courte = Requete(LSession, Serveur.Port(), u"PUT"_s, u"/echo"_s);
  EXPECT_LEVE_EXACTE(
      Courte.Executer({}, {}, true, 4, [](Cardinal AEcrits) { return AEcrits == 0 ? TBytes("a") : TBytes(); }),
      EExceptionWinhttp,
      u"Échec de la requête http (Le corps de la requête HTTP est incomplet : 1 octets fournis sur "
      u"les 4 annoncés.)"_s);
}

TEST_F(ClientHttp, Entetes) {
  const TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  const TRequeteHttp& Long = Executer(LSession, Serveur.Port(), u"GET"_s, u"/long"_s);
  EXPECT_EQ(Long.GetStrStatutReponse(), u"OK"_s);
  EXPECT_EQ(Long.GetSetCookie(), u"c=1"_s);
  EXPECT_EQ(Long.GetEnteteHttpParNom(u"set-cookie"_s), u"c=1"_s);
  // 500 characters or more read as empty.
  EXPECT_EQ(Long.GetEnteteHttpParNom(u"X-Long"_s), String());
  EXPECT_EQ(Long.GetTousLesEntetesReponse(), String());
  EXPECT_EQ(Long.GetLocation(), String());

  FRequete = nullptr;
  FClient = TPossede<TClientHttp>(new TClientHttp(&LSession, u"127.0.0.1"_s, Serveur.Port()));
  FRequete = TPossede<TRequeteHttp>(
      new TRequeteHttp(FClient.Get(), FAttente.Get(), u"GET"_s, u"/entetes"_s, false, true, u"HTTP/1.1"_s));
  FRequete->Executer({}, u"X-Essai: 1\r\nX-Autre: deux"_s, true);
  const QByteArray Recus = FRequete->GetReponse();
  for (const char* Ligne : {"X-Essai: 1", "X-Autre: deux", "Pragma: no-cache", "User-Agent: Norvik essai"})
    EXPECT_TRUE(Recus.contains(Ligne)) << Ligne << "\n" << Recus.toStdString();
  EXPECT_TRUE(FRequete->GetTousLesEntetesReponse().startsWith(u"HTTP/1.1 200 OK\r\n"_s));
  EXPECT_EQ(FRequete->GetTypeMimeReponse(), String());
}

// A cookie set by an answer goes with the next requests of its session, and not with another session's.
TEST_F(ClientHttp, CookiesDeLaSession) {
  const TServeurHttpEssai Serveur;
  TSessionEssai& Premiere = Session();
  TSessionEssai& Seconde = Session();
  EXPECT_EQ(Executer(Premiere, Serveur.Port(), u"GET"_s, u"/cookie"_s).GetSetCookie(), u"essai=biscuit; Path=/"_s);
  for (int I = 0; I < 2; ++I)
    EXPECT_TRUE(
        Executer(Premiere, Serveur.Port(), u"GET"_s, u"/entetes"_s).GetReponse().contains("Cookie: essai=biscuit"))
        << I;
  EXPECT_FALSE(Executer(Seconde, Serveur.Port(), u"GET"_s, u"/entetes"_s).GetReponse().contains("Cookie:"));
}

TEST_F(ClientHttp, Echecs) {
  const TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();

  TRequeteHttp& Lente = Requete(LSession, Serveur.Port(), u"GET"_s, u"/lent"_s);
  Lente.AffecterTimeOuts(0, 0, 1000, 1000);
  EXPECT_LEVE_ET(Lente.Executer({}, {}, true), EExceptionWinhttp, [](const EExceptionWinhttp& E) {
    EXPECT_EQ(E.Code(), 28u);
    EXPECT_TRUE(E.Message().startsWith(u"Échec de la requête http (curl_multi_perform - 0x0000001C)\r\n"_s));
  });

  // Nobody listens on a port just freed.
  TRequeteHttp& Inaccessible = Requete(LSession, TPairEssai::PortLibre(), u"GET"_s, u"/"_s);
  EXPECT_LEVE_ET(Inaccessible.Executer({}, {}, true), EExceptionWinhttp,
                 [](const EExceptionWinhttp& E) { EXPECT_EQ(E.Code(), 7u); });

  TRequeteHttp& Squid = Requete(LSession, Serveur.Port(), u"GET"_s, u"/squid"_s);
  EXPECT_LEVE(Squid.Executer({}, {}, true), Exception,
              CommencePar(u"L'authentification Windows a échoué car vous utilisez la version 2.7 de Squid qui ne "
                          u"gère pas HTTP version 1.1\r\nEntêtes HTTP :\r\nHTTP/1.0 407"_s));
  TRequeteHttp& Proxy10 = Requete(LSession, Serveur.Port(), u"GET"_s, u"/proxy10"_s);
  EXPECT_LEVE(Proxy10.Executer({}, {}, true), Exception,
              CommencePar(u"L'authentification Windows a échoué car vous utilisez un proxy qui ne gère pas HTTP "
                          u"version 1.1\r\nEntêtes HTTP :\r\nHTTP/1.0 407"_s));
  TRequeteHttp& SquidSansVerification = Requete(LSession, Serveur.Port(), u"GET"_s, u"/squid"_s);
  SquidSansVerification.Executer({}, {}, false);
  EXPECT_EQ(SquidSansVerification.GetStatutReponse(), u"407"_s);
}

// A server that trickles its answer a byte at a time never lets the silence's limit come: a wait of the main
// thread still ends, past its total limit (the connection's and four times the silence's).
TEST_F(ClientHttp, UneReponseAuGoutteAGoutteFinitAuDelaiTotal) {
  ApplicationQtNoyau();
  const TServeurHttpEssai Serveur;
  TRequeteHttp& Goutte = Requete(Session(), Serveur.Port(), u"GET"_s, u"/goutte"_s);
  // The silence's limit counts in whole seconds: two of them leave room for a server that a busy machine
  // holds back between two bytes.
  Goutte.AffecterTimeOuts(0, 500, 1500, 1500);
  EXPECT_LEVE_ET(Goutte.Executer({}, {}, true), EExceptionWinhttp, [](const EExceptionWinhttp& E) {
    EXPECT_EQ(E.Code(), 28u);
    EXPECT_TRUE(E.Message().endsWith(Format(ClientHttp_RS_DelaiTotalDepasse_D, {7}))) << E.Message().toStdString();
  });
}

// Interrupted while the server holds it: the wait ends without the server's answer; the transfer still running
// is taken back when the request goes.
TEST_F(ClientHttp, Interruption) {
  TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  TRequeteHttp& Lente = Requete(LSession, Serveur.Port(), u"GET"_s, u"/lent"_s);
  std::thread Demandeur(
      [&Lente] { EXPECT_LEVE_EXACTE(Lente.Executer({}, {}, true), EAbort, u"La requête HTTP a été interrompue."_s); });
  EXPECT_TRUE(Serveur.RequeteLenteRecue(DelaiDemarragePair));
  Lente.Interrompre();
  Demandeur.join();
  EXPECT_FALSE(Serveur.RequeteLenteServie()) << "l'attente a duré jusqu'à la réponse du serveur";
  FRequete = nullptr;
  EXPECT_EQ(LSession.Fins, 1);
}

// The application's stop during the wait ends it the same way, with its own message.
TEST_F(ClientHttp, ArretDeLApplicationPendantLAttente) {
  TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  auto* Arretable = new TAttenteBloquante;
  const IRef<IAttente> Attente(Arretable);
  const TPossede<TClientHttp> Client(new TClientHttp(&LSession, u"127.0.0.1"_s, Serveur.Port()));
  TPossede<TRequeteHttp> Lente(
      new TRequeteHttp(Client.Get(), Attente.Get(), u"GET"_s, u"/lent"_s, false, false, u"HTTP/1.1"_s));
  std::thread Demandeur(
      [&Lente] { EXPECT_LEVE_EXACTE(Lente->Executer({}, {}, true), EAbort, u"Arrêt de l'application en cours..."_s); });
  EXPECT_TRUE(Serveur.RequeteLenteRecue(DelaiDemarragePair));
  Arretable->DemanderArret();
  Demandeur.join();
  EXPECT_FALSE(Serveur.RequeteLenteServie()) << "l'attente a duré jusqu'à la réponse du serveur";
  Lente = nullptr;
  EXPECT_EQ(LSession.Fins, 1);
}

// The waiter may return as soon as the end is flagged, while the worker is still waking it: freeing the
// request waits for the worker to leave.
TEST_F(ClientHttp, LiberationPendantLaFin) {
  TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  const TTransfertOccupant Occupant(LSession, Serveur);
  auto* Lente = new TAttenteReveilLent;
  const IRef<IAttente> Attente(Lente);
  const TPossede<TClientHttp> Client(new TClientHttp(&LSession, u"127.0.0.1"_s, Serveur.Port()));
  TPossede<TRequeteHttp> LRequete(
      new TRequeteHttp(Client.Get(), Attente.Get(), u"GET"_s, u"/taille/10"_s, false, false, u"HTTP/1.1"_s));
  LRequete->Executer({}, {}, true);
  EXPECT_EQ(LRequete->GetReponse(), TBytes(10, 'x'));
  LRequete = nullptr;
  EXPECT_FALSE(Lente->LibereePendantReveil());
}

// The end of a transfer is told outside the engine's lock: what the wake calls may use the engine.
TEST_F(ClientHttp, FinHorsDuVerrouDuMoteur) {
  TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  const TTransfertOccupant Occupant(LSession, Serveur);
  auto* Sonde = new TAttenteSondeVerrou(LSession.Moteur());
  const IRef<IAttente> Attente(Sonde);
  const TPossede<TClientHttp> Client(new TClientHttp(&LSession, u"127.0.0.1"_s, Serveur.Port()));
  TPossede<TRequeteHttp> LRequete(
      new TRequeteHttp(Client.Get(), Attente.Get(), u"GET"_s, u"/taille/10"_s, false, false, u"HTTP/1.1"_s));
  LRequete->Executer({}, {}, true);
  // Freed once the end has been told, the probe's answer with it.
  LRequete = nullptr;
  EXPECT_TRUE(Sonde->VerrouLibre);
}

// Alone in the engine, a transfer is carried by the thread that waits for it: its end wakes no other thread.
// Beside another transfer, the worker carries it. The worker keeps libcurl's timers, and on a busy machine one
// of them may end a lone transfer before its thread runs again: of twenty lone transfers, most are ended by
// their own thread.
TEST_F(ClientHttp, LeThreadQuiAttendMeneSonTransfertQuandIlEstSeul) {
  TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  auto* Temoin = new TAttenteTemoin;
  const IRef<IAttente> Attente(Temoin);
  const TPossede<TClientHttp> Client(new TClientHttp(&LSession, u"127.0.0.1"_s, Serveur.Port()));
  const auto Get = [&] {
    const TPossede<TRequeteHttp> LRequete(
        new TRequeteHttp(Client.Get(), Attente.Get(), u"GET"_s, u"/taille/100"_s, false, false, u"HTTP/1.1"_s));
    LRequete->Executer({}, {}, true);
    EXPECT_EQ(LRequete->GetReponse(), TBytes(100, 'x'));
  };
  const auto ReveilsEtrangersSurVingt = [&] {
    Temoin->ReveilsEtrangers = 0;
    for (int I = 0; I < 20; ++I)
      Get();
    return Temoin->ReveilsEtrangers.load();
  };
  EXPECT_LT(ReveilsEtrangersSurVingt(), 10);
  {
    const TTransfertOccupant Occupant(LSession, Serveur);
    Temoin->ReveilsEtrangers = 0;
    Get();
    EXPECT_GT(Temoin->ReveilsEtrangers, 0);
  }
  // The engine is left as it was: the next ones are carried by their thread again.
  EXPECT_LT(ReveilsEtrangersSurVingt(), 10);
}

// While a thread drives a transfer that the server holds, and is kept busy by its wait's idle work, another
// thread's requests on the same session go through the worker; an interruption still ends the driving
// thread's wait.
TEST_F(ClientHttp, RequetesConcurrentesPendantQuUnThreadMeneLaSienne) {
  TServeurHttpEssai Serveur;
  TSessionEssai& LSession = Session();
  auto* Retenue = new TAttenteRetenue;
  const IRef<IAttente> AttenteRetenue(Retenue);
  const TPossede<TClientHttp> ClientLent(new TClientHttp(&LSession, u"127.0.0.1"_s, Serveur.Port()));
  const TPossede<TRequeteHttp> Lente(
      new TRequeteHttp(ClientLent.Get(), AttenteRetenue.Get(), u"GET"_s, u"/lent"_s, false, false, u"HTTP/1.1"_s));
  std::thread Meneur(
      [&Lente] { EXPECT_LEVE_EXACTE(Lente->Executer({}, {}, true), EAbort, u"La requête HTTP a été interrompue."_s); });
  ASSERT_TRUE(Serveur.RequeteLenteRecue(DelaiDemarragePair));
  for (int Tour = 0; Tour < 2; ++Tour)
    for (const auto& [Chemin, Statut] :
         {std::pair{u"/taille/3", u"200"}, {u"/redirection", u"200"}, {u"/inconnu", u"404"}})
      EXPECT_EQ(Executer(LSession, Serveur.Port(), u"GET"_s, QStringView(Chemin).toString()).GetStatutReponse(),
                QStringView(Statut).toString());
  Retenue->Liberer();
  Lente->Interrompre();
  Meneur.join();
}

// The server's certificate must chain to a root of the ROOT stores and name the server.
TEST_F(ClientHttp, Https) {
  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai http"));
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  const PContexteCertificat Inconnue = CreerCertificatSigne(OptionsAutorite("Racine inconnue"));
  const struct {
    const char* Nom;
    PContexteCertificat Certificat;
    const char* Serveur;
    const char* Erreur;
  } Cas[] = {
      {"valide", CreerCertificatSigne(OptionsServeur(), Racine.get()), "localhost", nullptr},
      {"par adresse", CreerCertificatSigne(OptionsServeur(), Racine.get()), "127.0.0.1", nullptr},
      {"autre nom",
       CreerCertificatSigne({"autre.test", -3600, 86400, {{NID_subject_alt_name, "DNS:autre.test"}}}, Racine.get()),
       "localhost", "SSL: no alternative certificate subject name matches target host name 'localhost'"},
      {"racine inconnue", CreerCertificatSigne(OptionsServeur(), Inconnue.get()), "localhost",
       "SSL certificate problem: unable to get local issuer certificate"},
  };
  TSessionEssai& LSession = Session();
  for (const auto& LCas : Cas) {
    EcrirePem(LCas.Certificat, Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    const TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    TRequeteHttp& LRequete =
        Requete(LSession, Serveur.Port(), u"GET"_s, u"/taille/10"_s, true, QString::fromUtf8(LCas.Serveur));
    if (LCas.Erreur == nullptr) {
      LRequete.Executer({}, {}, true);
      EXPECT_EQ(LRequete.GetReponse(), TBytes(10, 'x')) << LCas.Nom;
    } else {
      EXPECT_LEVE_ET(LRequete.Executer({}, {}, true), EExceptionWinhttp, [&](const EExceptionWinhttp& E) {
        EXPECT_EQ(E.Code(), 60u);
        EXPECT_TRUE(E.Message().endsWith(QString::fromUtf8(LCas.Erreur))) << E.Message().toStdString();
      }) << LCas.Nom;
    }
  }
}

// A server that asks for a client certificate, without requiring one, is answered without one.
TEST_F(ClientHttp, CertificatClientDemandeMaisAbsent) {
  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai client"));
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s), false, true);
  TRequeteHttp& LRequete = Requete(Session(), Serveur.Port(), u"GET"_s, u"/taille/3"_s, true, u"localhost"_s);
  LRequete.Executer({}, {}, true);
  EXPECT_EQ(LRequete.GetStatutReponse(), u"200"_s);
  EXPECT_EQ(LRequete.GetReponse(), "xxx");
}

// The session's TLS versions reach the handshake: without TLS 1.3, a server that requires it is refused.
TEST_F(ClientHttp, VersionsTls) {
  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai versions"));
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s), true);
  const struct {
    bool SansTls13;
    bool SystemeDecide;
    bool Reussit;
  } Cas[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const auto& LCas : Cas) {
    TypeInfoCreationSessionClientsHttp Info{u"Norvik essai"_s, {WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}}};
    Info.SansSupportTls1_3 = LCas.SansTls13;
    Info.UtiliserVersionsTLSDuSysteme = LCas.SystemeDecide;
    FSessions.emplace_back(new TSessionEssai(Info));
    TRequeteHttp& LRequete = Requete(*FSessions.back(), Serveur.Port(), u"GET"_s, u"/taille/2"_s, true, u"localhost"_s);
    if (LCas.Reussit) {
      LRequete.Executer({}, {}, true);
      EXPECT_EQ(LRequete.GetReponse(), "xx");
    } else {
      EXPECT_LEVE_ET(LRequete.Executer({}, {}, true), EExceptionWinhttp,
                     [](const EExceptionWinhttp& E) { EXPECT_EQ(E.Code(), 35u); });
    }
  }
}

TEST_F(ClientHttp, ProxyDeLaSession) {
  const TServeurHttpEssai Serveur;
  const TProxyEssai Proxy;
  const struct {
    const char* Nom;
    TypeInfoProxyHttp InfoProxy;
    bool ParLeProxy;
  } Cas[] = {
      {"nommé", {WINHTTP_ACCESS_TYPE_NAMED_PROXY, Proxy.Adresse(), {}}, true},
      {"pour http seulement", {WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"https=autre:1 http="_s + Proxy.Adresse(), {}}, true},
      {"exception", {WINHTTP_ACCESS_TYPE_NAMED_PROXY, Proxy.Adresse(), u"<local>;127.0.0.*"_s}, false},
      {"sans proxy", {WINHTTP_ACCESS_TYPE_NO_PROXY, Proxy.Adresse(), {}}, false},
      {"défaut de la machine", {WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, {}, {}}, true},
      {"automatique, de l'environnement", {WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, {}, {}}, true},
  };
  // Only the automatic access type reads the environment.
  const TVariableEnvironnement ProxyEnvironnement("http_proxy", "http://" + Proxy.Adresse().toUtf8());
  const TVariableEnvironnement SansException("no_proxy", {});
  const TVariableEnvironnement SansExceptionMajuscules("NO_PROXY", {});
  TypeInfoProxyHttp::SetConfigProxyParDefaut({WINHTTP_ACCESS_TYPE_NAMED_PROXY, Proxy.Adresse(), {}});
  for (const auto& LCas : Cas) {
    TSessionEssai& LSession = Session(LCas.InfoProxy);
    const TRequeteHttp& LRequete = Executer(LSession, Serveur.Port(), u"GET"_s, u"/taille/5"_s);
    EXPECT_EQ(LRequete.GetReponse(), TBytes(5, 'x')) << LCas.Nom;
    EXPECT_EQ(LRequete.GetEnteteHttpParNom(u"Via"_s).contains(u"tinyproxy"_s), LCas.ParLeProxy) << LCas.Nom;
  }
  // A new setting applies to the next requests.
  TSessionEssai& LSession = Session();
  LSession.Reconfigurer(Cas[0].InfoProxy, false);
  EXPECT_TRUE(Executer(LSession, Serveur.Port(), u"GET"_s, u"/taille/5"_s)
                  .GetEnteteHttpParNom(u"Via"_s)
                  .contains(u"tinyproxy"_s));
}

// Credentials given after the 407 make the request go again, and only the final answer is kept; wrong ones
// stop after a bounded number of new sends.
TEST_F(ClientHttp, AuthentificationProxy) {
  const TServeurHttpEssai Serveur;
  const TProxyEssai Proxy("moi", "s3cret");
  TSessionEssai& LSession = Session();
  LSession.Proxy = Proxy.Adresse();
  const TSessionEssai::TDemande Creation{Proxy.Adresse(), 0, 0};
  const TSessionEssai::TDemande Apres407{Proxy.Adresse(), WINHTTP_AUTH_SCHEME_BASIC, WINHTTP_AUTH_SCHEME_BASIC};

  const TRequeteHttp& SansIdentifiants = Executer(LSession, Serveur.Port(), u"GET"_s, u"/taille/4"_s);
  EXPECT_EQ(SansIdentifiants.GetStatutReponse(), u"407"_s);
  EXPECT_FALSE(SansIdentifiants.GetReponse().isEmpty());
  EXPECT_EQ(LSession.DemandesAuth, (QList<TSessionEssai::TDemande>{Creation, Apres407}));

  LSession.Identifiant = u"moi"_s;
  LSession.MotDePasse = u"s3cret"_s;
  LSession.DemandesAuth.clear();
  const TRequeteHttp& Accepte = Executer(LSession, Serveur.Port(), u"POST"_s, u"/echo"_s, "corps");
  EXPECT_EQ(Accepte.GetStatutReponse(), u"200"_s);
  EXPECT_EQ(Accepte.GetReponse(), "POST corps");
  EXPECT_EQ(LSession.DemandesAuth, (QList<TSessionEssai::TDemande>{Creation, Apres407}));
}

// A proxy that refuses every credential ends the request with its 407 after a bounded number of new sends,
// the body of the last answer alone being kept.
TEST_F(ClientHttp, AuthentificationProxyRefusee) {
  const TServeurHttpEssai ProxyRefusant;
  TSessionEssai& LSession = Session();
  LSession.Proxy = u"127.0.0.1:"_s + String::number(ProxyRefusant.Port());
  LSession.Identifiant = u"moi"_s;
  LSession.MotDePasse = u"faux"_s;
  const TRequeteHttp& Refuse = Executer(LSession, 80, u"GET"_s, u"/taille/4"_s);
  EXPECT_EQ(Refuse.GetStatutReponse(), u"407"_s);
  EXPECT_EQ(Refuse.GetReponse(), "refus");
  EXPECT_EQ(LSession.DemandesAuth.size(), 1 + NombreMaxRenvoisAuthProxy);
}

// Through the proxy's tunnel, with credentials asked for by the proxy's answer to CONNECT.
TEST_F(ClientHttp, HttpsParProxyAuthentifie) {
  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai proxy"));
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const TProxyEssai Proxy("moi", "s3cret");
  TSessionEssai& LSession = Session();
  LSession.Proxy = Proxy.Adresse();

  TRequeteHttp& Refusee = Requete(LSession, Serveur.Port(), u"GET"_s, u"/taille/6"_s, true, u"localhost"_s);
  Refusee.Executer({}, {}, true);
  EXPECT_EQ(Refusee.GetStatutReponse(), u"407"_s);

  LSession.Identifiant = u"moi"_s;
  LSession.MotDePasse = u"s3cret"_s;
  TRequeteHttp& Acceptee = Requete(LSession, Serveur.Port(), u"GET"_s, u"/taille/6"_s, true, u"localhost"_s);
  Acceptee.Executer({}, {}, true);
  EXPECT_EQ(Acceptee.GetStatutReponse(), u"200"_s);
  EXPECT_EQ(Acceptee.GetReponse(), TBytes(6, 'x'));
}
