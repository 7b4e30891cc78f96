// The HTTP configuration of the console, opened from its Configuration menu while a relay of this machine is
// selected, as a user opens it: a proxy chosen there is used at once, asks for credentials, and is saved.

#include "ServicesAdministrationRelaisEssai.h"
#include "ServicesRelaisEssai.h"

#include "application/InformationApplicationCommuneNorvik.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/authentification/DlgVerificationMDP.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "gui/http/FicheConfigClientsHttp.h"
#include "listes/selection/ZvSelec.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/fichiers/I_DossierSpecial.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Registre.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "support/Environnement.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/PairsEssai.h"
#include "support/RelaisEssai.h"
#include "support/SourisEssai.h"
#include "support/TubesMachineEssai.h"
#include "vcl/formes/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace {

// With the stand-in's own test interfaces, which it offers to the consoles. Not the logged-in console: the
// proxy asks its credentials in the same password dialog, which the step leaves to the test once the menu is
// clicked.
class TConsoleConfigHttpEssai final : public TBaseConsoleLogueeEssai {
  NORVIK_CLASSE(TConsoleConfigHttpEssai, TBaseConsoleLogueeEssai);
  using TBaseConsoleLogueeEssai::TBaseConsoleLogueeEssai;

protected:
  void Initialiser() override {
    TBaseConsoleLogueeEssai::Initialiser();
    DeclarerServicesRelaisEssai();
    DeclarerServicesAdministrationRelaisEssai();
  }
};

// Acts on the first visible window of class F once it shows, through the nested waits that come before it.
template <class F>
std::unique_ptr<QTimer> QuandFenetreVisible(std::function<void(F&)> AActions) {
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

TMenuItem* ItemMenu(TMenuItem* AMenu, const String& ALibelle) {
  for (Integer I = 0; I < AMenu->Count(); ++I)
    if (AMenu->Items(I)->GetVisible() && AMenu->Items(I)->GetCaption() == ALibelle) return AMenu->Items(I);
  return nullptr;
}

class ConfigurationHttpConsole : public ConsoleLogueeEssai {
protected:
  bool Executer(std::function<bool(TFormePrincipaleAdminServeur&)> AEtape) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
    auto* const Console = new TConsoleConfigHttpEssai(std::move(AEtape));
    Console->Execute();
    const bool Atteint = Console->Atteint;
    Console->Free();
    return Atteint;
  }

  TJournalMessages Messages;
};

}  // namespace

// "Configuration HTTP..." opens the dialog over the console's sessions: the custom settings with the local
// proxy chosen in its list, then "Tester la configuration" goes through that proxy, which asks for credentials:
// the console asks the user for them. What was chosen and given is in the sessions' file after the console.
TEST_F(ConfigurationHttpConsole, LeMenuOuvreLaConfigurationEtLeProxyDemandeSesIdentifiants) {
  const TServeurHttpEssai Serveur;
  const TProxyEssai Proxy("alice", "s3cret");
  const TVariableEnvironnement Url("NORVIK_URL_TEST_HTTP",
                                   u"http://127.0.0.1:%1/taille/3"_s.arg(Serveur.Port()).toUtf8());
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisConfigHttp"_s,
                      {u"-Serveur"_s, u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, FichierComptes});
  String Titre, Demande, Resultats, Commun;
  bool Ouverte = false;
  bool Clique = false;
  std::unique_ptr<QTimer> Fiche, Choix, Identifiants, Fenetre;
  EXPECT_TRUE(Executer([&](TFormePrincipaleAdminServeur& AFenetre) {
    if (Clique) return false;
    // The console's own login to the relay, answered as the administrator would.
    if (RepondreMotDePasseEssai(Compte)) return false;
    TEntiteAdministrable* const Entite = AFenetre.GetEntiteCourante();
    if (QApplication::activeModalWidget() || !Entite || !Entite->EstAccessible() || Entite->EstVerrouille())
      return false;
    TMenuItem* const Item = ItemMenu(AFenetre.GetMenuConfiguration(), u"Configuration HTTP..."_s);
    if (!Item) return false;
    Commun = TSingletonDictionnaireExtensions::Get<IDossierSpecial>()->GetDossier(
        TypeRacineDossierSpecial::RDS_DonneesCommunes, TypeNiveauDossierSpecial::NDS_Societe, 0, u"Commun"_s);
    Fiche = QuandFenetreVisible<TFicheConfigClientsHttp>([&](TFicheConfigClientsHttp& AFiche) {
      Ouverte = true;
      Titre = AFiche.GetCaption();
      Cliquer(*AFiche.GetRadio(TypeGenreConfigProxyClientsHttp::gcpConfigNorvik));
      // The proxy's address as the user types it in the list's new row.
      AFiche.SaisirTexte = [&Proxy](TListeSelec*, String& ATexte) {
        ATexte = Proxy.Adresse();
        return true;
      };
      Choix = QuandFenetreVisible<TZvSelec>([](TZvSelec& AChoix) {
        EXPECT_TRUE(AChoix.GetListeSelec()->CreerLigne(0, true));
        AChoix.BoutonValider().Click();
      });
      Cliquer(*AFiche.GetBoutonProxyHttp());
      Identifiants = QuandFenetreVisible<TDlgVerificationMDP>([&](TDlgVerificationMDP& ADialogue) {
        Demande = ADialogue.LabelExplication().GetCaption();
        ADialogue.PUserName().SetText(u"alice"_s);
        ADialogue.EditMotDePasse().SetText(u"s3cret"_s);
        ADialogue.BtnOK().Click();
      });
      Fenetre = QuandFenetreVisible<TZvSelec>([&](TZvSelec& AResultats) {
        Resultats = AResultats.GetCaption();
        AResultats.BoutonFermer().Click();
      });
      Cliquer(*AFiche.GetBoutonTester());
      AFiche.Close();
    });
    Clique = true;
    Item->Click();
    return true;
  }));
  EXPECT_TRUE(Ouverte);
  EXPECT_EQ(Titre, u"Configuration HTTP"_s);
  EXPECT_EQ(Demande, u"Veuillez vous authentifier auprès du serveur proxy "_s + Proxy.Adresse());
  EXPECT_EQ(Resultats, u"Test de la configuration courante"_s);
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
  ASSERT_FALSE(Commun.isEmpty());
  const IRef<TSessionsClientsHttp> Relues = Creer<TSessionsClientsHttp>(Commun, u"Essai/1.0"_s);
  EXPECT_EQ(Relues->GetGenreConfigProxy(), TypeGenreConfigProxyClientsHttp::gcpConfigNorvik);
  EXPECT_EQ(Relues->GetProxyHttpNorvik(), Proxy.Adresse());
  EXPECT_EQ(Relues->GetTabProxiesAvecInfoAuth(), QStringList{Proxy.Adresse()});
}
