#include "vcl/menus/Menus.h"

#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

class TEssaiMenus : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FProprietaire = new TComponent(nullptr);
    FMenu = new TPopupMenu(FProprietaire);
  }
  void TearDown() override { FProprietaire->Free(); }
  TMenuItem* Item(const String& ACaption, TMenuItem* AParent = nullptr) {
    auto* const Resultat = new TMenuItem(FProprietaire);
    Resultat->SetCaption(ACaption);
    (AParent ? AParent : FMenu->Items())->Add(Resultat);
    return Resultat;
  }

  TComponent* FProprietaire;
  TPopupMenu* FMenu;
};

}  // namespace

TEST_F(TEssaiMenus, ArbreEtRadios) {
  TMenuItem* const A = Item(u"A"_s);
  TMenuItem* const B = Item(u"B"_s);
  TMenuItem* const Sous = Item(u"S"_s, B);
  EXPECT_EQ(FMenu->Items()->Count(), 2);
  EXPECT_EQ(Sous->GetParent(), B);
  B->Add(A);
  EXPECT_EQ(FMenu->Items()->Count(), 1);
  EXPECT_EQ(B->IndexOf(A), 1);
  A->SetRadioItem(true);
  Sous->SetRadioItem(true);
  Sous->SetChecked(true);
  A->SetChecked(true);
  EXPECT_FALSE(Sous->GetChecked());
  A->Free();
  EXPECT_EQ(B->Count(), 1);
  B->Clear();
  EXPECT_EQ(B->Count(), 0);
}

TEST_F(TEssaiMenus, ActionPartagee) {
  auto* const Liste = new TActionList(FProprietaire);
  auto* const Action = new TAction(FProprietaire);
  auto* const Autre = new TAction(FProprietaire);
  Action->SetActionList(Liste);
  Autre->SetActionList(Liste);
  Action->SetGroupIndex(1);
  Autre->SetGroupIndex(1);
  Action->SetAutoCheck(true);
  Autre->SetChecked(true);
  Integer Executions = 0;
  Action->OnExecute = [&](TObject*) { ++Executions; };
  Action->SetCaption(u"&Ouvrir"_s);
  Action->SetShortCut(ShortCut('O', {TShiftStateItem::ssCtrl}));
  TMenuItem* const Ouvrir = Item(String());
  Ouvrir->SetAction(Action);
  EXPECT_EQ(Ouvrir->GetCaption(), u"&Ouvrir"_s);
  EXPECT_EQ(Ouvrir->GetShortCut(), 0x4000 | 'O');
  Ouvrir->Click();
  EXPECT_EQ(Executions, 1);
  EXPECT_TRUE(Action->GetChecked());
  EXPECT_TRUE(Ouvrir->GetChecked());
  EXPECT_FALSE(Autre->GetChecked());
  Liste->OnUpdate = [](TAction* AAction, bool& ATraite) {
    AAction->SetEnabled(false);
    ATraite = true;
  };
  Liste->UpdateActions();
  EXPECT_FALSE(Ouvrir->GetEnabled());
  Ouvrir->Click();
  EXPECT_EQ(Executions, 1);
  Action->Free();
  EXPECT_EQ(Ouvrir->GetAction(), nullptr);
  EXPECT_EQ(Liste->ActionCount(), 1);
}

TEST_F(TEssaiMenus, MenuQtEtPopup) {
  Item(u"&Copier"_s)->SetShortCut(ShortCut('C', {TShiftStateItem::ssCtrl}));
  Item(u"-"_s);
  TMenuItem* const Inactif = Item(u"Inactif"_s);
  Inactif->SetEnabled(false);
  TMenuItem* const Cache = Item(u"Caché"_s);
  Cache->SetVisible(false);
  TMenuItem* const Sous = Item(u"Sous-menu"_s);
  Item(u"Dedans"_s, Sous);
  QMenu Menu;
  FMenu->Items()->RemplirMenuQt(Menu);
  const QList<QAction*> Actions = Menu.actions();
  ASSERT_EQ(Actions.size(), 4);
  EXPECT_EQ(Actions[0]->shortcut(), QKeySequence(u"Ctrl+C"_s));
  EXPECT_TRUE(Actions[1]->isSeparator());
  EXPECT_FALSE(Actions[2]->isEnabled());
  ASSERT_NE(Actions[3]->menu(), nullptr);

  String Clique;
  FMenu->Items()->Items(0)->OnClick = [&](TObject* ASender) {
    Clique = static_cast<TMenuItem*>(ASender)->GetCaption();
  };
  bool Ouvert = false;
  FMenu->OnPopup = [&](TObject*) { Ouvert = true; };
  // Chooses the first item once the menu shows.
  QTimer Choix;
  QObject::connect(&Choix, &QTimer::timeout, [] {
    if (QWidget* const Popup = QApplication::activePopupWidget()) {
      Popup->actions().at(0)->trigger();
      Popup->close();
    }
  });
  Choix.start(10);
  FMenu->Popup(10, 10);
  Choix.stop();
  EXPECT_TRUE(Ouvert);
  EXPECT_EQ(Clique, u"&Copier"_s);
}

TEST_F(TEssaiMenus, BarreDeMenuAuDessusDeLaZoneClient) {
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetBounds(0, 0, 300, 200);
  auto* const Principal = new TMainMenu(Fiche);
  auto* const Fichier = new TMenuItem(Fiche);
  Fichier->SetCaption(u"&Fichier"_s);
  Principal->Items()->Add(Fichier);
  auto* const Client = new TWinControl(Fiche);
  Client->SetParent(Fiche);
  Client->SetAlign(TAlign::alClient);
  Fiche->SetMenu(Principal);
  EXPECT_GT(Fiche->ClientRect().Top, 0);
  EXPECT_EQ(Client->Top(), Fiche->ClientRect().Top);
  Principal->Free();
  EXPECT_EQ(Fiche->GetMenu(), nullptr);
  EXPECT_EQ(Client->Top(), 0);
  Fiche->Free();
}
