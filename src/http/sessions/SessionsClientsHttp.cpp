/*
 * Keeps HTTP sessions in step with a configuration held by a separate thread. The object works on
 * a local copy, FConfig; changes go through Changer, which has the thread apply them and
 * reconfigures the sessions when the copy's revision moved. Sessions are built on first use and
 * call back here to count their requests and to find proxies and proxy credentials. The first
 * object creates and owns the thread, while those made by CreerSessionsPourThread borrow it. Tests
 * and searches run as treatments on that thread and are repeated as long as new credentials are
 * supplied.
 */
#include "http/sessions/SessionsClientsHttp.h"

#include "application/I_InformationApplication.h"
#include "http/configuration/ThreadConfigClientsHttp.h"
#include "http/detection/TraitementAutoProxy.h"
#include "http/detection/TraitementRechercheParamProxyNavigateurs.h"
#include "http/detection/TraitementWpad.h"
#include "http/verification/TraitementRechercheAutresConfigClientsHttp.h"
#include "http/verification/TraitementTestConfigClientsHttp.h"
#include "noyau/fichiers/DroitsDossierPartage.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/systeme/InfosSysteme.h"
#include "noyau/systeme/UtilitairesIpHlpApi.h"
#include "noyau/types/Type_PaysDistribution.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/utsname.h>

namespace {

// The numbers are positions in ConstruireUserAgent's argument array, not the order in the text:
// %11, the system's name, stands before %5. Product "X", kind "Y" and version "1.2" give a text
// beginning with "X_Y/1.2 (". Changing the array's order means renumbering here.
inline constexpr TChaineRessource RS_UserAgent{u"%0:s%1:s/%2:s (%3:s; %4:s; %11:s %5:s%6:s; %7:s; %8:s%9:s%10:s)",
                                               u"RS_UserAgent"};

// The running system's name, as uname gives it.
String NomSysteme() {
  utsname Systeme{};
  return ::uname(&Systeme) == 0 ? String::fromUtf8(Systeme.sysname) : u"Linux"_s;
}

// The common folder holds the proxy credentials: it is created for the application's group, or for its
// owner alone when that group does not exist.
void CreerDossierCommun(const String& ADossier) {
  // A folder that already exists keeps its present permissions; only a newly created one gets them
  // set here. A non-zero result from the group's granting leads to mode 0700, the owner alone.
  if (QDir(ADossier).exists()) return;
  if (!QDir().mkpath(ADossier)) throw Exception(SessionsHttp_RS_DossierCommun_SS, {ADossier, u"mkdir"_s});
  if (AccorderControleGroupeApplication(ADossier, true) != 0) ::chmod(QFile::encodeName(ADossier).constData(), S_IRWXU);
}

// The subscribers' invoker, the interface's description registered on first use.
TInvocateurMultiple<IAbonneChangementConfigClientsHttp> CreerAbonnes() {
  if (!TrouverServiceInvocable(IAbonneChangementConfigClientsHttp::IID))
    DeclarerServiceInvocable<IAbonneChangementConfigClientsHttp>();
  return CreerInvocateurMultiple<IAbonneChangementConfigClientsHttp>(
      TypeGestionExceptionInvocationMultiple::geiPoursuivre);
}

}  // namespace

String ConstruireUserAgent(IInformationApplication* AInformationApplication, bool AAvecNomPoste) {
  const TypeInfoOS InfoOS = GetInfoOS();
  const String Genre = AInformationApplication->GetCodeGenreApplication();
  String Wine;
  // Optional parts bring their own separator, so an absent one leaves no stray "; ". With only
  // VersionWine set to "9.0", the text is "; VersionWine=9.0"; with none of the three it stays
  // empty.
  if (!InfoOS.VersionWine.isEmpty()) Wine += u"; VersionWine="_s + InfoOS.VersionWine;
  if (!InfoOS.SystemeHoteWine.isEmpty()) Wine += u"; SystemeHoteWine="_s + InfoOS.SystemeHoteWine;
  if (!InfoOS.VersionSystemeHoteWine.isEmpty()) Wine += u"; VersionSystemeHoteWine="_s + InfoOS.VersionSystemeHoteWine;
  return Format(
      RS_UserAgent,
      {AInformationApplication->GetCodeProduit(), Genre.isEmpty() ? String() : u"_"_s + Genre,
       AInformationApplication->GetVersion().VersChaine(),
       AInformationApplication->GetPlateforme() == TypePlateforme::win32 ? u"32bit"_s : u"64bit"_s,
       GetCodePaysDistribution(AInformationApplication->GetPaysDistribution()), InfoOS.Version,
       InfoOS.ServicePack.isEmpty() ? String() : u" "_s + InfoOS.ServicePack, InfoOS.ProductType,
       InfoOS.ProcesseurArchitecture, Wine, AAvecNomPoste ? u"; "_s + GetNomCompletPoste() : String(), NomSysteme()});
}

