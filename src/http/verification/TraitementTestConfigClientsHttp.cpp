/*
 * Sends one GET per test URL on a worker thread and brings the outcome back to treatments that are
 * polled. The worker owns a copy of the configuration; its session calls back into it for the
 * proxy and the credentials, and those hooks fill the same result as Execute does. Nothing locks
 * that result: the treatment copies it only once the thread has finished. The groups above create
 * the missing treatments, poll them, and are read when all are done.
 */
#include "http/verification/TraitementTestConfigClientsHttp.h"

#include "http/configuration/ThreadConfigClientsHttp.h"
#include "http/detection/TraitementAutoProxy.h"
#include "http/url/Type_UrlDecomposee.h"
#include "noyau/threads/AttenteBloquante.h"
#include "plateforme/Possession.h"

class TThreadTestElemConfigClientsHttp final : public TThreadTraitementConfigClientsHttp {
public:
  TThreadTestElemConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig,
                                   const String& AUrlTest)
      : TThreadTraitementConfigClientsHttp(AThreadConfig), FConfig(AConfig.Dupliquer()), FUrlTest(AUrlTest) {}
  // The wait belongs in this destructor: Execute uses the members below, which must exist until it
  // returns. Destroying a test in progress therefore blocks until its request ends.
  ~TThreadTestElemConfigClientsHttp() override { WaitFor(); }

  // The test session's hooks, on this thread.
  bool TryGetProxy(TSessionClientsHttp* ASession, const String& ANomServeur, Word APortTcp, bool AHttps,
                   IAttente* AAttente, String& AProxy);
  bool TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                           TypeInfoAuthHttp& AInfoAuth);

  // Written by the worker alone, in Execute and in the hooks it triggers; to be read elsewhere
  // only after Finished().
  TypeResultatTestConfigClientsHttp FResultat;
  TypeTabDemandesAuthProxy FTabDemandesAuthProxy;

protected:
  void Execute() override;

private:
  const TypeConfigClientsHttp FConfig;
  const String FUrlTest;
};

namespace {

class TSessionClientsHttpTest final : public TSessionClientsHttp {
  NORVIK_CLASSE(TSessionClientsHttpTest, TSessionClientsHttp);

  TSessionClientsHttpTest(TThreadTestElemConfigClientsHttp* AThreadTest,
                          const TypeInfoCreationSessionClientsHttp& AInfo)
      : TSessionClientsHttp(AInfo), FThreadTest(AThreadTest) {}

  bool TryGetProxy(const String& ANomServeur, Word APortTcp, bool AHttps, IAttente* AAttente, String& AProxy) override {
    return FThreadTest->TryGetProxy(this, ANomServeur, APortTcp, AHttps, AAttente, AProxy);
  }
  bool TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                           TypeInfoAuthHttp& AInfoAuth) override {
    return FThreadTest->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, AInfoAuth);
  }

protected:
  ~TSessionClientsHttpTest() override = default;

private:
  TThreadTestElemConfigClientsHttp* FThreadTest;
};

}  // namespace

// AProxy is filled on both paths, but the result is true only when a script gave a proxy. A proxy
// settled by the configuration itself gives false, and so does a script that ends with an empty
// proxy.
bool TThreadTestElemConfigClientsHttp::TryGetProxy(TSessionClientsHttp* ASession, const String& ANomServeur,
                                                   Word APortTcp, bool AHttps, IAttente* AAttente, String& AProxy) {
  String UrlAutoProxy;
  if (FConfig.TryGetProxyEffectif(ANomServeur, AHttps, AProxy, UrlAutoProxy)) {
    FResultat.Proxy = AProxy;
    return false;
  }
  const IRef<TTraitementAutoProxy> Traitement =
      TTraitementAutoProxy::CreateCompUrl(IRef<IReveilThread>(AAttente), FThreadConfig, ASession->GetInfoCreation(),
                                          UrlAutoProxy, ANomServeur, APortTcp, AHttps);
  // The proxy and the traces are read from the treatment just below, so it has to be run first;
  // the session's own creation settings serve for it.
  ExecuterTraitementConfigClientsHttp(FThreadConfig, AAttente, Traitement);
  AProxy = Traitement->GetProxy();
  FResultat.TracesAutoProxy = Traitement->GetTraces();
  FResultat.Proxy = AProxy;
  return !AProxy.isEmpty();
}

