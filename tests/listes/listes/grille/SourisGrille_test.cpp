#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/SourisGrille.h"
#include "listes/listes/grille/SurvolGrille.h"

#include "listes/listes/controles/ControlesCellule.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"
#include "listes/listes/grille/SelectionGrille.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr TShiftState GaucheEnfonce{TShiftStateItem::ssLeft};

}  // namespace

// The part over the bare grid of eight rows and three columns (the first fixed), reporting to the grid's owner.
class TEssaiSourisGrille : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FSouris.emplace(*FGrille, FProprietaire, FProprietaire);
  }
  void TearDown() override {
    FSouris.reset();
    TEssaiSaisieGrille::TearDown();
  }
  void Recommencer() {
    TearDown();
    FTable = TPossede<TTableGrille>(Creer<TTableGrille>());
    FProprietaire.Evenements.clear();
    FProprietaire.ColonnesFixes = false;
    FProprietaire.ColonnesTri.clear();
    Mails.clear();
    SetUp();
  }
  // Prepares the press at P and gives it to the cells.
  TSourisGrille::TypeSuiteAppui Appuyer(TMouseButton AButton, TPoint P, TShiftState AShift = GaucheEnfonce) {
    EXPECT_TRUE(FSouris->PreparerAppui(P.X, P.Y));
    return FSouris->AppuyerCellule(AButton, AShift, P.X, P.Y);
  }

  std::optional<TSourisGrille> FSouris;
};

// The press point sets the click distance; without a press nothing is on the spot. While a cell is tracked its
// entry keeps the press: the point of the earlier press stays.
TEST_F(TEssaiSourisGrille, PointDAppuiEtDistanceDuClic) {
  const Integer Distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  EXPECT_FALSE(FSouris->AppuiSurPlace(50, 50));
  ASSERT_TRUE(FSouris->PreparerAppui(50, 50));
  EXPECT_TRUE(FSouris->AppuiSurPlace(50, 50));
  EXPECT_TRUE(FSouris->AppuiSurPlace(50 + Distance - 1, 50 - Distance + 1));
  EXPECT_FALSE(FSouris->AppuiSurPlace(50 + Distance, 50));
  EXPECT_FALSE(FSouris->AppuiSurPlace(50, 50 - Distance));

  FGrille->Edition().SuivreCellule({1, 2});
  EXPECT_FALSE(FSouris->PreparerAppui(200, 200));
  EXPECT_FALSE(FSouris->AppuiSurPlace(200, 200));
  EXPECT_TRUE(FSouris->AppuiSurPlace(50, 50));
  FGrille->Edition().OublierCelluleSuivie();
}

// What a prepared press on the cells leads to, and the rows it selects.
TEST_F(TEssaiSourisGrille, SuitesDeLAppui) {
  using enum TSourisGrille::TypeSuiteAppui;
  using enum TMouseButton;
  struct Cas {
    const char* Nom;
    TMouseButton Bouton;
    TListCoord Cellule;  // (-1, -1): below the list
    TKivOptions Options;
    bool ColonnesFixes;
    QList<Cardinal> Avant;
    TSourisGrille::TypeSuiteAppui Suite;
    QList<Cardinal> Apres;
  };
  const TKivOptions Multi{TKivOption::AvecMultiSelec};
  const TKivOptions Creation{TKivOption::AvecMultiSelec, TKivOption::AvecCreation};
  const TKivOptions Modification{TKivOption::AvecMultiSelec, TKivOption::AvecModification};
  const Cas Table[] = {
      {"gauche sur une ligne", mbLeft, {1, 4}, Multi, false, {2}, saSignaler, {4}},
      {"gauche sur un titre", mbLeft, {1, 0}, Multi, false, {2}, saDeplacement, {2}},
      {"gauche sous la liste", mbLeft, {-1, -1}, Multi, false, {2}, saSignaler, {2}},
      {"ligne de création", mbLeft, {1, 0}, Creation, false, {}, saCreation, {}},
      {"colonne fixe éditée", mbLeft, {0, 3}, Modification, true, {2}, saSansSignal, {2}},
      {"droit hors de la sélection", mbRight, {1, 6}, Multi, false, {2, 3}, saSignaler, {6}},
      {"droit dans la sélection", mbRight, {1, 3}, Multi, false, {2, 3}, saSignaler, {2, 3}},
      {"bouton du milieu", mbMiddle, {1, 6}, Multi, false, {2}, saSignaler, {2}},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    FGrille->SetKivOptions(LCas.Options);
    FProprietaire.ColonnesFixes = LCas.ColonnesFixes;
    FGrille->SetLignesSelectionnees(LCas.Avant);
    const TPoint Point = LCas.Cellule.X >= 0 ? Centre(LCas.Cellule.X, LCas.Cellule.Y) : TPoint{Centre(1, 1).X, 295};
    EXPECT_EQ(Appuyer(LCas.Bouton, Point), LCas.Suite) << LCas.Nom;
    EXPECT_EQ(Lignes(), LCas.Apres) << LCas.Nom;
  }
}

