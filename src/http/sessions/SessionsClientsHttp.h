#pragma once
// The single entry point of the program's HTTP clients: builds the user agent, starts and owns the
// configuration thread (which keeps "ConfigClientsHttp.xcfg" in the company's common "Commun" folder), keeps
// a copy of the configuration and three sessions built from it, answers each request's proxy (running the
// script when the configuration asks for one) and proxy credentials, and exposes the configuration, its
// tests and the search for other configurations. One thread at a time uses an object: the main thread the
// application's, a request thread the object CreerSessionsPourThread gave it.

#include "http/client/ClientHttp.h"
#include "http/proxy/Type_DemandeAuthProxy.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "plateforme/Possession.h"

#include <memory>

struct IInformationApplication;
struct IDossierSpecial;
class TThreadConfigClientsHttp;
class TSessionsClientsHttp;

inline constexpr TChaineRessource SessionsHttp_RS_DossierCommun_SS{
    u"Impossible de créer le dossier commun « %s » de la configuration HTTP : %s", u"SessionsHttp_RS_DossierCommun_SS"};

// The user agent: product, kind, version, platform, country, then the running system.
String ConstruireUserAgent(IInformationApplication* AInformationApplication, bool AAvecNomPoste);

class TSessionClientsHttpAvecGestionProxy final : public TSessionClientsHttp {
  NORVIK_CLASSE(TSessionClientsHttpAvecGestionProxy, TSessionClientsHttp);

  TSessionClientsHttpAvecGestionProxy(TSessionsClientsHttp* ASessions, const TypeInfoCreationSessionClientsHttp& AInfo)
      : TSessionClientsHttp(AInfo), FSessions(ASessions) {}

  void DebuterRequete() override;
  void TerminerRequete() override;
  bool TryGetProxy(const String& ANomServeur, Word APortTcp, bool AHttps, IAttente* AAttente, String& AProxy) override;
  bool TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                           TypeInfoAuthHttp& AInfoAuth) override;

protected:
  ~TSessionClientsHttpAvecGestionProxy() override = default;

private:
  TSessionsClientsHttp* FSessions;
};

class TSessionsClientsHttp : public TImplemente<TObjetInterfacable, ISessionsClientsHttp> {
  NORVIK_CLASSE(TSessionsClientsHttp, TObjetInterfacable);

  // Creates the "Commun" folder when missing (for the application's group), starts the configuration
  // thread and waits until it has read its file; its failure is raised here.
  TSessionsClientsHttp(IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
                       bool AAvecNomPoste);
  // On the folder given, for the tests and for callers that choose their own.
  TSessionsClientsHttp(const String& ADossier, const String& AUserAgent);
  // A second object on AThreadConfig, which it does not own.
  explicit TSessionsClientsHttp(TThreadConfigClientsHttp* AThreadConfig);

  TSessionClientsHttp* GetSessionClientsHttpSansAnciennesVersionsTLS() override;
  TSessionClientsHttp* GetSessionClientsHttpAvecAnciennesVersionsTLS() override;
  TSessionClientsHttp* GetSessionClientsHttp() override;
  IRef<ISessionsClientsHttp> CreerSessionsPourThread() override;

