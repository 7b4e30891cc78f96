// A 100 MB file sent as a support-request attachment by TGestionContactAssistance (ranges of 262,144 bytes) to
// the local stand-in of the contact service over HTTPS, against libcurl's easy interface uploading the same file
// to the same server in one PUT, and in the same ranges over one handle, in the same run (objectives: within
// 1.3 times curl's ranges, 2.5 times its single PUT). The attachment is read range by range: the peak of
// resident memory grows by a few ranges, not by the file.
//
// Runs in a private environment (configuration, machine hive, runtime folder) so that the certificate it
// trusts and the access key it writes stay there.

#include "http/assistance/GestionContactAssistance.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/threads/AttenteBloquante.h"
#include "plateforme/Possession.h"
#include "plateforme/Registre.h"
#include "securite/certificats/Certificat.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include "RapporteurRatios.h"

#include <curl/curl.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <optional>

#include <sys/resource.h>

namespace {

constexpr Int64 TailleFichier = 100 * 1000 * 1000;
const String CleApi = String(u"0123456789ABCDEF"_s).repeated(7) + u"0123"_s;
const QByteArray SecretJeton = QByteArrayLiteral("00ff5a3c0d0a");

struct TContexteBanc {
  QTemporaryDir Dossier;
  String Fichier;
  String Certificat;
  quint16 Port = 0;
  QByteArray Base() const { return "https://localhost:" + QByteArray::number(Port) + "/assistance/v1/banc/"; }
};
TContexteBanc* Contexte = nullptr;

long PicMemoireKo() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return Usage.ru_maxrss;
}
long PicAvantEnvoi = 0;
long PicApresEnvoi = 0;

void BM_ContactAssistance(benchmark::State& AEtat) {
  const IRef<TSessionsClientsHttp> Sessions =
      Creer<TSessionsClientsHttp>(Contexte->Dossier.filePath(u"sessions"_s) + u"/"_s, u"Norvik banc/1.0"_s);
  const IRef<IAttente> Attente{new TAttenteBloquante};
  const TPossede<TGestionContactAssistance> Gestion(
      new TGestionContactAssistance(Sessions, Attente, QString::fromLatin1(Contexte->Base())));
  if (PicAvantEnvoi == 0) PicAvantEnvoi = PicMemoireKo();
  for (auto _ : AEtat) {
    const TPossede<TMailAssistance> Mail(new TMailAssistance);
    Mail->SetExpediteur(u"alice@exemple.fr"_s);
    Mail->SetDestinataire(u"support@norvik.fr"_s);
    Mail->SetSujet(u"Banc"_s);
    Mail->SetDescription(u"<html>Banc</html>"_s);
    Mail->AjouterFichier(Contexte->Fichier);
    const IRef<IResultat> Resultat = Gestion->EnvoyerAttente(*Mail);
    if (Resultat->EstErreur()) AEtat.SkipWithError(Resultat->GetMessage().toStdString().c_str());
  }
  PicApresEnvoi = std::max(PicApresEnvoi, PicMemoireKo());
}

// One curl handle reading the file from AFichier at its current offset.
struct TEnvoiCurl {
  CURL* Easy = curl_easy_init();
  std::FILE* Fichier = std::fopen(Contexte->Fichier.toLocal8Bit().constData(), "rb");
  curl_slist* Entetes = nullptr;

  TEnvoiCurl() {
    curl_easy_setopt(Easy, CURLOPT_PROXY, "");
    curl_easy_setopt(Easy, CURLOPT_CAINFO, Contexte->Certificat.toLocal8Bit().constData());
    curl_easy_setopt(Easy, CURLOPT_UPLOAD, 1L);
    // curl's own reading function is fread on this file.
    curl_easy_setopt(Easy, CURLOPT_READDATA, Fichier);
    curl_easy_setopt(
        Easy, CURLOPT_WRITEFUNCTION, +[](char*, size_t ATaille, size_t ANombre, void*) { return ATaille * ANombre; });
    // The cookie engine on, with no file: the service's Set-Cookie comes back on the next range.
    curl_easy_setopt(Easy, CURLOPT_COOKIEFILE, "");
    const QByteArray Url = Contexte->Base() + "Upload";
    curl_easy_setopt(Easy, CURLOPT_URL, Url.constData());
  }
  ~TEnvoiCurl() {
    curl_slist_free_all(Entetes);
    std::fclose(Fichier);
    curl_easy_cleanup(Easy);
  }
  TEnvoiCurl(const TEnvoiCurl&) = delete;
  TEnvoiCurl& operator=(const TEnvoiCurl&) = delete;

