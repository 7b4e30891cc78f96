/*
 * Checks how replies from the token and device endpoints are turned into values or exceptions, and
 * how traces are masked. The readers take the status, reason, media type and body as plain
 * arguments, so no server is needed.
 */
#include "courrier/oauth/LectureReponsesOAuth.h"

#include "messagerie/oauth/FicheLancementAuthNavigateur.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

// The replies of the token and device endpoints: messages, and nothing taken from a reply that lacks a member.
TEST(LectureReponsesOAuth, Jetons) {
  // The rows fail at successive stages: the status, the media type, then the body. The last
  // argument of the call below is true, which makes a missing refresh_token an error.
  const struct {
    const char* Statut;
    const char* Type;
    const char* Corps;
    String Message;
  } Cas[] = {
      {"400", "application/json", R"({"error":"invalid_grant"})",
       u"Rejet de la demande de jeton (code 400, Bad Request). Message du serveur :\r\n{\"error\":\"invalid_grant\"}"_s},
      {"200", "text/json", "{}", u"Le serveur a répondu avec le type média text/json et non application/json."_s},
      {"200", "application/json", R"({"access_token":"a","refresh_token":"r"})",
       u"La réponse du serveur ne contient pas le paramètre \"expires_in\" :"_s},
      {"200", "application/json", R"({"access_token":"a","expires_in":"60"})",
       u"La réponse du serveur ne contient pas le paramètre \"refresh_token\" :"_s},
      {"200", "application/json", "[1]", u"La réponse du serveur n'est pas un objet JSON :"_s},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Corps);
    EXPECT_LEVE(
        LireReponseJetons(QString::fromLatin1(C.Statut), u"Bad Request"_s, QString::fromLatin1(C.Type), C.Corps, true),
        Exception, CommencePar(C.Message));
  }
  // The same body as the fourth row above, now with false: the missing refresh token gives an
  // empty string. The charset after the media type is accepted, and the quoted "60" is read as a
  // number.
  const TypeJetonsOAuth Jetons = LireReponseJetons(u"200"_s, u"OK"_s, u"application/json; charset=utf-8"_s,
                                                   R"({"access_token":"a","expires_in":"60"})", false);
  EXPECT_EQ(Jetons.DureeSecondes, 60);
  EXPECT_EQ(Jetons.JetonActualisation, String());
}

TEST(LectureReponsesOAuth, Peripherique) {
  const auto Lire = [](const char* ACorps) {
    return LireReponsePeripherique(u"200"_s, u"OK"_s, u"application/json"_s, ACorps);
  };
  const TypeReponsePeripherique SansIntervalle =
      Lire(R"({"device_code":"d","user_code":"u","verification_url":"https://v","expires_in":600})");
  // Without an interval the polling period is 5 seconds, the default of the device grant standard,
  // held here in milliseconds. The spelling verification_url is accepted too.
  EXPECT_EQ(SansIntervalle.IntervalleMs, 5000);
  EXPECT_EQ(SansIntervalle.UrlVerification, u"https://v"_s);
  EXPECT_EQ(
      Lire(R"({"device_code":"d","user_code":"u","verification_uri":"https://v","expires_in":"600","interval":3})")
          .IntervalleMs,
      3000);
  // An interval of 0 counts as missing and gives 5000, since polling without a pause would flood
  // the server.
  EXPECT_EQ(Lire(R"({"device_code":"d","user_code":"u","verification_uri":"https://v","expires_in":600,"interval":0})")
                .IntervalleMs,
            5000);
  EXPECT_LEVE(Lire(R"({"device_code":"d","user_code":"u","expires_in":600})"), Exception,
              CommencePar(u"La réponse du serveur ne contient pas le paramètre \"verification_uri\" :\r\n"_s));
}

// Tokens, codes and secrets never reach a trace.
TEST(LectureReponsesOAuth, SecretsMasques) {
  // Masking works on both JSON and form text and leaves the harmless members readable, here
  // expires_in and scope.
  EXPECT_EQ(MasquerSecretsOAuth(uR"({"access_token":"a1","expires_in":5,"refresh_token":"r1"})"_s),
            uR"({"access_token":"********","expires_in":5,"refresh_token":"********"})"_s);
  EXPECT_EQ(MasquerSecretsOAuth(u"code=abc&state=xyz&scope=smtp"_s), u"code=********&state=********&scope=smtp"_s);
}
