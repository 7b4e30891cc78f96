// The server bar over a real set of servers in the remote-list mode, its servers out of reach (a closed
// loopback port): order, selection and its notifications, scrolling, removal; over local servers, the shield
// of their removal.

#include "console/barre/BarreServeursAdministrables.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/menus/ZvPopupMenu.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"
#include "support/BouclierEssai.h"
#include "support/ServeursDistantsEssai.h"
#include "support/SourisEssai.h"
#include "vcl/formes/Forms.h"
#include "vcl/graphiques/Graphics.h"

#include <QDir>

namespace {

class TAbonneEssai final : public TImplemente<TObjetInterfacable, IAbonneGestionServeursAdministres> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);
  TAbonneEssai() : TImplemente(true) {}

  void SurAjoutServeur(TGestionServeurAdministre*) override {}
  void SurSuppressionServeur(TGestionServeurAdministre*) override {}
  // Writes one line per change, such as "Alpha -> beta (déverrouiller)", the suffix being present
  // only when unlocking is asked for. Comparing whole lines checks the order and the number of
  // notifications as well.
  void SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle,
                                 bool ADeverrouiller) override {
    Journal << Libelle(AAncienne) + u" -> "_s + Libelle(ANouvelle) + (ADeverrouiller ? u" (déverrouiller)"_s : u""_s);
  }
  // A null entity reads "aucun", which happens before the first choice and when the chosen server
  // has been removed.
  static String Libelle(TEntiteAdministrable* AEntite) { return AEntite ? AEntite->GetLibelle() : u"aucun"_s; }

  QStringList Journal;
};

// Answers yes and keeps the questions.
class TDialogueOui final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialogueOui, TObjetInterfacable);
  TDialogueOui() : TImplemente(true) {}

  bool DemanderLoginMotDePasse(String&, String&) override { return false; }
  bool SaisirNouvelUtilisateur(const String&, const String&, TypeOptionsGenerationMotDePasse, Integer,
                               IInformationApplication*, String&, String&, TypeLoginOffusque&,
                               TypeMotDePasseOffusque&) override {
    return false;
  }
  bool SaisirLibelles(String&, String&) override { return false; }
  void AfficherErreur(const String&) override {}
  void AfficherInformation(const String&, const String&) override {}
  // Answering true lets the removal go on; the recorded text lets the test check that the question
  // was put exactly once.
  bool PoserQuestion(const String& AMessage, const String&) override {
    Questions << AMessage;
    return true;
  }

  QStringList Questions;
};

class BarreServeursAdministrablesEssai : public TEssaiServeursDistants {
protected:
  void SetUp() override {
    TEssaiServeursDistants::SetUp();
    Fiche = TPossede<TForm>(new TForm(nullptr));
    Fiche->SetBounds(0, 0, 300, 600);
  }
  // Releasing the form also frees the bar it owns, before the set the bar was initialised with is
  // torn down. The test on Gestion covers a test that ended before making a set.
  void TearDown() override {
    Fiche = {};
    if (Gestion) Gestion->GetInvocateurAbonnes().Desabonner(IRef<IAbonneGestionServeursAdministres>(Abonne));
    TEssaiServeursDistants::TearDown();
  }

