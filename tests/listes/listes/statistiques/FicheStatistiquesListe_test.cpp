/*
 * Covers the statistics of a list at two levels: the page that computes functions over cells, and
 * the spreadsheet mode that turns a grid selection into such cells. The first fixture pushes cells
 * into a test source, refreshes the page and reads its result grid back as texts. The second
 * builds a real list over a small in-memory table, then enters and leaves the mode by direct
 * calls, by the export menu or by closing the window. It changes two global states, the debug
 * option and the service registry, which its TearDown puts back or empties so that tests do not
 * affect one another.
 */
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/statistiques/FicheStatistiquesListe.h"

#include "listes/listes/InstanciateursServicesListe.h"
#include "controles/controles/ZvRadioCheck.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/composant/AscenseursListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/tables/XiTableAffListe.h"

#include "vcl/menus/Menus.h"
#include "objets/options/OptionsLibrairies.h"

#include "plateforme/DateHeure.h"

#include "StatistiquesEssai.h"
#include "support/ApplicationWidgets.h"
#include "support/FicheEssai.h"
#include "support/SourisEssai.h"

#include <boost/describe/class.hpp>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <utility>

namespace {

// ALevel feeds the detail by level; 0 stands for a cell outside any level, which is why it is the
// default.
TypeInfosCell Nombre(double AValeur, Integer AX, Integer AY, Integer ALevel = 0) {
  TypeInfosCell Cellule;
  Cellule.CreateNombre(AValeur, 0, TypeAffichageZero::azDefaut, false);
  Cellule.FCellPos = TPoint{AX, AY};
  Cellule.Level = ALevel;
  return Cellule;
}

TypeInfosCell Date(Word AJour, Integer AX, Integer AY) {
  TypeInfosCell Cellule;
  Cellule.CreateDate(EncodeDate(2024, 5, AJour), {}, TDateTime(0));
  Cellule.FCellPos = TPoint{AX, AY};
  return Cellule;
}

// The numeric page over a statistics object whose list has the columns a to e.
class TEssaiFonctionsStats : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FPage = new TFormFonctionsStats(nullptr, FSource);
    FPage->SetBounds(0, 0, 700, 400);
  }
  void TearDown() override { FPage->Free(); }

  // The page does not get the cells directly: they go into the source it was built on, and
  // Actualiser makes it compute from there.
  void Calculer(const QList<TypeInfosCell>& ACellules) {
    FSource->SetDonnees(-1, &ACellules);
    FPage->Actualiser();
  }
  TNorvikListe& Grille() { return *FPage->ListeFunc->GetListe(); }
  QStringList Titres() {
    QStringList Resultat;
    for (Integer Col = 0; Col < Grille().ColCount(); ++Col)
      Resultat.append(Grille().GetInfoColonneGrille(Col)->TitreLong);
    return Resultat;
  }
  QStringList TitresGroupes() {
    QStringList Resultat;
    for (const TGroupeColonne& Groupe : Grille().ColonnesGrille().GroupesColonnes())
      Resultat.append(Groupe.Titre);
    return Resultat;
  }
  // The texts of a column over the data rows, as its cells give them.
  QStringList Textes(Integer ACol) {
    QStringList Resultat;
    // Starts after the fixed rows, whose number changes with the result: group titles add one
    // above the column titles.
    for (Integer Ligne = Grille().FixedRows(); Ligne < Grille().RowCount(); ++Ligne) {
      Cardinal Numero = 0;
      TListKivDrawState Etat;
      // A fresh cell for each row: when the row has no article or the column gives nothing, an
      // empty text is added instead of the previous row's, and the list keeps one entry per row.
      TypeInfosCell Cellule;
      if (Grille().GetNumeroArticleLigne(Ligne, Numero, false))
        Grille().GetInfoColonneGrille(ACol)->GetInfosCell(Numero, Etat, Cellule);
      Resultat.append(Cellule.ToString(TypeInfoCellExport::iceDefault));
    }
    return Resultat;
  }

  TStatsEssai* FStats = Creer<TStatsEssai>(QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s});
  IRef<IDataSourceListe> FSource{FStats};
  TFormFonctionsStats* FPage = nullptr;
};

}  // namespace

