// The communication thread and its sequencer over real local and TCP sockets, the peer being raw system
// sockets so that the test controls how the bytes arrive.

#include "communication/transport/SequenceurCommunication.h"

#include "communication/pointsattache/NomsTubes.h"
#include "communication/pointsattache/PointDAttacheClientSocket.h"
#include "communication/pointsattache/PointDAttacheServeurSocket.h"
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "communication/protocole/EnteteFlux.h"
#include "communication/transport/ThreadCommunication.h"
#include "noyau/ConstantesPartagees.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "support/AbonneEnregistreur.h"
#include "support/Environnement.h"

#include "plateforme/ALaSortie.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const String NomTube = u"\\\\.\\pipe\\essai\\sequenceur"_s;

TBytes Motif(Integer ATaille) {
  TBytes Octets(ATaille, Qt::Uninitialized);
  for (Integer I = 0; I < ATaille; ++I)
    Octets[I] = char(I * 7 + I / 251);
  return Octets;
}

class TEssaiSequenceur : public testing::Test {
protected:
  void TearDown() override { Arreter(); }

  void Demarrer(const IRef<IPointDAttacheCanauxCommunication>& APoint, const TypeLimitesLecture& ALimites = {}) {
    Point = APoint;
    Thread = std::make_unique<TThreadCommunication>(nullptr, Point.Get(), &Abonne, true, ALimites);
    Thread->Start();
  }
  void DemarrerServeur(Cardinal AModeDonnees = 0, const TypeLimitesLecture& ALimites = {}) {
    Demarrer(Creer<TPointDAttacheServeurTubesNommes>(NomTube, AModeDonnees, PIPE_UNLIMITED_INSTANCES, 0, 0), ALimites);
    ASSERT_TRUE(Abonne.Attendre(u"activation"_s));
  }
  // A TCP listener on a free loopback port.
  void DemarrerServeurTcp(const TypeLimitesLecture& ALimites = {}) {
    const IRef<TPointDAttacheServeurSocket> Ecoute =
        Creer<TPointDAttacheServeurSocket>(AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s));
    Demarrer(IRef<IPointDAttacheCanauxCommunication>(Ecoute), ALimites);
    ASSERT_TRUE(Abonne.Attendre(u"activation"_s));
    const TAdresseSocket Adresse = Ecoute->AdresseEcoute();
    std::memcpy(&AdresseTcp, &Adresse, sizeof AdresseTcp);
  }
  void Arreter() {
    if (!Thread) return;
    Thread->DemanderArret(true);
    Thread.reset();
  }

  // A peer connected to the pipe; the test closes it.
  static int Connecter(int AType = SOCK_STREAM) {
    sockaddr_un Adresse;
    EXPECT_TRUE(RemplirAdresseUnix(QFile::encodeName(CheminSocketTube(NomTube)), Adresse));
    const int Descripteur = socket(AF_UNIX, AType | SOCK_CLOEXEC, 0);
    EXPECT_EQ(connect(Descripteur, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse), 0) << errno;
    return Descripteur;
  }
  int ConnecterTcp() const {
    const int Descripteur = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(connect(Descripteur, reinterpret_cast<const sockaddr*>(&AdresseTcp), sizeof AdresseTcp), 0) << errno;
    return Descripteur;
  }
  // The next channel opened, once its peer is connected by AConnecter.
  THandleCanal CanalSuivant(const std::function<int()>& AConnecter, int& APair) {
    const Integer Ouverts = Integer(Abonne.Lignes().filter(u"ouverture"_s).size());
    APair = AConnecter();
    EXPECT_TRUE(Abonne.Attendre(u"ouverture"_s, 30000, Ouverts + 1));
    return Abonne.DernierCanal();
  }
  static void Ecrire(int ADescripteur, const TBytes& AOctets) {
    qsizetype Ecrits = 0;
    while (Ecrits < AOctets.size()) {
      const ssize_t N = send(ADescripteur, AOctets.constData() + Ecrits, size_t(AOctets.size() - Ecrits), MSG_NOSIGNAL);
      ASSERT_GT(N, 0) << errno;
      Ecrits += N;
    }
  }
  static TBytes Lire(int ADescripteur, qsizetype ATaille) {
    TBytes Octets(ATaille, '\0');
    qsizetype Lus = 0;
    while (Lus < ATaille) {
      const ssize_t N = recv(ADescripteur, Octets.data() + Lus, size_t(ATaille - Lus), 0);
      if (N <= 0) break;
      Lus += N;
    }
    Octets.resize(Lus);
    return Octets;
  }

  TEnvironnementPrive Environnement;
  sockaddr_in AdresseTcp{};
  TAbonneEnregistreur Abonne;
  IRef<IPointDAttacheCanauxCommunication> Point;
  std::unique_ptr<TThreadCommunication> Thread;
};

TEST_F(TEssaiSequenceur, CorpsCoupesAChaqueFrontiereArriventEntiersEtDansLOrdre) {
  DemarrerServeur();
  const int Pair = Connecter();
  ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s));
  const TBytes Trame = EncapsulerCorps(Motif(40));
  for (qsizetype Coupure = 1; Coupure < Trame.size(); ++Coupure) {
    Ecrire(Pair, Trame.left(Coupure));
    Ecrire(Pair, Trame.mid(Coupure));
  }
  for (const char Octet : Trame)
    Ecrire(Pair, TBytes(1, Octet));
  const TBytes Grand = Motif(3 * 1024 * 1024 + 17);
  Ecrire(Pair, EncapsulerCorps(Motif(40000)) + EncapsulerCorps(Grand));
  ASSERT_TRUE(Abonne.Attendre(u"reception "_s + String::number(Grand.size())));
  const QList<TBytes> Corps = Abonne.CorpsRecus();
  // One body per split, one written byte by byte, then the two large ones.
  ASSERT_EQ(Corps.size(), Trame.size() + 2);
  for (qsizetype I = 0; I < Trame.size(); ++I)
    EXPECT_EQ(Corps[I], Motif(40)) << I;
  EXPECT_EQ(Corps[Corps.size() - 2], Motif(40000));
  EXPECT_EQ(Corps.last(), Grand);
  close(Pair);
  EXPECT_TRUE(Abonne.Attendre(u"fermeture"_s));
}

