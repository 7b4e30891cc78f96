/*
 * Checks the life of forms: modal runs, closing, centring, disabling all windows and the search
 * for the cancel button, along with the end of the application loop and scroll box layout.
 * ShowModal blocks, so those tests queue zero-delay timers beforehand to act on the form from
 * inside its loop. Screen and Application are shared between tests, which is why forms are freed
 * and a borrowed loop is detached before a test ends.
 */
#include "vcl/formes/Forms.h"

#include "vcl/controles/ExtCtrls.h"
#include "vcl/controles/Screen.h"
#include "vcl/controles/StdCtrls.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/ApplicationNorvikFenetres.h"

#include "application/AttentesApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleApplicationEssai.h"
#include "support/BoucleQtTest.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using TEssaiFiches = TEssaiBoucleApplication;

}  // namespace

TEST_F(TEssaiFiches, ShowModalAttendLeResultatAccepte) {
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetCaption(u"Essai"_s);
  Integer Questions = 0;
  // Refuses the first request to close and accepts the later ones.
  Fiche->OnCloseQuery = [&](TObject*, bool& AAccepte) { AAccepte = ++Questions > 1; };
  std::vector<TCloseAction> Fermetures;
  Fiche->OnClose = [&](TObject*, TCloseAction& AAction) { Fermetures.push_back(AAction); };
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(Fiche->isVisible());
    EXPECT_TRUE(Fiche->EstModale());
    Fiche->SetModalResult(mrOk);
    // Queued for a later pass of the loop, once mrOk has been refused. The form must still be
    // modal then, and ShowModal must return mrYes rather than the refused result.
    QTimer::singleShot(0, [&] { Fiche->SetModalResult(mrYes); });
  });
  EXPECT_EQ(Fiche->ShowModal(), mrYes);
  EXPECT_EQ(Questions, 2);
  // OnClose runs once, since the refused attempt never gets that far, and caHide is the action
  // proposed by default.
  EXPECT_EQ(Fermetures, std::vector<TCloseAction>{TCloseAction::caHide});
  EXPECT_FALSE(Fiche->isVisible());
  EXPECT_FALSE(Fiche->EstModale());

  // Closing a modal form without setting a result ends ShowModal with mrCancel. The same form can
  // be shown modally again because the first run only hid it.
  QTimer::singleShot(0, [&] { Fiche->Close(); });
  EXPECT_EQ(Fiche->ShowModal(), mrCancel);
  Fiche->Show();
  EXPECT_LEVE(Fiche->ShowModal(), EInvalidOperation,
              u"Impossible de rendre modale la fenêtre « Essai » : elle est déjà visible."_s);
  Fiche->Free();
}

TEST_F(TEssaiFiches, FermetureEtEcran) {
  // Counts are compared with this starting value, as other forms may already be registered.
  const Integer Avant = Screen().CustomFormCount();
  auto* const Fiche = new TForm(nullptr);
  EXPECT_EQ(Screen().CustomFormCount(), Avant + 1);
  EXPECT_FALSE(Fiche->GetVisible());
  Fiche->SetBounds(0, 0, 100, 80);
  Fiche->SetPosition(TPosition::poScreenCenter);
  Fiche->Show();
  const TRect Zone = Screen().WorkAreaRect();
  // Centring uses the work area, not the full screen: an area starting at 0 and 1000 wide would
  // put this form of width 100 at 450.
  EXPECT_EQ(Fiche->Left(), Zone.Left + (Zone.Width() - 100) / 2);
  Fiche->OnClose = [](TObject*, TCloseAction& AAction) { AAction = TCloseAction::caNone; };
  Fiche->Close();
  EXPECT_TRUE(Fiche->isVisible());
  bool Libere = false;
  // A child object dies with its form, so its destroyed signal reveals the release without
  // touching the form's pointer.
  auto* const Temoin = new QObject(Fiche);
  QObject::connect(Temoin, &QObject::destroyed, [&] { Libere = true; });
  Fiche->OnClose = [](TObject*, TCloseAction& AAction) { AAction = TCloseAction::caFree; };
  Fiche->Close();
  EXPECT_FALSE(Fiche->isVisible());
  // caFree hides the form at once but destroys it later, through the event loop. That is why
  // isVisible could still be called just above, and why Fiche must not be used after this wait.
  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return Libere; }));
  EXPECT_EQ(Screen().CustomFormCount(), Avant);
}