  bool GetUtiliserVersionsTLSDuSysteme() override { return FConfig.GetUtiliserVersionsTLSDuSysteme(); }
  bool GetSansSupportTls1_3() override { return FConfig.GetSansSupportTls1_3(); }
  bool GetAnciennesVersionsTLS() override { return FConfig.GetAnciennesVersionsTLS(); }
  bool SetAnciennesVersionsTLS(bool AAnciennesVersionsTLS) override;
  TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() override { return FConfig.GetGenreConfigProxy(); }
  bool SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) override;
  String GetProxyHttpSysteme() override { return FConfig.GetProxyHttpSysteme(); }
  String GetProxyHttpsSysteme() override { return FConfig.GetProxyHttpsSysteme(); }
  QStringList GetTabExceptionsProxiesSysteme() override { return FConfig.GetTabExceptionsProxiesSysteme(); }
  String GetProxyHttpNorvik() override { return FConfig.GetProxyHttpNorvik(); }
  bool SetProxyHttpNorvik(const String& AProxy) override;
  String GetProxyHttpsNorvik() override { return FConfig.GetProxyHttpsNorvik(); }
  bool SetProxyHttpsNorvik(const String& AProxy) override;
  QStringList GetTabExceptionsProxiesNorvik() override { return FConfig.GetTabExceptionsProxiesNorvik(); }
  bool SetTabExceptionsProxiesNorvik(const QStringList& ATabExceptions) override;
  String GetUrlConfigProxies() override { return FConfig.GetUrlConfigProxies(); }
  bool SetUrlConfigProxies(const String& AUrl) override;
  QStringList GetTabProxiesConnus() override { return FConfig.GetTabProxiesConnus(); }
  QStringList GetTabExceptionsProxiesConnues() override { return FConfig.GetTabExceptionsProxiesConnues(); }
  QStringList GetTabUrlConfigProxiesConnues() override { return FConfig.GetTabUrlConfigProxiesConnues(); }
  QStringList GetTabUrlTest() override { return FConfig.GetTabUrlTestPlusBuiltIn(); }
  bool AjouterProxyConnu(const String& AProxy) override;
  bool RenommerProxyConnu(const String& AAvant, const String& AApres) override;
  bool ProxyConnuModifiable(const String& AProxy) override { return FConfig.ProxyConnuModifiable(AProxy); }
  void SupprimerTabProxiesConnus(const QStringList& ATabProxies) override;
  bool AjouterExceptionProxiesConnue(const String& AException) override;
  bool RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres) override;
  bool ExceptionProxiesConnueModifiable(const String& AException) override {
    return FConfig.ExceptionProxiesConnueModifiable(AException);
  }
  void SupprimerTabExceptionsProxiesConnues(const QStringList& ATabExceptions) override;
  bool AjouterUrlConfigProxiesConnue(const String& AUrl) override;
  bool RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres) override;
  void SupprimerTabUrlConfigProxiesConnues(const QStringList& ATabUrl) override;
  bool AjouterUrlTest(const String& AUrl) override;
  bool RenommerUrlTest(const String& AAvant, const String& AApres) override;
  bool UrlTestModifiable(const String& AUrl) override { return FConfig.UrlTestModifiable(AUrl); }
  void SupprimerTabUrlTest(const QStringList& ATabUrl) override;
  QStringList GetTabProxiesAvecInfoAuth() override;
  void SupprimerInfoAuthDeProxies(const QStringList& ATabProxies) override;
  bool CopierConfigNorvikVersConfigSysteme(const TEcritureConfigProxySysteme& AEcrire) override;
  TypeTabResultatsTestsConfigClientsHttp TesterProxy(const String& AProxy, IAttente* AAttente) override;
  TypeTabResultatsTestsConfigClientsHttp TesterUrlConfig(const String& AUrlConfig, IAttente* AAttente) override;
  TypeTabResultatsTestsConfigClientsHttp TesterConfig(IAttente* AAttente) override;
  TypeTabPropositionsModifConfigClientsHttp RechercherAutresConfigs(IAttente* AAttente) override;
  bool AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition) override;
  void VerifierChangementConfig(bool AVerifierConfigSysteme) override;
  void AbonnerChangementConfig(const IRef<IAbonneChangementConfigClientsHttp>& AAbonne, bool AEnTete) override;
  void DesabonnerChangementConfig(const IRef<IAbonneChangementConfigClientsHttp>& AAbonne) override;

  // Queues the browsers' settings and the WPAD detections, without waiting.
  void LancerDetectionsProxies();

  // The sessions' hooks.
  void DebuterRequete();
  void TerminerRequete();
  bool TryGetProxy(TSessionClientsHttp* ASession, const String& ANomServeur, Word APortTcp, bool AHttps,
                   IAttente* AAttente, String& AProxy);
  bool TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                           TypeInfoAuthHttp& AInfoAuth);

  TThreadConfigClientsHttp* GetThreadConfig() const { return FThreadConfig; }

protected:
  ~TSessionsClientsHttp() override;

  // Asks the user for AProxy's credentials; here never.
  virtual bool DemanderInfoAuthProxy(const String& AProxy, TypeInfoAuthHttp& AInfoAuth);

private:
  void Demarrer(const String& ADossier, const String& AUserAgent);
  // Runs a change operation of the thread; reconfigures when the copy changed.
  template <class F>
  bool Changer(F AChangement);
  void Reconfigurer();
  TSessionClientsHttpAvecGestionProxy* Session(TPossede<TSessionClientsHttpAvecGestionProxy>& ASession,
                                               bool AAnciennesVersionsTLS);
  TypeTabResultatsTestsConfigClientsHttp Tester(const TypeConfigClientsHttp& AConfig, IAttente* AAttente);
  TypeConfigClientsHttp ConfigEssai(TypeGenreConfigProxyClientsHttp AGenre) const;
  bool DemanderInfoAuthProxies(const TypeTabDemandesAuthProxy& ADemandes);

  TThreadConfigClientsHttp* FThreadConfig = nullptr;
  bool FProprietaireThread = false;
  TypeConfigClientsHttp FConfig;
  Integer FCompteurRequetes = 0;
  TInvocateurMultiple<IAbonneChangementConfigClientsHttp> FAbonnes;
  TPossede<TSessionClientsHttpAvecGestionProxy> FSessionSansAnciennesVersionsTLS;
  TPossede<TSessionClientsHttpAvecGestionProxy> FSessionAvecAnciennesVersionsTLS;
  TPossede<TSessionClientsHttpAvecGestionProxy> FSessionSelonConfig;
};
