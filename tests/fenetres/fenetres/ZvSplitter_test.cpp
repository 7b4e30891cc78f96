/*
 * Checks on one form that a splitter places itself beside its neighbour and resizes it by
 * dragging, and that a separator line keeps its thickness in both directions.
 */
#include "fenetres/fenetres/ZvSplitter.h"

#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

TEST(ZvSplitter, EpaisseursEtRedimensionnement) {
  ApplicationWidgets();
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetBounds(0, 0, 400, 300);
  auto* const Gauche = new TWinControl(Fiche);
  Gauche->SetParent(Fiche);
  Gauche->SetBounds(0, 0, 100, 300);
  Gauche->SetAlign(TAlign::alLeft);
  auto* const Splitter = new TZvSplitter(Fiche);
  Splitter->SetParent(Fiche);
  // Starting to the right of the left pane puts the splitter after it in the alignment, which then
  // pulls it back from 150 to 100.
  Splitter->SetLeft(150);
  EXPECT_EQ(Splitter->Width(), 8);
  EXPECT_EQ(Splitter->Left(), 100);
  ASSERT_EQ(Splitter->ControleRedimensionne(), Gauche);
  Splitter->MouseDown(TMouseButton::mbLeft, {}, 2, 10);
  // The drag started at 2 and is now at 42, so the pane grows by 40, from 100 to 140.
  Splitter->MouseMove({TShiftStateItem::ssLeft}, 42, 10);
  EXPECT_EQ(Gauche->Width(), 140);
  // Far to the left, the width stops at the minimum size and does not go negative.
  Splitter->MouseMove({TShiftStateItem::ssLeft}, -200, 10);
  EXPECT_EQ(Gauche->Width(), Splitter->GetMinSize());
  Splitter->MouseUp(TMouseButton::mbLeft, {}, -200, 10);

  // A separator line made 10 pixels thick goes back to 2.
  auto* const Ligne = new TZvLineSep(Fiche);
  Ligne->SetParent(Fiche);
  Ligne->SetBounds(0, 0, 200, 10);
  EXPECT_EQ(Ligne->Height(), 2);
  Ligne->SetVertical(true);
  Ligne->SetBounds(0, 0, 10, 100);
  EXPECT_EQ(Ligne->Width(), 2);
  EXPECT_EQ(Ligne->GetShape(), TBevelShape::bsLeftLine);
  Fiche->Free();
}

}  // namespace
