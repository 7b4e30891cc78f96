#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"

#include "controles/controles/saisies/SaisieSurPlace.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "listes/listes/composant/SaisieTexteDansListe.h"
#include "plateforme/Possession.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Leve.h"
#include "support/SaisieEssai.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

using enum TypeToucheDeValidation;

// The grid of the input tests with its columns 1 and 2 edited by a script: each entry notes its cell and
// the tracking seen during it, then ends with the next key of the script (tvAucune, not continued, at its end).
class TEssaiEdition : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FGrille->SetKivOptions(TKivOptions{TKivOption::AvecMultiSelec, TKivOption::AvecModification});
    // The editing loop runs only while the grid's window shows.
    FGrille->show();
    for (Integer Col : {1, 2})
      Colonne(Col)->Edition = [this](Integer ACol, Integer ARow, TypeToucheDeValidation& ATouche, bool& AContinuer) {
        Editer(ACol, ARow, ATouche, AContinuer);
      };
  }
  TColonnePeinte* Colonne(Integer ACol) const {
    return static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(ACol));
  }
  void Editer(Integer ACol, Integer ARow, TypeToucheDeValidation& ATouche, bool& AContinuer) {
    Cellules.append({ACol, ARow});
    EXPECT_TRUE(FGrille->Edition().CelluleSuivie());
    EXPECT_EQ(FGrille->Edition().CelluleEditee(), (TListCoord{ACol, ARow}));
    EXPECT_EQ(FGrille->Edition().RectEdition(), FGrille->Edition().GetRectEditionCellule(ACol, ARow, 0, true));
    if (Lever) throw EInvalidOperation(u"éditeur en échec"_s);
    if (PendantSaisie) PendantSaisie();
    ATouche = Script.isEmpty() ? tvAucune : Script.takeFirst();
    AContinuer = ATouche != tvAucune;
  }

  QList<TypeToucheDeValidation> Script;
  QList<TListCoord> Cellules;
  bool Lever = false;
  // Runs inside each entry, the editor open.
  std::function<void()> PendantSaisie;
};

}  // namespace

// Each final key leads to the next editable cell, until a key without continuation, the grid's edge or a
// column that cannot be edited; the tracking is closed and the owner told once at the end.
TEST_F(TEssaiEdition, EnchainementParTouche) {
  struct LCas {
    const char* Nom;
    TListCoord Depart;
    QList<TypeToucheDeValidation> Script;
    QList<TListCoord> Cellules;
    bool Resultat;
  };
  const LCas Cas[] = {
      {"retour descend", {1, 2}, {tvRetour, tvRetour, tvAucune}, {{1, 2}, {1, 3}, {1, 4}}, false},
      {"retour final", {1, 2}, {tvRetour}, {{1, 2}, {1, 3}}, false},
      {"dernière ligne", {1, 8}, {tvRetour}, {{1, 8}}, true},
      {"tabulation jusqu'au bord", {1, 3}, {tvTabulationAvant, tvTabulationAvant}, {{1, 3}, {2, 3}}, false},
      {"tabulation arrière sans colonne éditable", {1, 3}, {tvTabulationArriere}, {{1, 3}}, false},
      {"flèche haut", {2, 3}, {tvFlecheHaut, tvFlecheHaut, tvFlecheHaut}, {{2, 3}, {2, 2}, {2, 1}}, false},
      {"échap", {2, 5}, {}, {{2, 5}}, false},
  };
  for (const LCas& UnCas : Cas) {
    Script = UnCas.Script;
    Cellules.clear();
    FProprietaire.Evenements.clear();
    EXPECT_EQ(FGrille->Edition().EditerCellule(UnCas.Depart), UnCas.Resultat) << UnCas.Nom;
    EXPECT_EQ(Cellules, UnCas.Cellules) << UnCas.Nom;
    EXPECT_FALSE(FGrille->Edition().CelluleSuivie()) << UnCas.Nom;
    EXPECT_EQ(FGrille->Edition().CelluleEditee(), (TListCoord{-1, -1})) << UnCas.Nom;
    EXPECT_EQ(FProprietaire.Evenements, QStringList{u"fin édition"_s}) << UnCas.Nom;
  }
}