TEST_F(TEssaiSequenceur, PairQuiFermeAuMilieuDUnCorpsFermeLeCanalSansCorps) {
  DemarrerServeur();
  const int Pair = Connecter();
  ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s));
  Ecrire(Pair, EncapsulerCorps(Motif(1000)).left(500));
  close(Pair);
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  EXPECT_TRUE(Abonne.CorpsRecus().isEmpty());
  EXPECT_FALSE(Abonne.Lignes().join(u'|').contains(u"erreur"_s));
}

TEST_F(TEssaiSequenceur, LectureQuiNAboutitPasNeRetientPasLeCanal) {
  TypeLimitesLecture Limites;
  Limites.DelaiLectureMax = 200;
  DemarrerServeur(0, Limites);
  // One peer never speaks, the other stops in the middle of a body.
  const int Muet = Connecter();
  const int Interrompu = Connecter();
  Ecrire(Interrompu, EncapsulerCorps(Motif(1000)).left(700));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s, 30000, 2));
  const QStringList Erreurs = Abonne.Lignes().filter(u"erreur"_s);
  ASSERT_EQ(Erreurs.size(), 2);
  for (const String& Erreur : Erreurs)
    EXPECT_TRUE(Erreur.startsWith(u"erreur 1 Erreur de lecture (ReadFile, 0x0000006E) : "_s)) << Erreur.toStdString();
  close(Muet);
  close(Interrompu);
}

TEST_F(TEssaiSequenceur, EnTeteIncorrectFermeLeCanal) {
  DemarrerServeur();
  const int Pair = Connecter();
  ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s));
  Ecrire(Pair, TBytes(40, 'x'));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  const QStringList Erreurs = Abonne.Lignes().filter(u"erreur"_s);
  ASSERT_EQ(Erreurs.size(), 1);
  EXPECT_TRUE(Erreurs[0].contains(u"Tentative de connexion à une application inconnue"_s)) << Erreurs[0].toStdString();
  close(Pair);
}

TEST_F(TEssaiSequenceur, DeuxiemeServeurSurUnNomPrisEchoue) {
  DemarrerServeur();
  TAbonneEnregistreur AutreAbonne;
  const IRef<IPointDAttacheCanauxCommunication> AutrePoint =
      Creer<TPointDAttacheServeurTubesNommes>(NomTube, 0, PIPE_UNLIMITED_INSTANCES, 0, 0);
  TThreadCommunication Autre(nullptr, AutrePoint.Get(), &AutreAbonne, true, {});
  Autre.Start();
  ASSERT_TRUE(AutreAbonne.Attendre(u"desactivation"_s));
  const QStringList Erreurs = AutreAbonne.Lignes().filter(u"erreur"_s);
  ASSERT_FALSE(Erreurs.isEmpty());
  EXPECT_TRUE(Erreurs[0].startsWith(u"erreur 0 Communication impossible (0x00000062) : "_s))
      << Erreurs[0].toStdString();
  EXPECT_FALSE(AutreAbonne.Lignes().contains(u"activation"_s));
  // The first server still accepts.
  const int Pair = Connecter();
  EXPECT_TRUE(Abonne.Attendre(u"ouverture"_s));
  close(Pair);
}

TEST_F(TEssaiSequenceur, FichierAbandonneParUnProcessusMortEstRemplace) {
  ASSERT_EQ(CreerDossierPrive(DossierTubes()), 0);
  sockaddr_un Adresse;
  ASSERT_TRUE(RemplirAdresseUnix(QFile::encodeName(CheminSocketTube(NomTube)), Adresse));
  const int Mort = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(Mort, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse), 0);
  close(Mort);
  DemarrerServeur();
  const int Pair = Connecter();
  EXPECT_TRUE(Abonne.Attendre(u"ouverture"_s));
  EXPECT_FALSE(Abonne.Lignes().join(u'|').contains(u"erreur"_s));
  close(Pair);
}

TEST_F(TEssaiSequenceur, TubeBorneAccepteDeNouveauQuandUnCanalSeFerme) {
  for (const Cardinal Borne : {1u, 2u}) {
    SCOPED_TRACE(Borne);
    Arreter();
    Abonne.Vider();
    Demarrer(Creer<TPointDAttacheServeurTubesNommes>(NomTube, 0, Borne, 0, 0));
    ASSERT_TRUE(Abonne.Attendre(u"activation"_s));
    std::vector<int> Pairs;
    const TALaSortie Fermer([&] {
      for (const int Pair : Pairs)
        close(Pair);
    });
    for (Cardinal I = 0; I < Borne; ++I) {
      Pairs.push_back(Connecter());
      ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s, 30000, Integer(I + 1)));
    }
    // Past the bound the peer waits in the backlog, then each closing lets one more in, twice over.
    for (Integer Tour = 0; Tour < 2; ++Tour) {
      Pairs.push_back(Connecter());
      const Integer Ouverts = Integer(Borne) + Tour;
      EXPECT_FALSE(Abonne.Attendre(u"ouverture"_s, 300, Ouverts + 1));
      close(Pairs.front());
      Pairs.erase(Pairs.begin());
      ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s, 30000, Ouverts + 1));
      Ecrire(Pairs.back(), EncapsulerCorps(Motif(30 + Tour)));
      ASSERT_TRUE(Abonne.Attendre(u"reception "_s + String::number(30 + Tour)));
    }
    EXPECT_TRUE(Abonne.Lignes().filter(u"erreur"_s).isEmpty()) << Abonne.Lignes().join(u'|').toStdString();
  }
}

