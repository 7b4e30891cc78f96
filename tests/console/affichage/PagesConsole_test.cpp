// The pages of an entry in the main window: the vertical tab bar over the entry's tabs, the page built from a
// deferred treatment, built again on a click of the current tab, and the page area when a page cannot be
// built, the entry refuses the login, is locked or goes out of reach.

#include "console/affichage/AffichageAS.h"
#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"

#include "gui/authentification/VerrouillageAdminAS.h"
#include "graphisme/fondation/GestionSkin.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "support/ServeursDistantsEssai.h"
#include "support/SourisEssai.h"
#include "vcl/controles/ExtCtrls.h"

#include <QPointer>

#include <cmath>

namespace {

// An entry whose reach, login answer and lock the test sets.
class TEntiteEssai final : public TEntiteAdministrable {
  NORVIK_CLASSE(TEntiteEssai, TEntiteAdministrable);

  TEntiteEssai(const IRef<IGestionTraitementDiffere>& ADiffere, const IRef<IInformationApplication>& AInformation)
      : TEntiteAdministrable(nullptr, ADiffere, {}, {}) {
    FInformationApplication = AInformation;
    FLibelle = u"Essai"_s;
    FVerrouille = false;
  }

  void SetVerrouille(bool AVerrouille) override { FVerrouille = AVerrouille; }
  Integer GetGenreEntree() override { return GenreEntreeServeurDistant; }
  bool EstAccessible() override { return Accessible; }
  String GetPageErreur() override { return u"<p>Le serveur est inaccessible.</p>"_s; }
  bool SeLoguer() override {
    ++Logins;
    return Login;
  }

  bool Accessible = true;
  bool Login = true;
  Integer Logins = 0;

protected:
  ~TEntiteEssai() override = default;
};

// A 600 × 500 panel captioned by the page's name; the first AEchecs builds raise.
class TInstanciateurPageEssai final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurPageEssai, TInstanciateurFrameAS);

  TInstanciateurPageEssai(TEntiteAdministrable* AEntite, const String& ANom, Integer AEchecs)
      : TInstanciateurFrameAS(AEntite), FNom(ANom), FEchecs(AEchecs) {}

  TControl* CreerFrame(TComponent* AOwner) override {
    ++Constructions;
    if (FEchecs > 0) {
      --FEchecs;
      throw Exception(u"page impossible"_s);
    }
    auto* const Page = new TPanel(AOwner);
    Page->SetName(u"PagePanel"_s);
    Page->SetCaption(FNom);
    Page->SetBounds(0, 0, 600, 500);
    return Page;
  }

  Integer Constructions = 0;

protected:
  ~TInstanciateurPageEssai() override = default;

private:
  const String FNom;
  Integer FEchecs;
};

class PagesConsoleEssai : public TEssaiServeursDistants {
protected:
  void SetUp() override {
    TEssaiServeursDistants::SetUp();
    CreerServeurs({});
    Verrouillage = ::Creer<TVerrouillageAdminAS>(Gestion, Persistance, nullptr);
    Fenetre = TPossede<TFormePrincipaleAdminServeur>(new TFormePrincipaleAdminServeur(nullptr));
    Fenetre->ConfigurerServices(Differe, IRef<IVerrouillageAdministrationAuthentification>(Verrouillage), Gestion,
                                IRef<IGestionSkin>(::Creer<TGestionSkin>()), Information);
    Fenetre->ConfigurerPersonnalisation(false, TypePersonnalisationAffichage{});
    Fenetre->Show();
    ExecuterTraitements();
    Entite = TPossede<TEntiteEssai>(::Creer<TEntiteEssai>(Differe, Information));
    Pages = new TCollectionAffichage(nullptr);
    Entite->EnregistrerObjet(Pages, false, false, true);
  }
  void TearDown() override {
    Fenetre = {};
    Entite = {};
    Verrouillage = nullptr;
    TEssaiServeursDistants::TearDown();
  }

  // A tab of the entry; with AEchecs ≥ 0, a page whose first AEchecs builds fail.
  TOngletAS* AjouterOnglet(TCollectionAffichage* ACollection, const String& AId, const String& ALibelle,
                           Integer AEchecs = 0) {
    auto* const Onglet = ::Creer<TOngletAS>(ACollection, AId, Entite.Get());
    Onglet->SetLibelle(ALibelle);
    if (AEchecs >= 0) {
      auto* const Instanciateur = ::Creer<TInstanciateurPageEssai>(Entite.Get(), ALibelle, AEchecs);
      Instanciateurs[AId] = Instanciateur;
      Onglet->SetInstanciateur(IRef<IInstanciateurFrameAS>(Instanciateur));
    }
    return Onglet;
  }
  void Selectionner() {
    Fenetre->SelectionnerEntite(Fenetre->GetEntiteCourante(), Entite.Get(), false);
    ExecuterTraitements();
  }
  TGraphicTab* Onglet(const String& AId) const {
    return Fenetre->GetControleOnglets()->GetOngletDeObjet(Pages->GetItemFromID(AId));
  }
  void Cliquer(const String& AId) {
    CliquerEn(Onglet(AId), QPoint(30, 5));
    ExecuterTraitements();
  }
  // The caption of the page shown; empty without page.
  String PageMontree() const {
    const auto* const Page = dynamic_cast<const TPanel*>(Fenetre->GetFramePage());
    return Page ? Page->GetCaption() : String();
  }
  String Courant() const {
    const TObjetAffichage* const Objet = Pages->GetObjetAffichageCourant();
    return Objet ? Objet->GetIdentifiant() : String();
  }

