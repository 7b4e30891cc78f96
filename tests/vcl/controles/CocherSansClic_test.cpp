/*
 * Checks that boxes and radio buttons can be set from code without calling OnClick, and that the
 * handler is back in place afterwards. One counter is shared by the handlers of all the controls,
 * so its value tells silent changes from real clicks.
 */
#include "vcl/controles/CocherSansClic.h"

#include "vcl/controles/StdCtrls.h"

#include "support/FicheEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

using TEssaiCocherSansClic = TEssaiSurFiche;

// Set from data, the boxes change without their handler, which answers the user's next click again.
TEST_F(TEssaiCocherSansClic, SansLeGestionnaireDeClic) {
  using enum TCheckBoxState;
  Integer Clics = 0;
  const TNotifyEvent Compter = [&](TObject*) { ++Clics; };
  TCheckBox* const Case = Creer<TCheckBox>();
  Case->OnClick = Compter;
  CocherSansClic(Case, true);
  EXPECT_EQ(Case->GetState(), cbChecked);
  Case->SetState(cbGrayed);
  // Drops whatever SetState may have counted, so the zero expected below covers the silent changes
  // from here on.
  Clics = 0;
  CocherSansClic(Case, false);
  EXPECT_EQ(Case->GetState(), cbUnchecked);
  TRadioButton* const A = Creer<TRadioButton>();
  TRadioButton* const B = Creer<TRadioButton>();
  A->OnClick = Compter;
  B->OnClick = Compter;
  CocherSansClic(A, true);
  CocherSansClic(B, true);
  // Checking B unchecks A, and that side effect must not reach A's handler either.
  EXPECT_FALSE(A->GetChecked());
  EXPECT_TRUE(B->GetChecked());
  CocherSansClic(B, false);
  EXPECT_FALSE(B->GetChecked());
  EXPECT_EQ(Clics, 0);
  CliquerEn(Case, {5, 8});
  CliquerEn(A, {5, 8});
  // One click on Case and one on A, each answered once.
  EXPECT_EQ(Clics, 2);
}

TEST_F(TEssaiCocherSansClic, SeuleLaCaseCocheeEstCochee) {
  using enum TCheckBoxState;
  TCheckBox* const Case = Creer<TCheckBox>();
  for (const auto& [Etat, Coche] : {std::pair{cbUnchecked, false}, {cbChecked, true}, {cbGrayed, false}}) {
    Case->SetState(Etat);
    EXPECT_EQ(EstCoche(Case), Coche) << int(Etat);
  }
}
