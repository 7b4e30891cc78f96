#pragma once
// The low-level client of the machine's update service: an interlocutor on the service's pipe, the client's
// two services published to it, the service's proxies taken when the pipe connects, the wait for the
// service's PretAServir, a new attempt every 30 s at idle time, the application's update settings kept in its
// parameter file, and the subscribers and the scheduled-update notifier told. The pipe's server must run as
// root or as the service's account, and the service's answers may create only the classes of its errors and
// journal events. Main thread only.

#include "application/PersistanceParametresApplicatif.h"
#include "application/misesajour/I_ClientSvcMaj.h"
#include "application/misesajour/NotificateurMajProgrammee.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/invocation/GestionAttenteMaxInterlocuteur.h"
#include "http/sessions/I_ConfigClientsHttp.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "plateforme/Possession.h"
#include "serveurs/servicesnt/I_ParametresServicesNT.h"

#include <functional>

inline constexpr TChaineRessource ClientBasNiveauSvcMaj_RS_NonConnecte{
    u"La connexion avec le service de mise à jour n'est pas établie.", u"ClientBasNiveauSvcMaj_RS_NonConnecte"};
inline constexpr TChaineRessource ClientBasNiveauSvcMaj_RS_Obsolete{
    u"Le service de mise à jour est obsolète et ne permet pas des mises à jour majeures.",
    u"ClientBasNiveauSvcMaj_RS_Obsolete"};
inline constexpr TChaineRessource ClientBasNiveauSvcMaj_RS_SansInterface{
    u"Le service de mise à jour ne propose pas son interface.", u"ClientBasNiveauSvcMaj_RS_SansInterface"};
inline constexpr TChaineRessource ClientBasNiveauSvcMaj_RS_EcritureImpossible_S{
    u"Le service de mise à jour ne parvient pas à écrire dans le dossier %s.",
    u"ClientBasNiveauSvcMaj_RS_EcritureImpossible_S"};

// The service's contract and the subscribers' interface; once per process, before the first client.
void DeclarerServicesClientSvcMaj();

// Client type of the interlocutor on the service's pipe.
inline constexpr Cardinal TypeClientSvcMaj = 32;

class TClientBasNiveauSvcMaj : public TImplemente<TObjetInterfacable, IClientBasNiveauSvcMaj> {
  NORVIK_CLASSE(TClientBasNiveauSvcMaj, TObjetInterfacable);

  // How long AttendreConnexionServiceMaj waits, and the delay between two attempts to reconnect (ms).
  static constexpr Int64 DelaiAttentePret = 3000;
  static constexpr Int64 DelaiReconnexion = 30000;

  // Reads the settings from the parameter file's root (AParamDefaut when they are missing) and saves them;
  // connects nothing. AParametresServicesNT: the application's service, whose name the service is told when
  // the application runs as one; may be nil. ATerminer asks the application to terminate. A settings element that does not convert raises here.
  TClientBasNiveauSvcMaj(const IRef<IInformationApplication>& AInformationApplication, const IRef<IAttente>& AAttente,
                         const IRef<IPersistanceParametresApplicatif>& APersistance,
                         const IRef<IConfigClientsHttp>& AConfigClientsHttp, const TypeParamClientSvcMaj& AParamDefaut,
                         const IRef<IGestionAttenteMaxInterlocuteur>& AGestionAttenteMax,
                         const IRef<IParametresServicesNT>& AParametresServicesNT, std::function<void()> ATerminer);

