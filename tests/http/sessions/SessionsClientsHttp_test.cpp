#include "http/sessions/SessionsClientsHttp.h"

#include "application/ImplInformationApplication.h"
#include "http/configuration/ThreadConfigClientsHttp.h"
#include "http/detection/TraitementAutoProxy.h"
#include "http/sessions/ServiceNorvikRequeteHttpThreadSecondaire.h"
#include "noyau/systeme/InfosSysteme.h"
#include "noyau/systeme/UtilitairesIpHlpApi.h"
#include "noyau/threads/AttenteBloquante.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "support/Environnement.h"
#include "support/Leve.h"
#include "support/PairsEssai.h"
#include "plateforme/ProcessusEnfant.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using enum TypeGenreConfigProxyClientsHttp;

class SessionsClientsHttp : public TEssaiEnvironnementPrive {
protected:
  IRef<TSessionsClientsHttp> Sessions(const String& ADossier) {
    return Creer<TSessionsClientsHttp>(ADossier, u"Essai/1.0"_s);
  }
  String Dossier() const { return Chemin(u"Commun"_s) + u"/"_s; }

  // The page of the local server whose body is AContenu.
  String UrlContenu(const QByteArray& AContenu) const {
    return u"http://127.0.0.1:%1/contenu/"_s.arg(FServeur.Port()) + QString::fromLatin1(AContenu.toPercentEncoding());
  }

  TServeurHttpEssai FServeur;
  const IRef<IAttente> FAttente{new TAttenteBloquante};
};

}  // namespace

TEST_F(SessionsClientsHttp, ScriptsDeConfigurationAutomatique) {
  const Cardinal DelaiAvant = OptionsLibrairies().reseau.DelaiMaxScriptProxy;
  const TALaSortie Remettre([DelaiAvant] { OptionsLibrairies().reseau.DelaiMaxScriptProxy = DelaiAvant; });
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  // A script that must end does so under a limit that only catches a hang, so that a busy machine does not stop
  // it; the endless ones run under a short limit.
  const struct {
    QByteArray Script;
    Cardinal DelaiMaxMs;
    bool Succes;
    const char* Proxy;
    const char* Trace;
  } Cas[] = {
      {"function FindProxyForURL(u, h) { return 'DIRECT'; }", 60000, true, "", "Serveurs proxy obtenus : \r\n"},
      {"function FindProxyForURL(u, h) { return 'PROXY 127.0.0.1:3128'; }", 60000, true, "127.0.0.1:3128", ""},
      {"function FindProxyForURL(u, h) { return 'PROXY a:1; PROXY b:2; DIRECT'; }", 60000, true, "a:1", "a:1;b:2"},
      {"function FindProxyForURL(u, h) { throw 'panne'; }", 60000, false, "", "a échoué : panne"},
      {"function FindProxyForURL(u, h) { for (;;) {} }", 200, false, "", "a dépassé sa limite de 200 ms"},
      // Work inside a built-in ends at the limit as well.
      {"function FindProxyForURL(u, h) { var a = []; for (var i = 0; i < 2000; i++) a.push(i * 7919 % 2003);"
       "  for (var j = 0; j < 7; j++) a = a.concat(a); a.sort(); return 'DIRECT'; }",
       200, false, "", "a dépassé sa limite de 200 ms"},
  };
  for (const auto& LCas : Cas) {
    OptionsLibrairies().reseau.DelaiMaxScriptProxy = LCas.DelaiMaxMs;
    const IRef<TTraitementAutoProxy> Traitement = TTraitementAutoProxy::CreateCompUrl(
        FAttente, LSessions->GetThreadConfig(), LSessions->GetSessionClientsHttp()->GetInfoCreation(),
        UrlContenu(LCas.Script), u"www.exemple.fr"_s, 80, false);
    ExecuterTraitementConfigClientsHttp(LSessions->GetThreadConfig(), FAttente.Get(), Traitement);
    EXPECT_EQ(Traitement->GetSucces(), LCas.Succes) << LCas.Script.constData();
    EXPECT_EQ(Traitement->GetProxy(), QString::fromUtf8(LCas.Proxy)) << LCas.Script.constData();
    EXPECT_TRUE(Traitement->GetTraces().contains(QString::fromUtf8(LCas.Trace)))
        << Traitement->GetTraces().toStdString();
  }
  // Every proxy a script offered is now known.
  LSessions->VerifierChangementConfig(false);
  EXPECT_TRUE(LSessions->GetTabProxiesConnus().contains(u"b:2"_s));
}

