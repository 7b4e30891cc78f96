// A communication service over real pipes and sockets, its reports run at idle time by the console's wait
// service.

#include "communication/services/ServiceCommPointDAttache.h"

#include "communication/connecteurs/ConnecteurClientSocket.h"
#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/connecteurs/ConnecteurServeurSocket.h"
#include "communication/connecteurs/ConnecteurServeurTubesNommes.h"
#include "communication/pointsattache/NomsTubes.h"
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "objets/options/OptionsLibrairies.h"
#include "support/CommunicationEssai.h"
#include "plateforme/ALaSortie.h"
#include "support/Leve.h"

#include <QFile>

#include <netinet/in.h>
#include <sys/un.h>

#include <limits>

namespace {

const String NomTube = u"\\\\.\\pipe\\essai\\service"_s;

TAdresseSocket Boucle(Word APort) {
  TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
  SetPortAdresseIPv4(Adresse, APort);
  return Adresse;
}

// The wait service of the test, counting the nested loops run through it and the periodic wake-ups held.
class TAttenteComptee final : public TImplemente<TObjetInterfacable, IAttente> {
  NORVIK_CLASSE(TAttenteComptee, TObjetInterfacable);
  explicit TAttenteComptee(const IRef<IAttente>& AAttente) : TImplemente(true), FAttente(AAttente) {}

  void Reveiller(TThread* AThread) override { FAttente->Reveiller(AThread); }
  void ActiverReveilSurInactiviteLongue() override {
    ++ReveilsPeriodiques;
    FAttente->ActiverReveilSurInactiviteLongue();
  }
  void DesactiverReveilSurInactiviteLongue() override {
    --ReveilsPeriodiques;
    FAttente->DesactiverReveilSurInactiviteLongue();
  }
  void Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) override {
    ++Attentes;
    FAttente->Attendre(ACondition, ADelaiMaxAvantVerif);
  }
  bool EstEnAttente() override { return FAttente->EstEnAttente(); }
  void* DesactiverFenetres() override { return FAttente->DesactiverFenetres(); }
  void ReactiverFenetres(void* AFenetres) override { FAttente->ReactiverFenetres(AFenetres); }

  int Attentes = 0;
  int ReveilsPeriodiques = 0;

private:
  IRef<IAttente> FAttente;
};

// An idle service run first in each pass that runs its action once: a reload or a reconnection queued while
// an activation waits.
class TServiceUneFois final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceUneFois, TServiceNorvikNonReentrant);
  explicit TServiceUneFois(std::function<void()> AAction)
      : TServiceNorvikNonReentrant(true), FAction(std::move(AAction)) {}

  bool Executer() override {
    if (const std::function<void()> Action = std::exchange(FAction, {})) Action();
    return true;
  }

private:
  std::function<void()> FAction;
};

class TEssaiService : public TEssaiCommunication {
protected:
  IRef<IConnecteurServiceCommunication> Serveur(Cardinal AModeDonnees = 0) {
    const IRef<IConnecteurServiceCommunication> Connecteur =
        Creer<TConnecteurServeurTubesNommes>(Attente, NomTube, nullptr, CodeProtocoleLots, AModeDonnees);
    Connecteur->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&AbonneServeur));
    return Connecteur;
  }
  IRef<IConnecteurServiceCommunication> Client(Cardinal AMode = 0) {
    const IRef<IConnecteurServiceCommunication> Connecteur =
        Creer<TConnecteurClientTubeNomme>(Attente, NomTube, nullptr, CodeProtocoleLots, AMode);
    Connecteur->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&AbonneClient));
    return Connecteur;
  }

  // A TCP server with one channel open to a plain socket of the test (Pair), which never reads.
  IRef<TConnecteurServeurSocket> ServeurTcpRelie(const IRef<IAttente>& AAttente = nullptr) {
    const IRef<TConnecteurServeurSocket> LServeur =
        Creer<TConnecteurServeurSocket>(AAttente ? AAttente : Attente, Boucle(0), nullptr, CodeProtocoleLots);
    LServeur->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&AbonneServeur));
    LServeur->Activer(true);
    Pair = socket(AF_INET, SOCK_STREAM, 0);
    const TAdresseSocket Adresse = LServeur->AdresseEcoute();
    EXPECT_EQ(connect(Pair, reinterpret_cast<const sockaddr*>(&Adresse), sizeof(sockaddr_in)), 0);
    EXPECT_TRUE(Servir(AbonneServeur, u"ouverture"_s));
    return LServeur;
  }
  void TearDown() override {
    if (Pair >= 0) close(Pair);
    TEssaiCommunication::TearDown();
  }

  TAbonneEnregistreur AbonneServeur;
  TAbonneEnregistreur AbonneClient;
  int Pair = -1;
};