bool TThreadTestElemConfigClientsHttp::TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas,
                                                           Cardinal APremierSchema, TypeInfoAuthHttp& AInfoAuth) {
  // Schema stays 0 unless the lookup names a scheme. A failed lookup with a scheme becomes a
  // request for credentials, which replaces the former one: a test reports at most one.
  Cardinal Schema = 0;
  if (FThreadConfig->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, Schema, AInfoAuth)) return true;
  if (Schema != 0) {
    FResultat.Etat = TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire;
    FTabDemandesAuthProxy = {TypeDemandeAuthProxy::Create(AProxy, Schema)};
  }
  return false;
}

void TThreadTestElemConfigClientsHttp::Execute() {
  FResultat.UrlTest = FUrlTest;
  try {
    const TypeUrlDecomposee Url = TypeUrlDecomposee::Create(FUrlTest);
    // Locals are destroyed in reverse order: the request goes before its client, the client before
    // its session, and the wait object last.
    const IRef<IAttente> Attente(new TAttenteBloquante);
    const TPossede<TSessionClientsHttpTest> Session(
        new TSessionClientsHttpTest(this, FConfig.ConstruireInfoCreation(FConfig.GetAnciennesVersionsTLS())));
    const TPossede<TClientHttp> Client(new TClientHttp(Session.Get(), Url.NomServeur, Url.PortTcp));
    const TPossede<TRequeteHttp> Requete(new TRequeteHttp(
        Client.Get(), Attente.Get(), u"GET"_s, Url.ParamUrl + Url.ExtraInfo, Url.Https, false, u"HTTP/1.1"_s));
    Requete->Executer({}, u"Accept: text/html\r\nAccept-Language: fr-FR"_s, true);
    const String Statut = Requete->GetStatutReponse();
    // A 200 is a success even if credentials were found missing on the way. Otherwise that finding
    // is kept, as it says more than the status: a 407 with a scheme noted stays
    // etcAuthProxyNecessaire, a 407 without one becomes etcErreurComm, and a 404 becomes
    // etcErreurServeur.
    if (Statut == u"200"_s)
      FResultat.Etat = TypeEtatTestConfigClientsHttp::etcSucces;
    else if (FResultat.Etat != TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire)
      FResultat.Etat = Statut == u"407"_s ? TypeEtatTestConfigClientsHttp::etcErreurComm
                                          : TypeEtatTestConfigClientsHttp::etcErreurServeur;
    FResultat.InfoCompl = Format(TestConfig_RS_CodeHttp_SS, {Statut, Requete->GetStrStatutReponse()});
  } catch (const Exception& E) {
    FResultat.Etat = TypeEtatTestConfigClientsHttp::etcErreurComm;
    FResultat.InfoCompl = E.Message();
  }
}

TTraitementTestElemConfigClientsHttp::TTraitementTestElemConfigClientsHttp(const IRef<IReveilThread>& AReveilThread,
                                                                           TThreadConfigClientsHttp* AThreadConfig,
                                                                           const TypeConfigClientsHttp& AConfig,
                                                                           const String& AUrlTest)
    : TTraitementConfigClientsHttp(AReveilThread),
      FThread(std::make_unique<TThreadTestElemConfigClientsHttp>(AThreadConfig, AConfig, AUrlTest)),
      FUrlTest(AUrlTest) {
  // Started last, when the members are all built.
  FThread->Start();
}

