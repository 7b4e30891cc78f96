// Remote calls end to end: a call with a 100-byte argument, answered with the same bytes, from a console-side
// interlocutor to a serving interlocutor in another process (this program started again with --servir), over
// loopback TCP, compressed and enciphered with a channel secret; against the raw Asio echo of the same 100
// bytes with the same threads and hops (EchoAsio.h). Round trip: one call at a time through the service's
// proxy; throughput: 16 calls in flight, marshalled as the proxy does and answered through the response
// manager. The serving interlocutor lives in a process of its own because the application services and the
// interlocutor layer belong to one thread of a process. Each run also counts the CPU time of a call over all
// the threads of both processes (of the one process for the echo), and the round trips are measured again
// while every processor this program may use is kept busy by spinning threads that the run starts and stops:
// the same number for the call and for the echo. The loaded runs are repeated, the repetitions of both
// interleaved in a random order, and the ratio is printed as the median of the pairs with its spread, since
// one loaded run alone swings with the scheduler.

#include "application/AttentesApplication.h"
#include "communication/DeclarationsMetaInfos.h"
#include "communication/connecteurs/ConnecteurClientSocket.h"
#include "communication/connecteurs/ConnecteurServeurSocket.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "objets/invocation/AppelInvocable.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "EchoAsio.h"
#include "RapporteurRatios.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr Integer EnVol = 16;
constexpr Integer TailleArgument = 100;
// Seconds of warm-up before each run; it shows in the runs' names.
constexpr double Echauffement = 0.2;
constexpr Cardinal TypeClientConsole = 128;
const TBytes SecretCanal = "secret du canal de mesure";

// Preparer stands for the login: it travels under the initial cipher and installs the channel secret on the
// server's side; Renvoyer, compressed, then travels under the channel cipher.
NORVIK_INTERFACE_INVOCABLE(IServiceMesure, "{5B0E8C3A-71D2-4F69-9A4B-2C8D6E1F3A57}",
                           (void, Preparer, , 0x100)  //
                           (TBytes, Renvoyer, (const TBytes&, ADonnees), 0x400));

class TServiceMesure final : public TImplemente<TObjetInterfacable, IServiceMesure> {
  NORVIK_CLASSE(TServiceMesure, TObjetInterfacable);
  explicit TServiceMesure(TInterlocuteur& AServeur) : TImplemente(true), FServeur(AServeur) {}
  void Preparer() override {
    for (const IRef<IInterlocuteur>& Image : FServeur.GetInterlocuteursLocaux())
      DefinirSecretCanalVersOuErreur(Image, SecretCanal);
  }
  TBytes Renvoyer(const TBytes& ADonnees) override { return ADonnees; }

private:
  TInterlocuteur& FServeur;
};

// Met once ATest holds, or after ADelai ms.
class TConditionMesure final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionMesure, TObjetInterfacable);
  TConditionMesure(std::function<bool()> ATest, Int64 ADelai)
      : TImplemente(true), FTest(std::move(ATest)), FDelai(Creer<TConditionAttenteDelai>(ADelai)) {}
  bool EstAtteinte(bool AArret, bool AInactif) override {
    return AArret || FTest() || FDelai->EstAtteinte(AArret, AInactif);
  }

private:
  std::function<bool()> FTest;
  IRef<IConditionFinDAttente> FDelai;
};

IRef<IAttente> AttenteMesure() {
  static const IRef<IAttente> Attente(new TAttenteApplicationConsole);
  return Attente;
}

// Serves the idle services until ATest holds; false after ADelai ms.
bool Servir(const std::function<bool()>& ATest, Int64 ADelai) {
  const IRef<IConditionFinDAttente> Condition = Creer<TConditionMesure>(ATest, ADelai);
  AttenteMesure()->Attendre(Condition.Get(), 100);
  return ATest();
}

