// The stand-in relay server: the console's peer in the end-to-end tests and in the demo. It listens on
// loopback TCP and on a local pipe, serves the proxy-management and constraint services of every
// interlocutor and the test service of ServicesRelaisEssai.h, and sends notifications when asked. Settings
// (the misbehaviours apply to the calls of the test service, its DefinirSecret excepted):
//   --port N              TCP port on 127.0.0.1 (default 8193; 0 takes a free one);
//   --tube NOM            local pipe name (default NomTubeRelaisEssai);
//   --lenteur MS          every call of the test service answers MS ms late;
//   --coupure             every call of the test service drops the connections instead of answering;
//   --entete-incorrecte   every channel gets bytes that are no stream header, and nothing else;
//   --silence             channels are accepted and never answered;
//   --muet-apres-poignee  channels are accepted and the routes declared, then nothing received is read: no call
//                         is ever answered;
//   --comptes FICHIER     serves the authentication services against the administrator accounts of FICHIER,
//                         one "identifiant:mot de passe" a line (blank lines skipped): every call then needs
//                         a user session, but those whose declaration exempts them. A line that starts with
//                         "*" is the installation account: it logs in only while there is no other, and then
//                         asks the console for the first super-administrator. Passwords never go on the
//                         command line, which every user of the machine can read;
//   --journaux DOSSIER    with --comptes, journals the user sessions under DOSSIER/Journaux/SessionsUtilisateurs;
//   --login-local COMPTE  with --comptes, logs in without password the processes of the account numbered
//                         COMPTE that reach it straight through its pipe, with the installation's key of the
//                         machine settings, made at start when there is none;
//   --hebergement         with --comptes, answers that it unlocks as a hosted server;
//   --annonces TUBE       writes "Patienter" to the named pipe TUBE when a Patienter call begins;
//   --udp PORT            answers the UDP discovery on PORT (see DecouverteRelaisEssai.h for --udp-defaut and
//                         --udp-serveurs);
//   --https PORT          serves HTTPS on PORT with the certificates bound to it (see HttpsRelaisEssai.h);
//   -Serveur GUID         runs as a local server of the machine (see LocalRelaisEssai.h);
//   --version V           the version of its application information (default: the executable's), which
//                         its interlocutors present to the consoles;
//   --etat FICHIER        serves the administration services from the state of FICHIER (a JSON file, see
//                         etat-relais-essai.json), and the test service of its notifications;
//   -svc                  runs as a service: tells the service manager when it is ready and when it stops,
//                         and leaves with the exit status of its stop reason;
//   --demarrage-lent MS   as a service, takes MS ms more to start, telling the manager that the start goes on;
//   --raison-arret R      as a service, stops before it is ready for the reason R: "maj" (an update),
//                         "instances" (too many instances) or "contexte" (a server of the same context runs).
// Once it listens it prints "Port TCP : N", "Tube local : NOM" and "Prêt", one line each, and the traces of
// its channels on the error output; with --silence or --muet-apres-poignee, "Canaux ouverts : N" each time the
// count of its open channels changes. It stops on SIGTERM or SIGINT.

#include "AdministrationRelaisEssai.h"
#include "DecouverteRelaisEssai.h"
#include "HttpsRelaisEssai.h"
#include "LocalRelaisEssai.h"
#include "NotificationsServeurRelaisEssai.h"
#include "ServicesAdministrationRelaisEssai.h"
#include "ServicesMessagerieRelaisEssai.h"
#include "ServicesRelaisEssai.h"
#include "commun/ArgumentsEssai.h"

