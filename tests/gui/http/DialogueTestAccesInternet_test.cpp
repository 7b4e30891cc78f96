#include "gui/http/DialogueTestAccesInternet.h"

#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "http/sessions/SessionsClientsHttp.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/BoucleApplicationEssai.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/MessagesEssai.h"
#include "support/PairsEssai.h"
#include "support/ProgressionEssai.h"

#include <algorithm>

#include <QApplication>
#include <QTimer>

namespace {

using enum TypeGenreConfigProxyClientsHttp;

// The checks run against the local server: its address is the configuration's built-in test address.
class DialogueTestAccesInternet : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    TSingletonDictionnaireExtensions::AjouterExtensions({IFabriqueProgression::IID},
                                                        IRef<IFabriqueProgression>(FFabrique));
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IFabriqueProgression::IID);
    TEssaiBoucleApplication::TearDown();
  }

  // Every wait window of the check: its text, and hidden once the check is over.
  void VerifierAttentes(qsizetype ANombre) {
    ASSERT_EQ(FFabrique->Fenetres.size(), ANombre);
    for (const IRef<TProgressionEssai>& Fenetre : FFabrique->Fenetres) {
      EXPECT_EQ(Fenetre->Titre, u"Vérification de la connexion Internet"_s);
      EXPECT_EQ(Fenetre->NombreAffichages, 1);
      EXPECT_FALSE(Fenetre->Affiche);
    }
    FFabrique->Fenetres.clear();
  }

  IRef<TSessionsClientsHttp> Sessions(const String& AUrlTest) {
    FUrl = std::make_unique<TVariableEnvironnement>("NORVIK_URL_TEST_HTTP", AUrlTest.toUtf8());
    // Each its own folder: two configuration threads never share a file here.
    const IRef<TSessionsClientsHttp> Resultat =
        Creer<TSessionsClientsHttp>(FEnvironnement.Chemin(u"Commun%1/"_s.arg(++FNumero)), u"Essai/1.0"_s);
    Resultat->SupprimerTabUrlTest(Resultat->GetTabUrlTest());
    return Resultat;
  }

  // Answers the problem box once it shows (the test before it runs nested loops too), by its link
  // (AConfigurer) or by "Fermer".
  void RepondreProbleme(bool AConfigurer) {
    FVeille = std::make_unique<QTimer>();
    QObject::connect(FVeille.get(), &QTimer::timeout, [this, AConfigurer] {
      auto* const Boite = dynamic_cast<TZvInformationProblemeInternet*>(QApplication::activeModalWidget());
      if (!Boite) return;
      FVeille->stop();
      FProblemeMontre = true;
      FAttenteSousLeProbleme = std::any_of(FFabrique->Fenetres.cbegin(), FFabrique->Fenetres.cend(),
                                           [](const IRef<TProgressionEssai>& A) { return A->Affiche; });
      FTexteProbleme = Boite->GetVisionneuse()->Document().ToPlainText(false, false);
      if (AConfigurer)
        Boite->GetVisionneuse()->OuvreurLien(u"ConfHtml"_s);
      else
        Boite->Close();
    });
    FVeille->start(20);
  }

  // The application's nested wait, as the console gives it.
  IAttente* Attente() {
    FAttente = TSingletonDictionnaireExtensions::Get<IAttente>();
    return FAttente.Get();
  }

  TEnvironnementPrive FEnvironnement;
  TJournalMessages FMessages;
  IRef<IAttente> FAttente;
  std::unique_ptr<TVariableEnvironnement> FUrl;
  Integer FNumero = 0;
  std::unique_ptr<QTimer> FVeille;
  bool FProblemeMontre = false;
  bool FAttenteSousLeProbleme = false;
  String FTexteProbleme;
  const IRef<TFabriqueProgressionEssai> FFabrique = Creer<TFabriqueProgressionEssai>();
};

}  // namespace

// Only an https address reached counts; the action runs on success only. The test runs under the wait
// window, closed before the problem box shows.
TEST_F(DialogueTestAccesInternet, HttpsSeulementCompte) {
  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai internet"));
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), FEnvironnement.Chemin(u"serveur.pem"_s),
            FEnvironnement.Chemin(u"cle.pem"_s));
  const TServeurHttpEssai ServeurTls(FEnvironnement.Chemin(u"serveur.pem"_s), FEnvironnement.Chemin(u"cle.pem"_s));
  const TServeurHttpEssai Serveur;
  Integer Actions = 0;
  const auto Action = [&] { ++Actions; };

  const IRef<TSessionsClientsHttp> Https = Sessions(u"https://localhost:%1/taille/3"_s.arg(ServeurTls.Port()));
  EXPECT_TRUE(VerifierAccesInternet(*Https, Attente(), OptionAccesInternetAfficherSucces, Action));
  EXPECT_EQ(Actions, 1);
  EXPECT_EQ(FMessages.Journal.size(), 1);
  EXPECT_TRUE(FMessages.Journal.value(0).contains(u" parvient à accéder à internet."_s))
      << FMessages.Journal.join(u"\n"_s).toStdString();
  VerifierAttentes(1);

  const IRef<TSessionsClientsHttp> Http = Sessions(u"http://127.0.0.1:%1/taille/3"_s.arg(Serveur.Port()));
  RepondreProbleme(false);
  EXPECT_FALSE(VerifierAccesInternet(*Http, Attente(), 0, Action));
  EXPECT_TRUE(FProblemeMontre);
  EXPECT_TRUE(FTexteProbleme.contains(u"ne parvient pas à accéder à internet."_s)) << FTexteProbleme.toStdString();
  EXPECT_TRUE(FTexteProbleme.contains(u"Configuration > Configuration HTTP..."_s));
  EXPECT_FALSE(FAttenteSousLeProbleme);
  VerifierAttentes(1);
  EXPECT_EQ(Actions, 1);
}

// A dead proxy ends as results in error, then the problem box; without the graphical sessions its link only
// closes it.
TEST_F(DialogueTestAccesInternet, ProxyArrete) {
  const TServeurHttpEssai Serveur;
  const IRef<TSessionsClientsHttp> LSessions = Sessions(u"http://127.0.0.1:%1/taille/3"_s.arg(Serveur.Port()));
  const String ProxyMort = u"127.0.0.1:%1"_s.arg(TPairEssai::PortLibre());
  ASSERT_TRUE(LSessions->SetProxyHttpNorvik(ProxyMort));
  LSessions->SetProxyHttpsNorvik(ProxyMort);
  ASSERT_TRUE(LSessions->SetGenreConfigProxy(gcpConfigNorvik));
  RepondreProbleme(true);
  EXPECT_FALSE(VerifierAccesInternet(*LSessions, Attente(), OptionAccesInternetAfficherSucces, nullptr));
  EXPECT_TRUE(FProblemeMontre);
  EXPECT_TRUE(FMessages.Journal.isEmpty());
}