TEST_F(SessionsClientsHttp, ScriptSansIdentifiantsEnvoyes) {
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  const IRef<TTraitementAutoProxy> Traitement = TTraitementAutoProxy::CreateCompUrl(
      FAttente, LSessions->GetThreadConfig(), LSessions->GetSessionClientsHttp()->GetInfoCreation(),
      u"http://alice:secret@127.0.0.1:%1/authentification"_s.arg(FServeur.Port()), u"www.exemple.fr"_s, 80, false);
  ExecuterTraitementConfigClientsHttp(LSessions->GetThreadConfig(), FAttente.Get(), Traitement);
  EXPECT_FALSE(Traitement->GetSucces());
  EXPECT_TRUE(Traitement->GetTraces().contains(u"401"_s)) << Traitement->GetTraces().toStdString();
  EXPECT_FALSE(Traitement->GetTraces().contains(u"secret"_s));
}

TEST_F(SessionsClientsHttp, RequeteSelonScript) {
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  TProxyEssai Proxy;
  EXPECT_TRUE(LSessions->SetUrlConfigProxies(
      UrlContenu("function FindProxyForURL(u, h) { return 'PROXY " + Proxy.Adresse().toUtf8() + "; DIRECT'; }")));
  EXPECT_TRUE(LSessions->SetGenreConfigProxy(gcpUrlConfig));
  const TVariableEnvironnement Url("NORVIK_URL_TEST_HTTP",
                                   u"http://127.0.0.1:%1/taille/3"_s.arg(FServeur.Port()).toUtf8());
  LSessions->SupprimerTabUrlTest(LSessions->GetTabUrlTest());
  const TypeTabResultatsTestsConfigClientsHttp Resultats = LSessions->TesterConfig(FAttente.Get());
  ASSERT_EQ(Resultats.size(), 1);
  EXPECT_EQ(Resultats.first().Etat, TypeEtatTestConfigClientsHttp::etcSucces)
      << Resultats.first().InfoCompl.toStdString();
  EXPECT_EQ(Resultats.first().Proxy, Proxy.Adresse());
  EXPECT_FALSE(Resultats.first().TracesAutoProxy.isEmpty());
}

TEST_F(SessionsClientsHttp, TestsAvecProxyPresentPuisArrete) {
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  const TVariableEnvironnement Url("NORVIK_URL_TEST_HTTP",
                                   u"http://127.0.0.1:%1/taille/3"_s.arg(FServeur.Port()).toUtf8());
  LSessions->SupprimerTabUrlTest(LSessions->GetTabUrlTest());
  auto Proxy = std::make_unique<TProxyEssai>();
  const String Adresse = Proxy->Adresse();
  TypeTabResultatsTestsConfigClientsHttp Resultats = LSessions->TesterProxy(Adresse, FAttente.Get());
  ASSERT_EQ(Resultats.size(), 1);
  EXPECT_EQ(Resultats.first().Etat, TypeEtatTestConfigClientsHttp::etcSucces)
      << Resultats.first().InfoCompl.toStdString();
  EXPECT_EQ(Resultats.first().Proxy, Adresse);
  EXPECT_EQ(Resultats.first().InfoCompl, u"Code HTTP 200 (OK)"_s);
  Proxy.reset();
  Resultats = LSessions->TesterProxy(Adresse, FAttente.Get());
  ASSERT_EQ(Resultats.size(), 1);
  EXPECT_EQ(Resultats.first().Etat, TypeEtatTestConfigClientsHttp::etcErreurComm);

  // Direct works: from whichever kind the configuration is, the search suggests the system settings, a known
  // script that says direct, and WPAD, whose failed detection reads as direct.
  const String Script = UrlContenu("function FindProxyForURL(u, h) { return 'DIRECT'; }");
  EXPECT_TRUE(LSessions->AjouterUrlConfigProxiesConnue(Script));
  LSessions->SetUrlConfigProxies(Script);
  const auto Genres = [&] {
    QList<TypeGenreConfigProxyClientsHttp> Resultat;
    for (const auto& Proposition : LSessions->RechercherAutresConfigs(FAttente.Get()))
      Resultat.append(Proposition.GenreConfigProxy);
    return Resultat;
  };
  // No name to ask the resolver for: the detection stays on this machine.
  const TVariableEnvironnement Domaine("LOCALDOMAIN", "invalid");
  for (const TypeGenreConfigProxyClientsHttp Genre : {gcpConfigSysteme, gcpConfigNorvik, gcpUrlConfig, gcpWpad}) {
    LSessions->SetGenreConfigProxy(Genre);
    ASSERT_EQ(LSessions->GetGenreConfigProxy(), Genre);
    EXPECT_EQ(Genres(), (QList<TypeGenreConfigProxyClientsHttp>{gcpConfigSysteme, gcpUrlConfig, gcpWpad}))
        << static_cast<int>(Genre);
  }
}

