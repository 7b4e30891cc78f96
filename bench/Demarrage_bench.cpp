// The console's start-up up to the first exposure of its main window, with ten remote servers that one stand-in
// relay serves, against a bare QApplication showing a QMainWindow of the same size. Each start is a fresh child
// process of this program, offscreen; an event filter of the child notes the exposure, and the time runs from
// the child's start (its loading included) on the monotonic clock that every process shares. The console's
// child then waits for its ten servers to be connected before it tells its peak of resident memory.

#include "relais-essai/RelaisEssaiEnfant.h"

#include "CreerApplication.h"
#include "RapporteurRatios.h"

#include "application/ImplDossierSpecial.h"
#include "application/InformationApplicationCommuneNorvik.h"
#include "application/PersistanceParametresApplicatif.h"
#include "communication/pointsattache/NomsTubes.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Possession.h"
#include "plateforme/Registre.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "serveurs/serveur/GestionServeurAdministreSignale.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int NombreServeurs = 10;
// How long the stand-in may take to listen, and the ten servers to be connected.
constexpr int DelaiRelaisMs = 15000;
constexpr int DelaiConnexionMs = 30000;

// The monotonic clock, the same in every process of the machine.
qint64 MaintenantNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Integer PicMemoireKo() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return Integer(Usage.ru_maxrss);
}

// Notes the first exposure of the window that AFenetre names (asked at each exposure: the console's main
// window is made during the run), then calls ASuite once.
class TGuetteurExposition final : public QObject {
public:
  // ASuite gets the window and the instant of its exposure.
  TGuetteurExposition(std::function<QWidget*()> AFenetre, std::function<void(QWidget&, qint64)> ASuite)
      : FFenetre(std::move(AFenetre)), FSuite(std::move(ASuite)) {}

protected:
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
    if (FInstantNs == 0 && AEvenement->type() == QEvent::Expose) {
      auto* const Fenetre = qobject_cast<QWindow*>(AObjet);
      QWidget* const Attendue = FFenetre();
      if (Fenetre && Attendue && Attendue->windowHandle() == Fenetre && Fenetre->isExposed()) {
        FInstantNs = MaintenantNs();
        QTimer::singleShot(0, Attendue, [this, Attendue] { FSuite(*Attendue, FInstantNs); });
      }
    }
    return QObject::eventFilter(AObjet, AEvenement);
  }

private:
  std::function<QWidget*()> FFenetre;
  std::function<void(QWidget&, qint64)> FSuite;
  qint64 FInstantNs = 0;
};

// The child that runs the console: "<exposure ns> <peak kB> <width> <height>", or nothing when its servers
// were not all connected in time.
int EnfantConsole(int AArgc, char** AArgv) {
  PreparerApplicationQt();
  QApplication Qt(AArgc, AArgv);
  // The console's own command line: none of the benchmark's arguments.
  TLigneDeCommande::DefinirParametresSysteme(QStringList{QString::fromLocal8Bit(AArgv[0])});
  std::optional<QString> Mesure;
  QTimer Sondage;
  QElapsedTimer Attente;
  TGuetteurExposition Guetteur(
      [] { return static_cast<QWidget*>(Application().GetMainForm()); },
      [&](QWidget& AFenetre, qint64 AInstantNs) {
        const QSize Taille = AFenetre.size();
        Attente.start();
        QObject::connect(&Sondage, &QTimer::timeout, [&, Taille, AInstantNs] {
          const auto Serveurs = TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>()->GetServeurs();
          const bool Connectes = Serveurs.size() == NombreServeurs &&
                                 std::ranges::all_of(Serveurs, [](TGestionServeurAdministreSignale* AServeur) {
                                   return AServeur->GetEtat().Connecte;
                                 });
          if (Connectes)
            Mesure = u"%1 %2 %3 %4"_s.arg(AInstantNs).arg(PicMemoireKo()).arg(Taille.width()).arg(Taille.height());
          if (Connectes || Attente.elapsed() > DelaiConnexionMs) {
            Sondage.stop();
            Application().Terminate();
          }
        });
        Sondage.start(10);
      });
  Qt.installEventFilter(&Guetteur);
  const TPossede<TApplicationNorvik> Console(CreerApplication());
  Console->Execute();
  if (!Mesure) {
    std::fprintf(stderr, "Les %d serveurs ne se sont pas tous connectés.\n", NombreServeurs);
    return 1;
  }
  std::printf("%s\n", qPrintable(*Mesure));
  return 0;
}

