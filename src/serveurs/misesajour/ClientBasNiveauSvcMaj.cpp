/*
 * Turns the connection to the machine's update service into plain calls for the application, and
 * turns the service's messages back into calls on the client. The small classes at the top receive
 * the events of the pipe, the service, the HTTP settings and the idle loop, and each passes them
 * to the client through a plain pointer. Connecting supplies the service's proxies, but calls go
 * through only after the service has also sent PretAServir, which sets FPret; a disconnection
 * clears both. The settings feed the information given to the service and the scheduled-update
 * notifier, so a change passes through both. The constructor prepares everything without
 * connecting, Demarrer connects, and Arreter detaches the companions before the client goes.
 */
#include "serveurs/misesajour/ClientBasNiveauSvcMaj.h"

#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/pointsattache/NomsTubes.h"
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "communication/protocole/ProtocoleCommunication.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/ZvFactoryGUID.h"
#include "noyau/systeme/LancementADistance.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/misesajour/IntfSvcMaj.h"
#include "objets/options/OptionsCommunProduits.h"
#include "objets/serialisation/ClassesAutorisees.h"
#include "objets/serialisation/ContexteSerialisation.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "plateforme/Format.h"
#include "serveurs/misesajour/InstallationSvcMaj.h"
#include "serveurs/servicesnt/ServiceNTNorvik.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Every kind of client may call the client's services: the pipe's peer check has chosen the service.
constexpr Cardinal TypesClientsSvcMaj = 0x7FFFFFFF;
// Version labels of four numbers, name form 2.
constexpr Integer NombreNumerosNomCommercial = 4;
constexpr Byte FormeNomCommercial = 2;

// The component identifier of each application kind, in the enumeration's order.
constexpr const char16_t* IdentifiantsComposants[] = {
    u"monoposte",   u"client",     u"serveur",         u"relais",
    u"net",         u"controleur", u"serviceweb",      u"adminserveur",
    u"adminrelais", u"adminnet",   u"admincontroleur", u"adminserviceweb",
    u"cahiernotes", u"",           u"surveillant",     u"admindata",
    u"data"};
// The constructor indexes this table with the application kind and checks no bounds, so the table
// must reach the last kind named here. It has 17 entries, for values 0 to 16; moving one entry
// would give the following kinds the wrong identifier.
static_assert(std::size(IdentifiantsComposants) == std::size_t(TypeGenreApplicationNorvik::GAN_ClientEchangeData) + 1);

// The framework's envelopes of the errors that the service raises: what its answers may carry beside its
// own error and event classes.
QStringList ClassesAutoriseesServiceMaj() {
  // The list ends up in FContexte, which is set on the interlocutor at construction and on the
  // peer at each connection.
  return NomsClassesAutoriseesSvcMaj() + QStringList{u"EEXCEPTIONSERIALISABLE"_s, u"EEXCEPTIONRENDUESERIALISABLE"_s,
                                                     u"ERESULTAT"_s, u"ERESULTATANNULATION"_s};
}

// The connection events of the interlocutor.
class TAbonneSvcMaj final : public TImplemente<TObjetInterfacable, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TAbonneSvcMaj, TObjetInterfacable);
  // The client unsubscribes it before it goes.
  explicit TAbonneSvcMaj(TClientBasNiveauSvcMaj* AClient) : TImplemente(true), FClient(AClient) {}

  void SurConnexion(IRef<IInterlocuteur> AInterlocuteur) override { FClient->SurConnexion(AInterlocuteur); }
  void SurDeconnexion(IRef<IInterlocuteur>) override { FClient->SurDeconnexion(); }
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*&) override {}
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  void SurSuppressionIdentifiantImage(const TGUID&) override {}
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String&, TypeGenresErreurInterlocuteur) override {}
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

private:
  // A plain pointer, not an IRef: the client already holds this subscriber in
  // FAbonneInterlocuteur, and a reference back would make the two hold each other.
  TClientBasNiveauSvcMaj* FClient;
};

