// The remote-server list page over a real persisted list and a real set of servers: creation through the
// creation row, cell edits (the port entries among them), a host change that replaces the server, deletion,
// "Administrer", and the banner.

#include "console/distants/FrameASListeServeursADistance.h"

#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/distants/EntiteAdministrableListeServeursADistance.h"
#include "console/distants/FrameBandeauListeServeursADistance.h"
#include "console/menus/GestionMenuConfigurationAdminServeur.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "controles/menus/ZvPopupMenu.h"
#include "objets/serialisation/Resultat.h"
#include "support/MenusEssai.h"
#include "support/MessagesEssai.h"
#include "support/SaisieEssai.h"
#include "support/ServeursDistantsEssai.h"
#include "support/SourisEssai.h"
#include "vcl/menus/ActnList.h"

#include <QLineEdit>
#include <QTimer>

#include <deque>

namespace {

// Records the requests of the entry.
class TAbonneDemandes final : public TImplemente<TObjetInterfacable, IAbonneDemandeActionSurEntiteAdministrable> {
  NORVIK_CLASSE(TAbonneDemandes, TObjetInterfacable);
  TAbonneDemandes() : TImplemente(true) {}

  void BasculerVers(const String& AIdentifiant) override { Bascules.append(AIdentifiant); }
  void Actualiser(const String&) override {}