// One column of numbers: one block, its header hidden, under the source column's title.
TEST_F(TEssaiFonctionsStats, UneColonne) {
  Calculer({Nombre(3, 1, 1), Nombre(5, 1, 2)});
  EXPECT_EQ(Titres(), (QStringList{u"Fonctions"_s, u"b"_s}));
  EXPECT_TRUE(TitresGroupes().isEmpty());
  EXPECT_EQ(Textes(0), (QStringList{String(), u"Min"_s, u"Max"_s, u"Somme"_s, u"Moyenne"_s, u"Occurence"_s}));
  // The first entry is the block's rank, then 3 and 5 give a sum of 8, a mean of 4 and a count of
  // 2.
  EXPECT_EQ(Textes(1), (QStringList{u"1"_s, u"3"_s, u"5"_s, u"8,00"_s, u"4,00"_s, u"2"_s}));
  // The block header is still a data row and still gives its text; a height of zero is what hides
  // it.
  EXPECT_EQ(Grille().GetHauteurLigne(Grille().FixedRows()), 0);
  EXPECT_FALSE(FPage->PanelTitre->GetVisible());
  EXPECT_TRUE(FPage->AvecResultats());
}

// Two kinds of two columns each: a group per kind, each closed by its own calculation over its kind.
TEST_F(TEssaiFonctionsStats, GroupesParGenre) {
  Calculer({Nombre(3, 0, 1), Nombre(10, 1, 1), Date(4, 2, 1), Date(6, 3, 1), Nombre(1, 0, 2)});
  EXPECT_EQ(Titres(),
            (QStringList{u"Fonctions"_s, u"a"_s, u"b"_s, u"Calculs groupés"_s, u"c"_s, u"d"_s, u"Calculs groupés"_s}));
  EXPECT_EQ(TitresGroupes(), (QStringList{u"Nombre"_s, u"Date"_s}));
  EXPECT_EQ(Grille().FixedRows(), 2);
  // The grouped column works on the cells, not on the columns' results: 3, 1 and 10 give 14 / 3 =
  // 4.67, whereas averaging the means 2 and 10 would give 6. mid(1) drops the block header.
  EXPECT_EQ(Textes(3).mid(1), (QStringList{u"1"_s, u"10"_s, u"14,00"_s, u"4,67"_s, u"3"_s}));
  EXPECT_EQ(Textes(6).last(), u"2"_s);
}

// A source column of two kinds gives a column per kind; text cells alone give none and hide the list.
TEST_F(TEssaiFonctionsStats, GenresMelesEtTextesSeuls) {
  // A value with a unit is another kind than a plain number, though both cells sit in source
  // column 0; hence two result columns titled a.
  TypeInfosCell Valeur;
  Valeur.CreateValTexte(2, u"km"_s, String(), 0, TypeAffichageZero::azDefaut);
  Valeur.FCellPos = TPoint{0, 2};
  Calculer({Nombre(3, 0, 1), Valeur});
  EXPECT_EQ(Titres(), (QStringList{u"Fonctions"_s, u"a"_s, u"a"_s}));
  EXPECT_EQ(Textes(1).last(), u"1"_s);
  // Index 1 is the Min row, just after the block header; the unit is kept in the result.
  EXPECT_EQ(Textes(2).at(1), u"2 km"_s);

  TypeInfosCell Texte;
  Texte.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
  // With no kind to compute on, the grid keeps its function column alone.
  Calculer({Texte});
  EXPECT_EQ(Titres(), QStringList{u"Fonctions"_s});
  EXPECT_FALSE(FPage->ListeFunc->GetVisible());
  EXPECT_FALSE(FPage->AvecResultats());
}

