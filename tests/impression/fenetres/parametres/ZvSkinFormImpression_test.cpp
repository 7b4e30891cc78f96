/*
 * Checks how a form sets its client height from the first print panel among its children: the
 * panel's top, its ideal height and, with margins on, its bottom margin. Each test gets a new
 * form, and Panneau adds loaded panels to it. The cases are no panel, two panels, and a form
 * already clamped to the screen and scrolled, where the fit must also undo the scrolling.
 */
#include "impression/fenetres/parametres/ZvSkinFormImpression.h"

#include "impression/fenetres/parametres/ZvSkinImprimanteListeDesign.h"

#include "fenetres/fenetres/ZvSkinPanel.h"
#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

namespace {

class FormeImpression : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FForme = TPossede<TZvSkinFormImpression>(new TZvSkinFormImpression(nullptr, u"Liste"_s, nullptr));
    FForme->SetBounds(0, 0, 600, 300);
  }
  TZvSkinImprimanteListeDesign* Panneau(Integer ATop) {
    auto* const Resultat = new TZvSkinImprimanteListeDesign(FForme.Get());
    Resultat->SetParent(FForme.Get());
    Resultat->SetBounds(0, ATop, 500, 100);
    Resultat->Loaded();
    return Resultat;
  }

  // Fixture members are built before SetUp runs, so the form is created with the print server
  // already pointing to a socket that does not exist, and results do not depend on local printers.
  const TVariableEnvironnement FCups{"CUPS_SERVER", "/nonexistent/cups.sock"};
  TPossede<TZvSkinFormImpression> FForme;
};

TEST_F(FormeImpression, SansPanneauLaHauteurReste) {
  auto* const Autre = new TZvCustomSkinPanel(FForme.Get());
  Autre->SetParent(FForme.Get());
  const Integer Hauteur = FForme->ClientHeight();
  EXPECT_EQ(FForme->GetPanneauImpression(), nullptr);
  FForme->DemanderAjustement();
  EXPECT_EQ(FForme->ClientHeight(), Hauteur);
  EXPECT_EQ(FForme->GetTexte(), u"Liste"_s);
  EXPECT_EQ(FForme->GetFournisseur(), nullptr);
}

TEST_F(FormeImpression, LaFenetrePrendLaHauteurDuPremierPanneau) {
  TZvSkinImprimanteListeDesign* const Premier = Panneau(10);
  TZvSkinImprimanteListeDesign* const Second = Panneau(200);
  Premier->SetAlignWithMargins(false);
  const Integer Ideale = Premier->GetHauteurIdeale();
  ASSERT_EQ(FForme->GetPanneauImpression(), Premier);
  FForme->AjusterHauteurAuPanneau();
  EXPECT_EQ(FForme->ClientHeight(), 10 + Ideale);
  EXPECT_EQ(Premier->GetAlign(), TAlign::alClient);
  EXPECT_EQ(Second->GetAlign(), TAlign::alNone);
  // With margins, the bottom one counts too.
  Premier->SetAlign(TAlign::alNone);
  // The first fit left the panel alClient, so alignment and bounds are put back: the expected
  // height counts on a top of 10.
  Premier->SetBounds(0, 10, 500, 100);
  Premier->SetAlignWithMargins(true);
  Premier->Margins() = {0, 0, 0, 7};
  const Integer AvecMarges = Premier->GetHauteurIdeale();
  FForme->DemanderAjustement();
  EXPECT_EQ(FForme->ClientHeight(), 10 + AvecMarges + 7);
}

// A window taller than the screen got the vertical bar and was scrolled: fitting it to its panel drops the
// bar, with its width, and measures the panel unscrolled.
TEST_F(FormeImpression, LAjustementRetireLAscenseur) {
  TZvSkinImprimanteListeDesign* const Premier = Panneau(10);
  Premier->SetAlignWithMargins(false);
  FForme->SetBounds(0, 0, 600, 20000);
  FForme->AjusterAZoneDeTravail();
  ASSERT_TRUE(FForme->BarreVerticaleVisible());
  ASSERT_TRUE(FForme->DoMouseWheel({}, -120, {10, 10}));
  // The wheel moves the content up by 120, so the top goes from 10 to -110. Measured there, the
  // panel would give a height 120 too small.
  ASSERT_EQ(Premier->Top(), 10 - 120);
  const Integer Largeur = FForme->Width();
  const Integer Ideale = Premier->GetHauteurIdeale();
  FForme->DemanderAjustement();
  EXPECT_FALSE(FForme->BarreVerticaleVisible());
  EXPECT_EQ(FForme->GetDefilement().Y, 0);
  EXPECT_LT(FForme->Width(), Largeur);
  EXPECT_EQ(FForme->ClientHeight(), 10 + Ideale);
}

}  // namespace
