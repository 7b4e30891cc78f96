#include "http/detection/TraitementRechercheParamProxyNavigateurs.h"

#include "http/detection/TraitementWpad.h"

#include "support/Environnement.h"
#include "plateforme/ProcessusEnfant.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

TEST(TraitementRechercheParamProxyNavigateurs, PrefsFirefox) {
  const struct {
    const char* Texte;
    QStringList Proxies;
    QStringList Exceptions;
  } Cas[] = {
      {"user_pref(\"network.proxy.http\", \"p\");\nuser_pref(\"network.proxy.http_port\", 3128);\n"
       "user_pref(\"network.proxy.no_proxies_on\", \"intra, local.fr\");\n"
       "user_pref(\"network.proxy.ssl\", \"s\");\nuser_pref(\"network.proxy.ssl_port\", 443);\n",
       {u"p:3128"_s, u"s:443"_s},
       {u"intra"_s, u"local.fr"_s}},
      // A host without its port adds nothing.
      {"user_pref(\"network.proxy.http\", \"p\");\n", {}, {}},
      {"user_pref(\"network.proxy.ssl\", \"s\");\nuser_pref(\"network.proxy.ssl_port\", 8443);\n", {u"s:8443"_s}, {}},
      {"", {}, {}},
  };
  for (const auto& LCas : Cas) {
    TypeConfigClientsHttp Config;
    LirePrefsFirefox(QString::fromUtf8(LCas.Texte), Config);
    EXPECT_EQ(Config.GetTabProxiesConnus(), LCas.Proxies) << LCas.Texte;
    EXPECT_EQ(Config.GetTabExceptionsProxiesConnues(), LCas.Exceptions) << LCas.Texte;
  }
  TypeConfigClientsHttp Config;
  LirePrefsFirefox(u"user_pref(\"network.proxy.autoconfig_url\", \"http://wpad/p.pac\");"_s, Config);
  EXPECT_EQ(Config.GetTabUrlConfigProxiesConnues(), QStringList{u"http://wpad/p.pac"_s});
}

TEST(TraitementRechercheParamProxyNavigateurs, KdeEtAdresses) {
  TypeConfigClientsHttp Config;
  LireKioslaverc(u"[Autre]\nhttpProxy=http://ignore:1\n[Proxy Settings]\nProxy Config Script=http://a/p.pac\n"
                 u"httpProxy=http://alice:secret@p:8080/\nhttpsProxy=s 443\nNoProxyFor=intra,.local\n"_s,
                 Config);
  EXPECT_EQ(Config.GetTabProxiesConnus(), (QStringList{u"p:8080"_s, u"s:443"_s}));
  EXPECT_EQ(Config.GetTabExceptionsProxiesConnues(), (QStringList{u".local"_s, u"intra"_s}));
  EXPECT_EQ(Config.GetTabUrlConfigProxiesConnues(), QStringList{u"http://a/p.pac"_s});
  EXPECT_EQ(AdresseDeProxyUrl(u"socks5://:1080"_s), String());
}