  QStringList Bascules;
};

class ListeServeursADistanceEssai : public TEssaiServeursDistants {
protected:
  void SetUp() override {
    TEssaiServeursDistants::SetUp();
    FBoucle = std::make_unique<TBoucleApplication>();
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(*FBoucle)));
  }
  void TearDown() override {
    FPilote.reset();
    FFiche = {};
    if (Entite) Entite->GetInvocateurDemandes().Desabonner(IRef<IAbonneDemandeActionSurEntiteAdministrable>(Demandes));
    Entite = {};
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
    FBoucle.reset();
    TEssaiServeursDistants::TearDown();
  }

  // The page over the servers ANoms, on a shown form.
  void Creer(const QStringList& ANoms) {
    CreerServeurs(ANoms, PortsInterditsRelaisKiv);
    Entite = TPossede<TEntiteAdministrableListeServeursADistance>(
        ::Creer<TEntiteAdministrableListeServeursADistance>(nullptr, Differe, Information, ListeDistante));
    Entite->GetInvocateurDemandes().Abonner(IRef<IAbonneDemandeActionSurEntiteAdministrable>(Demandes));
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 800, 500);
    Page = new TFrameASListeServeursADistance(FFiche.Get(), Entite.Get(), PortServeurADistanceParDefaut, String(),
                                              String());
    Page->SetParent(FFiche.Get());
    FFiche->Show();
    QApplication::setActiveWindow(FFiche.Get());
    Liste = Page->GetListe();
  }

  // The entries the user types once each opens: the text replacing the field's, then the key. An entry opened
  // past them is counted and escaped.
  void Frapper(std::deque<std::pair<String, int>> AFrappes) {
    FFrappes = std::move(AFrappes);
    FEntreesDeTrop = 0;
    FPilote = std::make_unique<QTimer>();
    QObject::connect(FPilote.get(), &QTimer::timeout, [this] {
      QLineEdit* const Editeur = Liste->GetGrille()->findChild<QLineEdit*>();
      if (!Editeur || !Editeur->isVisible()) return;
      if (FFrappes.empty()) {
        ++FEntreesDeTrop;
        EnvoyerTouche(Editeur, Qt::Key_Escape);
        return;
      }
      const auto [Texte, Touche] = FFrappes.front();
      FFrappes.pop_front();
      Editeur->selectAll();
      Taper(Editeur, Texte);
      EnvoyerTouche(Editeur, Touche, Qt::NoModifier, Touche == Qt::Key_Tab ? u"\t"_s : String());
    });
    FPilote->start(5);
  }
  // The grid's column of a content column.
  Integer ColonneGrille(Integer AColonne) const {
    for (Integer Col = 0; Col < Liste->GetGrille()->ColCount(); ++Col)
      if (Liste->ColonneContenu(Col) == AColonne) return Col;
    return -1;
  }
  // The creation columns in turn, as the list takes the user through them; true when the server was added.
  bool CreerParLaLigne(std::deque<std::pair<String, int>> AFrappes) {
    Frapper(std::move(AFrappes));
    for (const Integer Colonne : {ColonneServeurNom, ColonneServeurNomDomaine, ColonneServeurPort}) {
      Liste->GetGrille()->SetCelluleCourante(ColonneGrille(Colonne), Liste->GetGrille()->FixedRows() - 1);
      const Integer Avant = ListeDistante->GetServeurs().size();
      if (!Liste->CreerLigne(Colonne, true)) return false;
      if (ListeDistante->GetServeurs().size() > Avant) return true;
    }
    return false;
  }
  bool Modifier(Integer ALigne, Integer AColonne, const String& ATexte) {
    Frapper({{ATexte, Qt::Key_Return}});
    Liste->GetGrille()->SetCelluleCourante(ColonneGrille(AColonne), ALigne + Liste->GetGrille()->FixedRows());
    return Liste->ModifierCellule(ALigne, AColonne, true);
  }
  String Texte(Integer ALigne, Integer AColonne) { return Page->GetContenu()->GetTexte(Liste, AColonne, ALigne); }
  QStringList Noms() {
    QStringList Resultat;
    for (Integer Ligne = 0; Ligne < Liste->GetNbLignes(); ++Ligne)
      Resultat.append(Texte(Ligne, ColonneServeurNom));
    return Resultat;
  }
  TypeServeurAdministreADistance Persiste(const String& ANom) {
    for (const TypeServeurAdministreADistance& Serveur : ListeDistante->GetServeurs())
      if (Serveur.Nom == ANom) return Serveur;
    return {};
  }
  String IdentifiantLigne(Integer ALigne) {
    TypeAffServeurADistance Serveur;
    Page->GetContenu()->GetTable()->Lire(Page->GetContenu()->GetTable()->ArticleDeLigne(ALigne), Serveur);
    return Serveur.IdentifiantUnique;
  }

  std::unique_ptr<TBoucleApplication> FBoucle;
  TPossede<TEntiteAdministrableListeServeursADistance> Entite;
  IRef<TAbonneDemandes> Demandes{::Creer<TAbonneDemandes>()};
  TPossede<TForm> FFiche;
  TFrameASListeServeursADistance* Page = nullptr;
  TListeSelec* Liste = nullptr;
  TJournalMessages Messages;
  std::unique_ptr<QTimer> FPilote;
  std::deque<std::pair<String, int>> FFrappes;
  Integer FEntreesDeTrop = 0;
};

// An empty list shows the title and the creation row alone; nothing is selected, so "Administrer" is disabled
// and the context menu empty; a new server starts with the port 8193.
TEST_F(ListeServeursADistanceEssai, ListeVide) {
  Creer({});
  EXPECT_EQ(Liste->GetNbLignes(), 0);
  EXPECT_EQ(Liste->GetGrille()->FixedRows(), 2);
  EXPECT_EQ(Liste->GetListeChoix()->GetLibelleCreationLong(), u"Administrer un nouveau serveur"_s);
  EXPECT_FALSE(Page->GetBoutonAdministrer()->GetEnabled());
  Page->InitialiserPopupMenuListeServeurs(Page->GetMenuListe(), Liste, Liste->GetLignesSelectionnees());
  EXPECT_EQ(Page->GetMenuListe()->Items()->Count(), 0);
  Page->GetContenu()->AvantEditionLigne(Liste, TypeEtatValidation::cValidationDebut);
  EXPECT_EQ(Texte(-1, ColonneServeurPort), u"8193"_s);
  Page->GetContenu()->AvantEditionLigne(Liste, TypeEtatValidation::cValidationAbort);
  EXPECT_EQ(Page->GetPanelTitreListe()->GetCaption(), u"Liste des serveurs administrés à distance"_s);
}

