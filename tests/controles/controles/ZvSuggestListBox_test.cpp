/*
 * Checks the suggestion list, a separate window that opens without taking the focus and hides when
 * its owner window is deactivated. Enter and a double click do not validate at once: they post a
 * message, and validation runs when it is delivered. The subclass logs the index at each
 * validation, so the tests can look before and after the posted events are sent.
 */
#include "controles/controles/ZvSuggestListBox.h"

#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace {

class TSuggestionsEssai final : public TSuggestListBox {
  NORVIK_CLASSE(TSuggestionsEssai, TSuggestListBox);
  using TSuggestListBox::TSuggestListBox;

  void Valider() override { Choix.push_back(GetItemIndex()); }

  std::vector<Integer> Choix;
};

class TEssaiSuggestions : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFenetre = TPossede<TWinControl>(new TWinControl(nullptr));
    FFenetre->SetBounds(0, 0, 300, 200);
    FFenetre->Show();
    FSuggestions = new TSuggestionsEssai(FFenetre.Get());
    FSuggestions->SetItems({u"serveur"_s, u"service"_s, u"session"_s});
    FSuggestions->SetItemIndex(1);
    FListe = FSuggestions->findChild<QListWidget*>();
    // A fatal failure in SetUp skips the test body, so the tests can use FListe without checking
    // it.
    ASSERT_NE(FListe, nullptr);
  }

  TPossede<TWinControl> FFenetre;
  TSuggestionsEssai* FSuggestions = nullptr;
  QListWidget* FListe = nullptr;
};

}  // namespace

TEST_F(TEssaiSuggestions, FenetreOutilSansFocusQuiSeMasqueAvecSonProprietaire) {
  EXPECT_TRUE(FSuggestions->isWindow());
  EXPECT_EQ(FSuggestions->window()->parentWidget(), FFenetre.Get());
  EXPECT_EQ(FListe->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(FSuggestions->GetVisible());
  FSuggestions->Afficher();
  EXPECT_TRUE(FSuggestions->isVisible());
  EXPECT_TRUE(FSuggestions->testAttribute(Qt::WA_ShowWithoutActivating));
  QEvent Desactivation(QEvent::WindowDeactivate);
  // The event goes to the owner window, not to the list, which must therefore watch its owner.
  QApplication::sendEvent(FFenetre.Get(), &Desactivation);
  EXPECT_FALSE(FSuggestions->isVisible());
  // Hiding a list that is already hidden must leave it hidden.
  FSuggestions->Masquer();
  EXPECT_FALSE(FSuggestions->GetVisible());
}

TEST_F(TEssaiSuggestions, EntreeOuDoubleClicValidentApresLeMessage) {
  FSuggestions->Afficher();
  QKeyEvent Entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  QApplication::sendEvent(FListe, &Entree);
  // The key has only posted its message so far. Delivering it by hand then logs index 1, the item
  // selected in SetUp.
  EXPECT_TRUE(FSuggestions->Choix.empty());
  QCoreApplication::sendPostedEvents(FSuggestions);
  EXPECT_EQ(FSuggestions->Choix, (std::vector<Integer>{1}));
  FSuggestions->SetItemIndex(2);
  // The item's rectangle is in viewport coordinates, so the double click is sent to the viewport
  // and not to the list itself.
  const QPointF Point = FListe->visualItemRect(FListe->item(2)).center();
  QMouseEvent Double(QEvent::MouseButtonDblClick, Point, FListe->viewport()->mapToGlobal(Point), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(FListe->viewport(), &Double);
  QCoreApplication::sendPostedEvents(FSuggestions);
  EXPECT_EQ(FSuggestions->Choix, (std::vector<Integer>{1, 2}));
}
