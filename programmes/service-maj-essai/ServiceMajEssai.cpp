// The stand-in of the machine's update service, for the tests of the update clients: it serves the
// service's two interfaces on the service's pipe (a machine pipe), asks each client that connects for its
// description and tells it that it is served, and answers from its settings:
//   --pret MS             PretAServir MS ms after the client connects (default 0);
//   --sans-pret           never PretAServir;
//   --sans-majeure        an older service: no interface of major updates;
//   --derniere V          the latest version (default 1.0);
//   --disponible V        a version already downloaded (repeatable);
//   --erreur GENRE        ChercherDerniereVersionEx raises the error GENRE: version-inexistante,
//                         version-en-cours, connec-winhttp, place-disque, type-mime, fichier-non-signe,
//                         installation, signature, or hors-liste (a class that the clients refuse);
//   --erreur-telechargement GENRE  TelechargerVersion raises the error GENRE;
//   --arret-pour-maj      once the client is served, asks it whether it may stop and, if so, orders the stop;
//   --journal FICHIER     GetJournal answers the text of FICHIER;
//   --autres N            other clients of the same executable (default 0);
//   --installee CHEMIN    the executable that LaVersionEstInstallee and InstallerVersionMajeure answer;
//   --sans-droit-ecrire   DroitDEcrireDans answers false;
//   --echec-installation  InstallerVersionAEchoue answers true;
//   --sans-internet       ServiceTelechargementAccessible answers false.
// It prints "Prêt" once it listens, then one line for each thing that happens: "Info" and the client's
// description, "Appel" and each call with its arguments, "ArretPossible" and "Relancer" with the client's
// answers. It stops on SIGTERM or SIGINT.

#include "application/ApplicationNorvikConsole.h"
#include "commun/ArgumentsEssai.h"
#include "communication/DeclarationsMetaInfos.h"
#include "communication/connecteurs/ConnecteurServeurTubesNommes.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/pointsattache/NomsTubes.h"
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "communication/protocole/ProtocoleCommunication.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/misesajour/ErreursSvcMaj.h"
#include "objets/misesajour/IntfSvcMaj.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "plateforme/Possession.h"
#include "plateforme/Processus.h"
#include "serveurs/misesajour/InstallationSvcMaj.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <map>

