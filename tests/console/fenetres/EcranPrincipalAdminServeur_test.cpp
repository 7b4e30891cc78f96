// The look of the console's main window over a real set of remote servers out of reach: the band with the
// main menu's buttons and the lock button, the flag of the distribution country, the product's picture, the
// frames around the page area, the hint of the status page and the label editing hidden by the product.

#include "console/fenetres/FormePrincipaleAdminServeur.h"

#include "console/apropos/FicheAProposDe.h"
#include "console/barre/BarreServeursAdministrables.h"
#include "gui/authentification/VerrouillageAdminAS.h"
#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "fenetres/fenetres/TuningEcranPrincipaux2022.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "graphisme/fondation/GestionSkin.h"
#include "html/ZvHtmlNoeud.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "support/ServeursDistantsEssai.h"
#include "vcl/menus/Menus.h"

#include <QMenuBar>

namespace {

class EcranPrincipalAdminServeurEssai : public TEssaiServeursDistants {
protected:
  void TearDown() override {
    Fenetre = {};
    TEssaiServeursDistants::TearDown();
  }

  void CreerFenetre(const TypePersonnalisationAffichage& APersonnalisation) {
    Fenetre = TPossede<TFormePrincipaleAdminServeur>(new TFormePrincipaleAdminServeur(nullptr));
    Fenetre->ConfigurerServices(
        Differe,
        IRef<IVerrouillageAdministrationAuthentification>(::Creer<TVerrouillageAdminAS>(Gestion, Persistance, nullptr)),
        Gestion, IRef<IGestionSkin>(::Creer<TGestionSkin>()), Information);
    Fenetre->ConfigurerPersonnalisation(false, APersonnalisation);
    Fenetre->Show();
    ExecuterTraitements();
  }
  static TypePersonnalisationAffichage PersonnalisationKiv() {
    TypePersonnalisationAffichage Personnalisation;
    Personnalisation.NomImageProduit = u"IconeLogoKiv"_s;
    Personnalisation.NomImageVerrouillage = u"back_Kiv"_s;
    Personnalisation.JeuxCouleursAffichage = JeuCouleursIdentiteKiv();
    return Personnalisation;
  }

  TPossede<TFormePrincipaleAdminServeur> Fenetre;
};

}  // namespace

// The menu is the band's tool bar, not a menu bar; the band, its title panel and the lock button take the neutral
// set's darkest colour.
TEST_F(EcranPrincipalAdminServeurEssai, LeMenuEtLeVerrouDansLaBande) {
  CreerServeurs({u"Alpha"_s});
  CreerFenetre(PersonnalisationKiv());
  EXPECT_EQ(Fenetre->findChild<QMenuBar*>(), nullptr);
  TZvToolBar* const Barre = Fenetre->GetBarreOutils();
  QStringList Boutons;
  for (Integer I = 0; I < Barre->ButtonCount(); ++I)
    if (Barre->Buttons(I)->GetVisible()) Boutons << Barre->Buttons(I)->GetCaption();
  EXPECT_EQ(Boutons, QStringList({u"Fichier"_s, u"Configuration"_s}));
  EXPECT_EQ(Barre->GetMenu(), Fenetre->GetMenu());
  TBorderPanel* const Bande = Fenetre->GetPanneauBordure();
  EXPECT_EQ(Barre->GetParent(), Bande);
  EXPECT_EQ(Fenetre->GetPanelBoutons()->GetParent(), Bande);
  EXPECT_EQ(Fenetre->GetBoutonVerrou()->GetParent(), Fenetre->GetPanelBoutons());
  EXPECT_EQ(Bande->Top(), 0);
  EXPECT_EQ(Bande->Width(), Fenetre->ClientWidth());
  const TColor Sombre = JeuCouleursNeutre().Sombre;
  EXPECT_EQ(Bande->GetColor(), Sombre);
  EXPECT_EQ(Fenetre->GetPanelBoutons()->GetColor(), Sombre);
  EXPECT_EQ(Fenetre->GetBoutonVerrou()->GetFaceColor(), Sombre);
  EXPECT_EQ(Barre->FCouleurFond, Sombre);
  // Between the menu's buttons and the title panel, the band itself.
  const QImage Image = Bande->grab().toImage();
  EXPECT_EQ(Image.pixelColor(Barre->Width() + 10, Bande->Height() / 2), CouleurVersQColor(Sombre));
}