TEST_F(SessionsClientsHttp, ProxyAvecAuthentificationSansIdentifiants) {
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  const TVariableEnvironnement Url("NORVIK_URL_TEST_HTTP",
                                   u"http://127.0.0.1:%1/taille/3"_s.arg(FServeur.Port()).toUtf8());
  LSessions->SupprimerTabUrlTest(LSessions->GetTabUrlTest());
  TProxyEssai Proxy("alice", "secret");
  const TypeTabResultatsTestsConfigClientsHttp Resultats = LSessions->TesterProxy(Proxy.Adresse(), FAttente.Get());
  ASSERT_EQ(Resultats.size(), 1);
  EXPECT_EQ(Resultats.first().Etat, TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire);
}

TEST_F(SessionsClientsHttp, DossierCommunEtFichierProteges) {
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  EXPECT_FALSE(QFile::permissions(Dossier()) & QFileDevice::ReadOther);
  const String Fichier = Dossier() + NomFichierConfigClientsHttp.toString();
  // Each write is followed by the file's protection: wait for both.
  const auto Ecrit = [&](const QByteArray& ATexte) {
    const QDeadlineTimer Echeance(60000);
    for (;;) {
      QFile Lecture(Fichier);
      const bool Pret = Lecture.open(QIODevice::ReadOnly) && Lecture.readAll().contains(ATexte) &&
                        !(QFile::permissions(Fichier) & QFileDevice::ReadOther);
      if (Pret || Echeance.hasExpired()) return Pret;
      QThread::msleep(20);
    }
  };
  EXPECT_TRUE(LSessions->SetProxyHttpNorvik(u"p:1"_s));
  EXPECT_TRUE(Ecrit("p:1"));
  EXPECT_TRUE(LSessions->SetProxyHttpNorvik(u"p:2"_s));
  EXPECT_TRUE(Ecrit("p:2"));
}

TEST_F(SessionsClientsHttp, DeuxProcessus) {
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  TProcessusEnfant Enfant;
  TProcessusEnfant::TOptions Options{.Sortie = TProcessusEnfant::TypeCanal::Transmis,
                                     .Erreurs = TProcessusEnfant::TypeCanal::Transmis};
  Options.Environnement.insert(u"NORVIK_ESSAI_DOSSIER_ENFANT"_s, Dossier());
  ASSERT_TRUE(Enfant.Demarrer(QFile::symLinkTarget(u"/proc/self/exe"_s),
                              {u"--gtest_filter=SessionsClientsHttp.ProcessusEnfant"_s}, Options))
      << Enfant.Erreur().toStdString();
  // The child's change reaches this process's configuration thread.
  const QDeadlineTimer Echeance(60000);
  while (LSessions->GetProxyHttpNorvik() != u"enfant:1"_s && !Echeance.hasExpired()) {
    QThread::msleep(50);
    LSessions->VerifierChangementConfig(false);
  }
  ASSERT_EQ(LSessions->GetProxyHttpNorvik(), u"enfant:1"_s);
  EXPECT_TRUE(LSessions->SetProxyHttpsNorvik(u"parent:2"_s));
  ASSERT_TRUE(Enfant.AttendreFin(90000));
  EXPECT_EQ(Enfant.CodeSortie(), 0);
}

