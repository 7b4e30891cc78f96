#include "gui/http/FicheConfigClientsHttp.h"

#include "gui/controles/ZvLabel.h"
#include "gui/controles/ZvRadioCheck.h"
#include "gui/controles/ZvStdCtrls.h"
#include "gui/controles/editions/ZvCustomEdit.h"
#include "gui/securite/ListeTextes.h"

#include "http/sessions/SessionsClientsHttp.h"
#include "support/BoucleApplicationEssai.h"
#include "support/Environnement.h"
#include "support/MessagesEssai.h"
#include "support/PairsEssai.h"
#include "support/SourisEssai.h"

namespace {

using enum TypeGenreConfigProxyClientsHttp;

// The dialog over real sessions whose built-in test address is the local server's.
class FicheConfigClientsHttp : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FUrl = std::make_unique<TVariableEnvironnement>("NORVIK_URL_TEST_HTTP",
                                                    u"http://127.0.0.1:%1/taille/3"_s.arg(FServeur.Port()).toUtf8());
    FSessions = Creer<TSessionsClientsHttp>(FEnvironnement.Chemin(u"Commun/"_s), u"Essai/1.0"_s);
    FSessions->SupprimerTabUrlTest(FSessions->GetTabUrlTest());
    FAttente = TSingletonDictionnaireExtensions::Get<IAttente>();
    FFiche = TPossede<TFicheConfigClientsHttp>(new TFicheConfigClientsHttp(nullptr, *FSessions, FAttente.Get()));
    FFiche->DemanderTexte = [this](const String& ATitre, const String&, const String&, String& ATexte) {
      FDemandes << ATitre;
      if (FReponses.isEmpty()) return false;
      ATexte = FReponses.takeFirst();
      return true;
    };
  }
  void TearDown() override {
    FFiche = TPossede<TFicheConfigClientsHttp>();
    FSessions = IRef<TSessionsClientsHttp>();
    TEssaiBoucleApplication::TearDown();
  }

  TEnvironnementPrive FEnvironnement;
  TServeurHttpEssai FServeur;
  std::unique_ptr<TVariableEnvironnement> FUrl;
  TJournalMessages FMessages;
  IRef<TSessionsClientsHttp> FSessions;
  IRef<IAttente> FAttente;
  TPossede<TFicheConfigClientsHttp> FFiche;
  QStringList FReponses;
  QStringList FDemandes;
};

}  // namespace

// Empty settings show their placeholders; without stored credentials the list says so and cannot forget.
TEST_F(FicheConfigClientsHttp, AffichageInitial) {
  FSessions->SetGenreConfigProxy(gcpConfigSysteme);
  EXPECT_TRUE(FFiche->GetRadio(gcpConfigSysteme)->GetChecked());
  EXPECT_EQ(FFiche->GetEditProxyHttpNorvik()->GetText(), u"(pas de serveur proxy)"_s);
  EXPECT_EQ(FFiche->GetEditExceptionsNorvik()->GetText(), u"(aucun serveur)"_s);
  EXPECT_EQ(FFiche->GetEditUrlConfig()->GetText(), u"(adresse à définir)"_s);
  EXPECT_TRUE(FFiche->GetLibelleAucunAuthentifiant()->GetVisible());
  EXPECT_EQ(FFiche->GetLibelleAucunAuthentifiant()->GetCaption(),
            u"Aucun authentifiant n'est enregistré pour l'instant"_s);
  EXPECT_FALSE(FFiche->GetBoutonOublier()->GetEnabled());
  EXPECT_FALSE(FFiche->GetBoutonProxyHttp()->GetEnabled());
  EXPECT_EQ(FFiche->GetCaption(), u"Configuration HTTP"_s);
}

// The proxy button does nothing while another kind is chosen; once the custom kind is chosen by its radio
// button, the proxy typed goes to the configuration trimmed, exceptions one by one (kept sorted).
TEST_F(FicheConfigClientsHttp, ParametresPersonnalises) {
  FFiche->ChoisirProxy(false);
  EXPECT_TRUE(FDemandes.isEmpty());
  Cliquer(*FFiche->GetRadio(gcpConfigNorvik));
  EXPECT_EQ(FSessions->GetGenreConfigProxy(), gcpConfigNorvik);
  EXPECT_TRUE(FFiche->GetBoutonProxyHttp()->GetEnabled());
  FReponses = {u"  127.0.0.1:3128 "_s, u" intranet.local, , 10.0.0.1 "_s};
  FFiche->ChoisirProxy(false);
  FFiche->ChoisirExceptions();
  EXPECT_EQ(FSessions->GetProxyHttpNorvik(), u"127.0.0.1:3128"_s);
  EXPECT_TRUE(FSessions->GetTabProxiesConnus().contains(u"127.0.0.1:3128"_s));
  EXPECT_EQ(FSessions->GetTabExceptionsProxiesNorvik(), QStringList({u"10.0.0.1"_s, u"intranet.local"_s}));
  EXPECT_EQ(FFiche->GetEditProxyHttpNorvik()->GetText(), u"127.0.0.1:3128"_s);
  EXPECT_EQ(FFiche->GetEditExceptionsNorvik()->GetText(), u"10.0.0.1, intranet.local"_s);
  EXPECT_EQ(FDemandes, QStringList({u"Serveurs proxy"_s, u"Serveurs en accès direct"_s}));
}

