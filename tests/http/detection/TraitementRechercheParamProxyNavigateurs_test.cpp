#include "http/detection/TraitementRechercheParamProxyNavigateurs.h"

#include "http/detection/TraitementWpad.h"

#include "support/Environnement.h"
#include "plateforme/ProcessusEnfant.h"

#include <gtest/gtest.h>

#include <QFile>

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