TEST_F(TEssaiService, EchangeParTubesEnFluxEtEnMessages) {
  for (const bool Messages : {false, true}) {
    AbonneServeur.Vider();
    AbonneClient.Vider();
    const auto LServeur = Serveur(Messages ? PIPE_TYPE_MESSAGE : 0);
    LServeur->Activer(true);
    EXPECT_TRUE(LServeur->EstActif());
    const auto LClient = Client(Messages ? PIPE_READMODE_MESSAGE : 0);
    LClient->Activer(true);
    ASSERT_TRUE(Servir(AbonneServeur, u"ouverture"_s));
    ASSERT_TRUE(Servir(AbonneClient, u"ouverture"_s));
    TBytes Question(50000, 'q');
    LClient->EnvoyerDonnees(AbonneClient.DernierCanal(), Question, 4);
    EXPECT_TRUE(Question.isEmpty());
    ASSERT_TRUE(Servir(AbonneServeur, u"reception 50000"_s));
    TBytes Reponse(20, 'r');
    LServeur->EnvoyerDonnees(AbonneServeur.DernierCanal(), Reponse, 0);
    ASSERT_TRUE(Servir(AbonneClient, u"reception 20"_s));
    EXPECT_EQ(AbonneClient.CorpsRecus(), QList<TBytes>{TBytes(20, 'r')});
    EXPECT_EQ(AbonneClient.Lignes().filter(u"envoi"_s), QStringList{u"envoi 4"_s});
    // The client's channel gone, its thread ends by itself; the server sees the channel close.
    LClient->Activer(false);
    EXPECT_FALSE(LClient->EstActif());
    ASSERT_TRUE(Servir(AbonneServeur, u"fermeture"_s));
    LServeur->Activer(false);
    EXPECT_FALSE(LServeur->EstActif());
    EXPECT_EQ(AbonneServeur.Lignes().filter(u"desactivation"_s).size(), 1);
  }
}

TEST_F(TEssaiService, ActivationQuiEchoueLeveLErreurDeConnexion) {
  const auto LClient = Client();
  EXPECT_LEVE_ET(LClient->Activer(true), Exception, [](const Exception& AErreur) {
    EXPECT_TRUE(AErreur.Message().startsWith(u"Erreur de connexion (0x00000002) : "_s))
        << AErreur.Message().toStdString();
    EXPECT_FALSE(AErreur.Message().contains(u"Échec de l'ouverture du canal de communication."_s));
  });
  EXPECT_FALSE(LClient->EstActif());
  const auto LServeur = Serveur();
  LServeur->Activer(true);
  const IRef<IConnecteurServiceCommunication> Second =
      Creer<TConnecteurServeurTubesNommes>(Attente, NomTube, nullptr, CodeProtocoleLots, 0);
  EXPECT_LEVE(Second->Activer(true), Exception, CommencePar(u"Communication impossible (0x00000062) : "_s));
}

