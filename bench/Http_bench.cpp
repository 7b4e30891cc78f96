// 1000 GETs of a 1 KB body from the local test server over one kept-alive connection: the requests of the
// HTTP engine (a request object per GET, the transfer on the session's worker thread) against libcurl's easy
// interface reusing one handle, in the same run and against the same server.

#include "http/client/ClientHttp.h"
#include "noyau/threads/AttenteBloquante.h"
#include "plateforme/Possession.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

constexpr int NombreRequetes = 1000;
quint16 PortServeur = 0;

void BM_Http_Curl(benchmark::State& AEtat) {
  CURL* Easy = curl_easy_init();
  const QByteArray Url = "http://127.0.0.1:" + QByteArray::number(PortServeur) + "/taille/1024";
  curl_easy_setopt(Easy, CURLOPT_URL, Url.constData());
  curl_easy_setopt(Easy, CURLOPT_PROXY, "");
  QByteArray Corps;
  curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &Corps);
  curl_easy_setopt(
      Easy, CURLOPT_WRITEFUNCTION, +[](char* AOctets, size_t ATaille, size_t ANombre, void* ACorps) {
        static_cast<QByteArray*>(ACorps)->append(AOctets, static_cast<qsizetype>(ATaille * ANombre));
        return ATaille * ANombre;
      });
  for (auto _ : AEtat)
    for (int I = 0; I < NombreRequetes; ++I) {
      Corps.clear();
      if (curl_easy_perform(Easy) != CURLE_OK || Corps.size() != 1024) AEtat.SkipWithError("échec de curl");
    }
  curl_easy_cleanup(Easy);
}

void BM_Http_RequeteHttp(benchmark::State& AEtat) {
  const IRef<IAttente> Attente(new TAttenteBloquante);
  const TPossede<TSessionClientsHttp> Session(new TSessionClientsHttp(
      TypeInfoCreationSessionClientsHttp{u"Norvik bench"_s, {WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}}}));
  const TPossede<TClientHttp> Client(new TClientHttp(Session.Get(), u"127.0.0.1"_s, PortServeur));
  for (auto _ : AEtat)
    for (int I = 0; I < NombreRequetes; ++I) {
      const TPossede<TRequeteHttp> Requete(
          new TRequeteHttp(Client.Get(), Attente.Get(), u"GET"_s, u"/taille/1024"_s, false, false, u"HTTP/1.1"_s));
      Requete->Executer({}, {}, true);
      if (Requete->GetReponse().size() != 1024) AEtat.SkipWithError("échec de la requête");
    }
}

// Medians of several runs, the machine's load varying between them.
BENCHMARK(BM_Http_Curl)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
BENCHMARK(BM_Http_RequeteHttp)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

class TRapporteur final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& LRun : ARuns)
      if (LRun.run_type == Run::RT_Aggregate && LRun.aggregate_name == "median")
        FTemps[QString::fromStdString(LRun.run_name.function_name)] = LRun.GetAdjustedRealTime();
  }

  void AfficherRapport() const {
    const double Curl = FTemps.value(QStringLiteral("BM_Http_Curl"));
    const double Requete = FTemps.value(QStringLiteral("BM_Http_RequeteHttp"));
    if (Curl > 0)
      std::printf("\nTRequeteHttp / curl easy, 1000 GET de 1 Ko, médianes (objectif <= 1.20) : %.3f\n", Requete / Curl);
  }

private:
  QMap<QString, double> FTemps;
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
  PortServeur = static_cast<quint16>(Serveur.readLine().trimmed().toUInt());
  TRapporteur Rapporteur;
  benchmark::RunSpecifiedBenchmarks(&Rapporteur);
  Rapporteur.AfficherRapport();
  benchmark::Shutdown();
  Serveur.kill();
  Serveur.waitForFinished();
  return 0;
}