  // Sends ATaille bytes from ADebut; a range header unless the whole file goes at once. True on a 2xx status.
  bool Envoyer(Int64 ADebut, Int64 ATaille) {
    curl_slist_free_all(std::exchange(Entetes, nullptr));
    Entetes = curl_slist_append(Entetes, "Content-Type: application/octet-stream");
    Entetes = curl_slist_append(Entetes, ("Api-Key: " + CleApi.toLatin1()).constData());
    Entetes = curl_slist_append(Entetes, "X-Upload-Content-Name: banc.bin");
    if (ATaille != TailleFichier)
      Entetes = curl_slist_append(Entetes, QByteArray("Content-Range: bytes %1-%2/%3")
                                               .replace("%1", QByteArray::number(ADebut))
                                               .replace("%2", QByteArray::number(ADebut + ATaille - 1))
                                               .replace("%3", QByteArray::number(TailleFichier))
                                               .constData());
    // No "100-continue" wait: the engine compared does not ask for one either.
    Entetes = curl_slist_append(Entetes, "Expect:");
    curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Entetes);
    curl_easy_setopt(Easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(ATaille));
    std::fseek(Fichier, static_cast<long>(ADebut), SEEK_SET);
    long Statut = 0;
    return curl_easy_perform(Easy) == CURLE_OK &&
           curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &Statut) == CURLE_OK && Statut / 100 == 2;
  }
};

void BM_Curl_PlagesUneConnexion(benchmark::State& AEtat) {
  TEnvoiCurl Envoi;
  for (auto _ : AEtat)
    for (Int64 Debut = 0; Debut < TailleFichier; Debut += TailleMorceauContactAssistance)
      if (!Envoi.Envoyer(Debut, std::min(TailleMorceauContactAssistance, TailleFichier - Debut)))
        AEtat.SkipWithError("échec de curl");
}

void BM_Curl_UnPut(benchmark::State& AEtat) {
  TEnvoiCurl Envoi;
  for (auto _ : AEtat)
    if (!Envoi.Envoyer(0, TailleFichier)) AEtat.SkipWithError("échec de curl");
}

// The sending first, so that the peak of memory it reaches is its own. The work runs on other threads and in
// the server: elapsed times in milliseconds, the best of three.
BENCHMARK(BM_ContactAssistance)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Curl_PlagesUneConnexion)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Curl_UnPut)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// A self-signed certificate for localhost and its key, made by the openssl command.
bool CreerCertificat(const String& ACertificat, const String& ACle) {
  QProcess Openssl;
  Openssl.setStandardErrorFile(QProcess::nullDevice());
  Openssl.start(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, ACle,
                               u"-out"_s, ACertificat, u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=localhost"_s, u"-addext"_s,
                               u"subjectAltName=DNS:localhost"_s});
  return Openssl.waitForFinished(60000) && Openssl.exitStatus() == QProcess::NormalExit && Openssl.exitCode() == 0;
}

bool EcrireFichier(const String& AChemin) {
  QFile Fichier(AChemin);
  if (!Fichier.open(QIODevice::WriteOnly)) return false;
  QByteArray Bloc(1 << 20, '\0');
  for (qsizetype I = 0; I < Bloc.size(); ++I)
    Bloc[I] = char((I * 7919) >> 3);
  for (Int64 Ecrit = 0; Ecrit < TailleFichier; Ecrit += Bloc.size())
    if (Fichier.write(Bloc.constData(), std::min<Int64>(Bloc.size(), TailleFichier - Ecrit)) < 0) return false;
  return true;
}