// The serving process: listens on a free loopback port, writes it on its output, and serves until its input
// ends.
int ServirMesure() {
  const IRef<TConnecteurServeurSocket> Ecoute = Creer<TConnecteurServeurSocket>(
      AttenteMesure(), AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s),
      Creer<TFabriqueInvocateursInterlocuteurs>(32, AttenteMesure(), nullptr), CodeProtocoleLots);
  const IRef<TInterlocuteurServiceCommunication> Serveur =
      Creer<TInterlocuteurServiceCommunication>(1, Ecoute, nullptr, false);
  const IRef<TServiceMesure> Service = Creer<TServiceMesure>(*Serveur);
  const auto Proxy = Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(IServiceMesure::IID).Description,
                                                            TypeClientConsole, false, nullptr);
  Proxy->SetService(Service->CommeInterface());
  Serveur->GetListeProxies().AjouterProxy(Proxy);
  Serveur->ActiverConnecteur(true);
  std::printf("%u\n", unsigned(GetPortAdresseIPv4(Ecoute->AdresseEcoute())));
  std::fflush(stdout);
  // The end of the input is watched from a thread of its own, which wakes the wait: polling it at each
  // check would cost the serving thread two system calls per call served.
  std::atomic<bool> EntreeFinie{false};
  std::thread Veilleur([&EntreeFinie] {
    char Octet = 0;
    ssize_t Lus = 0;
    while ((Lus = read(STDIN_FILENO, &Octet, 1)) > 0 || (Lus < 0 && errno == EINTR)) {
    }
    EntreeFinie = true;
    AttenteMesure()->Reveiller(nullptr);
  });
  while (!Servir([&EntreeFinie] { return EntreeFinie.load(); }, 60000)) {
  }
  Veilleur.join();
  Serveur->Fermer();
  return 0;
}

// The console's side: its interlocutor, connected to the serving process, the server's image with its
// proxies loaded and the channel secret installed on both sides.
class TConsoleMesure {
public:
  TConsoleMesure() {
    FProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcessus.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--servir")});
    if (!FProcessus.waitForReadyRead(10000)) throw Exception(u"Le processus serveur n'a pas démarré."_s);
    TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
    SetPortAdresseIPv4(Adresse, Word(FProcessus.readLine().trimmed().toUInt()));
    const IRef<IConnecteurSockets> Connexion = Creer<TConnecteurClientSocket>(
        AttenteMesure(), Adresse,
        Creer<TFabriqueInvocateursInterlocuteurs>(TypeClientConsole, AttenteMesure(), nullptr), CodeProtocoleLots);
    FConsole = Creer<TInterlocuteurServiceCommunication>(1024, Connexion, nullptr, false);
    FConsole->ActiverConnecteur(true);
    if (!Servir([this] { return !FConsole->GetInterlocuteursLocaux().isEmpty(); }, 10000))
      throw Exception(u"Le serveur ne s'est pas déclaré."_s);
    FImage = FConsole->GetInterlocuteursLocaux().first();
    FImage->ChargerProxies(nullptr);
    FService = FImage->GetListeProxies().GetService<IServiceMesure>();
    FService->Preparer();
    DefinirSecretCanalVersOuErreur(FImage, SecretCanal);
  }
  ~TConsoleMesure() {
    FService = nullptr;
    FImage = nullptr;
    FConsole->Fermer();
    FProcessus.closeWriteChannel();
    if (!FProcessus.waitForFinished(5000)) FProcessus.kill();
  }

  IServiceMesure& Service() { return *FService; }
  IInterlocuteur& Image() { return *FImage; }
  qint64 PidServeur() const { return FProcessus.processId(); }

private:
  QProcess FProcessus;
  IRef<TInterlocuteurServiceCommunication> FConsole;
  IRef<IInterlocuteur> FImage;
  IRef<IServiceMesure> FService;
};

// ANombre calls sent at once, each read back when its response comes, as the proxy and the service invoker
// do for one call, without waiting between two.
class TAppelsEnVol {
public:
  explicit TAppelsEnVol(IInterlocuteur& AImage)
      : FImage(AImage),
        FMethode(*ServiceInvocable(IServiceMesure::IID).Description->GetMethode(4)),
        FAutorisations(ServiceInvocable(IServiceMesure::IID).Description->GetAutorisationsSpeciales() |
                       FMethode.AutorisationsSpeciales) {}

