#pragma once
// The search for other configurations that work: every known proxy and the direct connection tested against
// every test URL, the script of every known script URL run for every test URL, all at once, each on its own
// worker thread; from their results, the suggested changes. WPAD's script runs only when the configuration
// searched from uses WPAD: a script is downloaded code, run only where the user named its source. It
// changes nothing in the configuration but the proxies the scripts find, which join the known proxies.

#include "http/detection/TraitementAutoProxy.h"
#include "http/url/Type_UrlDecomposee.h"
#include "http/verification/TraitementTestConfigClientsHttp.h"

// The own-settings suggestions of a search, from what worked: AProxies begin with the direct connection
// (""), AUrls are the test URLs decomposed, AFonctionne[i][j] tells that URL j answered through proxy i. A
// proxy serves a scheme when it works for every URL of that scheme that fails directly, or, when none does,
// for at least one; a proxy for "http" is paired with itself, or, when neither serves both schemes, with a
// proxy for "https" only. With ASystemeFonctionne, the pair of the system's proxies is left out; each
// suggestion lists as exceptions the servers that work directly but not through its proxy.
TypeTabPropositionsModifConfigClientsHttp PropositionsConfigNorvik(
    const QStringList& AProxies, const QList<TypeUrlDecomposee>& AUrls, const QList<QList<bool>>& AFonctionne,
    bool ASystemeFonctionne, const String& AProxyHttpSysteme, const String& AProxyHttpsSysteme);

// One group of element tests per proxy ("" for direct).
class TTraitementsTestTabProxiesClientsHttp {
public:
  TTraitementsTestTabProxiesClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                        const TypeConfigClientsHttp& AConfigInit)
      : FThreadConfig(AThreadConfig), FConfigInit(AConfigInit.Dupliquer()) {}

  bool EffectuerTraitements(const QStringList& AProxies, const QStringList& AUrlsTest, TypeConfigClientsHttp& AConfig);
  // The results through AProxy (whatever the case); none when it was not tested.
  TypeTabResultatsTestsConfigClientsHttp GetTabResultatsDeProxy(const String& AProxy) const;
  TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() const;

private:
  TThreadConfigClientsHttp* FThreadConfig;
  TypeConfigClientsHttp FConfigInit;
  std::vector<std::unique_ptr<TTraitementsTestProxyClientsHttp>> FTraitements;
};

// The script of one URL ("" for WPAD) run for every test URL.
class TTraitementsAutoProxyUrlConfigClientsHttp {
public:
  TTraitementsAutoProxyUrlConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                            const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                                            const String& AUrlConfig)
      : FThreadConfig(AThreadConfig), FInfoCreation(AInfoCreation), FUrlConfig(AUrlConfig) {}

  const String& GetUrlConfig() const { return FUrlConfig; }
  bool EffectuerTraitements(const QStringList& AUrlsTest, TypeConfigClientsHttp& AConfig);
  // One proxy per test URL, in order; empty from the first URL whose detection failed on.
  QStringList GetProxiesTrouves(const QStringList& AUrlsTest) const;

private:
  TThreadConfigClientsHttp* FThreadConfig;
  const TypeInfoCreationSessionClientsHttp FInfoCreation;
  const String FUrlConfig;
  QList<IRef<TTraitementAutoProxy>> FTraitements;
};

class TTraitementsAutoProxyTabUrlConfigClientsHttp {
public:
  TTraitementsAutoProxyTabUrlConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                               const TypeInfoCreationSessionClientsHttp& AInfoCreation)
      : FThreadConfig(AThreadConfig), FInfoCreation(AInfoCreation) {}

  bool EffectuerTraitements(const QStringList& AUrlsConfig, const QStringList& AUrlsTest,
                            TypeConfigClientsHttp& AConfig);
  QStringList GetProxiesTrouves(const String& AUrlConfig, const QStringList& AUrlsTest) const;

private:
  TThreadConfigClientsHttp* FThreadConfig;
  const TypeInfoCreationSessionClientsHttp FInfoCreation;
  std::vector<std::unique_ptr<TTraitementsAutoProxyUrlConfigClientsHttp>> FTraitements;
};

class TTraitementRechercheAutresConfigClientsHttp final : public TTraitementConfigClientsHttp {
public:
  // AInfoCreation: the settings through which the scripts are downloaded.
  TTraitementRechercheAutresConfigClientsHttp(const IRef<IReveilThread>& AReveilThread,
                                              TThreadConfigClientsHttp* AThreadConfig,
                                              const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                                              const TypeConfigClientsHttp& AConfigInit)
      : TTraitementConfigClientsHttp(AReveilThread),
        FTraitementsAutoProxy(AThreadConfig, AInfoCreation),
        FTraitementsTest(AThreadConfig, AConfigInit) {}

  void Traiter(TypeConfigClientsHttp& AConfig) override;

  const TypeTabPropositionsModifConfigClientsHttp& GetTabPropositions() const { return FTabPropositions; }
  const TypeTabDemandesAuthProxy& GetTabDemandesAuthProxy() const { return FTabDemandesAuthProxy; }

protected:
  ~TTraitementRechercheAutresConfigClientsHttp() override = default;

private:
  void Decider(const TypeConfigClientsHttp& AConfig, const QStringList& AUrlsConfig, const QStringList& AProxies,
               const QStringList& AUrlsTest);

  TTraitementsAutoProxyTabUrlConfigClientsHttp FTraitementsAutoProxy;
  TTraitementsTestTabProxiesClientsHttp FTraitementsTest;
  TypeTabPropositionsModifConfigClientsHttp FTabPropositions;
  TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};
