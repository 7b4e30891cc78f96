// The stand-in relay flooded with connections that never log in: from many loopback addresses, each within its
// own share, when it has few descriptors; from one address, past its share. A console that has its key keeps
// its channel through the flood, and a new console still connects, gets its key and calls; a console without
// its key yet, but that has spoken the protocol, keeps its channel while mere connections give way.

#include "ServicesRelaisEssai.h"
#include "support/RelaisEssai.h"

#include "communication/DeclarationsMetaInfos.h"
#include "plateforme/DescripteurPossede.h"
#include "support/CommunicationEssai.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <QDeadlineTimer>

#include <vector>

namespace {

inline constexpr Cardinal RolesConsoleEcouteSaturee = 1024;
inline constexpr Cardinal TypeClientConsoleEcouteSaturee = 128;

// One console connected to the relay over TCP, its calls going through its own multicast managers.
struct TConsoleEcouteSaturee {
  IRef<TInterlocuteurServiceCommunication> Interlocuteur;
  TGestionnaireInvocateursMultiplesCS Gestion;

  IRef<IInterlocuteur> ImageRelais() const {
    for (const IRef<IInterlocuteur>& Local : Interlocuteur->GetInterlocuteursLocaux())
      if (Local->EstImage()) return Local;
    return nullptr;
  }
};

class EcouteSatureeRelais : public TEssaiCommunication {
protected:
  void SetUp() override {
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
  }
  void TearDown() override {
    for (TConsoleEcouteSaturee* Console : {&Premiere, &Seconde}) {
      if (Console->Interlocuteur) Console->Interlocuteur->Fermer();
      Console->Interlocuteur = nullptr;
      Console->Gestion.ViderListeProxies();
    }
    TEssaiCommunication::TearDown();
  }

  // The relay with at most ADescripteurs open files, set before it starts so that its listener reads it.
  void DemarrerRelais(int ADescripteurs) {
    ASSERT_TRUE(Relais.Demarrer(
        u"/bin/sh"_s,
        {u"-c"_s, u"ulimit -n %1 && exec \"$0\" \"$@\""_s.arg(ADescripteurs), QStringLiteral(RELAIS_ESSAI), u"--port"_s,
         u"0"_s, u"--tube"_s, u"\\\\.\\pipe\\essai\\ecoute-saturee"_s},
        {.Erreurs = TProcessusEnfant::TypeCanal::Transmis}))
        << Relais.Erreur().toStdString();
    QByteArray Sortie;
    ASSERT_TRUE(AttendreRelaisEssaiPret(Relais, DelaiDemarragePair, Port, Sortie)) << Sortie.toStdString();
  }

  // The console's service on the relay, its key agreed; nullptr when the relay was not reached in time.
  IRef<IServiceEssaiRelais> Connecter(TConsoleEcouteSaturee& AConsole) {
    const IRef<IInterlocuteur> Image = Ouvrir(AConsole);
    return Image ? PreparerServiceEssaiRelais(Image, AConsole.Gestion) : nullptr;
  }
  // The console's channel to the relay, opened and the routes exchanged, without a key yet (as while its user
  // types the password): the relay's image; nullptr when the relay was not reached in time.
  IRef<IInterlocuteur> Ouvrir(TConsoleEcouteSaturee& AConsole) {
    const auto Fabrique = Creer<TFabriqueInvocateursInterlocuteurs>(TypeClientConsoleEcouteSaturee, Attente,
                                                                    Creer<TTimeoutInterlocuteur>());
    TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
    SetPortAdresseIPv4(Adresse, Port);
    const IRef<IConnecteurSockets> Socket =
        Creer<TConnecteurClientSocket>(Attente, Adresse, Fabrique, CodeProtocoleLots);
    AConsole.Interlocuteur = Creer<TInterlocuteurServiceCommunication>(
        RolesConsoleEcouteSaturee, IRef<IConnecteurServiceCommunication>(Socket), nullptr, false);
    AConsole.Interlocuteur->ActiverConnecteur(true);
    if (!Servir([&] { return bool(AConsole.ImageRelais()); })) return nullptr;
    return AConsole.ImageRelais();
  }

  // A connection to the relay from the loopback address AAdresse, which never sends anything.
  void Inonder(const char* AAdresse, std::vector<TDescripteurPossede>& AFlot) const {
    TDescripteurPossede Client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in Source{};
    Source.sin_family = AF_INET;
    ASSERT_EQ(inet_pton(AF_INET, AAdresse, &Source.sin_addr), 1);
    ASSERT_EQ(bind(Client.Get(), reinterpret_cast<const sockaddr*>(&Source), sizeof Source), 0) << errno;
    sockaddr_in Relais{};
    Relais.sin_family = AF_INET;
    Relais.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Relais.sin_port = htons(Port);
    ASSERT_EQ(connect(Client.Get(), reinterpret_cast<const sockaddr*>(&Relais), sizeof Relais), 0) << errno;
    AFlot.push_back(std::move(Client));
  }

