/*
 * Checks how a press outside the editor in use ends the entry, and how windows are disabled and
 * enabled together. The entry tests register an editor with a class-wide manager, send presses to
 * real controls, and read both whether the press arrived and which state the manager holds. That
 * registration is shared by the whole program, so the fixture withdraws it after each test. The
 * last test needs no editor and deals with the windows' enabled state alone.
 */
#include "graphisme/fondation/I_Saisies.h"

#include "graphisme/fondation/DesactivateurFenetres.h"

#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

// Its visibility is a plain flag, so a test can end the entry without hiding the control. The
// widget is borrowed from the form, not owned.
class TEditeurEssai final : public TImplemente<TObjetInterfacable, IControleDynamiqueSaisie> {
  NORVIK_CLASSE(TEditeurEssai, TObjetInterfacable);

  explicit TEditeurEssai(QWidget* AFenetre) : TImplemente(true), FFenetre(AFenetre) {}
  bool EstVisible() override { return Visible; }
  QWidget* GetHandle() override { return FFenetre; }
  bool EstVide() override { return true; }

  bool Visible = true;

private:
  QWidget* FFenetre;
};

// A form that stays enabled while the others are disabled, as the wait windows do.
class TFicheAttente final : public TComposantImplemente<TForm, IRequeteFenetreDesactivable> {
  NORVIK_CLASSE(TFicheAttente, TForm);
  using TComposantImplemente::TComposantImplemente;
  bool EstExclueDesactivation() override { return true; }
};

// Sends a press; true when it reached the widget.
bool Cliquer(TControl* ACible, Qt::MouseButton ABouton = Qt::LeftButton) {
  bool Recu = false;
  ACible->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { Recu = true; };
  QMouseEvent Appui(QEvent::MouseButtonPress, QPointF(2, 2), ACible->mapToGlobal(QPointF(2, 2)), ABouton, ABouton,
                    Qt::NoModifier);
  QApplication::sendEvent(ACible, &Appui);
  // The handler refers to a local variable and has to go before the function returns.
  ACible->OnMouseDown = nullptr;
  return Recu;
}

class TEssaiSaisie : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = new TForm(nullptr);
    FFiche->SetBounds(0, 0, 200, 100);
    FEditeur = new TWinControl(FFiche);
    FEditeur->SetParent(FFiche);
    FDansEditeur = new TWinControl(FFiche);
    FDansEditeur->SetParent(FEditeur);
    FAutre = new TWinControl(FFiche);
    FAutre->SetParent(FFiche);
    FFiche->Show();
    FSaisie = Creer<TEditeurEssai>(FEditeur);
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(FSaisie);
  }
  void TearDown() override {
    // The editor is withdrawn before the form that owns its widget is freed, so that the manager
    // is not left with an editor whose pointer dangles.
    TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
    FFiche->Free();
  }

  TForm* FFiche;
  TWinControl* FEditeur;
  TWinControl* FDansEditeur;
  TWinControl* FAutre;
  IRef<TEditeurEssai> FSaisie;
};

}  // namespace

TEST_F(TEssaiSaisie, UnClicAilleursEstAvaleEtValideLaSaisie) {
  EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esInit);
  EXPECT_TRUE(Cliquer(FEditeur));
  EXPECT_TRUE(Cliquer(FDansEditeur));
  EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esInit);
  // Even a right press elsewhere is swallowed, and the state tells that it validated the entry.
  EXPECT_FALSE(Cliquer(FAutre, Qt::RightButton));
  EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esValidationParClickAilleurs);
  TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esInit);
  auto* const Menu = new TWinControl(nullptr);
  // A popup window is exempt: its press arrives though it lies outside the editor, and the state
  // does not move.
  Menu->setWindowFlags(Qt::Popup);
  Menu->show();
  EXPECT_TRUE(Cliquer(Menu));
  EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esInit);
  Menu->Free();
  TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
  EXPECT_TRUE(Cliquer(FAutre));
}

TEST_F(TEssaiSaisie, SousUneFenetreModaleLesClicsPassent) {
  // The editor's window is disabled, as under a modal window; presses elsewhere then pass until it
  // is enabled again.
  FEditeur->window()->setEnabled(false);
  TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esInit);
  auto* const Autre = new TForm(nullptr);
  auto* const Bouton = new TWinControl(Autre);
  Bouton->SetParent(Autre);
  Autre->Show();
  EXPECT_TRUE(Cliquer(Bouton));
  EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esInit);
  FEditeur->window()->setEnabled(true);
  EXPECT_FALSE(Cliquer(Bouton));
  Autre->Free();
}

TEST_F(TEssaiSaisie, SortirSiEnSaisie) {
  EXPECT_TRUE(TSingletonGestionSaisies::SortirSiEnSaisie(true));
  EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esAnnulation);
  TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esValidationParClavier);
  EXPECT_TRUE(TSingletonGestionSaisies::GetValideParClavier());
  FSaisie->Visible = false;
  // With the editor hidden there is no entry to leave: the answer is false and the state set just
  // before stays as it was.
  EXPECT_FALSE(TSingletonGestionSaisies::SortirSiEnSaisie(false));
  EXPECT_EQ(TSingletonGestionSaisies::GetEtatSaisie(), TEtatSaisie::esValidationParClavier);
  TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
  EXPECT_FALSE(TSingletonGestionSaisies::EstEnSaisie());
  EXPECT_FALSE(TSingletonGestionSaisies::SortirSiEnSaisie(true));
  EXPECT_EQ(TSingletonGestionSaisies::AjusterRectSaisie(FAutre, Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4));
  EXPECT_EQ(TSingletonGestionSaisies::GetValeurSaisieCustom(nullptr, 7), 7);
}

TEST(DesactivateurFenetres, LaFenetreDAttenteResteActiveEtLesFenetresFermeesSontSautees) {
  ApplicationWidgets();
  auto* const A = new TForm(nullptr);
  auto* const B = new TForm(nullptr);
  auto* const Attente = new TFicheAttente(nullptr);
  A->Show();
  B->Show();
  Attente->Show();
  {
    const IRef<IDesactivateurFenetres> Desactivateur = CreerDesactivateurFenetres();
    Desactivateur->DesactiverFenetres();
    EXPECT_FALSE(A->isEnabled());
    EXPECT_FALSE(B->isEnabled());
    EXPECT_TRUE(Attente->isEnabled());
    // B is freed while it is still among the windows disabled above; enabling them must then pass
    // over it.
    B->Free();
    Desactivateur->ReactiverFenetres();
    EXPECT_TRUE(A->isEnabled());
    // Disabled once more without a matching call, A is enabled by the release of the object at the
    // end of the block.
    Desactivateur->DesactiverFenetres();
    EXPECT_FALSE(A->isEnabled());
  }
  EXPECT_TRUE(A->isEnabled());
  A->Free();
  Attente->Free();
}
