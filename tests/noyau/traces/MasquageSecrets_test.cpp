#include "noyau/traces/MasquageSecrets.h"

#include <gtest/gtest.h>

namespace {

TEST(MasquageSecrets, Cas) {
  const struct {
    QString Texte;
    QString Attendu;
  } Cas[] = {
      {u"AUTH PLAIN AHVzZXIAcGFzcw=="_s, u"AUTH PLAIN ********"_s},
      {u"C: auth xoauth2 dXNlcj1hQGIuZnIBYXV0aD1CZWFyZXIgeHl6AQE=\r\nS: 235 ok"_s,
       u"C: auth xoauth2 ********\r\nS: 235 ok"_s},
      {u"AUTH LOGIN"_s, u"AUTH LOGIN"_s},
      {u"Authorization: Basic dXNlcjpwYXNz"_s, u"Authorization: Basic ********"_s},
      {u"Proxy-Authorization: Bearer eyJ.abc.def"_s, u"Proxy-Authorization: Bearer ********"_s},
      {u"http://jean:Secret-1@proxy.local:3128/"_s, u"http://jean:********@proxy.local:3128/"_s},
      {u"grant_type=refresh_token&refresh_token=R-42&client_secret=S-43"_s,
       u"grant_type=refresh_token&refresh_token=********&client_secret=********"_s},
      {u"{\"access_token\": \"A B\", \"expires_in\": 3600}"_s,
       u"{\"access_token\": \"********\", \"expires_in\": 3600}"_s},
      {u"MotDePasse=Clef; Login=jean"_s, u"MotDePasse=********; Login=jean"_s},
      {u"Connexion au serveur smtp.local:587"_s, u"Connexion au serveur smtp.local:587"_s},
  };
  for (const auto& [Texte, Attendu] : Cas)
    EXPECT_EQ(MasquerSecrets(Texte), Attendu) << Texte.toStdString();
}

}  // namespace