  // The set of the remote servers named ANoms, and the bar over it, AHauteur high.
  void Creer(const QStringList& ANoms, Integer AHauteur = 600) {
    CreerServeurs(ANoms);
    // Subscribed before the bar exists, otherwise the first choice, "aucun -> Alpha
    // (déverrouiller)", would be missing from the journal.
    Gestion->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeursAdministres>(Abonne));
    CreerBarre(AHauteur);
  }
  // The bar over the set made.
  void CreerBarre(Integer AHauteur = 600) {
    // The form owns the bar; the member is a plain pointer that must not be used once the form is
    // gone.
    Barre = new TBarreServeursAdministrables(Fiche.Get());
    Barre->SetParent(Fiche.Get());
    Barre->SetBounds(0, 0, 105, AHauteur);
    Fiche->Show();
    Barre->Initialiser(JeuCouleursIdentiteKiv(), clWhite, Gestion, Differe, false, 0);
  }

  // Lists the entries in the bar's sorted order, adding "*" to the chosen one and then " (caché)"
  // to one not visible. Visibility in Qt also depends on the parents, so the form has to be shown
  // for the second mark to mean anything.
  QStringList Libelles() const {
    QStringList Resultat;
    for (const TControleServeurAdministrable* const Controle : Barre->GetControlesTries())
      Resultat << Controle->GetLibelle() + (Controle->GetSelectionne() ? u"*"_s : u""_s) +
                      (Controle->isVisible() ? u""_s : u" (caché)"_s);
    return Resultat;
  }
  // Compares the label exactly, case included, and returns the first match, or null when no entry
  // has it.
  TControleServeurAdministrable* Controle(const String& ALibelle) const {
    for (TControleServeurAdministrable* const Controle : Barre->GetControlesTries())
      if (Controle->GetLibelle() == ALibelle) return Controle;
    return nullptr;
  }

  IRef<TAbonneEssai> Abonne = ::Creer<TAbonneEssai>();
  TPossede<TForm> Fiche;
  TBarreServeursAdministrables* Barre = nullptr;
};

}  // namespace

// The servers are given with "beta" first, so finding "Alpha" first and chosen shows that the
// choice follows the sorted order and not the order of creation.
TEST_F(BarreServeursAdministrablesEssai, EntreesTrieesSansLaCasseEtLaPremiereChoisie) {
  Creer({u"beta"_s, u"Alpha"_s, u"gamma"_s});
  EXPECT_EQ(Libelles(), QStringList({u"Alpha*"_s, u"beta"_s, u"gamma"_s}));
  EXPECT_EQ(Abonne->Journal, QStringList({u"aucun -> Alpha (déverrouiller)"_s}));
  EXPECT_EQ(Controle(u"beta"_s)->GetTexteEtat(), u"Inaccessible"_s);
  EXPECT_TRUE(Controle(u"beta"_s)->PeutSupprimer());
  // Three entries fit in the default height of 600, so no scrolling arrow is needed.
  EXPECT_FALSE(Barre->GetFlecheHaut()->isVisible());
}

TEST_F(BarreServeursAdministrablesEssai, UnClicChoisitUneAutreEntreeEtLeDit) {
  Creer({u"beta"_s, u"Alpha"_s});
  TControleServeurAdministrable* const Beta = Controle(u"beta"_s);
  CliquerEn(Beta, QPoint(Beta->Width() / 2, 5));
  EXPECT_EQ(Libelles(), QStringList({u"Alpha"_s, u"beta*"_s}));
  // A click on the entry already chosen tells no one.
  CliquerEn(Beta, QPoint(Beta->Width() / 2, 5));
  EXPECT_EQ(Abonne->Journal, QStringList({u"aucun -> Alpha (déverrouiller)"_s, u"Alpha -> beta (déverrouiller)"_s}));
  // The set's own change of server selects without telling again.
  Gestion->GetInvocateurAbonnes().Diffuseur()->SurChangementServeurActif(Beta->GetEntite(),
                                                                         Controle(u"Alpha"_s)->GetEntite(), false);
  EXPECT_EQ(Libelles(), QStringList({u"Alpha*"_s, u"beta"_s}));
  // The third line is the one broadcast just above, which reaches the journal directly. A fourth
  // would mean that the bar had answered the notification by sending its own.
  EXPECT_EQ(Abonne->Journal.size(), 3);
}