// The owner's step replaces the key's; rows of height 0 are not counted; a refused or forbidden modification
// edits nothing.
TEST_F(TEssaiEdition, PasDuProprietaireEtRefus) {
  FProprietaire.PasEdition = {0, 2};
  FGrille->SetRowHeights(4, 0);
  Script = {tvRetour, tvRetour, tvRetour};
  FGrille->Edition().EditerCellule({1, 1});
  EXPECT_EQ(Cellules, (QList<TListCoord>{{1, 1}, {1, 3}, {1, 6}, {1, 8}}));
  EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{1, 8}));
  EXPECT_EQ(Lignes(), (QList<Cardinal>{8}));

  Cellules.clear();
  FProprietaire.Reponse = false;
  EXPECT_FALSE(FGrille->Edition().EditerCellule({1, 1}));
  FProprietaire.Reponse = true;
  FGrille->SetKivOptions(TKivOptions{TKivOption::AvecMultiSelec});
  EXPECT_FALSE(FGrille->Edition().EditerCellule({1, 1}));
  EXPECT_TRUE(Cellules.isEmpty());
}

// An editor that raises leaves no tracking open and still ends the editing.
TEST_F(TEssaiEdition, EditeurEnEchec) {
  Lever = true;
  EXPECT_LEVE(FGrille->Edition().EditerCellule({2, 2}), EInvalidOperation, u"éditeur en échec"_s);
  EXPECT_FALSE(FGrille->Edition().CelluleSuivie());
  EXPECT_EQ(FProprietaire.Evenements, QStringList{u"fin édition"_s});
}

