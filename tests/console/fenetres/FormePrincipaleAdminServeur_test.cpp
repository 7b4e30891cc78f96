// The console's main window over a real set of remote servers out of reach: the bar's visibility and the
// window's width, the status page of a server out of reach, the installation message or that of a damaged
// list of the local servers, the bar's refreshes;
// over local servers, the shield of the commands that need the administrator.

#include "console/fenetres/FormePrincipaleAdminServeur.h"

#include "console/barre/BarreServeursAdministrables.h"
#include "console/fenetres/FicheSaisieConnexionClient.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "gui/authentification/VerrouillageAdminAS.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "graphisme/fondation/GestionSkin.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"
#include "support/BouclierEssai.h"
#include "support/Leve.h"
#include "support/MenusEssai.h"
#include "support/ModaleEssai.h"
#include "support/ServeursDistantsEssai.h"
#include "vcl/controles/ExtCtrls.h"

#include <QPointer>

namespace {

// A banner of 90 pixels captioned by the entity's identifier; the entity adds "Arrêter <identifier>" to "Fichier",
// marked as needing the administrator with AElevation.
class TInstanciateurBandeauEssai final : public TImplemente<TObjetInterfacable, IInstanciateurFrameAdminServeur> {
  // Stands in for the real banner factory so that the tests can recognise whose banner and menu
  // are showing: both carry the entity's identifier in their captions.
  NORVIK_CLASSE(TInstanciateurBandeauEssai, TObjetInterfacable);

  explicit TInstanciateurBandeauEssai(bool AElevation = false) : TImplemente(true), FElevation(AElevation) {}

  // Returns the banner and, through AMenus, the command to merge into the window's menu. AEntite
  // is dereferenced, so it must not be null.
  TControl* CreerFrameBandeau(TComponent* AOwner, TMainMenu*, TEntiteAdministrable* AEntite, TZvSkinData*, TColor,
                              const String&, TGestionMenuConfigurationAdminServeur*,
                              std::vector<TypeInfosMenus>& AMenus, IRef<IFournisseurActionsAssistance>&) override {
    auto* const Frame = new TPanel(AOwner);
    Frame->SetCaption(AEntite->GetIdentifiantUnique());
    Frame->SetHeight(90);
    // The action belongs to the banner, so that it goes with it and no command of a previous
    // server outlives its banner.
    auto* const Arreter = new TAction(Frame);
    Arreter->SetCaption(u"Arrêter "_s + AEntite->GetIdentifiantUnique());
    Arreter->SetGroupIndex(40);
    // An empty handler is enough: the tests look at the menu entry and never run the command.
    Arreter->OnExecute = [](TObject*) {};
    TypeOptionsFabricationMenus Options;
    // Set only by the shield test, through the constructor's argument; the other banners offer an
    // unmarked command.
    if (FElevation) Options.Include(TypeOptionFabricationMenus::OFM_Elevation);
    // Each list holds one element because there is one command. The assignment replaces whatever
    // AMenus held.
    AMenus = {CreerInfosMenus({u"Fichier"_s}, {false}, {0}, {Arreter}, {Options})};
    return Frame;
  }

private:
  const bool FElevation;
};

// Makes the window over servers prepared by the base class. Tests use Creer for remote servers, or
// prepare the set themselves and then call CreerFenetre.
class FormePrincipaleAdminServeurEssai : public TEssaiServeursDistants {
protected:
  // The window goes first because it was given the lock service and the base class's services; the
  // lock service follows, and the base class dismantles the rest last.
  void TearDown() override {
    Fenetre = {};
    Verrouillage = nullptr;
    TEssaiServeursDistants::TearDown();
  }

  // This name hides the free function Creer inside the fixture and its tests, which is why they
  // write ::Creer to make an object.
  void Creer(const QStringList& ANoms, const IRef<IInstanciateurFrameAdminServeur>& AInstanciateur = nullptr) {
    CreerServeurs(ANoms);
    CreerFenetre(AInstanciateur);
  }
  // The window over the set made.
  void CreerFenetre(const IRef<IInstanciateurFrameAdminServeur>& AInstanciateur = nullptr) {
    // Both members are replaced at each call, so a test may make several windows over the same
    // set, provided that it releases the previous one first.
    Verrouillage = ::Creer<TVerrouillageAdminAS>(Gestion, Persistance, nullptr);
    Fenetre = TPossede<TFormePrincipaleAdminServeur>(new TFormePrincipaleAdminServeur(nullptr));
    Fenetre->ConfigurerServices(Differe, IRef<IVerrouillageAdministrationAuthentification>(Verrouillage), Gestion,
                                IRef<IGestionSkin>(::Creer<TGestionSkin>()), Information);
    TypePersonnalisationAffichage Personnalisation;
    Personnalisation.JeuxCouleursAffichage = JeuCouleursIdentiteKiv();
    Fenetre->ConfigurerPersonnalisation(false, Personnalisation, AInstanciateur);
    Fenetre->Show();
  }

