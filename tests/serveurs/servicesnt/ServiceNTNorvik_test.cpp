/*
 * Checks how a service process knows that it was started as a service, what it reports to its
 * manager, and the status it leaves with. The fixture binds a datagram socket in a temporary
 * folder and puts its path in NOTIFY_SOCKET before a test's body runs, so the reports queue there
 * until Recus drains them. The command line, the environment variable and the stop reason belong
 * to the whole process, so they are put back after use.
 */
#include "serveurs/servicesnt/ServiceNTNorvik.h"

#include "noyau/dates/ZvTickCount.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/DescripteurPossede.h"
#include "support/DossierTemporaire.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>

TEST(ServiceNTNorvik, EstLanceSelonLaLigneDeCommande) {
  const std::pair<QStringList, bool> LCas[] = {
      {{u"/SVC"_s}, true},
      {{u"-Serveur"_s, u"{x}"_s, u"-svc"_s}, true},
      {{u"-sVc"_s, u"a"_s}, true},
      {{u"svc"_s}, false},
      {{u"--svc"_s}, false},
      {{u"-svcx"_s}, false},
      {{}, false},
  };
  for (const auto& [Parametres, Attendu] : LCas) {
    // The first element stands for the program's own path; the case without parameters still gives
    // a list of one.
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/relais"_s} + Parametres);
    EXPECT_EQ(TSingletonServiceNTNorvik::EstLance(), Attendu) << Parametres.join(u' ').toStdString();
  }
  TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
}

// The reports reach the socket that the manager gives in NOTIFY_SOCKET.
class TSignalementEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    FSocket = TDescripteurPossede(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_un Adresse{};
    Adresse.sun_family = AF_UNIX;
    const QByteArray LChemin = QFile::encodeName(Chemin(u"notify"_s));
    // The path must be shorter than sun_path; the zeroed structure then supplies its final null.
    std::memcpy(Adresse.sun_path, LChemin.constData(), LChemin.size());
    ASSERT_EQ(::bind(FSocket.Get(), reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse), 0);
    ::setenv("NOTIFY_SOCKET", LChemin.constData(), 1);
  }
  void TearDown() override { ::unsetenv("NOTIFY_SOCKET"); }

  QList<QByteArray> Recus() {
    QList<QByteArray> Resultat;
    char Tampon[256];
    // One datagram gives one element, in order of arrival; MSG_DONTWAIT makes recv return -1 on an
    // empty queue, which ends the loop.
    for (ssize_t Lus; (Lus = ::recv(FSocket.Get(), Tampon, sizeof Tampon, MSG_DONTWAIT)) > 0;)
      Resultat << QByteArray(Tampon, Lus);
    return Resultat;
  }

  TDescripteurPossede FSocket;
};

TEST_F(TSignalementEssai, LeSignalementSArreteASaLimite) {
  // A signal each second: the limit falls just before the second one, which comes too late whatever the load,
  // and leaves the first one a second of slack on a busy machine.
  TThreadSignalementStatusEnCours Signalement(5000, TickCountCourant() + 1999);
  Signalement.Start();
  const Int64 Debut = TickCountCourant();
  // The wait is bounded, so a thread that never stops fails the test instead of hanging it.
  while (!Signalement.Finished() && TickCountCourant() - Debut < 30000)
    ::usleep(20000);
  EXPECT_TRUE(Signalement.Finished()) << "personne ne l'a arrêté";
  // The 5000 ms passed to the thread are announced in microseconds.
  EXPECT_EQ(Recus(), QList<QByteArray>{"EXTEND_TIMEOUT_USEC=5000000"});
}

TEST_F(TSignalementEssai, PretEtArret) {
  TSingletonServiceNTNorvik::SignalerEnCours(2000, 60000);
  TSingletonServiceNTNorvik::SignalerPret();
  TSingletonServiceNTNorvik::SignalerArret();
  EXPECT_EQ(Recus(), (QList<QByteArray>{"READY=1", "STOPPING=1"})) << "le signalement est arrêté par Prêt";
  TSingletonServiceNTNorvik::SetRaisonArret(TypeRaisonArretServiceNT::RA_TropInstancesLancees);
  EXPECT_EQ(TSingletonServiceNTNorvik::StatutSortie(), 101);
  // Forgets the stop reason, so the status returns from 101 to 0 for whatever runs next in the
  // process.
  TSingletonServiceNTNorvik::Finaliser();
  EXPECT_EQ(TSingletonServiceNTNorvik::StatutSortie(), 0);
}
