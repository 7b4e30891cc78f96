// The console against the stand-in relay: the page of the selected relay is not freed under its own code when
// the relay's entry is locked while something of the page runs (here a modal window of its own); the page goes
// out of sight at once, and from memory once that is over.

#include "ServicesRelaisEssai.h"

#include "gui/authentification/VerrouillageAdminAS.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/RelaisEssai.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

namespace {

class PageEnUsageRelaisEssai : public ConsoleLogueeEssai {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ConsoleLogueeEssai::SetUp());
    // The relay's pages read its state.
    Etat = Environnement.Chemin(u"etat.json"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ETAT_RELAIS_ESSAI), Etat));
  }

  // Runs the console against ARelais until AEtape answers true; false when it never did.
  bool Executer(const TRelaisEssai& ARelais, std::function<bool(TFormePrincipaleAdminServeur&)> AEtape) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-AdminDistance"_s, u"-AdresseServeur"_s,
                                                           u"127.0.0.1"_s, u"-PortServeur"_s,
                                                           String::number(ARelais.Port())});
    auto* const Console = new TConsoleLogueeEssai(std::move(AEtape));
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