// Forwarding to the owning object makes its three sessions share one request counter, so a request
// on one of them also holds back configuration changes for the other two.
void TSessionClientsHttpAvecGestionProxy::DebuterRequete() { FSessions->DebuterRequete(); }
void TSessionClientsHttpAvecGestionProxy::TerminerRequete() { FSessions->TerminerRequete(); }

bool TSessionClientsHttpAvecGestionProxy::TryGetProxy(const String& ANomServeur, Word APortTcp, bool AHttps,
                                                      IAttente* AAttente, String& AProxy) {
  return FSessions->TryGetProxy(this, ANomServeur, APortTcp, AHttps, AAttente, AProxy);
}

bool TSessionClientsHttpAvecGestionProxy::TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas,
                                                              Cardinal APremierSchema, TypeInfoAuthHttp& AInfoAuth) {
  return FSessions->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, AInfoAuth);
}

TSessionsClientsHttp::TSessionsClientsHttp(IInformationApplication* AInformationApplication,
                                           IDossierSpecial* ADossierSpecial, bool AAvecNomPoste)
    : TSessionsClientsHttp(ADossierSpecial->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                                       TypeNiveauDossierSpecial::NDS_Societe, 0, u"Commun"_s),
                           ConstruireUserAgent(AInformationApplication, AAvecNomPoste)) {}

// The order matters: the folder must exist before the thread that receives it starts, and the
// thread must have finished its initialisation before its configuration is read into FConfig by
// the last call.
TSessionsClientsHttp::TSessionsClientsHttp(const String& ADossier, const String& AUserAgent)
    : TImplemente(true), FAbonnes(CreerAbonnes()) {
  CreerDossierCommun(ADossier);
  auto Thread = std::make_unique<TThreadConfigClientsHttp>(ADossier, AUserAgent);
  Thread->Start();
  Thread->AttendreFinInitialisation();
  // Up to this point the unique_ptr frees the thread if starting or initialising throws;
  // afterwards FProprietaireThread tells the destructor to do it.
  FThreadConfig = Thread.release();
  FProprietaireThread = true;
  VerifierChangementConfig(false);
}

// Borrows a running thread without taking ownership, so the object that owns the thread must
// outlive this one. FConfig is brought up to date before the first use.
TSessionsClientsHttp::TSessionsClientsHttp(TThreadConfigClientsHttp* AThreadConfig)
    : TImplemente(true), FThreadConfig(AThreadConfig), FAbonnes(CreerAbonnes()) {
  VerifierChangementConfig(false);
}

TSessionsClientsHttp::~TSessionsClientsHttp() {
  // The sessions go first because their callbacks pass through this object to the configuration
  // thread; the thread is deleted last, and only by the object that created it.
  FSessionSansAnciennesVersionsTLS = nullptr;
  FSessionAvecAnciennesVersionsTLS = nullptr;
  FSessionSelonConfig = nullptr;
  if (FProprietaireThread) delete FThreadConfig;
}

// The configuration is checked before the slot is tested, so a session built here starts from
// current settings and an existing one has already been reconfigured. AAnciennesVersionsTLS counts
// only at creation; later changes come through Reconfigurer. The slot keeps ownership and the
// caller gets a plain pointer.
TSessionClientsHttpAvecGestionProxy* TSessionsClientsHttp::Session(
    TPossede<TSessionClientsHttpAvecGestionProxy>& ASession, bool AAnciennesVersionsTLS) {
  VerifierChangementConfig(false);
  if (!ASession)
    ASession = TPossede<TSessionClientsHttpAvecGestionProxy>(
        new TSessionClientsHttpAvecGestionProxy(this, FConfig.ConstruireInfoCreation(AAnciennesVersionsTLS)));
  return ASession.Get();
}

