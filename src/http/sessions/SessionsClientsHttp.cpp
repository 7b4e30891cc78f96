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

inline constexpr TChaineRessource RS_UserAgent{u"%0:s%1:s/%2:s (%3:s; %4:s; %11:s %5:s%6:s; %7:s; %8:s%9:s%10:s)"};

// The running system's name, as uname gives it.
String NomSysteme() {
  utsname Systeme{};
  return ::uname(&Systeme) == 0 ? String::fromUtf8(Systeme.sysname) : u"Linux"_s;
}

// The common folder holds the proxy credentials: it is created for the application's group, or for its
// owner alone when that group does not exist.
void CreerDossierCommun(const String& ADossier) {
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

TSessionsClientsHttp::TSessionsClientsHttp(const String& ADossier, const String& AUserAgent)
    : TImplemente(true), FAbonnes(CreerAbonnes()) {
  CreerDossierCommun(ADossier);
  auto Thread = std::make_unique<TThreadConfigClientsHttp>(ADossier, AUserAgent);
  Thread->Start();
  Thread->AttendreFinInitialisation();
  FThreadConfig = Thread.release();
  FProprietaireThread = true;
  VerifierChangementConfig(false);
}

TSessionsClientsHttp::TSessionsClientsHttp(TThreadConfigClientsHttp* AThreadConfig)
    : TImplemente(true), FThreadConfig(AThreadConfig), FAbonnes(CreerAbonnes()) {
  VerifierChangementConfig(false);
}

TSessionsClientsHttp::~TSessionsClientsHttp() {
  FSessionSansAnciennesVersionsTLS = nullptr;
  FSessionAvecAnciennesVersionsTLS = nullptr;
  FSessionSelonConfig = nullptr;
  if (FProprietaireThread) delete FThreadConfig;
}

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
  VerifierChangementConfig(false);
  return Session(FSessionSelonConfig, FConfig.GetAnciennesVersionsTLS());
}

IRef<ISessionsClientsHttp> TSessionsClientsHttp::CreerSessionsPourThread() {
  return Creer<TSessionsClientsHttp>(FThreadConfig);
}

void TSessionsClientsHttp::Reconfigurer() {
  const TypeInfoProxyHttp InfoProxy = FConfig.ConstruireInfoProxy();
  if (FSessionSansAnciennesVersionsTLS) FSessionSansAnciennesVersionsTLS->Reconfigurer(InfoProxy, false);
  if (FSessionAvecAnciennesVersionsTLS) FSessionAvecAnciennesVersionsTLS->Reconfigurer(InfoProxy, true);
  if (FSessionSelonConfig) FSessionSelonConfig->Reconfigurer(InfoProxy, FConfig.GetAnciennesVersionsTLS());
  FAbonnes.Diffuseur()->SurChangementConfig();
}

bool TSessionsClientsHttp::Changer(bool AResultat, Integer ARevisionAvant) {
  if (FConfig.GetRevision() != ARevisionAvant) Reconfigurer();
  return AResultat;
}

#define NORVIK_CHANGER(Appel)                          \
  const Integer RevisionAvant = FConfig.GetRevision(); \
  return Changer(FThreadConfig->Appel, RevisionAvant)

bool TSessionsClientsHttp::SetAnciennesVersionsTLS(bool AAnciennesVersionsTLS) {
  NORVIK_CHANGER(SetAnciennesVersionsTLS(AAnciennesVersionsTLS, FConfig));
}
bool TSessionsClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) {
  NORVIK_CHANGER(SetGenreConfigProxy(AGenre, FConfig));
}
bool TSessionsClientsHttp::SetProxyHttpNorvik(const String& AProxy) {
  NORVIK_CHANGER(SetProxyHttpNorvik(AProxy, FConfig));
}
bool TSessionsClientsHttp::SetProxyHttpsNorvik(const String& AProxy) {
  NORVIK_CHANGER(SetProxyHttpsNorvik(AProxy, FConfig));
}
bool TSessionsClientsHttp::SetTabExceptionsProxiesNorvik(const QStringList& ATabExceptions) {
  NORVIK_CHANGER(SetTabExceptionsProxiesNorvik(ATabExceptions, FConfig));
}
bool TSessionsClientsHttp::SetUrlConfigProxies(const String& AUrl) {
  NORVIK_CHANGER(SetUrlConfigProxies(AUrl, FConfig));
}
bool TSessionsClientsHttp::AjouterProxyConnu(const String& AProxy) {
  NORVIK_CHANGER(AjouterProxyConnu(AProxy, FConfig));
}
bool TSessionsClientsHttp::RenommerProxyConnu(const String& AAvant, const String& AApres) {
  if (AAvant == AApres) return false;
  NORVIK_CHANGER(RenommerProxyConnu(AAvant, AApres, FConfig));
}
void TSessionsClientsHttp::SupprimerTabProxiesConnus(const QStringList& ATabProxies) {
  const Integer RevisionAvant = FConfig.GetRevision();
  Changer(FThreadConfig->SupprimerTabProxiesConnus(ATabProxies, FConfig), RevisionAvant);
}
bool TSessionsClientsHttp::AjouterExceptionProxiesConnue(const String& AException) {
  NORVIK_CHANGER(AjouterExceptionProxiesConnue(AException, FConfig));
}
bool TSessionsClientsHttp::RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres) {
  if (AAvant == AApres) return false;
  NORVIK_CHANGER(RenommerExceptionProxiesConnue(AAvant, AApres, FConfig));
}
void TSessionsClientsHttp::SupprimerTabExceptionsProxiesConnues(const QStringList& ATabExceptions) {
  const Integer RevisionAvant = FConfig.GetRevision();
  Changer(FThreadConfig->SupprimerTabExceptionsProxiesConnues(ATabExceptions, FConfig), RevisionAvant);
}
bool TSessionsClientsHttp::AjouterUrlConfigProxiesConnue(const String& AUrl) {
  NORVIK_CHANGER(AjouterUrlConfigProxiesConnue(AUrl, FConfig));
}
bool TSessionsClientsHttp::RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres) {
  if (AAvant == AApres) return false;
  NORVIK_CHANGER(RenommerUrlConfigProxiesConnue(AAvant, AApres, FConfig));
}
void TSessionsClientsHttp::SupprimerTabUrlConfigProxiesConnues(const QStringList& ATabUrl) {
  const Integer RevisionAvant = FConfig.GetRevision();
  Changer(FThreadConfig->SupprimerTabUrlConfigProxiesConnues(ATabUrl, FConfig), RevisionAvant);
}
bool TSessionsClientsHttp::AjouterUrlTest(const String& AUrl) { NORVIK_CHANGER(AjouterUrlTest(AUrl, FConfig)); }
bool TSessionsClientsHttp::RenommerUrlTest(const String& AAvant, const String& AApres) {
  if (AAvant == AApres) return false;
  NORVIK_CHANGER(RenommerUrlTest(AAvant, AApres, FConfig));
}
void TSessionsClientsHttp::SupprimerTabUrlTest(const QStringList& ATabUrl) {
  const Integer RevisionAvant = FConfig.GetRevision();
  Changer(FThreadConfig->SupprimerTabUrlTest(ATabUrl, FConfig), RevisionAvant);
}
bool TSessionsClientsHttp::CopierConfigNorvikVersConfigSysteme() {
  NORVIK_CHANGER(CopierConfigNorvikVersConfigSysteme(FConfig));
}
bool TSessionsClientsHttp::AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition) {
  NORVIK_CHANGER(AppliquerPropositionModifConfig(AProposition, FConfig));
}

