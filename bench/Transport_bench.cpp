// The transport: echo of 64-byte and 64 KB bodies through two connectors on loopback (a client and a
// server, each with its communication thread, the reports run on the main thread), over TCP and over
// local sockets, against a raw Asio echo of the same sizes with the same threads and hops, both with
// Nagle's algorithm off on TCP. Round trip: one body at a time; throughput: 32 bodies in flight. Every
// run warms up first, connections included.

#include "application/AttentesApplication.h"
#include "communication/connecteurs/ConnecteurClientSocket.h"
#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/connecteurs/ConnecteurServeurSocket.h"
#include "communication/connecteurs/ConnecteurServeurTubesNommes.h"
#include "RapporteurRatios.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int EnVol = 32;
// Seconds of warm-up before each run; it shows in the runs' names.
constexpr double Echauffement = 0.2;
const String NomTube = u"\\\\.\\pipe\\mesure\\transport"_s;

IAttente& AttenteMesure() {
  static const IRef<IAttente> Attente(new TAttenteApplicationConsole);
  return *Attente;
}

class TConditionCompte final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionCompte, TObjetInterfacable);
  TConditionCompte(const Integer& ACompte, Integer AAttendu)
      : TImplemente(true), FCompte(ACompte), FAttendu(AAttendu) {}
  bool EstAtteinte(bool AArret, bool) override { return AArret || FCompte >= FAttendu; }

private:
  const Integer& FCompte;
  Integer FAttendu;
};

// Echoes every body back on its channel through Echo, or, without, counts the bodies received.
class TAbonneMesure final : public IAbonneCommunication {
public:
  virtual ~TAbonneMesure() = default;
  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    *AObjet = AIID == IAbonneCommunication::IID || AIID == IInterface::IID ? this : nullptr;
    return *AObjet ? S_OK : E_NOINTERFACE;
  }
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }
  void TraiterActivation() override {}
  void TraiterDesactivation() override {}
  void TraiterOuvertureCanal(THandleCanal ACanal, const String&) override { Canal = ACanal; }
  void TraiterFermetureCanal(THandleCanal) override {}
  void TraiterEnvoiDonnees(THandleCanal, Integer) override {}
  void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) override {
    ++Recus;
    if (Echo) Echo->EnvoyerDonnees(ACanal, ADonnees, 0);
  }
  void TraiterErreur(THandleCanal, const String& AMessage, TypeGraviteErreurCommunication) override {
    std::fprintf(stderr, "%s\n", qPrintable(AMessage));
  }
  void TraiterTrace(const String&) override {}

  IConnecteurServiceCommunication* Echo = nullptr;
  THandleCanal Canal = CanalAucun;
  Integer Recus = 0;
};

class TEchoConnecteurs {
public:
  explicit TEchoConnecteurs(bool ATcp) {
    const IRef<IAttente> Attente(&AttenteMesure());
    if (ATcp) {
      const IRef<TConnecteurServeurSocket> Ecoute =
          Creer<TConnecteurServeurSocket>(Attente, AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s), nullptr, 17);
      FServeur = Ecoute.Get();
      FEcho.Echo = FServeur.Get();
      Activer(FServeur, FEcho);
      FClient = IRef<IConnecteurSockets>(Creer<TConnecteurClientSocket>(Attente, Ecoute->AdresseEcoute(), nullptr, 17));
    } else {
      FServeur = Creer<TConnecteurServeurTubesNommes>(Attente, NomTube, nullptr, 17, 0);
      FEcho.Echo = FServeur.Get();
      Activer(FServeur, FEcho);
      FClient = Creer<TConnecteurClientTubeNomme>(Attente, NomTube, nullptr, 17, 0);
    }
    Activer(FClient, FCompteur);
    Servir([this] { return FCompteur.Canal != CanalAucun; });
  }
  ~TEchoConnecteurs() {
    FClient->Activer(false);
    FServeur->Activer(false);
  }

  void Echanger(Integer ANombre, const TBytes& ACorps) {
    const Integer Attendu = FCompteur.Recus + ANombre;
    for (Integer I = 0; I < ANombre; ++I) {
      TBytes Corps = ACorps;
      FClient->EnvoyerDonnees(FCompteur.Canal, Corps, 0);
    }
    const IRef<IConditionFinDAttente> Condition = Creer<TConditionCompte>(FCompteur.Recus, Attendu);
    AttenteMesure().Attendre(Condition.Get(), 0);
  }

private:
  static void Activer(const IRef<IConnecteurServiceCommunication>& AConnecteur, TAbonneMesure& AAbonne) {
    AConnecteur->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&AAbonne));
    AConnecteur->Activer(true);
  }
  template <class F>
  void Servir(F&& ATest) {
    while (!ATest())
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  }

  // Before the connectors, which hold them until they go.
  TAbonneMesure FEcho;
  TAbonneMesure FCompteur;
  IRef<IConnecteurServiceCommunication> FServeur;
  IRef<IConnecteurServiceCommunication> FClient;
};