namespace {

// GetJournal fills %s with the path given to --journal when that file cannot be opened.
inline constexpr TChaineRessource ServiceMajEssai_RS_Fichier_S{u"Fichier illisible : %s",
                                                               u"ServiceMajEssai_RS_Fichier_S"};

// Bits 0 to 30 are set, so the value 64 (bit 6) that Derouler gives its interlocutor as client
// type falls within it.
constexpr Cardinal TypesClientsServis = 0x7FFFFFFF;

// A signal handler may portably write only an object of this kind. The handler sets it,
// TConditionArret reads it, and nothing resets it, so a stop once asked for stays asked for.
volatile std::sig_atomic_t GArretDemande = 0;

// Does nothing but raise the flag, because printing, allocating or closing the pipe is not allowed
// inside a signal handler. The real shutdown is done by Derouler once its wait has ended.
void SurSignalArret(int) { GArretDemande = 1; }

// The flush matters when a test reads the output through a pipe: stdout is then buffered in
// blocks, and without it "Prêt" or an "Appel" line could stay in the buffer while the test waits
// for it.
void Ecrire(const String& ALigne) {
  std::puts(ALigne.toUtf8().constData());
  std::fflush(stdout);
}

// Filled once by LireReglages, then only read. An empty Erreur or ErreurTelechargement means that
// the call succeeds, an empty Journal that the journal is empty, and an empty Installee is
// answered as it is.
struct TReglages {
  Integer Pret = 0;
  bool SansPret = false;
  bool SansMajeure = false;
  TypeVersion Derniere = TypeVersion::Create({1, 0});
  QList<TypeVersion> Disponibles;
  String Erreur;
  String ErreurTelechargement;
  bool ArretPourMaj = false;
  String Journal;
  Integer Autres = 0;
  String Installee;
  bool DroitEcrire = true;
  bool EchecInstallation = false;
  bool SansInternet = false;
};

// Turns the text of an option into a version, or raises an error that names both the option and
// the refused text, so a mistyped version ends the start instead of being served.
TypeVersion LireVersion(const String& AParametre, const String& AValeur) {
  TypeVersion Version;
  if (!TypeVersion::TryParse(AValeur, Version))
    throw EConvertError(ArgumentsEssai_RS_ValeurIncorrecte_SS, {AParametre, AValeur});
  return Version;
}

// The error of each kind, made with sample values.
const std::map<String, std::function<IRef<IErreur>()>>& Erreurs() {
  // The table holds functions rather than ready errors, so each raise gets a new object and no
  // error is shared between two calls. It is built at the first use and then kept for the life of
  // the process.
  static const std::map<String, std::function<IRef<IErreur>()>> Table{
      {u"version-inexistante"_s, [] { return IRef<IErreur>(Creer<TSvcMajErreurVersionInexistante>(u"9.9"_s)); }},
      {u"version-en-cours"_s, [] { return IRef<IErreur>(Creer<TSvcMajErreurVersionEnCours>(u"9.9"_s)); }},
      {u"connec-winhttp"_s, [] { return IRef<IErreur>(Creer<TSvcMajErreurConnecWinHttp>(12029)); }},
      {u"place-disque"_s, [] { return IRef<IErreur>(Creer<TSvcMajErreurPlaceDisqueInsuffisante>(12, u"/var"_s)); }},
      {u"type-mime"_s,
       [] {
         return IRef<IErreur>(
             Creer<TSvcMajErreurTypeMimeNonValide>(u"text/html"_s, u"<html>Accès refusé par le proxy</html>"_s));
       }},
      {u"fichier-non-signe"_s, [] { return IRef<IErreur>(Creer<TSvcMajErreurFichierNonSigne>(u"0x800B0100"_s)); }},
      {u"installation"_s, [] { return IRef<IErreur>(Creer<TSvcMajErreurInstallation>(u"relais (4242)"_s)); }},
      {u"signature"_s, [] { return IRef<IErreur>(Creer<TSvcMajErreurSignature>()); }},
      {u"hors-liste"_s, [] { return IRef<IErreur>(TErreur::CreateMessage(u"classe hors liste"_s)); }}};
  return Table;
}

// The name of one of the error kinds.
String LireErreur(const String& AParametre, const String& AValeur) {
  // Checking the name while the options are read is what lets the service use Erreurs().at() later
  // without a test: a name that gets past this line is a key of the table.
  if (!Erreurs().contains(AValeur)) throw EConvertError(ArgumentsEssai_RS_ValeurIncorrecte_SS, {AParametre, AValeur});
  return AValeur;
}

// Options are applied in the order in which they are met: a second --derniere replaces the first,
// while each --disponible adds one more version to the list.
TReglages LireReglages() {
  TReglages Reglages;
  // Valeur is a function and not a text, so that only the options that take a value ask for one; a
  // switch such as --sans-pret must not call it. Answering false marks the parameter as unknown to
  // this program.
  ParcourirArguments([&Reglages](const String& Parametre, const std::function<String()>& Valeur) {
    if (Parametre == u"--pret"_s)
      Reglages.Pret = LireEntierArgument(Parametre, Valeur());
    else if (Parametre == u"--sans-pret"_s)
      Reglages.SansPret = true;
    else if (Parametre == u"--sans-majeure"_s)
      Reglages.SansMajeure = true;
    else if (Parametre == u"--derniere"_s)
      Reglages.Derniere = LireVersion(Parametre, Valeur());
    else if (Parametre == u"--disponible"_s)
      Reglages.Disponibles << LireVersion(Parametre, Valeur());
    else if (Parametre == u"--erreur"_s)
      Reglages.Erreur = LireErreur(Parametre, Valeur());
    else if (Parametre == u"--erreur-telechargement"_s)
      Reglages.ErreurTelechargement = LireErreur(Parametre, Valeur());
    else if (Parametre == u"--arret-pour-maj"_s)
      Reglages.ArretPourMaj = true;
    else if (Parametre == u"--journal"_s)
      Reglages.Journal = Valeur();
    else if (Parametre == u"--autres"_s)
      Reglages.Autres = LireEntierArgument(Parametre, Valeur());
    else if (Parametre == u"--installee"_s)
      Reglages.Installee = Valeur();
    else if (Parametre == u"--sans-droit-ecrire"_s)
      Reglages.DroitEcrire = false;
    else if (Parametre == u"--echec-installation"_s)
      Reglages.EchecInstallation = true;
    else if (Parametre == u"--sans-internet"_s)
      Reglages.SansInternet = true;
    else
      return false;
    return true;
  });
  return Reglages;
}

// The options' byte, bit n for option n.
Integer EnEntier(const TypeOptionsSvcMaj& AOptions) { return Byte(AOptions.Octets().at(0)); }

// The older interface carries versions as bytes; they are decoded here so that the printed lines
// show them in the same readable form as the command line.
String TexteVersion(const TypeVersionV1& AOctets) { return TypeVersion::CreerDepuisOctets(AOctets).VersChaine(); }

// One object answers for both interfaces, each published through its own proxy by Derouler. The
// calls that print do so before they answer or raise, so a test sees the call even when it fails.
// ChercherDerniereVersion, NombreAutresClientsDeMemeExecutable and ServiceTelechargementAccessible
// print nothing, so a test cannot wait for a line from them.
class TServiceMajEssai final : public TImplemente<TObjetInterfacable, IServiceSvcMaj, IServiceSvcMajMajeure> {
  NORVIK_CLASSE(TServiceMajEssai, TObjetInterfacable);
  explicit TServiceMajEssai(const TReglages& AReglages) : TImplemente(true), FReglages(AReglages) {}

