/*
 * Checks what the base class of drawn controls does for its derived classes: placement,
 * repainting, captions and hints, clicks, activity and commands. A small control with a fixed
 * width of 40 counts the calls to its overrides, and PeindreHote plays the host's paint around it.
 * Tests usually run one such paint first, note the counters, and then compare them after the step
 * under test.
 */
#include "controles/controlesdessines/ZvDrawControls.h"

#include "graphisme/fondation/PolicesGui.h"

#include "support/CanvasEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// A drawn control that paints a frame and counts its calls.
class TControleDessineEssai final : public TDrawControl {
  NORVIK_CLASSE(TControleDessineEssai, TDrawControl);
  using TDrawControl::TDrawControl;

  Integer Dessins = 0;
  Integer Calculs = 0;
  Integer Initialisations = 0;

  void Dessiner() override {
    ++Dessins;
    PreparerCanvas();
    FRectTexte = GetRectangle();
    GetCanvasCourant()->TextRect(GetRectangle(), GetRectangle().Left, GetRectangle().Top, GetLibelle());
  }
  // A constant, so that the rectangles expected in the tests do not depend on the font.
  Integer GetLargeurNaturelle() override { return 40; }
  void Recalculer() override { ++Calculs; }
  // Counted as 1 right after Creer, so the call comes once the object is complete: from the base
  // constructor, a virtual call would not reach this override.
  void Initialiser() override { ++Initialisations; }
};

// The host's side of the protocol, as the double-buffered control of the graphs runs it.
class TEssaiControlesDessines : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    FControle = Creer<TControleDessineEssai>(nullptr, &Canvas(), &Canvas(), false, crHandPoint);
  }
  void TearDown() override { FControle->Free(); }
  // A host paint that places the control at APoint.
  void PeindreHote(TPoint APoint) {
    // The origin is what turns canvas positions into screen positions. The mouse state comes last,
    // when height and position are known, because that call paints the control.
    FControle->SetOrigine({100, 200});
    FControle->SetVisible(false);
    FControle->SetVisible(true);
    FControle->SetHauteur(20);
    FControle->SetPosition(APoint);
    FControle->SetEtatSouris(false, Canvas().TextExtent(u"0"_s));
  }

  TControleDessineEssai* FControle;
};

}  // namespace

TEST_F(TEssaiControlesDessines, PlacementEtDessin) {
  EXPECT_EQ(FControle->Initialisations, 1);
  // Before a first host paint the control has no place, so no point is inside it.
  EXPECT_FALSE(FControle->EstDansZone({5, 5}));
  // The control takes its ground from the brush found on the canvas at the host's paint, so the
  // colour must be set before it.
  Canvas().Brush().SetColor(clYellow);
  PeindreHote({10, 10});
  EXPECT_EQ(FControle->GetRectangle(), Rect(10, 10, 50, 30));
  EXPECT_TRUE(FControle->EstDansZone({10, 10}));
  EXPECT_FALSE(FControle->EstDansZone({50, 10}));
  EXPECT_EQ(FControle->GetCouleurs().FClientColor, clYellow);
  EXPECT_EQ(Pixel(49, 29), 0xFFFF00u);
  // Screen coordinates add the origin (100, 200): the corner (10, 10) becomes (110, 210). The
  // point below is the left bottom corner, (110, 230), where a menu would open.
  EXPECT_EQ(FControle->GetRectangleEcran(), Rect(110, 210, 150, 230));
  EXPECT_EQ(FControle->GetPointSous(), (TPoint{110, 230}));
  FControle->SetLargeurFixe(25);
  EXPECT_EQ(FControle->GetLargeur(), 25);
  // The zoom also applies to a width fixed by hand: 25 * 2 = 50.
  FControle->Zoom = [](TDrawControl*) { return 2.0; };
  EXPECT_EQ(FControle->GetLargeur(), 50);
}

TEST_F(TEssaiControlesDessines, UnControlePasPlaceNiChaudNiSelectionneNeSeRedessinePas) {
  // Not placed yet, so the request to paint is dropped without an error.
  FControle->Redessiner();
  EXPECT_EQ(FControle->Dessins, 0);
  PeindreHote({0, 0});
  const Integer Dessins = FControle->Dessins;
  FControle->SetEtatSouris(true, {});
  EXPECT_TRUE(FControle->EstChaud());
  FControle->SetPosition({30, 30});
  EXPECT_EQ(FControle->GetPosition(), (TPoint{30, 30}));
  // Becoming hot and then moving must cost exactly one paint between them.
  EXPECT_EQ(FControle->Dessins, Dessins + 1);
  // A refusal leaves the earlier position in place.
  FControle->PeutPlacer = [](TDrawControl*) { return false; };
  FControle->SetPosition({60, 60});
  EXPECT_EQ(FControle->GetPosition(), (TPoint{30, 30}));
}