// A server that never accepts, its queue of connections full (backlog 0 and one connection waiting): the
// console's connection fails after the setting's limit instead of holding the communication thread for good.
TEST_F(TEssaiService, ConnexionAUnServeurQuiNAccepteJamaisEchoueApresLeDelai) {
  const Cardinal DelaiAvant = OptionsLibrairies().reseau.DelaiConnexionMax;
  const TALaSortie Remettre([DelaiAvant] { OptionsLibrairies().reseau.DelaiConnexionMax = DelaiAvant; });
  OptionsLibrairies().reseau.DelaiConnexionMax = 1000;
  struct TCas {
    bool Tcp;
    bool Messages;
  };
  for (const TCas LCas : {TCas{false, false}, TCas{false, true}, TCas{true, false}}) {
    SCOPED_TRACE(LCas.Tcp ? "tcp" : LCas.Messages ? "tube en messages" : "tube en flux");
    // Released after the sockets are closed: a connection still blocked would end then.
    IRef<IConnecteurServiceCommunication> LClient;
    const int Ecoute = socket(LCas.Tcp ? AF_INET : AF_UNIX, LCas.Messages ? SOCK_SEQPACKET : SOCK_STREAM, 0);
    const int Attendu = socket(LCas.Tcp ? AF_INET : AF_UNIX, LCas.Messages ? SOCK_SEQPACKET : SOCK_STREAM, 0);
    const TALaSortie Fermer([&] {
      close(Attendu);
      close(Ecoute);
    });
    if (LCas.Tcp) {
      TAdresseSocket Adresse = Boucle(0);
      ASSERT_EQ(bind(Ecoute, reinterpret_cast<const sockaddr*>(&Adresse), sizeof(sockaddr_in)), 0);
      socklen_t Taille = sizeof Adresse;
      ASSERT_EQ(getsockname(Ecoute, reinterpret_cast<sockaddr*>(&Adresse), &Taille), 0);
      ASSERT_EQ(listen(Ecoute, 0), 0);
      ASSERT_EQ(connect(Attendu, reinterpret_cast<const sockaddr*>(&Adresse), sizeof(sockaddr_in)), 0);
      LClient = IRef<IConnecteurSockets>(Creer<TConnecteurClientSocket>(Attente, Adresse, nullptr, CodeProtocoleLots));
    } else {
      ASSERT_EQ(PreparerDossierTube(NomTube), 0);
      sockaddr_un Adresse;
      ASSERT_TRUE(RemplirAdresseUnix(QFile::encodeName(CheminSocketTube(NomTube)), Adresse));
      ASSERT_EQ(bind(Ecoute, reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse), 0);
      ASSERT_EQ(listen(Ecoute, 0), 0);
      ASSERT_EQ(connect(Attendu, reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse), 0);
      LClient = Client(LCas.Messages ? PIPE_READMODE_MESSAGE : 0);
    }
    EXPECT_LEVE(LClient->Activer(true), Exception, CommencePar(u"Erreur de connexion (0x0000006E) : "_s));
    EXPECT_FALSE(LClient->EstActif());
    QFile::remove(CheminSocketTube(NomTube));
  }
}

// The activation report reaches every wait under way: the outer one, whose pass started the inner one before
// the report came, ends too instead of sleeping for good.
TEST_F(TEssaiService, ActivationDansLAttenteDUneAutreTermineLesDeux) {
  const auto LServeur = Serveur();
  LServeur->Activer(true);
  const auto LClient = Client();
  int Imbriquees = 0;
  const IRef<TServiceUneFois> Reprise = Creer<TServiceUneFois>([&] {
    ++Imbriquees;
    LClient->Activer(true);
  });
  TServicesApplication::Ajouter(Reprise.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiEnPremier, true);
  const TALaSortie Enlever([&] { TServicesApplication::Enlever(Reprise.Get()); });
  EXPECT_NO_THROW(LClient->Activer(true));
  EXPECT_EQ(Imbriquees, 1);
  EXPECT_TRUE(LClient->EstActif());
  ASSERT_TRUE(Servir(AbonneClient, u"ouverture"_s));
  EXPECT_EQ(AbonneClient.Lignes().filter(u"activation"_s).size(), 1);
}

