// The backend of systemd against a real manager: a user's manager (systemd --user) on a session bus of its
// own, in a private mount namespace whose /run/systemd is a tmpfs; the stand-in relay is the service. The
// test runs itself again inside that namespace, as root; elsewhere it skips and says why.
#include "serveurs/servicesnt/GestionServicesNTSystemd.h"
#include "serveurs/servicesnt/ServiceControlManager.h"

#include "support/AttenteEssai.h"
#include "plateforme/ProcessusEnfant.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>

namespace {

// Set for the second run only. It tells that run that it is already inside the namespace; without
// it the test would start itself again without end.
constexpr char MarqueEspacePrive[] = "NORVIK_ESSAI_SYSTEMD_PRIVE";
constexpr char Systemd[] = "/lib/systemd/systemd";

// The process id keeps the pipes of two simultaneous runs apart: "relais" in process 1234 gives
// \\.\pipe\essai-systemd-relais-1234.
QString TubeUnique(const QString& ANom) {
  return QStringLiteral("\\\\.\\pipe\\essai-systemd-%1-%2").arg(ANom).arg(::getpid());
}

// The manager of this namespace, and its bus, until the end of the test.
class TGestionnairePrive {
public:
  // The order matters: mount, folders and environment, bus, then the manager that connects to it.
  // On failure it returns false with the reason in AErreur, which the test turns into a skip.
  bool Demarrer(QString& AErreur) {
    // systemd's programs take the presence of /run/systemd/system as the sign that systemd runs
    // the machine. The tmpfs lets the test make that folder without touching the real one, and is
    // visible in this mount namespace only.
    if (::mount("tmpfs", "/run/systemd", "tmpfs", 0, "mode=0755") != 0 || !QDir().mkpath(u"/run/systemd/system"_s)) {
      AErreur = u"tmpfs sur /run/systemd impossible"_s;
      return false;
    }
    // The runtime folder must belong to its user alone, hence the mode 0700. The variables are set
    // before the first child starts, so that bus, manager and systemctl agree on the same folders.
    QDir().mkpath(FDossier.filePath(u"rt"_s));
    ::chmod(QFile::encodeName(FDossier.filePath(u"rt"_s)).constData(), 0700);
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(FDossier.filePath(u"rt"_s)).constData(), 1);
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(FDossier.filePath(u"config"_s)).constData(), 1);
    const QString Bus = FDossier.filePath(u"rt/bus"_s);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + QFile::encodeName(Bus)).constData(), 1);
    const TProcessusEnfant::TOptions Options{.Sortie = TProcessusEnfant::TypeCanal::Transmis,
                                             .Erreurs = TProcessusEnfant::TypeCanal::Transmis};
    if (!FBus.Demarrer(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--address=unix:path="_s + Bus}, Options)) {
      AErreur = FBus.Erreur();
      return false;
    }
    // With --nofork the bus stays a child of the test and gives no signal of its own when ready,
    // so the appearance of its socket is awaited.
    const QDeadlineTimer EcheanceBus(30000);
    while (!QFileInfo::exists(Bus) && !EcheanceBus.hasExpired())
      QThread::msleep(10);
    if (!FGestionnaire.Demarrer(QString::fromLatin1(Systemd), {u"--user"_s}, Options)) {
      AErreur = FGestionnaire.Erreur();
      return false;
    }
    // The manager listens on its private socket once it is up.
    const QString Prive = FDossier.filePath(u"rt/systemd/private"_s);
    const QDeadlineTimer EcheanceGestionnaire(60000);
    while (!QFileInfo::exists(Prive) && !EcheanceGestionnaire.hasExpired())
      QThread::msleep(10);
    // The loop ends either on the socket or on the deadline, so the file is looked for once more
    // to tell the two apart.
    if (!QFileInfo::exists(Prive)) {
      AErreur = u"systemd --user n'a pas démarré dans l'espace privé"_s;
      return false;
    }
    // Waits until the manager has finished its start-up jobs. The result is left aside on purpose,
    // since the command also returns a failure status for a manager that runs in a degraded state.
    TProcessusEnfant Attente;
    Attente.Demarrer(u"systemctl"_s, {u"--user"_s, u"is-system-running"_s, u"--wait"_s});
    Attente.AttendreFin(30000);
    return true;
  }

  // A user manager looks for units in systemd/user under XDG_CONFIG_HOME, which Demarrer sets to
  // this "config" folder; the backend must write there to be seen.
  QString DossierUnites() const { return FDossier.filePath(u"config/systemd/user"_s); }

