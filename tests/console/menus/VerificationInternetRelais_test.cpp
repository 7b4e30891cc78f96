// The Internet check of the console, run over the console's own HTTP sessions as its features run it: when the
// check fails, the link of the problem box opens the HTTP configuration of those sessions.

#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/http/DialogueTestAccesInternet.h"
#include "gui/http/FicheConfigClientsHttp.h"
#include "listes/selection/ZvSelec.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/Processus.h"
#include "support/ApplicationWidgets.h"
#include "support/ConsoleJusquaEssai.h"
#include "support/Environnement.h"
#include "support/MessagesEssai.h"
#include "support/PairsEssai.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

using TConsoleVerificationInternetEssai = TConsoleJusquaEssai<TApplicationAdminRelaisKiv>;

// Acts on the first visible window of class F once it shows, from the modal loops before it.
template <class F>
std::unique_ptr<QTimer> QuandVerificationVisible(std::function<void(F&)> AActions) {
  auto Veille = std::make_unique<QTimer>();
  QTimer* const LVeille = Veille.get();
  QObject::connect(LVeille, &QTimer::timeout, [LVeille, AActions = std::move(AActions)] {
    for (QWidget* const Widget : QApplication::topLevelWidgets())
      if (auto* const Fenetre = dynamic_cast<F*>(Widget); Fenetre && Fenetre->isVisible()) {
        LVeille->stop();
        AActions(*Fenetre);
        return;
      }
  });
  LVeille->start(10);
  return Veille;
}

class VerificationInternetConsole : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    ASSERT_TRUE(DonneesConsoleDansLEnvironnement(Environnement));
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  TEnvironnementPrive Environnement;
  TJournalMessages Messages;
  // The searches that the dialog starts stay on this machine: no WPAD name to look up (a one-label domain), no
  // proxy of the user's settings, and the local server as the only address to test.
  const TVariableEnvironnement FDomaine{"LOCALDOMAIN", "essai"};
  const TVariableEnvironnement FMaison{"HOME", Environnement.Chemin(u"maison"_s).toLocal8Bit()};
  const TVariableEnvironnement FProxyHttp{"http_proxy", ""};
  const TVariableEnvironnement FProxyHttpMaj{"HTTP_PROXY", ""};
  const TVariableEnvironnement FProxyHttps{"https_proxy", ""};
  const TVariableEnvironnement FProxyHttpsMaj{"HTTPS_PROXY", ""};
};

}  // namespace

// Only https counts: the local server in clear fails the check, the problem box shows, and its link opens the
// configuration dialog of the console's sessions. Closed without a change, the configuration still reaches no
// https address, and the check still fails.
TEST_F(VerificationInternetConsole, LeLienConfigurationOuvreLaConfigurationHttp) {
  const TServeurHttpEssai Serveur;
  const TVariableEnvironnement Url("NORVIK_URL_TEST_HTTP",
                                   u"http://127.0.0.1:%1/taille/3"_s.arg(Serveur.Port()).toUtf8());
  String Probleme, Titre;
  bool Lancee = false;
  bool Finie = false;
  bool Reussie = true;
  std::unique_ptr<QTimer> Boite, Fiche, Suggestions;
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
  auto* const Console = new TConsoleVerificationInternetEssai([&](TFormePrincipaleAdminServeur& AFenetre) {
    // Asked again from the check's nested loops, and until the console ends.
    if (Lancee || !AFenetre.isVisible()) return Finie;
    Lancee = true;
    const IRef<ISessionsClientsHttp> Sessions = TSingletonDictionnaireExtensions::Get<ISessionsClientsHttp>();
    Sessions->SupprimerTabUrlTest(Sessions->GetTabUrlTest());
    Boite = QuandVerificationVisible<TZvInformationProblemeInternet>([&](TZvInformationProblemeInternet& ABoite) {
      Probleme = ABoite.GetVisionneuse()->Document().ToPlainText(false, false);
      Fiche = QuandVerificationVisible<TFicheConfigClientsHttp>([&](TFicheConfigClientsHttp& AFiche) {
        Titre = AFiche.GetCaption();
        // The search that the dialog starts as it shows may suggest configurations: none is taken.
        Suggestions = QuandVerificationVisible<TZvSelec>([](TZvSelec& AChoix) { AChoix.Close(); });
        AFiche.Close();
      });
      ABoite.GetVisionneuse()->OuvreurLien(u"ConfHtml"_s);
    });
    Reussie = VerifierAccesInternet(*Sessions, TSingletonDictionnaireExtensions::Get<IAttente>().Get(), 0, nullptr);
    Finie = true;
    return true;
  });
  Console->Execute();
  EXPECT_TRUE(Console->Atteint);
  Console->Free();
  EXPECT_TRUE(Probleme.contains(u"Configuration > Configuration HTTP..."_s)) << Probleme.toStdString();
  EXPECT_EQ(Titre, u"Configuration HTTP"_s);
  EXPECT_FALSE(Reussie);
}
