#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"
#include "listes/listes/grille/SurvolGrille.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr TShiftState Ctrl{TShiftStateItem::ssCtrl};

}  // namespace

class TEssaiSurvol : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    // The kept frame is drawn once: the hover draws over it without drawing it again.
    FGrille->grab();
  }
  void Survoler(TPoint APoint, TShiftState AShift = {}) { Controle(*FGrille).MouseMove(AShift, APoint.X, APoint.Y); }
  // Whether what the window shows at the point differs from the kept frame.
  bool Recouvert(TPoint APoint) {
    const QImage Ecran = FGrille->grab().toImage();
    return (Ecran.pixel(APoint.X, APoint.Y) & 0xFFFFFF) != (FGrille->Image().pixel(APoint.X, APoint.Y) & 0xFFFFFF);
  }
  bool Drapeau(Byte ADrapeau) const { return (FGrille->Survol().DrapeauxSurvol() & ADrapeau) != 0; }
};

// In row mode the whole row lights up, fixed column included, and nothing else; a move within the cell draws
// nothing new, a move to the next cell of the row draws the band once more.
TEST_F(TEssaiSurvol, BandeDeLaLigneSurvolee) {
  Survoler(Centre(1, 3));
  EXPECT_EQ(FGrille->Survol().CelluleSurvolee(), (TListCoord{1, 3}));
  EXPECT_TRUE(Drapeau(TNorvikListe::SurvolSurbrillance));
  EXPECT_TRUE(FGrille->Survol().DessinTemporaire());
  EXPECT_TRUE(Recouvert(Centre(2, 3)));
  EXPECT_TRUE(Recouvert(Centre(0, 3)));
  EXPECT_FALSE(Recouvert(Centre(2, 5)));
  EXPECT_EQ(FProprietaire.Surbrillances, 1);
  Survoler({Centre(1, 3).X + 2, Centre(1, 3).Y + 1});
  EXPECT_EQ(FProprietaire.Surbrillances, 1);
  Survoler(Centre(2, 3));
  EXPECT_EQ(FProprietaire.Surbrillances, 2);
  // A row of another cell: the former band goes.
  Survoler(Centre(2, 5));
  EXPECT_FALSE(Recouvert(Centre(2, 3)));
  EXPECT_TRUE(Recouvert(Centre(2, 5)));
}

// In cell mode only the cell and the row's part over the fixed column light up; an empty custom rectangle
// draws no highlight.
TEST_F(TEssaiSurvol, CelluleEtRectanglePersonnalise) {
  AjouterOption(TListOption::goCellSelect);
  FGrille->grab();
  Survoler(Centre(2, 4));
  EXPECT_TRUE(Recouvert(Centre(2, 4)));
  EXPECT_TRUE(Recouvert(Centre(0, 4)));
  EXPECT_FALSE(Recouvert(Centre(1, 4)));
  FProprietaire.SansSurbrillance = true;
  Survoler(Centre(2, 6));
  EXPECT_FALSE(Drapeau(TNorvikListe::SurvolSurbrillance));
  EXPECT_FALSE(Recouvert(Centre(2, 6)));
  EXPECT_FALSE(Recouvert(Centre(2, 4)));
  EXPECT_EQ(FGrille->Survol().CelluleSurvolee(), (TListCoord{2, 6}));
}

// A column border (sizing cursor) removes the highlight; a sizing drag leaves what is drawn as it is.
TEST_F(TEssaiSurvol, BordsDeColonne) {
  AjouterOption(TListOption::goColSizing);
  const TPoint Bord{FGrille->Geometrie().CellRect(1, 0, false).Right, 10};
  Survoler(Centre(1, 3));
  ASSERT_TRUE(FGrille->Survol().DessinTemporaire());
  Survoler(Bord);
  EXPECT_FALSE(FGrille->Survol().DessinTemporaire());
  EXPECT_FALSE(Recouvert(Centre(2, 3)));
  Survoler(Centre(1, 3));
  ASSERT_TRUE(FGrille->Survol().DessinTemporaire());
  Controle(*FGrille).MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, Bord.X, Bord.Y);
  ASSERT_EQ(FGrille->Geste().EtatGrille(), TGesteColonnesGrille::TypeEtatGrille::egColSizing);
  Controle(*FGrille).MouseMove({TShiftStateItem::ssLeft}, Bord.X + 30, 120);
  EXPECT_TRUE(FGrille->Survol().DessinTemporaire());
  EXPECT_TRUE(Recouvert(Centre(2, 3)));
  EXPECT_EQ(FGrille->Survol().DrapeauxSurvol(), 0);
}

// Over a title: the sort arrow when the list sorts and the handler allows it, nothing otherwise.
TEST_F(TEssaiSurvol, TitresTriables) {
  Survoler(Centre(2, 0));
  EXPECT_FALSE(FGrille->Survol().DessinTemporaire()) << "sans tri";
  FProprietaire.ColonnesTri = {1};
  Survoler(Centre(1, 0));
  EXPECT_TRUE(Drapeau(TNorvikListe::SurvolFlecheTri));
  EXPECT_TRUE(Recouvert(Centre(1, 0)));
  FProprietaire.TrisRefuses = {u"c2"_s};
  Survoler(Centre(2, 0));
  EXPECT_FALSE(FGrille->Survol().DessinTemporaire());
  EXPECT_EQ(FGrille->Survol().CelluleSurvolee(), (TListCoord{-1, -1}));
  // A movable title is framed even when it may not sort.
  AjouterOption(TListOption::goColMoving);
  FGrille->grab();
  Survoler(Centre(2, 0));
  EXPECT_TRUE(Recouvert(Centre(2, 0)));
  EXPECT_FALSE(Drapeau(TNorvikListe::SurvolFlecheTri));
}

