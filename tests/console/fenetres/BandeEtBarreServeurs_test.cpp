// Where the console's main window puts its server bar: in its own column at the left, under the dark band of
// the menu's buttons, which spans the whole window; the remote-server list's entry the tool bar's height lower;
// a server's label too long for its entry cut with "...".

#include "console/fenetres/FormePrincipaleAdminServeur.h"

#include "console/barre/BarreServeursAdministrables.h"
#include "console/distants/EntiteAdministrableListeServeursADistance.h"
#include "controles/controles/ZvComCtrls.h"
#include "gui/authentification/VerrouillageAdminAS.h"
#include "fenetres/fenetres/TuningEcranPrincipaux2022.h"
#include "graphisme/fondation/GestionSkin.h"
#include "support/LibelleCoupeEssai.h"
#include "support/ServeursDistantsEssai.h"

namespace {

class BandeEtBarreServeursEssai : public TEssaiServeursDistants {
protected:
  void TearDown() override {
    Fenetre = {};
    TEssaiServeursDistants::TearDown();
  }

  void CreerFenetre() {
    Fenetre = TPossede<TFormePrincipaleAdminServeur>(new TFormePrincipaleAdminServeur(nullptr));
    Fenetre->ConfigurerServices(
        Differe,
        IRef<IVerrouillageAdministrationAuthentification>(::Creer<TVerrouillageAdminAS>(Gestion, Persistance, nullptr)),
        Gestion, IRef<IGestionSkin>(::Creer<TGestionSkin>()), Information);
    Fenetre->ConfigurerPersonnalisation(false, TypePersonnalisationAffichage{});
    Fenetre->Show();
    ExecuterTraitements();
  }

  // AControle's rectangle in the window's client coordinates.
  QRect DansLaFenetre(const QWidget* AControle) const {
    return QRect(AControle->mapTo(Fenetre.Get(), QPoint(0, 0)), AControle->size());
  }
  // The band spans the window; the bar begins where the band ends and goes down to the window's bottom, its
  // first entry AId below the band.
  void VerifierSousLaBande(const String& AId) {
    const QRect Bande = DansLaFenetre(Fenetre->GetPanneauBordure());
    ASSERT_GT(Bande.height(), 0);
    EXPECT_EQ(Bande, QRect(0, 0, Fenetre->ClientWidth(), Bande.height()));
    const QRect Barre = DansLaFenetre(Fenetre->GetBarreServeurs());
    EXPECT_EQ(Barre.left(), 0);
    EXPECT_EQ(Barre.top(), Bande.height());
    EXPECT_EQ(Barre.top() + Barre.height(), Fenetre->ClientHeight());
    EXPECT_GE(DansLaFenetre(Fenetre->GetBarreServeurs()->GetControle(AId)).top(), Bande.height());
  }

  TPossede<TFormePrincipaleAdminServeur> Fenetre;
};

}  // namespace

// Shown with the window, then at another size of the window.
TEST_F(BandeEtBarreServeursEssai, LaBarreDesServeursSousLaBande) {
  CreerServeurs({u"Alpha"_s, u"Beta"_s});
  CreerFenetre();
  ASSERT_TRUE(Fenetre->EstBarreVisible());
  const String Alpha = Serveur(u"Alpha"_s)->GetIdentifiantUnique();
  VerifierSousLaBande(Alpha);
  Fenetre->SetBounds(Fenetre->Left(), Fenetre->Top(), Fenetre->Width() + 200, Fenetre->Height() + 150);
  VerifierSousLaBande(Alpha);
}

// Hidden while one local server is left, shown again when a second comes: under the band still.
TEST_F(BandeEtBarreServeursEssai, LaBarreMontreeDeNouveauSousLaBande) {
  CreerServeursLocaux({u"svcA"_s, u"svcB"_s});
  CreerFenetre();
  TGestionServeurAdministreSignale* const Second =
      Fenetre->GetEntiteCourante() == Serveur(u"svcA"_s) ? Serveur(u"svcB"_s) : Serveur(u"svcA"_s);
  Fenetre->SurSuppressionServeur(Second);
  ASSERT_FALSE(Fenetre->EstBarreVisible());
  Fenetre->SurAjoutServeur(Second);
  ASSERT_TRUE(Fenetre->EstBarreVisible());
  VerifierSousLaBande(Second->GetIdentifiantUnique());
}

// The main window gives the bar its tool bar's height: the remote-server list's entry begins that much lower.
TEST_F(BandeEtBarreServeursEssai, LaListeDistanteALaHauteurDeLaBarreDOutils) {
  CreerServeurs({});
  Gestion->Charger(TPossede<TEntiteAdministrable>(
      ::Creer<TEntiteAdministrableListeServeursADistance>(nullptr, Differe, Information, ListeDistante)));
  CreerFenetre();
  const TControleInstanciateurServeur* const Liste = Fenetre->GetBarreServeurs()->GetControleInstanciateur();
  ASSERT_NE(Liste, nullptr);
  ASSERT_GT(Fenetre->GetBarreOutils()->Height(), 0);
  EXPECT_EQ(Liste->Top(), Fenetre->GetBarreOutils()->Height());
}

// Selected (bold) or not, a long label shows its beginning and "...", centred; its hint gives it whole.
TEST_F(BandeEtBarreServeursEssai, UnLongLibelleFinitParDesPointsDeSuspension) {
  const String Long = u"Relais du lycée polyvalent Jean Moulin, bâtiment des sciences"_s;
  CreerServeurs({u"Alpha"_s, Long});
  CreerFenetre();
  TControleServeurAdministrable* const Entree =
      Fenetre->GetBarreServeurs()->GetControle(Serveur(Long)->GetIdentifiantUnique());
  ASSERT_NE(Entree, nullptr);
  TZvLabel* Libelle = nullptr;
  for (QObject* const Enfant : Entree->children())
    if (auto* const Texte = dynamic_cast<TZvLabel*>(Enfant); Texte && Texte->GetCaption() == Long) Libelle = Texte;
  ASSERT_NE(Libelle, nullptr);
  for (const bool Choisi : {false, true}) {
    Fenetre->GetBarreServeurs()->Selectionner(Choisi ? Entree : nullptr, false);
    ASSERT_EQ(Entree->GetSelectionne(), Choisi);
    const String Coupe = TexteCoupe(*Libelle, Long);
    ASSERT_LT(Coupe.size(), Long.size());
    EXPECT_EQ(RenduLibelle(*Libelle), RenduTexte(*Libelle, Coupe)) << Coupe.toStdString();
  }
  EXPECT_EQ(Libelle->GetHint(), Long);
}