TEST_F(TEssaiSequenceur, DescriptionDoubleLesBarresDuNom) {
  DemarrerServeur();
  const int Pair = Connecter();
  ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s));
  EXPECT_EQ(
      Abonne.DerniereDescription(),
      u"{\"type\":\"namedpipe\",\"role\":\"server\",\"name\":\"\\\\\\\\.\\\\pipe\\\\essai\\\\sequenceur\",\"id\":\"CN_"_s +
          String::number(Abonne.DernierCanal()) + u"\",\"uid\":"_s + String::number(geteuid()) + u"}"_s);
  close(Pair);
}

TEST_F(TEssaiSequenceur, ModeMessageRendChaqueMessageEntier) {
  DemarrerServeur(PIPE_TYPE_MESSAGE);
  const int Pair = Connecter(SOCK_SEQPACKET);
  ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s));
  Ecrire(Pair, Motif(20000));
  Ecrire(Pair, Motif(10));
  ASSERT_TRUE(Abonne.Attendre(u"reception 10"_s));
  EXPECT_EQ(Abonne.CorpsRecus(), (QList<TBytes>{Motif(20000), Motif(10)}));
  // No stream header in message mode: a write is one message.
  Thread->DemanderEnvoiDonnees(Abonne.DernierCanal(), Motif(30000), 0);
  EXPECT_EQ(Lire(Pair, 30000), Motif(30000));
  close(Pair);
}

TEST_F(TEssaiSequenceur, EcrituresSignaleesSelonLeurNumeroEtCanalFermeRefuse) {
  DemarrerServeur();
  const int Pair = Connecter();
  ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s));
  const THandleCanal Canal = Abonne.DernierCanal();
  Thread->DemanderEnvoiDonnees(Canal, Motif(100), 0);
  Thread->DemanderEnvoiDonnees(Canal, Motif(70000), -1);
  EXPECT_EQ(Lire(Pair, TailleEnteteFlux + 100).mid(TailleEnteteFlux), Motif(100));
  EXPECT_EQ(Lire(Pair, TailleEnteteFlux + 70000).mid(TailleEnteteFlux), Motif(70000));
  ASSERT_TRUE(Abonne.Attendre(u"envoi -1"_s));
  EXPECT_EQ(Abonne.Lignes().filter(u"envoi"_s), QStringList{u"envoi -1"_s});
  Thread->DemanderFermetureCanal(Canal, String(), TypeGraviteErreurCommunication::gecPonctuelle);
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  Thread->DemanderEnvoiDonnees(Canal, Motif(10), 3);
  EXPECT_TRUE(Abonne.Attendre(u"erreur 0 Impossible d'accéder à un canal de communication fermé."_s));
  EXPECT_EQ(Lire(Pair, 1), TBytes());
  close(Pair);
}

TEST_F(TEssaiSequenceur, ArretNonForceAttendLesEcrituresArretForceLesCoupe) {
  DemarrerServeur();
  const int Pair = Connecter();
  ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s));
  // The peer reads nothing: the write stays under way.
  Thread->DemanderEnvoiDonnees(Abonne.DernierCanal(), Motif(32 * 1024 * 1024), 9);
  Thread->DemanderArret(false);
  // The channels without a write under way close at once (a slow machine takes a while to get there); the
  // one being written to waits.
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s, 30000, 2));
  EXPECT_FALSE(Abonne.Attendre(u"desactivation"_s, 300));
  EXPECT_EQ(Abonne.Lignes().filter(u"fermeture"_s).size(), 2);
  Thread->DemanderArret(true);
  ASSERT_TRUE(Abonne.Attendre(u"desactivation"_s));
  EXPECT_EQ(Abonne.Lignes().filter(u"fermeture"_s).size(), 3);
  EXPECT_TRUE(Abonne.Lignes().filter(u"envoi"_s).isEmpty());
  Thread.reset();
  close(Pair);
}

TEST_F(TEssaiSequenceur, EnvoiApresLaFinSignaleSeulementSonInterruption) {
  DemarrerServeur();
  Thread->DemanderArret(true);
  ASSERT_TRUE(Abonne.Attendre(u"desactivation"_s));
  Thread->DemanderEnvoiDonnees(12, Motif(10), 5);
  Thread->DemanderEnvoiDonnees(12, Motif(10), 0);
  Thread.reset();
  EXPECT_EQ(Abonne.Lignes().filter(u"erreur"_s), QStringList{u"erreur 0 La communication a dû être interrompue."_s});
}

TEST_F(TEssaiSequenceur, AutreCompteNAtteintPasLeTube) {
  DemarrerServeur();
  const String Chemin = CheminSocketTube(NomTube);
  EXPECT_FALSE(ExecuterSansPrivileges([&] {
    sockaddr_un Adresse;
    RemplirAdresseUnix(QFile::encodeName(Chemin), Adresse);
    const int Descripteur = socket(AF_UNIX, SOCK_STREAM, 0);
    return connect(Descripteur, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse) == 0;
  }));
}

TEST_F(TEssaiSequenceur, ConnexionTcpRefuseeSignaleErreurPuisFermeturePuisDesactivationSansActivation) {
  // A bound socket that does not listen refuses connections.
  const int Occupe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Adresse{};
  Adresse.sin_family = AF_INET;
  Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t Taille = sizeof Adresse;
  ASSERT_EQ(bind(Occupe, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse), 0);
  ASSERT_EQ(getsockname(Occupe, reinterpret_cast<sockaddr*>(&Adresse), &Taille), 0);
  TAdresseSocket Distante{};
  std::memcpy(&Distante, &Adresse, sizeof Adresse);
  Demarrer(Creer<TPointDAttacheClientSocket>(Distante));
  ASSERT_TRUE(Abonne.Attendre(u"desactivation"_s));
  const QStringList Lignes = Abonne.Lignes();
  ASSERT_EQ(Lignes.size(), 3);
  EXPECT_TRUE(Lignes[0].startsWith(u"erreur 0 Erreur de connexion (0x0000006F) : "_s)) << Lignes[0].toStdString();
  EXPECT_EQ(Lignes[1], u"fermeture"_s);
  EXPECT_EQ(Lignes[2], u"desactivation"_s);
  close(Occupe);
}

