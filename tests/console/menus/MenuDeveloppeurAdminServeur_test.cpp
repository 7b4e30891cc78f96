// The developer menu of the main window: the console's option editors, its test exception, and the server's
// commands enabled for a server only.

#include "console/menus/MenuDeveloppeurAdminServeur.h"

#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "gui/authentification/VerrouillageAdminAS.h"
#include "controles/controles/ZvStdCtrls.h"
#include "dialogues/dialogues/FicheParametrageNorvik.h"
#include "graphisme/fondation/GestionSkin.h"
#include "support/Leve.h"
#include "vcl/menus/Menus.h"
#include "support/ServeursDistantsEssai.h"

#include <QPointer>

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
  EXPECT_FALSE(Fenetre->GetMenuDeveloppeur()->GetActionOptionsServeur()->GetVisible());
  EXPECT_TRUE(Fenetre->GetMenuDeveloppeur()->GetActionOptionsServeur()->Execute());
  Fenetre->SelectionnerEntite(Fenetre->GetEntiteCourante(), nullptr, false);
  EXPECT_FALSE(ExceptionServeurActive());
}

// Where the deployment environment may change, the internal-use menu still offers no environment.
TEST_F(MenuDeveloppeurEssai, AucunEnvironnementDeDeploiement) {
  Information = ::Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV,
                                                 TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(),
                                                 TypePlateforme::win64, TypePaysDistribution::FRANCE,
                                                 TypeOrigineEnvironnementDeploiement::OED_VariableEnvironnement);
  ASSERT_TRUE(Information->EstEnvironnementConfigurable());
  Creer({});
  // Every item, shown or not: the internal-use menu shows only where the machine allows it.
  QStringList Legendes;
  TMenuItem* const Principal = Fenetre->GetMenu()->Items();
  for (Integer I = 0; I < Principal->Count(); ++I)
    for (Integer J = 0; J < Principal->Items(I)->Count(); ++J)
      Legendes << Principal->Items(I)->Items(J)->GetCaption();
  EXPECT_TRUE(Legendes.contains(u"Options debug AdminServeur"_s)) << Legendes.join(u", "_s).toStdString();
  EXPECT_TRUE(Legendes.filter(u"Environnement"_s).isEmpty()) << Legendes.join(u", "_s).toStdString();
}

// A server out of reach is asked nothing: the commands end without a word and no editor opens.
TEST_F(MenuDeveloppeurEssai, UnServeurHorsDAtteinteNeRecoitRien) {
  Creer({u"Alpha"_s});
  ASSERT_TRUE(ExceptionServeurActive());
  EXPECT_TRUE(Fenetre->GetMenuDeveloppeur()->GetActionDeclencherExceptionServeur()->Execute());
  EXPECT_TRUE(Fenetre->GetMenuDeveloppeur()->GetActionOptionsServeur()->Execute());
  EXPECT_LEVE(Fenetre->GetMenuDeveloppeur()->GetActionDeclencherException()->Execute(), Exception,
              u"Exception de test du rapport d'erreur (MenuNorvik)"_s);
}

// Each click opens a further editor over the console's three option sets; closing one frees it alone.
TEST_F(MenuDeveloppeurEssai, DeuxEditeursDOptionsIndependants) {
  Creer({});
  const auto Editeurs = [] {
    QList<QPointer<TZvFicheParametrageNorvik>> Fiches;
    for (QWidget* const Fenetre : QApplication::topLevelWidgets())
      if (auto* const Fiche = dynamic_cast<TZvFicheParametrageNorvik*>(Fenetre); Fiche && Fiche->isVisible())
        Fiches << Fiche;
    return Fiches;
  };
  TAction* const Action = Fenetre->GetMenuDeveloppeur()->GetActionOptionsConsole();
  EXPECT_TRUE(Action->Execute());
  EXPECT_TRUE(Action->Execute());
  const QList<QPointer<TZvFicheParametrageNorvik>> Fiches = Editeurs();
  ASSERT_EQ(Fiches.size(), 2);
  for (const QPointer<TZvFicheParametrageNorvik>& Fiche : Fiches) {
    EXPECT_EQ(Fiche->GetCaption(), u"Options dynamiques"_s);
    EXPECT_FALSE(Fiche->BtnAnnuler->GetVisible());
    QStringList Ensembles;
    for (TOptionsWrapper* const Options : Fiche->GetOptions())
      Ensembles << Options->Nom();
    EXPECT_EQ(Ensembles,
              (QStringList{u"Options Admin Serveur"_s, u"Options CommunProduits"_s, u"Options Librairies"_s}));
  }
  Fiches[0]->BtnFermer->Click();
  QApplication::processEvents();
  EXPECT_FALSE(Fiches[0]);
  EXPECT_EQ(Editeurs(), QList<QPointer<TZvFicheParametrageNorvik>>{Fiches[1]});
  Fiches[1]->BtnFermer->Click();
  QApplication::processEvents();
  EXPECT_FALSE(Fiches[1]);
}
