#include "listes/listes/statistiques/FicheGenerationStatistiquesListe.h"

#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/fenetres/ZvSplitter.h"
#include "controles/graphes/ZvPieGraph.h"
#include "listes/listes/composant/ZvSkinListe.h"

#include "StatistiquesEssai.h"
#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

TypeInfosCell Texte(const String& ATexte, Integer AY) {
  TypeInfosCell Cellule;
  Cellule.CreateStd(ATexte, TAlignment::taLeftJustify, String());
  Cellule.FCellPos = TPoint{0, AY};
  return Cellule;
}

// The page over a list of columns a and b.
class TEssaiPageCamembert : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    String Tri1, Tri2;
    FColonnes = FStats->GetColonnes(Tri1, Tri2);
    FPage = new TFormGenerationStatistiquesListe(nullptr, FSource);
    FPage->SetBounds(0, 0, 780, 485);
  }
  void TearDown() override { FPage->Free(); }

  void Calculer(const QList<TypeInfosCell>& ACellules) {
    FSource->SetDonnees(-1, &ACellules);
    FPage->Actualiser();
  }
  TGraphValue* Part(const String& ANom) {
    TSerie& Valeurs = FPage->PieGraph->Values();
    for (Integer I = 0; I < Valeurs.Count(); ++I)
      if (Valeurs.GetValeur(I)->ValName == ANom) return Valeurs.GetValeur(I);
    return nullptr;
  }
  QStringList Lignes() {
    QStringList Resultat;
    for (const TLigneValeur& Ligne : FPage->LignesValeurs())
      Resultat.append(u"%1=%2"_s.arg(Ligne.FLibelle).arg(Ligne.FOccurences));
    return Resultat;
  }
  void ChoisirLibelles(Integer AIndex) {
    FPage->CBCaptions->SetItemIndex(AIndex);
    FPage->CBCaptions->OnChange(FPage->CBCaptions);
  }

  TStatsEssai* FStats = Creer<TStatsEssai>(QStringList{u"a"_s, u"b"_s});
  IRef<IDataSourceListe> FSource{FStats};
  QList<TAbstractInfoColonneBase*> FColonnes;
  TFormGenerationStatistiquesListe* FPage = nullptr;
};

}  // namespace

// Twelve groups: the legend counts them, the eleventh and twelfth slices take the first colours again; two
// columns selected whole give the selection's title and no column.
TEST_F(TEssaiPageCamembert, PartsEtLegende) {
  QList<TypeInfosCell> Cellules;
  for (Integer I = 0; I < 12; ++I)
    Cellules.append(Texte(u"t%1"_s.arg(I, 2, 10, QChar(u'0')), I + 1));
  FColonnes[0]->Selected = FColonnes[1]->Selected = true;
  Calculer(Cellules);
  TSerie& Valeurs = FPage->PieGraph->Values();
  ASSERT_EQ(Valeurs.Count(), 12);
  EXPECT_EQ(FPage->PieLegend->GetCaption(), u"12 séries"_s);
  EXPECT_EQ(Valeurs.GetValeur(10)->ValColor, CouleursStatistiques[0]);
  EXPECT_EQ(Valeurs.GetValeur(11)->ValColor, CouleursStatistiques[1]);
  EXPECT_EQ(FPage->PieGraph->GetCaption(), u"Sélection personnalisée"_s);
  EXPECT_EQ(FPage->CBColonnes->GetItemIndex(), -1);
  EXPECT_TRUE(FPage->AvecResultats());
}

// A click on a slice counts its cells' texts, or those of the label column on the same rows (an empty label
// keeps the cell's own text); equal counts in alphabetical order whatever the case. Changing the label column
// lists the selected slice again.
TEST_F(TEssaiPageCamembert, ValeursDUnePart) {
  QList<TypeInfosCell> Cellules;
  for (Integer Y = 1; Y <= 6; ++Y)
    Cellules.append(Texte(u"x"_s, Y));
  Cellules.append(Texte(u"y"_s, 7));
  FColonnes[1]->FStatInfosCell = {Texte(u"b"_s, 1),   Texte(u"c"_s, 2), Texte(u"b"_s, 3),
                                  Texte(String(), 4), Texte(u"A"_s, 5), Texte(u"a"_s, 6)};
  Calculer(Cellules);
  EXPECT_TRUE(Lignes().isEmpty());
  ChoisirLibelles(2);
  EXPECT_TRUE(Lignes().isEmpty());
  ASSERT_NE(Part(u"x"_s), nullptr);
  FPage->PieGraphValueClick(Part(u"x"_s));
  EXPECT_EQ(Lignes(), (QStringList{u"b=2"_s, u"A=1"_s, u"a=1"_s, u"c=1"_s, u"x=1"_s}));
  EXPECT_EQ(FPage->PieGraph->GetSelected(), Part(u"x"_s));
  ChoisirLibelles(0);
  EXPECT_EQ(Lignes(), QStringList{u"x=6"_s});
}

// The splitter sits on the legend, which it resizes. After a resize a legend shown whole beside a list
// showing all its rows stays as it is; a legend shown cut takes the room the value list leaves, the list
// keeping up to half of it for its rows.
TEST_F(TEssaiPageCamembert, LegendeApresRedimensionnement) {
  EXPECT_EQ(FPage->ZvSplitterRight->BoundsRect().Bottom, FPage->SBLegend->Top());
  EXPECT_EQ(FPage->ZvSplitterRight->ControleRedimensionne(), FPage->SBLegend);
  FPage->PieLegend->SetHeight(50);
  FPage->SBLegend->SetHeight(60);
  FPage->ZvSkinFormPostResize();
  EXPECT_EQ(FPage->SBLegend->Height(), 60);

  QList<TypeInfosCell> Cellules;
  for (Integer Y = 1; Y <= 40; ++Y) {
    Cellules.append(Texte(u"x"_s, Y));
    FColonnes[1]->FStatInfosCell.append(Texte(u"v%1"_s.arg(Y), Y));
  }
  Calculer(Cellules);
  ChoisirLibelles(2);
  FPage->PieGraphValueClick(Part(u"x"_s));
  ASSERT_EQ(Lignes().size(), 40);
  FPage->PieLegend->SetHeight(2000);
  FPage->SBLegend->SetHeight(100);
  FPage->ZvSkinFormPostResize();
  const Integer H = FPage->PanelRight->Height() - FPage->ValueList->Top() - FPage->ZvSplitterRight->Height();
  EXPECT_EQ(FPage->SBLegend->Height(), H - H / 2);
}
