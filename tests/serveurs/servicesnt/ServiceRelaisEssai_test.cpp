// The stand-in relay as one of the product's services: what it tells the service manager, and its stop
// reasons read back through the backend of units.
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"
#include "serveurs/servicesnt/ServiceControlManager.h"

#include "plateforme/DescripteurPossede.h"
#include "support/AttenteEssai.h"
#include "support/DossierTemporaire.h"
#include "support/RelaisEssai.h"

#include <QDeadlineTimer>
#include <QThread>

#include <sys/un.h>

#include <cstdlib>

namespace {

QString TubeUnique(const char* ANom) {
  return QStringLiteral("\\\\.\\pipe\\essai-service-%1-%2").arg(QString::fromUtf8(ANom)).arg(::getpid());
}

class TServiceRelaisEssai : public TEssaiDossierTemporaire {
protected:
  void TearDown() override { ::unsetenv("NOTIFY_SOCKET"); }

  // The socket on which the manager hears its services; its path in NOTIFY_SOCKET for the children.
  TDescripteurPossede EcouterSignalements() {
    TDescripteurPossede Socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_un Adresse{};
    Adresse.sun_family = AF_UNIX;
    const QByteArray LChemin = QFile::encodeName(Chemin(u"notify"_s));
    std::memcpy(Adresse.sun_path, LChemin.constData(), LChemin.size());
    EXPECT_EQ(::bind(Socket.Get(), reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse), 0);
    ::setenv("NOTIFY_SOCKET", LChemin.constData(), 1);
    return Socket;
  }

  static QList<QByteArray> Recus(const TDescripteurPossede& ASocket) {
    QList<QByteArray> Resultat;
    char Tampon[256];
    for (ssize_t Lus; (Lus = ::recv(ASocket.Get(), Tampon, sizeof Tampon, MSG_DONTWAIT)) > 0;)
      Resultat << QByteArray(Tampon, Lus);
    return Resultat;
  }
};

}  // namespace

// A slow start is announced before the service is ready; a stop is announced, and leaves with status 0.
TEST_F(TServiceRelaisEssai, SignalementsAuGestionnaire) {
  const TDescripteurPossede Socket = EcouterSignalements();
  // Signalled each second while it lasts: a start just short of two seconds gives one signal, with a second of
  // slack on a busy machine, and never a second one.
  TRelaisEssai Relais(TubeUnique("signalements"), {u"-svc"_s, u"--demarrage-lent"_s, u"1999"_s});
  EXPECT_EQ(Recus(Socket), (QList<QByteArray>{"EXTEND_TIMEOUT_USEC=5000000", "READY=1"}));
  ::kill(Relais.Pid(), SIGTERM);
  int Statut = -1;
  ASSERT_EQ(::waitpid(Relais.Pid(), &Statut, 0), Relais.Pid());
  EXPECT_TRUE(WIFEXITED(Statut) && WEXITSTATUS(Statut) == 0) << Statut;
  EXPECT_EQ(Recus(Socket), QList<QByteArray>{"STOPPING=1"});
}

// Each stop reason leaves as its status and comes back as the failed start's code; a relay without reason
// runs until it is stopped.
TEST_F(TServiceRelaisEssai, RaisonsDArretParLesUnites) {
  const IRef<IGestionServicesNT> LGestion(Creer<TGestionServicesNTDossierUnites>(Chemin(u"unites"_s), 5000));
  TAttenteEssai Attente;
  Attente.Pas = [] { QThread::msleep(10); };
  Attente.MaxPas = 3000;
  const std::pair<String, Cardinal> LCas[] = {
      {u"maj"_s, 1000}, {u"instances"_s, 1001}, {u"contexte"_s, 1002}, {String(), 0}};
  for (const auto& [Raison, Code] : LCas) {
    SCOPED_TRACE(Raison.toStdString());
    const String Nom = u"relais"_s + Raison;
    QStringList Arguments{u"--port"_s, u"0"_s, u"--tube"_s, TubeUnique(qPrintable(Nom))};
    if (!Raison.isEmpty()) Arguments << u"--raison-arret"_s << Raison;
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(*LGestion, Nom, Nom, String(), QStringLiteral(RELAIS_ESSAI),
                                                           Arguments, String(), {}, true));
    Cardinal Obtenu = 0;
    Cardinal CodeObtenu = 99;
    const bool Demarre =
        TServiceControlManager::ChangerEtatServiceNT(*LGestion, Nom, SERVICE_RUNNING, Attente, Obtenu, CodeObtenu);
    if (Raison.isEmpty()) {
      EXPECT_TRUE(Demarre);
    } else if (Demarre) {
      // A relay slower than the first second to stop: its code is read once it has.
      TypeDefinitionServiceNT Definition;
      TypeEtatServiceNT Etat;
      const QDeadlineTimer Echeance(30000);
      while (LGestion->LireServiceNT(Nom, Definition, Etat) && Etat.Etat != SERVICE_STOPPED && !Echeance.hasExpired())
        QThread::msleep(100);
      CodeObtenu = Etat.CodeSortie;
    }
    EXPECT_EQ(CodeObtenu, Code);
    EXPECT_TRUE(TServiceControlManager::ChangerEtatServiceNT(*LGestion, Nom, SERVICE_ETAT_INCONNU, Attente, Obtenu,
                                                             CodeObtenu));
  }
}
