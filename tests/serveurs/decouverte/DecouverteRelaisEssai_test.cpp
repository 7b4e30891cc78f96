// The discovery against the stand-in relay, in a private network namespace of its own (unshare -rn), where
// the IPv4 group and broadcast go through the loopback and the IPv6 group through a pair of virtual
// interfaces: the test process starts itself again in that namespace and runs there. Where the system
// refuses such namespaces, the test is skipped and says why.

#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "serveurs/decouverte/EnvoiHost.h"
#include "serveurs/decouverte/RechercheServeursUDP.h"

#include "application/ImplInformationApplication.h"

#include "plateforme/DescripteurPossede.h"
#include "plateforme/Possession.h"
#include "plateforme/ProcessusEnfant.h"
#include "support/BoucleQtTest.h"
#include "support/DossierTemporaire.h"
#include "support/RelaisEssai.h"

#include <QElapsedTimer>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char VariableEspace[] = "NORVIK_ESSAI_ESPACE_RESEAU";
constexpr Word PortEssai = 55200;
// unshare's own failure, or a set-up step refused.
constexpr int CodeRefus = 77;

const char* const PreparationEspace =
    "ip link set lo up && ip link set lo multicast on"
    " && ip route add 224.0.0.0/4 dev lo src 127.0.0.1 && ip route add 255.255.255.255/32 dev lo src 127.0.0.1"
    " && ip link add v0 type veth peer name v1"
    " && ip -6 addr add fd00::1/64 dev v0 nodad && ip -6 addr add fd00::2/64 dev v1 nodad"
    " && ip link set v0 up && ip link set v1 up && ip -6 route add ff00::/8 dev v0 table local"
    " || exit 77; exec \"$0\" \"$1\"";

bool DansEspacePrive() { return qEnvironmentVariableIsSet(VariableEspace); }

// Runs this test again in a private network namespace, its runtime folder ARuntime (there this process is
// root, whose default runtime folder is the machine's); false, with the reason, when the system refuses it.
bool RelancerDansEspacePrive(const String& ARuntime, String& ARaison) {
  const ::testing::TestInfo* const Test = ::testing::UnitTest::GetInstance()->current_test_info();
  // By fork and execve, as every child of the tests: a QProcess would share this process's memory until its exec.
  TProcessusEnfant Processus;
  TProcessusEnfant::TOptions Options;
  Options.Environnement.insert(QString::fromLatin1(VariableEspace), u"1"_s);
  Options.Environnement.insert(u"XDG_RUNTIME_DIR"_s, ARuntime);
  if (!Processus.Demarrer(u"unshare"_s,
                          {u"-rn"_s, u"sh"_s, u"-c"_s, QString::fromLatin1(PreparationEspace),
                           QFile::symLinkTarget(u"/proc/self/exe"_s),
                           u"--gtest_filter=%1.%2"_s.arg(QString::fromLatin1(Test->test_suite_name()),
                                                         QString::fromLatin1(Test->name()))},
                          Options)) {
    ARaison = Processus.Erreur();
    return false;
  }
  if (!Processus.AttendreFin(120000)) {
    ARaison = u"unshare ne répond pas"_s;
    return false;
  }
  const QByteArray Sortie = Processus.LireSortie();
  const QByteArray Erreurs = Processus.LireErreurs();
  if (!Processus.FinNormale() || Processus.CodeSortie() == CodeRefus ||
      (Processus.CodeSortie() != 0 && Erreurs.startsWith("unshare:"))) {
    ARaison = u"espace réseau privé refusé : "_s + String::fromLocal8Bit(Erreurs.trimmed());
    return false;
  }
  EXPECT_EQ(Processus.CodeSortie(), 0) << Sortie.toStdString() << Erreurs.toStdString();
  EXPECT_TRUE(Sortie.contains("[  PASSED  ] 1 test.")) << Sortie.toStdString();
  return true;
}

