/*
 * Sends mouse and key events to check boxes, radio buttons and push buttons, then checks their
 * state and how often OnClick ran. The controls sit on the test form supplied by the fixture,
 * which also receives the modal result of a clicked button.
 */
#include "vcl/controles/StdCtrls.h"

#include "support/FicheEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

using TEssaiBoutonsVcl = TEssaiSurFiche;

TEST_F(TEssaiBoutonsVcl, CaseACocherEtatsEtClics) {
  TCheckBox* const Case = Creer<TCheckBox>();
  Case->SetAllowGrayed(true);
  std::vector<TCheckBoxState> Etats;
  Case->OnClick = [&](TObject*) { Etats.push_back(Case->GetState()); };
  CliquerEn(Case, {5, 8});
  EnvoyerTouche(Case, Qt::Key_Space, Qt::NoModifier, u" "_s);
  CliquerEn(Case, {5, 8});
  using enum TCheckBoxState;
  // With the grayed state allowed, the cycle from unchecked is grayed, checked, unchecked; Space
  // advances it exactly as a click does.
  EXPECT_EQ(Etats, (std::vector{cbGrayed, cbChecked, cbUnchecked}));
  Case->SetChecked(true);
  EXPECT_EQ(Etats.size(), 4u) << "un changement fait par le code lance aussi Click";
  EnvoyerSouris(Case, QEvent::MouseButtonPress, {5, 8});
  EnvoyerSouris(Case, QEvent::MouseButtonRelease, {500, 8});
  EXPECT_EQ(Etats.size(), 4u) << "relâché hors de la case : pas de clic";
}

TEST_F(TEssaiBoutonsVcl, BoutonsRadioDUnParent) {
  TRadioButton* const A = Creer<TRadioButton>();
  TRadioButton* const B = Creer<TRadioButton>();
  CliquerEn(A, {5, 8});
  EXPECT_TRUE(A->GetChecked());
  EXPECT_TRUE(A->GetTabStop());
  CliquerEn(B, {5, 8});
  EXPECT_TRUE(B->GetChecked());
  EXPECT_FALSE(A->GetChecked());
  // The tab stop follows the checked button, so Tab reaches the group through the current choice.
  EXPECT_FALSE(A->GetTabStop());
}

TEST_F(TEssaiBoutonsVcl, BoutonEntreeEtResultatModal) {
  TCustomButton* const Bouton = Creer<TCustomButton>();
  Bouton->SetModalResult(mrCancel);
  Integer Clics = 0;
  Bouton->OnClick = [&](TObject*) { ++Clics; };
  EnvoyerTouche(Bouton, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  EXPECT_EQ(Clics, 1);
  EXPECT_EQ(FFiche->GetModalResult(), mrCancel);
  Bouton->SetEnabled(false);
  Word Entree = VK_RETURN;
  // Qt withholds key events from a disabled widget, so this direct call is what reaches the
  // button's own check: the count stays at 1.
  Bouton->KeyDown(Entree, {});
  EXPECT_EQ(Clics, 1);
}
