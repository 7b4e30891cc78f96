/*
 * Checks what controls share with their parent (alignment, font, colour, enabled state, tab order)
 * and how Qt events become the control's own key, click, timer and message calls. The test control
 * overrides those calls to write a line in its journal, which the tests compare in order. The
 * fixture builds one 300 × 200 root before each test and frees it afterwards, with the children it
 * owns.
 */
#include "vcl/controles/Controls.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Records what a control receives.
class TControleEssai final : public TCustomControl {
  NORVIK_CLASSE(TControleEssai, TCustomControl);
  using TCustomControl::TCustomControl;

  std::vector<std::string> Journal;
  // Makes WantSpecialKey claim Tab, which Qt would otherwise use to move the focus.
  bool VeutTab = false;

protected:
  void FontChanged() override { Journal.push_back("police"); }
  // Logs the effective state given by Qt, which depends on the parent, not the control's own flag.
  void EnabledChanged() override { Journal.push_back(isEnabled() ? "actif" : "inactif"); }
  void TimerTick(Cardinal AId) override { Journal.push_back("timer " + std::to_string(AId)); }
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64) override {
    Journal.push_back("message " + std::to_string(AMessage) + " " + std::to_string(AWParam));
  }
  bool WantSpecialKey(Word AKey, TShiftState) override { return VeutTab && AKey == VK_TAB; }
  void KeyDown(Word& AKey, TShiftState) override { Journal.push_back("touche " + std::to_string(AKey)); }
  void Click() override { Journal.push_back("clic"); }
};

class TEssaiControles : public ::testing::Test {
protected:
  void SetUp() override {
    // Qt needs its application object before the first widget, hence this call ahead of the
    // control.
    ApplicationWidgets();
    FRacine = new TControleEssai(nullptr);
    FRacine->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override { FRacine->Free(); }

  TControleEssai* FRacine;
};

}  // namespace

TEST_F(TEssaiControles, AlignementSuitLeParentEtSesChangements) {
  auto* const Haut = new TControleEssai(FRacine);
  Haut->SetParent(FRacine);
  Haut->SetHeight(30);
  // An element aligned to the top keeps its height, so the 30 set just before decides where the
  // client starts.
  Haut->SetAlign(TAlign::alTop);
  auto* const Client = new TControleEssai(FRacine);
  Client->SetParent(FRacine);
  Client->SetAlign(TAlign::alClient);
  EXPECT_EQ(Haut->BoundsRect(), Rect(0, 0, 300, 30));
  EXPECT_EQ(Client->BoundsRect(), Rect(0, 30, 300, 200));
  FRacine->SetBounds(0, 0, 400, 300);
  EXPECT_EQ(Client->BoundsRect(), Rect(0, 30, 400, 300));
  Haut->SetVisible(false);
  // A hidden control gives up its band, and the client moves up from 30 to 0.
  EXPECT_EQ(Client->BoundsRect(), Rect(0, 0, 400, 300));
  auto* const Ancre = new TControleEssai(FRacine);
  Ancre->SetParent(FRacine);
  Ancre->SetBounds(350, 10, 40, 20);
  Ancre->SetAnchors({TAnchorKind::akTop, TAnchorKind::akRight});
  FRacine->SetBounds(0, 0, 500, 300);
  // The right edge was at 390, 10 from the side of a 400 wide parent. At 500 it goes to 490, and
  // the width stays 40.
  EXPECT_EQ(Ancre->BoundsRect(), Rect(450, 10, 490, 30));
  // Changed through the returned reference; the limit is applied by the next SetWidth, which cuts
  // 100 to 30.
  Ancre->Constraints().MaxWidth = 30;
  Ancre->SetWidth(100);
  EXPECT_EQ(Ancre->Width(), 30);
}