// A press on the creation row enters its editable columns in the entry order, pass after pass while the owner
// asks for another, then returns to the cell pressed.
TEST_F(TEssaiEdition, SaisieDeCreation) {
  FGrille->SetKivOptions(
      TKivOptions{TKivOption::AvecMultiSelec, TKivOption::AvecModification, TKivOption::AvecCreation});
  FProprietaire.PassesCreation = 2;
  Script = {tvRetour, tvRetour, tvRetour, tvRetour};
  Cliquer(2, 0);
  EXPECT_EQ(Cellules, (QList<TListCoord>{{1, 0}, {2, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(FProprietaire.Evenements.filter(u"fin"_s),
            (QStringList{u"fin création"_s, u"fin création"_s, u"fin édition"_s}));
  EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{2, 0}));

  // An entry that does not go on ends the pass; a pass without entry ends the creation.
  Cellules.clear();
  FProprietaire.Evenements.clear();
  FProprietaire.PassesCreation = 1;
  Script = {tvAucune};
  Cliquer(1, 0);
  EXPECT_EQ(Cellules, (QList<TListCoord>{{1, 0}}));
  Colonne(1)->Edition = nullptr;
  Colonne(2)->Edition = nullptr;
  FProprietaire.Evenements.clear();
  Cliquer(1, 0);
  EXPECT_EQ(FProprietaire.Evenements.filter(u"fin"_s), QStringList{u"fin édition"_s});
}

// A press edits by the column's action: a double click by default, a single click when asked; a click that
// does not edit selects.
TEST_F(TEssaiEdition, EditionParLaSouris) {
  struct LCas {
    const char* Nom;
    TypeActionEdition Action;
    TShiftState Etat;
    bool Edite;
  };
  const LCas Cas[] = {
      {"clic avec Ctrl", TypeActionEdition::aeClick, {TShiftStateItem::ssCtrl}, false},
      {"double clic", TypeActionEdition::aeDblClick, {TShiftStateItem::ssDouble}, true},
      {"clic simple refusé", TypeActionEdition::aeDblClick, {}, false},
      {"clic simple", TypeActionEdition::aeClick, {}, true},
      {"aucune action", TypeActionEdition::aeAucune, {TShiftStateItem::ssDouble}, false},
  };
  for (const LCas& UnCas : Cas) {
    Colonne(1)->ActionEdition = UnCas.Action;
    Cellules.clear();
    const TPoint P = Centre(1, 4);
    Controle(*FGrille).MouseDown(TMouseButton::mbLeft, UnCas.Etat, P.X, P.Y);
    Controle(*FGrille).MouseUp(TMouseButton::mbLeft, UnCas.Etat, P.X, P.Y);
    EXPECT_EQ(Cellules, (UnCas.Edite ? QList<TListCoord>{{1, 4}} : QList<TListCoord>{})) << UnCas.Nom;
    EXPECT_TRUE(Lignes().contains(4)) << UnCas.Nom;
  }
}

// A split cell edits the sub-cell under the click, then the same sub-cell on the next rows; sub-cells without
// an identifier are skipped.
TEST_F(TEssaiEdition, CelluleScindee) {
  Colonne(1)->Cellule = [](Cardinal, TypeInfosCell& AInfosCell) {
    std::vector<TypeInfosCell> SousCellules;
    for (Integer Id : {7, -1, 9}) {
      TypeInfosCell Sous;
      Sous.CreateStd(u"s%1"_s.arg(Id), TAlignment::taLeftJustify, String());
      Sous.CustomIdEditionSplitted = Id;
      SousCellules.push_back(Sous);
    }
    AInfosCell.CreateSplit(SousCellules, {}, TypeSens::sHorizontal);
    return true;
  };
  QList<Integer> Editees;
  Colonne(1)->EditionInfos = [&](const TypeInfosCell& AInfosCell, TypeToucheDeValidation& ATouche, bool& AContinuer) {
    Editees.append(AInfosCell.CustomIdEditionSplitted);
    ATouche = tvRetour;
    AContinuer = Editees.size() < 2;
    return true;
  };
  const TRect Cellule = FGrille->Edition().GetRectEditionCellule(1, 2, 0, true);
  FGrille->Edition().EditerCellule({1, 2}, 1, Cellule.Right - 2, (Cellule.Top + Cellule.Bottom) / 2);
  EXPECT_EQ(Editees, (QList<Integer>{9, 9}));
  EXPECT_TRUE(Cellules.isEmpty());

  Editees.clear();
  FGrille->Edition().EditerCellule({1, 2});
  EXPECT_EQ(Editees, (QList<Integer>{7, 9}));
}

// The entry over the tracked cell takes its rectangle inset by the margin, one text line high; without
// tracking, the cell under the proposed rectangle's centre gives it.
TEST_F(TEssaiEdition, RectangleDeSaisie) {
  const TRect Cellule = FGrille->Edition().GetRectEditionCellule(2, 3, 0, true);
  TRect Rect;
  FGrille->Edition().AjusterRect(Rect, Cellule);
  EXPECT_EQ(Rect, FGrille->Edition().GetRectEditionCellule(2, 3, FGrille->GetEcart4(), true));
  FGrille->Edition().AjusterRect(Rect, TRect(1000, 1000, 1010, 1010));
  EXPECT_EQ(Rect, TRect(1000, 1000, 1010, 1010));

  FGrille->Edition().SuivreCelluleRect({2, 3}, TRect(10, 20, 110, 60));
  FGrille->Edition().AjusterRect(Rect, TRect(1000, 1000, 1010, 1010));
  const Integer Marge = FGrille->GetEcart4();
  EXPECT_EQ(Rect.Left, 10 + Marge);
  EXPECT_EQ(Rect.Right, 110 - Marge);
  EXPECT_EQ(Rect.Top, 20 + Marge);
  EXPECT_EQ(Rect.Height(), FGrille->TailleCaractere().cy);
  EXPECT_EQ(FGrille->Edition().RectEditionEcran().TopLeft(), FGrille->ClientToScreen({10, 20}));
  EXPECT_EQ(static_cast<ISaisieCustomEdition&>(*FGrille).GetValeur(), FGrille->GetTaillePoliceZoom());

  // A press while a cell is tracked goes to its entry.
  FProprietaire.Evenements.clear();
  Cliquer(1, 5);
  EXPECT_FALSE(FProprietaire.Evenements.contains(u"appui"_s));
  EXPECT_TRUE(Lignes().isEmpty());
  FGrille->Edition().OublierCelluleSuivie();
  EXPECT_TRUE(FGrille->Edition().RectEditionEcran().IsEmpty());
}

namespace {

// A button drawn in column 2 of row 3; its click is noted.
class TEssaiControleCellule : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FBouton = FGrille->DrawControls().AjouterBoutonTexte(
        u"b"_s, u"Ouvrir la fiche"_s, [this](TDrawControl*, Integer, Integer) { ++Clics; },
        TypeDrawCtrlKind::dckInnerCells);
    static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(2))->Cellule = [this](Cardinal ANumero,
                                                                                     TypeInfosCell& AInfosCell) {
      if (ANumero != 3) return Decrire(ANumero, AInfosCell);
      AInfosCell.CreateDrawControl(FBouton, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
      return true;
    };
    FGrille->Peinture().DessinerListe();
    const TRect Place = FBouton->GetRectangle();
    FPoint = {(Place.Left + Place.Right) / 2, (Place.Top + Place.Bottom) / 2};
  }

  TCellButton* FBouton = nullptr;
  TPoint FPoint;
  Integer Clics = 0;
};

THintInfo InfosEn(TPoint APoint) {
  THintInfo Infos;
  Infos.CursorPos = APoint;
  return Infos;
}

}  // namespace