// Met when forced, once a disconnection or an error was seen, once the client is ready, or past the
// deadline; a met condition stays met.
class TConditionAttenteSvcMajPretAServir final
    : public TImplemente<TObjetInterfacable, IConditionFinDAttente, IAbonneInterlocuteur> {
  NORVIK_CLASSE(TConditionAttenteSvcMajPretAServir, TObjetInterfacable);
  TConditionAttenteSvcMajPretAServir(TClientBasNiveauSvcMaj* AClient, Int64 AEcheance)
      : TImplemente(true), FClient(AClient), FEcheance(AEcheance) {}

  bool EstAtteinte(bool AArret, bool) override {
    // The result is latched because FPret can fall back to false, through SurDeconnexion or
    // ArretPourMaj, after a check that saw it true; the wait must still end.
    FAtteinte = FAtteinte || AArret || FClient->EstPretAServir() || THorlogeApplication::Maintenant() >= FEcheance;
    return FAtteinte;
  }
  void SurConnexion(IRef<IInterlocuteur>) override {}
  // A lost pipe cannot bring PretAServir any more, so the next check ends the wait instead of
  // letting it run to the deadline.
  void SurDeconnexion(IRef<IInterlocuteur>) override { FAtteinte = true; }
  void SurVerificationContraintesApplicatives(const TGUID&, EExceptionSerialisable*&) override {}
  void SurAjoutIdentifiantImage(const TGUID&) override {}
  void SurSuppressionIdentifiantImage(const TGUID&) override {}
  void SurTrace(const String&) override {}
  void SurErreur(IRef<IInterlocuteur>, const String&, TypeGenresErreurInterlocuteur) override { FAtteinte = true; }
  void SurEnvoiNotification(IRef<IInterlocuteur>, const TGUID&, Integer, bool&) override {}
  void SurActivationConnecteur() override {}
  void SurDesactivationConnecteur() override {}

private:
  TClientBasNiveauSvcMaj* FClient;
  Int64 FEcheance;
  bool FAtteinte = false;
};

// The service's notifications.
class TNotifClientSvcMaj final : public TImplemente<TObjetInterfacable, INotifClientSvcMaj> {
  NORVIK_CLASSE(TNotifClientSvcMaj, TObjetInterfacable);
  // The client closes the interlocutor, which holds this service, before it goes.
  explicit TNotifClientSvcMaj(TClientBasNiveauSvcMaj* AClient) : TImplemente(true), FClient(AClient) {}

  // This notification, not the connection itself, is what opens the gate in Service().
  void PretAServir() override { FClient->SurPretAServir(); }
  void NouvelleVersionDisponible(const TypeVersionV1& AVersion) override {
    // The version travels as a V1 byte record; it is converted here so that the client can compare
    // it with FMeilleureVersion.
    FClient->SurNouvelleVersionDisponible(TypeVersion::CreerDepuisOctets(AVersion));
  }
  void ProgressionTelechargement(Integer ATelecharge, Integer ATailleTotale) override {
    // Ends in a virtual method that is empty in this client; a derived client overrides it to
    // follow the download.
    FClient->SurProgressionTelechargement(ATelecharge, ATailleTotale);
  }

private:
  TClientBasNiveauSvcMaj* FClient;
};

// The service's questions.
class TServiceClientSvcMaj final : public TImplemente<TObjetInterfacable, IServiceClientSvcMaj> {
  NORVIK_CLASSE(TServiceClientSvcMaj, TObjetInterfacable);
  explicit TServiceClientSvcMaj(TClientBasNiveauSvcMaj* AClient) : TImplemente(true), FClient(AClient) {}

  TypeInfoMajSvcMaj GetInfoMaj() override { return FClient->GetInfoMaj(); }
  bool ArretPossiblePourMaj(TSortie<String> ARaisonRefus) override {
    // The client fills an ordinary String, which is then copied to the output whatever the answer,
    // so a refusal and its reason leave together.
    String Raison;
    const bool Possible = FClient->ArretPossibleDemande(Raison);
    ARaisonRefus = Raison;
    return Possible;
  }
  // ARelancer receives the opposite of FModeMaj: false for a process started with the maj
  // parameter, true for another.
  void ArretPourMaj(TSortie<bool> ARelancer) override { ARelancer = FClient->ArretPourMaj(); }

private:
  TClientBasNiveauSvcMaj* FClient;
};