TEST_F(TEssaiControles, PoliceEtCouleurDuParent) {
  auto* const Enfant = new TControleEssai(FRacine);
  Enfant->SetParent(FRacine);
  TFont Grasse;
  Grasse.SetStyle({TFontStyle::fsBold});
  FRacine->SetFont(Grasse);
  EXPECT_TRUE(Enfant->Font().GetStyle().Contient(TFontStyle::fsBold));
  // The parent's change reaches the child exactly once. This is read before the child gets its own
  // font, which may log again.
  EXPECT_EQ(Enfant->Journal, std::vector<std::string>{"police"});
  TFont Propre;
  Propre.SetSize(12);
  // Giving the child a font ends its link to the parent's, so the size of 12 survives the next
  // change on FRacine.
  Enfant->SetFont(Propre);
  EXPECT_FALSE(Enfant->GetParentFont());
  FRacine->SetFont(TFont());
  EXPECT_EQ(Enfant->Font().GetSize(), 12);
  Enfant->SetParentColor(true);
  FRacine->SetColor(clRed);
  EXPECT_EQ(Enfant->GetColor(), clRed);
  FRacine->SetShowHint(true);
  EXPECT_TRUE(Enfant->GetShowHint());
}

TEST_F(TEssaiControles, DesactiverLeParentDesactiveLesEnfantsSansChangerLeurDrapeau) {
  auto* const Enfant = new TControleEssai(FRacine);
  Enfant->SetParent(FRacine);
  FRacine->SetEnabled(false);
  // GetEnabled returns the child's own flag, while EstActif also takes the parent into account.
  // That is how re-enabling the parent restores the child without anything to remember.
  EXPECT_TRUE(Enfant->GetEnabled());
  EXPECT_FALSE(Enfant->EstActif());
  FRacine->SetEnabled(true);
  EXPECT_TRUE(Enfant->EstActif());
  EXPECT_EQ(Enfant->Journal, (std::vector<std::string>{"inactif", "actif"}));
}

TEST_F(TEssaiControles, TimersEtMessagesPostes) {
  FRacine->SetTimer(7, 1);
  FRacine->PostMessage(1025, 3);
  // Waits for two entries or more, since the timer repeats and may log several times before the
  // loop stops.
  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return FRacine->Journal.size() >= 2; }));
  FRacine->KillTimer(7);
  // The posted message comes first although the timer was started before it.
  EXPECT_EQ(FRacine->Journal[0], "message 1025 3");
  EXPECT_EQ(FRacine->Journal[1], "timer 7");
}

TEST_F(TEssaiControles, ClavierSourisEtToucheSpeciale) {
  QKeyEvent Tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  FRacine->VeutTab = true;
  QApplication::sendEvent(FRacine, &Tab);
  QKeyEvent F2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(FRacine, &F2);
  QMouseEvent Appui(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent Relache(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(FRacine, &Appui);
  QApplication::sendEvent(FRacine, &Relache);
  // At x = 500 the release falls outside the 300 wide root, so the second press gives no click and
  // the journal holds a single "clic".
  QMouseEvent Dehors(QEvent::MouseButtonRelease, QPointF(500, 5), QPointF(500, 5), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
  QApplication::sendEvent(FRacine, &Appui);
  QApplication::sendEvent(FRacine, &Dehors);
  // 9 is VK_TAB and 113 is VK_F2: handlers get Windows key codes, not Qt's.
  EXPECT_EQ(FRacine->Journal, (std::vector<std::string>{"touche 9", "touche 113", "clic"}));
  EXPECT_EQ(CodeToucheVcl(Qt::Key_A), 'A');
  EXPECT_EQ(EtatTouchesVcl(Qt::ShiftModifier | Qt::ControlModifier, Qt::RightButton),
            (TShiftState{TShiftStateItem::ssShift, TShiftStateItem::ssCtrl, TShiftStateItem::ssRight}));
}

TEST_F(TEssaiControles, OrdreDeTabulationEtLiberationDesEnfants) {
  // Without an owner, A and B are left for their parent to free when TearDown releases FRacine.
  auto* const A = new TControleEssai(nullptr);
  auto* const B = new TControleEssai(nullptr);
  A->SetParent(FRacine);
  B->SetParent(FRacine);
  EXPECT_EQ(A->GetTabOrder(), 0);
  B->SetTabOrder(0);
  EXPECT_EQ(A->GetTabOrder(), 1);
  // Taking tab position 0 also moves B to the front of the parent's control list.
  EXPECT_EQ(FRacine->Controls(0), B);
  A->ChangeScale(2, 1);
  EXPECT_EQ(FRacine->ControlCount(), 2);
}