TSessionClientsHttp* TSessionsClientsHttp::GetSessionClientsHttpSansAnciennesVersionsTLS() {
  return Session(FSessionSansAnciennesVersionsTLS, false);
}

TSessionClientsHttp* TSessionsClientsHttp::GetSessionClientsHttpAvecAnciennesVersionsTLS() {
  return Session(FSessionAvecAnciennesVersionsTLS, true);
}

TSessionClientsHttp* TSessionsClientsHttp::GetSessionClientsHttp() {
  // Needed although Session checks again: the TLS choice is read from FConfig as an argument,
  // before Session's body runs. Without this call, a stale copy could create the session with the
  // previous choice.
  VerifierChangementConfig(false);
  return Session(FSessionSelonConfig, FConfig.GetAnciennesVersionsTLS());
}

// Only the configuration thread is shared; the new object has its own FConfig, sessions, request
// counter and subscribers.
IRef<ISessionsClientsHttp> TSessionsClientsHttp::CreerSessionsPourThread() {
  return Creer<TSessionsClientsHttp>(FThreadConfig);
}

// Slots still empty are skipped, as their session will be built from the new FConfig. The first
// two sessions keep their fixed TLS choice and only the third follows the configuration.
// Subscribers come last, so that they find the sessions already on the new settings.
void TSessionsClientsHttp::Reconfigurer() {
  const TypeInfoProxyHttp InfoProxy = FConfig.ConstruireInfoProxy();
  if (FSessionSansAnciennesVersionsTLS) FSessionSansAnciennesVersionsTLS->Reconfigurer(InfoProxy, false);
  if (FSessionAvecAnciennesVersionsTLS) FSessionAvecAnciennesVersionsTLS->Reconfigurer(InfoProxy, true);
  if (FSessionSelonConfig) FSessionSelonConfig->Reconfigurer(InfoProxy, FConfig.GetAnciennesVersionsTLS());
  FAbonnes.Diffuseur()->SurChangementConfig();
}

// The revision decides on reconfiguring, not the result of the change. If FConfig stays at
// revision 4, the sessions are left alone; if it goes from 4 to 6, because it also caught up with
// a change made elsewhere, they are reconfigured whatever AChangement returned.
template <class F>
bool TSessionsClientsHttp::Changer(F AChangement) {
  const Integer RevisionAvant = FConfig.GetRevision();
  const bool Resultat = AChangement();
  if (FConfig.GetRevision() != RevisionAvant) Reconfigurer();
  return Resultat;
}