// Tells the client that the HTTP configuration has changed, so that the service can be asked to
// validate its own HTTP parameters. It holds the client by plain pointer, so Arreter must
// unsubscribe it.
class TAbonneChangementConfigHttpClientSvcMaj final
    : public TImplemente<TObjetInterfacable, IAbonneChangementConfigClientsHttp> {
  NORVIK_CLASSE(TAbonneChangementConfigHttpClientSvcMaj, TObjetInterfacable);
  explicit TAbonneChangementConfigHttpClientSvcMaj(TClientBasNiveauSvcMaj* AClient)
      : TImplemente(true), FClient(AClient) {}
  void SurChangementConfig() override { FClient->SurChangementConfigHttp(); }

private:
  TClientBasNiveauSvcMaj* FClient;
};

// Opens the pipe again, when it is closed, every DelaiReconnexion ms at idle time.
class TServiceReconnexionServeurSvcMaj final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceReconnexionServeurSvcMaj, TServiceNorvikNonReentrant);
  explicit TServiceReconnexionServeurSvcMaj(TClientBasNiveauSvcMaj* AClient)
      : TServiceNorvikNonReentrant(true), FClient(AClient) {}
  bool Executer() override {
    // Registered for idle time without an interval of its own: Reconnecter compares the clock with
    // FProchaineReconnexion and returns at once when it is too early.
    FClient->Reconnecter();
    return true;
  }

private:
  TClientBasNiveauSvcMaj* FClient;
};

void Publier(TInterlocuteur& AInterlocuteur, const IRef<TProxyGeneriqueServiceInvocable>& AProxy,
             IInterface* AService) {
  // The callers pass a pointer taken from a temporary reference that ends with the call. The IRef
  // made here takes its own reference while the object is still alive. The service is set before
  // the proxy enters the list, so the list does not receive a proxy without its service.
  AProxy->SetService(IRef<IInterface>(AService));
  AInterlocuteur.GetListeProxies().AjouterProxy(AProxy);
}

String LigneDeCommandeProcessus() {
  QStringList Parametres;
  // The upper bound is included because parameter 0 comes on top of the count: with a ParamCount
  // of 2, the loop takes parameters 0, 1 and 2.
  for (Integer I = 0; I <= TLigneDeCommande::ParamCount(); ++I)
    Parametres << TLigneDeCommande::ParamStr(I);
  return Parametres.join(u' ');
}

}  // namespace

void DeclarerServicesClientSvcMaj() {
  DeclarerMetaInfosIntfSvcMaj();
  // FAbonnes calls its subscribers through a multiple invoker built on this interface, so it needs
  // a declaration too, although it does not cross the pipe to the service.
  DeclarerServiceInvocable<IAbonneClientSvcMaj>();
}