  void ChangerOptionsMaj(Cardinal AIdProcessus, TypeOptionsSvcMaj AOptionsMaj, Integer AHeureMaj) override {
    Ecrire(u"Appel ChangerOptionsMaj %1 %2 %3"_s.arg(AIdProcessus).arg(EnEntier(AOptionsMaj)).arg(AHeureMaj));
  }
  // Ignores --erreur and gives the latest version with S_OK; only the Ex form below can be made to
  // fail.
  HRESULT ChercherDerniereVersion(Cardinal, bool, TSortie<TypeVersionV1> AVersion) override {
    AVersion = FReglages.Derniere.VersOctets();
    return S_OK;
  }
  // Looks for exactly this version among those of --disponible; the latest one is not added by
  // itself. With --derniere 2.0 --disponible 1.5, a question about 2.0 gets false and one about
  // 1.5 gets true.
  bool VersionDisponible(Cardinal, const TypeVersionV1& AVersion) override {
    Ecrire(u"Appel VersionDisponible "_s + TexteVersion(AVersion));
    return FReglages.Disponibles.contains(TypeVersion::CreerDepuisOctets(AVersion));
  }
  // Nothing is fetched, and the list of available versions does not change: after a successful
  // call, VersionDisponible still answers what the command line said.
  void TelechargerVersion(Cardinal, const TypeVersionV1& AVersion) override {
    Ecrire(u"Appel TelechargerVersion "_s + TexteVersion(AVersion));
    // The error travels inside EResultat as a result object, and is made anew for this raise. The
    // lookup cannot miss, since LireErreur accepted the name at the start.
    if (!FReglages.ErreurTelechargement.isEmpty())
      throw EResultat(IRef<IResultat>(Erreurs().at(FReglages.ErreurTelechargement)()));
  }
  Integer NombreAutresClientsDeMemeExecutable(Cardinal) override { return FReglages.Autres; }
  // Only leaves a trace of the request; whether the installation is said to have failed is decided
  // separately by --echec-installation, through InstallerVersionAEchoue.
  void InstallerVersion(Cardinal, const TypeVersionV1& AVersion) override {
    Ecrire(u"Appel InstallerVersion "_s + TexteVersion(AVersion));
  }
  void ValiderParametresWinhttp() override { Ecrire(u"Appel ValiderParametresWinhttp"_s); }
  bool ServiceTelechargementAccessible() override { return !FReglages.SansInternet; }
  bool DroitDEcrireDans(const String& ACheminUnc) override {
    Ecrire(u"Appel DroitDEcrireDans "_s + ACheminUnc);
    return FReglages.DroitEcrire;
  }
  // The categories and the index are printed but do not filter anything: the whole file is the
  // answer. It is read again at each call, so a test may change its content between two calls.
  String GetJournal(const String& ACategories, Integer AIndiceJournal) override {
    Ecrire(u"Appel GetJournal \"%1\" %2"_s.arg(ACategories).arg(AIndiceJournal));
    // Without --journal the answer is an empty text and no file is opened, so this case cannot
    // raise the unreadable file error.
    if (FReglages.Journal.isEmpty()) return String();
    QFile Fichier(FReglages.Journal);
    if (!Fichier.open(QIODevice::ReadOnly)) throw Exception(ServiceMajEssai_RS_Fichier_S, {FReglages.Journal});
    return QString::fromUtf8(Fichier.readAll());
  }
  bool InstallerVersionAEchoue(Cardinal, const TypeVersionV1& AVersion, Integer AIntervalle) override {
    Ecrire(u"Appel InstallerVersionAEchoue %1 %2"_s.arg(TexteVersion(AVersion)).arg(AIntervalle));
    return FReglages.EchecInstallation;
  }
  // --erreur wins over --derniere: when both are given the call raises and AVersion is left
  // unwritten.
  void ChercherDerniereVersionEx(Cardinal, bool AForcerInterrogation, TSortie<TypeVersionV1> AVersion) override {
    Ecrire(u"Appel ChercherDerniereVersionEx %1"_s.arg(AForcerInterrogation ? 1 : 0));
    if (!FReglages.Erreur.isEmpty()) throw EResultat(IRef<IResultat>(Erreurs().at(FReglages.Erreur)()));
    AVersion = FReglages.Derniere.VersOctets();
  }

