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
#include "EchoAsio.h"
#include "RapporteurRatios.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Bodies sent before waiting in the throughput runs; the round-trip runs pass 1 instead.
constexpr int EnVol = 32;
// Seconds of warm-up before each run; it shows in the runs' names.
constexpr double Echauffement = 0.2;
// The server listens on this name and the client connects to it, so both must be given the same
// one.
const String NomTube = u"\\\\.\\pipe\\mesure\\transport"_s;

// One wait object shared by the connectors and by Echanger. It is created on first use, hence
// after main has prepared the environment, and the static reference keeps it until the process
// ends.
IAttente& AttenteMesure() {
  static const IRef<IAttente> Attente(new TAttenteApplicationConsole);
  return *Attente;
}

// Ends a wait once the count reaches FAttendu, or as soon as a stop is requested, in which case
// fewer bodies may have arrived.
class TConditionCompte final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionCompte, TObjetInterfacable);
  TConditionCompte(const Integer& ACompte, Integer AAttendu)
      : TImplemente(true), FCompte(ACompte), FAttendu(AAttendu) {}
  bool EstAtteinte(bool AArret, bool) override { return AArret || FCompte >= FAttendu; }

private:
  // A reference, not a copy: the condition has to see the count rise while the wait is running.
  // The counter must therefore outlive the condition.
  const Integer& FCompte;
  Integer FAttendu;
};

// Echoes every body back on its channel through Echo, or, without, counts the bodies received.
class TAbonneMesure final : public IAbonneCommunication {
public:
  virtual ~TAbonneMesure() = default;
  // Returns the object without counting a reference, which is consistent with the fixed counts
  // below.
  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    *AObjet = AIID == IAbonneCommunication::IID || AIID == IInterface::IID ? this : nullptr;
    return *AObjet ? S_OK : E_NOINTERFACE;
  }
  // The references are not counted, because the object is a member of TEchoConnecteurs and must
  // not be deleted by the last IRef released. Its owner has to keep it alive as long as a
  // connector refers to it.
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }
  void TraiterActivation() override {}
  void TraiterDesactivation() override {}
  // The constructor of TEchoConnecteurs waits for this value to change, and Echanger then sends on
  // the channel it names.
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

  // Not owned. Set on the server's subscriber, and left null on the client's, which just counts.
  IConnecteurServiceCommunication* Echo = nullptr;
  THandleCanal Canal = CanalAucun;
  // Never reset: Echanger works from the value it finds. A plain Integer is enough because the
  // reports run on the main thread, where Echanger reads it.
  Integer Recus = 0;
};

// A connected client and server pair. A body goes from FClient to FServeur, FEcho sends it back on
// the same channel, and FCompteur counts its return, which is what Echanger waits for.
class TEchoConnecteurs {
public:
  // Returns once the client's channel is open, so connecting is not part of the timed loop. The
  // server is activated before the client is created, so that it is already listening.
  explicit TEchoConnecteurs(bool ATcp) {
    const IRef<IAttente> Attente(&AttenteMesure());
    if (ATcp) {
      const IRef<TConnecteurServeurSocket> Ecoute =
          Creer<TConnecteurServeurSocket>(Attente, AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s), nullptr, 17);
      FServeur = Ecoute.Get();
      // Set before activation, so that the first body received already finds where to be echoed.
      FEcho.Echo = FServeur.Get();
      Activer(FServeur, FEcho);
      // The address is asked of the server after its activation, so the client gets the one really
      // being listened on. This is why Ecoute keeps the concrete type.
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
  // The client is deactivated before the server it is connected to; the members then go in reverse
  // order, connectors before subscribers.
  ~TEchoConnecteurs() {
    FClient->Activer(false);
    FServeur->Activer(false);
  }

  void Echanger(Integer ANombre, const TBytes& ACorps) {
    // An absolute target, read before the first send: with 64 bodies already received and ANombre
    // = 32, the wait ends at 96.
    const Integer Attendu = FCompteur.Recus + ANombre;
    for (Integer I = 0; I < ANombre; ++I) {
      // A fresh copy for each send, so ACorps is the same for the next one whatever the call does
      // with its argument.
      TBytes Corps = ACorps;
      FClient->EnvoyerDonnees(FCompteur.Canal, Corps, 0);
    }
    const IRef<IConditionFinDAttente> Condition = Creer<TConditionCompte>(FCompteur.Recus, Attendu);
    AttenteMesure().Attendre(Condition.Get(), 0);
  }

private:
  // Subscribes before activating; otherwise the opening of the channel could be reported before
  // anyone listens, and the constructor would keep waiting.
  static void Activer(const IRef<IConnecteurServiceCommunication>& AConnecteur, TAbonneMesure& AAbonne) {
    AConnecteur->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&AAbonne));
    AConnecteur->Activer(true);
  }
  template <class F>
  void Servir(F&& ATest) {
    // Runs the application's idle services on this thread, which lets the reports through, until
    // ATest holds. There is no time limit.
    while (!ATest())
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  }

  // Before the connectors, which hold them until they go.
  TAbonneMesure FEcho;
  TAbonneMesure FCompteur;
  IRef<IConnecteurServiceCommunication> FServeur;
  IRef<IConnecteurServiceCommunication> FClient;
};

