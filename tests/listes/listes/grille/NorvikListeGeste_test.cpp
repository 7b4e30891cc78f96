/*
 * Plays mouse gestures on a grid and checks both what is painted while the button is down and what
 * has changed after the release. The fixture sends press, move and release straight to the
 * control, and grabbed images are searched for the accent colour that marks the target. Points are
 * worked out before the press, from the layout as it stands before the gesture.
 */
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"

#include "graphisme/dessin/ZvDrawTypes.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr TShiftState BoutonGauche{TShiftStateItem::ssLeft};

class TEssaiGeste : public TEssaiSaisieGrille {
protected:
  void Appuyer(TPoint APoint) { Controle(*FGrille).MouseDown(TMouseButton::mbLeft, BoutonGauche, APoint.X, APoint.Y); }
  void Deplacer(TPoint APoint) { Controle(*FGrille).MouseMove(BoutonGauche, APoint.X, APoint.Y); }
  // The shift state is empty because the button is no longer down at the release.
  void Relacher(TPoint APoint) { Controle(*FGrille).MouseUp(TMouseButton::mbLeft, {}, APoint.X, APoint.Y); }
  bool EstAccent(const QImage& AImage, Integer AX, Integer AY) const {
    return AImage.pixelColor(AX, AY).rgb() == CouleurVersQColor(FGrille->GetCouleurAccent()).rgb();
  }
};

// While a column border is dragged, the new edge shows across the rows; the release sizes the column and takes
// the mark away.
TEST_F(TEssaiGeste, BordSuiviPendantLeRedimensionnement) {
  AjouterOption(TListOption::goColSizing);
  const TPoint Depart{FGrille->Geometrie().CellRect(1, 0, false).Right, 10};
  const Integer Bord = Depart.X + 30;
  // A data row is sampled, well below the title being dragged, to prove that the mark crosses the
  // rows.
  const Integer Y = Centre(1, 4).Y;
  // Without this check, an accent pixel already there would pass for the mark.
  EXPECT_FALSE(EstAccent(FGrille->grab().toImage(), Bord, Y));
  Appuyer(Depart);
  Deplacer({Bord, Depart.Y});
  EXPECT_TRUE(EstAccent(FGrille->grab().toImage(), Bord, Y));
  Deplacer({Bord + 20, Depart.Y});
  const QImage Plus = FGrille->grab().toImage();
  EXPECT_TRUE(EstAccent(Plus, Bord + 20, Y));
  EXPECT_FALSE(EstAccent(Plus, Bord, Y)) << "l'ancien repère reste";
  Relacher({Bord + 20, Depart.Y});
  EXPECT_FALSE(EstAccent(FGrille->grab().toImage(), Bord + 20, Y));
  EXPECT_NEAR(FGrille->Geometrie().CellRect(1, 0, false).Right, Bord + 20, 2);
}

// A title moved shows the column at its new place, marked at its target edge, before the release moves it.
TEST_F(TEssaiGeste, ColonneMontreeEnDeplacement) {
  AjouterOption(TListOption::goColMoving);
  const QImage Avant = FGrille->grab().toImage();
  const TRect Cible = FGrille->Geometrie().CellRect(2, 0, false);
  const TRect Ligne = FGrille->Geometrie().CellRect(2, 4, false);
  // Moving to the right puts the column after its target, so the mark is expected at the target's
  // right edge.
  const TPoint Fleche{Cible.Right + 1, 2};
  Appuyer(Centre(1, 0));
  Deplacer(Centre(2, 0));
  const QImage Pendant = FGrille->grab().toImage();
  EXPECT_TRUE(EstAccent(Pendant, Fleche.X, Fleche.Y));
  // The data cell under the target must change too, not only the title.
  EXPECT_NE(Pendant.copy(Ligne.VersQRect()), Avant.copy(Ligne.VersQRect()));
  EXPECT_EQ(FGrille->ColonnesVisibles().at(1)->Nom, u"c1"_s) << "rien ne bouge avant le relâchement";
  Relacher(Centre(2, 0));
  EXPECT_EQ(FGrille->ColonnesVisibles().at(2)->Nom, u"c1"_s);
  EXPECT_FALSE(EstAccent(FGrille->grab().toImage(), Fleche.X, Fleche.Y));
}

}  // namespace
