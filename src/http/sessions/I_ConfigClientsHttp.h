#pragma once
// The HTTP client configuration as the configuration dialog sees it: reads answer from the caller's copy,
// changes go to the configuration thread and return whether they changed something (or refreshed a stale
// copy). Tests and searches wait through the caller's wait service.

#include "http/configuration/Type_ConfigClientsHttp.h"
#include "http/proxy/Type_ResultatTestConfigClientsHttp.h"
#include "noyau/threads/I_Attente.h"
#include "objets/invocation/InterfaceInvocable.h"

#include <functional>

// Writes the machine's default proxy settings: in the console, the machine-administration request that
// carries them to the helper, the only one that may write them.
using TEcritureConfigProxySysteme = std::function<void(const TypeInfoProxyHttp&)>;

// Told after the sessions were reconfigured, on the thread that changed the configuration.
NORVIK_INTERFACE_INVOCABLE(IAbonneChangementConfigClientsHttp, "{C740EB52-E3F2-4582-A9ED-19E341617AA7}",
                           (void, SurChangementConfig, ));

struct IConfigClientsHttp : IInterface {
  static constexpr TGUID IID = TGUID::De("{7DC48AC8-F37E-4533-8D3D-9B9BC282A250}");

  virtual bool GetUtiliserVersionsTLSDuSysteme() = 0;
  virtual bool GetSansSupportTls1_3() = 0;
  virtual bool GetAnciennesVersionsTLS() = 0;
  virtual bool SetAnciennesVersionsTLS(bool AAnciennesVersionsTLS) = 0;
  virtual TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() = 0;
  virtual bool SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) = 0;
  virtual String GetProxyHttpSysteme() = 0;
  virtual String GetProxyHttpsSysteme() = 0;
  virtual QStringList GetTabExceptionsProxiesSysteme() = 0;
  virtual String GetProxyHttpNorvik() = 0;
  virtual bool SetProxyHttpNorvik(const String& AProxy) = 0;
  virtual String GetProxyHttpsNorvik() = 0;
  virtual bool SetProxyHttpsNorvik(const String& AProxy) = 0;
  virtual QStringList GetTabExceptionsProxiesNorvik() = 0;
  virtual bool SetTabExceptionsProxiesNorvik(const QStringList& ATabExceptions) = 0;
  virtual String GetUrlConfigProxies() = 0;
  virtual bool SetUrlConfigProxies(const String& AUrl) = 0;
  virtual QStringList GetTabProxiesConnus() = 0;
  virtual QStringList GetTabExceptionsProxiesConnues() = 0;
  virtual QStringList GetTabUrlConfigProxiesConnues() = 0;
  // The built-in test URL first.
  virtual QStringList GetTabUrlTest() = 0;
  virtual bool AjouterProxyConnu(const String& AProxy) = 0;
  // False, without asking the thread, when the two texts are equal.
  virtual bool RenommerProxyConnu(const String& AAvant, const String& AApres) = 0;
  virtual bool ProxyConnuModifiable(const String& AProxy) = 0;
  virtual void SupprimerTabProxiesConnus(const QStringList& ATabProxies) = 0;
  virtual bool AjouterExceptionProxiesConnue(const String& AException) = 0;
  virtual bool RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres) = 0;
  virtual bool ExceptionProxiesConnueModifiable(const String& AException) = 0;
  virtual void SupprimerTabExceptionsProxiesConnues(const QStringList& ATabExceptions) = 0;
  virtual bool AjouterUrlConfigProxiesConnue(const String& AUrl) = 0;
  virtual bool RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres) = 0;
  virtual void SupprimerTabUrlConfigProxiesConnues(const QStringList& ATabUrl) = 0;
  virtual bool AjouterUrlTest(const String& AUrl) = 0;
  virtual bool RenommerUrlTest(const String& AAvant, const String& AApres) = 0;
  virtual bool UrlTestModifiable(const String& AUrl) = 0;
  virtual void SupprimerTabUrlTest(const QStringList& ATabUrl) = 0;
  virtual QStringList GetTabProxiesAvecInfoAuth() = 0;
  virtual void SupprimerInfoAuthDeProxies(const QStringList& ATabProxies) = 0;
  // The own settings, as the machine's default, handed to AEcrire; then the machine's settings are read again
  // and, when they are now the own ones, used. When the machine does not hold them afterwards (the writing
  // refused or failed), the proxy kind stays.
  virtual bool CopierConfigNorvikVersConfigSysteme(const TEcritureConfigProxySysteme& AEcrire) = 0;
  virtual TypeTabResultatsTestsConfigClientsHttp TesterProxy(const String& AProxy, IAttente* AAttente) = 0;
  virtual TypeTabResultatsTestsConfigClientsHttp TesterUrlConfig(const String& AUrlConfig, IAttente* AAttente) = 0;
  virtual TypeTabResultatsTestsConfigClientsHttp TesterConfig(IAttente* AAttente) = 0;
  virtual TypeTabPropositionsModifConfigClientsHttp RechercherAutresConfigs(IAttente* AAttente) = 0;
  virtual bool AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition) = 0;
  // Skipped while a request exists on the sessions.
  virtual void VerifierChangementConfig(bool AVerifierConfigSysteme) = 0;
  virtual void AbonnerChangementConfig(const IRef<IAbonneChangementConfigClientsHttp>& AAbonne, bool AEnTete) = 0;
  virtual void DesabonnerChangementConfig(const IRef<IAbonneChangementConfigClientsHttp>& AAbonne) = 0;

protected:
  ~IConfigClientsHttp() = default;
};