// Defined here because the unique_ptr needs the complete thread type, which only this file has. It
// waits for the worker.
TTraitementTestElemConfigClientsHttp::~TTraitementTestElemConfigClientsHttp() = default;

void TTraitementTestElemConfigClientsHttp::Traiter(TypeConfigClientsHttp&) {
  // Returns at once while the worker runs, so the caller has to come back. The end is signalled
  // after both copies, so that a treatment seen as done has its results.
  if (EstAcheve() || !FThread->Finished()) return;
  FResultat = FThread->FResultat;
  FTabDemandesAuthProxy = FThread->FTabDemandesAuthProxy;
  SignalerAcheve();
}

bool TTraitementsTestsElemConfigClientsHttp::EffectuerTraitements(const QStringList& AUrlsTest,
                                                                  TypeConfigClientsHttp& AConfig) {
  // The list is searched as it grows, so two URLs that differ only by case get one test. A URL
  // that has left AUrlsTest keeps its test and is still waited for.
  CompleterTraitements(
      FTraitements, AUrlsTest, [](const TTraitementTestElemConfigClientsHttp& A) { return A.GetUrlTest(); },
      [this](const String& AUrl) {
        return IRef<TTraitementTestElemConfigClientsHttp>(
            new TTraitementTestElemConfigClientsHttp(nullptr, FThreadConfig, FConfig, AUrl));
      });
  bool Acheve = true;
  for (const auto& Traitement : FTraitements) {
    // Called apart from the && below, which would otherwise stop polling at the first unfinished
    // test. Without any test the answer is true.
    Traitement->Traiter(AConfig);
    Acheve = Acheve && Traitement->EstAcheve();
  }
  return Acheve;
}

TypeTabResultatsTestsConfigClientsHttp TTraitementsTestsElemConfigClientsHttp::GetTabResultats() const {
  TypeTabResultatsTestsConfigClientsHttp Resultats;
  // Meaningful once EffectuerTraitements has returned true; before that, an unfinished test
  // contributes an unfilled result.
  for (const auto& Traitement : FTraitements)
    Resultats.append(Traitement->GetResultat());
  return Resultats;
}

TypeTabDemandesAuthProxy TTraitementsTestsElemConfigClientsHttp::GetTabDemandesAuthProxy() const {
  TypeTabDemandesAuthProxy Demandes;
  for (const auto& Traitement : FTraitements)
    FusionnerDemandesAuthProxy(Demandes, Traitement->GetTabDemandesAuthProxy());
  return Demandes;
}

namespace {

// Only the proxy settings are replaced, on a copy: the rest of AConfigInit still applies to the
// test, and AConfigInit itself is unchanged.
TypeConfigClientsHttp ConfigAvecProxy(const TypeConfigClientsHttp& AConfigInit, const String& AProxy) {
  TypeConfigClientsHttp Config = AConfigInit.Dupliquer();
  Config.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik);
  Config.SetProxyHttpNorvik(AProxy);
  Config.SetProxyHttpsNorvik(AProxy);
  return Config;
}

}  // namespace

TTraitementsTestProxyClientsHttp::TTraitementsTestProxyClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                                   const TypeConfigClientsHttp& AConfigInit,
                                                                   const String& AProxy)
    : TTraitementsTestsElemConfigClientsHttp(AThreadConfig, ConfigAvecProxy(AConfigInit, AProxy)), FProxy(AProxy) {}

void TTraitementTestConfigClientsHttp::Traiter(TypeConfigClientsHttp& AConfig) {
  // The URLs come from the live configuration at each pass, so one added during the run is tested
  // too, but under the configuration copied at construction. Once done, later URLs are ignored.
  if (EstAcheve() || !FTraitements.EffectuerTraitements(AConfig.GetTabUrlTestPlusBuiltIn(), AConfig)) return;
  FTabResultats = FTraitements.GetTabResultats();
  FTabDemandesAuthProxy = FTraitements.GetTabDemandesAuthProxy();
  SignalerAcheve();
}