// Run by DeuxProcessus in another process.
TEST_F(SessionsClientsHttp, ProcessusEnfant) {
  const String LDossier = qEnvironmentVariable("NORVIK_ESSAI_DOSSIER_ENFANT");
  if (LDossier.isEmpty()) GTEST_SKIP() << "lancé par DeuxProcessus seulement";
  const IRef<TSessionsClientsHttp> LSessions = Sessions(LDossier);
  EXPECT_TRUE(LSessions->SetProxyHttpNorvik(u"enfant:1"_s));
  const QDeadlineTimer Echeance(60000);
  while (LSessions->GetProxyHttpsNorvik() != u"parent:2"_s && !Echeance.hasExpired()) {
    QThread::msleep(50);
    LSessions->VerifierChangementConfig(false);
  }
  EXPECT_EQ(LSessions->GetProxyHttpsNorvik(), u"parent:2"_s);
  EXPECT_EQ(LSessions->GetProxyHttpNorvik(), u"enfant:1"_s);
}

namespace {

class TAbonneEssai final : public TImplemente<TObjetInterfacable, IAbonneChangementConfigClientsHttp> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);
  TAbonneEssai() : TImplemente(true) {}
  void SurChangementConfig() override { ++Appels; }
  Integer Appels = 0;
};

}  // namespace

TEST_F(SessionsClientsHttp, ChangementsEtAbonnes) {
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  const IRef<TAbonneEssai> Abonne = Creer<TAbonneEssai>();
  LSessions->AbonnerChangementConfig(Abonne, false);
  LSessions->AbonnerChangementConfig(Abonne, true);
  TSessionClientsHttp* Session = LSessions->GetSessionClientsHttp();
  EXPECT_TRUE(LSessions->SetProxyHttpNorvik(u"p:1"_s));
  EXPECT_EQ(Abonne->Appels, 1);
  EXPECT_FALSE(LSessions->SetProxyHttpNorvik(u"p:1"_s));
  EXPECT_FALSE(LSessions->RenommerProxyConnu(u"p:1"_s, u"p:1"_s));
  EXPECT_EQ(Abonne->Appels, 1);
  EXPECT_TRUE(LSessions->SetGenreConfigProxy(gcpConfigNorvik));
  EXPECT_EQ(Abonne->Appels, 2);
  EXPECT_EQ(Session->GetInfoCreation().UserAgent, u"Essai/1.0"_s);
  // Under the own settings the session routes the request: no per-request proxy, the proxy named.
  String Proxy;
  EXPECT_FALSE(LSessions->TryGetProxy(Session, u"www.exemple.fr"_s, 80, false, FAttente.Get(), Proxy));
  EXPECT_EQ(Proxy, u"p:1"_s);
  // A request in progress keeps the sessions as they are.
  LSessions->DebuterRequete();
  TypeConfigClientsHttp Autre;
  LSessions->GetThreadConfig()->VerifierChangementConfig(Autre, false);
  EXPECT_TRUE(LSessions->GetThreadConfig()->SetProxyHttpNorvik(u"q:2"_s, Autre));
  LSessions->VerifierChangementConfig(false);
  EXPECT_EQ(LSessions->GetProxyHttpNorvik(), u"p:1"_s);
  LSessions->TerminerRequete();
  LSessions->VerifierChangementConfig(false);
  EXPECT_EQ(LSessions->GetProxyHttpNorvik(), u"q:2"_s);
  EXPECT_EQ(Abonne->Appels, 3);
  LSessions->DesabonnerChangementConfig(Abonne);
}

TEST_F(SessionsClientsHttp, DetectionsDuBureau) {
  QDir().mkpath(Chemin(u"maison/.mozilla/firefox/abc.default"_s));
  QFile Prefs(Chemin(u"maison/.mozilla/firefox/abc.default/prefs.js"_s));
  ASSERT_TRUE(Prefs.open(QIODevice::WriteOnly));
  Prefs.write("user_pref(\"network.proxy.http\", \"firefox\");\nuser_pref(\"network.proxy.http_port\", 3128);\n");
  Prefs.close();
  const TVariableEnvironnement Maison("HOME", Chemin(u"maison"_s).toUtf8());
  const TVariableEnvironnement ProxyEnvironnement("http_proxy", "http://alice:secret@env:8080/");
  const TVariableEnvironnement Domaine("LOCALDOMAIN", "invalid");
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  LSessions->LancerDetectionsProxies();
  const QDeadlineTimer Echeance(60000);
  while (LSessions->GetTabProxiesConnus().size() < 2 && !Echeance.hasExpired()) {
    QThread::msleep(20);
    LSessions->VerifierChangementConfig(false);
  }
  EXPECT_EQ(LSessions->GetTabProxiesConnus(), (QStringList{u"env:8080"_s, u"firefox:3128"_s}));
}