// Ctrl frames a data cell, not a title nor column 0; releasing any key takes the frame away.
TEST_F(TEssaiSurvol, CadreAvecCtrl) {
  struct Cas {
    TListCoord Cellule;
    bool Cadre;
  };
  for (const Cas& LCas : {Cas{{2, 3}, true}, Cas{{2, 0}, false}, Cas{{0, 3}, false}}) {
    SCOPED_TRACE(testing::Message() << LCas.Cellule.X << "," << LCas.Cellule.Y);
    FGrille->Survol().EffacerSurvol();
    FGrille->Survol().PresenterBitmap();
    Survoler(Centre(LCas.Cellule.X, LCas.Cellule.Y), Ctrl);
    EXPECT_EQ(Drapeau(TNorvikListe::SurvolCadreCtrl), LCas.Cadre);
    const TRect Zone = FGrille->Geometrie().CellRect(LCas.Cellule.X, LCas.Cellule.Y, false);
    EXPECT_EQ(Recouvert({Zone.Left - 1, (Zone.Top + Zone.Bottom) / 2}), LCas.Cadre);
  }
  Survoler(Centre(2, 5), Ctrl);
  ASSERT_TRUE(Drapeau(TNorvikListe::SurvolCadreCtrl));
  Word Touche = 'A';
  Controle(*FGrille).KeyUp(Touche, {});
  EXPECT_FALSE(Drapeau(TNorvikListe::SurvolCadreCtrl));
  EXPECT_FALSE(FGrille->Survol().DessinTemporaire());
}

// The hover timer removes everything once the mouse has left, and tells the list.
TEST_F(TEssaiSurvol, SortieDeLaGrille) {
  Survoler(Centre(1, 3));
  ASSERT_TRUE(FGrille->Survol().DessinTemporaire());
  FGrille->TimerTick(TNorvikListe::TimerSurvol);
  EXPECT_FALSE(FGrille->Survol().DessinTemporaire());
  EXPECT_EQ(FGrille->Survol().CelluleSurvolee(), (TListCoord{-1, -1}));
  EXPECT_FALSE(Recouvert(Centre(2, 3)));
  EXPECT_TRUE(FProprietaire.Evenements.contains(u"sortie"_s));
}

// A child window left in the grid stops the hover; removing the last one brings it back.
TEST_F(TEssaiSurvol, FenetresEnfants) {
  auto* const Premiere = new QWidget(FGrille);
  auto* const Seconde = new QWidget(FGrille);
  EXPECT_FALSE(FGrille->Survol().FenetresEnfants());
  delete Premiere;
  EXPECT_TRUE(FGrille->Survol().FenetresEnfants());
  Survoler(Centre(1, 3));
  EXPECT_FALSE(FGrille->Survol().DessinTemporaire());
  delete Seconde;
  EXPECT_FALSE(FGrille->Survol().FenetresEnfants());
  Survoler(Centre(1, 3));
  EXPECT_TRUE(FGrille->Survol().DessinTemporaire());
}

// A repaint of the frame replaces whatever was drawn over it.
TEST_F(TEssaiSurvol, NouvelleImageEffaceLeSurvol) {
  Survoler(Centre(1, 3));
  FGrille->Invalidate();
  EXPECT_FALSE(Recouvert(Centre(2, 3)));
  EXPECT_EQ(FGrille->Survol().CelluleSurvolee(), (TListCoord{-1, -1}));
}

// Hovered with modification allowed, the creation row's caption is framed in the grid's creation-frame colour,
// grey unless set; a new colour lays the grid out, the same one does not.
TEST_F(TEssaiSurvol, CadreDeLaLigneDeCreation) {
  FGrille->SetFixedRows(2);
  FGrille->SetKivOptions({TKivOption::AvecCreation, TKivOption::AvecModification});
  FGrille->DessinCellule().SetLibellesCreation(u"Créer"_s, String());
  FGrille->grab();
  const TRect Zone = FGrille->DessinCellule().RectClickCreation();
  ASSERT_FALSE(Zone.IsEmpty());
  const auto Cadre = [&] {
    Survoler(Centre(1, 4));
    Survoler({Zone.Left + Zone.Width() / 2, Zone.Top + Zone.Height() / 2});
    return FGrille->grab().toImage().pixel(Zone.Left, Zone.Top + Zone.Height() / 2) & 0xFFFFFF;
  };
  EXPECT_EQ(Cadre(), Rgb(clGray));
  const Integer Avant = FProprietaire.Dispositions;
  FGrille->SetCouleurCadreCreation(clRed);
  FGrille->SetCouleurCadreCreation(clRed);
  EXPECT_EQ(FProprietaire.Dispositions, Avant + 1);
  EXPECT_EQ(Cadre(), Rgb(clRed));
}