  void Echanger(const TBytes& AArgument) {
    const IRef<IContexteSerialisation> Contexte = FImage.GetContexteSerialisation();
    const IRef<IGestionnaireReponsesServicesInvocables> Reponses = FImage.GetGestionnaireReponses();
    Integer Recues = 0;
    for (TAppel& Appel : FAppels) {
      Appel.Argument = AArgument;
      TAppelClient Client(FMethode, Appel.Trame);
      const Integer Numero = Reponses->Abonner(Creer<TAbonneAppel>(*this, Appel, Recues));
      FImage.EnvoyerRequete(FImage.GetIdentifiant(), FImage.GetIdOrig(), Numero, FAutorisations, IServiceMesure::IID, 4,
                            Client.Requete(Contexte, &TFSTout::Classe), FImage.GetDonneesAnnexes(FAutorisations));
    }
    if (!Servir([&] { return Recues == EnVol; }, 10000)) throw Exception(u"Des réponses manquent."_s);
  }

private:
  struct TAppel {
    TBytes Resultat;
    TBytes Argument;
    std::array<void*, 2> Adresses{&Resultat, &Argument};
    TTrameAppel Trame{Adresses};
  };

  class TAbonneAppel final : public TImplemente<TObjetInterfacable, IAbonneReponseServiceInvocable> {
    NORVIK_CLASSE(TAbonneAppel, TObjetInterfacable);
    TAbonneAppel(TAppelsEnVol& AAppels, TAppel& AAppel, Integer& ARecues)
        : TImplemente(true), FAppels(AAppels), FAppel(AAppel), FRecues(ARecues) {}
    void SurReponse(Integer, const IRef<IContexteSerialisation>& AContexte, const TBytes& AOctets, Integer) override {
      TAppelClient(FAppels.FMethode, FAppel.Trame).LireReponse(AOctets, AContexte, &TFSTout::Classe);
      ++FRecues;
    }
    // A failed call counts, so that the run ends; the failure is shown.
    void SurException(std::unique_ptr<Exception> AException) override {
      std::fprintf(stderr, "%s\n", qPrintable(AException->Message()));
      ++FRecues;
    }
    void SurFin(bool AInterrompu, const String& AMessage) override {
      if (AInterrompu) std::fprintf(stderr, "%s\n", qPrintable(AMessage));
    }

  private:
    TAppelsEnVol& FAppels;
    TAppel& FAppel;
    Integer& FRecues;
  };

  IInterlocuteur& FImage;
  const TInfoMethodeServiceInvocable& FMethode;
  Integer FAutorisations;
  std::array<TAppel, EnVol> FAppels;
};

const TBytes& Argument() {
  static const TBytes LArgument = [] {
    TBytes Octets(TailleArgument, '\0');
    for (Integer I = 0; I < TailleArgument; ++I)
      Octets[I] = char('a' + I % 26);
    return Octets;
  }();
  return LArgument;
}