// A click on the control clicks it and tells the owner with the row's article, without selecting the row nor
// reporting a press; a press moved away before the release only releases it.
TEST_F(TEssaiControleCellule, ClicSurControle) {
  ASSERT_TRUE(FBouton->GetVisible());
  Controle(*FGrille).MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, FPoint.X, FPoint.Y);
  EXPECT_TRUE(FBouton->EstEnfonce());
  Controle(*FGrille).MouseUp(TMouseButton::mbLeft, {}, FPoint.X, FPoint.Y);
  EXPECT_EQ(Clics, 1);
  EXPECT_EQ(FProprietaire.Evenements, QStringList{u"contrôle 3"_s});
  EXPECT_TRUE(Lignes().isEmpty());

  FProprietaire.Evenements.clear();
  Controle(*FGrille).MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, FPoint.X, FPoint.Y);
  Controle(*FGrille).MouseMove({TShiftStateItem::ssLeft}, FPoint.X + 40, FPoint.Y + 40);
  Controle(*FGrille).MouseUp(TMouseButton::mbLeft, {}, FPoint.X + 40, FPoint.Y + 40);
  EXPECT_EQ(Clics, 1);
  EXPECT_FALSE(FBouton->EstEnfonce());
  EXPECT_TRUE(FProprietaire.Evenements.isEmpty());
}

// Over the control its hint is shown, made rich; elsewhere the cell's; a fixed bottom row's comes from its
// column; nothing shows while rows are dragged.
TEST_F(TEssaiControleCellule, HintsDesControlesEtDuPied) {
  THintInfo Infos = InfosEn(FPoint);
  FGrille->HintShow(Infos);
  EXPECT_TRUE(EstHtmlNorvik(Infos.HintStr));
  EXPECT_TRUE(Infos.HintStr.contains(u"Ouvrir la fiche"_s));
  Infos = InfosEn(Centre(1, 3));
  FGrille->HintShow(Infos);
  EXPECT_EQ(Infos.HintStr, u"cellule 1,3"_s);

  FProprietaire.FixesBas = {20};
  FGrille->Peinture().DessinerListe();
  // The bottom row, wherever the layout put it.
  TPoint Bas{Centre(1, 1).X, FGrille->Height() - 1};
  while (Bas.Y > 0 && FGrille->Geometrie().GetMetaInfosCellAuPoint(Bas, TypeCadran::cBottom) == nullptr)
    --Bas.Y;
  ASSERT_GT(Bas.Y, 0);
  Infos = InfosEn(Bas);
  FGrille->HintShow(Infos);
  EXPECT_EQ(Infos.HintStr, u"pied 0"_s);
}