TEST_F(TEssaiControlesDessines, LibelleEtAide) {
  PeindreHote({0, 0});
  const Integer Calculs = FControle->Calculs;
  const Integer Dessins = FControle->Dessins;
  // The caption was empty already; setting the same value must cause neither a new calculation nor
  // a paint.
  FControle->SetLibelle(String());
  EXPECT_EQ(FControle->Calculs, Calculs);
  EXPECT_EQ(FControle->Dessins, Dessins);
  FControle->SetLibelle(u"Court"_s);
  EXPECT_EQ(FControle->Dessins, Dessins + 1);
  EXPECT_EQ(FControle->GetTexteHint(0, 0), String());
  // Far wider than the control's 40 pixels, so the hint gives the whole caption until a hint set
  // by hand takes its place.
  FControle->SetLibelle(u"Un libellé bien trop long pour quarante pixels"_s);
  EXPECT_EQ(FControle->GetTexteHint(0, 0), FControle->GetLibelle());
  FControle->SetHint(u"Aide"_s);
  EXPECT_EQ(FControle->GetTexteHint(0, 0), u"Aide"_s);
}

TEST_F(TEssaiControlesDessines, ClicSeulementApresUnAppuiEtRelacheMemeSiLeGestionnaireLeve) {
  PeindreHote({0, 0});
  Integer Clics = 0;
  FControle->SetSurClic([&](TObject*) { ++Clics; });
  // Without a press before it, the click is ignored and the handler does not run.
  FControle->Cliquer();
  EXPECT_EQ(Clics, 0);
  FControle->SourisEnfoncee({TShiftStateItem::ssLeft}, 3, 4);
  EXPECT_TRUE(FControle->EstEnfonce());
  FControle->Cliquer();
  EXPECT_EQ(Clics, 1);
  EXPECT_FALSE(FControle->EstEnfonce());
  FControle->SetSurClic([](TObject*) { throw Exception(u"échec du clic"_s); });
  FControle->SourisEnfoncee({TShiftStateItem::ssLeft}, 3, 4);
  // The exception reaches the caller, but the pressed state must be cleared on the way out.
  EXPECT_LEVE(FControle->Cliquer(), Exception, u"échec du clic"_s);
  EXPECT_FALSE(FControle->EstEnfonce());
}

TEST_F(TEssaiControlesDessines, ControleInactif) {
  PeindreHote({0, 0});
  FControle->SetActif(false);
  // An inactive control hands back the cursor it was given; an active one answers with its own,
  // set at creation.
  EXPECT_EQ(FControle->GetCurseurEn(0, 0, crIBeam), crIBeam);
  FControle->SourisEnfoncee({TShiftStateItem::ssLeft}, 3, 4);
  EXPECT_FALSE(FControle->EstEnfonce());
  FControle->SetActif(true);
  EXPECT_EQ(FControle->GetCurseurEn(0, 0, crIBeam), crHandPoint);
}

TEST_F(TEssaiControlesDessines, CommandeEtDestruction) {
  PeindreHote({0, 0});
  // The rest goes through the command interface, and its effects are read back on the control
  // itself.
  IActionCmd* const Commande = FControle;
  Commande->DebuterAffichageEnfonce();
  EXPECT_TRUE(FControle->EstSurligne());
  EXPECT_TRUE(FControle->EstChaud());
  Commande->TerminerAffichageEnfonce();
  EXPECT_FALSE(FControle->EstChaud());
  Commande->SetEnabled(false);
  EXPECT_FALSE(FControle->GetActif());
  EXPECT_EQ(Commande->GetRectEcran(), FControle->GetRectangleEcran());
  bool Detruit = false;
  // Created with no second canvas, so there is no current canvas to draw on. The fixture does not
  // know this control, so the test frees it, and the handler must receive the control itself as
  // sender.
  auto* const Autre = Creer<TControleDessineEssai>(nullptr, &Canvas(), nullptr, true, crDefault);
  EXPECT_EQ(Autre->GetCanvasCourant(), nullptr);
  Autre->SetSurDestruction([&](TObject* ASender) { Detruit = ASender == Autre; });
  Autre->Free();
  EXPECT_TRUE(Detruit);
}
