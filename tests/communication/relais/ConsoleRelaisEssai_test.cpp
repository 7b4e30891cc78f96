// The console's connector and interlocutor against the stand-in relay server in its own process, over TCP
// on loopback and over a local pipe: routes, proxies, calls in every mode, a served exception, notifications
// from the server, the negotiated close, the server killed during a call, and each way the server can
// misbehave, which ends in its error and never in a hang.

#include "ServicesRelaisEssai.h"
#include "support/RelaisEssai.h"

#include "communication/DeclarationsMetaInfos.h"
#include "communication/pointsattache/NomsTubes.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/interlocuteur/ServicesInterlocuteur.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"
#include "objets/options/OptionsLibrairies.h"
#include "objets/serialisation/ExceptionSerialisable.h"
#include "plateforme/DescripteurPossede.h"
#include "support/CommunicationEssai.h"
#include "support/Leve.h"
#include "plateforme/ProcessusEnfant.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <algorithm>
#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The first line written to the named pipe AChemin, waited for up to ADelaiMs; empty when none came.
QByteArray LigneTubeNomme(const QString& AChemin, int ADelaiMs) {
  const int Descripteur = ::open(QFile::encodeName(AChemin).constData(), O_RDONLY | O_NONBLOCK);
  if (Descripteur < 0) return {};
  const QDeadlineTimer Echeance(ADelaiMs);
  pollfd Attente{Descripteur, POLLIN, 0};
  QByteArray Lu;
  while (!Lu.contains('\n') && ::poll(&Attente, 1, int(Echeance.remainingTime())) > 0) {
    char Tampon[64];
    const ssize_t Nombre = ::read(Descripteur, Tampon, sizeof(Tampon));
    if (Nombre <= 0) break;
    Lu.append(Tampon, Nombre);
  }
  ::close(Descripteur);
  return Lu.left(Lu.indexOf('\n'));
}

// Real time moved forward by the test, so that the bounded waits still end.
Int64 AvanceHorloge = 0;
Int64 LireHorlogeEssai() { return TickCountCourant() + AvanceHorloge; }

inline constexpr Cardinal RolesConsole = 1024;
inline constexpr Cardinal TypeClientConsole = 128;

// Journals the errors that the console's interlocutor reports.
class TAbonneConsole final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TAbonneConsole, TObjetInterfacable);
  TAbonneConsole() : TImplemente(true) {}

  void SurConnexion(IRef<IInterlocuteur>) override {}
  void SurDeconnexion(IRef<IInterlocuteur>) override {}
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*&) override {}
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  void SurSuppressionIdentifiantImage(const TGUID&) override {}
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String& AMessage, TypeGenresErreurInterlocuteur AGenres) override {
    Erreurs << AMessage;
    Genres << AGenres;
  }
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

  QStringList Erreurs;
  QList<TypeGenresErreurInterlocuteur> Genres;
};

class TNotificationsRecues final : public TImplemente<TObjetInterfacable, INotificationsRelaisEssai> {
  NORVIK_CLASSE(TNotificationsRecues, TObjetInterfacable);
  TNotificationsRecues() : TImplemente(true) {}
  void SurNotification(Integer ANumero, const String& ATexte) override {
    Recues << u"%1 %2"_s.arg(ANumero).arg(ATexte);
  }
  QStringList Recues;
};

// Sets the maximum duration of the calls whose connection is made while it lives.
struct TDelaiAttenteMax {
  explicit TDelaiAttenteMax(Integer ADelai) { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = ADelai; }
  ~TDelaiAttenteMax() { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = FPrecedent; }
  Integer FPrecedent = OptionsLibrairies().Interlocuteur.DelaiAttenteMax;
};

enum class TypeVoie { Tcp, Tube };

class ConsoleRelaisEssai : public TEssaiCommunication, public testing::WithParamInterface<TypeVoie> {
protected:
  void SetUp() override {
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    AvanceHorloge = 0;
    THorlogeApplication::Definir(LireHorlogeEssai);
  }
  void TearDown() override {
    if (Console) Console->Fermer();
    Console = nullptr;
    Gestion.ViderListeProxies();
    Relais.reset();
    THorlogeApplication::Definir(nullptr);
    TEssaiCommunication::TearDown();
  }

