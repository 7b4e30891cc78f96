// The developer menu of the main window: its test exception, and the server's one enabled for a server only.

#include "console/menus/MenuDeveloppeurAdminServeur.h"

#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/authentification/VerrouillageAdminAS.h"
#include "gui/fondation/GestionSkin.h"
#include "support/Leve.h"
#include "support/ServeursDistantsEssai.h"

namespace {

class MenuDeveloppeurEssai : public TEssaiServeursDistants {
protected:
  void TearDown() override {
    Fenetre = {};
    Verrouillage = nullptr;
    TEssaiServeursDistants::TearDown();
  }
  void Creer(const QStringList& ANoms) {
    CreerServeurs(ANoms);
    Verrouillage = ::Creer<TVerrouillageAdminAS>(Gestion, Persistance, nullptr);
    Fenetre = TPossede<TFormePrincipaleAdminServeur>(new TFormePrincipaleAdminServeur(nullptr));
    Fenetre->ConfigurerServices(Differe, IRef<IVerrouillageAdministrationAuthentification>(Verrouillage), Gestion,
                                IRef<IGestionSkin>(::Creer<TGestionSkin>()), Information);
    Fenetre->ConfigurerPersonnalisation(true, TypePersonnalisationAffichage{});
    Fenetre->Show();
    ExecuterTraitements();
  }
  bool ExceptionServeurActive() const {
    TAction* const Action = Fenetre->GetMenuDeveloppeur()->GetActionDeclencherExceptionServeur();
    Action->Update();
    return Action->GetEnabled();
  }

  IRef<TVerrouillageAdminAS> Verrouillage;
  TPossede<TFormePrincipaleAdminServeur> Fenetre;
};

}  // namespace

// The remote-server list entry is selected when there is no server: the server's command stays disabled.
TEST_F(MenuDeveloppeurEssai, LExceptionDuServeurSeulementPourUnServeur) {
  Creer({});
  ASSERT_EQ(Fenetre->GetEntiteCourante(), Gestion->GetEntiteListeServeursADistance());
  EXPECT_FALSE(ExceptionServeurActive());
  EXPECT_FALSE(Fenetre->GetMenuDeveloppeur()->GetActionExplorerOptionsServeur()->GetVisible());
  Fenetre->SelectionnerEntite(Fenetre->GetEntiteCourante(), nullptr, false);
  EXPECT_FALSE(ExceptionServeurActive());
}

// A server out of reach refuses the login: the command ends without a word.
TEST_F(MenuDeveloppeurEssai, UnServeurHorsDAtteinteNeRecoitRien) {
  Creer({u"Alpha"_s});
  ASSERT_TRUE(ExceptionServeurActive());
  EXPECT_TRUE(Fenetre->GetMenuDeveloppeur()->GetActionDeclencherExceptionServeur()->Execute());
  EXPECT_LEVE(Fenetre->GetMenuDeveloppeur()->GetActionDeclencherException()->Execute(), Exception,
              u"Exception de test du rapport d'erreur (MenuNorvik)"_s);
}