TEST_F(TEssaiService, ArretAvecEcritureBloqueeEstForceApresLeDelai) {
  const IRef<TConnecteurServeurSocket> LServeur = ServeurTcpRelie();
  TBytes Enorme(64 * 1024 * 1024, 'e');
  LServeur->EnvoyerDonnees(AbonneServeur.DernierCanal(), Enorme, 1);
  LServeur->Activer(false);
  EXPECT_FALSE(LServeur->EstActif());
  EXPECT_TRUE(AbonneServeur.Lignes().filter(u"envoi"_s).isEmpty());
}

// Stopping the idle services stops a service that still has a channel open: its stop waits for its thread's
// last report, which only the service's own passes deliver.
TEST_F(TEssaiService, LArretDesServicesAuReposArreteUnServiceAvecUnCanalOuvert) {
  const IRef<TConnecteurServeurSocket> LServeur = ServeurTcpRelie();
  TServicesApplication::Arreter(TypeDeclenchementServiceNorvik::dsiIdle);
  EXPECT_FALSE(LServeur->EstActif());
  EXPECT_TRUE(AbonneServeur.Lignes().contains(u"desactivation"_s));
}

// Released while active, the connector and its service run no nested loop: the thread is stopped by force and
// joined, its last reports dropped, the periodic wake-ups given back.
TEST_F(TEssaiService, LiberationSansArretNAttendPasEtArreteLeThread) {
  const IRef<TAttenteComptee> LAttente = Creer<TAttenteComptee>(Attente);
  IRef<TConnecteurServeurSocket> LServeur = ServeurTcpRelie(IRef<IAttente>(LAttente.Get()));
  const TAdresseSocket Adresse = LServeur->AdresseEcoute();
  ASSERT_EQ(LAttente->ReveilsPeriodiques, 1);
  const int AttentesAvant = LAttente->Attentes;
  const Integer Lignes = Integer(AbonneServeur.Lignes().size());
  LServeur = nullptr;
  EXPECT_EQ(LAttente->Attentes, AttentesAvant);
  EXPECT_EQ(LAttente->ReveilsPeriodiques, 0);
  char Octet;
  EXPECT_EQ(recv(Pair, &Octet, 1, 0), 0);
  const int Autre = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(connect(Autre, reinterpret_cast<const sockaddr*>(&Adresse), sizeof(sockaddr_in)), 0);
  close(Autre);
  EXPECT_EQ(AbonneServeur.Lignes().size(), Lignes);
}

TEST_F(TEssaiService, SansThreadLesOctetsSontAbandonnesEtLesNumerosSeSuivent) {
  const IRef<IServiceCommunication> Service = CreerServiceCommPointDAttache(
      Creer<TPointDAttacheServeurTubesNommes>(NomTube, 0, PIPE_UNLIMITED_INSTANCES, 0, 0), Attente, true);
  TBytes Octets(10, 'x');
  Service->EnvoyerDonnees(1, Octets, 1);
  EXPECT_TRUE(Octets.isEmpty());
  EXPECT_EQ(Service->GetNouveauNumeroEchange(), 1);
  EXPECT_EQ(Service->GetNouveauNumeroEchange(), 2);
  // The numbers go round: after the largest signed 32-bit value comes 1, never 0 nor a negative one.
  Integer Dernier = 2;
  while (Dernier > 0 && Dernier < std::numeric_limits<Integer>::max())
    Dernier = Service->GetNouveauNumeroEchange();
  EXPECT_EQ(Dernier, std::numeric_limits<Integer>::max());
  EXPECT_EQ(Service->GetNouveauNumeroEchange(), 1);
  EXPECT_FALSE(Service->EstActif());
  EXPECT_TRUE(Service->Executer());
}

}  // namespace