// Detailed by level: a block per level in ascending order, cells outside any level last, each titled by its
// rank; a level without cells in a column shows empty cells there.
TEST_F(TEssaiFonctionsStats, DetailParNiveau) {
  // Column a has one cell in each of levels 2, 0 and 1, given out of order on purpose; column b
  // has a cell in level 1 alone.
  Calculer({Nombre(1, 0, 1, 2), Nombre(2, 0, 2, 0), Nombre(3, 0, 3, 1), Nombre(4, 1, 3, 1)});
  EXPECT_TRUE(FPage->PanelTitre->GetVisible());
  EXPECT_TRUE(FPage->CBSepLvl->GetEnabled());
  // Until the box is checked the levels are merged in one block of six rows: the header and five
  // functions.
  EXPECT_EQ(Textes(1).size(), 6);
  // Checking the box is enough to rebuild the grid; the test does not call Actualiser again.
  FPage->CBSepLvl->SetChecked(true);
  // Three blocks of six rows: level 1 holds the value 3, level 2 the value 1, and the cell without
  // level, worth 2, closes the list as block 3.
  EXPECT_EQ(Textes(1),
            (QStringList{u"1"_s, u"3"_s, u"3"_s, u"3,00"_s, u"3,00"_s, u"1"_s, u"2"_s, u"1"_s, u"1"_s, u"1,00"_s,
                         u"1,00"_s, u"1"_s, u"3"_s, u"2"_s, u"2"_s, u"2,00"_s, u"2,00"_s, u"1"_s}));
  // Rows 6 to 11 are the second block, level 2, where column b has no cell: the header keeps its
  // rank and the five functions are empty.
  EXPECT_EQ(Textes(2).mid(6, 6), (QStringList{u"2"_s, String(), String(), String(), String(), String()}));
  EXPECT_GT(Grille().GetHauteurLigne(Grille().FixedRows()), 0);
  Cardinal Numero = 0;
  // Blocks are six rows long, so this offset falls on the header of the second one.
  ASSERT_TRUE(Grille().GetNumeroArticleLigne(Grille().FixedRows() + 6, Numero, false));
  TypeInfoCumul Cumul;
  ASSERT_TRUE(Grille().Interfaceur()->GetInfosCumul(Numero, Cumul));
  EXPECT_EQ(Cumul.Texte, u"N2"_s);
}

// Selecting the minimum of a column shows, in the source list, the cell that holds it.
TEST_F(TEssaiFonctionsStats, MinimumMontreSaCellule) {
  Calculer({Nombre(3, 1, 4), Nombre(-2, 1, 7), Nombre(9, 1, 2)});
  // Drops whatever was recorded while computing, so that the checks see the effect of the
  // selections below.
  FStats->FMontrees.clear();
  // One row below the block header is Min: the value -2 comes from the cell in column 1, row 7.
  Grille().Selection().SelectionnerCellule({1, Grille().FixedRows() + 1});
  ASSERT_FALSE(FStats->FMontrees.isEmpty());
  EXPECT_EQ(FStats->FMontrees.last(), QList<TPoint>{TPoint(1, 7)});
  // Three rows below the header is Somme, which no single source cell holds, so an empty list of
  // cells is shown.
  Grille().Selection().SelectionnerCellule({1, Grille().FixedRows() + 3});
  EXPECT_TRUE(FStats->FMontrees.last().isEmpty());
}

namespace {

// The table refers to these fields by name, so renaming one means changing its description and the
// strings given to DeclarerChampsTechniques too.
struct LigneValeurs {
  Cardinal Ref = 0;
  Cardinal ValeurTri = 0;
  bool Visible = false;
};
BOOST_DESCRIBE_STRUCT(LigneValeurs, (), (Ref, ValeurTri, Visible))

class TTableValeurs final : public TXiTableAffListe<LigneValeurs> {
  NORVIK_CLASSE(TTableValeurs, TXiTableAffListe<LigneValeurs>);
  TTableValeurs() { DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s); }
  // Three-way comparison made with tests rather than a subtraction, which would wrap around on
  // unsigned references: 1 - 2 is not negative there.
  bool CompareParCle(const LigneValeurs& A, const LigneValeurs& B, Integer, Integer& AResultat) override {
    AResultat = A.Ref < B.Ref ? -1 : (A.Ref > B.Ref ? 1 : 0);
    return true;
  }
};

