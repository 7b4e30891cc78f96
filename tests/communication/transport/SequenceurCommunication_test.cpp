// The communication thread and its sequencer over real local and TCP sockets, the peer being raw system
// sockets so that the test controls how the bytes arrive.

#include "communication/transport/SequenceurCommunication.h"

#include "communication/pointsattache/NomsTubes.h"
#include "communication/pointsattache/PointDAttacheClientSocket.h"
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "communication/protocole/EnteteFlux.h"
#include "communication/transport/ThreadCommunication.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "support/AbonneEnregistreur.h"
#include "support/Environnement.h"

#include <QFile>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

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
  ASSERT_TRUE(Abonne.Attendre(u"reception "_s + String::number(Grand.size()), 10000));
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
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s, 5000, 2));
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

TEST_F(TEssaiSequenceur, DescriptionDoubleLesBarresDuNom) {
  DemarrerServeur();
  const int Pair = Connecter();
  ASSERT_TRUE(Abonne.Attendre(u"ouverture"_s));
  EXPECT_EQ(
      Abonne.DerniereDescription(),
      u"{\"type\":\"namedpipe\",\"role\":\"server\",\"name\":\"\\\\\\\\.\\\\pipe\\\\essai\\\\sequenceur\",\"id\":\"CN_"_s +
          String::number(Abonne.DernierCanal()) + u"\"}"_s);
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
  ASSERT_TRUE(Abonne.Attendre(u"fermeture"_s, 5000, 2));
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

TEST(EstErreurGraveSocket, SeulesLesFinsDeConnexionParLePairSontPonctuelles) {
  for (const Integer Code : {ECONNRESET, ECONNABORTED, ENETRESET, EPIPE})
    EXPECT_FALSE(EstErreurGraveSocket(Code)) << Code;
  for (const Integer Code : {ETIMEDOUT, EHOSTUNREACH, ECONNREFUSED})
    EXPECT_TRUE(EstErreurGraveSocket(Code)) << Code;
}

}  // namespace
