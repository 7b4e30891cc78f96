#include "listes/listes/arbres/TableAffTreeList.h"
#include "application/TracePngEcran.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "objets/options/OptionsLibrairies.h"
#include "vcl/controles/StdCtrls.h"
#include "vcl/menus/Menus.h"
#include "plateforme/ALaSortie.h"
#include "support/BoucleQtTest.h"
#include "support/FicheEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

namespace {

class TColonneNoeud final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneNoeud, TAbstractInfoColonneBase);

public:
  TColonneNoeud() { CreateNom(u"noeud"_s, 80, u"Noeud"_s); }
  Integer CalculerLargeurDefaultAuDPI() override { return 80; }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(String::number(ANumero), TAlignment::taLeftJustify, String());
    return true;
  }
  bool CompleterInfosCumul(Cardinal, TypeInfoCumul& AInfosCumul, TypeInfosCell&) override {
    AInfosCumul.GestionFlecheSansFils = FlecheSansFils;
    AInfosCumul.BoutonsCumul = Boutons;
    return true;
  }

  TypeGestionFlecheSansFils FlecheSansFils = TypeGestionFlecheSansFils::gfssInvisible;
  std::vector<TypeBoutonCumul> Boutons;
};

// The same tree, its groups drawn cell by cell without a column of their own.
class TArbreEnCellules final : public TTableAffTreeList {
  NORVIK_CLASSE(TArbreEnCellules, TTableAffTreeList);

public:
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override {
    if (!TTableAffTreeList::GetInfosCumul(ANumero, AInfosCumul)) return false;
    AInfosCumul.DessinCumul = TypeDessinCumul::dcCellule;
    return true;
  }
};

}  // namespace

// A list over a tree: A (A1, A2 (A21)), B (B1), collapsed.
class TEssaiDeploiement : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    const Cardinal A = Ajouter(0, u"A"_s);
    Ajouter(A, u"A1"_s);
    const Cardinal A2 = Ajouter(A, u"A2"_s);
    Ajouter(A2, u"A21"_s);
    const Cardinal B = Ajouter(0, u"B"_s);
    Ajouter(B, u"B1"_s);
    FListe = Creer<TZvSkinListe>();
    FListe->SetBounds(0, 0, 300, 200);
    FColonne = new TColonneNoeud;
    FListe->AjouterColonne(FColonne);
    FListe->SetFixedCols(0);
    FListe->SetInterfaceur(FArbre->GetInterfaceur());
    FListe->SetNombreLignes(FArbre->GetNombreLignesTriees());
    FListe->SetNombreNiveaux(3);
    FListe->SurDeploiement = [this](TObject*, bool ADeployer) { Deploiements.append(ADeployer); };
  }
  Cardinal Ajouter(Cardinal APere, const String& ACaption) {
    return FArbre->AjouterNoeud(APere, 3, TypeTreeNode::DefaultTreeNode(ACaption, nullptr));
  }
  Integer LignesDonnees() const { return FListe->GetRowCount() - FListe->GetFixedRows(); }
  // The cumul of a data row with its article, as the grid's meta-information gives it.
  TypeInfoCumul Cumul(Integer ADonnee) {
    const Integer Row = ADonnee + FListe->GetFixedRows() - 1;
    TypeInfoCumul Resultat;
    FListe->GetListe()->GetInfoCumulLigne(Row, Resultat);
    FListe->GetListe()->GetNumeroArticleLigne(Row, Resultat.NumeroArticle, false);
    return Resultat;
  }

  TPossede<TTableAffTreeList> FArbre{::Creer<TTableAffTreeList>()};
  TZvSkinListe* FListe = nullptr;
  TColonneNoeud* FColonne = nullptr;
  QList<bool> Deploiements;
};