// Each cell holds its row's reference times the column's factor.
class TColonneNombres final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneNombres, TAbstractInfoColonneBase);

public:
  // Keeps a reference to the table, not a copy, so the table has to exist whenever the list asks
  // for a cell.
  TColonneNombres(const String& ANom, double AFacteur, const TTableValeurs& ATable)
      : FFacteur(AFacteur), FTable(ATable) {
    CreateTitre(ANom, ANom, ANom, 60, String(), false, nullptr);
  }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    // abNil asks for a null pointer when the number matches no article, which the next line turns
    // into a refusal.
    const LigneValeurs* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abNil);
    if (Ligne == nullptr) return false;
    AInfosCell.CreateNombre(Ligne->Ref * FFacteur, 0, TypeAffichageZero::azDefaut, false);
    return true;
  }

private:
  double FFacteur;
  const TTableValeurs& FTable;
};

// In debug mode, where the lists offer the mode.
class TEssaiModeTableur : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    // The option belongs to a global object, so its former value is kept for TearDown to put back.
    FDebugAvant = std::exchange(OptionsLibrairies().debug, true);
    FListe = Creer<TZvSkinListe>();
    FListe->SetBounds(0, 0, 300, 200);
    FListe->AjouterColonne(new TColonneNombres(u"a"_s, 1, *FTable));
    FListe->AjouterColonne(new TColonneNombres(u"b"_s, 10, *FTable));
    for (Cardinal Ref : {1u, 2u, 3u})
      FTable->Ajouter(LigneValeurs{Ref});
    // Comes before the row count is read below, so that the three added rows are taken into
    // account.
    FTable->ValiderModifications();
    // With no fixed column, a is column 0 and b column 1, and both can be part of a selection.
    FListe->SetFixedCols(0);
    FListe->SetNombreLignes(FTable->GetNombreLignesTriees());
    FListe->SetInterfaceur(FTable->GetInterfaceur());
  }
  void TearDown() override {
    // The registry outlives the test; emptying it lets the next one start without a window
    // factory, a state FenetreDuRegistre checks first.
    TSingletonInstanciateursServicesListe::Set(nullptr);
    OptionsLibrairies().debug = FDebugAvant;
  }

  bool FDebugAvant = false;
  TZvSkinListe* FListe = nullptr;
  // Given by reference to both columns and through its interfacer to the list, so SetUp can use it
  // from the start.
  TPossede<TTableValeurs> FTable{::Creer<TTableValeurs>()};
};

}  // namespace

TEST_F(TEssaiModeTableur, OptionsRestaurees) {
  // Chosen to include SansSelection, which the mode has to lift, along with options it must carry
  // through untouched.
  const TListOptions Options{TListOption::goFixedVertLine, TListOption::goRowSizing};
  const TKivOptions Kiv{TKivOption::SansSelection, TKivOption::AvecDragMulti, TKivOption::AvecCreation};
  FListe->SetOptions(Options);
  FListe->SetKivOptions(Kiv);
  FListe->ActiverModeTableur();
  EXPECT_TRUE(FListe->GetModeTableur());
  EXPECT_EQ(FListe->GetOptions(), (Options + TListOptions{TListOption::goRangeSelect, TListOption::goCellSelect}));
  // SansSelection is gone and two selection options are added, while the drag and creation options
  // stay.
  EXPECT_EQ(FListe->GetKivOptions(), (TKivOptions{TKivOption::AvecDragMulti, TKivOption::AvecCreation,
                                                  TKivOption::AvecMultiSelec, TKivOption::AvecSelectionFixedCol}));
  FListe->DesactiverModeTableur();
  EXPECT_FALSE(FListe->GetModeTableur());
  // Leaving restores the sets as they were, including the option that had been removed, rather
  // than just taking away what was added.
  EXPECT_EQ(FListe->GetOptions(), Options);
  EXPECT_EQ(FListe->GetKivOptions(), Kiv);
}

