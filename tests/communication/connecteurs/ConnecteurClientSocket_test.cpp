// Connectors over TCP on loopback: replacing the service when the address changes, and the pluggable byte
// path of the client socket.

#include "communication/connecteurs/ConnecteurClientSocket.h"

#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/connecteurs/ConnecteurServeurSocket.h"
#include "communication/protocole/EnteteFlux.h"
#include "support/CommunicationEssai.h"
#include "support/Leve.h"

#include <atomic>

namespace {

// Gives no port; the tests read the real one back through AdresseEcoute after the server is
// activated, which is why the server comes first.
TAdresseSocket Boucle() { return AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s); }

// A byte path that counts what goes through the one it wraps, as a TLS context would sit over the socket.
class TVoieComptee final : public IVoieOctets, public std::enable_shared_from_this<TVoieComptee> {
public:
  TVoieComptee(std::shared_ptr<IVoieOctets> AVoie, std::atomic<Integer>& AOctets)
      : FVoie(std::move(AVoie)), FOctets(AOctets) {}
  void Lire(char* ATampon, std::size_t ATaille, TFin AFin) override {
    // The completion keeps a shared reference to this wrapper, so the object and its counter
    // reference stay usable if the owner lets go of the path before the read ends. This requires
    // the wrapper to be owned by a shared_ptr, as make_shared ensures.
    FVoie->Lire(ATampon, ATaille, [Garde = shared_from_this(), this, AFin](Integer ACode, std::size_t ANombre) {
      FOctets += Integer(ANombre);
      AFin(ACode, ANombre);
    });
  }
  void Ecrire(const char* AEntete, std::size_t ATailleEntete, const char* AOctets, std::size_t ATaille,
              TFin AFin) override {
    // Writes are counted when requested, header included, while reads are counted on completion
    // with the number of bytes that really arrived.
    FOctets += Integer(ATailleEntete + ATaille);
    FVoie->Ecrire(AEntete, ATailleEntete, AOctets, ATaille, std::move(AFin));
  }
  void Annuler() override { FVoie->Annuler(); }
  Integer Fermer() override { return FVoie->Fermer(); }
  int Descripteur() const override { return FVoie->Descripteur(); }

private:
  std::shared_ptr<IVoieOctets> FVoie;
  std::atomic<Integer>& FOctets;
};

class TEssaiConnecteur : public TEssaiCommunication {
protected:
  // The subscribers are fixture members, so they outlive the connectors that the test bodies
  // create and that refer to them.
  TAbonneEnregistreur AbonneServeur;
  TAbonneEnregistreur AbonneClient;
};

TEST_F(TEssaiConnecteur, EchoTcpAuTraversDUneVoieEnveloppee) {
  const IRef<TConnecteurServeurSocket> Serveur = Creer<TConnecteurServeurSocket>(Attente, Boucle(), nullptr, 17);
  Serveur->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&AbonneServeur));
  Serveur->Activer(true);
  std::atomic<Integer> Octets{0};
  const IRef<IConnecteurSockets> Client = Creer<TConnecteurClientSocket>(
      Attente, Serveur->AdresseEcoute(), nullptr, 17,
      [&](std::shared_ptr<IVoieOctets> AVoie) { return std::make_shared<TVoieComptee>(std::move(AVoie), Octets); });
  Client->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&AbonneClient));
  Client->Activer(true);
  ASSERT_TRUE(Servir(AbonneClient, u"ouverture"_s));
  // The comparison stops after the colon because the local port differs from run to run.
  EXPECT_TRUE(AbonneClient.DerniereDescription().startsWith(
      u"{\"type\":\"tcp\",\"role\":\"client\",\"localaddress\":\"127.0.0.1:"_s));
  TBytes Question(1000, 'q');
  Client->EnvoyerDonnees(AbonneClient.DernierCanal(), Question, 0);
  ASSERT_TRUE(Servir(AbonneServeur, u"reception 1000"_s));
  TBytes Reponse(300, 'r');
  Serveur->EnvoyerDonnees(AbonneServeur.DernierCanal(), Reponse, 0);
  ASSERT_TRUE(Servir(AbonneClient, u"reception 300"_s));
  // Only the client's path is wrapped, so each message counts once: 1000 bytes written and 300
  // read, each with one stream header.
  EXPECT_EQ(Octets, 1000 + 300 + 2 * TailleEnteteFlux);
  Client->Activer(false);
  ASSERT_TRUE(Servir(AbonneServeur, u"fermeture"_s));
}

TEST_F(TEssaiConnecteur, NouvelleAdresseRemplaceLeServiceInactifEtGardeLesAbonnes) {
  const IRef<TConnecteurServeurSocket> Serveur = Creer<TConnecteurServeurSocket>(Attente, Boucle(), nullptr, 17);
  Serveur->Activer(true);
  TAdresseSocket Refusee = Boucle();
  // Port 1 is expected to have no listener, so the connection is refused: 0x6F is 111,
  // ECONNREFUSED on Linux.
  SetPortAdresseIPv4(Refusee, 1);
  const IRef<IConnecteurSockets> Client = Creer<TConnecteurClientSocket>(Attente, Refusee, nullptr, 17);
  Client->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&AbonneClient));
  EXPECT_LEVE(Client->Activer(true), Exception, CommencePar(u"Erreur de connexion (0x0000006F) : "_s));
  // The change of address does not activate the connector by itself, and the subscriber added
  // before it still hears the opening.
  Client->SetAdresse(Serveur->AdresseEcoute());
  EXPECT_FALSE(Client->EstActif());
  Client->Activer(true);
  EXPECT_TRUE(Client->EstActif());
  EXPECT_TRUE(Servir(AbonneClient, u"ouverture"_s));
  // An empty address leaves the connector without an active service. Sending then raises nothing
  // and leaves the caller's buffer at its 4 bytes.
  Client->SetAdresse(TAdresseSocket{});
  EXPECT_FALSE(Client->EstActif());
  TBytes Octets(4, 'x');
  Client->EnvoyerDonnees(1, Octets, 0);
  EXPECT_EQ(Octets.size(), 4);
}

// With an empty pipe name there is no service to start, so activating raises nothing and the
// connector stays inactive.
TEST_F(TEssaiConnecteur, TubeSansNomNAPasDeService) {
  const IRef<TConnecteurClientTubeNomme> Connecteur =
      Creer<TConnecteurClientTubeNomme>(Attente, String(), nullptr, CodeProtocoleCompatibilite, 2);
  EXPECT_FALSE(Connecteur->Service());
  Connecteur->Activer(true);
  EXPECT_FALSE(Connecteur->EstActif());
}

}  // namespace
