// GETs of a 1 KB body from the local test server over one kept-alive connection: the requests of the HTTP
// engine (a request object per GET, waited for through a blocking wait) against libcurl's easy interface
// reusing one handle, in the same run and against the same server. The two run in turn, a short series of
// GETs each, pair after pair, each side keeping its connection from one series to the next; the figure is the
// median of the pairs' ratios: a change of the machine's load touches both sides of a pair alike.

#include "http/client/ClientHttp.h"
#include "noyau/threads/AttenteBloquante.h"
#include "plateforme/Possession.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int NombreRequetes = 100;
constexpr int NombrePaires = 201;

// Both clients, made once the server listens.
struct TClients {
  explicit TClients(quint16 APort)
      : Easy(curl_easy_init()),
        Url("http://127.0.0.1:" + QByteArray::number(APort) + "/taille/1024"),
        Attente(new TAttenteBloquante),
        Session(new TSessionClientsHttp(
            TypeInfoCreationSessionClientsHttp{u"Norvik bench"_s, {WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}}})),
        Client(new TClientHttp(Session.Get(), u"127.0.0.1"_s, APort)) {
    curl_easy_setopt(Easy, CURLOPT_URL, Url.constData());
    curl_easy_setopt(Easy, CURLOPT_PROXY, "");
    curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &Corps);
    curl_easy_setopt(
        Easy, CURLOPT_WRITEFUNCTION, +[](char* AOctets, size_t ATaille, size_t ANombre, void* ACorps) {
          static_cast<QByteArray*>(ACorps)->append(AOctets, static_cast<qsizetype>(ATaille * ANombre));
          return ATaille * ANombre;
        });
  }
  ~TClients() { curl_easy_cleanup(Easy); }
  TClients(const TClients&) = delete;
  TClients& operator=(const TClients&) = delete;

  CURL* Easy;
  QByteArray Url;
  QByteArray Corps;
  const IRef<IAttente> Attente;
  const TPossede<TSessionClientsHttp> Session;
  // Freed before the session that it names.
  const TPossede<TClientHttp> Client;
};

std::unique_ptr<TClients> Clients;

void BM_Http_Curl(benchmark::State& AEtat) {
  for (auto _ : AEtat)
    for (int I = 0; I < NombreRequetes; ++I) {
      Clients->Corps.clear();
      if (curl_easy_perform(Clients->Easy) != CURLE_OK || Clients->Corps.size() != 1024)
        AEtat.SkipWithError("échec de curl");
    }
}

void BM_Http_RequeteHttp(benchmark::State& AEtat) {
  for (auto _ : AEtat)
    for (int I = 0; I < NombreRequetes; ++I) {
      const TPossede<TRequeteHttp> Requete(new TRequeteHttp(Clients->Client.Get(), Clients->Attente.Get(), u"GET"_s,
                                                            u"/taille/1024"_s, false, false, u"HTTP/1.1"_s));
      Requete->Executer({}, {}, true);
      if (Requete->GetReponse().size() != 1024) AEtat.SkipWithError("échec de la requête");
    }
}

class TRapporteur final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& LRun : ARuns)
      if (LRun.run_type == Run::RT_Iteration && !LRun.error_occurred)
        FTemps[LRun.run_name.function_name].push_back(LRun.GetAdjustedRealTime());
  }

  void AfficherRapport() const {
    const auto LCurl = FTemps.find("BM_Http_Curl");
    const auto LRequete = FTemps.find("BM_Http_RequeteHttp");
    if (LCurl == FTemps.end() || LRequete == FTemps.end()) return;
    const std::vector<double>& Curl = LCurl->second;
    const std::vector<double>& Requete = LRequete->second;
    std::vector<double> Ratios;
    for (std::size_t I = 0; I < std::min(Curl.size(), Requete.size()); ++I)
      Ratios.push_back(Requete[I] / Curl[I]);
    if (Ratios.empty()) return;
    std::printf(
        "\nTRequeteHttp / curl easy, GET de 1 Ko sur une connexion gardée, médiane des rapports de %zu paires de "
        "%d GET (objectif <= 1.10) : %.3f\n  (médianes des temps : curl %.2f ms, TRequeteHttp %.2f ms ; quartiles "
        "des rapports %.3f à %.3f)\n",
        Ratios.size(), NombreRequetes, Quantile(Ratios, 0.5), Quantile(Curl, 0.5), Quantile(Requete, 0.5),
        Quantile(Ratios, 0.25), Quantile(Ratios, 0.75));
  }

private:
  static double Quantile(std::vector<double> AValeurs, double AQuantile) {
    std::sort(AValeurs.begin(), AValeurs.end());
    return AValeurs[static_cast<std::size_t>(AQuantile * static_cast<double>(AValeurs.size() - 1) + 0.5)];
  }

  std::map<std::string, std::vector<double>> FTemps;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  QProcess Serveur;
  Serveur.start(QStandardPaths::findExecutable(QStringLiteral("python3")), {QStringLiteral(SERVEUR_HTTP_ESSAI)});
  if (!Serveur.waitForReadyRead(10000)) {
    std::fprintf(stderr, "Le serveur HTTP local n'a pas démarré.\n");
    return 1;
  }
  Clients = std::make_unique<TClients>(static_cast<quint16>(Serveur.readLine().trimmed().toUInt()));
  for (int I = 0; I < NombrePaires; ++I)
    for (const auto& [Nom, Fonction] :
         {std::pair{"BM_Http_Curl", &BM_Http_Curl}, {"BM_Http_RequeteHttp", &BM_Http_RequeteHttp}})
      benchmark::RegisterBenchmark(Nom, Fonction)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  TRapporteur Rapporteur;
  benchmark::RunSpecifiedBenchmarks(&Rapporteur);
  Rapporteur.AfficherRapport();
  benchmark::Shutdown();
  Clients.reset();
  Serveur.kill();
  Serveur.waitForFinished();
  return 0;
}