  IRef<TVerrouillageAdminAS> Verrouillage;
  TPossede<TFormePrincipaleAdminServeur> Fenetre;
};

}  // namespace

TEST_F(FormePrincipaleAdminServeurEssai, LaBarreSeCacheAuRetraitDuDeuxiemeServeurEtLaFenetreRetrecit) {
  Creer({u"Alpha"_s, u"beta"_s});
  EXPECT_TRUE(Fenetre->EstBarreVisible());
  // With two servers the window is wider by exactly the bar; when one server is left, the same
  // amount is taken off again.
  EXPECT_EQ(Fenetre->Width(), LargeurFormePrincipale + LargeurBarreServeurs);
  Gestion->SupprimerServeur(Serveur(u"beta"_s), false);
  // The bar and the width are read only after the deferred treatments have run, since the bar's
  // refreshes go through them.
  ExecuterTraitements();
  EXPECT_FALSE(Fenetre->EstBarreVisible());
  EXPECT_EQ(Fenetre->Width(), LargeurFormePrincipale);
  EXPECT_EQ(Fenetre->GetEntiteCourante(), Serveur(u"Alpha"_s));
}

TEST_F(FormePrincipaleAdminServeurEssai, UnServeurHorsDAtteinteMontreSaPageDEtat) {
  Creer({u"Alpha"_s});
  EXPECT_FALSE(Fenetre->EstBarreVisible());
  ASSERT_EQ(Fenetre->GetEntiteCourante(), Serveur(u"Alpha"_s));
  EXPECT_TRUE(Fenetre->GetVisionneuseEtat()->GetVisible());
  EXPECT_FALSE(Fenetre->GetBoutonVerrou()->GetVisible());
  EXPECT_EQ(Fenetre->GetCaption(), Serveur(u"Alpha"_s)->GetLibelleBarre());
  // The same call brings up the error label when there is no server; with one server, even out of
  // reach, it must stay hidden.
  Fenetre->Actualiser();
  EXPECT_FALSE(Fenetre->GetLabelErreur()->GetVisible());
}

TEST_F(FormePrincipaleAdminServeurEssai, SansServeurLeMessageDInstallation) {
  Creer({});
  EXPECT_EQ(Fenetre->GetEntiteCourante(), nullptr);
  EXPECT_FALSE(Fenetre->GetLabelErreur()->GetVisible());
  // The message does not come with the window: the label is still hidden after Show, and this
  // refresh makes it appear.
  Fenetre->Actualiser();
  EXPECT_TRUE(Fenetre->GetLabelErreur()->GetVisible());
  EXPECT_TRUE(Fenetre->GetLabelErreur()->GetCaption().startsWith(u"Un problème est survenu lors de l'installation."_s));
}

// A damaged list of the local servers: the message names the file and its copy set aside.
TEST_F(FormePrincipaleAdminServeurEssai, ListeLocaleEndommageeNommeeAvecSaCopie) {
  CreerServeursLocaux({});
  const String Liste = Gestion->GetListeLocale()->NomFichier();
  QFile Fichier(Liste);
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
  // The tags are well formed, but the byte 0xFF never occurs in UTF-8, the encoding of an XML
  // document that declares none, so the list cannot be read.
  Fichier.write("<?xml version=\"1.0\"?><ROOT><SERVEURS><SERVEUR>\xff</SERVEUR></SERVEURS></ROOT>");
  // Closing writes the buffered bytes out, so that the reload below finds the damaged content on
  // disk.
  Fichier.close();
  // The damage is met before the window exists; the window must still be able to tell of it
  // afterwards.
  Gestion->ChargerServeursLocaux(false);
  CreerFenetre();
  Fenetre->Actualiser();
  EXPECT_TRUE(Fenetre->GetLabelErreur()->GetVisible());
  EXPECT_EQ(Fenetre->GetLabelErreur()->GetCaption(), u"La liste des serveurs locaux « "_s + Liste +
                                                         u" » était endommagée : elle a été mise de côté sous « "_s +
                                                         NomCopieCorrompue(Liste) + u" »."_s);
}

