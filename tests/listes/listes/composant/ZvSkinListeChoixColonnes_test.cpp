#include "SkinListeEssai.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "controles/controles/ZvStdCtrls.h"
#include "listes/listes/InstanciateursServicesListe.h"
#include "listes/listes/apercu/ZvXiOverview.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/composites/FicheCP_ChoixColonne.h"
#include "listes/listes/composites/ZvSkinTransfert.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// A list of columns c1, c2, c3 (c3 hidden) whose registry offers the program's chooser and viewer, shown
// modally in the application's nested wait.
class TEssaiChoixListe : public TEssaiListeSur<TZvSkinListe> {
protected:
  void SetUp() override {
    TEssaiListeSur::SetUp();
    FBoucle = std::make_unique<TBoucleApplication>();
    TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                        IRef<IAttente>(new TAttenteApplicationVcl(*FBoucle)));
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
    TSingletonInstanciateursServicesListe::Set(
        IRef<IInstanciateursServicesListe>(::Creer<TInstanciateursServicesListe>()));
    Remplir({60, 60, 60});
    FListe->SetColonneVisible(u"c3"_s, false);
    FListe->OnActionPersoColonne = [this](TObject*, TActionPersoColonne AAction) {
      FActions.append(AAction);
      return FParDefautTraite;
    };
    FListe->OnColumnMoved = [this](TObject*, Integer ADe, Integer AA) { FDeplacements.append({ADe, AA}); };
  }
  void TearDown() override {
    TSingletonInstanciateursServicesListe::Set(nullptr);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
    FBoucle.reset();
  }
  // Selects the displayed column of that name alone.
  static void SelectionnerAffichee(TFicheCPChoixColonne& AFiche, const String& ANom) {
    TZvSkinTransfert& Transfert = *AFiche.GetTransfert();
    TypeEnsemble<Cardinal> Lignes;
    for (Integer Ligne = 1; !AFiche.GetNomColonne(TypeListeSelection::Destination, Ligne).isEmpty(); ++Ligne)
      if (AFiche.GetNomColonne(TypeListeSelection::Destination, Ligne) == ANom) Lignes.Inclure(Cardinal(Ligne));
    Transfert.GetListeDestination()->GetListe()->Selection().AffecterLignesSelectionnees(Lignes);
    Transfert.Actualiser();
  }
  QStringList Colonnes() const {
    QStringList Noms;
    for (const TAbstractInfoColonneBase* Colonne : FListe->GetListe()->ColonnesGrille().Colonnes())
      Noms.append(Colonne->Nom);
    return Noms;
  }
  QStringList Visibles() const { return FListe->GetListe()->ColonnesGrille().GetNomsColonnesVisibles(); }

  std::unique_ptr<TBoucleApplication> FBoucle;
  QList<TActionPersoColonne> FActions;
  QList<std::pair<Integer, Integer>> FDeplacements;
  bool FParDefautTraite = false;
};

using enum TActionPersoColonne;

}  // namespace

// The key button opens the registry's chooser over the list's columns; validated, its order and visibility
// become the list's, each move reported, and the number of grouping levels comes back.
TEST_F(TEssaiChoixListe, LeChoixValideDevientCeluiDeLaListe) {
  QuandModaleOuverte<TFicheCPChoixColonne>([](TFicheCPChoixColonne& AFiche) {
    EXPECT_EQ(AFiche.GetCaption(), u"Personnalisation de la liste"_s);
    EXPECT_EQ(AFiche.GetNomsAffiches().GetCopieTableau(), (QStringList{u"c1"_s, u"c2"_s}));
    AFiche.GetTransfert()->TransfererToutVersDestination();
    SelectionnerAffichee(AFiche, u"c1"_s);
    AFiche.GetTransfert()->DeplacerSelectionDestination(2);
    AFiche.BtnFermer->Click();
  });
  FListe->DoBoutonCleClick();
  EXPECT_EQ(FActions, (QList<TActionPersoColonne>{pcAvantModale, pcApresModale}));
  EXPECT_EQ(Colonnes(), (QStringList{u"c2"_s, u"c3"_s, u"c1"_s}));
  EXPECT_EQ(Visibles(), (QStringList{u"c2"_s, u"c3"_s, u"c1"_s}));
  EXPECT_EQ(FListe->GetListe()->ColCount(), 3);
  EXPECT_FALSE(FDeplacements.isEmpty());

  // A form's own call gets the chooser's number of grouping levels back.
  QuandModaleOuverte<TFicheCPChoixColonne>([](TFicheCPChoixColonne& AFiche) { AFiche.BtnFermer->Click(); });
  Integer Niveaux = 0;
  EXPECT_TRUE(FListe->PersonnaliserColonnes({}, {}, {}, {u"c2"_s}, Niveaux, 2, 0, false));
  EXPECT_EQ(Niveaux, 1);
}