  // Answers the path of --installee whatever product or version is asked about, just as
  // InstallerVersionMajeure does; without that option both answer an empty text.
  String LaVersionEstInstallee(const QStringList& AIDsProduit, const String& AMeilleurIDProduit,
                               const String& AIDComposante, const String& AIDPaysDistribution,
                               const TypeVersion& AVersion) override {
    // The texts are given to a single arg call, which fills all the markers in one pass. A product
    // name that itself contains "%2" is therefore printed as it is and does not swallow the next
    // argument.
    Ecrire(u"Appel LaVersionEstInstallee %1 %2 %3 %4 %5"_s.arg(
        AIDsProduit.join(u','), AMeilleurIDProduit, AIDComposante, AIDPaysDistribution, AVersion.VersChaine()));
    return FReglages.Installee;
  }
  String InstallerVersionMajeure(Cardinal, const String& AMeilleurIDProduit, const String& ANomCommercial,
                                 const TypeVersion& AVersion) override {
    Ecrire(u"Appel InstallerVersionMajeure %1 %2 %3"_s.arg(AMeilleurIDProduit, ANomCommercial, AVersion.VersChaine()));
    return FReglages.Installee;
  }

private:
  // A reference to the settings held by the application, which must outlive this object.
  const TReglages& FReglages;
};

// Work for later, run at idle time once due: never inside the interlocutor's own report.
class TFileEssai final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TFileEssai, TServiceNorvikNonReentrant);
  TFileEssai() : TServiceNorvikNonReentrant(true) {}

  // The key is the moment when the work falls due, not the delay. Added at 1000 with a delay of
  // 200, a task gets the key 1200; a delay of 0 makes it due at the next check.
  void Ajouter(Int64 ADelai, std::function<void()> ATravail) {
    FTravaux.emplace(THorlogeApplication::Maintenant() + ADelai, std::move(ATravail));
  }
  // Runs the tasks that are due, earliest first, and answers whether none is left. A task keyed
  // 1200 is passed over at 1150, with the answer false, and runs at the first call from 1200 on.
  // The clock and the first entry are read again at each turn, so work added with no delay by a
  // running task can run in this same call.
  bool Executer() override {
    while (!FTravaux.empty() && FTravaux.begin()->first <= THorlogeApplication::Maintenant()) {
      // The task leaves the queue before it runs. One that raises is thus not tried again at the
      // next call, and one that adds further work finds the queue already in order.
      const auto Travail = std::move(FTravaux.begin()->second);
      FTravaux.erase(FTravaux.begin());
      // A failure in the exchange with one client becomes an "Erreur" line, and the loop goes on
      // to the next task. Only Exception and its descendants are caught here.
      try {
        Travail();
      } catch (const Exception& E) {
        Ecrire(u"Erreur "_s + E.Message());
      }
    }
    return FTravaux.empty();
  }

private:
  // A multimap, since several tasks may fall due at the same moment; those with equal keys keep
  // the order in which they were added.
  std::multimap<Int64, std::function<void()>> FTravaux;
};

// Serves each client that connects: its description, then PretAServir, then the stop when asked.
class TAbonneServiceMajEssai final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TAbonneServiceMajEssai, TObjetInterfacable);
  TAbonneServiceMajEssai(const TReglages& AReglages, TFileEssai& AFile)
      : TImplemente(true), FReglages(AReglages), FFile(AFile) {}

  // Serving calls the client back, so it is put off to the queue instead of being done inside this
  // report. The task holds its own reference to the pair, which keeps it alive until the task has
  // run, even if the client has left by then.
  void SurConnexion(IRef<IInterlocuteur> APair) override {
    Ecrire(u"Connexion"_s);
    FFile.Ajouter(0, [this, APair] { Servir(APair); });
  }
  void SurDeconnexion(IRef<IInterlocuteur>) override { Ecrire(u"Deconnexion"_s); }
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*&) override {}
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  void SurSuppressionIdentifiantImage(const TGUID&) override {}
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String& AMessage, TypeGenresErreurInterlocuteur) override {
    Ecrire(u"Erreur "_s + AMessage);
  }
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