namespace {

// The grid on a shown form, with the application's wait, for entries typed in its cells.
class TEssaiSaisieDansGrille : public TEssaiSaisieGrilleDe<TEssaiBoucleApplication> {
protected:
  void SetUp() override {
    // The grid's fixture leaves its base alone: the application's wait is registered here.
    TEssaiBoucleApplication::SetUp();
    TEssaiSaisieGrilleDe::SetUp();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(50, 50, 420, 320);
    FGrille->SetParent(FFiche.Get());
    FGrille->SetKivOptions(TKivOptions{TKivOption::AvecMultiSelec, TKivOption::AvecModification});
    FFiche->Show();
    QApplication::setActiveWindow(FFiche.Get());
    static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(1))->Edition =
        [this](Integer, Integer ARow, TypeToucheDeValidation& ATouche, bool& AContinuer) {
          String Texte = Textes.value(Cardinal(ARow));
          AContinuer = SaisirTexteDansListe(FGrille, 40, true, false, nullptr, ATouche, Texte);
          if (AContinuer) Textes[Cardinal(ARow)] = Texte;
        };
    QObject::connect(&FMinuterie, &QTimer::timeout, [this] { Avancer(); });
    FMinuterie.start(1);
  }
  void TearDown() override {
    FMinuterie.stop();
    FGrille->SetParent(nullptr);
    FFiche = {};
    TEssaiSaisieGrilleDe::TearDown();
    TEssaiBoucleApplication::TearDown();
  }
  QLineEdit* Editeur() const {
    TCustomEdit* const Champ = FGrille->findChild<TCustomEdit*>();
    return Champ ? Champ->findChild<QLineEdit*>() : nullptr;
  }

  // Each open entry takes the next step.
  std::vector<std::function<void()>> Etapes;
  QList<TRect> Champs;

private:
  void Avancer() {
    if (!TSingletonGestionSaisies::EstEnSaisie() || TSingletonGestionSaisies::GetEtatSaisie() != TEtatSaisie::esInit)
      return;
    if (Etapes.empty()) {
      TSingletonGestionSaisies::SortirSiEnSaisie(true);
      return;
    }
    Champs.append(TRect::DeQRect(FGrille->findChild<TCustomEdit*>()->geometry()));
    const std::function<void()> Etape = Etapes.front();
    Etapes.erase(Etapes.begin());
    Etape();
  }

  TPossede<TForm> FFiche;
  QTimer FMinuterie;
};

}  // namespace

// The text typed over a cell goes to its row; Return opens the entry on the next row, over its cell's text
// line; Escape ends the editing.
TEST_F(TEssaiSaisieDansGrille, SaisieDansLesCellules) {
  Etapes = {[this] {
              Editeur()->selectAll();
              Taper(Editeur(), u"Mangue"_s);
              EnvoyerTouche(Editeur(), Qt::Key_Return);
            },
            [this] { EnvoyerTouche(Editeur(), Qt::Key_Escape); }};
  EXPECT_FALSE(FGrille->Edition().EditerCellule({1, 2}));
  EXPECT_EQ(Textes.value(2), u"Mangue"_s);
  EXPECT_FALSE(Textes.contains(3));
  ASSERT_EQ(Champs.size(), 2);
  for (Integer Row : {2, 3}) {
    const TRect Cellule = FGrille->Geometrie().CellRect(1, Row, false);
    const TRect Champ = Champs[Row - 2];
    EXPECT_GT(Champ.Left, Cellule.Left) << Row;
    EXPECT_LT(Champ.Right, Cellule.Right) << Row;
    EXPECT_GE(Champ.Top, Cellule.Top) << Row;
    EXPECT_LE(Champ.Bottom, Cellule.Bottom) << Row;
  }
  EXPECT_FALSE(FGrille->Edition().CelluleSuivie());
}

// During an entry the selection is blue, even in a grid without a form, and the edited cell is not painted
// selected under its editor, unlike the rest of its row.
TEST_F(TEssaiEdition, SelectionPendantLaSaisie) {
  const auto Fond = [&](Integer ACol) {
    FGrille->Peinture().DessinerListe();
    const TRect Cellule = FGrille->Geometrie().CellRect(ACol, 2, true);
    return FGrille->Image().pixel(Cellule.Right - 3, Cellule.Top + 2) & 0xFFFFFF;
  };
  const unsigned Libre = Fond(1);
  FGrille->SetLignesSelectionnees({2});
  EXPECT_EQ(Fond(2), Rgb(Gris(7)));
  QList<unsigned> Fonds;
  PendantSaisie = [&] { Fonds = {Fond(1), Fond(2)}; };
  FGrille->Edition().EditerCellule({1, 2});
  EXPECT_EQ(Fonds, (QList<unsigned>{Libre, Rgb(GetCouleurAccentuation())}));
}