// This setter and the changes below hand FConfig to the thread by reference, so that the local
// copy is updated in the same call. Unlike VerifierChangementConfig, they do not look at
// FCompteurRequetes and also take effect during a request.
bool TSessionsClientsHttp::SetAnciennesVersionsTLS(bool AAnciennesVersionsTLS) {
  return Changer([&] { return FThreadConfig->SetAnciennesVersionsTLS(AAnciennesVersionsTLS, FConfig); });
}
bool TSessionsClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) {
  return Changer([&] { return FThreadConfig->SetGenreConfigProxy(AGenre, FConfig); });
}
bool TSessionsClientsHttp::SetProxyHttpNorvik(const String& AProxy) {
  return Changer([&] { return FThreadConfig->SetProxyHttpNorvik(AProxy, FConfig); });
}
bool TSessionsClientsHttp::SetProxyHttpsNorvik(const String& AProxy) {
  return Changer([&] { return FThreadConfig->SetProxyHttpsNorvik(AProxy, FConfig); });
}
bool TSessionsClientsHttp::SetTabExceptionsProxiesNorvik(const QStringList& ATabExceptions) {
  return Changer([&] { return FThreadConfig->SetTabExceptionsProxiesNorvik(ATabExceptions, FConfig); });
}
bool TSessionsClientsHttp::SetUrlConfigProxies(const String& AUrl) {
  return Changer([&] { return FThreadConfig->SetUrlConfigProxies(AUrl, FConfig); });
}
bool TSessionsClientsHttp::AjouterProxyConnu(const String& AProxy) {
  return Changer([&] { return FThreadConfig->AjouterProxyConnu(AProxy, FConfig); });
}
bool TSessionsClientsHttp::RenommerProxyConnu(const String& AAvant, const String& AApres) {
  if (AAvant == AApres) return false;
  return Changer([&] { return FThreadConfig->RenommerProxyConnu(AAvant, AApres, FConfig); });
}
void TSessionsClientsHttp::SupprimerTabProxiesConnus(const QStringList& ATabProxies) {
  // The result is dropped since the interface returns nothing, but Changer is still needed to
  // reconfigure the sessions.
  Changer([&] { return FThreadConfig->SupprimerTabProxiesConnus(ATabProxies, FConfig); });
}
bool TSessionsClientsHttp::AjouterExceptionProxiesConnue(const String& AException) {
  return Changer([&] { return FThreadConfig->AjouterExceptionProxiesConnue(AException, FConfig); });
}
bool TSessionsClientsHttp::RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres) {
  if (AAvant == AApres) return false;
  return Changer([&] { return FThreadConfig->RenommerExceptionProxiesConnue(AAvant, AApres, FConfig); });
}
void TSessionsClientsHttp::SupprimerTabExceptionsProxiesConnues(const QStringList& ATabExceptions) {
  Changer([&] { return FThreadConfig->SupprimerTabExceptionsProxiesConnues(ATabExceptions, FConfig); });
}
bool TSessionsClientsHttp::AjouterUrlConfigProxiesConnue(const String& AUrl) {
  return Changer([&] { return FThreadConfig->AjouterUrlConfigProxiesConnue(AUrl, FConfig); });
}
bool TSessionsClientsHttp::RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres) {
  if (AAvant == AApres) return false;
  return Changer([&] { return FThreadConfig->RenommerUrlConfigProxiesConnue(AAvant, AApres, FConfig); });
}
void TSessionsClientsHttp::SupprimerTabUrlConfigProxiesConnues(const QStringList& ATabUrl) {
  Changer([&] { return FThreadConfig->SupprimerTabUrlConfigProxiesConnues(ATabUrl, FConfig); });
}
bool TSessionsClientsHttp::AjouterUrlTest(const String& AUrl) {
  return Changer([&] { return FThreadConfig->AjouterUrlTest(AUrl, FConfig); });
}
bool TSessionsClientsHttp::RenommerUrlTest(const String& AAvant, const String& AApres) {
  if (AAvant == AApres) return false;
  return Changer([&] { return FThreadConfig->RenommerUrlTest(AAvant, AApres, FConfig); });
}
void TSessionsClientsHttp::SupprimerTabUrlTest(const QStringList& ATabUrl) {
  Changer([&] { return FThreadConfig->SupprimerTabUrlTest(ATabUrl, FConfig); });
}
bool TSessionsClientsHttp::CopierConfigNorvikVersConfigSysteme(const TEcritureConfigProxySysteme& AEcrire) {
  // The own settings are taken whatever proxy kind is selected. The same copy is written and then
  // given to AdopterConfigSysteme as the reference to compare with, because AEcrire returns
  // nothing that would tell whether the writing succeeded. If AEcrire throws, nothing is adopted.
  const TypeInfoProxyHttp Copie = FConfig.ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik);
  AEcrire(Copie);
  return Changer([&] { return FThreadConfig->AdopterConfigSysteme(Copie, FConfig); });
}
bool TSessionsClientsHttp::AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition) {
  return Changer([&] { return FThreadConfig->AppliquerPropositionModifConfig(AProposition, FConfig); });
}

// Credentials are held by the thread and not in FConfig, so reading or deleting them needs neither
// Changer nor a reconfiguration.
QStringList TSessionsClientsHttp::GetTabProxiesAvecInfoAuth() { return FThreadConfig->GetTabProxiesAvecInfoAuth(); }

void TSessionsClientsHttp::SupprimerInfoAuthDeProxies(const QStringList& ATabProxies) {
  FThreadConfig->SupprimerInfoAuthDeProxies(ATabProxies);
}

void TSessionsClientsHttp::VerifierChangementConfig(bool AVerifierConfigSysteme) {
  // Settings must not change under a running request. Nothing is lost by leaving: FConfig keeps
  // its old revision, so a later check with the counter at zero still finds the difference.
  if (FCompteurRequetes != 0) return;
  if (FThreadConfig->VerifierChangementConfig(FConfig, AVerifierConfigSysteme)) Reconfigurer();
}