// The order matters: the settings come first because the information for the service is derived
// from them, and both services are published before anything can activate the interlocutor.
TClientBasNiveauSvcMaj::TClientBasNiveauSvcMaj(
    const IRef<IInformationApplication>& AInformationApplication, const IRef<IAttente>& AAttente,
    const IRef<IPersistanceParametresApplicatif>& APersistance, const IRef<IConfigClientsHttp>& AConfigClientsHttp,
    const TypeParamClientSvcMaj& AParamDefaut, const IRef<IGestionAttenteMaxInterlocuteur>& AGestionAttenteMax,
    const IRef<IParametresServicesNT>& AParametresServicesNT, std::function<void()> ATerminer)
    : TImplemente(true),
      FInformationApplication(AInformationApplication),
      FAttente(AAttente),
      FPersistance(APersistance),
      FConfigClientsHttp(AConfigClientsHttp),
      FTerminer(std::move(ATerminer)),
      FParam(AParamDefaut),
      FAbonnes(CreerInvocateurMultiple<IAbonneClientSvcMaj>(TypeGestionExceptionInvocationMultiple::geiPoursuivre,
                                                            new TPileInvocationsMultiples, true)) {
  if (!DeserialiserParamClientSvcMajDepuisXml(FParam, FPersistance->GetNodeRoot())) {
    // Reached when no settings could be read, so it corrects the defaults alone: a program
    // launched from a remote folder that it cannot write to starts without automatic or start-up
    // updates. Settings already in the file are kept as they are, even in that case.
    if (TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant() &&
        !EstRepertoireAccessibleEnEcriture(QFileInfo(TSingletonLancementADistance::ExeOriginalDistant()).path())) {
      FParam.OptionsMaj.Exclude(TypeOptionSvcMaj::osmMajAutomatique);
      FParam.MajDemarrage = false;
    }
    Sauvegarder();
  }
  FIdProcessus = Cardinal(getpid());
  FModeMaj = TLigneDeCommande::ParametrePresent(u"maj"_s);

  IInformationApplication& Information = *FInformationApplication;
  const String IdProduit = GetCodeProduit(Information.GetProduit()).toUpper();
  FInfo.IdProcessus = FIdProcessus;
  FInfo.NomProduit = IdProduit + GetSuffixePlateforme(Information.GetPlateforme());
  FInfo.NomComposant = QString::fromUtf16(IdentifiantsComposants[std::size_t(Information.GetGenreApplication())]);
  FInfo.PaysDistrib = GetCodePaysDistribution(Information.GetPaysDistribution());
  FInfo.NomCommercial = Information.GetLibelleVersion(NombreNumerosNomCommercial, FormeNomCommercial);
  // For a program launched from a remote disk, the service must be told the original executable
  // and command line, not those of the running process. InstallerVersion later takes the folder to
  // be written from NomExecutable.
  if (TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant()) {
    FInfo.NomExecutable = QFileInfo(TSingletonLancementADistance::ExeOriginalDistant()).absoluteFilePath();
    FInfo.LigneDeCommande = TSingletonLancementADistance::LigneDeCommandeOriginale();
  } else {
    FInfo.NomExecutable = QCoreApplication::applicationFilePath();
    FInfo.LigneDeCommande = LigneDeCommandeProcessus();
  }
  FInfo.CheminDemarrage = QDir::currentPath();
  if (AParametresServicesNT && TSingletonServiceNTNorvik::EstLance())
    FInfo.NomServiceNT = AParametresServicesNT->GetIdentifiant();
  FInfo.Version = Information.GetVersion().VersOctets();
  // Fills the options now, so that the first SetParam compares the new settings with the real ones
  // and not with an empty record.
  MettreAJourOptionsInfo();
  // An installed version is looked for under the product's identifier on each of the three
  // platforms, while an installation uses the single FMeilleurIDProduit computed below.
  for (const TypePlateforme Plateforme : {TypePlateforme::win32, TypePlateforme::win64, TypePlateforme::osx64})
    FIDsProduit << IdProduit + GetSuffixePlateforme(Plateforme);
  FMeilleurIDProduit = IdProduit + GetSuffixePlateforme(GetPlateformeMiseAJour());

  // Both declarations go by the pipe's name and come before the connector exists, so the rule on
  // the server's account already holds for the first connection.
  DeclarerTubeMachine(NomTubeServiceMaj);
  DeclarerCompteServeurTube(NomTubeServiceMaj, CompteServiceMaj());
  const auto Fabrique = Creer<TFabriqueInvocateursInterlocuteurs>(TypeClientSvcMaj, FAttente, AGestionAttenteMax);
  // The service speaks the single-message protocol and describes its interfaces in the V1 format.
  FConnecteur = Creer<TConnecteurClientTubeNomme>(FAttente, NomTubeServiceMaj, Fabrique, CodeProtocoleCompatibilite,
                                                  PIPE_READMODE_MESSAGE);
  FInterlocuteur = Creer<TInterlocuteurServiceCommunication>(0, FConnecteur, nullptr, false, TGUID{},
                                                             &TFSSerialisationGeneriqueV1::Classe);
  FContexte = Creer<TContexteSerialisation>(nullptr);
  FContexte->SetInterface(QString::fromUtf16(NomContexteClassesAutorisees),
                          IRef<IClassesAutorisees>(Creer<TClassesAutorisees>(ClassesAutoriseesServiceMaj())));
  FInterlocuteur->SetContexteSerialisationParent(FContexte);
  FAbonneInterlocuteur = Creer<TAbonneSvcMaj>(this);
  // Subscribed while the interlocutor is still inactive, so the first connection cannot be missed.
  FInterlocuteur->GetInvocateurAbonnes().Abonner(FAbonneInterlocuteur);
  Publier(*FInterlocuteur,
          CreerProxyGenerique<INotifClientSvcMaj>(TypesClientsSvcMaj, true, &TFSSerialisationGeneriqueV1::Classe),
          Creer<TNotifClientSvcMaj>(this)->CommeInterface());
  Publier(*FInterlocuteur,
          CreerProxyGenerique<IServiceClientSvcMaj>(TypesClientsSvcMaj, false, &TFSSerialisationGeneriqueV1::Classe),
          Creer<TServiceClientSvcMaj>(this)->CommeInterface());
  // The HTTP configuration may be null; FAbonneConfigHttp then stays null too, and Arreter relies
  // on that to skip the unsubscription.
  if (FConfigClientsHttp) {
    FAbonneConfigHttp = Creer<TAbonneChangementConfigHttpClientSvcMaj>(this);
    FConfigClientsHttp->AbonnerChangementConfig(FAbonneConfigHttp, false);
  }
  FNotificateur = TPossede(new TNotificateurMajProgrammee(FAbonnes.Diffuseur()));
}