// A new server goes through its name, host and port; texts are trimmed, the host is any text; a blank name or
// host abandons the creation and writes nothing. The set of servers adds its entry to the server bar.
TEST_F(ListeServeursADistanceEssai, CreationParLaLigneNouveau) {
  Creer({});
  EXPECT_FALSE(CreerParLaLigne({{u"   "_s, Qt::Key_Tab}}));
  EXPECT_FALSE(CreerParLaLigne({{u"Alpha"_s, Qt::Key_Tab}, {u"  "_s, Qt::Key_Tab}}));
  EXPECT_TRUE(ListeDistante->GetServeurs().isEmpty());
  ASSERT_TRUE(CreerParLaLigne(
      {{u"  Alpha  "_s, Qt::Key_Tab}, {u"pas un nom d'hôte !"_s, Qt::Key_Tab}, {u"8193"_s, Qt::Key_Tab}}));
  const TypeServeurAdministreADistance Persistant = Persiste(u"Alpha"_s);
  EXPECT_EQ(Persistant.AdresseServeur, u"pas un nom d'hôte !"_s);
  EXPECT_EQ(Persistant.PortServeur, 8193);
  EXPECT_EQ(Noms(), QStringList{u"Alpha"_s});
  EXPECT_EQ(IdentifiantLigne(0), Persistant.Identifiant);
  ExecuterTraitements();
  EXPECT_NE(Serveur(u"Alpha"_s), nullptr);
}

// A press on the creation row asks for the name, the host and the port, in this order, then for the next
// server's name; Escape in any entry ends the creation, writing nothing of the server left unfinished.
TEST_F(ListeServeursADistanceEssai, LigneDeCreationAuClic) {
  Creer({});
  struct Cas {
    const char* Nom;
    std::deque<std::pair<String, int>> Frappes;
    QStringList Noms;
  };
  const Cas Table[] = {
      {"Échap d'emblée", {{String(), Qt::Key_Escape}}, {}},
      {"Échap sur l'hôte", {{u"Alpha"_s, Qt::Key_Tab}, {String(), Qt::Key_Escape}}, {}},
      {"un serveur puis Échap",
       {{u"Alpha"_s, Qt::Key_Tab},
        {u"relais.exemple"_s, Qt::Key_Tab},
        {u"8194"_s, Qt::Key_Tab},
        {String(), Qt::Key_Escape}},
       {u"Alpha"_s}},
  };
  for (const Cas& LCas : Table) {
    SCOPED_TRACE(LCas.Nom);
    // The passes follow as by default, one per server made; past them the creation is stopped and reported.
    Integer Passes = 0;
    Liste->GetListeChoix()->SurTerminerCreation = [&](TObject*) {
      if (++Passes <= LCas.Noms.size()) return true;
      ADD_FAILURE() << "une passe de trop sur la ligne de création";
      return false;
    };
    Frapper(LCas.Frappes);
    TNorvikListe* const Grille = Liste->GetGrille();
    const TRect Cellule = Grille->Geometrie().CellRect(0, Grille->FixedRows() - 1, false);
    CliquerEn(Grille, QPoint((Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2));
    EXPECT_TRUE(FFrappes.empty());
    EXPECT_EQ(FEntreesDeTrop, 0) << "la ligne de création demande encore après Échap";
    EXPECT_EQ(Noms(), LCas.Noms);
  }
  const TypeServeurAdministreADistance Persistant = Persiste(u"Alpha"_s);
  EXPECT_EQ(Persistant.AdresseServeur, u"relais.exemple"_s);
  EXPECT_EQ(Persistant.PortServeur, 8194);
}

// The port cell: blanks ignored, 80 accepted without a warning, 0 and 70000 refused as they were typed, a port
// of the product's other servers refused; a refused port keeps the former one.
TEST_F(ListeServeursADistanceEssai, SaisieDuPort) {
  Creer({u"Alpha"_s});
  struct LCas {
    String Frappe;
    bool Accepte;
    String Port;
    QStringList Messages;
  };
  const LCas Cas[] = {
      {u" 8 0 "_s, true, u"80"_s, {}},
      {u"0"_s, false, u"80"_s, {u"0 n'est pas un numéro de port valide. | "_s}},
      {u"70000"_s, false, u"80"_s, {u"70000 n'est pas un numéro de port valide. | "_s}},
      {u"49300"_s, false, u"80"_s, {u"Le port 49300 n'est pas autorisé dans ce contexte | "_s}},
      {u"8194"_s, true, u"8194"_s, {}},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Frappe.toStdString());
    Messages.Journal.clear();
    EXPECT_EQ(Modifier(0, ColonneServeurPort, C.Frappe), C.Accepte);
    EXPECT_EQ(Messages.Journal, C.Messages);
    ExecuterTraitements();
    EXPECT_EQ(Texte(0, ColonneServeurPort), C.Port);
    EXPECT_EQ(QString::number(Persiste(u"Alpha"_s).PortServeur), C.Port);
  }
}

