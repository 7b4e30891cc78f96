#pragma once
// An administered server reached through a client connector: the interlocutor built on it, the idle-time
// reconnection every 4000 ms, the connection and disconnection of the server's peers (with the check that
// the console can administer a remote server), and the state computed from them. Main thread.

#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "serveurs/serveur/FabriqueConnecteurs.h"
#include "noyau/interfaces/NotifAS_AdministrationApplicatifServeur.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "serveurs/serveur/ProgressionsServeur.h"
#include "serveurs/servicesnt/GestionServicesNT.h"
#include "serveurs/servicesnt/I_ParametresServicesNT.h"

inline constexpr TChaineRessource ServeurAdministre_RS_Incompatible_SS{
    u"%s ne peut pas administrer à distance %s.\r\nLes deux applications sont incompatibles.",
    u"ServeurAdministre_RS_Incompatible_SS"};
inline constexpr TChaineRessource ServeurAdministre_RS_PaysDifferents_SS{
    u"Les deux applications ne sont pas du même pays de distribution (%s - %s).",
    u"ServeurAdministre_RS_PaysDifferents_SS"};
inline constexpr TChaineRessource ServeurAdministre_RS_ServeurIncompatible{u"Serveur incompatible",
                                                                           u"ServeurAdministre_RS_ServeurIncompatible"};
inline constexpr TChaineRessource ServeurAdministre_RS_SansInformationApplication{
    u"Le serveur ne présente pas les informations de son application.",
    u"ServeurAdministre_RS_SansInformationApplication"};
inline constexpr TChaineRessource ServeurAdministre_RS_ServiceWindowsAssocie_S{
    u"Service Windows associé : %s", u"ServeurAdministre_RS_ServiceWindowsAssocie_S"};
inline constexpr TChaineRessource ServeurAdministre_RS_SansPresentation_D{
    u"Le serveur n'a pas répondu à temps : la connexion s'est ouverte, mais il ne s'est pas présenté dans les %d "
    u"secondes qui ont suivi. La connexion a été fermée ; elle sera tentée de nouveau.",
    u"ServeurAdministre_RS_SansPresentation_D"};
inline constexpr TChaineRessource ServeurAdministre_RS_LecturesSansReponse_D{
    u"Le serveur n'a pas répondu à temps : il s'est présenté, mais n'a pas répondu aux premières lectures de la "
    u"console dans les %d secondes qui ont suivi. La connexion a été fermée ; elle sera tentée de nouveau.",
    u"ServeurAdministre_RS_LecturesSansReponse_D"};

struct IAbonneClientSvcMaj;
struct IClientSvcMajSecondaire;

// The reconnection's period, and the delay of its first attempt after construction.
inline constexpr Int64 DelaiReconnexionServeur = 4000;

class TGestionServeurAdministreSignale : public TGestionServeurAdministre {
  NORVIK_CLASSE(TGestionServeurAdministreSignale, TGestionServeurAdministre);

  // AFabrique may be nil: the connector is then a socket without an address, to be given one
  // (ConfigurerConnecteur). AIdentite is the identity object the console presents to the server. Nothing
  // connects before ActiverConnecteur: the connection's treatments need the whole object, its owner's settings
  // included, and its activation waits in a loop where the server's first messages may already arrive.
  TGestionServeurAdministreSignale(const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique,
                                   const String& AIdentifiant,
                                   const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
                                   const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere,
                                   const IRef<IInformationApplication>& AInformationConsole, bool ABaseUtilisateurs,
                                   const String& AIcone, const String& AIcone64,
                                   TypeGenreApplicationNorvik AGenreServeur, const IRef<IAttente>& AAttente,
                                   const IRef<IRefJsonObject>& AIdentite);

  // The console's update client (may be nil): a remote server's version newer than the best it knows becomes
  // that best version, and is offered to it, automatically, once the check of the connection is over.
  void SetClientSvcMaj(const IRef<IClientSvcMajSecondaire>& AClient);
  // Asks the connector to connect when it is not connected; a failure is kept as the last connection error.
  // Nothing is asked while the activation of a server, this one or another, waits: the reconnection asks again
  // once it is over.
  void ActiverConnecteur();
  // Closes the connection of a server that has not presented itself, or not answered its start-up reads, within
  // the library's DelaiReponseServeurMax, the reason kept as the last connection error; the reconnection tries
  // again. Asked at each pass of the reconnection service.
  void VerifierDelaiReponse();
  // The start-up reads of the peer that presented itself in the administration role (its proxies, a full refresh),
  // then the server counts as connected. Run from the main loop's queue, never while the window is being made.
  void LireAuDemarrage();
  // Gives the connector AFabrique's settings (the set of servers, once it knows the address).
  void ConfigurerConnecteur(IFabriqueConnecteursServicesCommunication& AFabrique);
  // Asked before each connection attempt: false holds the attempt back (the owner, once ready, configures the
  // connector and calls ActiverConnecteur again). The set of servers resolves a remote server's name so.
  void SetPreparationConnexion(std::function<bool()> APreparation) { FPreparationConnexion = std::move(APreparation); }

