#include "listes/listes/grille/SurvolGrille.h"

#include "controles/controles/ZvCurseurs.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"
#include "listes/listes/grille/PeintureGrille.h"

#include <QChildEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

// The part over a bare grid of two 80-pixel columns and three rows grouped under the first (level 1 of 2, then
// two details), painted once, and its own owner.
class TEssaiSurvolGrille : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    for (const LigneGrille& Ligne : {LigneGrille{10, 1}, LigneGrille{20, 2}, LigneGrille{30, 2}})
      FGroupes->Ajouter(Ligne);
    FGroupes->ValiderModifications();
    FGrille->SetBounds(0, 0, 300, 120);
    for (Integer I = 0; I < 2; ++I)
      FGrille->ColonnesGrille().AjouterInfoColonne(new TColonnePeinte(80, TColonnePeinte::TGenre::gTexte));
    FGrille->SetFixedCols(0);
    FGrille->SetNombreLignes(3, 0);
    FGrille->AttacherInterfaceur(FGroupes->GetInterfaceur());
    FGrille->Peinture().DessinerListe();
    FSurvol.emplace(*FGrille, FProprietaireSurvol, FProprietaireSurvol, FProprietaireSurvol);
  }
  void TearDown() override {
    FSurvol.reset();
    TEssaiGrille::TearDown();
  }
  void Survoler(TPoint APoint, TShiftState AShift = {}) {
    FSurvol->SurvolSouris(AShift, APoint.X, APoint.Y, TypeCadran::cCentral);
  }
  TypeInfoCumul Cumul(Integer ARow) {
    TypeInfoCumul Resultat;
    EXPECT_TRUE(FGrille->GetInfoCumulLigne(ARow, Resultat));
    return Resultat;
  }

  TPossede<TTableGrille> FGroupes{Creer<TTableGrille>()};
  TProprietaireEssai FProprietaireSurvol;
  std::optional<TSurvolGrille> FSurvol;
};

// The group row's arrow takes the hover with the click cursor; the rest of the cell gives it back, and the
// cursor goes back to normal only when the hover set it. A detail row has no arrow to hover.
TEST_F(TEssaiSurvolGrille, FlecheDuCumulEtCurseur) {
  const TRect Groupe = FGrille->Geometrie().CellRect(0, 1, false);
  const TypeInfoCumul Niveau1 = Cumul(1);
  const Integer Gauche = FGrille->DessinCellule().GetDecalageNiveauCumul(Niveau1, true);
  const Integer Droite = FGrille->DessinCellule().GetIndentationCumul(Niveau1);
  ASSERT_LT(Gauche, Droite);
  const Integer Y = Groupe.Top + Groupe.Height() / 2;

  Survoler({Gauche, Y});
  EXPECT_EQ(FSurvol->RectCumulSurvole(), Rect(Gauche, Groupe.Top, Droite, Groupe.Bottom));
  EXPECT_EQ(FSurvol->DrapeauxSurvol(), TNorvikListe::SurvolCumul);
  EXPECT_TRUE(FSurvol->DessinTemporaire());
  EXPECT_EQ(FGrille->GetCursor(), crCurseurClic);

  Survoler({Droite + 5, Y});
  EXPECT_TRUE(FSurvol->RectCumulSurvole().IsEmpty());
  EXPECT_EQ(FSurvol->DrapeauxSurvol(), 0);
  EXPECT_FALSE(FSurvol->DessinTemporaire());
  EXPECT_EQ(FGrille->GetCursor(), crDefault);

  FGrille->SetCursor(crHandPoint);
  FSurvol->PresenterBitmap();
  EXPECT_EQ(FGrille->GetCursor(), crHandPoint);

  const TRect Detail = FGrille->Geometrie().CellRect(0, 2, false);
  Survoler({FGrille->DessinCellule().GetDecalageNiveauCumul(Cumul(2), true), Detail.Top + Detail.Height() / 2});
  EXPECT_TRUE(FSurvol->RectCumulSurvole().IsEmpty());
  EXPECT_NE(FSurvol->DrapeauxSurvol(), TNorvikListe::SurvolCumul);
}