void TSessionsClientsHttp::AbonnerChangementConfig(const IRef<IAbonneChangementConfigClientsHttp>& AAbonne,
                                                   bool AEnTete) {
  FAbonnes.Abonner(AAbonne, AEnTete);
}

void TSessionsClientsHttp::DesabonnerChangementConfig(const IRef<IAbonneChangementConfigClientsHttp>& AAbonne) {
  FAbonnes.Desabonner(AAbonne);
}

// Queues one treatment for the browsers' proxy settings and two for WPAD, one by DHCP and one by
// DNS. Unlike the tests further down, no result is collected here.
void TSessionsClientsHttp::LancerDetectionsProxies() {
  FThreadConfig->AjouterTraitement(
      IRef<ITraitementConfigClientsHttp>(new TTraitementRechercheParamProxyNavigateurs(nullptr)));
  for (const Cardinal Cible : {WINHTTP_AUTO_DETECT_TYPE_DHCP, WINHTTP_AUTO_DETECT_TYPE_DNS_A})
    FThreadConfig->AjouterTraitement(
        IRef<ITraitementConfigClientsHttp>(new TTraitementWpad(nullptr, FThreadConfig, Cible)));
}

void TSessionsClientsHttp::DebuterRequete() {
  // The check must precede the increment, since VerifierChangementConfig does nothing once the
  // counter is non-zero. Going from 0 to 1 checks; a second, overlapping request going from 1 to 2
  // keeps the settings of the first.
  if (FCompteurRequetes == 0) VerifierChangementConfig(false);
  ++FCompteurRequetes;
}

// Must match exactly one DebuterRequete: any count left different from zero stops further
// configuration checks on this object.
void TSessionsClientsHttp::TerminerRequete() { --FCompteurRequetes; }

bool TSessionsClientsHttp::TryGetProxy(TSessionClientsHttp* ASession, const String& ANomServeur, Word APortTcp,
                                       bool AHttps, IAttente* AAttente, String& AProxy) {
  String UrlAutoProxy;
  if (FConfig.TryGetProxyEffectif(ANomServeur, AHttps, AProxy, UrlAutoProxy)) return false;
  // The proxy depends on an automatic configuration here, so it is worked out on the configuration
  // thread for this server, port and scheme, while the caller waits through AAttente. An empty
  // answer is reported as false.
  const IRef<TTraitementAutoProxy> Traitement =
      TTraitementAutoProxy::CreateCompUrl(IRef<IReveilThread>(AAttente), FThreadConfig, ASession->GetInfoCreation(),
                                          UrlAutoProxy, ANomServeur, APortTcp, AHttps);
  ExecuterTraitementConfigClientsHttp(FThreadConfig, AAttente, Traitement);
  AProxy = Traitement->GetProxy();
  return !AProxy.isEmpty();
}

bool TSessionsClientsHttp::TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                                               TypeInfoAuthHttp& AInfoAuth) {
  Cardinal Schema = 0;
  const bool Trouvees = FThreadConfig->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, Schema, AInfoAuth);
  // Schema separates two failures: 0 means that there is nothing to ask credentials for, while
  // another value names the scheme for which they are lacking. Only the second goes on to the
  // request for input.
  if (Trouvees || Schema == 0) return Trouvees;
  TypeInfoAuthHttp Saisie;
  if (!DemanderInfoAuthProxy(AProxy, Saisie)) return false;
  // DemanderInfoAuthProxy is not told the scheme, so it is added before storing. Once stored in
  // the thread, the credentials are available to the other objects that share it.
  Saisie.Schema = Schema;
  FThreadConfig->SetInfoAuthProxy(AProxy, Saisie);
  AInfoAuth = Saisie;
  return true;
}

// Supplies no credentials: with this answer TryGetInfoAuthProxy ends with false, and Tester and
// RechercherAutresConfigs stop after their first round.
bool TSessionsClientsHttp::DemanderInfoAuthProxy(const String&, TypeInfoAuthHttp&) { return false; }