// ATaille bytes that differ from one message to the next, so that a message out of its place shows.
TBytes MessageNumero(Integer ANumero, Integer ATaille) {
  TBytes Octets(ATaille, Qt::Uninitialized);
  for (Integer I = 0; I < ATaille; ++I)
    Octets[I] = char(I * 7 + ANumero * 13);
  return Octets;
}

// A lost or stuck byte ends the test's reads on ADescripteur instead of hanging them.
void BornerLectures(int ADescripteur) {
  const timeval Delai{30, 0};
  setsockopt(ADescripteur, SOL_SOCKET, SO_RCVTIMEO, &Delai, sizeof Delai);
}

// Small answers go out from the sending thread while the socket has room. A peer that asks again and again
// without reading fills it: a write is then cut short, and what follows waits for the thread behind its
// rest; once the peer reads, the stream holds every body whole, in the order sent, and the next answers go
// out as before.
TEST_F(TEssaiSequenceur, EcrituresDuThreadAppelantGardentLOrdreDuFluxQuandLeSocketSeRemplit) {
  for (const bool Tcp : {true, false}) {
    SCOPED_TRACE(Tcp ? "TCP" : "tube");
    Arreter();
    Abonne.Vider();
    if (Tcp)
      DemarrerServeurTcp();
    else
      DemarrerServeur();
    int Pair = -1;
    const THandleCanal Canal = CanalSuivant(
        [&] {
          const int Descripteur = socket(Tcp ? AF_INET : AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
          // A small window, so that the sender's socket fills sooner.
          const int Fenetre = 4096;
          setsockopt(Descripteur, SOL_SOCKET, SO_RCVBUF, &Fenetre, sizeof Fenetre);
          sockaddr_un AdresseTube;
          EXPECT_TRUE(RemplirAdresseUnix(QFile::encodeName(CheminSocketTube(NomTube)), AdresseTube));
          const int Connecte =
              Tcp ? connect(Descripteur, reinterpret_cast<const sockaddr*>(&AdresseTcp), sizeof AdresseTcp)
                  : connect(Descripteur, reinterpret_cast<const sockaddr*>(&AdresseTube), sizeof AdresseTube);
          EXPECT_EQ(Connecte, 0) << errno;
          return Descripteur;
        },
        Pair);
    const TALaSortie Fermer([&] { close(Pair); });
    BornerLectures(Pair);
    const Integer Tailles[] = {Integer(TSequenceurCommunication::TailleMaxEcritureDirecte), 1, 40000, 17, 65535, 300};
    Integer Numero = 0;
    const auto Envoyer = [&](Integer ANombre) {
      TBytes Attendu;
      for (Integer I = 0; I < ANombre; ++I, ++Numero) {
        Ecrire(Pair, EncapsulerCorps(Motif(1)));
        EXPECT_TRUE(Abonne.Attendre(u"reception 1"_s, 30000, Numero + 1));
        const TBytes Corps = MessageNumero(Numero, Tailles[Numero % std::size(Tailles)]);
        Attendu += EncapsulerCorps(Corps);
        Thread->DemanderEnvoiDonnees(Canal, Corps, 0);
      }
      return Attendu;
    };
    // Well beyond what the sockets of loopback hold for a peer that does not read.
    const TBytes Attendu = Envoyer(360);
    const TBytes Lu = Lire(Pair, Attendu.size());
    ASSERT_EQ(Lu.size(), Attendu.size());
    EXPECT_TRUE(Lu == Attendu);
    const TBytes Suite = Envoyer(12);
    EXPECT_TRUE(Lire(Pair, Suite.size()) == Suite);
    EXPECT_TRUE(Abonne.Lignes().filter(u"erreur"_s).isEmpty()) << Abonne.Lignes().join(u'|').toStdString();
  }
}

// A send that follows the request of a closing or of the stop waits behind it, as any command: nothing
// reaches the peer, even if the thread has not closed the channel yet when the answer is sent.
TEST_F(TEssaiSequenceur, EnvoiApresUneFermetureOuUnArretDemandesNAtteintPasLePair) {
  for (const bool Arret : {false, true}) {
    SCOPED_TRACE(Arret ? "arrêt" : "fermeture");
    Arreter();
    Abonne.Vider();
    DemarrerServeur();
    int Pair = -1;
    const THandleCanal Canal = CanalSuivant([] { return Connecter(); }, Pair);
    const TALaSortie Fermer([&] { close(Pair); });
    BornerLectures(Pair);
    // The send below answers this body: it would go out from this thread.
    Ecrire(Pair, EncapsulerCorps(Motif(1)));
    ASSERT_TRUE(Abonne.Attendre(u"reception 1"_s));
    if (Arret)
      Thread->DemanderArret(true);
    else
      Thread->DemanderFermetureCanal(Canal, String(), TypeGraviteErreurCommunication::gecPonctuelle);
    Thread->DemanderEnvoiDonnees(Canal, Motif(10), 0);
    EXPECT_EQ(Lire(Pair, 1), TBytes());
  }
}

// Until destroyed, the process may open no new descriptor: the lowest free number is its limit.
class TDescripteursEpuises {
public:
  TDescripteursEpuises() {
    getrlimit(RLIMIT_NOFILE, &FAncienne);
    const int Libre = dup(0);
    close(Libre);
    rlimit Limite = FAncienne;
    Limite.rlim_cur = rlim_t(Libre);
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &Limite), 0) << errno;
  }
  ~TDescripteursEpuises() { Retablir(); }
  void Retablir() { setrlimit(RLIMIT_NOFILE, &FAncienne); }

private:
  rlimit FAncienne{};
};