  // True once the relay has taken up every connection of AFlot, which then has its routes to read or is
  // closed; false past a deadline that only catches a hang.
  static bool FlotPrisEnCharge(const std::vector<TDescripteurPossede>& AFlot) {
    std::vector<pollfd> Attentes;
    for (const TDescripteurPossede& Client : AFlot)
      Attentes.push_back({Client.Get(), POLLIN, 0});
    const QDeadlineTimer Echeance(30000);
    while (!Attentes.empty()) {
      if (poll(Attentes.data(), Attentes.size(), int(Echeance.remainingTime())) <= 0) return false;
      std::erase_if(Attentes, [](const pollfd& AAttente) { return AAttente.revents != 0; });
    }
    return true;
  }

  TProcessusEnfant Relais;
  quint16 Port = 0;
  TConsoleEcouteSaturee Premiere;
  TConsoleEcouteSaturee Seconde;
};

// 64 descriptors, and 8 connections from each of 127.0.0.2 to 127.0.0.20: far more than the relay can hold,
// far fewer than an address may open. The consoles come one after the other: through the relay, two consoles
// of one process would reach each other.
TEST_F(EcouteSatureeRelais, UnFlotDeCanauxSansCleNEmpechePasUneConsoleDeSeConnecter) {
  DemarrerRelais(64);
  const IRef<IServiceEssaiRelais> Logue = Connecter(Premiere);
  ASSERT_TRUE(Logue);
  EXPECT_EQ(Logue->Additionner(1, u"a"_s), 2);
  std::vector<TDescripteurPossede> Flot;
  for (int Hote = 2; Hote <= 20; ++Hote)
    for (int I = 0; I < 8; ++I)
      ASSERT_NO_FATAL_FAILURE(Inonder(u"127.0.0.%1"_s.arg(Hote).toLatin1().constData(), Flot));
  ASSERT_TRUE(FlotPrisEnCharge(Flot));
  EXPECT_EQ(Logue->Additionner(3, u"d"_s), 4);
  Premiere.Interlocuteur->Fermer();
  // The flood still holds all the room that channels without a key may take.
  const IRef<IServiceEssaiRelais> Nouvelle = Connecter(Seconde);
  ASSERT_TRUE(Nouvelle);
  EXPECT_EQ(Nouvelle->Additionner(2, u"bc"_s), 4);
}

// An address's share (64 channels) taken by connections that never log in, from the console's own address as
// from users behind one NAT address: the oldest of them gives way, and the console connects, logs in and calls.
TEST_F(EcouteSatureeRelais, UneAdressePleineDeCanauxSansCleLaisseEntrerUneConsole) {
  DemarrerRelais(1024);
  std::vector<TDescripteurPossede> Flot;
  for (int I = 0; I < 64; ++I)
    ASSERT_NO_FATAL_FAILURE(Inonder("127.0.0.1", Flot));
  ASSERT_TRUE(FlotPrisEnCharge(Flot));
  const IRef<IServiceEssaiRelais> Service = Connecter(Premiere);
  ASSERT_TRUE(Service);
  EXPECT_EQ(Service->Additionner(1, u"a"_s), 2);
}

// A console that has opened its channel and waits at the password has no key yet, but has exchanged whole
// messages: while an address's share of connections that send nothing arrives from its own address, they give
// way among themselves, and the console then agrees its key and calls.
TEST_F(EcouteSatureeRelais, UneConsoleAuMotDePasseGardeSonCanalDevantUnFlotDeSonAdresse) {
  DemarrerRelais(1024);
  const IRef<IInterlocuteur> Image = Ouvrir(Premiere);
  ASSERT_TRUE(Image);
  std::vector<TDescripteurPossede> Flot;
  for (int I = 0; I < 64; ++I)
    ASSERT_NO_FATAL_FAILURE(Inonder("127.0.0.1", Flot));
  ASSERT_TRUE(FlotPrisEnCharge(Flot));
  const IRef<IServiceEssaiRelais> Service = PreparerServiceEssaiRelais(Image, Premiere.Gestion);
  EXPECT_EQ(Service->Additionner(1, u"a"_s), 2);
}

}  // namespace