#include "application/ApplicationNorvikConsole.h"
#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "application/sessions/SessionUtilisateur.h"
#include "application/sessions/TraceurSessionsUtilisateurs.h"
#include "communication/DeclarationsMetaInfos.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "communication/connecteurs/ConnecteurServeurSocket.h"
#include "communication/connecteurs/ConnecteurServeurTubesNommes.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/pointsattache/NomsTubes.h"
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "communication/services/ServiceCommPointDAttache.h"
#include "communication/sessions/GestionSessionsUtilisateurs.h"
#include "noyau/ConstantesPartagees.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/options/OptionsCommunProduits.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Possession.h"
#include "plateforme/Processus.h"
#include "securite/authentification/CleLoginLocal.h"
#include "serveurs/locaux/SignalementServeursAdministrables.h"
#include "serveurs/servicesnt/ServiceNTNorvik.h"
#include "sessions/ServicesAuthentificationAS.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

inline constexpr TChaineRessource RelaisEssai_RS_LigneCompte_DS{
    u"Ligne %d du fichier des comptes \"%s\" : \"identifiant:mot de passe\" attendu", u"RelaisEssai_RS_LigneCompte_DS"};
inline constexpr TChaineRessource RelaisEssai_RS_CompteRefuse_DSS{u"Ligne %d du fichier des comptes \"%s\" : %s",
                                                                  u"RelaisEssai_RS_CompteRefuse_DSS"};
inline constexpr TChaineRessource RelaisEssai_RS_Coupure{u"Connexion coupée par le relais d'essai.",
                                                         u"RelaisEssai_RS_Coupure"};

// Client type of a relay server's interlocutor.
inline constexpr Cardinal TypeClientRelais = 32;
// The test service and its notifications go to every client type of the program.
inline constexpr Cardinal TypesClientsServis = 0x7FFFFFFF;
// Sent in place of a stream header: the bytes of another program.
inline constexpr char OctetsEnteteIncorrecte[] = "ceci n'est pas un en-tete de flux";

volatile std::sig_atomic_t GArretDemande = 0;

void SurSignalArret(int) { GArretDemande = 1; }

void Ecrire(const String& ALigne) {
  std::puts(ALigne.toUtf8().constData());
  std::fflush(stdout);
}

// Writes "Patienter" to the named pipe AChemin, waiting for its reader: a test learns so that a call is being
// served, without guessing how long it takes to arrive.
void Annoncer(const String& AChemin) {
  QFile Tube(AChemin);
  if (Tube.open(QIODevice::WriteOnly)) Tube.write("Patienter\n");
}

struct TReglagesRelais {
  Word Port = PortTcpRelaisParDefaut;
  String Tube = QString::fromUtf16(NomTubeRelaisEssai);
  Integer Lenteur = 0;
  bool Coupure = false;
  bool EnteteIncorrecte = false;
  bool Silence = false;
  bool MuetApresPoignee = false;
  String Comptes;
  TReglagesAuthentificationAS Authentification;
  String Journaux;
  String Annonces;
  String Version;
  String Etat;
  TReglagesDecouverte Decouverte;
  TReglagesHttps Https;
  TReglagesLocal Local;
  Integer DemarrageLent = 0;
  std::optional<TypeRaisonArretServiceNT> RaisonArret;
};

TypeRaisonArretServiceNT LireRaisonArret(const String& AParametre, const String& AValeur) {
  using enum TypeRaisonArretServiceNT;
  if (AValeur == u"maj"_s) return RA_MiseAJour;
  if (AValeur == u"instances"_s) return RA_TropInstancesLancees;
  if (AValeur == u"contexte"_s) return RA_ServeurMemeContexteExecution;
  throw EConvertError(ArgumentsEssai_RS_ValeurIncorrecte_SS, {AParametre, AValeur});
}

