#include "listes/listes/grille/GlisserGrille.h"
#include "listes/listes/grille/SurvolGrille.h"

#include "listes/listes/grille/SaisieGrilleEssai.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr TShiftState GaucheEnfonce{TShiftStateItem::ssLeft};

}  // namespace

// The part over the bare grid of eight rows and three columns (the first fixed), with its own owner, which may
// title the drag, refuse it and accept the drops. The grid's own drag part is never handed a prepared drag:
// the drag machinery that a preparation starts ends at once.
class TEssaiGlisserGrille : public TEssaiSaisieGrille {
protected:
  class TProprietaireGlisser final : public TProprietaireEssai {
  public:
    String SurDragTitle(const TListCoord&) override { return Titre; }
    bool SurDragCreate(TDragControlNorvik*) override { return !RefuserCreation; }
    void SurDragInfos(TDragControlNorvik* ADrag, TDragState, const TListCoord&, const TListCoord&) override {
      ++Consultations;
      ADrag->SetAcceptDrag(Accepter);
    }
    String Titre;
    bool RefuserCreation = false;
    bool Accepter = false;
    Integer Consultations = 0;
  };

  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FGlisser.emplace(*FGrille, FProprietaireGlisser);
  }
  void TearDown() override {
    FGlisser.reset();
    TEssaiSaisieGrille::TearDown();
  }
  void Recommencer() {
    TearDown();
    FTable = TPossede<TTableGrille>(Creer<TTableGrille>());
    Textes.clear();
    FProprietaireGlisser.Titre.clear();
    FProprietaireGlisser.RefuserCreation = FProprietaireGlisser.Accepter = false;
    FProprietaireGlisser.Consultations = 0;
    SetUp();
  }

  TProprietaireGlisser FProprietaireGlisser;
  std::optional<TGlisserGrille> FGlisser;
};

// A left move out of the click distance from a press on a data row prepares a drag for deletion or, after a
// press that left a drag pending, for a move; the owner's title comes first, then the cell's. No drag may come
// from a title, without either option, without a title, or when the owner refuses it: the origin is then
// forgotten. A prepared drag, once started, is the part's until its end.
TEST_F(TEssaiGlisserGrille, PreparationDuDrag) {
  using enum TDragAction;
  const TKivOptions Suppression{TKivOption::AvecMultiSelec, TKivOption::AvecSuppression};
  const TKivOptions Deplacement{TKivOption::AvecMultiSelec, TKivOption::AvecDragDrop};
  const TKivOptions Aucune{TKivOption::AvecMultiSelec};
  const std::optional<TListCoord> Ligne{TListCoord{1, 2}};
  const std::optional<TListCoord> Titre{TListCoord{1, 0}};
  struct Cas {
    const char* Nom;
    TKivOptions Options;
    std::optional<TListCoord> Appui;
    bool SurPlace;  // the move stays within the click distance
    bool LigneVide;
    String TitreProprietaire;
    bool Refuse;
    std::optional<TDragAction> Action;  // none: no drag
  };
  const Cas Table[] = {
      {"suppression", Suppression, Ligne, false, false, {}, false, dlaSuppression},
      {"déplacement", Deplacement, Ligne, false, false, {}, false, dlaAucun},
      {"titre du propriétaire", Deplacement, Ligne, false, true, u"Deux lignes"_s, false, dlaAucun},
      {"sans appui", Deplacement, std::nullopt, false, false, {}, false, std::nullopt},
      {"sur place", Deplacement, Ligne, true, false, {}, false, std::nullopt},
      {"titre de colonne", Deplacement, Titre, false, false, {}, false, std::nullopt},
      {"sans option", Aucune, Ligne, false, false, {}, false, std::nullopt},
      {"ligne sans texte", Deplacement, Ligne, false, true, {}, false, std::nullopt},
      {"refusé", Deplacement, Ligne, false, false, {}, true, std::nullopt},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    FGrille->SetKivOptions(LCas.Options);
    if (LCas.LigneVide) Textes[2] = String();
    FProprietaireGlisser.Titre = LCas.TitreProprietaire;
    FProprietaireGlisser.RefuserCreation = LCas.Refuse;
    if (LCas.Appui) {
      const TPoint Appui = Centre(LCas.Appui->X, LCas.Appui->Y);
      Controle(*FGrille).MouseDown(TMouseButton::mbLeft, GaucheEnfonce, Appui.X, Appui.Y);
    }
    const TPoint Vers = LCas.SurPlace ? Centre(1, 2) : Centre(1, 5);
    const bool Prepare = LCas.Action.has_value();
    EXPECT_EQ(FGlisser->SuivreSouris(GaucheEnfonce, Vers.X, Vers.Y), Prepare) << LCas.Nom;
    EXPECT_EQ(FGlisser->OrigineDrag(), (Prepare ? TListCoord{1, 2} : TListCoord{-1, -1})) << LCas.Nom;
    EXPECT_EQ(FGlisser->DragControl(), nullptr) << LCas.Nom;
    EXPECT_EQ(FGlisser->PretACommencer(), Prepare) << LCas.Nom;
    if (!Prepare) continue;
    EXPECT_EQ(FGlisser->PointDrag(), Vers) << LCas.Nom;
    TDragControlNorvik* const Drag = FGlisser->CommencerDrag();
    ASSERT_NE(Drag, nullptr) << LCas.Nom;
    EXPECT_EQ(FGlisser->DragControl(), Drag) << LCas.Nom;
    EXPECT_EQ(Drag->Title, LCas.TitreProprietaire.isEmpty() ? u"Abricot"_s : LCas.TitreProprietaire) << LCas.Nom;
    EXPECT_EQ(Drag->DefaultAction(), *LCas.Action) << LCas.Nom;
    EXPECT_FALSE(FGlisser->PretACommencer()) << LCas.Nom;
    FGlisser->TerminerDrag(nullptr);
    EXPECT_EQ(FGlisser->DragControl(), nullptr) << LCas.Nom;
    EXPECT_EQ(FGlisser->OrigineDrag(), (TListCoord{-1, -1})) << LCas.Nom;
    Drag->Free();
  }
}