// Renaming keeps the identifier and relabels the bar's entry; a new host replaces the server under a new
// identifier, which the page takes up, so that the row can be edited again.
TEST_F(ListeServeursADistanceEssai, RenommageEtChangementDHote) {
  Creer({u"Alpha"_s});
  const String Avant = IdentifiantLigne(0);
  ASSERT_TRUE(Modifier(0, ColonneServeurNom, u"Bravo"_s));
  ExecuterTraitements();
  EXPECT_EQ(Persiste(u"Bravo"_s).Identifiant, Avant);
  ASSERT_NE(Serveur(u"Bravo"_s), nullptr);

  ASSERT_TRUE(Modifier(0, ColonneServeurNomDomaine, u"relais.exemple"_s));
  ExecuterTraitements();
  const TypeServeurAdministreADistance Remplace = Persiste(u"Bravo"_s);
  EXPECT_EQ(Remplace.AdresseServeur, u"relais.exemple"_s);
  EXPECT_NE(Remplace.Identifiant, Avant);
  EXPECT_EQ(IdentifiantLigne(0), Remplace.Identifiant);
  Messages.Journal.clear();
  EXPECT_TRUE(Modifier(0, ColonneServeurDescription, u"  "_s)) << "la description peut être vide";
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(Persiste(u"Bravo"_s).Description, String());
}

// Names compare without regard to case; two servers may be alike.
TEST_F(ListeServeursADistanceEssai, OrdreDesNomsEtDoublons) {
  Creer({u"beta"_s, u"Alpha"_s, u"Alpha"_s});
  EXPECT_EQ(Noms(), (QStringList{u"Alpha"_s, u"Alpha"_s, u"beta"_s}));
}

// The selected server: "Administrer" asks the switch by its identifier, the menu offers the two items, and the
// removal asks first: no keeps it, yes removes it from the list, the page and the bar.
TEST_F(ListeServeursADistanceEssai, AdministrerEtSupprimer) {
  Creer({u"Alpha"_s, u"Bravo"_s});
  Liste->SetLignesCochees({1});
  ASSERT_TRUE(Page->GetBoutonAdministrer()->GetEnabled());
  Page->BtnAdministrerClick();
  EXPECT_EQ(Demandes->Bascules, QStringList{Persiste(u"Bravo"_s).Identifiant});
  Page->InitialiserPopupMenuListeServeurs(Page->GetMenuListe(), Liste, Liste->GetLignesSelectionnees());
  ASSERT_EQ(Page->GetMenuListe()->Items()->Count(), 2);
  EXPECT_EQ(Page->GetMenuListe()->Items()->Items(1)->GetCaption(), u"Supprimer l'administration à distance"_s);

  Messages.Reponse = mrNo;
  Liste->SupprimerSelection();
  EXPECT_EQ(Messages.Journal,
            QStringList{u"Confirmez-vous la suppression de l'administration à distance de ce serveur ? | "_s});
  EXPECT_EQ(ListeDistante->GetServeurs().size(), 2);
  Messages.Reponse = mrYes;
  Page->GetMenuListe()->Items()->Items(1)->Click();
  EXPECT_EQ(Noms(), QStringList{u"Alpha"_s});
  EXPECT_EQ(ListeDistante->GetServeurs().size(), 1);
  ExecuterTraitements();
  EXPECT_EQ(Serveur(u"Bravo"_s), nullptr);
}

