#include "fenetres/fenetres/FermetureFenetres.h"

#include "fenetres/fenetres/ZvForm.h"

#include "vcl/formes/Application.h"

#include "support/BoucleApplicationEssai.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

class FermetureFenetres : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FPrincipale = Fiche();
    Application().SetMainForm(FPrincipale);
    FPrincipale->Show();
  }
  void TearDown() override {
    Application().SetMainForm(nullptr);
    for (TZvCustomForm* const LFiche : FFiches)
      LFiche->Free();
    TEssaiBoucleApplication::TearDown();
  }
  TZvCustomForm* Fiche() {
    auto* const Resultat = new TZvCustomForm(nullptr);
    Resultat->SetBounds(50, 50, 300, 200);
    FFiches.insert(FFiches.begin(), Resultat);
    return Resultat;
  }

  TZvCustomForm* FPrincipale = nullptr;
  std::vector<TZvCustomForm*> FFiches;
};

// With only the main form and the form kept, nothing to close.
TEST_F(FermetureFenetres, RienAFermer) {
  TZvCustomForm* const Gardee = Fiche();
  Gardee->Show();
  Fiche();
  EXPECT_FALSE(FermerAutresFenetres(Gardee));
  EXPECT_TRUE(Gardee->GetVisible());
  EXPECT_TRUE(FPrincipale->GetVisible());
  EXPECT_FALSE(SortirSaisieEtFermerFenetres(Gardee));
}

// A visible form is hidden, not freed, even when it refuses to close; another top-level window of the
// program (a dialog) is cancelled; a modal form leaves its loop with mrCancel.
TEST_F(FermetureFenetres, FichesDialoguesEtModale) {
  TZvCustomForm* const Visible = Fiche();
  Visible->OnCloseQuery = [](TObject*, bool& AAccepte) { AAccepte = false; };
  Visible->Show();
  QPointer<QDialog> Dialogue = new QDialog;
  Dialogue->setAttribute(Qt::WA_DeleteOnClose);
  Dialogue->show();
  EXPECT_TRUE(FermerAutresFenetres(nullptr));
  EXPECT_FALSE(Visible->GetVisible());
  EXPECT_TRUE(Visible->GetFermetureForcee());
  EXPECT_TRUE(!Dialogue || !Dialogue->isVisible());
  EXPECT_TRUE(FPrincipale->GetVisible());
  delete Dialogue;

  TZvCustomForm* const Modale = Fiche();
  bool Fermees = false;
  QTimer::singleShot(0, [&] { Fermees = SortirSaisieEtFermerFenetres(FPrincipale); });
  EXPECT_EQ(Modale->ShowModal(), mrCancel);
  EXPECT_TRUE(Fermees);
}

}  // namespace