// Rows dragged over the grid from another grid are followed only when both grids take drags and drops; the
// grid's own are always followed. The owner then gives the acceptance.
TEST_F(TEssaiGlisserGrille, DragDUneAutreGrille) {
  const TKivOptions Avec{TKivOption::AvecMultiSelec, TKivOption::AvecDragDrop};
  const TKivOptions Sans{TKivOption::AvecMultiSelec};
  struct Cas {
    const char* Nom;
    bool Propre;  // the grid's own drag
    TKivOptions Grille;
    TKivOptions Autre;
    bool Accepter;
    bool Suivi;
    bool Accepte;
  };
  const Cas Table[] = {
      {"les deux, accepté", false, Avec, Avec, true, true, true},
      {"les deux, refusé", false, Avec, Avec, false, true, false},
      {"grille sans", false, Sans, Avec, true, false, false},
      {"autre sans", false, Avec, Sans, true, false, false},
      {"propre", true, Sans, Sans, true, true, true},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    TPossede<TGrilleSaisie> Autre(new TGrilleSaisie(nullptr, FProprietaire));
    FGrille->SetKivOptions(LCas.Grille);
    Autre->SetKivOptions(LCas.Autre);
    FProprietaireGlisser.Accepter = LCas.Accepter;
    TPossede<TDragControlNorvik> Drag(
        new TDragControlNorvik(LCas.Propre ? static_cast<TControl*>(FGrille) : Autre.Get(), TDragAction::dlaAucun));
    Drag->Title = u"Abricot"_s;
    bool Accepte = false;
    FGlisser->SurvolerDrag(Drag.Get(), 10, 40, TDragState::dsDragEnter, Accepte);
    EXPECT_EQ(FProprietaireGlisser.Consultations, LCas.Suivi ? 1 : 0) << LCas.Nom;
    EXPECT_EQ(Accepte, LCas.Accepte) << LCas.Nom;
    EXPECT_EQ(FGlisser->PointDrag(), (LCas.Suivi ? TPoint{10, 40} : TPoint{-1, -1})) << LCas.Nom;
    EXPECT_TRUE(FGlisser->RectDepot().IsEmpty()) << LCas.Nom;
  }
}

// A file's target is framed over the kept frame until an empty rectangle takes it away.
TEST_F(TEssaiGlisserGrille, CadreDUnFichier) {
  const TRect Cible = Rect(10, 30, 120, 52);
  FGlisser->MarquerRectDepot(Cible);
  EXPECT_EQ(FGlisser->RectDepot(), Cible);
  EXPECT_TRUE(FGrille->Survol().DessinTemporaire());
  FGlisser->MarquerRectDepot(TRect());
  EXPECT_TRUE(FGlisser->RectDepot().IsEmpty());
}

using TEssaiGlisserGrilleDeathTest = TEssaiGlisserGrille;

// Only a prepared drag starts.
TEST_F(TEssaiGlisserGrilleDeathTest, DebutSansPreparation) { EXPECT_DEATH(FGlisser->CommencerDrag(), "FDragPrepare"); }