// A left press on a control drawn in a cell holds it until the release: the left moves go to it alone. A right
// press goes to it without holding it; in spreadsheet mode, or off the control, the press is not the control's.
TEST_F(TEssaiSourisGrille, ControleDessineTenuJusquAuRelachement) {
  TCellButton* const Bouton = FGrille->DrawControls().AjouterBoutonTexte(
      u"b"_s, u"Ouvrir"_s, [](TDrawControl*, Integer, Integer) {}, TypeDrawCtrlKind::dckInnerCells);
  static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(2))->Cellule = [this, Bouton](Cardinal ANumero,
                                                                                           TypeInfosCell& AInfosCell) {
    if (ANumero != 3) return Decrire(ANumero, AInfosCell);
    AInfosCell.CreateDrawControl(Bouton, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
    return true;
  };
  FGrille->Peinture().DessinerListe();
  const TRect Place = Bouton->GetRectangle();
  const TPoint Sur{(Place.Left + Place.Right) / 2, (Place.Top + Place.Bottom) / 2};

  EXPECT_FALSE(FSouris->AppuyerDrawControl(TMouseButton::mbLeft, GaucheEnfonce, Centre(1, 3).X, Centre(1, 3).Y));
  ASSERT_TRUE(FSouris->AppuyerDrawControl(TMouseButton::mbLeft, GaucheEnfonce, Sur.X, Sur.Y));
  EXPECT_EQ(FSouris->ControleCapture(), Bouton);
  EXPECT_TRUE(Bouton->EstEnfonce());
  EXPECT_TRUE(FSouris->AppuiSurPlace(Sur.X, Sur.Y));
  EXPECT_TRUE(FSouris->DeplacerControleCapture(GaucheEnfonce, Sur.X + 40, Sur.Y));
  EXPECT_FALSE(FSouris->DeplacerControleCapture({}, Sur.X + 40, Sur.Y));
  EXPECT_TRUE(FSouris->RelacherDrawControl());
  EXPECT_EQ(FSouris->ControleCapture(), nullptr);
  EXPECT_FALSE(Bouton->EstEnfonce());
  EXPECT_FALSE(FSouris->RelacherDrawControl());

  EXPECT_TRUE(FSouris->AppuyerDrawControl(TMouseButton::mbRight, {}, Sur.X, Sur.Y));
  EXPECT_EQ(FSouris->ControleCapture(), nullptr);
  class TProprietaireTableur final : public TProprietaireEssai {
    bool ModeTableur() override { return true; }
  } Tableur;
  TSourisGrille SourisTableur(*FGrille, Tableur, Tableur);
  EXPECT_FALSE(SourisTableur.AppuyerDrawControl(TMouseButton::mbLeft, GaucheEnfonce, Sur.X, Sur.Y));
  EXPECT_EQ(SourisTableur.ControleCapture(), nullptr);
}

// A control freed between the press and the release is forgotten: the moves and the release do not reach it.
TEST_F(TEssaiSourisGrille, ControleTenuRetireAvantLeRelachement) {
  TCellButton* const Bouton = FGrille->DrawControls().AjouterBoutonTexte(
      u"b"_s, u"Ouvrir"_s, [](TDrawControl*, Integer, Integer) {}, TypeDrawCtrlKind::dckInnerCells);
  static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(2))->Cellule = [this, Bouton](Cardinal ANumero,
                                                                                           TypeInfosCell& AInfosCell) {
    if (ANumero != 3) return Decrire(ANumero, AInfosCell);
    AInfosCell.CreateDrawControl(Bouton, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
    return true;
  };
  FGrille->Peinture().DessinerListe();
  const TRect Place = Bouton->GetRectangle();
  const TPoint Sur{(Place.Left + Place.Right) / 2, (Place.Top + Place.Bottom) / 2};
  ASSERT_TRUE(FSouris->AppuyerDrawControl(TMouseButton::mbLeft, GaucheEnfonce, Sur.X, Sur.Y));
  ASSERT_EQ(FSouris->ControleCapture(), Bouton);

  ASSERT_GE(FGrille->DrawControls().RetirerDrawControl(Bouton), 0);
  EXPECT_EQ(FSouris->ControleCapture(), nullptr);
  EXPECT_FALSE(FSouris->DeplacerControleCapture(GaucheEnfonce, Sur.X + 40, Sur.Y));
  EXPECT_FALSE(FSouris->RelacherDrawControl());
}