// A flood of clients while no descriptor is left: each accept fails, the listener waits and tries again,
// with one trace line; once descriptors are back, it accepts the clients that come.
void VerifierEcouteSansDescripteurs(TAbonneEnregistreur& AAbonne, int AFamille, const sockaddr* AAdresse,
                                    socklen_t ATaille) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "les sanitizers ouvrent un tube pour sonder la mémoire : sans descripteur, ils signalent des "
                  "objets valides comme invalides";
#endif
  std::vector<int> Flot;
  const TALaSortie Fermer([&] {
    for (const int Client : Flot)
      close(Client);
  });
  for (int I = 0; I < 20; ++I)
    Flot.push_back(socket(AFamille, SOCK_STREAM | SOCK_CLOEXEC, 0));
  {
    TDescripteursEpuises Epuises;
    for (const int Client : Flot)
      ASSERT_EQ(connect(Client, AAdresse, ATaille), 0) << errno;
    ASSERT_TRUE(AAbonne.Attendre(u"trace "_s));
    // Several rounds of waiting and failing again.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }
  const QStringList Lignes = AAbonne.Lignes();
  ASSERT_EQ(Lignes.filter(u"trace "_s).size(), 1) << Lignes.join(u'|').toStdString();
  EXPECT_TRUE(Lignes.filter(u"trace "_s)[0].contains(u"0x00000018"_s)) << Lignes.join(u'|').toStdString();
  EXPECT_TRUE(Lignes.filter(u"erreur"_s).isEmpty()) << Lignes.join(u'|').toStdString();
  EXPECT_FALSE(Lignes.contains(u"desactivation"_s));
  for (const int Client : std::exchange(Flot, {}))
    close(Client);
  const int Pair = socket(AFamille, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(connect(Pair, AAdresse, ATaille), 0) << errno;
  ASSERT_EQ(send(Pair, EncapsulerCorps(Motif(40)).constData(), TailleEnteteFlux + 40, MSG_NOSIGNAL),
            TailleEnteteFlux + 40);
  EXPECT_TRUE(AAbonne.Attendre(u"reception 40"_s));
  close(Pair);
}

TEST_F(TEssaiSequenceur, SansDescripteurLEcouteTcpAttendEtReprend) {
  DemarrerServeurTcp();
  VerifierEcouteSansDescripteurs(Abonne, AF_INET, reinterpret_cast<const sockaddr*>(&AdresseTcp), sizeof AdresseTcp);
}

TEST_F(TEssaiSequenceur, SansDescripteurLEcouteDUnTubeAttendEtReprend) {
  DemarrerServeur();
  sockaddr_un Adresse;
  ASSERT_TRUE(RemplirAdresseUnix(QFile::encodeName(CheminSocketTube(NomTube)), Adresse));
  VerifierEcouteSansDescripteurs(Abonne, AF_UNIX, reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse);
}

TEST_F(TEssaiSequenceur, AvantSaCleUnPairDuReseauEnvoieDesCorpsPlusPetits) {
  TypeLimitesLecture Limites;
  Limites.TailleMaxCorpsAvantLogin = 1000;
  DemarrerServeurTcp(Limites);
  int Refuse = -1;
  CanalSuivant([&] { return ConnecterTcp(); }, Refuse);
  Ecrire(Refuse, EncapsulerCorps(Motif(1001)));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  EXPECT_EQ(Abonne.Lignes().filter(u"erreur"_s),
            QStringList{u"erreur 2 Message de 1001 octets refusé : la taille maximale d'un message reçu est de 1000 "
                        u"octets."_s});
  close(Refuse);
  int Logue = -1;
  const THandleCanal Canal = CanalSuivant([&] { return ConnecterTcp(); }, Logue);
  Ecrire(Logue, EncapsulerCorps(Motif(1000)));
  ASSERT_TRUE(Abonne.Attendre(u"reception 1000"_s));
  Thread->SignalerCleCanal(Canal);
  Ecrire(Logue, EncapsulerCorps(Motif(300000)));
  EXPECT_TRUE(Abonne.Attendre(u"reception 300000"_s));
  EXPECT_EQ(Abonne.Lignes().filter(u"fermeture"_s).size(), 1);
  close(Logue);
}

TEST_F(TEssaiSequenceur, AuDelaDeLaMemoireDesCorpsIncompletsLeCanalLePlusRecentEstFerme) {
  TypeLimitesLecture Limites;
  Limites.TailleMaxCorpsIncomplets = 10000;
  DemarrerServeur(0, Limites);
  int Pairs[3];
  for (int& Pair : Pairs)
    CanalSuivant([] { return Connecter(); }, Pair);
  // The newest one is the third, whatever the order in which the headers arrive.
  const TBytes Trame = EncapsulerCorps(Motif(4000));
  for (const int Pair : {Pairs[2], Pairs[0], Pairs[1]})
    Ecrire(Pair, Trame.left(100));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  EXPECT_EQ(Lire(Pairs[2], 1), TBytes());
  for (const int Pair : {Pairs[0], Pairs[1]})
    Ecrire(Pair, Trame.mid(100));
  ASSERT_TRUE(Abonne.Attendre(u"reception 4000"_s, 30000, 2));
  const QStringList Traces = Abonne.Lignes().filter(u"trace "_s);
  ASSERT_EQ(Traces.size(), 1);
  EXPECT_TRUE(Traces[0].contains(u"10000"_s)) << Traces[0].toStdString();
  // The memory held by the closed channel and the whole bodies is given back.
  int Autre = -1;
  CanalSuivant([] { return Connecter(); }, Autre);
  Ecrire(Autre, Trame);
  Ecrire(Pairs[0], Trame);
  EXPECT_TRUE(Abonne.Attendre(u"reception 4000"_s, 30000, 4));
  EXPECT_EQ(Abonne.Lignes().filter(u"fermeture"_s).size(), 1);
  for (const int Pair : {Pairs[0], Pairs[1], Pairs[2], Autre})
    close(Pair);
}

// The channels without a key give way first, whatever their age; a channel with its key is closed only for its
// own bytes.
TEST_F(TEssaiSequenceur, AuDelaDeLaMemoireDesCorpsIncompletsLesCanauxSansCleCedentLesPremiers) {
  TypeLimitesLecture Limites;
  Limites.TailleMaxCorpsIncomplets = 10000;
  DemarrerServeur(0, Limites);
  int Anonymes[2];
  THandleCanal CanauxAnonymes[2];
  for (int I = 0; I < 2; ++I)
    CanauxAnonymes[I] = CanalSuivant([] { return Connecter(); }, Anonymes[I]);
  int AvecCle = -1;
  const THandleCanal CanalAvecCle = CanalSuivant([] { return Connecter(); }, AvecCle);
  Thread->SignalerCleCanal(CanalAvecCle);
  // The channels closed for the memory, in order, as their traces name them.
  const auto Fermes = [&] {
    QStringList Canaux;
    for (const String& Trace : Abonne.Lignes().filter(u"trace "_s))
      Canaux << Trace.section(u' ', 2, 2);
    return Canaux;
  };
  const TBytes Trame = EncapsulerCorps(Motif(4000));
  for (const int Pair : {Anonymes[0], Anonymes[1], AvecCle})
    Ecrire(Pair, Trame.left(100));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  ASSERT_EQ(Fermes(), QStringList{String::number(CanauxAnonymes[1])});
  EXPECT_EQ(Lire(Anonymes[1], 1), TBytes());
  Ecrire(AvecCle, Trame.mid(100));
  ASSERT_TRUE(Abonne.Attendre(u"reception 4000"_s));

  // Its own body past the limit: the anonymous channel left goes first, then the channel with its key.
  Ecrire(AvecCle, EncapsulerCorps(Motif(20000)).left(100));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s, 30000, 3));
  EXPECT_EQ(Fermes(), (QStringList{String::number(CanauxAnonymes[1]), String::number(CanauxAnonymes[0]),
                                   String::number(CanalAvecCle)}));
  EXPECT_EQ(Lire(Anonymes[0], 1), TBytes());
  EXPECT_EQ(Lire(AvecCle, 1), TBytes());
  for (const int Pair : {Anonymes[0], Anonymes[1], AvecCle})
    close(Pair);
}