private:
  // First step of the chain Servir, PretAServir, Arreter, where each step queues the next. If the
  // client's description cannot be had, the exception ends the chain and the client is never told
  // that it is served.
  void Servir(const IRef<IInterlocuteur>& APair) {
    // The proxies of the client must be loaded before GetService looks for one, both here and in
    // the two later steps.
    APair->ChargerProxies(nullptr);
    const TypeInfoMajSvcMaj Info = APair->GetListeProxies().GetService<IServiceClientSvcMaj>()->GetInfoMaj();
    // The four texts go in together as %1 to %4; each single arg after them fills the lowest
    // marker left, so the options, the hour and the process number must stay in this order.
    Ecrire(u"Info %1 %2 %3 %4 %5 %6 %7"_s
               .arg(Info.NomProduit, Info.NomComposant, Info.PaysDistrib,
                    TypeVersion::CreerDepuisOctets(Info.Version).VersChaine())
               .arg(EnEntier(Info.OptionsMaj))
               .arg(Info.HeureMaj)
               .arg(Info.IdProcessus));
    // Leaving here also cancels --arret-pour-maj, because the stop is queued only after
    // PretAServir.
    if (FReglages.SansPret) return;
    // The delay runs from the moment when the description has been received and printed. With
    // --pret 500 the "Info" line comes at once and PretAServir half a second later at the
    // earliest.
    FFile.Ajouter(FReglages.Pret, [this, APair] {
      APair->GetListeProxies().GetService<INotifClientSvcMaj>()->PretAServir();
      // Reached only if PretAServir has not raised, so a client is not asked to stop before it
      // knows that it is served. The request is a separate task and not a nested call.
      if (FReglages.ArretPourMaj) FFile.Ajouter(0, [this, APair] { Arreter(APair); });
    });
  }
  // Two exchanges: the question, then the order, sent only after a yes. A refusal prints
  // "ArretPossible 0" with the client's reason, and no "Relancer" line follows.
  void Arreter(const IRef<IInterlocuteur>& APair) {
    const IRef<IServiceClientSvcMaj> Client = APair->GetListeProxies().GetService<IServiceClientSvcMaj>();
    String Raison;
    const bool Possible = Client->ArretPossiblePourMaj(TSortie<String>(Raison));
    Ecrire(u"ArretPossible %1 %2"_s.arg(Possible ? 1 : 0).arg(Raison));
    if (!Possible) return;
    // Set beforehand so that the printed line has a defined value even if the client leaves the
    // output alone.
    bool Relancer = false;
    Client->ArretPourMaj(TSortie<bool>(Relancer));
    Ecrire(u"Relancer %1"_s.arg(Relancer ? 1 : 0));
  }

  // Both references are borrowed: the settings belong to the application and the queue to
  // Derouler, and they must live as long as this subscriber.
  const TReglages& FReglages;
  TFileEssai& FFile;
};

// Ends the main wait either when the wait itself reports a stop or when a signal has raised the
// flag.
class TConditionArret final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionArret, TObjetInterfacable);
  TConditionArret() : TImplemente(true) {}
  bool EstAtteinte(bool AArret, bool) override { return AArret || GArretDemande != 0; }
};

// Initialiser reads the options and declares the types; Derouler then builds the service, waits
// and takes it apart. The settings live here because the service and the subscriber only refer to
// them.
class TApplicationServiceMajEssai final : public TApplicationNorvikConsole {
  NORVIK_CLASSE(TApplicationServiceMajEssai, TApplicationNorvikConsole);
  TApplicationServiceMajEssai() : TApplicationNorvikConsole(nullptr, nullptr) {}

protected:
  void Initialiser() override {
    TApplicationNorvikConsole::Initialiser();
    // Read before anything is opened: a wrong option raises here, so the pipe is not created and
    // "Prêt" is not printed.
    FReglages = LireReglages();
    DeclarerMetaInfosCommunication();
    DeclarerMetaInfosIntfSvcMaj();
  }