  void Demarrer(const QStringList& AOptions = {}, quint16 APort = 0) {
    Relais.reset();
    Relais = std::make_unique<TRelaisEssai>(Tube, AOptions, APort);
  }
  void Connecter() {
    Console = Creer<TInterlocuteurServiceCommunication>(
        RolesConsole, Relais->ConnecteurConsole(Attente, TypeClientConsole, GetParam() == TypeVoie::Tube), nullptr,
        false);
    Console->GetInvocateurAbonnes().Abonner(Abonne);
    Console->ActiverConnecteur(true);
  }
  IRef<IInterlocuteur> ImageRelais() const {
    for (const IRef<IInterlocuteur>& Local : Console->GetInterlocuteursLocaux())
      if (Local->EstImage()) return Local;
    return nullptr;
  }
  // Connected, the relay known and its proxies loaded, its notifications bound to Gestion, and the channel
  // secret agreed, as a login leaves them.
  IRef<IServiceEssaiRelais> ServiceRelais() {
    if (!Console) Connecter();
    if (!Servir([&] { return bool(ImageRelais()); })) return nullptr;
    return PreparerServiceEssaiRelais(ImageRelais(), Gestion);
  }

  const QString Tube = u"\\\\.\\pipe\\essai\\relais"_s;
  std::unique_ptr<TRelaisEssai> Relais;
  IRef<TInterlocuteurServiceCommunication> Console;
  const IRef<TAbonneConsole> Abonne = Creer<TAbonneConsole>();
  TGestionnaireInvocateursMultiplesCS Gestion;
};

TEST_P(ConsoleRelaisEssai, LesRoutesEtLesProxiesDuRelais) {
  Demarrer();
  Connecter();
  ASSERT_TRUE(Servir([&] { return bool(ImageRelais()); }));
  const IRef<IInterlocuteur> Image = ImageRelais();
  // Its own role, the server information's and the administration roles a console looks for.
  EXPECT_EQ(Image->GetRoles(), 0x303u);
  EXPECT_EQ(Image->GetInfoProtection()->GetJsonObject().at("type").as_string(), "endpoint");
  // The relay learnt the console: it holds an image of it, known here by its identifier.
  EXPECT_TRUE(Servir([&] { return Console->GetIdentifiantsImages().size() == 1; }));

  Image->ChargerProxies(&Gestion);
  EXPECT_TRUE(Image->ProxiesCharges());
  const TListeProxiesServicesInvocables& Liste = Image->GetListeProxies();
  EXPECT_TRUE(Liste.ProxyRecense(IServiceEssaiRelais::IID));
  EXPECT_TRUE(Liste.ProxyRecense(IServiceVerificationContraintesApplicatives::IID));
  EXPECT_FALSE(Liste.ProxyRecense(IServiceGestionProxies::IID));
  EXPECT_TRUE(
      Image->GetGestionnaireInvocateursMultiples().GetListeProxies().ProxyRecense(INotificationsRelaisEssai::IID));
}

TEST_P(ConsoleRelaisEssai, LesAppelsDansChaqueModeEtLExceptionServie) {
  Demarrer();
  const IRef<IServiceEssaiRelais> Service = ServiceRelais();
  ASSERT_TRUE(Service);
  EXPECT_EQ(Service->Additionner(5, u"ab"_s), 7);
  String Texte = u"abc"_s;
  Integer Nombre = 0;
  Service->Echanger(Texte, TSortie<Integer>(Nombre));
  EXPECT_EQ(Texte, u"cba"_s);
  EXPECT_EQ(Nombre, 3);
  const Integer Valeurs[] = {1, 2};
  EXPECT_EQ(Service->Joindre(Valeurs, {u"a"_s, u"b"_s}), u"a-b-1-2"_s);
  Service->Rien();
  EXPECT_EQ(Service->Arrondir(2.6), 3);
  EXPECT_EQ(Service->Deplacer({3, u"p"_s}, 4), (TPointRelais{7, u"p!"_s}));
  TCouleursRelais Couleurs;
  Couleurs.Include(TCouleurRelais::Rouge);
  TCouleursRelais Attendues = Couleurs;
  Attendues.Include(TCouleurRelais::Bleu);
  EXPECT_EQ(Service->Completer(Couleurs, TCouleurRelais::Bleu), Attendues);
  EXPECT_EQ(Service->Sommer({1, 2, 3}, TBytes("\x01\xFF", 2)), 262);
  EXPECT_EQ(Service->Inverser(TBytes("abc")), TBytes("cba"));
  IRef<IValeurRelais> Valeur = Creer<TValeurRelais>(8);
  EXPECT_TRUE(Service->Remplacer(Valeur, TSortie<Integer>(Nombre)));
  EXPECT_EQ(Nombre, 8);
  EXPECT_EQ(Valeur->GetValeur(), 9);
  // An object goes whole and its content comes back.
  TBoiteRelais* const Boite = Creer<TBoiteRelais>();
  Boite->Contenu = 21;
  Service->Doubler(Boite);
  EXPECT_EQ(Boite->Contenu, 42);
  Boite->Free();
  TBoiteRelais* Cree = nullptr;
  Service->Fabriquer(TSortie<TBoiteRelais*>(Cree));
  ASSERT_NE(Cree, nullptr);
  EXPECT_EQ(Cree->Contenu, 42);
  Cree->Free();
  // A large argument goes compressed and comes back whole.
  const TBytes Grand(200000, 'x');
  EXPECT_EQ(Service->Inverser(Grand), Grand);

  EXPECT_LEVE_ET(Service->Echouer(u"refusé par le relais"_s), EExceptionSerialisableAvecTitre,
                 [](const EExceptionSerialisableAvecTitre& E) {
                   EXPECT_EQ(E.Message(), u"refusé par le relais"_s);
                   EXPECT_EQ(E.Titre(), QString::fromUtf16(TitreEchecRelaisEssai));
                 });
  // The connection stays usable after the exception.
  EXPECT_EQ(Service->Additionner(1, {}), 1);
  EXPECT_TRUE(ImageRelais()->GetGestionnaireReponses()->EstVide());
}