TEST_F(TEssaiSequenceur, UnCorpsDoitArriverEntierDansSonDelai) {
  TypeLimitesLecture Limites;
  Limites.DelaiLectureMax = 300;
  // 1000 bytes at 1000 bytes a second: one more second for such a body.
  Limites.DebitMinCorps = 1000;
  DemarrerServeur(0, Limites);
  // A body that comes in two halves, 400 ms apart (more than the delay of a read, well within the body's), is
  // within its time.
  int Lent = -1;
  CanalSuivant([] { return Connecter(); }, Lent);
  const TBytes Trame = EncapsulerCorps(Motif(1000));
  Ecrire(Lent, Trame.left(500));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  Ecrire(Lent, Trame.mid(500));
  ASSERT_TRUE(Abonne.Attendre(u"reception 1000"_s));
  // One byte every 40 ms: each read comes in time, the body does not.
  int GouteAGoutte = -1;
  CanalSuivant([] { return Connecter(); }, GouteAGoutte);
  const TBytes Petite = EncapsulerCorps(Motif(60));
  for (qsizetype I = 0; I < Petite.size() && !Abonne.Attendre(u"fermeture"_s, 40); ++I)
    send(GouteAGoutte, Petite.constData() + I, 1, MSG_NOSIGNAL);
  // Cut before its last byte: the body never arrived.
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  EXPECT_EQ(Abonne.CorpsRecus().size(), 1);
  const QStringList Erreurs = Abonne.Lignes().filter(u"erreur"_s);
  ASSERT_EQ(Erreurs.size(), 1);
  EXPECT_TRUE(Erreurs[0].startsWith(u"erreur 1 Erreur de lecture (ReadFile, 0x0000006E) : "_s))
      << Erreurs[0].toStdString();
  close(Lent);
  close(GouteAGoutte);
}

TEST_F(TEssaiSequenceur, UnPairDuReseauSansCleApresLeDelaiDeLoginEstCoupe) {
  TypeLimitesLecture Limites;
  Limites.DelaiLoginMax = 400;
  DemarrerServeurTcp(Limites);
  int SansCle = -1;
  CanalSuivant([&] { return ConnecterTcp(); }, SansCle);
  int AvecCle = -1;
  Thread->SignalerCleCanal(CanalSuivant([&] { return ConnecterTcp(); }, AvecCle));
  // Whole bodies, one every 100 ms, do not stand for a login.
  for (int I = 0; I < 10 && !Abonne.Attendre(u"fermeture"_s, 100); ++I)
    Ecrire(SansCle, EncapsulerCorps(Motif(10)));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  const QStringList Erreurs = Abonne.Lignes().filter(u"erreur"_s);
  ASSERT_EQ(Erreurs.size(), 1);
  EXPECT_TRUE(Erreurs[0].contains(u"400 ms"_s)) << Erreurs[0].toStdString();
  EXPECT_EQ(Lire(SansCle, 1), TBytes());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Ecrire(AvecCle, EncapsulerCorps(Motif(20)));
  EXPECT_TRUE(Abonne.Attendre(u"reception 20"_s));
  EXPECT_EQ(Abonne.Lignes().filter(u"fermeture"_s).size(), 1);
  close(SansCle);
  close(AvecCle);
}

// True once the listener has closed the connection; false when it stays open past a deadline that only
// catches a hang.
bool FermeeParLEcoute(int ADescripteur) {
  pollfd Attente{ADescripteur, POLLIN, 0};
  if (poll(&Attente, 1, 30000) != 1) return false;
  char Octet = 0;
  const ssize_t N = recv(ADescripteur, &Octet, 1, 0);
  return N == 0 || (N < 0 && errno == ECONNRESET);
}