// A duplicate refused by the list is told as such and swallowed; other errors go on.
TEST_F(ListeServeursADistanceEssai, ErreursDeLaListe) {
  Creer({});
  EXPECT_TRUE(Page->GetContenu()->GererException(2, EResultatAnnulation()));
  EXPECT_EQ(Messages.Journal, QStringList{u"Ce nom est déjà utilisé dans la liste ! | Création impossible !"_s});
  EXPECT_FALSE(Page->GetContenu()->GererException(0, Exception(u"autre"_s)));
}

// The entry of the bar: one page, always accessible, logged in without a password; its banner carries the
// title and gives the about action its handler.
TEST_F(ListeServeursADistanceEssai, EntreeEtBandeau) {
  Creer({});
  EXPECT_TRUE(Entite->SeLoguer());
  EXPECT_FALSE(Entite->EstVerrouille());
  EXPECT_TRUE(Entite->EstAccessible());
  EXPECT_EQ(Entite->GetLibelle(), u"Gestion des serveurs distants"_s);
  EXPECT_TRUE(Entite->GetLibelleBarre().endsWith(u" - Administration à distance"_s));
  const TCollectionAffichage* const Pages = Entite->GetObjet<TCollectionAffichage>();
  ASSERT_NE(Pages, nullptr);
  ASSERT_NE(Pages->GetItemFromID(u"LISTESERVEURSADISTANCE"_s), nullptr);
  EXPECT_EQ(Pages->GetItemFromID(u"LISTESERVEURSADISTANCE"_s)->GetLibelle(), u"Liste des serveurs"_s);

  bool APropos = false;
  const IRef<IInstanciateurFrameAdminServeur> Instanciateur(
      ::Creer<TInstanciateurFrameBandeauListeServeursADistance>([&](TObject*) { APropos = true; }));
  auto* const Menu = new TGestionMenuConfigurationAdminServeur(FFiche.Get(), Entite.Get(), nullptr, nullptr);
  auto* const MenuConfiguration = new TMenuItem(FFiche.Get());
  Menu->AffecterMenu(MenuConfiguration);
  EXPECT_FALSE(TexteMenu(MenuConfiguration).contains(u"Mise à jour ..."_s));
  std::vector<TypeInfosMenus> Menus;
  IRef<IFournisseurActionsAssistance> Fournisseur;
  auto* const Bandeau = dynamic_cast<TFrameBandeauListeServeursADistance*>(Instanciateur->CreerFrameBandeau(
      FFiche.Get(), nullptr, Entite.Get(), nullptr, clWhite, String(), Menu, Menus, Fournisseur));
  ASSERT_NE(Bandeau, nullptr);
  EXPECT_EQ(Bandeau->GetLabelTitre()->GetCaption(), u"Gestion des serveurs administrés à distance"_s);
  EXPECT_TRUE(Menus.empty());
  EXPECT_TRUE(TexteMenu(MenuConfiguration).contains(u"Mise à jour ..."_s))
      << TexteMenu(MenuConfiguration).toStdString();
  Menu->GetActionAPropos()->Execute();
  EXPECT_TRUE(APropos);
}

}  // namespace