// The buttons after a cumul's arrow are squares a gap apart, centred in the cell's height, each holding its own
// left edge and not its right one.
TEST_F(TEssaiSurvolGrille, BoutonsDuCumul) {
  TypeInfoCumul Niveau1 = Cumul(1);
  const TRect Cellule = Rect(0, 40, 160, 62);
  TRect Bouton;
  EXPECT_EQ(FSurvol->GetBoutonCumulA(Niveau1, FGrille->DessinCellule().GetIndentationCumul(Niveau1), Cellule, Bouton),
            -1)
      << "sans boutons";
  Niveau1.BoutonsCumul = {TypeBoutonCumul::bcPlus, TypeBoutonCumul::bcPlus};
  const Integer Debut = FGrille->DessinCellule().GetIndentationCumul(Niveau1);
  const Integer Cote = FGrille->DessinCellule().GetLargeurBoutonCumul();
  const Integer Ecart = FGrille->GetEcart3();
  ASSERT_GT(Cote, 0);
  ASSERT_GT(Ecart, 0);
  struct Cas {
    Integer X;
    Integer Indice;
    Integer Gauche;
  };
  const Cas Table[] = {
      {Debut - 1, -1, 0},
      {Debut, 0, Debut},
      {Debut + Cote - 1, 0, Debut},
      {Debut + Cote, -1, 0},
      {Debut + Cote + Ecart, 1, Debut + Cote + Ecart},
      {Debut + 2 * Cote + Ecart, -1, 0},
  };
  for (const Cas& LCas : Table) {
    Bouton = TRect();
    EXPECT_EQ(FSurvol->GetBoutonCumulA(Niveau1, LCas.X, Cellule, Bouton), LCas.Indice) << LCas.X;
    if (LCas.Indice < 0) continue;
    const Integer Haut = Cellule.Top + (Cellule.Height() - Cote) / 2;
    EXPECT_EQ(Bouton, Rect(LCas.Gauche, Haut, LCas.Gauche + Cote, Haut + Cote)) << LCas.X;
  }
}

// Ctrl frames the hovered cell of a scrolling column; the key's release takes the frame's flag down once, and
// leaves the other flags up.
TEST_F(TEssaiSurvolGrille, CadreAvecCtrl) {
  const TRect Premiere = FGrille->Geometrie().CellRect(0, 2, false);
  Survoler({Premiere.Left + Premiere.Width() / 2, Premiere.Top + 3}, {TShiftStateItem::ssCtrl});
  EXPECT_EQ(FSurvol->DrapeauxSurvol() & TNorvikListe::SurvolCadreCtrl, 0) << "première colonne";
  const TRect Cellule = FGrille->Geometrie().CellRect(1, 2, false);
  Survoler({Cellule.Left + Cellule.Width() / 2, Cellule.Top + 3}, {TShiftStateItem::ssCtrl});
  EXPECT_EQ(FSurvol->CelluleSurvolee(), (TListCoord{1, 2}));
  EXPECT_NE(FSurvol->DrapeauxSurvol() & TNorvikListe::SurvolCadreCtrl, 0);
  EXPECT_TRUE(FSurvol->DessinTemporaire());
  const Byte Autres = FSurvol->DrapeauxSurvol() & Byte(~TNorvikListe::SurvolCadreCtrl);
  EXPECT_TRUE(FSurvol->RetirerCadreCtrl());
  EXPECT_EQ(FSurvol->DrapeauxSurvol(), Autres);
  EXPECT_FALSE(FSurvol->RetirerCadreCtrl());
}