TEST_F(FormePrincipaleAdminServeurEssai, UneActualisationDeLaBarreEnAttenteParServeur) {
  Creer({u"Alpha"_s, u"beta"_s});
  // Runs what the window's creation left waiting, so that the treatments looked for below come
  // from this test's own requests.
  ExecuterTraitements();
  const String Alpha = Serveur(u"Alpha"_s)->GetIdentifiantUnique();
  const String Beta = Serveur(u"beta"_s)->GetIdentifiantUnique();
  Fenetre->Actualiser(Alpha.toLower());
  Fenetre->Actualiser(Alpha);
  Fenetre->Actualiser(Beta);
  EXPECT_TRUE(Differe->ContientTraitement(IdTraitementDiffActualisationBarre + Alpha));
  EXPECT_TRUE(Differe->ContientTraitement(IdTraitementDiffActualisationBarre + Beta));
  // The label changes while the refresh is waiting, and the bar must show the new one once it has
  // run. Beta, taken before the change, still finds the control: the identifier does not follow
  // the label.
  Serveur(u"beta"_s)->ChangerLibelles(u"gamma"_s, u"d"_s);
  ExecuterTraitements();
  EXPECT_EQ(Fenetre->GetBarreServeurs()->GetControle(Beta)->GetLibelle(), u"gamma"_s);
  EXPECT_FALSE(Differe->ContientTraitement(IdTraitementDiffActualisationBarre + Alpha));
}

TEST_F(FormePrincipaleAdminServeurEssai, LaDemandeDeBasculeChoisitLeServeur) {
  Creer({u"Alpha"_s, u"beta"_s});
  Fenetre->BasculerVers(Serveur(u"beta"_s)->GetIdentifiantUnique());
  // The request is only queued: Alpha stays current until the deferred treatments run.
  EXPECT_EQ(Fenetre->GetEntiteCourante(), Serveur(u"Alpha"_s));
  ExecuterTraitements();
  EXPECT_EQ(Fenetre->GetEntiteCourante(), Serveur(u"beta"_s));
  EXPECT_TRUE(Fenetre->GetBarreServeurs()->GetControle(Serveur(u"beta"_s)->GetIdentifiantUnique())->GetSelectionne());
}

// Each server gets its own banner and menu item; the previous server's go when another is selected.
TEST_F(FormePrincipaleAdminServeurEssai, LeBandeauEtLesMenusSuiventLEntite) {
  Creer({u"Alpha"_s, u"beta"_s}, IRef<IInstanciateurFrameAdminServeur>(::Creer<TInstanciateurBandeauEssai>()));
  ASSERT_EQ(Fenetre->GetEntiteCourante(), Serveur(u"Alpha"_s));
  const String Alpha = Serveur(u"Alpha"_s)->GetIdentifiantUnique();
  const String Beta = Serveur(u"beta"_s)->GetIdentifiantUnique();
  // A QPointer becomes null when its object is destroyed, so the check after the switch proves
  // that the old banner was freed and not merely hidden.
  const QPointer<TControl> Premier = Fenetre->GetFrameBandeau();
  ASSERT_TRUE(Premier);
  // Casting to a reference throws if the banner is of another class, where a pointer cast would
  // give null.
  EXPECT_EQ(dynamic_cast<TPanel&>(*Premier).GetCaption(), Alpha);
  // The banner's container takes the height of 90 that the factory gave it.
  EXPECT_EQ(Premier->GetParent()->Height(), 90);
  // Reads the first menu afresh at each call and keeps the visible entries only, so one helper
  // serves before and after each switch.
  const auto Fichier = [&] {
    QStringList Libelles;
    const TMenuItem* const Menu = Fenetre->GetMenu()->Items()->Items(0);
    for (Integer I = 0; I < Menu->Count(); ++I)
      if (Menu->Items(I)->GetVisible()) Libelles << Menu->Items(I)->GetCaption();
    return Libelles;
  };
  EXPECT_EQ(Fichier(), QStringList({u"Arrêter "_s + Alpha, u"-"_s, u"Quitter"_s}));

  // Unlike BasculerVers, this selection takes effect at once, with no deferred treatment to run.
  Fenetre->SelectionnerEntite(Serveur(u"Alpha"_s), Serveur(u"beta"_s), false);
  EXPECT_FALSE(Premier);
  ASSERT_TRUE(Fenetre->GetFrameBandeau());
  EXPECT_EQ(dynamic_cast<TPanel&>(*Fenetre->GetFrameBandeau()).GetCaption(), Beta);
  EXPECT_EQ(Fichier(), QStringList({u"Arrêter "_s + Beta, u"-"_s, u"Quitter"_s}));
  // Selecting no entity removes the banner and its command, while the window's own entries stay.
  Fenetre->SelectionnerEntite(Serveur(u"beta"_s), nullptr, false);
  EXPECT_EQ(Fenetre->GetFrameBandeau(), nullptr);
  EXPECT_EQ(Fichier(), QStringList({u"-"_s, u"Quitter"_s}));
}