TEST_F(TEssaiDeploiement, NiveauxEtCumuls) {
  TNorvikListe& Grille = *FListe->GetListe();
  ASSERT_EQ(LignesDonnees(), 2);
  for (const auto& [Niveau, Lignes] : {std::pair{3, 6}, {1, 2}, {2, 5}, {1, 2}}) {
    Grille.Selection().DeployerNiveau(Niveau);
    EXPECT_EQ(LignesDonnees(), Lignes) << Niveau;
  }
  EXPECT_EQ(Deploiements.size(), 5);
  // A cumul already in that state is refused.
  const TypeInfoCumul A = Cumul(1);
  EXPECT_FALSE(Grille.Selection().DeployerCumul(A, false, A.NumeroArticle));
  EXPECT_TRUE(Grille.Selection().DeployerCumul(A, true, A.NumeroArticle));
  EXPECT_EQ(LignesDonnees(), 4);
  EXPECT_FALSE(Grille.Selection().DeployerCumul(Cumul(1), true, 1));
  EXPECT_EQ(Deploiements.last(), true);
}

// The level buttons and the deploy button act on the tree.
// A row without children shows no arrow, a grey one or a normal one as its cumul asks; a row with children
// always shows its own.
TEST_F(TEssaiDeploiement, LaFlecheDUneLigneSansFils) {
  TNorvikListe& Grille = *FListe->GetListe();
  FListe->Show();
  Grille.Selection().DeployerNiveau(2);
  // Rows: A, A1 (no children), A2 (A21, folded), B, B1.
  ASSERT_EQ(LignesDonnees(), 5);
  const auto PixelsFleche = [&](Integer ADonnee, TColor ACouleur) {
    const Integer Row = ADonnee + FListe->GetFixedRows() - 1;
    const TypeInfoCumul LigneCumul = Cumul(ADonnee);
    const TRect Cellule = Grille.Geometrie().CellRect(0, Row, false);
    const QImage Image = Grille.grab().toImage();
    Integer Nombre = 0;
    for (Integer Y = Cellule.Top; Y < Cellule.Bottom; ++Y)
      for (Integer X = Grille.DessinCellule().GetDecalageNiveauCumul(LigneCumul, true);
           X < Grille.DessinCellule().GetIndentationCumul(LigneCumul); ++X)
        Nombre += Image.pixelColor(X, Y) == CouleurVersQColor(ACouleur);
    return Nombre;
  };
  const TColor Normale = Grille.Couleurs().GrisFort;
  const TColor Grisee = Gris(5);
  struct TCas {
    TypeGestionFlecheSansFils Gestion;
    bool Normale, Grisee;
  };
  using enum TypeGestionFlecheSansFils;
  for (const TCas& Cas : {TCas{gfssInvisible, false, false}, {gfssGrisee, false, true}, {gfssACalculer, true, false}}) {
    SCOPED_TRACE(Integer(Cas.Gestion));
    FColonne->FlecheSansFils = Cas.Gestion;
    Grille.Invalidate();
    EXPECT_EQ(PixelsFleche(2, Normale) > 0, Cas.Normale);
    EXPECT_EQ(PixelsFleche(2, Grisee) > 0, Cas.Grisee);
    EXPECT_GT(PixelsFleche(3, Normale), 0);
  }
}

TEST_F(TEssaiDeploiement, BoutonsDeLaBarre) {
  FListe->GetAscenseurV()->BoutonNiveau(1)->Click();
  EXPECT_EQ(FListe->GetNiveauCourant(), 2);
  EXPECT_EQ(LignesDonnees(), 5);
  FListe->SetAvecBouton(TypeBoutonInterne::bDeploiement, true);
  TZvSkinListeBoutonImage* const Deploiement = FListe->GetBoutonInterne(TypeBoutonInterne::bDeploiement);
  EXPECT_FALSE(Deploiement->EstEnfonce());
  Integer Clics = 0;
  FListe->OnBoutonDeploiementClick = [&](TObject*) { ++Clics; };
  Deploiement->Click();
  EXPECT_EQ(LignesDonnees(), 6);
  // The table says everything is deployed: the button stays down.
  EXPECT_TRUE(Deploiement->EstEnfonce());
  Deploiement->Click();
  EXPECT_EQ(LignesDonnees(), 2);
  EXPECT_FALSE(Deploiement->EstEnfonce());
  EXPECT_EQ(Clics, 2);
}

