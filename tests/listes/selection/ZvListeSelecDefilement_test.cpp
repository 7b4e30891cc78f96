// The controls that a selection list's content makes lazily for the cells it paints: made for the rows that
// show only, over their cells, let go when the user scrolls and made again once the scroll settles, kept
// through it when they refuse, and let go when the list is filled again, resized or destroyed.

#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/selection/ZvListeSelec.h"

#include "listes/listes/composant/AscenseursListe.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/controles/ControleParesseux.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/selection/ContenuSelec.h"
#include "plateforme/Possession.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"
#include "support/SourisEssai.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// What the lazy controls of a test did, by row.
struct TJournalControles {
  QHash<Integer, class TControleCelluleEssai*> Vivants;
  QList<Integer> Liberes;
  QSet<Integer> Retenus;
};

// A plain widget over its cell of grid column AParametre.
class TControleCelluleEssai final : public TControleParesseuxBase {
  NORVIK_CLASSE(TControleCelluleEssai, TControleParesseuxBase);

public:
  TControleCelluleEssai(TJournalControles& AJournal, Integer ALigne) : FJournal(AJournal), FLigne(ALigne) {}

  void Attacher(TNorvikListe* AGrille, Integer AParametre, bool ADefilementEnCours) override {
    FGrille = AGrille;
    FCol = AParametre;
    if (!FWidget) FWidget = new QWidget(AGrille);
    if (ADefilementEnCours)
      FWidget->hide();
    else
      Placer();
  }
  bool RefuserLiberation() override { return FJournal.Retenus.contains(FLigne); }
  void Liberer() override {
    FJournal.Liberes.append(FLigne);
    FJournal.Vivants.remove(FLigne);
    delete FWidget.data();
    Free();
  }
  void DebuterDefilement() override { FWidget->hide(); }
  void TerminerDefilement() override { Placer(); }

  QWidget* Widget() const { return FWidget; }

protected:
  ~TControleCelluleEssai() override = default;

private:
  void Placer() {
    const TRect Cellule = FGrille->Geometrie().CellRect(FCol, FLigne + FGrille->FixedRows(), true);
    FWidget->setGeometry(Cellule.Left, Cellule.Top, Cellule.Width(), Cellule.Height());
    FWidget->setVisible(!Cellule.IsEmpty());
  }

  TJournalControles& FJournal;
  Integer FLigne;
  TNorvikListe* FGrille = nullptr;
  Integer FCol = 0;
  QPointer<QWidget> FWidget;
};

// Forty rows; each row painted gets its control in column 0 the first time.
class TContenuParesseuxEssai final : public TContenuSelec {
  NORVIK_CLASSE(TContenuParesseuxEssai, TContenuSelec);

public:
  TContenuParesseuxEssai() : TContenuSelec(false) {}

  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }
  bool Remplir(TListeSelec*, QList<Integer>&, QList<Integer>&, Integer& ANombre, bool) override {
    ANombre = NombreLignes;
    return false;
  }
  void ApresDessinCellule(TListeSelec* AListe, Integer AColonne, Integer ALigne, const TypeOptionsAffichageCellule&,
                          TCanvas&, const TRect&) override {
    if (AColonne != 0 || Journal.Vivants.contains(ALigne)) return;
    auto* const Controle = new TControleCelluleEssai(Journal, ALigne);
    Journal.Vivants.insert(ALigne, Controle);
    AListe->AnnoncerControleParesseux(Controle, 0);
  }
  void SurFinDefilement(TListeSelec*) override { ++FinsDefilement; }

  Integer NombreLignes = 40;
  TJournalControles Journal;
  Integer FinsDefilement = 0;

protected:
  ~TContenuParesseuxEssai() override = default;
};

class TEssaiDefilementListeSelec : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 300, 200);
    FListe = new TListeSelec(FFiche.Get(), nullptr);
    FListe->SetParent(FFiche.Get());
    FListe->SetAlign(TAlign::alClient);
    FListe->InitialiserChoix({0, 1}, {100, 100}, {}, {});
    FFiche->Show();
    ASSERT_TRUE(FListe->SetContenu(FContenu.Get(), {}));
    // Laying the list out may have moved its first row: that scroll settles first.
    ASSERT_TRUE(TraiterEvenementsJusqua([&] { return !FListe->DefilementEnCours(); }));
    Grille()->Peinture().DessinerListe();
  }
  void TearDown() override {
    if (FListe) FListe->DetacherContenu();
  }
  TNorvikListe* Grille() const { return FListe->GetGrille(); }
  Integer PremiereLigneVue() const { return Grille()->TopRow() - Grille()->FixedRows(); }
  TJournalControles& Journal() { return FContenu->Journal; }
  // Each living control stands over its cell.
  void VerifierPlaces() {
    for (const auto [Ligne, Controle] : Journal().Vivants.asKeyValueRange()) {
      const TRect Cellule = Grille()->Geometrie().CellRect(0, Grille()->FixedRows() + Ligne, true);
      EXPECT_EQ(Controle->Widget()->geometry(), QRect(Cellule.Left, Cellule.Top, Cellule.Width(), Cellule.Height()))
          << Ligne;
    }
  }
  // The wheel turned down over the grid, notch by notch, then the scroll left to settle.
  void DefilerEtAttendre(int ACrans) {
    const Integer Fins = FContenu->FinsDefilement;
    for (int I = 0; I < ACrans; ++I)
      TournerMolette(Grille(), QPoint(Grille()->width() / 2, Grille()->height() / 2), -1);
    EXPECT_TRUE(FListe->DefilementEnCours());
    EXPECT_EQ(FContenu->FinsDefilement, Fins) << "le début d'un défilement n'en est pas la fin";
    ASSERT_TRUE(TraiterEvenementsJusqua([&] { return FContenu->FinsDefilement > Fins; }));
    EXPECT_FALSE(FListe->DefilementEnCours());
    Grille()->Peinture().DessinerListe();
  }

  TPossede<TContenuParesseuxEssai> FContenu{Creer<TContenuParesseuxEssai>()};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
};