// The companions point to this object without holding it, so they must be detached while its
// members still exist. The derived part is already gone here, so virtual calls made by Arreter
// reach this class's own versions. After an earlier Arreter, its null tests make this call
// harmless.
TClientBasNiveauSvcMaj::~TClientBasNiveauSvcMaj() { Arreter(); }

void TClientBasNiveauSvcMaj::Sauvegarder() {
  SerialiserParamClientSvcMajDansXml(FParam, FPersistance->GetNodeRoot());
  FPersistance->EcrireFichier();
}

// Without the automatic option, the service is told no options and hour 0, whatever the settings
// hold. Changing HeureMaj from 3 to 5 in that state compares 0 with 0 and returns false; with the
// option on, the same change returns true.
bool TClientBasNiveauSvcMaj::MettreAJourOptionsInfo() {
  const bool Automatique = FParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique);
  const TypeOptionsSvcMaj Options = Automatique ? FParam.OptionsMaj : TypeOptionsSvcMaj();
  const Integer Heure = Automatique ? FParam.HeureMaj : 0;
  const bool Change = Options != FInfo.OptionsMaj || Heure != FInfo.HeureMaj;
  FInfo.OptionsMaj = Options;
  FInfo.HeureMaj = Heure;
  return Change;
}

TypeInfoMajSvcMaj TClientBasNiveauSvcMaj::GetInfoMaj() {
  MettreAJourOptionsInfo();
  return FInfo;
}

void TClientBasNiveauSvcMaj::SetParam(const TypeParamClientSvcMaj& AParam) {
  FParam = AParam;
  Sauvegarder();
  // Stopping here also skips the notifier, which is correct: its schedule depends on the automatic
  // option, the fixed-hour option and the hour, and a change to these that matters is reported as
  // a change.
  if (!MettreAJourOptionsInfo()) return;
  // When the service is not ready, nothing is sent or queued: it gets the current options when it
  // calls GetInfoMaj.
  if (FPret) Service().ChangerOptionsMaj(FIdProcessus, FInfo.OptionsMaj, FInfo.HeureMaj);
  ReArmerNotificateur();
}

void TClientBasNiveauSvcMaj::SetMeilleureVersion(const TypeVersion& AVersion) {
  // Setting the same version again must not lose the knowledge that it is downloaded. A different
  // version starts as not downloaded until VersionDisponible or a notification says otherwise.
  if (AVersion == FMeilleureVersion) return;
  FMeilleureVersion = AVersion;
  FMeilleureVersionTelechargee = false;
}

void TClientBasNiveauSvcMaj::SetNotificationMajProgrammeeActive(bool AValeur) {
  FNotificationMajProgrammee = AValeur;
  ReArmerNotificateur();
}

// Recomputes the schedule from the whole current state, so it can be called after a change without
// knowing what changed. One unmet condition is enough to cancel: with automatic updates on but no
// fixed hour, for instance, nothing is scheduled. Once Arreter has released the notifier, it does
// nothing.
void TClientBasNiveauSvcMaj::ReArmerNotificateur() {
  if (!FNotificateur) return;
  // The SimulerMajDisponible option counts as a downloaded version, whatever the service has
  // reported.
  const bool Telechargee = FMeilleureVersionTelechargee || OptionsCommunProduits().SimulerMajDisponible;
  if (FNotificationMajProgrammee && Telechargee && FParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique) &&
      FParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajHeureFixe))
    FNotificateur->SetProchaineMaj(FInformationApplication->GetProduit(),
                                   FInformationApplication->GetGenreApplication(), FMeilleureVersion, FParam.HeureMaj);
  else
    FNotificateur->AnnulerMaj();
}