// A header that announces an impossible length closes the channel once its 16 bytes are in, without waiting
// for a byte of the body.
TEST_F(TEssaiSequenceur, EnTeteDeLongueurImpossibleFermeLeCanalSansAttendreLeCorps) {
  DemarrerServeurTcp();
  for (const UInt64 Longueur : {UInt64{1} << 31, (UInt64{1} << 32) - 1, UInt64{64 * 1024 * 1024 + 1}}) {
    int Pair = -1;
    CanalSuivant([&] { return ConnecterTcp(); }, Pair);
    TBytes Entete(TailleEnteteFlux, Qt::Uninitialized);
    qToLittleEndian<UInt64>(MarqueurEnteteFlux | VersionProtocoleFlux, Entete.data());
    qToLittleEndian<UInt64>(Longueur * MultiplicateurControleEntete, Entete.data() + 8);
    Ecrire(Pair, Entete);
    EXPECT_TRUE(FermeeParLEcoute(Pair)) << Longueur;
    close(Pair);
  }
}

// One address holds at most its share of a network listener, loopback like any other. Beyond it, its oldest
// channel without a key gives way to the newcomer, never one with its key; an address whose channels all have
// their key is refused at once, the newcomer unseen by the owner. Each case is traced once, and a channel that
// closes makes room.
TEST_F(TEssaiSequenceur, UneAdresseNOuvrePasPlusQueSaPartDeLEcoute) {
  TypeLimitesLecture Limites;
  Limites.CanauxMaxParAdresse = 3;
  DemarrerServeurTcp(Limites);
  std::array<int, 5> Pairs{};
  const TALaSortie Fermer([&] {
    for (const int Pair : Pairs)
      close(Pair);
  });
  Thread->SignalerCleCanal(CanalSuivant([&] { return ConnecterTcp(); }, Pairs[0]));
  CanalSuivant([&] { return ConnecterTcp(); }, Pairs[1]);
  CanalSuivant([&] { return ConnecterTcp(); }, Pairs[2]);
  Thread->SignalerCleCanal(CanalSuivant([&] { return ConnecterTcp(); }, Pairs[3]));
  EXPECT_TRUE(FermeeParLEcoute(Pairs[1]));
  Thread->SignalerCleCanal(CanalSuivant([&] { return ConnecterTcp(); }, Pairs[4]));
  EXPECT_TRUE(FermeeParLEcoute(Pairs[2]));
  for (int I = 0; I < 2; ++I) {
    const int Refuse = ConnecterTcp();
    EXPECT_TRUE(FermeeParLEcoute(Refuse)) << I;
    close(Refuse);
  }
  EXPECT_EQ(Abonne.Lignes().filter(u"ouverture"_s).size(), 5);
  const QStringList Traces = Abonne.Lignes().filter(u"trace"_s);
  ASSERT_EQ(Traces.size(), 2) << Traces.join(u'\n').toStdString();
  EXPECT_TRUE(Traces[0].endsWith(u" fermé : 127.0.0.1 tient déjà 3 canaux, sa limite ; son canal sans clé le plus "
                                 u"ancien laisse la place au nouveau."_s))
      << Traces[0].toStdString();
  EXPECT_EQ(Traces[1], u"trace Connexion de 127.0.0.1 refusée : 3 canaux sont déjà ouverts depuis cette adresse."_s);
  for (const auto& [Pair, Taille] : {std::pair{Pairs[0], 30}, {Pairs[3], 31}, {Pairs[4], 32}}) {
    Ecrire(Pair, EncapsulerCorps(Motif(Taille)));
    EXPECT_TRUE(Abonne.Attendre(u"reception "_s + String::number(Taille))) << Taille;
  }
  close(std::exchange(Pairs[0], -1));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s, 30000, 3));
  CanalSuivant([&] { return ConnecterTcp(); }, Pairs[0]);
  Ecrire(Pairs[0], EncapsulerCorps(Motif(33)));
  EXPECT_TRUE(Abonne.Attendre(u"reception 33"_s));
}

// Without a login to wait for (DelaiLoginMax 0, as a relay without accounts), a peer of the network that
// sends one whole body and then nothing is cut at the silence limit; a peer that keeps sending is not, nor
// one whose channel has its key, silent as long.
TEST_F(TEssaiSequenceur, UnPairDuReseauSansCleResteMuetEstCoupe) {
  TypeLimitesLecture Limites;
  Limites.DelaiLoginMax = 0;
  Limites.DelaiSilenceSansCleMax = 2000;
  DemarrerServeurTcp(Limites);
  int AvecCle = -1;
  Thread->SignalerCleCanal(CanalSuivant([&] { return ConnecterTcp(); }, AvecCle));
  int Muet = -1;
  CanalSuivant([&] { return ConnecterTcp(); }, Muet);
  int Bavard = -1;
  CanalSuivant([&] { return ConnecterTcp(); }, Bavard);
  Ecrire(Muet, EncapsulerCorps(Motif(10)));
  ASSERT_TRUE(Abonne.Attendre(u"reception 10"_s));
  for (int I = 0; I < 600 && !Abonne.Attendre(u"fermeture"_s, 100); ++I)
    Ecrire(Bavard, EncapsulerCorps(Motif(11)));
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s));
  EXPECT_TRUE(FermeeParLEcoute(Muet));
  const QStringList Erreurs = Abonne.Lignes().filter(u"erreur"_s);
  ASSERT_EQ(Erreurs.size(), 1);
  EXPECT_EQ(Erreurs[0],
            u"erreur 0 Le pair n'a rien envoyé depuis 2000 ms et son canal n'a pas de clé : le canal est fermé."_s);
  Ecrire(AvecCle, EncapsulerCorps(Motif(20)));
  EXPECT_TRUE(Abonne.Attendre(u"reception 20"_s));
  Ecrire(Bavard, EncapsulerCorps(Motif(21)));
  EXPECT_TRUE(Abonne.Attendre(u"reception 21"_s));
  EXPECT_EQ(Abonne.Lignes().filter(u"fermeture"_s).size(), 1);
  close(Muet);
  close(Bavard);
  close(AvecCle);
}