// Only the rows painted get a control, each over its cell, and the list keeps them all.
TEST_F(TEssaiDefilementListeSelec, ControlesDesSeulesLignesMontrees) {
  const QList<Integer> Lignes = Journal().Vivants.keys();
  ASSERT_FALSE(Lignes.isEmpty());
  EXPECT_LT(Lignes.size(), FContenu->NombreLignes);
  EXPECT_EQ(*std::min_element(Lignes.cbegin(), Lignes.cend()), 0);
  EXPECT_EQ(FListe->NombreControlesParesseux(), Lignes.size());
  VerifierPlaces();
}

// The wheel lets every control go as the scroll starts; once it settles, the rows now shown get theirs over
// their cells, and the rows scrolled away have none.
TEST_F(TEssaiDefilementListeSelec, DefilementALaMolette) {
  const Integer Avant = Integer(Journal().Vivants.size());
  DefilerEtAttendre(3);
  EXPECT_EQ(PremiereLigneVue(), 3);
  EXPECT_GE(Journal().Liberes.size(), Avant);
  EXPECT_FALSE(Journal().Vivants.contains(0));
  EXPECT_TRUE(Journal().Vivants.contains(3));
  EXPECT_EQ(FListe->NombreControlesParesseux(), Journal().Vivants.size());
  VerifierPlaces();
}

// A control that refuses stays through the scroll and is put back over its cell, which moved, once the scroll
// settles; the list lets it go when it is destroyed.
TEST_F(TEssaiDefilementListeSelec, ControleRetenuSuitSaCellule) {
  Journal().Retenus.insert(5);
  TControleCelluleEssai* const Retenu = Journal().Vivants.value(5);
  ASSERT_NE(Retenu, nullptr);
  const QRect Avant = Retenu->Widget()->geometry();
  DefilerEtAttendre(2);
  EXPECT_FALSE(Journal().Liberes.contains(5));
  EXPECT_EQ(Journal().Vivants.value(5), Retenu);
  EXPECT_TRUE(Retenu->Widget()->isVisible());
  EXPECT_LT(Retenu->Widget()->geometry().top(), Avant.top());
  VerifierPlaces();

  FListe->DetacherContenu();
  FListe = nullptr;
  FFiche = nullptr;
  EXPECT_TRUE(Journal().Liberes.contains(5));
  EXPECT_TRUE(Journal().Vivants.isEmpty());
}

// A refill lets the controls go, and so does a resize; each time the content hears of it.
TEST_F(TEssaiDefilementListeSelec, RemplissageEtRedimensionnement) {
  const Integer Fins = FContenu->FinsDefilement;
  FContenu->NombreLignes = 2;
  FListe->Actualiser(true);
  EXPECT_TRUE(Journal().Vivants.isEmpty());
  EXPECT_EQ(FContenu->FinsDefilement, Fins + 1);
  Grille()->Peinture().DessinerListe();
  EXPECT_EQ(Journal().Vivants.keys().size(), 2);

  FFiche->SetBounds(0, 0, 320, 220);
  QApplication::processEvents();
  EXPECT_GE(FContenu->FinsDefilement, Fins + 2);
  Grille()->Peinture().DessinerListe();
  VerifierPlaces();
}

// A scroll by the bar ends when the bar is released, without waiting for calm.
TEST_F(TEssaiDefilementListeSelec, BarreRelachee) {
  TZvSkinListe* const Liste = FListe->GetListeChoix();
  Liste->SurDebutDefilement(Liste->GetAscenseurV());
  EXPECT_TRUE(FListe->DefilementEnCours());
  EXPECT_TRUE(Journal().Vivants.isEmpty());
  const Integer Fins = FContenu->FinsDefilement;
  Liste->SurFinDefilement(Liste->GetAscenseurV());
  EXPECT_FALSE(FListe->DefilementEnCours());
  EXPECT_EQ(FContenu->FinsDefilement, Fins + 1);
}

}  // namespace