TEST_P(ConsoleRelaisEssai, LesNotificationsDuRelaisArriventALaConsole) {
  Demarrer();
  const IRef<IServiceEssaiRelais> Service = ServiceRelais();
  ASSERT_TRUE(Service);
  const IRef<TNotificationsRecues> Recues = Creer<TNotificationsRecues>();
  Gestion.GetInvocateur<INotificationsRelaisEssai>().Abonner(Recues);
  Service->Notifier(3, u"bonjour"_s);
  EXPECT_TRUE(Servir([&] { return Recues->Recues.size() >= 3; }));
  EXPECT_EQ(Recues->Recues, (QStringList{u"1 bonjour"_s, u"2 bonjour"_s, u"3 bonjour"_s}));
}

TEST_P(ConsoleRelaisEssai, LaFermetureNegocieeRetireLeRelais) {
  Demarrer();
  ASSERT_TRUE(ServiceRelais());
  const TGUID Relais = ImageRelais()->GetIdOrig();
  Console->SignalerAIntermediaire(Console->GetIdentifiant(), Relais, Relais);
  EXPECT_TRUE(Servir([&] { return !ImageRelais() && !Abonne->Erreurs.isEmpty(); }));
  EXPECT_EQ(Abonne->Erreurs, QStringList{RS_FermetureNegociee.Chaine()});
}

TEST_P(ConsoleRelaisEssai, UnCanalInactifTroisMinutesResteOuvert) {
  Demarrer();
  const IRef<IServiceEssaiRelais> Service = ServiceRelais();
  ASSERT_TRUE(Service);
  // A pass for the watch to start from now, then three idle minutes: the console keeps the channel alive.
  ServirPendant(300);
  AvanceHorloge += DelaiInactiviteCanal + 1000;
  ServirPendant(300);
  EXPECT_TRUE(Abonne->Erreurs.isEmpty()) << Abonne->Erreurs.join(u'|').toStdString();
  EXPECT_EQ(Service->Additionner(1, u"a"_s), 2);
}

TEST_P(ConsoleRelaisEssai, UnRelaisTueEnCoursDAppelFermeLAppelPuisLaConnexionReprend) {
  // The relay says on this pipe when it serves the call: it is killed then, in the middle of the call.
  const QTemporaryDir Dossier;
  const QString Annonces = Dossier.filePath(u"annonces"_s);
  ASSERT_EQ(::mkfifo(QFile::encodeName(Annonces).constData(), 0600), 0);
  Demarrer({u"--annonces"_s, Annonces});
  const quint16 Port = Relais->Port();
  IRef<IServiceEssaiRelais> Service = ServiceRelais();
  ASSERT_TRUE(Service);
  const pid_t Pid = Relais->Pid();
  std::thread Tueur([Pid, Annonces] {
    EXPECT_EQ(LigneTubeNomme(Annonces, 20000), "Patienter");
    ::kill(Pid, SIGKILL);
  });
  EXPECT_LEVE(Service->Patienter(20000), Exception, RS_CanalFerme.Chaine());
  Tueur.join();
  // The relay forgotten, and the connection ended with its only channel.
  ASSERT_TRUE(Servir([&] { return !ImageRelais() && !Console->EstConnecteurActif(); }));

  // The server back on the same port and pipe: the same connection comes back to life.
  Demarrer({}, Port);
  Console->ActiverConnecteur(true);
  ASSERT_TRUE(Servir([&] { return bool(ImageRelais()); }));
  Service = ServiceRelais();
  ASSERT_TRUE(Service);
  EXPECT_EQ(Service->Additionner(40, u"ab"_s), 42);
}