// GLib keeps its settings backend, its schemas and the user's folders for the life of the process: each case
// is read by a fresh process, GnomeEnfant, with GSettings' keyfile backend under a private XDG_CONFIG_HOME.
TEST(TraitementRechercheParamProxyNavigateurs, Gnome) {
  const TEnvironnementPrive Environnement;
  const String Manuel = u"[system/proxy]\nmode='manual'\nautoconfig-url='http://a/p.pac'\n"
                        u"ignore-hosts=['localhost', '*.intra', '10.0.0.0/8']\n"
                        u"[system/proxy/http]\nhost='p'\nport=3128\nuse-authentication=true\n"
                        u"authentication-user='alice'\nauthentication-password='secret'\n"
                        u"[system/proxy/https]\nhost='s'\nport=443\n[system/proxy/socks]\nhost='k'\nport=1080\n"_s;
  const struct {
    String Fichier;
    bool SansSchema;
    const char* Attendu;  // proxies, exceptions and script URLs, one line each
  } Cas[] = {
      {Manuel, false, "p:3128 s:443 socks5://k:1080\n*.intra localhost\n"},
      // A host without its port is no proxy; the schema's default hosts are reached directly.
      {u"[system/proxy]\nmode='manual'\n[system/proxy/https]\nhost='s'\n"_s, false, "\n::1 localhost\n"},
      {u"[system/proxy]\nmode='auto'\nautoconfig-url='http://a/p.pac'\n[system/proxy/http]\nhost='p'\n"_s, false,
       "\n\nhttp://a/p.pac"},
      {u"[system/proxy]\nmode='none'\nautoconfig-url='http://a/p.pac'\n"_s + Manuel.mid(Manuel.indexOf(u"ignore"_s)),
       false, "\n\n"},
      {Manuel, true, "\n\n"},
  };
  ASSERT_TRUE(QDir().mkpath(Environnement.Chemin(u"config/glib-2.0/settings"_s)));
  for (const auto& LCas : Cas) {
    QFile Fichier(Environnement.Chemin(u"config/glib-2.0/settings/keyfile"_s));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Fichier.write(LCas.Fichier.toUtf8());
    Fichier.close();
    QFile::remove(Environnement.Chemin(u"resultat"_s));
    TProcessusEnfant::TOptions Options;
    Options.Environnement.insert(u"GSETTINGS_BACKEND"_s, u"keyfile"_s);
    Options.Environnement.insert(u"NORVIK_ESSAI_GNOME"_s, Environnement.Chemin(u"resultat"_s));
    if (LCas.SansSchema) {
      Options.Environnement.insert(u"GSETTINGS_SCHEMA_DIR"_s, Environnement.Chemin(u"runtime"_s));
      Options.Environnement.insert(u"XDG_DATA_DIRS"_s, Environnement.Chemin(u"runtime"_s));
    }
    TProcessusEnfant Enfant;
    ASSERT_TRUE(Enfant.Demarrer(QFile::symLinkTarget(u"/proc/self/exe"_s),
                                {u"--gtest_filter=TraitementRechercheParamProxyNavigateurs.GnomeEnfant"_s}, Options))
        << Enfant.Erreur().toStdString();
    ASSERT_TRUE(Enfant.AttendreFin(30000));
    EXPECT_EQ(Enfant.CodeSortie(), 0) << Enfant.LireSortie().constData();
    // No warning of GLib either.
    EXPECT_EQ(Enfant.LireErreurs(), QByteArray()) << qPrintable(LCas.Fichier);
    QFile Resultat(Environnement.Chemin(u"resultat"_s));
    ASSERT_TRUE(Resultat.open(QIODevice::ReadOnly));
    EXPECT_EQ(Resultat.readAll(), QByteArray(LCas.Attendu)) << qPrintable(LCas.Fichier);
  }
}