// CPU seconds used so far by every thread of this process, those ended included.
double SecondesCpu() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return double(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
         double(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6;
}

// The same for another process, from its threads' run times (in ns): its clock ticks would be too coarse.
double SecondesCpu(qint64 APid) {
  double Total = 0;
  const QDir Taches(QStringLiteral("/proc/%1/task").arg(APid));
  for (const QString& Tache : Taches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile Fichier(Taches.filePath(Tache) + u"/schedstat"_s);
    if (Fichier.open(QIODevice::ReadOnly)) Total += Fichier.readAll().split(' ').value(0).toDouble() * 1e-9;
  }
  return Total;
}

constexpr int RepetitionsChargees = 9;

// The processors this program may run on, which may be fewer than the machine's.
int ProcesseursUtilisables() {
  cpu_set_t Ensemble;
  CPU_ZERO(&Ensemble);
  if (sched_getaffinity(0, sizeof Ensemble, &Ensemble) != 0)
    return int(std::max(1u, std::thread::hardware_concurrency()));
  return std::max(1, CPU_COUNT(&Ensemble));
}

// Keeps every usable processor busy for its lifetime, at the priority of the runs.
class TChargeFond {
public:
  TChargeFond() {
    for (int I = 0; I < ProcesseursUtilisables(); ++I)
      FThreads.emplace_back([this] {
        while (!FFin.load(std::memory_order_relaxed)) {
        }
      });
  }
  ~TChargeFond() {
    FFin = true;
    for (std::thread& Thread : FThreads)
      Thread.join();
  }

private:
  std::atomic<bool> FFin{false};
  std::vector<std::thread> FThreads;
};

// Runs the loop of AEtat through AIteration, and, without background load, counts the CPU time of one call
// (AAppels per iteration) in both processes, APid being the other one or 0.
template <class F>
void Mesurer(benchmark::State& AEtat, Integer AAppels, qint64 APid, bool ACharge, F&& AIteration) {
  const std::unique_ptr<TChargeFond> Charge(ACharge ? new TChargeFond : nullptr);
  const double Debut = SecondesCpu() + (APid ? SecondesCpu(APid) : 0);
  for (auto _ : AEtat)
    AIteration();
  const double Fin = SecondesCpu() + (APid ? SecondesCpu(APid) : 0);
  AEtat.SetItemsProcessed(AEtat.iterations() * AAppels);
  if (!ACharge && AEtat.iterations() > 0)
    AEtat.counters["us_cpu_appel"] = (Fin - Debut) * 1e6 / double(AEtat.iterations() * AAppels);
}

void AllerRetourAppel(benchmark::State& AEtat, bool ACharge) {
  TConsoleMesure Console;
  Mesurer(AEtat, 1, Console.PidServeur(), ACharge,
          [&] { benchmark::DoNotOptimize(Console.Service().Renvoyer(Argument())); });
}

void BM_EnVol_Appel(benchmark::State& AEtat) {
  TConsoleMesure Console;
  TAppelsEnVol Appels(Console.Image());
  Mesurer(AEtat, EnVol, Console.PidServeur(), false, [&] { Appels.Echanger(Argument()); });
}

void Asio(benchmark::State& AEtat, Integer ANombre, bool ACharge) {
  TEchoAsio<boost::asio::ip::tcp> Echo({boost::asio::ip::make_address("127.0.0.1"), 0}, std::size_t(TailleArgument));
  const std::vector<char> Corps(Argument().cbegin(), Argument().cend());
  Mesurer(AEtat, ANombre, 0, ACharge, [&] { Echo.Echanger(ANombre, Corps); });
}

void BM_AllerRetour_Appel(benchmark::State& AEtat) { AllerRetourAppel(AEtat, false); }
void BM_AllerRetour_Asio(benchmark::State& AEtat) { Asio(AEtat, 1, false); }
void BM_EnVol_Asio(benchmark::State& AEtat) { Asio(AEtat, EnVol, false); }
void BM_AllerRetourCharge_Appel(benchmark::State& AEtat) { AllerRetourAppel(AEtat, true); }
void BM_AllerRetourCharge_Asio(benchmark::State& AEtat) { Asio(AEtat, 1, true); }

BENCHMARK(BM_AllerRetour_Appel)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_AllerRetour_Asio)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_EnVol_Appel)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_EnVol_Asio)->UseRealTime()->MinWarmUpTime(Echauffement);
BENCHMARK(BM_AllerRetourCharge_Appel)
    ->UseRealTime()
    ->MinWarmUpTime(Echauffement)
    ->Repetitions(RepetitionsChargees)
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_AllerRetourCharge_Asio)
    ->UseRealTime()
    ->MinWarmUpTime(Echauffement)
    ->Repetitions(RepetitionsChargees)
    ->ReportAggregatesOnly(false);

// The median of the ratios of the loaded repetitions taken pair by pair, with the lowest and the highest.
void AfficherRatioCharge(const QList<double>& AAppels, const QList<double>& AEchos) {
  std::vector<double> Ratios;
  for (qsizetype I = 0; I < std::min(AAppels.size(), AEchos.size()); ++I)
    if (AAppels[I] > 0 && AEchos[I] > 0) Ratios.push_back(AAppels[I] / AEchos[I]);
  if (Ratios.empty()) return;
  std::sort(Ratios.begin(), Ratios.end());
  const std::size_t Milieu = Ratios.size() / 2;
  const double Mediane = Ratios.size() % 2 ? Ratios[Milieu] : (Ratios[Milieu - 1] + Ratios[Milieu]) / 2;
  std::printf("  %-36s %.3f  (objectif <= 2.00 ; de %.3f à %.3f sur %zu paires, %d threads de charge)\n",
              "aller-retour, tous les cœurs chargés", Mediane, Ratios.front(), Ratios.back(), Ratios.size(),
              ProcesseursUtilisables());
}