// The port the server writes on the first line of its output, which goes to AJournal; 0 after 10 s.
quint16 LirePort(const String& AJournal) {
  for (int Essai = 0; Essai < 200; ++Essai) {
    QFile Journal(AJournal);
    if (Journal.open(QIODevice::ReadOnly)) {
      const QByteArray Ligne = Journal.readLine();
      if (Ligne.endsWith('\n')) return static_cast<quint16>(Ligne.trimmed().toUInt());
    }
    QThread::msleep(50);
  }
  return 0;
}

int Echouer(const char* AMessage) {
  std::fprintf(stderr, "%s\n", AMessage);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  TContexteBanc LContexte;
  Contexte = &LContexte;
  const auto Dossier = [&LContexte](const String& ANom) {
    const String Chemin = LContexte.Dossier.filePath(ANom);
    QDir().mkpath(Chemin);
    return Chemin.toLocal8Bit();
  };
  qputenv("XDG_CONFIG_HOME", Dossier(u"config"_s));
  qputenv("XDG_RUNTIME_DIR", Dossier(u"runtime"_s));
  qputenv("NORVIK_REGISTRE_MACHINE", Dossier(u"machine"_s));

  LContexte.Certificat = LContexte.Dossier.filePath(u"serveur.pem"_s);
  const String Cle = LContexte.Dossier.filePath(u"cle.pem"_s);
  if (!CreerCertificat(LContexte.Certificat, Cle)) return Echouer("Certificat impossible à créer (openssl).");
  QFile Pem(LContexte.Certificat);
  if (!Pem.open(QIODevice::ReadOnly)) return Echouer("Certificat illisible.");
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*ChargerCertificat(Pem.readAll()), {});
  TCleRegistre CleRegistre;
  if (CleRegistre.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresContactAssistance, true, true) != 0 ||
      CleRegistre.EcrireValeur(ValeurCleApiContactAssistance,
                               {TypeValeurRegistre::REG_BINARY, OffusquerChaine(CleApi)}) != 0)
    return Echouer("Clé d'accès impossible à écrire.");
  LContexte.Fichier = LContexte.Dossier.filePath(u"banc.bin"_s);
  if (!EcrireFichier(LContexte.Fichier)) return Echouer("Fichier de 100 Mo impossible à écrire.");

  QProcess Serveur;
  const String Journal = LContexte.Dossier.filePath(u"serveur.log"_s);
  // Its report of every request goes to a file: a pipe left unread would stop it.
  Serveur.setStandardOutputFile(Journal);
  Serveur.start(QStandardPaths::findExecutable(u"python3"_s),
                {QStringLiteral(SERVEUR_CONTACT_ASSISTANCE_ESSAI), LContexte.Certificat, Cle, CleApi,
                 QString::fromLatin1(SecretJeton)});
  LContexte.Port = LirePort(Journal);
  if (LContexte.Port == 0) return Echouer("Le service de contact local n'a pas démarré.");

  curl_global_init(CURL_GLOBAL_DEFAULT);
  const int Code = ExecuterAvecRatios(argc, argv, [](const TRapporteurRatios& ARapporteur) {
    const double Envoi = ARapporteur.TempsReel(u"BM_ContactAssistance/iterations:1/repeats:3/real_time"_s);
    const double Plages = ARapporteur.TempsReel(u"BM_Curl_PlagesUneConnexion/iterations:1/repeats:3/real_time"_s);
    const double UnPut = ARapporteur.TempsReel(u"BM_Curl_UnPut/iterations:1/repeats:3/real_time"_s);
    if (Envoi > 0 && Plages > 0 && UnPut > 0)
      std::printf("\nPièce jointe de 100 Mo au service de contact : %.0f ms ; curl par plages %.0f ms, rapport %.2f "
                  "(objectif <= 1.3) ; curl en un PUT %.0f ms, rapport %.2f (objectif <= 2.5)\n",
                  Envoi, Plages, Envoi / Plages, UnPut, Envoi / UnPut);
    if (PicAvantEnvoi > 0)
      std::printf("Pic de mémoire résidente pendant l'envoi : +%.1f Mo (plages de %lld octets)\n",
                  double(PicApresEnvoi - PicAvantEnvoi) / 1024, static_cast<long long>(TailleMorceauContactAssistance));
  });
  curl_global_cleanup();
  Serveur.kill();
  Serveur.waitForFinished();
  return Code;
}