// A client socket of the family, able to broadcast.
TDescripteurPossede Client(int AFamille) {
  TDescripteurPossede Socket(::socket(AFamille, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  const int Un = 1;
  setsockopt(Socket.Get(), SOL_SOCKET, SO_BROADCAST, &Un, sizeof Un);
  return Socket;
}

void Envoyer(int ASocket, const char* AAdresse) {
  const TBytes Demande = ConstruireDemandeDecouverte(u"Console d'essai 2026"_s);
  sockaddr_storage Adresse{};
  socklen_t Taille = 0;
  if (inet_pton(AF_INET, AAdresse, &reinterpret_cast<sockaddr_in*>(&Adresse)->sin_addr) == 1) {
    reinterpret_cast<sockaddr_in*>(&Adresse)->sin_family = AF_INET;
    reinterpret_cast<sockaddr_in*>(&Adresse)->sin_port = htons(PortEssai);
    Taille = sizeof(sockaddr_in);
  } else {
    ASSERT_EQ(inet_pton(AF_INET6, AAdresse, &reinterpret_cast<sockaddr_in6*>(&Adresse)->sin6_addr), 1);
    reinterpret_cast<sockaddr_in6*>(&Adresse)->sin6_family = AF_INET6;
    reinterpret_cast<sockaddr_in6*>(&Adresse)->sin6_port = htons(PortEssai);
    Taille = sizeof(sockaddr_in6);
  }
  ASSERT_EQ(::sendto(ASocket, Demande.constData(), static_cast<size_t>(Demande.size()), 0,
                     reinterpret_cast<const sockaddr*>(&Adresse), Taille),
            Demande.size())
      << AAdresse << " : " << std::strerror(errno);
}

// The datagrams received within ADelaiMs, or until AAttendus have come.
QList<TBytes> Recevoir(int ASocket, qsizetype AAttendus, int ADelaiMs) {
  QList<TBytes> Recus;
  QElapsedTimer Chrono;
  Chrono.start();
  TBytes Tampon(65536, '\0');
  while (Recus.size() < AAttendus && Chrono.elapsed() < ADelaiMs) {
    pollfd Attente{ASocket, POLLIN, 0};
    if (::poll(&Attente, 1, static_cast<int>(ADelaiMs - Chrono.elapsed())) <= 0) continue;
    const ssize_t Lus = ::recv(ASocket, Tampon.data(), static_cast<size_t>(Tampon.size()), 0);
    if (Lus > 0) Recus.append(Tampon.left(Lus));
  }
  return Recus;
}

class DecouverteRelaisEssai : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    if (DansEspacePrive()) return;
    String Raison;
    if (!RelancerDansEspacePrive(Dossier(), Raison)) GTEST_SKIP() << Raison.toStdString();
  }

  // False in the first process, whose child ran the test in the private namespace.
  bool Ici() const { return DansEspacePrive(); }

  QStringList Options(const QStringList& AAutres = {}) {
    QFile Serveurs(Chemin(u"serveurs.json"_s));
    Serveurs.open(QIODevice::WriteOnly);
    Serveurs.write(R"({"ServeursDecouverte": [
        {"Host": "ancien", "PortTcp": 9001, "Version": "1.0.0"},
        {"Host": "autre-produit", "PortTcp": 9002, "Produit": "PZV_AUTRE5"}]})");
    return QStringList{u"--udp"_s, QString::number(PortEssai), u"--udp-serveurs"_s, Serveurs.fileName()} + AAutres;
  }

  QString Tube() const { return u"\\\\.\\pipe\\Norvik\\KIV\\Decouverte%1"_s.arg(::getpid()); }
};

}  // namespace

// Each of the three destinations reaches the relay, which answers with itself and the other servers.
TEST_F(DecouverteRelaisEssai, ReponsesParLesTroisDestinations) {
  if (!Ici()) return;
  TRelaisEssai Relais(Tube(), Options());
  for (const char* Destination : {"239.192.0.48", "255.255.255.255", "ff88::30"}) {
    const TDescripteurPossede Socket = Client(QByteArray(Destination).contains(':') ? AF_INET6 : AF_INET);
    Envoyer(Socket.Get(), Destination);
    const QList<TBytes> Recus = Recevoir(Socket.Get(), 3, 30000);
    ASSERT_EQ(Recus.size(), 3) << Destination;
    QStringList Hotes;
    for (const TBytes& Recu : Recus) {
      TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
      ASSERT_TRUE(LireReponseDecouverte(Recu, *Hote)) << Destination;
      Hotes.append(Hote->Host);
      if (Hote->Host == u"ancien"_s) {
        EXPECT_EQ(Hote->Version, TypeVersion::Create({1, 0, 0}));
        EXPECT_EQ(Hote->PortTCP, 9001);
      }
      if (Hote->Host == u"autre-produit"_s) {
        EXPECT_EQ(Hote->GenreProduit, TypeProduitNorvik::PZV_AUTRE5);
      }
    }
    EXPECT_TRUE(Hotes.contains(u"ancien"_s) && Hotes.contains(u"autre-produit"_s)) << Destination;
  }
}