TEST(UserAgent, Motif) {
  const IRef<IInformationApplication> Information(Creer<TInformationApplication>(
      GetCodeProduit(TypeProduitNorvik::PZV_KIV), TypeProduitNorvik::PZV_KIV,
      TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2026, 1, 0, 7}), TypePlateforme::win64,
      TypePaysDistribution::BELGIQUE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  const String Agent = ConstruireUserAgent(Information.Get(), false);
  const TypeInfoOS InfoOS = GetInfoOS();
  EXPECT_TRUE(Agent.contains(u"/2026.1.0.7 (64bit; BE; "_s)) << Agent.toStdString();
  EXPECT_TRUE(Agent.endsWith(u"; "_s + InfoOS.ProcesseurArchitecture + u")"_s)) << Agent.toStdString();
  EXPECT_TRUE(ConstruireUserAgent(Information.Get(), true).endsWith(u"; "_s + GetNomCompletPoste() + u")"_s));
}

namespace {

class TServiceEssai final : public TServiceRequeteHttpThreadSecondaire {
  NORVIK_CLASSE(TServiceEssai, TServiceRequeteHttpThreadSecondaire);
  TServiceEssai() : TServiceRequeteHttpThreadSecondaire(true) {}

  using TServiceRequeteHttpThreadSecondaire::SurFinThread;

  void SurFinRequete(const TBytes& AReponse, const String&, const TypeTabEntetesReponse& AEntetes,
                     std::unique_ptr<Exception> AException) override {
    Reponse = AReponse;
    Entetes = AEntetes;
    Erreur = AException ? AException->Message() : String();
  }

  TBytes Reponse;
  TypeTabEntetesReponse Entetes;
  String Erreur;
};

}  // namespace

TEST_F(SessionsClientsHttp, RequeteSurThreadSecondaire) {
  const IRef<TSessionsClientsHttp> LSessions = Sessions(Dossier());
  const struct {
    const char* Chemin;
    const char* Reponse;
    const char* Erreur;
  } Cas[] = {{"/taille/3", "xxx", ""}, {"/absent", "introuvable", "Not Found"}};
  for (const auto& LCas : Cas) {
    TThreadRequeteHttp Thread(LSessions.Get(),
                              u"http://127.0.0.1:%1"_s.arg(FServeur.Port()) + QString::fromUtf8(LCas.Chemin), u"GET"_s,
                              {}, {}, {u"Content-Type"_s, u"X-Absent"_s}, 5000, 5000, 5000, 5000);
    Thread.Start();
    Thread.WaitFor();
    const IRef<TServiceEssai> Service = Creer<TServiceEssai>();
    Service->SurFinThread(Thread);
    EXPECT_EQ(Service->Reponse, QByteArray(LCas.Reponse));
    EXPECT_EQ(Service->Erreur, QString::fromUtf8(LCas.Erreur));
    ASSERT_EQ(Service->Entetes.size(), 2);
    EXPECT_EQ(Service->Entetes.at(1).Valeur, String());
  }
  // A run that fails before any answer still reaches the hook, with an empty body.
  TThreadRequeteHttp Thread(LSessions.Get(), u"http://127.0.0.1:%1/"_s.arg(TPairEssai::PortLibre()), u"GET"_s, {}, {},
                            {}, 5000, 5000, 5000, 5000);
  Thread.Start();
  Thread.WaitFor();
  const IRef<TServiceEssai> Service = Creer<TServiceEssai>();
  Service->SurFinThread(Thread);
  EXPECT_TRUE(Service->Reponse.isEmpty());
  EXPECT_FALSE(Service->Erreur.isEmpty());
  for (const char* Statut : {"204", "200"})
    EXPECT_TRUE(EstStatutHttpSucces(QString::fromUtf8(Statut)));
  for (const char* Statut : {"2000", "", "404"})
    EXPECT_FALSE(EstStatutHttpSucces(QString::fromUtf8(Statut)));
}