// The raw echo, with the connectors' hops: a client thread and a server thread, each with its own
// context, hand every body they read to the main thread, which echoes it back (server side) or counts it
// (client side); the main thread's writes go to the threads' contexts. Bodies are moved, never copied.
template <class Protocole>
class TEchoAsio {
public:
  TEchoAsio(typename Protocole::endpoint APoint, std::size_t ATaille)
      : FAccepteur(FContexteServeur, APoint), FTaille(ATaille), FServeur(FContexteServeur), FClient(FContexteClient) {
    FAccepteur.async_accept(FServeur.Socket, [this](const boost::system::error_code& AErreur) {
      if constexpr (std::is_same_v<Protocole, boost::asio::ip::tcp>)
        if (!AErreur) FServeur.Socket.set_option(boost::asio::ip::tcp::no_delay(true));
      if (!AErreur) Lire(FServeur, [this](std::vector<char>&& ACorps) { Ecrire(FServeur, std::move(ACorps)); });
    });
    FClient.Socket.connect(FAccepteur.local_endpoint());
    if constexpr (std::is_same_v<Protocole, boost::asio::ip::tcp>)
      FClient.Socket.set_option(boost::asio::ip::tcp::no_delay(true));
    Lire(FClient, [this](std::vector<char>&&) { ++FRecus; });
    FThreadServeur = std::thread([this] { FContexteServeur.run(); });
    FThreadClient = std::thread([this] { FContexteClient.run(); });
  }
  ~TEchoAsio() {
    FTravailServeur.reset();
    FTravailClient.reset();
    FContexteServeur.stop();
    FContexteClient.stop();
    FThreadServeur.join();
    FThreadClient.join();
  }
  void Echanger(Integer ANombre, const std::vector<char>& ACorps) {
    const Integer Attendu = FRecus + ANombre;
    for (Integer I = 0; I < ANombre; ++I)
      Ecrire(FClient, std::vector<char>(ACorps));
    while (FRecus < Attendu) {
      std::vector<std::function<void()>> Rapports;
      {
        std::unique_lock Verrou(FVerrou);
        FCondition.wait(Verrou, [this] { return !FRapports.empty(); });
        Rapports.swap(FRapports);
      }
      for (const auto& Rapport : Rapports)
        Rapport();
    }
  }

private:
  struct TCote {
    explicit TCote(boost::asio::io_context& AContexte) : Contexte(AContexte), Socket(AContexte) {}
    boost::asio::io_context& Contexte;
    typename Protocole::socket Socket;
    std::deque<std::vector<char>> Ecritures;
  };

  // From an io thread: the main thread runs ARapport.
  void Rapporter(std::function<void()> ARapport) {
    bool EtaitVide = false;
    {
      const std::lock_guard Verrou(FVerrou);
      EtaitVide = FRapports.empty();
      FRapports.push_back(std::move(ARapport));
    }
    if (EtaitVide) FCondition.notify_one();
  }
  template <class F>
  void Lire(TCote& ACote, F ATraiter) {
    auto Corps = std::make_shared<std::vector<char>>(FTaille);
    boost::asio::async_read(ACote.Socket, boost::asio::buffer(*Corps),
                            [this, &ACote, Corps, ATraiter](const boost::system::error_code& AErreur, std::size_t) {
                              if (AErreur) return;
                              Rapporter([Corps, ATraiter]() mutable { ATraiter(std::move(*Corps)); });
                              Lire(ACote, ATraiter);
                            });
  }
  // From the main thread: the write joins its side's queue on that side's thread.
  void Ecrire(TCote& ACote, std::vector<char>&& ACorps) {
    boost::asio::post(ACote.Contexte, [this, &ACote, Corps = std::move(ACorps)]() mutable {
      ACote.Ecritures.push_back(std::move(Corps));
      if (ACote.Ecritures.size() == 1) DemarrerEcriture(ACote);
    });
  }
  void DemarrerEcriture(TCote& ACote) {
    boost::asio::async_write(ACote.Socket, boost::asio::buffer(ACote.Ecritures.front()),
                             [this, &ACote](const boost::system::error_code& AErreur, std::size_t) {
                               if (AErreur) return;
                               ACote.Ecritures.pop_front();
                               if (!ACote.Ecritures.empty()) DemarrerEcriture(ACote);
                             });
  }

  boost::asio::io_context FContexteServeur;
  boost::asio::io_context FContexteClient;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> FTravailServeur{
      FContexteServeur.get_executor()};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> FTravailClient{
      FContexteClient.get_executor()};
  typename Protocole::acceptor FAccepteur;
  std::size_t FTaille;
  TCote FServeur;
  TCote FClient;
  std::mutex FVerrou;
  std::condition_variable FCondition;
  std::vector<std::function<void()>> FRapports;
  Integer FRecus = 0;
  std::thread FThreadServeur;
  std::thread FThreadClient;
};

