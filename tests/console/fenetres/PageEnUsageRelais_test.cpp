// The console against the stand-in relay: the page of the selected relay is not freed under its own code when
// the relay's entry is locked while something of the page runs (here a modal window of its own); the page goes
// out of sight at once, and from memory once that is over.

#include "ServicesRelaisEssai.h"

#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/authentification/DlgVerificationMDP.h"
#include "gui/authentification/VerrouillageAdminAS.h"
#include "gui/controles/editions/ZvEditPassword.h"
#include "gui/controles/ZvStdCtrls.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Processus.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "support/ConsoleJusquaEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/RelaisEssai.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

namespace {

const String LoginPageEnUsage = u"admin"_s;
const String MotDePassePageEnUsage = u"Mot2Passe"_s;

using TBaseConsolePageEnUsage = TConsoleJusquaEssai<TApplicationAdminRelaisKiv>;

// The console that logs in when asked, and knows the stand-in's test service.
class TConsolePageEnUsage final : public TBaseConsolePageEnUsage {
  NORVIK_CLASSE(TConsolePageEnUsage, TBaseConsolePageEnUsage);

  explicit TConsolePageEnUsage(std::function<bool(TFormePrincipaleAdminServeur&)> AEtape)
      : TBaseConsolePageEnUsage([AEtape = std::move(AEtape)](TFormePrincipaleAdminServeur& AFenetre) {
          if (auto* const Dialogue = dynamic_cast<TDlgVerificationMDP*>(QApplication::activeModalWidget());
              Dialogue && Dialogue->GetModalResult() == mrNone) {
            Dialogue->PUserName().SetText(LoginPageEnUsage);
            Dialogue->EditMotDePasse().SetText(MotDePassePageEnUsage);
            Dialogue->BtnOK().Click();
          }
          return AEtape(AFenetre);
        }) {}

protected:
  void Initialiser() override {
    TBaseConsolePageEnUsage::Initialiser();
    DeclarerServicesRelaisEssai();
  }
};

class PageEnUsageRelaisEssai : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    ASSERT_TRUE(DonneesConsoleDansLEnvironnement(Environnement));
    QFile Comptes(Environnement.Chemin(u"comptes"_s));
    ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
    Comptes.write((LoginPageEnUsage + u':' + MotDePassePageEnUsage + u'\n').toUtf8());
    FichierComptes = Comptes.fileName();
    // The relay's pages read its state.
    Etat = Environnement.Chemin(u"etat.json"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ETAT_RELAIS_ESSAI), Etat));
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  // Runs the console against ARelais until AEtape answers true; false when it never did.
  bool Executer(const TRelaisEssai& ARelais, std::function<bool(TFormePrincipaleAdminServeur&)> AEtape) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-AdminDistance"_s, u"-AdresseServeur"_s,
                                                           u"127.0.0.1"_s, u"-PortServeur"_s,
                                                           String::number(ARelais.Port())});
    auto* const Console = new TConsolePageEnUsage(std::move(AEtape));
    Console->Execute();
    const bool Atteint = Console->Atteint;
    Console->Free();
    return Atteint;
  }

  // The selected relay, logged in, with its page shown.
  static TGestionServeurAdministre* ServeurOuvert(TFormePrincipaleAdminServeur& AFenetre) {
    auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(AFenetre.GetEntiteCourante());
    if (!Serveur || !Serveur->EstAccessible() || Serveur->EstVerrouille() || !AFenetre.GetFramePage()) return nullptr;
    return Serveur;
  }
  static void Verrouiller(TGestionServeurAdministre& AServeur) {
    TSingletonDictionnaireExtensions::Get<IVerrouillageAdminAS>()->VerrouillerEntite(&AServeur, true);
  }

  TEnvironnementPrive Environnement;
  String FichierComptes;
  String Etat;
  TJournalMessages Messages;
};

}  // namespace

// Locked while a modal window of the page is open: the window is closed, the page stays in memory until its
// modal loop is over, then goes.
TEST_F(PageEnUsageRelaisEssai, VerrouilleeSousUneFenetreModaleDeLaPage) {
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisPageModale"_s,
                      {u"--comptes"_s, FichierComptes, u"--etat"_s, Etat});
  QPointer<QWidget> Page;
  bool Fait = false, VivanteApresModale = false;
  TModalResult Resultat = mrNone;
  EXPECT_TRUE(Executer(Relais, [&](TFormePrincipaleAdminServeur& AFenetre) {
    if (Fait) return Page.isNull();
    TGestionServeurAdministre* const Serveur = ServeurOuvert(AFenetre);
    if (!Serveur || QApplication::activeModalWidget()) return false;
    Fait = true;
    Page = AFenetre.GetFramePage();
    const TPossede<TForm> Fenetre(new TForm(nullptr));
    QuandModaleOuverte<TForm>([Serveur](TForm&) { Verrouiller(*Serveur); });
    Resultat = Fenetre->ShowModal();
    VivanteApresModale = !Page.isNull();
    return false;
  }));
  EXPECT_EQ(Resultat, mrCancel);
  EXPECT_TRUE(VivanteApresModale);
}