// Builds the pair outside the loop and times the exchanges alone. range(0) is the body size given
// by Arg.
void Connecteurs(benchmark::State& AEtat, bool ATcp, Integer ANombre) {
  TEchoConnecteurs Echo(ATcp);
  const TBytes Corps(AEtat.range(0), 'c');
  for (auto _ : AEtat)
    Echo.Echanger(ANombre, Corps);
  // Counts each body once although it travels both ways: 32 bodies of 64 bytes make 2,048 bytes
  // per iteration.
  AEtat.SetBytesProcessed(AEtat.iterations() * ANombre * AEtat.range(0));
}

// The reference side, with the same body sizes, number of bodies and byte count as Connecteurs, so
// that the two times can be divided.
template <class Protocole>
void Asio(benchmark::State& AEtat, typename Protocole::endpoint APoint, Integer ANombre) {
  TEchoAsio<Protocole> Echo(APoint, std::size_t(AEtat.range(0)));
  const std::vector<char> Corps(std::size_t(AEtat.range(0)), 'c');
  for (auto _ : AEtat)
    Echo.Echanger(ANombre, Corps);
  AEtat.SetBytesProcessed(AEtat.iterations() * ANombre * AEtat.range(0));
}

// Port 0 lets the system choose a free port.
boost::asio::ip::tcp::endpoint PointTcp() { return {boost::asio::ip::make_address("127.0.0.1"), 0}; }
boost::asio::local::stream_protocol::endpoint PointLocal() {
  // Static, so each call gives the same path, and the directory is removed when the process ends.
  static const QTemporaryDir Dossier;
  return {(Dossier.path() + u"/echo"_s).toStdString()};
}

// The raw local echo binds a fresh file each time.
template <class F>
void SansFichier(F&& AMesure) {
  ::unlink(PointLocal().path().c_str());
  // Binding a local socket fails if its file exists, and the library may call a benchmark function
  // several times, for the warm-up and to settle the number of iterations.
  AMesure();
}

// AfficherRatios rebuilds these names from their parts (BM_, measure, side, transport), so a
// function renamed here must be renamed there too.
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

// Real time is used because much of the work is done by the communication threads, which the main
// thread's CPU time leaves out. Each connector run is followed by its Asio counterpart, so the two
// are measured close together.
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
        // Must match the library's own naming, which writes the warm-up with three decimals:
        // "Tcp/64/min_warmup_time:0.200", followed by "/real_time" below.
        const QString Suffixe = QStringLiteral("%1/%2/min_warmup_time:%3")
                                    .arg(QLatin1String(Transport), QLatin1String(Taille))
                                    .arg(Echauffement, 0, 'f', 3);
        const double Direct =
            ARapporteur.TempsReel(QStringLiteral("BM_%1_Asio_%2/real_time").arg(QLatin1String(Mesure), Suffixe));
        const double Connecteurs =
            ARapporteur.TempsReel(QStringLiteral("BM_%1_Connecteurs_%2/real_time").arg(QLatin1String(Mesure), Suffixe));
        // Zero means the Asio run was filtered out, so there is nothing to divide by. The
        // objective shown is 1.10 for throughput and 1.30 for round trips.
        if (Direct > 0)
          std::printf("  %-12s %-6s %6s octets  %.3f  (objectif <= %s)\n", Mesure, Transport, Taille,
                      Connecteurs / Direct, std::strcmp(Mesure, "Debit") == 0 ? "1.10" : "1.30");
      }
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir Runtime;
  // Set before any connector is created, so that code reading this variable finds a directory
  // private to the run, deleted when main returns.
  qputenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit());
  DeclarerMetaInfosServicesCommunication();
  return ExecuterAvecRatios(argc, argv, AfficherRatios);
}
