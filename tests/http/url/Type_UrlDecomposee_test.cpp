#include "http/url/Type_UrlDecomposee.h"

#include "http/client/ExceptionWinhttp.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

TEST(Type_UrlDecomposee, Decomposer) {
  const struct {
    const char* Url;
    TypeUrlDecomposee Attendu;
  } Cas[] = {
      {"https://serveur.test:8443/chemin/page?a=1#ancre",
       {true, u"https"_s, u"serveur.test"_s, 8443, {}, {}, u"/chemin/page"_s, u"?a=1#ancre"_s}},
      {"http://serveur.test", {false, u"http"_s, u"serveur.test"_s, 80, {}, {}, {}, {}}},
      {"HTTPS://serveur.test/", {true, u"https"_s, u"serveur.test"_s, 443, {}, {}, u"/"_s, {}}},
      {"http://moi:s%40cret@[::1]:81/a%20b#f",
       {false, u"http"_s, u"[::1]"_s, 81, u"moi"_s, u"s%40cret"_s, u"/a%20b"_s, u"#f"_s}},
      {"http://:secret@h/", {false, u"http"_s, u"h"_s, 80, {}, u"secret"_s, u"/"_s, {}}},
  };
  for (const auto& LCas : Cas) {
    TypeUrlDecomposee Url;
    ASSERT_TRUE(Url.TrySetUrlComplete(QString::fromUtf8(LCas.Url))) << LCas.Url;
    EXPECT_EQ(Url.Https, LCas.Attendu.Https) << LCas.Url;
    EXPECT_EQ(Url.Protocole, LCas.Attendu.Protocole) << LCas.Url;
    EXPECT_EQ(Url.NomServeur, LCas.Attendu.NomServeur) << LCas.Url;
    EXPECT_EQ(Url.PortTcp, LCas.Attendu.PortTcp) << LCas.Url;
    EXPECT_EQ(Url.Identifiant, LCas.Attendu.Identifiant) << LCas.Url;
    EXPECT_EQ(Url.MotDePasse, LCas.Attendu.MotDePasse) << LCas.Url;
    EXPECT_EQ(Url.ParamUrl, LCas.Attendu.ParamUrl) << LCas.Url;
    EXPECT_EQ(Url.ExtraInfo, LCas.Attendu.ExtraInfo) << LCas.Url;
  }
}

// Another scheme is refused rather than sent as http; the message never quotes the text and its password.
TEST(Type_UrlDecomposee, Refus) {
  const struct {
    const char* Url;
    const char* Protocole;
    Cardinal Code;
    const char* Message;
  } Cas[] = {
      {"ftp://moi:secret@serveur.test/f", "ftp", ERROR_WINHTTP_UNRECOGNIZED_SCHEME,
       "Le protocole \"ftp\" de l'URL n'est pas géré : seuls http et https le sont."},
      {"serveur.test/chemin", "", ERROR_WINHTTP_UNRECOGNIZED_SCHEME,
       "L'URL ne commence pas par un protocole (http:// ou https://)."},
      {"://serveur.test/", "", ERROR_WINHTTP_UNRECOGNIZED_SCHEME,
       "L'URL ne commence pas par un protocole (http:// ou https://)."},
      {"http:serveur.test", "http", ERROR_WINHTTP_INVALID_URL,
       "L'URL n'est pas valide : \"//\" attendu après \"http:\"."},
      {"https://moi:secret@/x", "https", ERROR_WINHTTP_INVALID_URL,
       "L'URL n'est pas valide : le nom du serveur manque."},
      {"http://h:70000/", "http", ERROR_WINHTTP_INVALID_URL,
       "L'URL n'est pas valide : le port \"70000\" n'est pas un nombre de 0 à 65535."},
      {"http://h:/", "http", ERROR_WINHTTP_INVALID_URL,
       "L'URL n'est pas valide : le port \"\" n'est pas un nombre de 0 à 65535."},
  };
  for (const auto& LCas : Cas) {
    TypeUrlDecomposee Url;
    Url.NomServeur = u"avant"_s;
    EXPECT_FALSE(Url.TrySetUrlComplete(QString::fromUtf8(LCas.Url))) << LCas.Url;
    EXPECT_EQ(Url.Protocole, QString::fromUtf8(LCas.Protocole)) << LCas.Url;
    EXPECT_EQ(Url.NomServeur, u"avant"_s) << LCas.Url;
    EXPECT_LEVE_ET(TypeUrlDecomposee::Create(QString::fromUtf8(LCas.Url)), EExceptionWinhttp,
                   [&](const EExceptionWinhttp& E) {
                     EXPECT_EQ(E.Code(), LCas.Code);
                     EXPECT_TRUE(E.Message().contains(u"WinHttpCrackUrl"_s));
                     EXPECT_TRUE(E.Message().endsWith(QString::fromUtf8(LCas.Message))) << E.Message().toStdString();
                     EXPECT_FALSE(E.Message().contains(u"secret"_s));
                   })
        << LCas.Url;
  }
}

TEST(Type_UrlDecomposee, Construire) {
  for (const QString& Texte : QStringList{u"https://serveur.test:8443/chemin?a=1#b"_s,
                                          u"http://moi:mdp@serveur.test/a%20b"_s, u"http://[::1]:81/"_s}) {
    EXPECT_EQ(TypeUrlDecomposee::Create(Texte).GetUrlComplete(), Texte);
  }
  // The default port is not written; the scheme follows Https; a space in the path stays as it is.
  TypeUrlDecomposee Url = TypeUrlDecomposee::Create(u"HTTP://serveur.test:80/a"_s);
  EXPECT_EQ(Url.GetUrlComplete(), u"http://serveur.test/a"_s);
  Url.Https = true;
  Url.PortTcp = 443;
  Url.ParamUrl = u"/a b"_s;
  EXPECT_EQ(Url.GetUrlComplete(), u"https://serveur.test/a b"_s);

  String Texte = u"reste"_s;
  EXPECT_FALSE(TypeUrlDecomposee().TryGetUrlComplete(Texte));
  EXPECT_TRUE(Texte.isEmpty());
  EXPECT_LEVE(TypeUrlDecomposee().GetUrlComplete(), EExceptionWinhttp, Contient(u"WinHttpCreateUrl"_s));
}

TEST(Type_UrlDecomposee, AuthentificationBasique) {
  EXPECT_EQ(TypeUrlDecomposee::Create(u"http://Aladdin:open sesame@h/"_s).AuthentificationBasique(),
            u"Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="_s);
  EXPECT_EQ(TypeUrlDecomposee::Create(u"http://:secret@h/"_s).AuthentificationBasique(), String());
}
