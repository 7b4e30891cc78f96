#pragma once
// Tests of an HTTP client configuration: one GET per test URL through the configuration, each on a worker
// thread of its own, with the proxy the configuration gives (its script run when it names one) and only
// the credentials already stored; a proxy that asks for others is reported, never asked of the user here.

#include "http/configuration/TraitementConfigClientsHttp.h"
#include "http/proxy/Type_DemandeAuthProxy.h"
#include "http/proxy/Type_ResultatTestConfigClientsHttp.h"

#include <algorithm>
#include <memory>

inline constexpr TChaineRessource TestConfig_RS_CodeHttp_SS{u"Code HTTP %0:s (%1:s)", u"TestConfig_RS_CodeHttp_SS"};

class TThreadTestElemConfigClientsHttp;

// Appends to AListe what ACreer makes of each item of AElements that no entry of AListe names yet (ACle of
// the entry, whatever the case): the groups create their treatments as their items appear.
template <class TListe, class FCle, class FCreer>
void CompleterTraitements(TListe& AListe, const QStringList& AElements, FCle ACle, FCreer ACreer) {
  for (const String& Element : AElements) {
    const bool Present = std::any_of(AListe.cbegin(), AListe.cend(), [&](const auto& AEntree) {
      return ACle(*AEntree).compare(Element, Qt::CaseInsensitive) == 0;
    });
    if (!Present) AListe.push_back(ACreer(Element));
  }
}

// One URL under one configuration.
class TTraitementTestElemConfigClientsHttp final : public TTraitementConfigClientsHttp {
public:
  // Starts the worker on a copy of AConfig without credentials.
  TTraitementTestElemConfigClientsHttp(const IRef<IReveilThread>& AReveilThread,
                                       TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig,
                                       const String& AUrlTest);

  void Traiter(TypeConfigClientsHttp& AConfig) override;

  const String& GetUrlTest() const { return FUrlTest; }
  // Once done.
  const TypeResultatTestConfigClientsHttp& GetResultat() const { return FResultat; }
  const TypeTabDemandesAuthProxy& GetTabDemandesAuthProxy() const { return FTabDemandesAuthProxy; }

protected:
  ~TTraitementTestElemConfigClientsHttp() override;

private:
  std::unique_ptr<TThreadTestElemConfigClientsHttp> FThread;
  const String FUrlTest;
  TypeResultatTestConfigClientsHttp FResultat;
  TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};

// The element tests of one configuration, made as their URLs appear.
class TTraitementsTestsElemConfigClientsHttp {
public:
  TTraitementsTestsElemConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig)
      : FThreadConfig(AThreadConfig), FConfig(AConfig.Dupliquer()) {}
  virtual ~TTraitementsTestsElemConfigClientsHttp() = default;

  // Creates the tests of the URLs not seen yet, then polls every test; true once all are done.
  bool EffectuerTraitements(const QStringList& AUrlsTest, TypeConfigClientsHttp& AConfig);
  // In creation order.
  TypeTabResultatsTestsConfigClientsHttp GetTabResultats() const;
  TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() const;

protected:
  TThreadConfigClientsHttp* FThreadConfig;
  TypeConfigClientsHttp FConfig;
  QList<IRef<TTraitementTestElemConfigClientsHttp>> FTraitements;
};

// The same through one proxy as HTTP and HTTPS proxy of the own settings; an empty proxy tests direct.
class TTraitementsTestProxyClientsHttp final : public TTraitementsTestsElemConfigClientsHttp {
public:
  TTraitementsTestProxyClientsHttp(TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfigInit,
                                   const String& AProxy);

  const String& GetProxy() const { return FProxy; }

private:
  const String FProxy;
};

class TTraitementTestConfigClientsHttp final : public TTraitementConfigClientsHttp {
public:
  // No test starts before the first Traiter.
  TTraitementTestConfigClientsHttp(const IRef<IReveilThread>& AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                   const TypeConfigClientsHttp& AConfig)
      : TTraitementConfigClientsHttp(AReveilThread), FTraitements(AThreadConfig, AConfig) {}

  // The live configuration's test URLs, the built-in one first.
  void Traiter(TypeConfigClientsHttp& AConfig) override;

  const TypeTabResultatsTestsConfigClientsHttp& GetTabResultats() const { return FTabResultats; }
  const TypeTabDemandesAuthProxy& GetTabDemandesAuthProxy() const { return FTabDemandesAuthProxy; }

protected:
  ~TTraitementTestConfigClientsHttp() override = default;

private:
  TTraitementsTestsElemConfigClientsHttp FTraitements;
  TypeTabResultatsTestsConfigClientsHttp FTabResultats;
  TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};