// The child that shows a bare main window of AArgv[3] × AArgv[4]: "<exposure ns> <peak kB>".
int EnfantQt(int AArgc, char** AArgv) {
  PreparerApplicationQt();
  QApplication Qt(AArgc, AArgv);
  QMainWindow Fenetre;
  Fenetre.resize(QString::fromLatin1(AArgv[3]).toInt(), QString::fromLatin1(AArgv[4]).toInt());
  qint64 Instant = 0;
  TGuetteurExposition Guetteur([&Fenetre] { return &Fenetre; },
                               [&Instant](QWidget&, qint64 AInstantNs) {
                                 Instant = AInstantNs;
                                 QApplication::quit();
                               });
  Qt.installEventFilter(&Guetteur);
  Fenetre.show();
  QApplication::exec();
  std::printf("%lld %d\n", static_cast<long long>(Instant), PicMemoireKo());
  return 0;
}

// The private folders of the run (user settings, runtime, machine hive, pipes, common data), the stand-in
// serving ten entries of the console's remote-server list, for the life of the benchmark.
class TContexteDemarrage {
public:
  static TContexteDemarrage& Get() {
    static TContexteDemarrage Contexte;
    return Contexte;
  }

  QString Erreur;
  // The console's main window, once measured: the size of the bare one.
  QSize Taille;

private:
  TContexteDemarrage() {
    for (const auto& [Variable, Nom] :
         {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "donnees"},
          std::pair{"XDG_RUNTIME_DIR", "execution"}, std::pair{"NORVIK_REGISTRE_MACHINE", "machine"}})
      qputenv(Variable, QFile::encodeName(SousDossier(QString::fromLatin1(Nom))));
    TCleRegistre Tubes;
    TCleRegistre Surcharges;
    if (Tubes.Ouvrir(TypeRucheRegistre::MachineLocale, CleTubesMachine, true, true) != 0 ||
        Tubes.EcrireValeur(ValeurDossierTubesMachine, TValeurRegistre::Chaine(SousDossier(u"tubes"_s))) != 0 ||
        Surcharges.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true) != 0 ||
        Surcharges.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(SousDossier(u"communes"_s))) != 0) {
      Erreur = u"Préparation du dossier privé impossible"_s;
      return;
    }
    if (!FRelais.Demarrer(QStringLiteral(RELAIS_ESSAI),
                          {u"--port"_s, u"0"_s, u"--tube"_s, u"\\\\.\\pipe\\Norvik\\KIV\\BancDemarrage"_s},
                          DelaiRelaisMs)) {
      Erreur = FRelais.Erreur();
      return;
    }
    // The list that the console reads, as its installation and the user's additions leave it.
    TLigneDeCommande::DefinirParametresSysteme(QStringList{QCoreApplication::applicationFilePath()});
    const IRef<IInformationApplication> Information = Creer<TInformationApplicationCommuneNorvik>(
        TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, true, TypePaysDistribution::FRANCE);
    const IRef<IListeServeursAdministresADistance> Liste(Creer<TListeServeursAdministresADistance>(
        TPersistanceParametresApplicatif::CreateApplication(
            Information.Get(), IRef<IDossierSpecial>(Creer<TDossierSpecial>(Information, nullptr, nullptr)).Get()),
        nullptr, PortsInterditsRelaisKiv));
    Liste->SetActive(true);
    for (int I = 1; I <= NombreServeurs; ++I)
      Liste->AjouterServeur({.Identifiant = {},
                             .AdresseServeur = u"127.0.0.1"_s,
                             .PortServeur = FRelais.Port(),
                             .Nom = u"Relais %1"_s.arg(I),
                             .Description = u"Banc"_s});
  }

  QString SousDossier(const QString& ANom) const {
    const QString Chemin = FDossier.filePath(ANom);
    QDir().mkpath(Chemin);
    ::chmod(QFile::encodeName(Chemin).constData(), 0700);
    return Chemin;
  }

  QTemporaryDir FDossier;
  TRelaisEssaiEnfant FRelais;
};