  IRef<TVerrouillageAdminAS> Verrouillage;
  TPossede<TFormePrincipaleAdminServeur> Fenetre;
  TPossede<TEntiteEssai> Entite;
  TCollectionAffichage* Pages = nullptr;
  std::map<String, TInstanciateurPageEssai*> Instanciateurs;
};

}  // namespace

TEST_F(PagesConsoleEssai, LaPageSuitLOngletEtLeClicSurLOngletCourantLaReconstruit) {
  AjouterOnglet(Pages, u"UN"_s, u"Première"_s);
  AjouterOnglet(Pages, u"DEUX"_s, u"Deuxième"_s);
  Fenetre->SelectionnerEntite(Fenetre->GetEntiteCourante(), Entite.Get(), false);
  // The page is built by the queued treatment, not during the selection; the bar chooses the last tab.
  EXPECT_EQ(Fenetre->GetFramePage(), nullptr);
  ExecuterTraitements();
  EXPECT_EQ(PageMontree(), u"Deuxième"_s);
  Cliquer(u"UN"_s);
  ASSERT_EQ(PageMontree(), u"Première"_s);
  const QPointer<TControl> Premiere = Fenetre->GetFramePage();
  EXPECT_EQ(Premiere->GetParent(), Fenetre->GetPanneauPage());
  EXPECT_TRUE(Premiere->GetName().isEmpty());
  EXPECT_GE(Fenetre->GetPanneauPage()->Width(), 600);
  EXPECT_GE(Fenetre->GetPanneauPage()->Height(), 500);

  Cliquer(u"DEUX"_s);
  EXPECT_EQ(PageMontree(), u"Deuxième"_s);
  EXPECT_FALSE(Premiere);
  const QPointer<TControl> Deuxieme = Fenetre->GetFramePage();
  Cliquer(u"DEUX"_s);
  EXPECT_EQ(PageMontree(), u"Deuxième"_s);
  EXPECT_FALSE(Deuxieme);
  EXPECT_EQ(Instanciateurs[u"DEUX"_s]->Constructions, 3);
  EXPECT_EQ(Entite->Logins, 3);

  Fenetre->SelectionnerEntite(Entite.Get(), nullptr, false);
  EXPECT_EQ(Fenetre->GetFramePage(), nullptr);
  EXPECT_EQ(Fenetre->GetControleOnglets()->GetCollection(), nullptr);
}

TEST_F(PagesConsoleEssai, UnePageQuiEchoueLaisseLaZoneVideEtLeChangementSuivantReessaie) {
  AjouterOnglet(Pages, u"UN"_s, u"Première"_s, 1);
  Selectionner();
  EXPECT_EQ(Fenetre->GetFramePage(), nullptr);
  EXPECT_TRUE(Fenetre->GetPanneauPage()->GetVisible());
  EXPECT_TRUE(Fenetre->GetPanneauPage()->GetCaption().isEmpty());
  Cliquer(u"UN"_s);
  EXPECT_EQ(PageMontree(), u"Première"_s);
}

// Without page of its own, or while the entry is locked, the area shows the display's caption.
TEST_F(PagesConsoleEssai, SansPageOuEntreeVerrouilleeLeLibelleSeul) {
  AjouterOnglet(Pages, u"UN"_s, u"Première"_s);
  AjouterOnglet(Pages, u"VIDE"_s, u"Sans page"_s, -1);
  Selectionner();
  EXPECT_EQ(Fenetre->GetFramePage(), nullptr);
  EXPECT_EQ(Fenetre->GetPanneauPage()->GetCaption(), u"Sans page"_s);
  Entite->SetVerrouille(true);
  Cliquer(u"UN"_s);
  EXPECT_EQ(Fenetre->GetFramePage(), nullptr);
  EXPECT_EQ(Fenetre->GetPanneauPage()->GetCaption(), u"Première"_s);
  EXPECT_EQ(Instanciateurs[u"UN"_s]->Constructions, 0);
}

TEST_F(PagesConsoleEssai, UnLoginRefuseGardeLaPageCourante) {
  AjouterOnglet(Pages, u"UN"_s, u"Première"_s);
  AjouterOnglet(Pages, u"DEUX"_s, u"Deuxième"_s);
  Selectionner();
  Entite->Login = false;
  Cliquer(u"UN"_s);
  EXPECT_EQ(Courant(), u"DEUX"_s);
  EXPECT_EQ(PageMontree(), u"Deuxième"_s);
  EXPECT_EQ(Instanciateurs[u"UN"_s]->Constructions, 0);
}