TReglagesRelais LireReglages() {
  TReglagesRelais Reglages;
  ParcourirArguments([&Reglages](const String& Parametre, const std::function<String()>& Valeur) {
    if (Parametre == u"--port"_s)
      Reglages.Port = static_cast<Word>(LireEntierArgument(Parametre, Valeur(), 65535));
    else if (Parametre == u"--tube"_s)
      Reglages.Tube = Valeur();
    else if (Parametre == u"--lenteur"_s)
      Reglages.Lenteur = LireEntierArgument(Parametre, Valeur(), 3600000);
    else if (Parametre == u"--coupure"_s)
      Reglages.Coupure = true;
    else if (Parametre == u"--entete-incorrecte"_s)
      Reglages.EnteteIncorrecte = true;
    else if (Parametre == u"--silence"_s)
      Reglages.Silence = true;
    else if (Parametre == u"--muet-apres-poignee"_s)
      Reglages.MuetApresPoignee = true;
    else if (Parametre == u"--comptes"_s)
      Reglages.Comptes = Valeur();
    else if (Parametre == u"--journaux"_s)
      Reglages.Journaux = Valeur();
    else if (Parametre == u"--login-local"_s)
      Reglages.Authentification.CompteLoginLocal =
          static_cast<uid_t>(LireEntierArgument(Parametre, Valeur(), 2147483647));
    else if (Parametre == u"--hebergement"_s)
      Reglages.Authentification.ModeHebergement = TypeModeDeverrouillageSpecialHebergement::MDSH_Norvik;
    else if (Parametre == u"--annonces"_s)
      Reglages.Annonces = Valeur();
    else if (Parametre == u"--version"_s)
      Reglages.Version = Valeur();
    else if (Parametre == u"--etat"_s)
      Reglages.Etat = Valeur();
    else if (Parametre == u"--demarrage-lent"_s)
      Reglages.DemarrageLent = LireEntierArgument(Parametre, Valeur(), 3600000);
    else if (Parametre == u"--raison-arret"_s)
      Reglages.RaisonArret = LireRaisonArret(Parametre, Valeur());
    else
      // "-svc" or "/svc": the service mode, read by the service layer.
      return (Parametre.mid(1).compare(u"svc"_s, Qt::CaseInsensitive) == 0 &&
              (Parametre.startsWith(u'-') || Parametre.startsWith(u'/'))) ||
             LireOptionDecouverte(Parametre, Valeur, Reglages.Decouverte) ||
             LireOptionHttps(Parametre, Valeur, Reglages.Https) || LireOptionLocal(Parametre, Valeur, Reglages.Local);
    return true;
  });
  if (CheminSocketTube(Reglages.Tube).isEmpty())
    throw EConvertError(ArgumentsEssai_RS_ValeurIncorrecte_SS, {u"--tube"_s, Reglages.Tube});
  return Reglages;
}

IRef<TComptesAdministrateurs> LireComptes(const String& AFichier) {
  QFile Fichier(AFichier);
  if (!Fichier.open(QIODevice::ReadOnly | QIODevice::Text))
    throw EFOpenError(SFOpenErrorEx, {AFichier, Fichier.errorString()});
  const IRef<TComptesAdministrateurs> Comptes = Creer<TComptesAdministrateurs>();
  Integer Numero = 0;
  while (!Fichier.atEnd()) {
    ++Numero;
    String Ligne = QString::fromUtf8(Fichier.readLine());
    if (Ligne.endsWith(u'\n')) Ligne.chop(1);
    if (Ligne.trimmed().isEmpty()) continue;
    const bool Installation = Ligne.startsWith(u'*');
    if (Installation) Ligne.remove(0, 1);
    const qsizetype Separateur = Ligne.indexOf(u':');
    if (Separateur < 0) throw EConvertError(RelaisEssai_RS_LigneCompte_DS, {Numero, AFichier});
    try {
      Comptes->Ajouter(TypeLoginOffusque::Create(Ligne.left(Separateur)),
                       TypeMotDePasseOffusque::Create(Ligne.mid(Separateur + 1)), Installation);
    } catch (const Exception& E) {
      throw EConvertError(RelaisEssai_RS_CompteRefuse_DSS, {Numero, AFichier, E.Message()});
    }
  }
  return Comptes;
}