// One start of a child: its time to the exposure in seconds and its peak memory; nothing when it failed.
struct TypeMesure {
  double Secondes = 0;
  double PicKo = 0;
  QStringList Champs;
};

std::optional<TypeMesure> Demarrer(const QStringList& AArguments) {
  QProcess Enfant;
  Enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const qint64 Depart = MaintenantNs();
  Enfant.start(QCoreApplication::applicationFilePath(), QStringList{u"--enfant"_s} + AArguments);
  if (!Enfant.waitForFinished(DelaiConnexionMs * 2) || Enfant.exitCode() != 0) return std::nullopt;
  const QStringList Champs = QString::fromUtf8(Enfant.readAllStandardOutput()).trimmed().split(u' ');
  if (Champs.size() < 2) return std::nullopt;
  return TypeMesure{(Champs[0].toLongLong() - Depart) / 1e9, Champs[1].toDouble(), Champs};
}

void Executer(benchmark::State& AEtat, const std::function<QStringList()>& AArguments,
              const std::function<void(const TypeMesure&)>& AApres = {}) {
  TContexteDemarrage& Contexte = TContexteDemarrage::Get();
  if (!Contexte.Erreur.isEmpty()) return AEtat.SkipWithError(qPrintable(Contexte.Erreur));
  double PicKo = 0;
  for (auto _ : AEtat) {
    const std::optional<TypeMesure> Mesure = Demarrer(AArguments());
    if (!Mesure) return AEtat.SkipWithError("le processus enfant n'a pas abouti");
    AEtat.SetIterationTime(Mesure->Secondes);
    PicKo = std::max(PicKo, Mesure->PicKo);
    if (AApres) AApres(*Mesure);
  }
  AEtat.counters["pic_Ko"] = PicKo;
}

void BM_Console(benchmark::State& AEtat) {
  Executer(
      AEtat, [] { return QStringList{u"console"_s}; },
      [](const TypeMesure& AMesure) {
        if (AMesure.Champs.size() == 4)
          TContexteDemarrage::Get().Taille = QSize(AMesure.Champs[2].toInt(), AMesure.Champs[3].toInt());
      });
}

void BM_QMainWindow(benchmark::State& AEtat) {
  Executer(AEtat, [] {
    const QSize Taille = TContexteDemarrage::Get().Taille.isValid() ? TContexteDemarrage::Get().Taille
                                                                    : QSize(800, 600);
    return QStringList{u"qt"_s, QString::number(Taille.width()), QString::number(Taille.height())};
  });
}

// The console first: the bare window takes its size.
BENCHMARK(BM_Console)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(2);
BENCHMARK(BM_QMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(2);

void AfficherRatios(const TRapporteurRatios& ARapporteur) {
  const QString Suffixe = u"/iterations:3/repeats:2/manual_time"_s;
  const double Console = ARapporteur.TempsReel(u"BM_Console"_s + Suffixe);
  const double Qt = ARapporteur.TempsReel(u"BM_QMainWindow"_s + Suffixe);
  if (Console <= 0 || Qt <= 0) return;
  const QSize Taille = TContexteDemarrage::Get().Taille;
  std::printf("\nDémarrage jusqu'à la première exposition de la fenêtre principale (%dx%d, hors écran)\n",
              Taille.width(), Taille.height());
  std::printf("  console, %d serveurs distants  %.0f ms, pic %.0f Ko (serveurs connectés)\n", NombreServeurs, Console,
              ARapporteur.Compteur(u"BM_Console"_s + Suffixe, u"pic_Ko"_s));
  std::printf("  QApplication et QMainWindow    %.0f ms, pic %.0f Ko\n", Qt,
              ARapporteur.Compteur(u"BM_QMainWindow"_s + Suffixe, u"pic_Ko"_s));
  std::printf("  console / Qt                   %.2f  (objectif <= 5)\n", Console / Qt);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 3 && qstrcmp(argv[1], "--enfant") == 0)
    return qstrcmp(argv[2], "console") == 0 ? EnfantConsole(argc, argv) : EnfantQt(argc, argv);
  QCoreApplication Application(argc, argv);
  return ExecuterAvecRatios(argc, argv, AfficherRatios);
}