// A user who is not an administrator sees the shield beside "Ajouter un serveur ..." and beside the entity's
// commands marked for it, and beside nothing else; an administrator sees none.
TEST_F(FormePrincipaleAdminServeurEssai, LeBouclierDesCommandesSelonLUtilisateur) {
  CreerServeursLocaux({u"RelaisA"_s});
  for (const bool Administrateur : {false, true}) {
    // Made before the window, so that the simulated rights hold while its menu is built, and kept
    // until the end of the pass.
    const TAdministrateurSimule Simulation(Administrateur);
    CreerFenetre(IRef<IInstanciateurFrameAdminServeur>(::Creer<TInstanciateurBandeauEssai>(true)));
    ASSERT_EQ(Fenetre->GetEntiteCourante(), Serveur(u"RelaisA"_s));
    // The shield is image 0 of the menu's list for an ordinary user; an administrator gets rank -1
    // and no image list.
    EXPECT_EQ(Fenetre->GetRangImageElevation(), Administrateur ? -1 : 0);
    EXPECT_EQ(Fenetre->GetMenu()->GetImages() != nullptr, !Administrateur);
    TMenuItem& Fichier = *Fenetre->GetMenu()->Items()->Items(0);
    const std::string Cas = Administrateur ? "administrateur" : "utilisateur";
    EXPECT_EQ(IconeDansMenu(Fichier, u"Ajouter un relais ..."_s), !Administrateur) << Cas;
    EXPECT_EQ(IconeDansMenu(Fichier, u"Arrêter RelaisA"_s), !Administrateur) << Cas;
    EXPECT_EQ(TexteMenu(&Fichier), u"Arrêter RelaisA - Ajouter un relais ... - Quitter"_s) << Cas;
    EXPECT_FALSE(IconeDansMenu(Fichier, u"Quitter"_s)) << Cas;
    // Releases the window while the rights it was built under are still simulated, before the next
    // pass makes another.
    Fenetre = {};
  }
}

// The status page's link opens the connection dialog on the server's entry; a new designation is stored.
TEST_F(FormePrincipaleAdminServeurEssai, LeLienDeLaPageDEtatModifieLeServeur) {
  CreerServeurs({u"Alpha"_s});
  Verrouillage = ::Creer<TVerrouillageAdminAS>(Gestion, Persistance, nullptr);
  Fenetre = TPossede<TFormePrincipaleAdminServeur>(new TFormePrincipaleAdminServeur(nullptr));
  // Written out instead of calling CreerFenetre because this window also needs ListeDistante,
  // which the shared helper does not pass.
  Fenetre->ConfigurerServices(Differe, IRef<IVerrouillageAdministrationAuthentification>(Verrouillage), Gestion,
                              IRef<IGestionSkin>(::Creer<TGestionSkin>()), Information, nullptr, nullptr,
                              ListeDistante);
  Fenetre->ConfigurerPersonnalisation(false, TypePersonnalisationAffichage{});
  Fenetre->Show();
  ExecuterTraitements();
  // The dialog's modal loop is the application's nested wait.
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  // Declared after the loop, so it is destroyed before it: the global extension is withdrawn while
  // the loop it refers to still exists, even if the test ends early.
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  // Must be prepared before the dialog opens, since the call that opens it returns only once the
  // dialog is closed.
  QuandModaleOuverte<TFicheSaisieConnexionClient>([](TFicheSaisieConnexionClient& AFiche) {
    EXPECT_EQ(AFiche.GetEditNomDHote()->GetText(), u"127.0.0.1"_s);
    EXPECT_EQ(AFiche.GetEditPort()->GetText(), u"1"_s);
    AFiche.GetEditDescription()->SetText(u"Gamma"_s);
    AFiche.GetBoutonValider()->Click();
  });
  Fenetre->ModifierServeurADistance(Serveur(u"Alpha"_s)->GetIdentifiantUnique());
  ExecuterTraitements();
  EXPECT_NE(Serveur(u"Gamma"_s), nullptr);
  // An unknown identifier raises an error instead of opening an empty dialog.
  EXPECT_LEVE(Fenetre->ModifierServeurADistance(u"{inconnu}"_s), Exception,
              u"Serveur administre à distance introuvable"_s);
}