// The sessions of the logins, shared by every way in; journalled when a folder is given.
IRef<IGestionSessionsUtilisateurs> CreerGestionSessions(const TReglagesRelais& AReglages) {
  IRef<IFournisseurDossierJournaux> Journaux;
  if (!AReglages.Journaux.isEmpty()) {
    Journaux = Creer<TFournisseurDossierJournauxFixe>(AReglages.Journaux);
    OptionsCommunProduits().TracesSessionsUtilisateurs = true;
  }
  const IRef<IGestionSessionsUtilisateurs> Gestion = Creer<TGestionSessionsUtilisateurs>(
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais,
                                     TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune),
      IRef<IGestionSessionCourante>(Creer<TGestionSessionCourante>()), Creer<TNotifieurChangementSession>(),
      Creer<TNotifieurEventImpactantSession>(), 0, nullptr, Journaux.Get());
  PreparerSessionsAdministrateurs(*Gestion);
  return Gestion;
}

// Met once the process has been asked to stop.
class TConditionArret final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionArret, TObjetInterfacable);
  TConditionArret() : TImplemente(true) {}
  bool EstAtteinte(bool AArret, bool) override { return AArret || GArretDemande != 0; }
};

// A listening connector whose service writes what it is given as it stands, without stream header.
class TConnecteurSansEntete final : public TConnecteurServiceCommunication {
  NORVIK_CLASSE(TConnecteurSansEntete, TConnecteurServiceCommunication);
  TConnecteurSansEntete(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache, const IRef<IAttente>& AAttente)
      : TConnecteurServiceCommunication(nullptr, CodeProtocoleLots) {
    AttacherService(CreerServiceCommPointDAttache(APointDAttache, AAttente, false));
  }
};

// Keeps the open channels of a connector; with AEnteteIncorrecte, writes the wrong header on each new one. With
// AMuetApresPoignee, only the first body of a channel (the peer's declaration of its routes) goes on to the
// interlocutor, subscribed after: the later ones are emptied here, so that no call reaches it.
class TCanauxRelais final : public TImplemente<TObjetInterfacable, IAbonneCommunication> {
  NORVIK_CLASSE(TCanauxRelais, TObjetInterfacable);
  // AConnecteur owns this subscriber through its invoker. AAnnoncer: each change of the count of open channels is
  // printed.
  TCanauxRelais(IConnecteurServiceCommunication& AConnecteur, bool AEnteteIncorrecte, bool AMuetApresPoignee,
                bool AAnnoncer)
      : TImplemente(true),
        FConnecteur(AConnecteur),
        FEnteteIncorrecte(AEnteteIncorrecte),
        FMuetApresPoignee(AMuetApresPoignee),
        FAnnoncer(AAnnoncer) {}

  void TraiterActivation() override {}
  void TraiterDesactivation() override {
    FOuverts.clear();
    FDeclares.clear();
    AnnoncerCanaux();
  }
  void TraiterOuvertureCanal(THandleCanal ACanal, const String&) override {
    FOuverts << ACanal;
    AnnoncerCanaux();
    if (!FEnteteIncorrecte) return;
    TBytes Octets(OctetsEnteteIncorrecte);
    FConnecteur.EnvoyerDonnees(ACanal, Octets, 0);
  }
  void TraiterFermetureCanal(THandleCanal ACanal) override {
    FDeclares.removeAll(ACanal);
    if (FOuverts.removeAll(ACanal) > 0) AnnoncerCanaux();
  }
  void TraiterEnvoiDonnees(THandleCanal, Integer) override {}
  void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) override {
    if (!FMuetApresPoignee || ADonnees.isEmpty()) return;
    if (FDeclares.contains(ACanal))
      ADonnees.clear();
    else
      FDeclares << ACanal;
  }
  void TraiterErreur(THandleCanal, const String&, TypeGraviteErreurCommunication) override {}
  void TraiterTrace(const String& ATrace) override { std::fputs((ATrace + u'\n').toUtf8().constData(), stderr); }

  // Closes every open channel at once, as a lost connection.
  void Couper() {
    for (const THandleCanal Canal : std::exchange(FOuverts, {}))
      FConnecteur.DemanderFermetureCanal(Canal, RelaisEssai_RS_Coupure.Chaine(),
                                         TypeGraviteErreurCommunication::gecPonctuelle);
  }