// The window comes from the registry, through the item of the export menu; the selected cells reach it;
// closing it leaves the mode.
TEST_F(TEssaiModeTableur, FenetreDuRegistre) {
  FListe->SetAvecBouton(TypeBoutonInterne::bExport, true);
  TMenuItem* const Item = FListe->GetAscenseurV()->ItemTableur();
  ASSERT_NE(Item, nullptr);
  EXPECT_EQ(Item->GetCaption(), u"DEBUG - Activer le mode \"Tableur et statistiques\""_s);
  TZvSkinListeBoutonImage* const Export = FListe->GetBoutonInterne(TypeBoutonInterne::bExport);
  // Not offered while the registry cannot make the window.
  FListe->GetAscenseurV()->PreparerMenuExport(Export);
  EXPECT_FALSE(Item->GetVisible());
  // Click is called straight on the hidden item: without a factory even that must not start the
  // mode.
  Item->Click();
  EXPECT_FALSE(FListe->GetModeTableur());
  TSingletonInstanciateursServicesListe::Set(
      IRef<IInstanciateursServicesListe>(::Creer<TInstanciateursServicesListe>()));
  FListe->GetAscenseurV()->PreparerMenuExport(Export);
  EXPECT_TRUE(Item->GetVisible());
  Item->Click();
  ASSERT_TRUE(FListe->GetModeTableur());
  EXPECT_EQ(Item->GetCaption(), u"Quitter le mode \"Tableur et statistiques\""_s);
  auto* const Fiche = dynamic_cast<TFormSkinListeStats*>(FListe->GetFicheStatistiques());
  ASSERT_NE(Fiche, nullptr);
  // While the window is open this call leaves the mode on; here it ends when the window closes.
  FListe->DesactiverModeTableur();
  EXPECT_TRUE(FListe->GetModeTableur());

  TNorvikListe& Grille = *FListe->GetListe();
  // Grid column 1 is letter B, and the three data rows from FixedRows are numbered 1 to 3 in the
  // caption.
  Grille.Selection().SelectionnerBlocCellules({1, Grille.FixedRows()}, {1, Grille.FixedRows() + 2});
  EXPECT_EQ(Fiche->PanelTitre->GetCaption(), u"Plage de sélection de B1 à B3"_s);
  EXPECT_TRUE(Fiche->AvecResultats());
  const IRef<IDataAccess> Acces = Interroger<IDataAccess>(IRef<IDataSourceListe>(FListe->GetSourceStatistiques()));
  TFuncResult Resultat;
  // Goes through the list's own source rather than the window, to show that the selected cells got
  // there: 10 + 20 + 30 = 60.
  ASSERT_TRUE(Acces->GetDonnees().CalculerFonctions(TypeDrawCell::dwNombre, 1, -1, Resultat));
  EXPECT_EQ(Resultat[std::size_t(TFuncType::ftSum)].ToString(TypeInfoCellExport::iceDefault), u"60,00"_s);

  // Announces a selection in progress, during which the window changes its caption.
  FListe->SignalerSelectionStatistiques();
  EXPECT_EQ(Fiche->GetShowCaption(), u"En cours de sélection"_s);
  // Closing the window does the whole exit: the mode is off, the list forgets the window and the
  // cell selection option is withdrawn.
  Fiche->Close();
  EXPECT_FALSE(FListe->GetModeTableur());
  EXPECT_EQ(FListe->GetFicheStatistiques(), nullptr);
  EXPECT_FALSE(FListe->GetOptions().Contient(TListOption::goCellSelect));
  EXPECT_EQ(Item->GetCaption(), u"Activer le mode \"Tableur et statistiques\""_s);
}