void Connecteurs(benchmark::State& AEtat, bool ATcp, Integer ANombre) {
  TEchoConnecteurs Echo(ATcp);
  const TBytes Corps(AEtat.range(0), 'c');
  for (auto _ : AEtat)
    Echo.Echanger(ANombre, Corps);
  AEtat.SetBytesProcessed(AEtat.iterations() * ANombre * AEtat.range(0));
}

template <class Protocole>
void Asio(benchmark::State& AEtat, typename Protocole::endpoint APoint, Integer ANombre) {
  TEchoAsio<Protocole> Echo(APoint, std::size_t(AEtat.range(0)));
  const std::vector<char> Corps(std::size_t(AEtat.range(0)), 'c');
  for (auto _ : AEtat)
    Echo.Echanger(ANombre, Corps);
  AEtat.SetBytesProcessed(AEtat.iterations() * ANombre * AEtat.range(0));
}

boost::asio::ip::tcp::endpoint PointTcp() { return {boost::asio::ip::make_address("127.0.0.1"), 0}; }
boost::asio::local::stream_protocol::endpoint PointLocal() {
  static const QTemporaryDir Dossier;
  return {(Dossier.path() + u"/echo"_s).toStdString()};
}

// The raw local echo binds a fresh file each time.
template <class F>
void SansFichier(F&& AMesure) {
  ::unlink(PointLocal().path().c_str());
  AMesure();
}

void BM_AllerRetour_Connecteurs_Tcp(benchmark::State& AEtat) { Connecteurs(AEtat, true, 1); }
void BM_AllerRetour_Connecteurs_Local(benchmark::State& AEtat) { Connecteurs(AEtat, false, 1); }
void BM_AllerRetour_Asio_Tcp(benchmark::State& AEtat) { Asio<boost::asio::ip::tcp>(AEtat, PointTcp(), 1); }
void BM_AllerRetour_Asio_Local(benchmark::State& AEtat) {
  SansFichier([&] { Asio<boost::asio::local::stream_protocol>(AEtat, PointLocal(), 1); });
}
void BM_Debit_Connecteurs_Tcp(benchmark::State& AEtat) { Connecteurs(AEtat, true, EnVol); }
void BM_Debit_Connecteurs_Local(benchmark::State& AEtat) { Connecteurs(AEtat, false, EnVol); }
void BM_Debit_Asio_Tcp(benchmark::State& AEtat) { Asio<boost::asio::ip::tcp>(AEtat, PointTcp(), EnVol); }
void BM_Debit_Asio_Local(benchmark::State& AEtat) {
  SansFichier([&] { Asio<boost::asio::local::stream_protocol>(AEtat, PointLocal(), EnVol); });
}

BENCHMARK(BM_AllerRetour_Connecteurs_Tcp)->Arg(64)->Arg(65536)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_AllerRetour_Asio_Tcp)->Arg(64)->Arg(65536)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_AllerRetour_Connecteurs_Local)->Arg(64)->Arg(65536)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_AllerRetour_Asio_Local)->Arg(64)->Arg(65536)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_Debit_Connecteurs_Tcp)->Arg(64)->Arg(65536)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_Debit_Asio_Tcp)->Arg(64)->Arg(65536)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_Debit_Connecteurs_Local)->Arg(64)->Arg(65536)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_Debit_Asio_Local)->Arg(64)->Arg(65536)->UseRealTime()->MinWarmUpTime(Echauffement);

void AfficherRatios(const TRapporteurRatios& ARapporteur) {
  std::printf("\nConnecteurs / Asio direct (temps écoulé)\n");
  for (const char* Mesure : {"AllerRetour", "Debit"})
    for (const char* Transport : {"Tcp", "Local"})
      for (const char* Taille : {"64", "65536"}) {
        const QString Suffixe = QStringLiteral("%1/%2/min_warmup_time:%3")
                                    .arg(QLatin1String(Transport), QLatin1String(Taille))
                                    .arg(Echauffement, 0, 'f', 3);
        const double Direct =
            ARapporteur.TempsReel(QStringLiteral("BM_%1_Asio_%2/real_time").arg(QLatin1String(Mesure), Suffixe));
        const double Connecteurs =
            ARapporteur.TempsReel(QStringLiteral("BM_%1_Connecteurs_%2/real_time").arg(QLatin1String(Mesure), Suffixe));
        if (Direct > 0)
          std::printf("  %-12s %-6s %6s octets  %.3f  (objectif <= %s)\n", Mesure, Transport, Taille,
                      Connecteurs / Direct, std::strcmp(Mesure, "Debit") == 0 ? "1.10" : "1.30");
      }
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir Runtime;
  qputenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit());
  DeclarerMetaInfosServicesCommunication();
  return ExecuterAvecRatios(argc, argv, AfficherRatios);
}