// A release within the click distance but off the control that held the press lets it go: it is not clicked,
// and the release goes no further.
TEST_F(TEssaiSourisGrille, RelachementSurPlaceHorsDuControle) {
  TCellButton* const Bouton = FGrille->DrawControls().AjouterBoutonTexte(
      u"b"_s, u"Ouvrir"_s, [this](TDrawControl*, Integer, Integer) { FProprietaire.Evenements.append(u"bouton"_s); },
      TypeDrawCtrlKind::dckInnerCells);
  static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(2))->Cellule = [this, Bouton](Cardinal ANumero,
                                                                                           TypeInfosCell& AInfosCell) {
    if (ANumero != 3) return Decrire(ANumero, AInfosCell);
    AInfosCell.CreateDrawControl(Bouton, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
    return true;
  };
  FGrille->Peinture().DessinerListe();
  const TRect Place = Bouton->GetRectangle();
  const Integer Distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  const TPoint Appui{Place.Right - 1, (Place.Top + Place.Bottom) / 2};
  const TPoint Relache{Appui.X + Distance - 1, Appui.Y};
  ASSERT_EQ(FGrille->Survol().TrouverDrawControl(Relache.X, Relache.Y, TypeCadran::cCentral, 1, false), nullptr);
  ASSERT_TRUE(FSouris->AppuyerDrawControl(TMouseButton::mbLeft, GaucheEnfonce, Appui.X, Appui.Y));
  ASSERT_TRUE(FSouris->AppuiSurPlace(Relache.X, Relache.Y));
  EXPECT_TRUE(FSouris->RelacherControle(true, Relache.X, Relache.Y));
  EXPECT_EQ(FSouris->ControleCapture(), nullptr);
  EXPECT_FALSE(Bouton->EstEnfonce());
  // Without a control held, the release goes on to the cells.
  EXPECT_FALSE(FSouris->RelacherControle(true, Relache.X, Relache.Y));
  EXPECT_FALSE(FProprietaire.Evenements.contains(u"bouton"_s));
}

// In cell mode a range follows the mouse out of the click distance from the first selected cell, from the first
// cell it reaches; within the click distance nothing changes.
TEST_F(TEssaiSourisGrille, PlageDeCellules) {
  AjouterOption(TListOption::goCellSelect);
  AjouterOption(TListOption::goRangeSelect);
  const TPoint Depart = Centre(1, 2);
  ASSERT_TRUE(FSouris->PreparerAppui(Depart.X, Depart.Y));
  FGrille->Selection().SelectionnerCellule({1, 2});
  FSouris->EtendreSelection(GaucheEnfonce, Depart.X + 1, Depart.Y);
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees(), QList<TListCoord>{(TListCoord{1, 2})});
  EXPECT_EQ(FGrille->Geste().EtatGrille(), TGesteColonnesGrille::TypeEtatGrille::egNormal);
  FSouris->EtendreSelection(GaucheEnfonce, Centre(2, 3).X, Centre(2, 3).Y);
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees().size(), 4);
  EXPECT_TRUE(FGrille->Selection().CelluleDansSelection({2, 3}));
  EXPECT_EQ(FGrille->Geste().EtatGrille(), TGesteColonnesGrille::TypeEtatGrille::egSelecting);
  FSouris->EtendreSelection(GaucheEnfonce, Centre(2, 5).X, Centre(2, 5).Y);
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees().size(), 8);
  EXPECT_TRUE(FGrille->Selection().CelluleDansSelection({2, 5}));
  EXPECT_TRUE(FGrille->Selection().CelluleDansSelection({1, 2}));
}

// The cursor by what lies under the mouse.
TEST_F(TEssaiSourisGrille, Curseurs) {
  AjouterOption(TListOption::goColSizing);
  AjouterOption(TListOption::goRowSizing);
  Mails = {2};
  Liens = {3};
  const struct {
    const char* Nom;
    TPoint Point;
    TCursor Curseur;
  } Table[] = {
      {"bord de colonne", {FGrille->Geometrie().CellRect(1, 0, false).Right, 10}, crSizeWE},
      {"bord de ligne", {5, FGrille->Geometrie().CellRect(0, 4, false).Bottom}, crSizeNS},
      {"adresse", Centre(1, 2), crHandPoint},
      {"lien", Centre(2, 3), crHandPoint},
      {"texte", Centre(1, 5), crDefault},
  };
  for (const auto& LCas : Table) {
    FSouris->ChoisirCurseur(LCas.Point.X, LCas.Point.Y);
    EXPECT_EQ(FGrille->GetCursor(), LCas.Curseur) << LCas.Nom;
    EXPECT_TRUE(FSouris->CibleLienSurvole().isEmpty()) << LCas.Nom;
  }
}

// A click sorts only on a title, and only when the owner sorts.
TEST_F(TEssaiSourisGrille, ClicSurUnTitre) {
  FSouris->CliquerTitre(Centre(2, 0).X, Centre(2, 0).Y);
  FProprietaire.ColonnesTri = {1};
  FSouris->CliquerTitre(Centre(2, 3).X, Centre(2, 3).Y);
  FSouris->CliquerTitre(Centre(2, 0).X, Centre(2, 0).Y);
  EXPECT_EQ(FProprietaire.Evenements, QStringList{u"tri c2"_s});
}

using TEssaiSourisGrilleDeathTest = TEssaiSourisGrille;

// A click goes to a control.
TEST_F(TEssaiSourisGrilleDeathTest, ClicSansControle) {
  EXPECT_DEATH(FSouris->CliquerDrawControl(nullptr, 5, 5), "AControle");
}