// Run by Gnome in another process.
TEST(TraitementRechercheParamProxyNavigateurs, GnomeEnfant) {
  const String NomResultat = qEnvironmentVariable("NORVIK_ESSAI_GNOME");
  if (NomResultat.isEmpty()) GTEST_SKIP() << "lancé par Gnome seulement";
  TypeConfigClientsHttp Config;
  LireParamProxyGnome(Config);
  QFile Resultat(NomResultat);
  ASSERT_TRUE(Resultat.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Resultat.write((Config.GetTabProxiesConnus().join(u' ') + u'\n' + Config.GetTabExceptionsProxiesConnues().join(u' ') +
                  u'\n' + Config.GetTabUrlConfigProxiesConnues().join(u' '))
                     .toUtf8());
}

TEST(TraitementWpad, Candidats) {
  EXPECT_EQ(CandidatsWpad(u"a.b.exemple.fr"_s),
            (QStringList{u"wpad.a.b.exemple.fr"_s, u"wpad.b.exemple.fr"_s, u"wpad.exemple.fr"_s}));
  // Never under a top-level domain alone.
  EXPECT_TRUE(CandidatsWpad(u"fr"_s).isEmpty());
  EXPECT_TRUE(CandidatsWpad({}).isEmpty());
}

namespace {

// A resolver whose answers the test holds: each name answers what Reponses gives it once Libre lets it, and
// counts as asked meanwhile. Shared with the resolver's threads, which may outlive a call.
struct TResolveurTenu {
  std::mutex Verrou;
  std::condition_variable Changement;
  std::map<String, bool> Reponses;
  std::function<bool(const String&)> Libre = [](const String&) { return true; };
  QStringList Demandes;
  QStringList Repondus;

  static TResolveurWpad Creer(const std::shared_ptr<TResolveurTenu>& AEtat) {
    return [AEtat](const String& ANom) {
      std::unique_lock Garde(AEtat->Verrou);
      AEtat->Demandes << ANom;
      AEtat->Changement.notify_all();
      // Bounded only to end a test that went wrong.
      AEtat->Changement.wait_for(Garde, std::chrono::seconds(30), [&] { return AEtat->Libre(ANom); });
      AEtat->Repondus << ANom;
      AEtat->Changement.notify_all();
      return AEtat->Reponses[ANom];
    };
  }
  // Lets every name answer and waits until all have.
  void ToutLiberer(qsizetype ANombre) {
    std::unique_lock Garde(Verrou);
    Libre = [](const String&) { return true; };
    Changement.notify_all();
    Changement.wait_for(Garde, std::chrono::seconds(30), [&] { return Repondus.size() == ANombre; });
  }
};

const QStringList CandidatsEssai = CandidatsWpad(u"a.b.exemple.fr"_s);

}  // namespace

// The names are asked all at once: none answers before every one has been asked, which asking them one after
// another would never reach. The first in order that resolves wins, though it answers last.
TEST(TraitementWpad, CandidatsDemandesEnMemeTemps) {
  const auto Etat = std::make_shared<TResolveurTenu>();
  Etat->Reponses = {{u"wpad.b.exemple.fr"_s, true}, {u"wpad.exemple.fr"_s, true}};
  Etat->Libre = [Etat = Etat.get()](const String& ANom) {
    return Etat->Demandes.size() == CandidatsEssai.size() &&
           (ANom != u"wpad.b.exemple.fr"_s || Etat->Repondus.contains(u"wpad.exemple.fr"_s));
  };
  EXPECT_EQ(DetecterUrlWpadParDns(CandidatsEssai, TResolveurTenu::Creer(Etat), 60000),
            u"http://wpad.b.exemple.fr/wpad.dat"_s);
  Etat->ToutLiberer(CandidatsEssai.size());
}

// A name server that never answers the first name holds the detection only until the limit: the first name that
// has resolved by then wins, and the one still asked is left to end alone.
TEST(TraitementWpad, UnNomSansReponseNeRetientQueJusquALaLimite) {
  const auto Etat = std::make_shared<TResolveurTenu>();
  Etat->Reponses = {{u"wpad.a.b.exemple.fr"_s, true}, {u"wpad.exemple.fr"_s, true}};
  Etat->Libre = [](const String& ANom) { return ANom != u"wpad.a.b.exemple.fr"_s; };
  EXPECT_EQ(DetecterUrlWpadParDns(CandidatsEssai, TResolveurTenu::Creer(Etat), 2000),
            u"http://wpad.exemple.fr/wpad.dat"_s);
  {
    const std::lock_guard Garde(Etat->Verrou);
    EXPECT_FALSE(Etat->Repondus.contains(u"wpad.a.b.exemple.fr"_s));
  }
  Etat->ToutLiberer(CandidatsEssai.size());
  // None resolves: nothing found, once all have answered.
  const auto Aucun = std::make_shared<TResolveurTenu>();
  EXPECT_TRUE(DetecterUrlWpadParDns(CandidatsEssai, TResolveurTenu::Creer(Aucun), 60000).isEmpty());
  Aucun->ToutLiberer(CandidatsEssai.size());
}
