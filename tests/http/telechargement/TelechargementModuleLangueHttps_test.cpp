#include "http/telechargement/TelechargementModuleLangueHttps.h"

#include "http/client/ExceptionWinhttp.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "plateforme/Format.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/Leve.h"
#include "support/PairsEssai.h"

#include <gtest/gtest.h>

namespace {

class TelechargementModuleLangueHttps : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai langues"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  }

  IRef<ITelechargementModuleLangue> Telechargement() {
    return Creer<TTelechargementModuleLangueHttps>(FSessions.Get());
  }

  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
};

}  // namespace

// "200" gives the body; any other answer is false; the URL's credentials reach the server.
TEST_F(TelechargementModuleLangueHttps, Reponses) {
  const TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const struct {
    const char* Adresse;
    bool Resultat;
    const char* Corps;
  } Cas[] = {
      {"https://localhost:%1/taille/5", true, "xxxxx"},
      {"https://localhost:%1/absent", false, ""},
      {"https://localhost:%1/authentification", false, ""},
      {"https://alice:secret@localhost:%1/authentification", true, "function FindProxyForURL"},
  };
  const IRef<ITelechargementModuleLangue> LTelechargement = Telechargement();
  for (const auto& LCas : Cas) {
    TBytes Corps;
    EXPECT_EQ(LTelechargement->Telecharger(QString::fromUtf8(LCas.Adresse).arg(Serveur.Port()), Corps), LCas.Resultat)
        << LCas.Adresse;
    EXPECT_TRUE(Corps.startsWith(LCas.Corps)) << LCas.Adresse;
  }
}

// Nothing in clear, nothing from a server that the trusted roots do not vouch for.
TEST_F(TelechargementModuleLangueHttps, Refus) {
  const TServeurHttpEssai EnClair;
  TBytes Corps;
  EXPECT_LEVE(Telechargement()->Telecharger(u"http://127.0.0.1:%1/taille/5"_s.arg(EnClair.Port()), Corps), Exception,
              TelechargementModuleLangue_RS_HttpsExige.Chaine());
  const PContexteCertificat Inconnue = CreerCertificatSigne(OptionsAutorite("Racine inconnue"));
  EcrirePem(CreerCertificatSigne(OptionsServeur(), Inconnue.get()), Chemin(u"inconnu.pem"_s), Chemin(u"cle2.pem"_s));
  const TServeurHttpEssai NonVerifie(Chemin(u"inconnu.pem"_s), Chemin(u"cle2.pem"_s));
  EXPECT_LEVE(Telechargement()->Telecharger(u"https://localhost:%1/taille/5"_s.arg(NonVerifie.Port()), Corps),
              EExceptionWinhttp, Contient(u"SSL certificate problem"_s));
  EXPECT_TRUE(Corps.isEmpty());
}

// A server that holds the request gives up the download after the transfer delay given: the caller hears the
// failure instead of waiting for the server.
TEST_F(TelechargementModuleLangueHttps, ServeurMuetAbandonneApresLeDelai) {
  TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const IRef<ITelechargementModuleLangue> Court(Creer<TTelechargementModuleLangueHttps>(FSessions.Get(), 1000, 1000));
  TBytes Corps;
  EXPECT_LEVE(Court->Telecharger(u"https://localhost:%1/lent"_s.arg(Serveur.Port()), Corps), EExceptionWinhttp,
              Contient(u"Operation too slow"_s));
  EXPECT_TRUE(Serveur.RequeteLenteRecue(DelaiDemarragePair));
  EXPECT_TRUE(Corps.isEmpty());
}

// A proxy script that trickles in holds the proxy's detection, run before the request, far beyond the download's
// own delays: the download still gives up at its total limit, and the caller goes on.
TEST_F(TelechargementModuleLangueHttps, ScriptDeProxyAuGoutteAGoutteAbandonneAuDelaiTotal) {
  const TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const TServeurHttpEssai Script;
  ASSERT_TRUE(FSessions->SetUrlConfigProxies(u"http://127.0.0.1:%1/goutte"_s.arg(Script.Port())));
  ASSERT_TRUE(FSessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpUrlConfig));
  const IRef<ITelechargementModuleLangue> Borne(
      Creer<TTelechargementModuleLangueHttps>(FSessions.Get(), 1000, 1000, 1500));
  TBytes Corps;
  EXPECT_LEVE(Borne->Telecharger(u"https://localhost:%1/taille/5"_s.arg(Serveur.Port()), Corps), Exception,
              Format(TelechargementModuleLangue_RS_DelaiTotal_D, {2}));
  EXPECT_TRUE(Corps.isEmpty());
}