// Gate for the calls to the service, with two distinct failures: EAbort while PretAServir has not
// arrived or after a loss, Exception when the service is ready but its interface was not obtained
// on connection. The reference belongs to FService, which a disconnection clears, so callers ask
// for it at each operation and do not store it.
IServiceSvcMaj& TClientBasNiveauSvcMaj::Service() {
  if (!FPret) throw EAbort(ClientBasNiveauSvcMaj_RS_NonConnecte);
  if (!FService) throw Exception(ClientBasNiveauSvcMaj_RS_SansInterface);
  return *FService;
}

IServiceSvcMajMajeure& TClientBasNiveauSvcMaj::ServiceMajeur() {
  // Checked first so that a lost connection is reported as such: SurDeconnexion clears
  // FServiceMajeur too, and without this line the user would be told that the service is obsolete.
  Service();
  if (!FServiceMajeur) throw EAbort(ClientBasNiveauSvcMaj_RS_Obsolete);
  return *FServiceMajeur;
}

void TClientBasNiveauSvcMaj::ChercherDerniereVersion(TypeVersion& AVersion, bool AForcerInterrogation) {
  TypeVersionV1 Octets;
  Service().ChercherDerniereVersionEx(FIdProcessus, AForcerInterrogation, TSortie<TypeVersionV1>(Octets));
  // Assigned after the call has returned, so a call that raises leaves the caller's version
  // untouched.
  AVersion = TypeVersion::CreerDepuisOctets(Octets);
}

bool TClientBasNiveauSvcMaj::VersionDisponible(const TypeVersion& AVersion) {
  const bool Disponible = Service().VersionDisponible(FIdProcessus, AVersion.VersOctets());
  // The answer updates the downloaded flag only for the best version. With 2.1 as the best, asking
  // about 2.0 returns the answer and leaves the flag alone; asking about 2.1 may also set it back
  // to false.
  if (AVersion != FMeilleureVersion) return Disponible;
  FMeilleureVersionTelechargee = Disponible;
  return FMeilleureVersionTelechargee;
}

void TClientBasNiveauSvcMaj::TelechargerVersion(const TypeVersion& AVersion) {
  Service().TelechargerVersion(FIdProcessus, AVersion.VersOctets());
}

Integer TClientBasNiveauSvcMaj::NombreAutresClientsDeMemeExecutable() {
  return Service().NombreAutresClientsDeMemeExecutable(FIdProcessus);
}

void TClientBasNiveauSvcMaj::InstallerVersion(const TypeVersion& AVersion) {
  IServiceSvcMaj& LService = Service();
  // Keeps the final slash: for /opt/app/prog the last slash is at index 8, so the first 9
  // characters give /opt/app/. The service is asked about its own right to write there, since it
  // does the installation and not this process.
  const String Dossier = FInfo.NomExecutable.left(FInfo.NomExecutable.lastIndexOf(u'/') + 1);
  if (!LService.DroitDEcrireDans(Dossier)) throw Exception(ClientBasNiveauSvcMaj_RS_EcritureImpossible_S, {Dossier});
  LService.InstallerVersion(FIdProcessus, AVersion.VersOctets());
}

bool TClientBasNiveauSvcMaj::ServiceTelechargementAccessible() { return Service().ServiceTelechargementAccessible(); }

bool TClientBasNiveauSvcMaj::DroitDEcrireDans(const String& ACheminUnc) {
  return Service().DroitDEcrireDans(ACheminUnc);
}

String TClientBasNiveauSvcMaj::GetJournal(const String& ACategories, Integer AIndiceJournal) {
  return Service().GetJournal(ACategories, AIndiceJournal);
}

bool TClientBasNiveauSvcMaj::InstallerVersionAEchoue(const TypeVersion& AVersion, Integer AIntervalle) {
  return Service().InstallerVersionAEchoue(FIdProcessus, AVersion.VersOctets(), AIntervalle);
}

String TClientBasNiveauSvcMaj::LaVersionEstInstallee(const TypeVersion& AVersion) {
  // This interface takes the version as a TypeVersion, where IServiceSvcMaj takes the byte form
  // from VersOctets.
  return ServiceMajeur().LaVersionEstInstallee(FIDsProduit, FMeilleurIDProduit, FInfo.NomComposant, FInfo.PaysDistrib,
                                               AVersion);
}

