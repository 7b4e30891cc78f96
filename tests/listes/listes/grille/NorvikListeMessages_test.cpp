#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"
#include "listes/listes/grille/SurvolGrille.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "plateforme/ALaSortie.h"
#include "support/BulleEssai.h"
#include "vcl/menus/Menus.h"

#include <gtest/gtest.h>

using TEssaiMessages = TEssaiSaisieGrille;

namespace {

THintInfo InfosEn(TPoint APoint) {
  THintInfo Infos;
  Infos.CursorPos = APoint;
  return Infos;
}

}  // namespace

// The cell's hint comes from the component; without one the hint is empty and comes back at once.
TEST_F(TEssaiMessages, HintDesCellules) {
  THintInfo Infos = InfosEn(Centre(2, 3));
  EXPECT_TRUE(FGrille->HintShow(Infos));
  EXPECT_EQ(Infos.HintStr, u"cellule 2,3"_s);
  EXPECT_EQ(Infos.ReshowTimeout, 400);
  FProprietaire.AvecHint = false;
  Infos = InfosEn(Centre(2, 3));
  FGrille->HintShow(Infos);
  EXPECT_TRUE(Infos.HintStr.isEmpty());
  EXPECT_EQ(Infos.ReshowTimeout, 0);
}

// The areas recorded while painting: the latest wins, unless an earlier one has the priority.
TEST_F(TEssaiMessages, ZonesDeHint) {
  const TRect Zone = Rect(10, 40, 50, 60);
  FGrille->Dessin().AjouterDrawHint(u"ancienne"_s, Zone, false);
  FGrille->Dessin().AjouterDrawHint(u"récente"_s, Zone, false);
  String Texte;
  EXPECT_TRUE(FGrille->Survol().GetTexteHintZone(Texte, {20, 50}));
  EXPECT_EQ(Texte, u"récente"_s);
  FGrille->Dessin().AjouterDrawHint(u"image"_s, Rect(0, 0, 100, 100), true);
  FGrille->Dessin().AjouterDrawHint(u"dessus"_s, Zone, false);
  EXPECT_TRUE(FGrille->Survol().GetTexteHintZone(Texte, {20, 50}));
  EXPECT_EQ(Texte, u"image"_s);
  EXPECT_FALSE(FGrille->Survol().GetTexteHintZone(Texte, {200, 200}));
  THintInfo Infos = InfosEn({20, 50});
  FGrille->HintShow(Infos);
  EXPECT_EQ(Infos.HintStr, u"image"_s);
}

// The menu key shows the menu only over a selection; a right click on a selected cell shows it there.
TEST_F(TEssaiMessages, MenuContextuel) {
  TPossede<TPopupMenu> Menu(new TPopupMenu(nullptr));
  EXPECT_FALSE(FGrille->AfficherMenuContextuel({-1, -1}, Menu.Get()));
  EXPECT_TRUE(FProprietaire.Evenements.isEmpty());
  FGrille->SetLignesSelectionnees({3});
  EXPECT_TRUE(FGrille->AfficherMenuContextuel({-1, -1}, Menu.Get()));
  EXPECT_EQ(FProprietaire.Evenements, QStringList{u"menu"_s});
  const TPoint Ecran = FGrille->ClientToScreen(Centre(1, 5));
  EXPECT_FALSE(FGrille->AfficherMenuContextuel(Ecran, Menu.Get()));
  Controle(*FGrille).MouseDown(TMouseButton::mbRight, {}, Centre(1, 5).X, Centre(1, 5).Y);
  EXPECT_TRUE(FGrille->AfficherMenuContextuel(Ecran, Menu.Get()));
}

// In the list component, the grid's hint is the component's cell hint: a text that does not fit.
TEST(TEssaiHintsComposant, LeTexteQuiDepasseDevientLeHint) {
  ApplicationWidgets();
  TZvSkinListe* const Liste = new TZvSkinListe(nullptr);
  const TALaSortie Liberer([Liste] { Liste->Free(); });
  TPossede<TTableGrille> Table(Creer<TTableGrille>());
  for (Cardinal Ref = 1; Ref <= 3; ++Ref)
    Table->Ajouter(LigneGrille{Ref});
  Table->ValiderModifications();
  auto* const Colonne = new TColonnePeinte(40, TColonnePeinte::TGenre::gTexte);
  Colonne->Cellule = [](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    AInfosCell.CreateStd(ANumero == 2 ? u"un texte bien trop long pour sa colonne"_s : u"a"_s,
                         TAlignment::taLeftJustify, String());
    return true;
  };
  Liste->SetBounds(0, 0, 300, 200);
  Liste->AjouterColonne(Colonne);
  Liste->SetFixedCols(0);
  Liste->SetNombreLignes(3);
  Liste->SetInterfaceur(Table->GetInterfaceur());
  TNorvikListe* const Grille = Liste->GetListe();
  Grille->SetColWidths(0, 40);
  auto HintEn = [Grille](Integer ARow) {
    const TRect Rect = Grille->Geometrie().CellRect(0, ARow, false);
    THintInfo Infos = InfosEn({Rect.Left + 5, (Rect.Top + Rect.Bottom) / 2});
    PreparerBulle(*Grille, Infos);
    return Infos.HintStr;
  };
  EXPECT_TRUE(HintEn(2).contains(u"un texte bien trop long"_s));
  EXPECT_TRUE(HintEn(1).isEmpty());
}

// With the paint spy on, the hint lists the painting procedures of the cell after the cell's own hint.
TEST_F(TEssaiMessages, EspionDePeinture) {
  FGrille->DessinCellule().SetEspionPeinture(true);
  THintInfo Infos = InfosEn(Centre(1, 2));
  FGrille->HintShow(Infos);
  EXPECT_TRUE(EstHtmlNorvik(Infos.HintStr));
  EXPECT_TRUE(Infos.HintStr.contains(u"<p>cellule 1,2</p><b><u>Liste des proc peinture</b></u><ol><li>"_s))
      << Infos.HintStr.toStdString();
}