// A tab whose sub-collection has visible sub-pages shows the current sub-page, not its own.
TEST_F(PagesConsoleEssai, UnOngletAvecSousPagesMontreLaSousPageCourante) {
  TOngletAS* const Parent = AjouterOnglet(Pages, u"UN"_s, u"Première"_s);
  AjouterOnglet(Parent->SousCollection(), u"SOUS"_s, u"Sous-page"_s);
  Parent->SousCollection()->SetObjetAffichageCourant(Parent->SousCollection()->Items(0));
  Selectionner();
  EXPECT_EQ(PageMontree(), u"Sous-page"_s);
  EXPECT_EQ(Instanciateurs[u"UN"_s]->Constructions, 0);
}

// An entry chosen before it is reached, its current page already set, shows the status page; once reached, that
// page is built.
TEST_F(PagesConsoleEssai, UneEntreeChoisieHorsDAtteinteMontreSaPageUneFoisAtteinte) {
  AjouterOnglet(Pages, u"UN"_s, u"Première"_s);
  Pages->SetObjetAffichageCourant(Pages->Items(0));
  Entite->Accessible = false;
  Selectionner();
  EXPECT_EQ(Fenetre->GetFramePage(), nullptr);
  EXPECT_TRUE(Fenetre->GetVisionneuseEtat()->GetVisible());
  Entite->Accessible = true;
  Fenetre->ActualiserEtatEntite(Entite.Get());
  ExecuterTraitements();
  EXPECT_EQ(PageMontree(), u"Première"_s);
  EXPECT_FALSE(Fenetre->GetVisionneuseEtat()->GetVisible());
}

// Out of reach, the bar is disabled and the status page replaces the page; back in reach, the page is built
// again. A lock frees the page; the unlock builds it again.
TEST_F(PagesConsoleEssai, HorsDAtteinteOuVerrouillageLaPageSEnVaPuisRevient) {
  AjouterOnglet(Pages, u"UN"_s, u"Première"_s);
  Selectionner();
  ASSERT_EQ(PageMontree(), u"Première"_s);
  Entite->Accessible = false;
  Fenetre->ActualiserEtatEntite(Entite.Get());
  EXPECT_FALSE(Fenetre->GetControleOnglets()->GetEnabled());
  EXPECT_EQ(Fenetre->GetFramePage(), nullptr);
  EXPECT_TRUE(Fenetre->GetVisionneuseEtat()->GetVisible());
  Entite->Accessible = true;
  Fenetre->ActualiserEtatEntite(Entite.Get());
  ExecuterTraitements();
  EXPECT_EQ(PageMontree(), u"Première"_s);
  EXPECT_FALSE(Fenetre->GetVisionneuseEtat()->GetVisible());

  const QPointer<TControl> Deverrouillee = Fenetre->GetFramePage();
  Verrouillage->SetEntiteActive(Entite.Get());
  Verrouillage->VerrouillerEntite(Entite.Get(), true);
  EXPECT_FALSE(Deverrouillee);
  EXPECT_EQ(Fenetre->GetFramePage(), nullptr);
  Verrouillage->VerrouillerEntite(Entite.Get(), false);
  ExecuterTraitements();
  EXPECT_EQ(PageMontree(), u"Première"_s);
}

// Caption after a tenth past the icon; no icon, the caption starts at the left edge. An icon that cannot be
// loaded gives the loader's replacement picture.
TEST_F(PagesConsoleEssai, LeLibelleDeLOngletSuitSonIcone) {
  TOngletAS* const Avec = AjouterOnglet(Pages, u"UN"_s, u"Première"_s);
  AjouterOnglet(Pages, u"DEUX"_s, u"Deuxième"_s);
  Avec->AffecterImage(u"ImageInexistanteDesEssais"_s);
  ASSERT_NE(Avec->GetImageNormale(), nullptr);
  ASSERT_NE(Avec->GetImageInactive(), nullptr);
  ASSERT_NE(Avec->GetImageActive(), nullptr);
  Selectionner();
  auto* const OngletAvec = dynamic_cast<TGraphicOngletAS*>(Onglet(u"UN"_s));
  auto* const OngletSans = dynamic_cast<TGraphicOngletAS*>(Onglet(u"DEUX"_s));
  ASSERT_TRUE(OngletAvec && OngletSans);
  const Integer LargeurIcone = Avec->GetImageNormale()->Width();
  EXPECT_GT(LargeurIcone, 0);
  EXPECT_EQ(OngletAvec->GetRectLibelleOnglet().Left, Integer(std::trunc(LargeurIcone * 1.1)));
  EXPECT_EQ(OngletSans->GetRectLibelleOnglet().Left, 0);
  OngletAvec->Repaint();
  Avec->AffecterImage({});
  EXPECT_EQ(Avec->GetImageNormale(), nullptr);
  EXPECT_EQ(OngletAvec->GetRectLibelleOnglet().Left, 0);
}