  IRef<IInformationApplication> GetInformationApplication() override { return FInformationApplication; }
  TypeParamClientSvcMaj GetParam() override { return FParam; }
  void SetParam(const TypeParamClientSvcMaj& AParam) override;
  bool EstPretAServir() override { return FPret; }
  bool EstModeMaj() override { return FModeMaj; }
  TypeVersion GetMeilleureVersion() override { return FMeilleureVersion; }
  void SetMeilleureVersion(const TypeVersion& AVersion) override;
  bool EstNotificationMajProgrammeeActive() override { return FNotificationMajProgrammee; }
  void SetNotificationMajProgrammeeActive(bool AValeur) override;
  bool EstArretPourMajDemande() override { return FArretDemande; }
  void ChercherDerniereVersion(TypeVersion& AVersion, bool AForcerInterrogation) override;
  bool VersionDisponible(const TypeVersion& AVersion) override;
  void TelechargerVersion(const TypeVersion& AVersion) override;
  Integer NombreAutresClientsDeMemeExecutable() override;
  void InstallerVersion(const TypeVersion& AVersion) override;
  bool ServiceTelechargementAccessible() override;
  bool DroitDEcrireDans(const String& ACheminUnc) override;
  String GetJournal(const String& ACategories, Integer AIndiceJournal) override;
  bool InstallerVersionAEchoue(const TypeVersion& AVersion, Integer AIntervalle) override;
  String LaVersionEstInstallee(const TypeVersion& AVersion) override;
  String InstallerVersionMajeure(const TypeVersion& AVersion) override;
  bool ArretPossiblePourMaj(String& ARaisonRefus) override { return ArretPossible(false, ARaisonRefus); }
  void Demarrer() override;
  void Arreter() override;
  void AttendreConnexionServiceMaj() override;
  bool MajProgrammee(TypeMajProgrammee& AMaj) override;
  void Abonner(const IRef<IAbonneClientSvcMaj>& AAbonne) override { FAbonnes.Abonner(AAbonne); }
  void Desabonner(const IRef<IAbonneClientSvcMaj>& AAbonne) override { FAbonnes.Desabonner(AAbonne); }

  // What the application tells the service about itself, its options brought up to date.
  TypeInfoMajSvcMaj GetInfoMaj();
  // The product identifiers asked about installed versions, and the one of this build's platform.
  const QStringList& GetIDsProduit() const { return FIDsProduit; }
  const String& GetMeilleurIDProduit() const { return FMeilleurIDProduit; }

  // The companions' entry points: the pipe connected or lost, the service's notifications and questions,
  // the HTTP configuration changed, the idle-time reconnection.
  void SurConnexion(const IRef<IInterlocuteur>& APair);
  void SurDeconnexion();
  void SurPretAServir() { FPret = true; }
  virtual void SurNouvelleVersionDisponible(const TypeVersion& AVersion);
  virtual void SurProgressionTelechargement(Integer, Integer) {}
  bool ArretPossibleDemande(String& ARaisonRefus);
  bool ArretPourMaj();
  void SurChangementConfigHttp();
  void Reconnecter();

protected:
  ~TClientBasNiveauSvcMaj() override;

  // Whether the application may stop now for an installation; AAvecQuestion when the service asks.
  virtual bool ArretPossible(bool AAvecQuestion, String& ARaisonRefus);

private:
  void Sauvegarder();
  // The options of the information after the settings; true when they changed.
  bool MettreAJourOptionsInfo();
  void ReArmerNotificateur();
  IServiceSvcMaj& Service();
  IServiceSvcMajMajeure& ServiceMajeur();
  // Asks the connector to open the pipe when it is closed.
  void DemarrerCommunication();

  IRef<IInformationApplication> FInformationApplication;
  IRef<IAttente> FAttente;
  IRef<IPersistanceParametresApplicatif> FPersistance;
  IRef<IConfigClientsHttp> FConfigClientsHttp;
  std::function<void()> FTerminer;
  TypeParamClientSvcMaj FParam;
  Cardinal FIdProcessus = 0;
  bool FModeMaj = false;
  TypeInfoMajSvcMaj FInfo;
  QStringList FIDsProduit;
  String FMeilleurIDProduit;
  IRef<TInterlocuteurServiceCommunication> FInterlocuteur;
  IRef<IConnecteurServiceCommunication> FConnecteur;
  IRef<IAbonneInterlocuteur> FAbonneInterlocuteur;
  // Limits the classes that the service's answers may create.
  IRef<IContexteSerialisation> FContexte;
  IRef<IServiceSvcMaj> FService;
  IRef<IServiceSvcMajMajeure> FServiceMajeur;
  bool FPret = false;
  bool FArretDemande = false;
  TypeVersion FMeilleureVersion;
  bool FMeilleureVersionTelechargee = false;
  bool FNotificationMajProgrammee = false;
  TInvocateurMultiple<IAbonneClientSvcMaj> FAbonnes;
  TPossede<TNotificateurMajProgrammee> FNotificateur;
  IRef<IServiceNorvik> FServiceReconnexion;
  Int64 FProchaineReconnexion = 0;
  IRef<IAbonneChangementConfigClientsHttp> FAbonneConfigHttp;
};