private:
  // Declared first and so destroyed last: the folder holds the sockets and units that the two
  // processes below use.
  QTemporaryDir FDossier;
  TProcessusEnfant FBus;
  TProcessusEnfant FGestionnaire;
};

}  // namespace

TEST(GestionServicesNTSystemd, RelaisSousSystemd) {
  // Without the marker this is the outer run, which checks the prerequisites, starts the inner run
  // and reports its result; the code after this block belongs to the inner run.
  if (!std::getenv(MarqueEspacePrive)) {
    if (::geteuid() != 0) GTEST_SKIP() << "un espace de montage privé demande root";
    for (const char* Programme : {"unshare", "dbus-daemon", "systemctl"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(Programme)).isEmpty())
        GTEST_SKIP() << Programme << " absent";
    if (!QFileInfo::exists(QString::fromLatin1(Systemd))) GTEST_SKIP() << Systemd << " absent";
    TProcessusEnfant Enfant;
    TProcessusEnfant::TOptions Options;
    Options.Environnement.insert(QString::fromLatin1(MarqueEspacePrive), u"1"_s);
    // /proc/self/exe is resolved here, in the test's own process, so it names the test program and
    // not unshare. The filter limits the inner run to this one test.
    ASSERT_TRUE(Enfant.Demarrer(u"unshare"_s,
                                {u"-m"_s, u"--propagation"_s, u"private"_s, QFile::symLinkTarget(u"/proc/self/exe"_s),
                                 u"--gtest_filter=GestionServicesNTSystemd.RelaisSousSystemd"_s},
                                Options));
    // Leaves room beyond the 120 seconds that starting the bus, the manager and the wait for it
    // may take at worst (30 + 60 + 30).
    ASSERT_TRUE(Enfant.AttendreFin(180000));
    const QByteArray Sortie = Enfant.LireSortie() + Enfant.LireErreurs();
    // A skipped test also exits with status 0, so without this the outer run would count a skip as
    // a success.
    if (Sortie.contains("[  SKIPPED ]")) GTEST_SKIP() << Sortie.toStdString();
    EXPECT_EQ(Enfant.CodeSortie(), 0) << Sortie.toStdString();
    return;
  }

  // Declared before the backend, so that the manager and its folder outlive it.
  TGestionnairePrive Gestionnaire;
  QString Erreur;
  if (!Gestionnaire.Demarrer(Erreur)) GTEST_SKIP() << Erreur.toStdString();
  const IRef<IGestionServicesNT> LGestion(Creer<TGestionServicesNTSystemd>(Gestionnaire.DossierUnites(), true));
  TAttenteEssai Attente;
  // The service is a real process, so each step really sleeps: 3000 steps of 10 ms come to about
  // 30 seconds, well over the slow start of 2.5 seconds.
  Attente.Pas = [] { QThread::msleep(10); };
  Attente.MaxPas = 3000;
  // Port 0 lets the system choose a free port, so an installed relay does not clash with whatever
  // already listens on the machine.
  const auto Installer = [&](const QString& ANom, const QStringList& AOptions) {
    return TServiceControlManager::InstallerServiceNT(
        *LGestion, ANom, ANom, u"Relais d'essai"_s, QStringLiteral(RELAIS_ESSAI),
        QStringList{u"--port"_s, u"0"_s, u"--tube"_s, TubeUnique(ANom)} + AOptions, String(), {}, true);
  };
  // 99 is neither a state nor a code expected below, so a call that left its results unwritten
  // would be noticed.
  Cardinal Obtenu = 99;
  Cardinal Code = 99;

  // A slow start is followed while it is pending, then the service runs, enabled, until it is stopped.
  ASSERT_TRUE(Installer(u"relais"_s, {u"--demarrage-lent"_s, u"2500"_s}));
  // A name already taken gives false rather than an exception, and the list that follows still
  // holds a single entry.
  EXPECT_FALSE(Installer(u"relais"_s, {})) << "nom déjà pris";
  EXPECT_EQ(LGestion->ListerServicesNT(), QStringList{u"relais"_s});
  EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(*LGestion, u"relais"_s), SERVICE_STOPPED);
  EXPECT_TRUE(
      TServiceControlManager::ChangerEtatServiceNT(*LGestion, u"relais"_s, SERVICE_RUNNING, Attente, Obtenu, Code));
  EXPECT_EQ(Obtenu, SERVICE_RUNNING);
  EXPECT_GE(Attente.Delais.size(), 3) << "le démarrage s'est attendu";
  TypeInfosServiceNT Infos;
  ASSERT_TRUE(TServiceControlManager::GetInfosServiceNT(*LGestion, u"relais"_s, Infos));
  // The title was given as plain "relais"; the prefix is added during installation.
  EXPECT_EQ(Infos.Titre, u"Norvik - relais"_s);
  EXPECT_EQ(Infos.Description, u"Relais d'essai"_s);
  EXPECT_EQ(Infos.LibelleEtat(), u"Démarré"_s);
  EXPECT_EQ(Infos.LibelleModeDemarrage(), u"Automatique"_s);
  EXPECT_TRUE(
      TServiceControlManager::ChangerEtatServiceNT(*LGestion, u"relais"_s, SERVICE_STOPPED, Attente, Obtenu, Code));
  EXPECT_EQ(Obtenu, SERVICE_STOPPED);
  // Asking for SERVICE_ETAT_INCONNU as the target state amounts to uninstalling: the unit file and
  // the service are both gone afterwards.
  EXPECT_TRUE(TServiceControlManager::ChangerEtatServiceNT(*LGestion, u"relais"_s, SERVICE_ETAT_INCONNU, Attente,
                                                           Obtenu, Code));
  EXPECT_FALSE(QFileInfo::exists(Gestionnaire.DossierUnites() + u"/relais.service"_s));
  EXPECT_FALSE(TServiceControlManager::ServiceNTEstInstalle(*LGestion, u"relais"_s));

  // Each stop reason fails the start with its code, and the manager does not start the service again.
  for (const auto& [Raison, CodeAttendu] :
       {std::pair{u"maj"_s, 1000u}, {u"instances"_s, 1001u}, {u"contexte"_s, 1002u}}) {
    SCOPED_TRACE(Raison.toStdString());
    // One service per reason, "relais-maj" for instance, so that a failure recorded for one cannot
    // colour the next.
    const QString Nom = u"relais-"_s + Raison;
    ASSERT_TRUE(Installer(Nom, {u"--raison-arret"_s, Raison}));
    // The start has to come back as failed instead of waiting for a running state. With the reason
    // "maj", Obtenu ends as SERVICE_STOPPED and Code as 1000, the relay's own reason.
    EXPECT_FALSE(TServiceControlManager::ChangerEtatServiceNT(*LGestion, Nom, SERVICE_RUNNING, Attente, Obtenu, Code));
    EXPECT_EQ(Obtenu, SERVICE_STOPPED);
    EXPECT_EQ(Code, CodeAttendu);
    EXPECT_TRUE(TServiceControlManager::DesinstallerServiceNT(*LGestion, Nom));
  }
}