  // Everything a client may need is in place before the connector is activated: the queue, the
  // proxies, then the subscriber. The end of the method undoes this.
  void Derouler() override {
    // The keyword struct is needed because a function has the same name. The zeroed structure
    // means an empty mask and no flags, hence no automatic restart of system calls that a signal
    // interrupts.
    struct sigaction Action {};
    Action.sa_handler = SurSignalArret;
    // Installed before "Prêt" is printed, so a test that sends SIGTERM as soon as it reads that
    // line gets an orderly stop and not the default sudden end.
    sigaction(SIGTERM, &Action, nullptr);
    sigaction(SIGINT, &Action, nullptr);

    const IRef<IAttente> Attente = Extension<IAttente>(false);
    const IRef<TFileEssai> File = Creer<TFileEssai>();
    // Tasks run only when the application is idle, which is what keeps the calls to a client out
    // of the interlocutor's own reports.
    TServicesApplication::Ajouter(File.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                  TypePrioriteServiceNorvik::psiIndifferent, true);
    DeclarerTubeMachine(NomTubeServiceMaj);
    const auto Fabrique = Creer<TFabriqueInvocateursInterlocuteurs>(TypeClientSvcMajServi, Attente, nullptr);
    // As the machine's service: one message per frame, interfaces described in the V1 format.
    const IRef<TInterlocuteurServiceCommunication> Interlocuteur = Creer<TInterlocuteurServiceCommunication>(
        0,
        Creer<TConnecteurServeurTubesNommes>(Attente, NomTubeServiceMaj, Fabrique, CodeProtocoleCompatibilite,
                                             PIPE_TYPE_MESSAGE),
        nullptr, false, TGUID{}, &TFSSerialisationGeneriqueV1::Classe);
    const IRef<TServiceMajEssai> Service = Creer<TServiceMajEssai>(FReglages);
    const auto Proxy =
        CreerProxyGenerique<IServiceSvcMaj>(TypesClientsServis, false, &TFSSerialisationGeneriqueV1::Classe);
    // The cast says which of the two interfaces of the same object this proxy serves; the major
    // one is chosen in the same way below.
    Proxy->SetService(IRef<IInterface>(static_cast<IServiceSvcMaj*>(Service.Get())));
    Interlocuteur->GetListeProxies().AjouterProxy(Proxy);
    // With --sans-majeure the object still implements the interface, but no proxy offers it, so to
    // the client it looks like a service that does not have it.
    if (!FReglages.SansMajeure) {
      const auto ProxyMajeur =
          CreerProxyGenerique<IServiceSvcMajMajeure>(TypesClientsServis, false, &TFSSerialisationGeneriqueV1::Classe);
      ProxyMajeur->SetService(IRef<IInterface>(static_cast<IServiceSvcMajMajeure*>(Service.Get())));
      Interlocuteur->GetListeProxies().AjouterProxy(ProxyMajeur);
    }
    const IRef<IAbonneInterlocuteur> Abonne(Creer<TAbonneServiceMajEssai>(FReglages, *File));
    // Must come before the activation, otherwise a client that connects at once would not be
    // reported and would never be served.
    Interlocuteur->GetInvocateurAbonnes().Abonner(Abonne);
    Interlocuteur->ActiverConnecteur(true);
    // Printed only after the activation, so that a test may start its client as soon as it has
    // read the line.
    Ecrire(u"Prêt"_s);

    const IRef<TConditionArret> Arret = Creer<TConditionArret>();
    Attente->Attendre(Arret.Get(), 50);
    // The subscriber goes first, so closing the connector no longer reports anything to it:
    // clients still connected at this point give no "Deconnexion" line.
    Interlocuteur->GetInvocateurAbonnes().Desabonner(Abonne);
    Interlocuteur->GetListeProxies().Vider();
    Interlocuteur->Fermer();
    // Waiting tasks hold a bare pointer to the subscriber, which may die when this method returns.
    // The queue is therefore switched off and withdrawn before that.
    File->SetActif(false);
    TServicesApplication::Enlever(File.Get());
  }

private:
  // The client type of the service's own interlocutor.
  static constexpr Cardinal TypeClientSvcMajServi = 64;
  TReglages FReglages;
};

}  // namespace

int main(int argc, char** argv) {
  // Built first and so destroyed last: the application object lives entirely within the life of
  // the Qt core object.
  QCoreApplication Qt(argc, argv);
  const TPossede<TApplicationServiceMajEssai> Application(new TApplicationServiceMajEssai);
  Application->Execute();
  // Read after Execute, since the exit code is kept for the process and may be set at any step of
  // the run.
  return GetCodeSortieProcessus();
}