TEST_F(TEssaiFiches, FenetresDesactiveesPuisReactiveesSaufCellesDisparues) {
  auto* const A = new TForm(nullptr);
  auto* const B = new TForm(nullptr);
  auto* const C = new TForm(nullptr);
  A->Show();
  B->Show();
  C->Show();
  // Already disabled before the call, so reactivation must leave it so: only windows that the call
  // itself disabled are enabled again.
  C->SetEnabled(false);
  void* const Fenetres = DesactiverFenetresApplication();
  ASSERT_NE(Fenetres, nullptr);
  EXPECT_FALSE(A->isEnabled());
  EXPECT_FALSE(B->isEnabled());
  // Freed while the list of disabled windows is still held; reactivation has to skip it instead of
  // following a dead pointer.
  B->Free();
  ReactiverFenetresApplication(Fenetres);
  EXPECT_TRUE(A->isEnabled());
  EXPECT_FALSE(C->isEnabled());
  A->Free();
  C->Free();
  // With no form left to disable there is no list to hand back, and the result is null.
  EXPECT_EQ(DesactiverFenetresApplication(), nullptr);
}

TEST(TApplication, TerminerArreteLaBoucle) {
  ApplicationWidgets();
  TBoucleApplication Boucle;
  Application().SetBoucle(&Boucle);
  Application().Terminate();
  EXPECT_TRUE(Boucle.EstTerminee());
  EXPECT_TRUE(Application().GetTerminated());
  // The loop is a local object while the application outlives the test, so the pointer is removed
  // before it dangles.
  Application().SetBoucle(nullptr);
}

TEST(TScrollBox, BarresEtDefilement) {
  ApplicationWidgets();
  auto* const Boite = new TScrollBox(nullptr);
  Boite->SetBounds(0, 0, 100, 100);
  auto* const Haut = new TWinControl(Boite);
  Haut->SetParent(Boite);
  Haut->SetHeight(10);
  Haut->SetAlign(TAlign::alTop);
  auto* const Loin = new TWinControl(Boite);
  Loin->SetParent(Boite);
  // The bottom edge is at 150 + 20 = 170 in a box 100 high, which calls for a vertical bar; a
  // width of 50 needs no horizontal one.
  Loin->SetBounds(0, 150, 50, 20);
  EXPECT_TRUE(Boite->BarreVerticaleVisible());
  EXPECT_FALSE(Boite->BarreHorizontaleVisible());
  EXPECT_LT(Boite->ClientRect().Width(), 100);
  EXPECT_EQ(Haut->Width(), Boite->ClientRect().Width());
  Boite->SetPositionVerticale(30);
  EXPECT_EQ(Loin->Top(), 120);
  // The control aligned to the top keeps its place while the other one moves from 150 to 120.
  EXPECT_EQ(Haut->Top(), 0);
  Boite->SetPositionVerticale(1000);
  // The position is clamped to content minus view, 170 - 100 = 70, which brings the lower
  // control's bottom exactly to 100.
  EXPECT_EQ(Boite->GetPositionVerticale(), 70);
  EXPECT_EQ(Loin->BoundsRect().Bottom, 100);
  // Now everything fits, so the bar must vanish even though the box was scrolled to its end.
  Loin->SetBounds(0, 10, 50, 20);
  EXPECT_FALSE(Boite->BarreVerticaleVisible());
  Boite->Free();
}

// Escape's button is looked for in nested containers; a hidden or disabled one does not count.
TEST_F(TEssaiFiches, BoutonAnnulationCliqueSeulementSiAccessible) {
  auto* const Fiche = new TForm(nullptr);
  auto* const Panneau = new TPanel(Fiche);
  Panneau->SetParent(Fiche);
  auto* const Bouton = new TCustomButton(Fiche);
  Bouton->SetParent(Panneau);
  Integer Clics = 0;
  Bouton->OnClick = [&](TObject*) { ++Clics; };
  // The button is visible and enabled but not yet marked as the cancel button, so nothing is
  // clicked.
  EXPECT_FALSE(Fiche->CliquerBoutonAnnulation());
  Bouton->SetCancel(true);
  Bouton->SetVisible(false);
  EXPECT_FALSE(Fiche->CliquerBoutonAnnulation());
  Bouton->SetVisible(true);
  Bouton->SetEnabled(false);
  EXPECT_FALSE(Fiche->CliquerBoutonAnnulation());
  Bouton->SetEnabled(true);
  EXPECT_TRUE(Fiche->CliquerBoutonAnnulation());
  // The refused attempts must not have run OnClick: only the last call counts.
  EXPECT_EQ(Clics, 1);
  Fiche->Free();
}