TEST_P(ConsoleRelaisEssai, UnAppelVolumineuxPasseUneFoisLeCanalChiffre) {
  Demarrer();
  const IRef<IServiceEssaiRelais> Service = ServiceRelais();
  ASSERT_TRUE(Service);
  // Beyond what a peer may send before its login.
  TBytes Octets(3 * 1024 * 1024, Qt::Uninitialized);
  for (qsizetype I = 0; I < Octets.size(); ++I)
    Octets[I] = char(I % 251);
  TBytes Inverses = Octets;
  std::reverse(Inverses.begin(), Inverses.end());
  EXPECT_TRUE(Service->Inverser(Octets) == Inverses);
  EXPECT_TRUE(Abonne->Erreurs.isEmpty()) << Abonne->Erreurs.join(u'|').toStdString();
}

// A flood of clients while the relay has no descriptor left: it waits, and serves once the flood is gone.
TEST_P(ConsoleRelaisEssai, UnFlotDeConnexionsSansDescripteurNArretePasLEcoute) {
  Demarrer();
  const pid_t Pid = Relais->Pid();
  int PlusGrand = 0;
  for (const QString& Nom : QDir(u"/proc/%1/fd"_s.arg(Pid)).entryList(QDir::Files | QDir::System))
    PlusGrand = std::max(PlusGrand, Nom.toInt());
  rlimit Limite{};
  ASSERT_EQ(prlimit(Pid, RLIMIT_NOFILE, nullptr, &Limite), 0) << errno;
  Limite.rlim_cur = rlim_t(PlusGrand + 8);
  ASSERT_EQ(prlimit(Pid, RLIMIT_NOFILE, &Limite, nullptr), 0) << errno;
  sockaddr_storage Adresse{};
  socklen_t Taille = 0;
  if (GetParam() == TypeVoie::Tcp) {
    auto& Ipv4 = reinterpret_cast<sockaddr_in&>(Adresse);
    Ipv4.sin_family = AF_INET;
    Ipv4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Ipv4.sin_port = htons(Relais->Port());
    Taille = sizeof Ipv4;
  } else {
    auto& Unix = reinterpret_cast<sockaddr_un&>(Adresse);
    Unix.sun_family = AF_UNIX;
    const QByteArray Chemin = QFile::encodeName(CheminSocketTube(Tube));
    std::copy(Chemin.begin(), Chemin.end(), Unix.sun_path);
    Taille = sizeof Unix;
  }
  {
    std::vector<TDescripteurPossede> Flot;
    for (int I = 0; I < 100; ++I) {
      Flot.emplace_back(socket(Adresse.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
      ASSERT_EQ(connect(Flot.back().Get(), reinterpret_cast<const sockaddr*>(&Adresse), Taille), 0) << errno;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  const IRef<IServiceEssaiRelais> Service = ServiceRelais();
  ASSERT_TRUE(Service);
  EXPECT_EQ(Service->Additionner(1, u"a"_s), 2);
}

// Each misbehaviour of the server ends in its error, within the limits.
TEST_P(ConsoleRelaisEssai, LenteurDuRelais) {
  Demarrer({u"--lenteur"_s, u"3000"_s});
  const TDelaiAttenteMax Delai(500);
  const IRef<IServiceEssaiRelais> Service = ServiceRelais();
  ASSERT_TRUE(Service);
  EXPECT_LEVE_EXACTE(Service->Rien(), EInterruptionAttenteReponse, RS_DureeMaxDepassee.Chaine());
}

TEST_P(ConsoleRelaisEssai, CoupureParLeRelais) {
  Demarrer({u"--coupure"_s});
  const IRef<IServiceEssaiRelais> Service = ServiceRelais();
  ASSERT_TRUE(Service);
  EXPECT_LEVE(Service->Rien(), Exception, RS_CanalFerme.Chaine());
  EXPECT_TRUE(Servir([&] { return !ImageRelais(); }));
}

TEST_P(ConsoleRelaisEssai, EnteteIncorrecteDuRelais) {
  Demarrer({u"--entete-incorrecte"_s});
  Connecter();
  ASSERT_TRUE(Servir([&] { return !Abonne->Erreurs.isEmpty(); }));
  EXPECT_TRUE(Abonne->Erreurs.first().startsWith(u"Tentative de connexion à une application inconnue ("_s))
      << Abonne->Erreurs.first().toStdString();
  EXPECT_EQ(Abonne->Genres.first(),
            TypeGenresErreurInterlocuteur{TypeGenreErreurInterlocuteur::gei_ReconnexionInutile});
  EXPECT_FALSE(ImageRelais());
}

TEST_P(ConsoleRelaisEssai, SilenceDuRelais) {
  if (GetParam() == TypeVoie::Tube) GTEST_SKIP() << "les canaux des tubes ne sont jamais surveillés";
  Demarrer({u"--silence"_s});
  Connecter();
  ASSERT_TRUE(Servir([&] { return Console->NombreIntermediairesSansDonnees() == 1; }));
  // One more pass, for the watch to start from now.
  ServirPendant(300);
  AvanceHorloge += DelaiInactiviteCanal + 1000;
  ASSERT_TRUE(Servir([&] { return !Abonne->Erreurs.isEmpty(); }));
  EXPECT_EQ(Abonne->Erreurs.first(), RS_RejetConnexion.Chaine());
  EXPECT_EQ(Console->NombreIntermediairesSansDonnees(), 0);
  EXPECT_FALSE(ImageRelais());
}

// Bad settings end the start-up with what is wrong; a stop request ends the server cleanly.
TEST(RelaisEssai, ReglagesIncorrectsEtArret) {
  const TEnvironnementPrive Environnement;
  const QString Programme = QStringLiteral(RELAIS_ESSAI);
  const std::pair<QStringList, QString> Cas[] = {
      {{u"--port"_s, u"99999"_s}, u"Valeur incorrecte pour --port : \"99999\""_s},
      {{u"--lenteur"_s}, u"Valeur incorrecte pour --lenteur : \"\""_s},
      {{u"--tube"_s, u"relais"_s}, u"Valeur incorrecte pour --tube : \"relais\""_s},
      {{u"--bavard"_s}, u"Paramètre inconnu : --bavard"_s},
  };
  for (const auto& [Arguments, Message] : Cas) {
    SCOPED_TRACE(Arguments.join(u' ').toStdString());
    TProcessusEnfant Processus;
    ASSERT_TRUE(Processus.Demarrer(Programme, Arguments)) << Processus.Erreur().toStdString();
    ASSERT_TRUE(Processus.AttendreFin(DelaiDemarragePair));
    EXPECT_EQ(Processus.CodeSortie(), 1);
    EXPECT_EQ(QString::fromUtf8(Processus.LireSortie()).trimmed(),
              u"Échec à l'initialisation - [EConvertError] "_s + Message);
  }

  TProcessusEnfant Relais;
  ASSERT_TRUE(Relais.Demarrer(Programme, {u"--port"_s, u"0"_s, u"--tube"_s, u"\\\\.\\pipe\\essai\\arret"_s}))
      << Relais.Erreur().toStdString();
  QByteArray Ligne;
  do
    Ligne = Relais.LigneSuivante(DelaiDemarragePair);
  while (!Ligne.isEmpty() && Ligne != "Prêt");
  ASSERT_EQ(Ligne, "Prêt");
  Relais.Signaler(SIGTERM);
  ASSERT_TRUE(Relais.AttendreFin(DelaiDemarragePair));
  EXPECT_TRUE(Relais.FinNormale());
  EXPECT_EQ(Relais.CodeSortie(), 0);
}

INSTANTIATE_TEST_SUITE_P(Voies, ConsoleRelaisEssai, testing::Values(TypeVoie::Tcp, TypeVoie::Tube),
                         [](const testing::TestParamInfo<TypeVoie>& AInfo) {
                           return AInfo.param == TypeVoie::Tcp ? "Tcp" : "Tube";
                         });

}  // namespace