// Cancelled, the chooser changes nothing and only the before-modal event fires.
TEST_F(TEssaiChoixListe, AnnulerNeChangeRien) {
  QuandModaleOuverte<TFicheCPChoixColonne>([](TFicheCPChoixColonne& AFiche) {
    AFiche.GetTransfert()->TransfererToutVersDestination();
    AFiche.BtnAnnuler->Click();
  });
  Integer Valeur = 3;
  EXPECT_FALSE(FListe->PersonnaliserColonnes({}, {}, {}, {}, Valeur, 0, 0, true));
  EXPECT_EQ(Valeur, 3);
  EXPECT_EQ(FActions, QList<TActionPersoColonne>{pcAvantModale});
  EXPECT_EQ(Visibles(), (QStringList{u"c1"_s, u"c2"_s}));
  EXPECT_TRUE(FDeplacements.isEmpty());
}

// The chooser's default-widths button asks the list's handler first; unhandled, the visible columns take
// their default widths.
TEST_F(TEssaiChoixListe, LargeursParDefaut) {
  for (const bool Traite : {true, false}) {
    FParDefautTraite = Traite;
    FActions.clear();
    FListe->GetListe()->SetColWidths(1, 150);
    QuandModaleOuverte<TFicheCPChoixColonne>([](TFicheCPChoixColonne& AFiche) {
      ASSERT_TRUE(AFiche.BtnLargeursParDefaut->GetVisible());
      AFiche.BtnLargeursParDefaut->Click();
      AFiche.BtnAnnuler->Click();
    });
    Integer Valeur = 0;
    FListe->PersonnaliserColonnes({}, {}, {}, {}, Valeur, 0, 0, true);
    EXPECT_EQ(FActions, (QList<TActionPersoColonne>{pcAvantModale, pcParDefaut})) << Traite;
    EXPECT_EQ(FListe->GetListe()->GetLargeurColonneBrute(1), Traite ? 150 : 60) << Traite;
  }
}

// A validated choice that hides every column still shows as many as the list has fixed ones.
TEST_F(TEssaiChoixListe, LesColonnesFixesRestentAffichees) {
  FListe->SetFixedCols(1);
  QuandModaleOuverte<TFicheCPChoixColonne>([](TFicheCPChoixColonne& AFiche) {
    AFiche.GetTransfert()->TransfererToutVersOrigine();
    AFiche.BtnFermer->Click();
  });
  Integer Valeur = 0;
  EXPECT_TRUE(FListe->PersonnaliserColonnes({}, {}, {}, {}, Valeur, 0, 0, false));
  EXPECT_EQ(Visibles(), QStringList{u"c1"_s});
}

// The table viewer opens beside the list from the registry, shows again instead of opening twice, follows
// the rows the user selects and selects in the list the article found in it; it is forgotten once closed.
TEST_F(TEssaiChoixListe, VisualiseurDeLaTable) {
  FFiche->Show();
  ASSERT_TRUE(FListe->VisualiserTableAff());
  auto* const Visualisateur = dynamic_cast<TXiOverview*>(FListe->GetVisuTableAff());
  ASSERT_NE(Visualisateur, nullptr);
  EXPECT_TRUE(Visualisateur->GetVisible());
  ASSERT_TRUE(FListe->VisualiserTableAff());
  EXPECT_EQ(FListe->GetVisuTableAff(), Visualisateur);

  TNorvikListe& Grille = *FListe->GetListe();
  TTableAffDebug& Table = Visualisateur->GetTableAff();
  auto ArticleDeLigne = [&Grille](Cardinal ALigne) {
    Cardinal Article = 0;
    Grille.GetNumeroArticleLigne(Integer(ALigne) + Grille.FixedRows() - 1, Article, false);
    return Article;
  };
  const TRect Cellule = Grille.Geometrie().CellRect(0, Grille.FixedRows() + 1, false);
  CliquerEn(&Grille, QPoint(Cellule.Left + 5, (Cellule.Top + Cellule.Bottom) / 2));
  ASSERT_EQ(Grille.GetLignesSelectionnees(), QList<Cardinal>{2});
  const QList<Cardinal> Apercu = Visualisateur->ListeValeurs->GetListe()->GetLignesSelectionnees();
  ASSERT_EQ(Apercu.size(), 1);
  EXPECT_EQ(
      Table.Article(Table.GetNumeroAuRang(Integer(Apercu.first())), TypeArticleAbsent::abException)->FNumeroDistant,
      ArticleDeLigne(2));

  Visualisateur->SelectionnerArticle(ArticleDeLigne(3));
  Visualisateur->ListeValeursInitBeforePopup();
  Visualisateur->MenuItemListeOrigineClick();
  EXPECT_EQ(Grille.GetLignesSelectionnees(), QList<Cardinal>{3});

  Visualisateur->Close();
  EXPECT_EQ(FListe->GetVisuTableAff(), nullptr);
}

// Without the registry's factories the chooser and the viewer do not open.
TEST_F(TEssaiChoixListe, SansRegistre) {
  TSingletonInstanciateursServicesListe::Set(nullptr);
  Integer Valeur = 0;
  EXPECT_FALSE(FListe->PersonnaliserColonnes({}, {}, {}, {}, Valeur, 0, 0, true));
  EXPECT_FALSE(FListe->VisualiserTableAff());
  EXPECT_EQ(FActions, QList<TActionPersoColonne>{pcAvantModale});
}