private:
  void AnnoncerCanaux() const {
    if (FAnnoncer) Ecrire(u"Canaux ouverts : "_s + QString::number(FOuverts.size()));
  }

  IConnecteurServiceCommunication& FConnecteur;
  bool FEnteteIncorrecte;
  bool FMuetApresPoignee;
  bool FAnnoncer;
  QList<THandleCanal> FOuverts;
  // The channels whose first body has gone through.
  QList<THandleCanal> FDeclares;
};

// One way in: a connector, its channels and, unless it misbehaves at the channel level, the interlocutor
// that serves the test service over it, and the authentication services when ASessions is given.
class TEntreeRelais {
public:
  TEntreeRelais(const IRef<TConnecteurServiceCommunication>& AConnecteur, const TReglagesRelais& AReglages,
                const IRef<IGestionSessionsUtilisateurs>& ASessions, const IRef<TComptesAdministrateurs>& AComptes,
                const IRef<IRefJsonObject>& AIdentite, TEtatAdministrationRelaisEssai* AEtat,
                TEtatMessagerieRelaisEssai* AEtatMessagerie)
      : FConnecteur(AConnecteur),
        FCanaux(Creer<TCanauxRelais>(*AConnecteur, AReglages.EnteteIncorrecte, AReglages.MuetApresPoignee,
                                     AReglages.Silence || AReglages.MuetApresPoignee)) {
    FConnecteur->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(FCanaux));
    if (AReglages.EnteteIncorrecte || AReglages.Silence) {
      FConnecteur->Activer(true);
      return;
    }
    FInterlocuteur = Creer<TInterlocuteurServiceCommunication>(RolesRelaisEssai, FConnecteur, AIdentite, false);
    TInterlocuteur& Interlocuteur = *FInterlocuteur;
    TServeurServiceEssaiRelais Serveur;
    Serveur.Notifier = [&Interlocuteur](Integer ANumero, const String& ATexte) {
      Interlocuteur.GetGestionnaireInvocateursMultiples()
          .GetInvocateur<INotificationsRelaisEssai>()
          .Diffuseur()
          ->SurNotification(ANumero, ATexte);
    };
    // The caller is this server's direct neighbour: the channel of its route is this server's own.
    Serveur.DefinirSecret = [&Interlocuteur](const TBytes& ASecret) {
      Interlocuteur.TransmettreAIntermediaire(Interlocuteur.GetIdentifiant(), Interlocuteur.GetIdAppelant(),
                                              Interlocuteur.GetIdentifiant(), ASecret);
    };
    TCanauxRelais& Canaux = *FCanaux;
    if (AReglages.Coupure) Serveur.Couper = [&Canaux] { Canaux.Couper(); };
    Serveur.Lenteur = AReglages.Lenteur;
    if (!AReglages.Annonces.isEmpty()) Serveur.SurPatience = [Annonces = AReglages.Annonces] { Annoncer(Annonces); };
    const IRef<TServiceEssaiRelais> Service = Creer<TServiceEssaiRelais>(std::move(Serveur));
    const auto Proxy = CreerProxyGenerique<IServiceEssaiRelais>(TypesClientsServis, false);
    Proxy->SetService(Service->CommeInterface());
    Interlocuteur.GetListeProxies().AjouterProxy(Proxy);
    if (ASessions)
      RecenserServicesAuthentificationAS(Interlocuteur, ASessions, AComptes, TypesClientsServis,
                                         AReglages.Authentification);
    RecenserServicesNotificationsServeurRelaisEssai(FInterlocuteur, TypeClientRelais, TypesClientsServis);
    if (AEtat) {
      RecenserServicesAdministrationRelaisEssai(FInterlocuteur, *AEtat, TypeClientRelais, TypesClientsServis);
      RecenserServicesPagesRelaisEssai(FInterlocuteur, AEtat->Pages, TypesClientsServis);
      RecenserServicesMessagerieRelaisEssai(FInterlocuteur, *AEtatMessagerie, AEtat->Pages, TypesClientsServis);
    }
    DeclarerProxyNotification(Interlocuteur.GetGestionnaireInvocateursMultiples(),
                              CreerInvocateurNotification(FInterlocuteur, TypeClientRelais),
                              CreerProxyGenerique<INotificationsRelaisEssai>(TypesClientsServis, true));
    FInterlocuteur->ActiverConnecteur(true);
  }
  TEntreeRelais(const TEntreeRelais&) = delete;
  TEntreeRelais& operator=(const TEntreeRelais&) = delete;
  ~TEntreeRelais() {
    FConnecteur->GetInvocateurCommunication().Desabonner(IRef<IAbonneCommunication>(FCanaux));
    if (FInterlocuteur) {
      // The notification proxy's invoker holds the interlocutor.
      FInterlocuteur->GetGestionnaireInvocateursMultiples().ViderListeProxies();
      FInterlocuteur->Fermer();
    }
    FConnecteur->DetacherService();
  }