// Hovering "Voir la dernière erreur" of a connection error page shows the server's last connection error, or says
// there is none; the block's title, the server's identifier, never shows. The relays show no such page: the block
// is given to the status viewer as a kind of server with that page shows it.
TEST_F(EcranPrincipalAdminServeurEssai, LaBulleDeLaPageDEtatMontreLaDerniereErreur) {
  CreerServeurs({u"Alpha"_s});
  CreerFenetre(PersonnalisationKiv());
  TGestionServeurAdministreSignale* const Alpha = Serveur(u"Alpha"_s);
  TZvHTMLViewer* const Visionneuse = Fenetre->GetVisionneuseEtat();
  ASSERT_TRUE(Visionneuse->GetVisible());
  Visionneuse->AffecterHTML(u"<div>Veuillez vérifier :</div><div style=\"color: red;\" id=\"%1\" title=\"%2\">"
                            "Voir la dernière erreur</div>"_s.arg(QString::fromUtf16(IdBlocErreurConnexion),
                                                                  Alpha->GetIdentifiantUnique().toLower()));
  Visionneuse->grab();
  const THtmlContent* Bloc = nullptr;
  for (const THtmlContent* const Noeud : Visionneuse->Document().Noeuds())
    if (Noeud->FId == QString::fromUtf16(IdBlocErreurConnexion)) Bloc = Noeud;
  ASSERT_NE(Bloc, nullptr);
  const TRect Zone = Bloc->ZoneRect();
  const QPoint Centre((Zone.Left + Zone.Right) / 2, (Zone.Top + Zone.Bottom) / 2);
  for (const String& Erreur : {String(), u"Connexion refusée par 127.0.0.1:1"_s}) {
    Alpha->SurErreur(Erreur);
    EXPECT_EQ(Visionneuse->BulleEn(Centre.x(), Centre.y()),
              Erreur.isEmpty() ? u"Aucun message n'est actuellement disponible"_s : Erreur);
  }
  // Elsewhere on the page, the viewer's own hint.
  EXPECT_EQ(Visionneuse->BulleEn(Centre.x(), Zone.Top - 2), String());
}

// The flag shows for a product distributed outside France only.
TEST_F(EcranPrincipalAdminServeurEssai, LeDrapeauDuPaysDeDistribution) {
  CreerServeurs({u"Alpha"_s});
  for (const TypePaysDistribution Pays : {TypePaysDistribution::FRANCE, TypePaysDistribution::ITALIE}) {
    Information = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(),
        TypePlateforme::win64, Pays, TypeOrigineEnvironnementDeploiement::OED_Aucune);
    CreerFenetre(PersonnalisationKiv());
    const bool Etranger = Pays != TypePaysDistribution::FRANCE;
    EXPECT_EQ(Fenetre->GetImageDrapeau()->GetVisible(), Etranger);
    EXPECT_EQ(Fenetre->GetImageDrapeau()->GetImage() != nullptr, Etranger);
    EXPECT_EQ(Fenetre->GetImageDrapeau()->GetParent(), Fenetre->GetPanelBoutons());
    Fenetre = {};
  }
}

// The product's picture under the tabs, as high as the picture; the page area framed three times in the dark
// colour of the product's set.
TEST_F(EcranPrincipalAdminServeurEssai, ImageDuProduitEtCadresDeLaZoneDesPages) {
  CreerServeurs({u"Alpha"_s});
  CreerFenetre(PersonnalisationKiv());
  TImageAPropos* const Produit = Fenetre->GetImageProduit();
  ASSERT_NE(Produit->GetImage(), nullptr);
  EXPECT_EQ(Produit->Height(), Produit->GetImage()->Height());
  EXPECT_EQ(Produit->GetImage()->Width(), 64);
  auto* const Pilotage = dynamic_cast<TWinControl*>(Fenetre->GetPanneauPage()->GetParent()->GetParent());
  ASSERT_NE(Pilotage, nullptr);
  const QImage Image = Pilotage->grab().toImage();
  const QColor Fonce = CouleurVersQColor(JeuCouleursIdentiteKiv().Fonce);
  const int Gauche = LargeurBarreNavigation;
  const int Milieu = Image.height() / 2;
  for (int Retrait = 0; Retrait < 3; ++Retrait) {
    EXPECT_EQ(Image.pixelColor(Gauche + Retrait, Milieu), Fonce) << Retrait;
    EXPECT_EQ(Image.pixelColor(Image.width() - 1 - Retrait, Milieu), Fonce) << Retrait;
    EXPECT_EQ(Image.pixelColor(Gauche + 40, Image.height() - 1 - Retrait), Fonce) << Retrait;
  }
  EXPECT_NE(Image.pixelColor(Gauche + 3, Milieu), Fonce);
}

// A product that hides the label editing: the servers' menus in the bar do not offer it.
TEST_F(EcranPrincipalAdminServeurEssai, LaModificationDesLibellesOcculteeParLeProduit) {
  CreerServeurs({u"Alpha"_s, u"beta"_s});
  for (const bool Occulter : {false, true}) {
    TypePersonnalisationAffichage Personnalisation = PersonnalisationKiv();
    Personnalisation.OcculterModificationLibelles = Occulter;
    CreerFenetre(Personnalisation);
    TControleServeurAdministrable* const Controle =
        Fenetre->GetBarreServeurs()->GetControle(Serveur(u"beta"_s)->GetIdentifiantUnique());
    ASSERT_NE(Controle, nullptr);
    const TMenuItem* const Items = Controle->MenuContextuel().Items();
    ASSERT_EQ(Items->Items(0)->GetCaption(), u"Modifier les libellés ..."_s);
    EXPECT_EQ(Items->Items(0)->GetVisible(), !Occulter);
    EXPECT_TRUE(Items->Items(1)->GetVisible());
    Fenetre = {};
  }
}