TEST_F(BarreServeursAdministrablesEssai, LesFlechesDefilentEntreLesBornes) {
  // Six entries do not fit in a height of 330, which brings out both arrows; the list starts at
  // the top, so only the down arrow is enabled.
  Creer({u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s, u"s5"_s, u"s6"_s}, 330);
  ASSERT_TRUE(Barre->GetFlecheHaut()->isVisible());
  ASSERT_TRUE(Barre->GetFlecheBas()->isVisible());
  EXPECT_FALSE(Barre->GetFlecheHaut()->isEnabled());
  EXPECT_TRUE(Barre->GetFlecheBas()->isEnabled());
  EXPECT_FALSE(Libelles().filter(u"(caché)"_s).isEmpty());
  Integer Pas = 0;
  // The limit of six clicks ends the loop even if the arrow never becomes disabled; the check
  // after it then fails instead of the test hanging.
  while (Barre->GetFlecheBas()->isEnabled() && Pas < 6) {
    CliquerEn(Barre->GetFlecheBas(), QPoint(2, 2));
    ++Pas;
  }
  EXPECT_FALSE(Barre->GetFlecheBas()->isEnabled());
  EXPECT_TRUE(Barre->GetFlecheHaut()->isEnabled());
  EXPECT_FALSE(Libelles().last().contains(u"(caché)"_s));
  EXPECT_TRUE(Libelles().first().contains(u"(caché)"_s));
  // As many clicks up as there were down must lead back to the first entry, so a step has the same
  // size both ways.
  for (Integer Retour = 0; Retour < Pas; ++Retour)
    CliquerEn(Barre->GetFlecheHaut(), QPoint(2, 2));
  EXPECT_EQ(Barre->GetPremierVisible(), 0);
  EXPECT_FALSE(Barre->GetFlecheHaut()->isEnabled());
}

TEST_F(BarreServeursAdministrablesEssai, RetirerLEntreeChoisieChoisitLaPremiere) {
  Creer({u"beta"_s, u"Alpha"_s, u"gamma"_s});
  Gestion->SupprimerServeur(Serveur(u"Alpha"_s), false);
  ExecuterTraitements();
  EXPECT_EQ(Libelles(), QStringList({u"beta*"_s, u"gamma"_s}));
  // The former side is "aucun" and not "Alpha": the removed server is no longer handed to
  // subscribers as the previous one.
  EXPECT_EQ(Abonne->Journal.last(), u"aucun -> beta (déverrouiller)"_s);
}

TEST_F(BarreServeursAdministrablesEssai, SupprimerPasseParLaFileDesTraitements) {
  const IRef<TDialogueOui> Dialogue = ::Creer<TDialogueOui>();
  TSingletonDictionnaireExtensions::AjouterExtensions({IDialoguesServeur::IID},
                                                      IRef<IInterface>(Dialogue->CommeInterface()));
  // Withdraws the dialogue at the end of the scope, even if the test stops early, so that the
  // shared dictionary does not pass it on to later tests.
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID); });
  Creer({u"beta"_s, u"Alpha"_s});
  Barre->DemanderSuppression(Controle(u"beta"_s)->GetGestionServeur());
  // The request alone removes nothing: both servers are still in the set until the queue runs.
  EXPECT_EQ(Gestion->GetServeurs().size(), 2u);
  ExecuterTraitements();
  EXPECT_EQ(Dialogue->Questions,
            QStringList({u"Confirmez-vous la suppression de l'administration à distance de ce serveur ?"_s}));
  EXPECT_EQ(Libelles(), QStringList({u"Alpha*"_s}));
}

// Out of reach, a remote server's labels cannot be edited; it can be removed, without a shield.
TEST_F(BarreServeursAdministrablesEssai, MenuContextuelSelonLAccessibilite) {
  const TAdministrateurSimule Simulation(false);
  Creer({u"beta"_s});
  TZvPopupMenu& Menu = Controle(u"beta"_s)->MenuContextuel();
  // Calls the popup handler by hand, with the menu as sender, so that the items are brought up to
  // date without opening the menu on screen.
  Menu.OnPopup(&Menu);
  ASSERT_EQ(Menu.Items()->Count(), 2);
  EXPECT_EQ(Menu.Items()->Items(0)->GetCaption(), u"Modifier les libellés ..."_s);
  EXPECT_FALSE(Menu.Items()->Items(0)->GetEnabled());
  EXPECT_EQ(Menu.Items()->Items(1)->GetCaption(), u"Supprimer"_s);
  EXPECT_TRUE(Menu.Items()->Items(1)->GetEnabled());
  // The shield images exist because the simulated user is not an administrator; the missing icon
  // below therefore comes from the server, not from a lack of images.
  ASSERT_NE(Barre->GetImagesElevation(), nullptr);
  EXPECT_FALSE(IconeDansMenu(*Menu.Items(), u"Supprimer"_s));
}