// A relay that answers wrongly is never read: every datagram it sends is dropped.
TEST_F(DecouverteRelaisEssai, ReponsesFaussesIgnorees) {
  if (!Ici()) return;
  for (const String& Defaut : {u"signature"_s, u"controle"_s, u"court"_s, u"pas-xml"_s, u"doctype"_s, u"long"_s}) {
    TRelaisEssai Relais(Tube(), Options({u"--udp-defaut"_s, Defaut}));
    const TDescripteurPossede Socket = Client(AF_INET);
    Envoyer(Socket.Get(), "239.192.0.48");
    const QList<TBytes> Recus = Recevoir(Socket.Get(), 3, Defaut == u"long"_s ? 500 : 30000);
    EXPECT_EQ(Recus.size(), Defaut == u"long"_s ? 0 : 3) << Defaut.toStdString();
    for (const TBytes& Recu : Recus) {
      TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
      EXPECT_FALSE(LireReponseDecouverte(Recu, *Hote)) << Defaut.toStdString();
    }
    if (Defaut == u"court"_s) {
      EXPECT_EQ(Recus.value(0).size(), 12);
    }
  }
}

// The console's search over both sockets: the relay and the two servers it speaks for, once from the IPv4
// loopback and once from its IPv6 address, with the group marked as answered; the next round updates the
// same rows.
TEST_F(DecouverteRelaisEssai, RechercheDeLaConsole) {
  if (!Ici()) return;
  TRelaisEssai Relais(Tube(), Options());
  const IRef<IInformationApplication> Console(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({1, 0, 0}),
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  TypeCriteresCompatibilite Criteres;
  Criteres.Produits = 1u << Byte(TypeProduitNorvik::PZV_KIV);
  Criteres.Genres = 1u << Byte(TypeGenreApplicationNorvik::GAN_Relais);
  TRechercheServeursUDP Recherche(Console.Get(), Criteres, TypeParametresRechercheUDPClient::Create(PortEssai));
  Integer Changements = 0;
  Recherche.SurServeursChanges = [&Changements] { ++Changements; };
  // The sockets report through the event loop.
  ApplicationQtNoyau();
  Recherche.Demarrer();
  TXiServeurSignaleUDP& Serveurs = Recherche.Serveurs();
  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return Serveurs.NombreAffiche() == 6; })) << Serveurs.NombreAffiche();
  EXPECT_FALSE(Recherche.GroupeIPv4SansReponse());
  QMap<String, QList<Word>> PortsParAdresse;
  for (const auto& [Numero, Serveur] : Serveurs)
    PortsParAdresse[Serveur.StrAdresseIp].append(Serveur.PortTCP);
  ASSERT_EQ(PortsParAdresse.size(), 2);
  EXPECT_EQ(PortsParAdresse.firstKey(), u"127.0.0.1"_s);
  EXPECT_TRUE(PortsParAdresse.lastKey().contains(u':'));
  for (const QList<Word>& Ports : PortsParAdresse)
    EXPECT_TRUE(Ports.contains(9001) && Ports.contains(9002)) << Ports.size();
  const TypeAffichageServeurUDP* const Ancien =
      Serveurs.Article(Serveurs.Chercher(u"127.0.0.1"_s, 9001), TypeArticleAbsent::abNil);
  ASSERT_NE(Ancien, nullptr);
  EXPECT_EQ(Ancien->Hote, u"ancien"_s);
  EXPECT_EQ(Ancien->VersionCompatible, TypeCompatibiliteApplications::CA_MiseAJourInutile);

  const Integer Avant = Changements;
  Recherche.Relancer();
  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return Changements >= Avant + 6; }));
  EXPECT_EQ(Serveurs.NombreAffiche(), 6);
}