#undef NORVIK_CHANGER

QStringList TSessionsClientsHttp::GetTabProxiesAvecInfoAuth() { return FThreadConfig->GetTabProxiesAvecInfoAuth(); }

void TSessionsClientsHttp::SupprimerInfoAuthDeProxies(const QStringList& ATabProxies) {
  FThreadConfig->SupprimerInfoAuthDeProxies(ATabProxies);
}

void TSessionsClientsHttp::VerifierChangementConfig(bool AVerifierConfigSysteme) {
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

void TSessionsClientsHttp::LancerDetectionsProxies() {
  FThreadConfig->AjouterTraitement(
      IRef<ITraitementConfigClientsHttp>(new TTraitementRechercheParamProxyNavigateurs(nullptr)));
  for (const Cardinal Cible : {WINHTTP_AUTO_DETECT_TYPE_DHCP, WINHTTP_AUTO_DETECT_TYPE_DNS_A})
    FThreadConfig->AjouterTraitement(
        IRef<ITraitementConfigClientsHttp>(new TTraitementWpad(nullptr, FThreadConfig, Cible)));
}

void TSessionsClientsHttp::DebuterRequete() {
  if (FCompteurRequetes == 0) VerifierChangementConfig(false);
  ++FCompteurRequetes;
}

void TSessionsClientsHttp::TerminerRequete() { --FCompteurRequetes; }

bool TSessionsClientsHttp::TryGetProxy(TSessionClientsHttp* ASession, const String& ANomServeur, Word APortTcp,
                                       bool AHttps, IAttente* AAttente, String& AProxy) {
  String UrlAutoProxy;
  if (FConfig.TryGetProxyEffectif(ANomServeur, AHttps, AProxy, UrlAutoProxy)) return false;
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
  if (Trouvees || Schema == 0) return Trouvees;
  TypeInfoAuthHttp Saisie;
  if (!DemanderInfoAuthProxy(AProxy, Saisie)) return false;
  Saisie.Schema = Schema;
  FThreadConfig->SetInfoAuthProxy(AProxy, Saisie);
  AInfoAuth = Saisie;
  return true;
}

bool TSessionsClientsHttp::DemanderInfoAuthProxy(const String&, TypeInfoAuthHttp&) { return false; }

TypeConfigClientsHttp TSessionsClientsHttp::ConfigEssai(TypeGenreConfigProxyClientsHttp AGenre) const {
  TypeConfigClientsHttp Config;
  Config.SetUserAgent(FConfig.GetUserAgent());
  Config.SetUtiliserVersionsTLSDuSysteme(FConfig.GetUtiliserVersionsTLSDuSysteme());
  Config.SetSansSupportTls1_3(FConfig.GetSansSupportTls1_3());
  Config.SetAnciennesVersionsTLS(FConfig.GetAnciennesVersionsTLS());
  Config.SetGenreConfigProxy(AGenre);
  return Config;
}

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
  return Tester(FConfig, AAttente);
}

TypeTabPropositionsModifConfigClientsHttp TSessionsClientsHttp::RechercherAutresConfigs(IAttente* AAttente) {
  for (;;) {
    const TypeInfoCreationSessionClientsHttp InfoCreation = GetSessionClientsHttp()->GetInfoCreation();
    const IRef<TTraitementRechercheAutresConfigClientsHttp> Traitement(new TTraitementRechercheAutresConfigClientsHttp(
        IRef<IReveilThread>(AAttente), FThreadConfig, InfoCreation, FConfig.Dupliquer()));
    ExecuterTraitementConfigClientsHttp(FThreadConfig, AAttente, Traitement);
    if (!DemanderInfoAuthProxies(Traitement->GetTabDemandesAuthProxy())) return Traitement->GetTabPropositions();
  }
}