// Leaving the mode from the menu hides the window and frees it once the messages under way are handled.
TEST_F(TEssaiModeTableur, QuitterParLeMenuLibereLaFenetre) {
  TSingletonInstanciateursServicesListe::Set(
      IRef<IInstanciateursServicesListe>(::Creer<TInstanciateursServicesListe>()));
  FListe->SetAvecBouton(TypeBoutonInterne::bExport, true);
  TMenuItem* const Item = FListe->GetAscenseurV()->ItemTableur();
  ASSERT_NE(Item, nullptr);
  Item->Click();
  // A QPointer becomes null when its object is destroyed, which lets the test tell a hidden window
  // from a freed one.
  const QPointer<QWidget> Fiche = dynamic_cast<TFormSkinListeStats*>(FListe->GetFicheStatistiques());
  ASSERT_FALSE(Fiche.isNull());
  ASSERT_TRUE(Fiche->isVisible());
  Item->Click();
  EXPECT_FALSE(FListe->GetModeTableur());
  // Right after the click the window is hidden but must still exist; its release waits for the
  // event loop, run two lines below.
  ASSERT_FALSE(Fiche.isNull());
  EXPECT_FALSE(Fiche->isVisible());
  QCoreApplication::processEvents();
  EXPECT_TRUE(Fiche.isNull());
}

// In the mode the grid moves right of the row numbers and under the column letters; a click on a letter
// selects the column, on a number the row, in the corner every cell; the statistics follow the selection.
TEST_F(TEssaiModeTableur, ClicsSurLesEntetes) {
  // The clicks below aim at positions on the screen layout, so the form is shown first.
  FFiche->Show();
  EXPECT_EQ(FListe->GetListe()->BoundsRect().TopLeft(), TPoint(1, 1));
  FListe->ActiverModeTableur();
  TNorvikListe& Grille = *FListe->GetListe();
  const TPoint Origine = Grille.BoundsRect().TopLeft();
  EXPECT_EQ(Origine, FListe->GetOrigineGrille());
  EXPECT_GT(Origine.X, 1);
  EXPECT_GT(Origine.Y, 1);

  const TRect ColonneB = Grille.Geometrie().CellRect(1, 0, true);
  // CellRect is relative to the grid but the click goes to the list, hence the added origin. Half
  // of Origine.Y falls in the strip of letters above the grid, and 3 pixels keep clear of the
  // column's edge.
  CliquerEn(FListe, QPoint(Origine.X + ColonneB.Left + 3, Origine.Y / 2));
  EXPECT_TRUE(Grille.GetInfoColonneGrille(1)->Selected);
  EXPECT_EQ(Grille.Selection().CellulesSelectionnees().size(), 3);
  // Obtained once and read again after the next click, so it also shows that the source follows
  // the selection.
  const IRef<IDataAccess> Acces = Interroger<IDataAccess>(IRef<IDataSourceListe>(FListe->GetSourceStatistiques()));
  EXPECT_EQ(Acces->GetCellules().size(), 3);

  const TRect Ligne2 = Grille.Geometrie().CellRect(0, Grille.FixedRows() + 1, true);
  CliquerEn(FListe, QPoint(Origine.X / 2, Origine.Y + Ligne2.Top + 3));
  // The click on a row number replaces the selection: column b is no longer marked and two cells
  // remain, one per column.
  EXPECT_FALSE(Grille.GetInfoColonneGrille(1)->Selected);
  EXPECT_EQ(Grille.Selection().CellulesSelectionnees(),
            (QList<TListCoord>{{0, Grille.FixedRows() + 1}, {1, Grille.FixedRows() + 1}}));
  EXPECT_EQ(Acces->GetCellules().size(), 2);

  CliquerEn(FListe, QPoint(Origine.X / 2, Origine.Y / 2));
  // The corner takes two columns by three rows, or 6 cells.
  EXPECT_EQ(Grille.Selection().CellulesSelectionnees().size(), 6);

  // The mode was entered by a direct call, with no window opened from the menu, so the direct call
  // is enough to leave it and the grid returns to its first place.
  FListe->DesactiverModeTableur();
  EXPECT_EQ(FListe->GetListe()->BoundsRect().TopLeft(), TPoint(1, 1));
}