// In debug mode the copy item offers one copy per level, after the copy with the groupings.
TEST_F(TEssaiDeploiement, MenuExportParNiveauEnDebug) {
  const bool Avant = OptionsLibrairies().debug;
  OptionsLibrairies().debug = true;
  const TALaSortie Remettre([Avant] { OptionsLibrairies().debug = Avant; });
  FListe->ConstruireMenuExport();
  TZvAscenseurVListe* const V = FListe->GetAscenseurV();
  EXPECT_EQ(FListe->GetBoutonInterne(TypeBoutonInterne::bExport)->FHintRelache,
            BoutonsSkinListe_RS_ExportDebug.Chaine());
  V->PreparerMenuExport(nullptr);
  TMenuItem* const Copier = V->ItemCopier();
  QStringList Items;
  for (Integer I = 0; I < Copier->Count(); ++I)
    Items.append(u"%1 %2"_s.arg(Copier->Items(I)->GetTag()).arg(Copier->Items(I)->IsLine()));
  // The first row, of level 1, has two levels under it: levels 2 and 1, then the copy without groupings.
  EXPECT_EQ(Items, (QStringList{u"-1 0"_s, u"0 1"_s, u"2 0"_s, u"1 0"_s, u"2 0"_s}));
  EXPECT_EQ(Copier->Items(2)->GetCaption(),
            u"Copier les lignes affichées de niveau \"Réduire / Déployer le 2ème niveau\""_s);
  // The sub-menu is rebuilt at each click.
  V->PreparerMenuExport(nullptr);
  EXPECT_EQ(Copier->Count(), 5);
}

// Left on a deployed group row that is current but not selected collapses it and shows its arrow larger, in
// blue, until a press; not once the grid has lost the focus.
TEST_F(TEssaiDeploiement, FlecheMiseEnEvidenceParLeClavier) {
  TNorvikListe& Grille = *FListe->GetListe();
  auto* const Dehors = Creer<TCustomEdit>();
  Dehors->SetBounds(0, 250, 100, 20);
  FFiche->Show();
  FFiche->activateWindow();
  const Integer Row = FListe->GetFixedRows();
  // The pixels of either blue in the arrow's zone of the first row, 2 pixels wider on the left.
  const auto PixelsBleus = [&] {
    const TypeInfoCumul LigneCumul = Cumul(1);
    const TRect Cellule = Grille.Geometrie().CellRect(0, Row, false);
    Grille.Invalidate();
    const QImage Image = Grille.grab().toImage();
    Integer Nombre = 0;
    for (Integer Y = Cellule.Top; Y < Cellule.Bottom; ++Y)
      for (Integer X = Grille.DessinCellule().GetDecalageNiveauCumul(LigneCumul, true) - 2;
           X < Grille.DessinCellule().GetIndentationCumul(LigneCumul); ++X)
        Nombre += Image.pixelColor(X, Y) == CouleurVersQColor(GetCouleurBleu(false)) ||
                  Image.pixelColor(X, Y) == CouleurVersQColor(GetCouleurBleu(true));
    return Nombre;
  };
  struct TCas {
    const char* Nom;
    bool Focus;
    bool Appui;
    bool Bleue;
  };
  const TCas Table[] = {
      {"au clavier", true, false, true}, {"après un appui", true, true, false}, {"sans le focus", false, false, false}};
  for (const TCas& Cas : Table) {
    SCOPED_TRACE(Cas.Nom);
    Grille.Selection().DeployerNiveau(2);
    Grille.SetLignesSelectionnees({});
    Grille.SetCelluleCourante(0, Row);
    Grille.SetFocus();
    ASSERT_TRUE(TraiterEvenementsJusqua([&] { return Grille.hasFocus(); }));
    EnvoyerTouche(&Grille, Qt::Key_Left);
    ASSERT_FALSE(Cumul(1).FEstDeploye);
    if (!Cas.Focus) {
      Dehors->SetFocus();
      ASSERT_TRUE(TraiterEvenementsJusqua([&] { return !Grille.hasFocus(); }));
    }
    if (Cas.Appui) {
      // Below the rows: the current row stays.
      static_cast<TControl&>(Grille).MouseDown(TMouseButton::mbLeft, {}, 10, Grille.Height() - 5);
      static_cast<TControl&>(Grille).MouseUp(TMouseButton::mbLeft, {}, 10, Grille.Height() - 5);
      ASSERT_EQ(Grille.CelluleCourante().Y, Row);
    }
    EXPECT_EQ(PixelsBleus() > 0, Cas.Bleue);
  }
}