private:
  IRef<TConnecteurServiceCommunication> FConnecteur;
  IRef<TCanauxRelais> FCanaux;
  IRef<TInterlocuteurServiceCommunication> FInterlocuteur;
};

class TApplicationRelaisEssai final : public TApplicationNorvikConsole {
  NORVIK_CLASSE(TApplicationRelaisEssai, TApplicationNorvikConsole);
  TApplicationRelaisEssai() : TApplicationNorvikConsole(nullptr, nullptr) {}

protected:
  void Initialiser() override {
    TApplicationNorvikConsole::Initialiser();
    FReglages = LireReglages();
    FService = TSingletonServiceNTNorvik::EstLance();
    if (FService) TSingletonServiceNTNorvik::Demarrer();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    DeclarerServicesSignalement();
    FIdentite = CreerIdentiteApplication(*InformationRelaisEssai(FReglages.Version));
    DeclarerMetaInfosServeurs();
    DeclarerServicesAdministrationRelaisEssai();
    DeclarerServicesMessagerieRelaisEssai();
    DeclarerServicesNotificationsServeurRelaisEssai();
    if (!FReglages.Etat.isEmpty()) {
      FEtat = std::make_unique<TEtatAdministrationRelaisEssai>(LireEtatAdministrationRelaisEssai(FReglages.Etat));
      FEtatMessagerie = std::make_unique<TEtatMessagerieRelaisEssai>(LireEtatMessagerieRelaisEssai(FReglages.Etat));
      FEtat->Arreter = [] { GArretDemande = 1; };
    }
    if (!FReglages.Comptes.isEmpty()) {
      FComptes = LireComptes(FReglages.Comptes);
      FSessions = CreerGestionSessions(FReglages);
      if (FReglages.Authentification.CompteLoginLocal) PreparerCleLoginLocal();
    } else {
      // Without accounts nobody can log in: a peer is not given a time to do so.
      OptionsLibrairies().reseau.DelaiLoginMax = 0;
    }
    if (FEtat) FEtat->Pages.GestionSessions = FSessions;
  }