  TypeEtatServeurAdministre GetEtat() override;
  Integer GetGenreEntree() override { return FLocal ? GenreEntreeServeurLocal : GenreEntreeServeurDistant; }
  String GetDescription() override;
  String GetLibelleBarre() override;
  bool EstCanalConnecte() override { return FInterlocuteur->EstConnecteurActif(); }
  bool ServiceRecense(const TGUID& AGuid) override;
  IRef<IInterface> TryGetService(const TGUID& AGuid) override;
  IRef<IInterlocuteur> GetInterlocuteurServeur(Cardinal ARoles) override;
  // Read from the connected server the first time it is asked for: a login may come before the treatment that
  // the connection queues to read it.
  TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() override;
  std::optional<uid_t> GetCompteServeurLocal() override;
  // Whether the server's notices may act on the console itself (end it, open wait windows): only a connected
  // server logged in to, or a local one whose trusted account the kernel shows at the end of its pipe. Any
  // other peer that merely connects could otherwise end the console before anyone logs in.
  bool PeutAgirSurConsole();

  // The server's information as the machine-wide list gives it (a local server, whose peer is not checked).
  void DefinirInformationServeur(const TypeVersion& AVersion, TypePlateforme APlateforme, TypePaysDistribution APays);
  // The kind's service of the server: its name, arguments and title.
  virtual IRef<IParametresServicesNT> GetParametresServiceWindows() = 0;
  // Hands the service's parameters to the machine administration (DemanderGestionServiceWindows): AChoix 0
  // creates it, 1 creates and starts it, any other asks for no service operation (GASW_Aucune).
  void LancerServeur(Byte AChoix, bool ASilencieux, bool ASansMessageSucces);

  String GetIdentifiant() const { return FIdentifiant; }
  String GetNomServiceWindows() const { return FNomServiceWindows; }
  void SetNomServiceWindows(const String& ANom) { FNomServiceWindows = ANom; }
  String GetAdresse() const { return FAdresse; }
  void SetAdresse(const String& AAdresse) { FAdresse = AAdresse; }
  String GetCheminCompletExe() const { return FCheminCompletExe; }
  void SetCheminCompletExe(const String& AChemin) { FCheminCompletExe = AChemin; }
  bool EstConnecte() const { return bool(FPair); }
  bool EstReconnexionActive();
  IRef<TInterlocuteurServiceCommunication> GetInterlocuteur() const { return FInterlocuteur; }

  // The client-interlocutor subscriber's reports.
  void SurConnexion(const IRef<IInterlocuteur>& APair);
  void SurDeconnexion(const IRef<IInterlocuteur>& APair);
  // Kept as the last connection error, but while a connection closed for want of an answer goes: its reports
  // would hide the reason.
  void SurErreur(const String& AMessage) {
    if (!FFermeFauteDeReponse) FDerniereErreurConnexion = AMessage;
  }

protected:
  ~TGestionServeurAdministreSignale() override;
  void OublierSecretLogin() override;

private:
  // True when the console can administer the peer described by AInformation.
  bool VerifierCompatibilite(IInformationApplication& AInformation);
  void SignalerVersionServeur(const TypeVersion& AVersion, bool ACompatible);
  void InstallerInformationServeur(const IRef<IInformationApplication>& AInformation);
  void PreparerPair(const IRef<IInterlocuteur>& APair, bool ANotifications);
  void FermerFauteDeReponse(const TChaineRessource& AMessage, Int64 ADelai);
  TInvocateurMultiple<INotifieurCSAdministrationApplicatifServeur> InvocateurLibelles();
  // The mail journal and the error reports find the administered server by its role: the peer of the first
  // server reached is published while it stays connected, roles staying unique among the published.
  void PublierPair();
  void RetirerPairPublie();

  String FIdentifiant;
  String FNomServiceWindows;
  String FAdresse;
  String FCheminCompletExe;
  IRef<IServiceNorvik> FReconnexion;
  IRef<IConnecteurServiceCommunication> FConnecteur;
  IRef<TInterlocuteurServiceCommunication> FInterlocuteur;
  IRef<IAbonneInterlocuteur> FAbonneInterlocuteur;
  IRef<INotifieurCSAdministrationApplicatifServeur> FAbonneLibelles;
  // The wait windows the server opens, and its notices of the update service.
  IRef<TProgressionsServeur> FProgressions;
  IRef<IAbonneClientSvcMaj> FAbonneSvcMaj;
  TypeModeDeverrouillageSpecialHebergement FModeHebergement = TypeModeDeverrouillageSpecialHebergement::MDSH_Aucun;
  bool FModeHebergementLu = false;
  IRef<IInterlocuteur> FPair;
  IRef<IInterlocuteur> FPairPublie;
  // The administration peer whose start-up reads are queued.
  IRef<IInterlocuteur> FPairEnPreparation;
  // Ticks of THorlogeApplication, 0 when not running: the connection attempt whose peer has not presented itself
  // yet, and the start-up reads.
  Int64 FDebutPresentation = 0;
  Int64 FDebutLectures = 0;
  bool FFermeFauteDeReponse = false;
  IRef<IClientSvcMajSecondaire> FClientSvcMaj;
  std::function<bool()> FPreparationConnexion;
};