// What is added is drawn in order at each presentation; it stays while nothing marked it temporary, goes with
// the frame once marked, and goes without a presentation for a new frame.
TEST_F(TEssaiSurvolGrille, DessinsJusquAuRetourDeLImage) {
  QStringList Traces;
  auto Ajouter = [&](const String& ANom) {
    FSurvol->AjouterDessinSurvol([&Traces, ANom](TCanvas&) { Traces.append(ANom); });
  };
  auto Peindre = [&] {
    Traces.clear();
    FSurvol->PeindreSurvol(FGrille->Canvas());
    return Traces.join(u',');
  };
  Ajouter(u"a"_s);
  Ajouter(u"b"_s);
  FSurvol->EffacerDessinsTemporaires();
  EXPECT_EQ(Peindre(), u"a,b"_s);
  EXPECT_EQ(Peindre(), u"a,b"_s);
  FSurvol->MarquerDessinTemporaire();
  FSurvol->EffacerDessinsTemporaires();
  EXPECT_EQ(Peindre(), String());
  EXPECT_FALSE(FSurvol->DessinTemporaire());

  Ajouter(u"c"_s);
  FSurvol->SignalerDessinTemporaire();
  EXPECT_TRUE(FSurvol->DessinTemporaire());
  FSurvol->OublierDessins();
  EXPECT_EQ(Peindre(), String());
  EXPECT_FALSE(FSurvol->DessinTemporaire());
}

// A widget child covers the grid while a drawn control's drop-down list shows; a removal counts the children
// left.
TEST_F(TEssaiSurvolGrille, FenetresEnfants) {
  QObject Objet;
  QWidget Enfant;
  struct Cas {
    QEvent::Type Genre;
    QObject* Objet;
    bool ListeVisible;
    bool AvecEnfant;
    bool Couvert;
  };
  const Cas Table[] = {
      {QEvent::ChildAdded, &Enfant, false, false, false},  {QEvent::ChildAdded, &Enfant, true, false, true},
      {QEvent::ChildAdded, &Objet, true, false, false},    {QEvent::ChildRemoved, &Enfant, false, true, true},
      {QEvent::ChildRemoved, &Enfant, true, false, false},
  };
  for (const Cas& LCas : Table) {
    QWidget* const Reste = LCas.AvecEnfant ? new QWidget(FGrille) : nullptr;
    FSurvol.emplace(*FGrille, FProprietaireSurvol, FProprietaireSurvol, FProprietaireSurvol);
    const QChildEvent Evenement(LCas.Genre, LCas.Objet);
    FSurvol->EnfantChange(Evenement, LCas.ListeVisible);
    EXPECT_EQ(FSurvol->FenetresEnfants(), LCas.Couvert) << Integer(LCas.Genre) << LCas.ListeVisible << LCas.AvecEnfant;
    delete Reste;
  }
  // Covered, the grid shows no hover.
  const TRect Cellule = FGrille->Geometrie().CellRect(1, 2, false);
  FSurvol->EnfantChange(QChildEvent(QEvent::ChildAdded, &Enfant), true);
  Survoler({Cellule.Left + 5, Cellule.Top + 3});
  EXPECT_EQ(FSurvol->CelluleSurvolee(), (TListCoord{-1, -1}));
  EXPECT_FALSE(FSurvol->DessinTemporaire());
}

// The zone of a point: the cells, right of the last column, below the last row, or both.
TEST_F(TEssaiSurvolGrille, CadranAuPoint) {
  TListKivDrawInfo Info;
  FGrille->Geometrie().CalcDrawInfo(Info);
  ASSERT_LT(Info.ListBoundaryX, 290);
  ASSERT_LT(Info.ListBoundaryY, 110);
  struct Cas {
    TPoint Point;
    TypeCadran Cadran;
  };
  const Cas Table[] = {
      {{5, 5}, TypeCadran::cCentral},
      {{Info.ListBoundaryX + 5, 5}, TypeCadran::cRight},
      {{5, Info.ListBoundaryY + 5}, TypeCadran::cBottom},
      {{Info.ListBoundaryX + 5, Info.ListBoundaryY + 5}, TypeCadran::cFooter},
  };
  for (const Cas& LCas : Table)
    EXPECT_EQ(FSurvol->GetCadranAuPoint(LCas.Point), LCas.Cadran) << LCas.Point.X << "," << LCas.Point.Y;
}

using TEssaiSurvolGrilleDeathTest = TEssaiSurvolGrille;

// An empty drawing would be called at the next presentation; the controls' lists know three modes.
TEST_F(TEssaiSurvolGrilleDeathTest, DessinVideEtModeInconnu) {
  EXPECT_DEATH(FSurvol->AjouterDessinSurvol({}), "nullptr");
  EXPECT_DEATH(FSurvol->TrouverDrawControl(5, 5, TypeCadran::cCentral, 3, false), "AMode");
}