TEST(CanauxSansCleMax, UnQuartDesDescripteursLibresEtAuMoinsLaMargeRestentAuxAutres) {
  const struct {
    Int64 Limite, Ouverts;
    Integer Attendu;
  } Cas[] = {
      {1024, 24, 750}, {64, 24, 24}, {64, 48, 1}, {64, 80, 1}, {Int64{1} << 40, 0, std::numeric_limits<Integer>::max()}};
  for (const auto& LCas : Cas)
    EXPECT_EQ(CanauxSansCleMax(LCas.Limite, LCas.Ouverts), LCas.Attendu) << LCas.Limite << " " << LCas.Ouverts;
}

// A listener started with few descriptors holds few channels without a key: each new one closes the oldest,
// never the channel with its key, however many addresses the peers come from.
TEST_F(TEssaiSequenceur, LesCanauxSansCleLesPlusAnciensLaissentLaPlaceAuxNouveaux) {
  rlimit Usuelle{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &Usuelle), 0);
  {
    // Read when the listener starts: the usual limit is back once it listens.
    const TALaSortie Retablir([&] { setrlimit(RLIMIT_NOFILE, &Usuelle); });
    rlimit Basse = Usuelle;
    Basse.rlim_cur = rlim_t(QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System).size() + 40);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &Basse), 0) << errno;
    DemarrerServeurTcp();
  }
  int AvecCle = -1;
  Thread->SignalerCleCanal(CanalSuivant([&] { return ConnecterTcp(); }, AvecCle));
  std::vector<int> Flot(40, -1);
  const TALaSortie Fermer([&] {
    for (const int Pair : Flot)
      close(Pair);
    close(AvecCle);
  });
  for (int& Pair : Flot)
    CanalSuivant([&] { return ConnecterTcp(); }, Pair);
  // At most 24 channels without a key out of 40 descriptors: the oldest ones are closed, in order.
  const auto Fermes = std::size_t(Abonne.Lignes().filter(u"fermeture"_s).size());
  ASSERT_GE(Fermes, Flot.size() - 24);
  ASSERT_LT(Fermes, Flot.size());
  for (std::size_t I = 0; I < Fermes; ++I)
    EXPECT_TRUE(FermeeParLEcoute(Flot[I])) << I;
  const QStringList Traces = Abonne.Lignes().filter(u"trace"_s);
  ASSERT_EQ(Traces.size(), 1) << Traces.join(u'\n').toStdString();
  EXPECT_TRUE(Traces[0].contains(u"canaux sans clé, sa limite"_s)) << Traces[0].toStdString();
  Ecrire(AvecCle, EncapsulerCorps(Motif(20)));
  Ecrire(Flot[Fermes], EncapsulerCorps(Motif(21)));
  Ecrire(Flot.back(), EncapsulerCorps(Motif(22)));
  for (const String& Reception : {u"reception 20"_s, u"reception 21"_s, u"reception 22"_s})
    EXPECT_TRUE(Abonne.Attendre(Reception)) << Reception.toStdString();
  EXPECT_EQ(std::size_t(Abonne.Lignes().filter(u"fermeture"_s).size()), Fermes);
  EXPECT_TRUE(Abonne.Lignes().filter(u"erreur"_s).isEmpty());
}

// Out of descriptors, a network listener closes its oldest channel without a key and accepts at once, rather
// than leave the new client waiting until a channel ends.
TEST_F(TEssaiSequenceur, SansDescripteurLeCanalSansCleLePlusAncienLaissePlace) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "les sanitizers ouvrent un tube pour sonder la mémoire : sans descripteur, ils signalent des "
                  "objets valides comme invalides";
#endif
  DemarrerServeurTcp();
  int AvecCle = -1;
  Thread->SignalerCleCanal(CanalSuivant([&] { return ConnecterTcp(); }, AvecCle));
  std::array<int, 2> SansCle{};
  for (int& Pair : SansCle)
    CanalSuivant([&] { return ConnecterTcp(); }, Pair);
  const int Nouveau = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const TALaSortie Fermer([&] {
    for (const int Pair : {AvecCle, SansCle[0], SansCle[1], Nouveau})
      close(Pair);
  });
  {
    TDescripteursEpuises Epuises;
    ASSERT_EQ(connect(Nouveau, reinterpret_cast<const sockaddr*>(&AdresseTcp), sizeof AdresseTcp), 0) << errno;
    ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s, 30000, 4));
  }
  EXPECT_TRUE(FermeeParLEcoute(SansCle[0]));
  const QStringList Traces = Abonne.Lignes().filter(u"trace"_s);
  ASSERT_EQ(Traces.size(), 1) << Traces.join(u'\n').toStdString();
  EXPECT_TRUE(Traces[0].contains(u"0x00000018"_s)) << Traces[0].toStdString();
  for (const auto& [Pair, Taille] : {std::pair{AvecCle, 30}, {SansCle[1], 31}, {Nouveau, 32}}) {
    Ecrire(Pair, EncapsulerCorps(Motif(Taille)));
    EXPECT_TRUE(Abonne.Attendre(u"reception "_s + String::number(Taille))) << Taille;
  }
  EXPECT_EQ(Abonne.Lignes().filter(u"fermeture"_s).size(), 1) << Abonne.Lignes().join(u'\n').toStdString();
}

TEST(EstErreurGraveSocket, SeulesLesFinsDeConnexionParLePairSontPonctuelles) {
  for (const Integer Code : {ECONNRESET, ECONNABORTED, ENETRESET, EPIPE})
    EXPECT_FALSE(EstErreurGraveSocket(Code)) << Code;
  for (const Integer Code : {ETIMEDOUT, EHOSTUNREACH, ECONNREFUSED})
    EXPECT_TRUE(EstErreurGraveSocket(Code)) << Code;
}

}  // namespace