// A badly formed automatic-configuration address is refused with the message and changes nothing.
TEST_F(FicheConfigClientsHttp, AdresseDeConfiguration) {
  Cliquer(*FFiche->GetRadio(gcpUrlConfig));
  const String Bonne = u"http://127.0.0.1:%1/proxy.pac"_s.arg(FServeur.Port());
  FReponses = {u"http://"_s, u" "_s + Bonne + u" "_s};
  FFiche->ChoisirUrlConfig();
  EXPECT_EQ(FMessages.Journal,
            QStringList({u"\"http://\" n'est pas une adresse bien formée. | Adresses de configuration automatique"_s}));
  EXPECT_TRUE(FSessions->GetUrlConfigProxies().isEmpty());
  FFiche->ChoisirUrlConfig();
  EXPECT_EQ(FSessions->GetUrlConfigProxies(), Bonne);
  EXPECT_EQ(FFiche->GetEditUrlConfig()->GetText(), Bonne);
}

// The test shows its results and offers the search only after a failure; the suggestion chosen is applied;
// Shift and Ctrl go straight to the search.
TEST_F(FicheConfigClientsHttp, TestEtSuggestions) {
  FSessions->SetGenreConfigProxy(gcpConfigSysteme);
  QStringList Vus;
  FFiche->AfficherResultats = [&](const String& ATitre, const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                  bool AProposer) {
    Vus << u"%1 : %2 résultat(s), recherche %3"_s.arg(ATitre).arg(AResultats.size()).arg(AProposer);
    return AProposer;
  };
  Integer Suggestions = -1;
  FFiche->ChoisirProposition = [&](const TypeTabPropositionsModifConfigClientsHttp& APropositions) {
    Suggestions = Integer(APropositions.size());
    return Integer(0);
  };
  FFiche->Tester(false);
  EXPECT_EQ(Vus, QStringList({u"Test de la configuration courante : 1 résultat(s), recherche 0"_s}));
  EXPECT_EQ(Suggestions, -1);

  // A dead proxy fails the test; the search then suggests the direct settings of the system.
  const String ProxyMort = u"127.0.0.1:%1"_s.arg(TPairEssai::PortLibre());
  ASSERT_TRUE(FSessions->SetProxyHttpNorvik(ProxyMort));
  ASSERT_TRUE(FSessions->SetGenreConfigProxy(gcpConfigNorvik));
  FFiche->Tester(false);
  EXPECT_EQ(Vus.value(1), u"Test de la configuration courante : 1 résultat(s), recherche 1"_s);
  EXPECT_GT(Suggestions, 0);
  EXPECT_EQ(FSessions->GetGenreConfigProxy(), gcpConfigSysteme);
  EXPECT_TRUE(FFiche->GetRadio(gcpConfigSysteme)->GetChecked());

  Vus.clear();
  FFiche->Tester(true);
  EXPECT_TRUE(Vus.isEmpty());
}

TEST(TexteProposition, ParGenre) {
  TypePropositionModifConfigClientsHttp Proposition;
  Proposition.GenreConfigProxy = gcpConfigNorvik;
  Proposition.ProxyHttpsNorvik = u"p<1>:8080"_s;
  EXPECT_EQ(TexteProposition(Proposition),
            u"<b>Utiliser des paramètres personnalisés</b><br/><table><tr><td>Pour les connexions HTTP :</td><td>(pas "
            "de serveur proxy)</td></tr><tr><td>Pour les connexions HTTPS :</td><td>p&lt;1&gt;:8080</td></tr><tr><td>"
            "Serveurs en accès direct :</td><td>(aucun serveur)</td></tr></table>"_s);
  Proposition.GenreConfigProxy = gcpUrlConfig;
  Proposition.UrlConfigProxies = u"http://x/p.pac"_s;
  EXPECT_EQ(TexteProposition(Proposition),
            u"<b>Utiliser une adresse de configuration automatique (peut être lent)</b><br/>http://x/p.pac"_s);
  Proposition.GenreConfigProxy = gcpWpad;
  EXPECT_EQ(TexteProposition(Proposition),
            u"<b>Détecter automatiquement les paramètres (Protocole WPAD, peut être très lent)</b>"_s);
}