String TClientBasNiveauSvcMaj::InstallerVersionMajeure(const TypeVersion& AVersion) {
  IServiceSvcMajMajeure& Majeur = ServiceMajeur();
  // The label has the same form as FInfo.NomCommercial, but describes the version to install
  // instead of the running one.
  const String NomCommercial =
      FInformationApplication->GetLibelleAutreVersion(AVersion, NombreNumerosNomCommercial, FormeNomCommercial);
  return Majeur.InstallerVersionMajeure(FIdProcessus, FMeilleurIDProduit, NomCommercial, AVersion);
}

// The default accepts and leaves no old reason behind. A derived client that must refuse overrides
// this one method, which serves both the application's own check, with false, and the service's
// question, with true.
bool TClientBasNiveauSvcMaj::ArretPossible(bool, String& ARaisonRefus) {
  ARaisonRefus.clear();
  return true;
}

bool TClientBasNiveauSvcMaj::ArretPossibleDemande(String& ARaisonRefus) {
  const bool Possible = ArretPossible(true, ARaisonRefus);
  // A refusal given to the service also cancels the scheduled update; the application's own check
  // through ArretPossiblePourMaj has no such effect.
  if (!Possible && FNotificateur) FNotificateur->AnnulerMaj();
  return Possible;
}

bool TClientBasNiveauSvcMaj::ArretPourMaj() {
  // Terminating the application or telling the subscribers may release the last outside reference
  // to this client; this one keeps it alive until FModeMaj has been read for the return value.
  const IRef<TClientBasNiveauSvcMaj> Garde(this);
  // Cleared before the callbacks, so that whatever they trigger finds the service closed:
  // Service() raises EAbort, and SetParam saves without calling it.
  FPret = false;
  FArretDemande = true;
  if (FTerminer) FTerminer();
  FAbonnes.Diffuseur()->SurArretPourMaj();
  return !FModeMaj;
}

void TClientBasNiveauSvcMaj::SurNouvelleVersionDisponible(const TypeVersion& AVersion) {
  // With 2.1 as the best version, a notice of 2.1 marks it downloaded. A notice of 2.2 replaces it
  // if osmDerniereVersion is set and is otherwise ignored, as is a notice of 2.0.
  if (AVersion == FMeilleureVersion) {
    FMeilleureVersionTelechargee = true;
  } else if (AVersion > FMeilleureVersion && FParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmDerniereVersion)) {
    FMeilleureVersion = AVersion;
    FMeilleureVersionTelechargee = true;
  }
  ReArmerNotificateur();
}

void TClientBasNiveauSvcMaj::SurConnexion(const IRef<IInterlocuteur>& APair) {
  try {
    // Must come first: the proxy list read below is filled from what the peer describes. FPret
    // stays false throughout, since the service still has to announce itself.
    APair->ChargerProxies(nullptr);
    // The service's answers reach the client through its image; its descriptions are read by now.
    APair->SetContexteSerialisationParent(FContexte);
    FService = APair->GetListeProxies().GetService<IServiceSvcMaj>();
    IRef<IInterface> Majeur;
    // The major-version interface is optional: a service without it leaves FServiceMajeur null,
    // and the ordinary calls keep working. The cast is valid because the interface was requested
    // by that very IID.
    FServiceMajeur = APair->GetListeProxies().TryGetServiceDeGuid(IServiceSvcMajMajeure::IID, Majeur)
                         ? IRef<IServiceSvcMajMajeure>(static_cast<IServiceSvcMajMajeure*>(Majeur.Get()))
                         : nullptr;
  } catch (const Exception&) {
    // A peer without the service's interface: the calls fail on the missing proxy.
  }
}

// Also called directly by Arreter, and may be repeated. The best version and its downloaded flag
// survive, so a reconnection does not start from nothing.
void TClientBasNiveauSvcMaj::SurDeconnexion() {
  FPret = false;
  FService = nullptr;
  FServiceMajeur = nullptr;
}

void TClientBasNiveauSvcMaj::SurChangementConfigHttp() {
  // Without this test, a configuration change made while disconnected would raise EAbort in the
  // notification.
  if (FPret) Service().ValiderParametresWinhttp();
}

void TClientBasNiveauSvcMaj::DemarrerCommunication() {
  // Reconnecter tests this activity, so idle-time attempts have no effect until the interlocutor
  // has been activated here.
  FInterlocuteur->SetActif(true);
  FConnecteur->Demarrer();
}