// Builds a trial configuration from scratch. Only the user agent and the TLS choices are carried
// over; the configured proxies, exceptions and script address are left out, so that they do not
// influence the trial. The caller adds the one setting to be tried.
TypeConfigClientsHttp TSessionsClientsHttp::ConfigEssai(TypeGenreConfigProxyClientsHttp AGenre) const {
  TypeConfigClientsHttp Config;
  Config.SetUserAgent(FConfig.GetUserAgent());
  Config.SetUtiliserVersionsTLSDuSysteme(FConfig.GetUtiliserVersionsTLSDuSysteme());
  Config.SetSansSupportTls1_3(FConfig.GetSansSupportTls1_3());
  Config.SetAnciennesVersionsTLS(FConfig.GetAnciennesVersionsTLS());
  Config.SetGenreConfigProxy(AGenre);
  return Config;
}

// Stops at the first refusal but keeps what was given before it. With three demands and the second
// refused, the first is stored, the third is never asked and the result is true, which earns
// another round. An empty list gives false.
bool TSessionsClientsHttp::DemanderInfoAuthProxies(const TypeTabDemandesAuthProxy& ADemandes) {
  bool Donnee = false;
  for (const TypeDemandeAuthProxy& Demande : ADemandes) {
    TypeInfoAuthHttp InfoAuth;
    if (!DemanderInfoAuthProxy(Demande.Proxy, InfoAuth)) break;
    InfoAuth.Schema = Demande.SchemaRetenu;
    FThreadConfig->SetInfoAuthProxy(Demande.Proxy, InfoAuth);
    Donnee = true;
  }
  return Donnee;
}

// Each round uses a new treatment, which can find the credentials stored after the previous one.
// The loop ends when no demand is left or the first one is refused, and only the last round's
// results are returned.
TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttp::Tester(const TypeConfigClientsHttp& AConfig,
                                                                    IAttente* AAttente) {
  for (;;) {
    const IRef<TTraitementTestConfigClientsHttp> Traitement(
        new TTraitementTestConfigClientsHttp(IRef<IReveilThread>(AAttente), FThreadConfig, AConfig));
    ExecuterTraitementConfigClientsHttp(FThreadConfig, AAttente, Traitement);
    if (!DemanderInfoAuthProxies(Traitement->GetTabDemandesAuthProxy())) return Traitement->GetTabResultats();
  }
}

TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttp::TesterProxy(const String& AProxy, IAttente* AAttente) {
  TypeConfigClientsHttp Config = ConfigEssai(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik);
  // The same proxy serves both schemes, so the test does not depend on whether a test address is
  // HTTP or HTTPS.
  Config.SetProxyHttpNorvik(AProxy);
  Config.SetProxyHttpsNorvik(AProxy);
  return Tester(Config, AAttente);
}

TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttp::TesterUrlConfig(const String& AUrlConfig,
                                                                             IAttente* AAttente) {
  TypeConfigClientsHttp Config = ConfigEssai(TypeGenreConfigProxyClientsHttp::gcpUrlConfig);
  Config.SetUrlConfigProxies(AUrlConfig);
  return Tester(Config, AAttente);
}

TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttp::TesterConfig(IAttente* AAttente) {
  // The current copy is tested as it stands, with its own proxy kind, instead of a trial
  // configuration.
  return Tester(FConfig, AAttente);
}

TypeTabPropositionsModifConfigClientsHttp TSessionsClientsHttp::RechercherAutresConfigs(IAttente* AAttente) {
  for (;;) {
    // Fetched again in each round, and before Dupliquer: GetSessionClientsHttp may refresh
    // FConfig, so this order keeps the session's creation data and the duplicated configuration in
    // agreement. The treatment works on the duplicate and leaves FConfig untouched; a proposal
    // takes effect only through AppliquerPropositionModifConfig.
    const TypeInfoCreationSessionClientsHttp InfoCreation = GetSessionClientsHttp()->GetInfoCreation();
    const IRef<TTraitementRechercheAutresConfigClientsHttp> Traitement(new TTraitementRechercheAutresConfigClientsHttp(
        IRef<IReveilThread>(AAttente), FThreadConfig, InfoCreation, FConfig.Dupliquer()));
    ExecuterTraitementConfigClientsHttp(FThreadConfig, AAttente, Traitement);
    if (!DemanderInfoAuthProxies(Traitement->GetTabDemandesAuthProxy())) return Traitement->GetTabPropositions();
  }
}