// The glyph of a group row's button is noted for the structure spy.
TEST_F(TEssaiDeploiement, GlypheDuBoutonNoteParLEspion) {
  TNorvikListe& Grille = *FListe->GetListe();
  FColonne->Boutons = {TypeBoutonCumul::bcPlus};
  FListe->Show();
  OptionsLibrairies().EspionStructureNorvik = true;
  const TALaSortie Retablir([] { OptionsLibrairies().EspionStructureNorvik = false; });
  TDebuggerListeImage::Reset();
  Grille.grab();
  const auto& Notes = TDebuggerListeImage::GetEnregistrements();
  const auto Glyphes = Notes.find(TDebuggerListeImage::TDebugType::dtPelmChar);
  ASSERT_NE(Glyphes, Notes.end());
  EXPECT_TRUE(Glyphes->second.Contient(String(QChar(char16_t(C_icon_plus)))));
}

// A group drawn cell by cell shows its arrow on the column of its level, where a click deploys it; a click on the
// first column, where no arrow is drawn, does not.
TEST_F(TEssaiDeploiement, FlecheDUnGroupeDessineEnCellules) {
  TPossede<TArbreEnCellules> Arbre{::Creer<TArbreEnCellules>()};
  const Cardinal A = Arbre->AjouterNoeud(0, 2, TypeTreeNode::DefaultTreeNode(u"A"_s, nullptr));
  Arbre->AjouterNoeud(A, 2, TypeTreeNode::DefaultTreeNode(u"A1"_s, nullptr));
  FListe->AjouterColonne(new TColonneNoeud);
  FListe->SetInterfaceur(Arbre->GetInterfaceur());
  FListe->SetNombreLignes(Arbre->GetNombreLignesTriees());
  FListe->SetNombreNiveaux(2);
  FFiche->Show();
  TNorvikListe& Grille = *FListe->GetListe();
  ASSERT_EQ(LignesDonnees(), 1);
  const Integer Row = FListe->GetFixedRows();
  const QImage Image = Grille.grab().toImage();
  const auto* const Meta = Grille.Geometrie().GetMetaInfosCell({1, Row});
  ASSERT_NE(Meta, nullptr);
  const Integer Gauche = Grille.DessinCellule().GetDecalageNiveauCumul(Meta->FInfosCumul, true);
  const Integer Droite = Grille.DessinCellule().GetIndentationCumul(Meta->FInfosCumul);
  const TRect Seconde = Grille.Geometrie().CellRect(1, Row, false);
  ASSERT_GE(Gauche, Seconde.Left);
  Integer Fleche = 0;
  for (Integer Y = Seconde.Top; Y < Seconde.Bottom; ++Y)
    for (Integer X = Gauche; X < Droite; ++X)
      Fleche += Image.pixelColor(X, Y) == CouleurVersQColor(Grille.Couleurs().GrisFort);
  ASSERT_GT(Fleche, 0) << "pas de flèche dessinée sur la colonne du niveau";
  const Integer Milieu = (Seconde.Top + Seconde.Bottom) / 2;
  CliquerEn(&Grille, {Grille.GetEcart4() + 2, Milieu});
  EXPECT_EQ(LignesDonnees(), 1);
  CliquerEn(&Grille, {(Gauche + Droite) / 2, Milieu});
  EXPECT_EQ(LignesDonnees(), 2);
  FListe->SetInterfaceur({});
}