// Removing a local server out of reach removes its system service too, when it has one: then, and only then,
// a user who is not an administrator sees the shield beside "Supprimer"; an administrator never does.
TEST_F(BarreServeursAdministrablesEssai, LeBouclierDeSupprimerSelonLeServiceEtLUtilisateur) {
  ASSERT_TRUE(QDir().mkpath(Environnement.Chemin(u"unites"_s)));
  const IRef<IGestionServicesNT> Services(::Creer<TGestionServicesNTDossierUnites>(Environnement.Chemin(u"unites"_s)));
  // Only RelaisB gets a service; RelaisA, a local server as well, is the case without one.
  Services->Creer({u"RelaisB"_s, u"Relais"_s, u"d"_s, CheminExecutableCourant(), {}});
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionServicesNT::IID}, Services);
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionServicesNT::IID); });
  CreerServeursLocaux({u"RelaisA"_s, u"RelaisB"_s});
  for (const bool Administrateur : {false, true}) {
    // Set before the bar is made, since the bar holds shield images only for a user who is not an
    // administrator; this is why each pass builds a new bar.
    const TAdministrateurSimule Simulation(Administrateur);
    CreerBarre();
    EXPECT_EQ(Barre->GetImagesElevation() != nullptr, !Administrateur);
    for (const auto& [Service, Installe] : {std::pair{u"RelaisA"_s, false}, std::pair{u"RelaisB"_s, true}}) {
      TControleServeurAdministrable* const Entree = Controle(Service);
      ASSERT_NE(Entree, nullptr) << Service.toStdString();
      TZvPopupMenu& Menu = Entree->MenuContextuel();
      Menu.OnPopup(&Menu);
      EXPECT_TRUE(Menu.Items()->Items(1)->GetEnabled());
      // Of the four combinations, only RelaisB with an ordinary user expects the shield.
      EXPECT_EQ(IconeDansMenu(*Menu.Items(), u"Supprimer"_s), Installe && !Administrateur)
          << Service.toStdString() << (Administrateur ? " administrateur" : "");
    }
    // The member is emptied before the bar is freed, so it never points to a destroyed bar, and
    // the next pass starts without the old one on the form.
    std::exchange(Barre, nullptr)->Free();
  }
}

// The entries fill their background: the panel's colour when not chosen, the selection's when chosen.
TEST_F(BarreServeursAdministrablesEssai, LeFondDesEntreesSuitLeurChoix) {
  const TColor CouleurPanneau = TColor(0x336699);
  Fiche->SetColor(CouleurPanneau);
  Creer({u"Alpha"_s, u"beta"_s});
  // Alpha comes first and is chosen, so it takes the white given to the bar at initialisation;
  // beta shows the form's colour.
  for (const auto& [Libelle, Couleur] : {std::pair{u"Alpha"_s, clWhite}, std::pair{u"beta"_s, CouleurPanneau}}) {
    TControleServeurAdministrable* const Entree = Controle(Libelle);
    EXPECT_EQ(Entree->grab().toImage().pixelColor(1, 1), CouleurVersQColor(Couleur)) << Libelle.toStdString();
  }
}

// The remote-server list entry's caption takes as many lines as the bar's width needs, none cut.
TEST_F(BarreServeursAdministrablesEssai, LeLibelleDeLaListeDistanteSurPlusieursLignes) {
  Creer({});
  // Measures a temporary entry for one caption: it is placed in the bar, laid out by an explicit
  // call once its text is set, then freed so that the next measure starts afresh.
  const auto Hauteur = [this](const String& ALibelle) {
    auto* const Entree = new TControleInstanciateurServeur(Barre);
    Entree->SetParent(Barre);
    Entree->SetLibelle(ALibelle);
    Entree->Agencer();
    const Integer Resultat = Entree->Height();
    Entree->Free();
    return Resultat;
  };
  const Integer UneLigne = Hauteur(u"Liste"_s);
  // In a bar 105 wide the long caption has to wrap; the margin of 5 keeps a slight difference in
  // height from passing for a second line.
  EXPECT_GT(Hauteur(u"Gestion des serveurs distants"_s), UneLigne + 5);
}