  void Derouler() override {
    struct sigaction Action {};
    Action.sa_handler = SurSignalArret;
    sigaction(SIGTERM, &Action, nullptr);
    sigaction(SIGINT, &Action, nullptr);

    const IRef<IAttente> Attente = Extension<IAttente>(false);
    TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
    SetPortAdresseIPv4(Adresse, FReglages.Port);
    PreparerServeurLocal(FReglages.Local, FReglages.Tube);
    std::vector<std::unique_ptr<TEntreeRelais>> Entrees;
    std::function<TAdresseSocket()> AdresseEcoute;
    IRef<TConnecteurServiceCommunication> Tcp;
    IRef<TConnecteurServiceCommunication> Tube;
    if (FReglages.EnteteIncorrecte) {
      const IRef<TPointDAttacheServeurSocket> Point = Creer<TPointDAttacheServeurSocket>(Adresse);
      AdresseEcoute = [Point] { return Point->AdresseEcoute(); };
      Tcp = Creer<TConnecteurSansEntete>(Point, Attente);
      Tube = Creer<TConnecteurSansEntete>(
          Creer<TPointDAttacheServeurTubesNommes>(FReglages.Tube, 0, PIPE_UNLIMITED_INSTANCES,
                                                  TailleTamponsTubesServeur, TailleTamponsTubesServeur),
          Attente);
    } else {
      const auto Fabrique = Creer<TFabriqueInvocateursInterlocuteurs>(TypeClientRelais, Attente, nullptr);
      const IRef<TConnecteurServeurSocket> Socket =
          Creer<TConnecteurServeurSocket>(Attente, Adresse, Fabrique, CodeProtocoleLots);
      AdresseEcoute = [Socket] { return Socket->AdresseEcoute(); };
      Tcp = Socket;
      Tube = Creer<TConnecteurServeurTubesNommes>(Attente, FReglages.Tube, Fabrique, CodeProtocoleLots, 0);
    }
    Entrees.push_back(std::make_unique<TEntreeRelais>(Tcp, FReglages, FSessions, FComptes, FIdentite, FEtat.get(),
                                                      FEtatMessagerie.get()));
    Entrees.push_back(std::make_unique<TEntreeRelais>(Tube, FReglages, FSessions, FComptes, FIdentite, FEtat.get(),
                                                      FEtatMessagerie.get()));

    const Word PortTcp = GetPortAdresseIPv4(AdresseEcoute());
    std::optional<TRepondeurDecouverte> Decouverte;
    if (FReglages.Decouverte.Port >= 0) Decouverte.emplace(FReglages.Decouverte, PortTcp);
    std::optional<TServeurHttpsRelaisEssai> Https;
    if (FReglages.Https.Port != 0) Https.emplace(FReglages.Https.Port, TStockConfigHttp());
    Ecrire(u"Port TCP : "_s + QString::number(PortTcp));
    Ecrire(u"Tube local : "_s + FReglages.Tube);
    if (FService && FReglages.DemarrageLent > 0) {
      TSingletonServiceNTNorvik::SignalerEnCours(5000, FReglages.DemarrageLent);
      AttendreDelai(Attente.Get(), FReglages.DemarrageLent, 200);
    }
    if (FService && FReglages.RaisonArret) {
      TSingletonServiceNTNorvik::SetRaisonArret(*FReglages.RaisonArret);
      GArretDemande = 1;
    } else if (FService) {
      TSingletonServiceNTNorvik::SignalerPret();
    }
    Ecrire(u"Prêt"_s);
    AnnoncerServeurLocal(FReglages.Local, FReglages.Tube, Attente);
    const IRef<TConditionArret> Arret = Creer<TConditionArret>();
    Attente->Attendre(Arret.Get(), 200);
    if (FService) {
      TSingletonServiceNTNorvik::SignalerArret();
      SetCodeSortieProcessus(TSingletonServiceNTNorvik::StatutSortie());
    }
    Entrees.clear();
    if (FSessions) {
      FSessions->Arreter();
      FSessions->Vider();
      TSessionUtilisateur::SetTraceur(nullptr);
    }
  }

private:
  TReglagesRelais FReglages;
  bool FService = false;
  IRef<TComptesAdministrateurs> FComptes;
  IRef<IGestionSessionsUtilisateurs> FSessions;
  IRef<IRefJsonObject> FIdentite;
  std::unique_ptr<TEtatAdministrationRelaisEssai> FEtat;
  std::unique_ptr<TEtatMessagerieRelaisEssai> FEtatMessagerie;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication Qt(argc, argv);
  const TPossede<TApplicationRelaisEssai> Application(new TApplicationRelaisEssai);
  Application->Execute();
  return GetCodeSortieProcessus();
}