void TClientBasNiveauSvcMaj::Demarrer() {
  // A second call does nothing, and neither does a call after Arreter, which drops the
  // interlocutor: a stopped client cannot be started again.
  if (FServiceReconnexion || !FInterlocuteur) return;
  FServiceReconnexion = Creer<TServiceReconnexionServeurSvcMaj>(this);
  // Puts the first idle attempt 30 s away, well beyond the 3 s wait below, so the two do not
  // compete. If that wait ends without the service, Demarrer still returns normally and the idle
  // attempts carry on.
  FProchaineReconnexion = THorlogeApplication::Maintenant() + DelaiReconnexion;
  TServicesApplication::Ajouter(FServiceReconnexion.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
  AttendreConnexionServiceMaj();
}

void TClientBasNiveauSvcMaj::Reconnecter() {
  if (THorlogeApplication::Maintenant() < FProchaineReconnexion) return;
  // Set before the attempt, so a failure that raises also waits for the full delay. It counts from
  // the actual time: an attempt due at 30000 but made at 42000 puts the next at 72000.
  FProchaineReconnexion = THorlogeApplication::Maintenant() + DelaiReconnexion;
  if (FInterlocuteur && FInterlocuteur->EstActif()) FConnecteur->Demarrer();
}

// Returning does not mean that the service is ready: the wait may have ended on a loss, an error
// or the deadline, without raising. Callers must check EstPretAServir.
void TClientBasNiveauSvcMaj::AttendreConnexionServiceMaj() {
  if (FPret || !FInterlocuteur) return;
  const IRef<TConditionAttenteSvcMajPretAServir> Condition =
      Creer<TConditionAttenteSvcMajPretAServir>(this, THorlogeApplication::Maintenant() + DelaiAttentePret);
  const IRef<IAbonneInterlocuteur> Abonne(Condition.Get());
  // Subscribed before the pipe is opened, so that a loss or error during the attempt itself ends
  // the wait.
  FInterlocuteur->GetInvocateurAbonnes().Abonner(Abonne);
  try {
    DemarrerCommunication();
    FAttente->Attendre(Condition.Get(), DelaiAttentePret);
  } catch (...) {
    // The condition must leave the subscriber list on this path too, or it would go on receiving
    // events with its plain pointer to the client.
    FInterlocuteur->GetInvocateurAbonnes().Desabonner(Abonne);
    throw;
  }
  FInterlocuteur->GetInvocateurAbonnes().Desabonner(Abonne);
}

bool TClientBasNiveauSvcMaj::MajProgrammee(TypeMajProgrammee& AMaj) {
  if (FNotificateur) return FNotificateur->MajProgrammee(AMaj);
  // After Arreter there is no notifier; the output is reset so that the caller does not read an
  // old schedule.
  AMaj = TypeMajProgrammee();
  return false;
}

// Each block tests its own member and then clears it, so the method can be called again, as the
// destructor does.
void TClientBasNiveauSvcMaj::Arreter() {
  if (FInterlocuteur) {
    FInterlocuteur->Fermer();
    FInterlocuteur->GetInvocateurAbonnes().Desabonner(FAbonneInterlocuteur);
    // Closing comes first, then the subscriber and the proxies go, because the published services
    // behind them point to this client.
    FInterlocuteur->GetListeProxies().Vider();
    FInterlocuteur = nullptr;
    FConnecteur = nullptr;
    FAbonneInterlocuteur = nullptr;
    // The subscriber has been removed by now, so the state is cleared directly and not left to a
    // disconnection event.
    SurDeconnexion();
  }
  if (FServiceReconnexion) {
    // Made inactive before it is removed, so that it is no longer due to run while it is being
    // taken out.
    FServiceReconnexion->SetActif(false);
    TServicesApplication::Enlever(FServiceReconnexion.Get());
    FServiceReconnexion = nullptr;
  }
  if (FNotificateur) {
    // Goes through ReArmerNotificateur to cancel the schedule, which needs the notifier to be
    // still there; hence the release on the next line.
    SetNotificationMajProgrammeeActive(false);
    FNotificateur = nullptr;
  }
  if (FAbonneConfigHttp) {
    FConfigClientsHttp->DesabonnerChangementConfig(FAbonneConfigHttp);
    FAbonneConfigHttp = nullptr;
  }
}