void AfficherRatios(const TRapporteurRatios& ARapporteur) {
  const QString Suffixe = QStringLiteral("/min_warmup_time:%1/real_time").arg(Echauffement, 0, 'f', 3);
  const auto Temps = [&](const char* ANom) { return ARapporteur.TempsReel(QLatin1String(ANom) + Suffixe); };
  const auto Cpu = [&](const char* ANom) {
    return ARapporteur.Compteur(QLatin1String(ANom) + Suffixe, QStringLiteral("us_cpu_appel"));
  };
  std::printf("\nAppel de %d octets / écho Asio direct\n", TailleArgument);
  const auto Ratio = [](const char* ALibelle, double AAppel, double AAsio, const char* AObjectif) {
    if (AAppel > 0 && AAsio > 0) std::printf("  %-34s %.3f  (objectif %s)\n", ALibelle, AAppel / AAsio, AObjectif);
  };
  Ratio("aller-retour", Temps("BM_AllerRetour_Appel"), Temps("BM_AllerRetour_Asio"), "<= 1.30");
  const QString SuffixeCharge =
      QStringLiteral("/min_warmup_time:%1/repeats:%2/real_time").arg(Echauffement, 0, 'f', 3).arg(RepetitionsChargees);
  AfficherRatioCharge(ARapporteur.TempsReelsRepetitions(u"BM_AllerRetourCharge_Appel"_s + SuffixeCharge),
                      ARapporteur.TempsReelsRepetitions(u"BM_AllerRetourCharge_Asio"_s + SuffixeCharge));
  const double CpuAppel = Cpu("BM_AllerRetour_Appel");
  const double CpuAsio = Cpu("BM_AllerRetour_Asio");
  if (CpuAppel > 0 && CpuAsio > 0)
    std::printf("  temps CPU d'un aller-retour          %.3f  (objectif <= 2.00 ; %.1f µs contre %.1f µs)\n",
                CpuAppel / CpuAsio, CpuAppel, CpuAsio);
  const double CpuEnVolAppel = Cpu("BM_EnVol_Appel");
  const double CpuEnVolAsio = Cpu("BM_EnVol_Asio");
  if (CpuEnVolAppel > 0 && CpuEnVolAsio > 0)
    std::printf("  temps CPU d'un appel, %d en vol      %.3f  (%.1f µs contre %.1f µs)\n", EnVol,
                CpuEnVolAppel / CpuEnVolAsio, CpuEnVolAppel, CpuEnVolAsio);
  const double EnVolAppel = Temps("BM_EnVol_Appel");
  const double EnVolAsio = Temps("BM_EnVol_Asio");
  // The times are in nanoseconds per iteration of EnVol calls.
  if (EnVolAppel > 0 && EnVolAsio > 0)
    std::printf("  débit, %d en vol                     %.3f  (objectif >= 0.50 ; %.0f appels/s contre %.0f échos/s)\n",
                EnVol, EnVolAsio / EnVolAppel, EnVol * 1e9 / EnVolAppel, EnVol * 1e9 / EnVolAsio);
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir Runtime;
  qputenv("XDG_RUNTIME_DIR", Runtime.path().toLocal8Bit());
  DeclarerMetaInfosCommunication();
  DeclarerServiceInvocable<IServiceMesure>();
  if (argc > 1 && std::strcmp(argv[1], "--servir") == 0) return ServirMesure();
  // The loaded repetitions of the call and of the echo take turns, so that both meet the same moments of the
  // machine; a flag given on the command line comes after this one and wins.
  std::vector<char*> Arguments(argv, argv + argc);
  static char Entrelacer[] = "--benchmark_enable_random_interleaving=true";
  Arguments.insert(Arguments.begin() + 1, Entrelacer);
  int Nombre = int(Arguments.size());
  return ExecuterAvecRatios(Nombre, Arguments.data(), AfficherRatios);
}
