/*
 * Checks a password edit whose side eye shows the text in clear only while the mouse button holds
 * it. The fixture puts the edit on a shown form and finds its inner QLineEdit, which receives the
 * keys and focus, while mouse events go to the edit itself. The eye needs both focus and text, so
 * each reveal is preceded by EnvoyerFocus and Taper.
 */
#include "controles/controles/editions/ZvEditPassword.h"

#include "plateforme/Possession.h"
#include "vcl/systeme/Clipboard.h"

#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>

namespace {

class TEssaiZvEditPassword : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 400, 200);
    FEdit = new TZvEditPassword(FFiche.Get());
    FEdit->SetParent(FFiche.Get());
    FEdit->SetBounds(10, 10, 150, 20);
    FFiche->Show();
    FEditeur = FEdit->findChild<QLineEdit*>();
    ASSERT_NE(FEditeur, nullptr);
  }
  // Aims at the middle of the side zone, read again on each call. The cursor and the event are
  // given the same point.
  void Appuyer(QEvent::Type AType) {
    const TRect Zone = FEdit->GetRectZoneLaterale();
    const QPoint Centre((Zone.Left + Zone.Right) / 2, (Zone.Top + Zone.Bottom) / 2);
    QCursor::setPos(FEdit->mapToGlobal(Centre));
    EnvoyerSouris(FEdit, AType, Centre);
    QApplication::processEvents();
  }

  TPossede<TForm> FFiche;
  TZvEditPassword* FEdit = nullptr;
  QLineEdit* FEditeur = nullptr;
};

}  // namespace

TEST_F(TEssaiZvEditPassword, EnClairSeulementTantQueLOeilEstTenu) {
  EXPECT_EQ(FEditeur->echoMode(), QLineEdit::Password);
  // Without focus and text the eye does nothing.
  Appuyer(QEvent::MouseButtonPress);
  EXPECT_FALSE(FEdit->EstDevoile());
  Appuyer(QEvent::MouseButtonRelease);
  EnvoyerFocus(FEditeur, true);
  Taper(FEditeur, u"secret"_s);
  Appuyer(QEvent::MouseButtonPress);
  EXPECT_TRUE(FEdit->EstDevoile());
  EXPECT_EQ(FEditeur->echoMode(), QLineEdit::Normal);
  Appuyer(QEvent::MouseButtonRelease);
  EXPECT_FALSE(FEdit->EstDevoile());
  EXPECT_EQ(FEditeur->echoMode(), QLineEdit::Password);
  // Showing and hiding leave the caret after the six typed letters.
  EXPECT_EQ(FEdit->GetSelStart(), 6);
}

TEST_F(TEssaiZvEditPassword, JamaisCopie) {
  EnvoyerFocus(FEditeur, true);
  Taper(FEditeur, u"secret"_s);
  // The copy is tried while revealed because QLineEdit itself refuses to copy only when its echo
  // mode is not Normal.
  Appuyer(QEvent::MouseButtonPress);
  ASSERT_TRUE(FEdit->EstDevoile());
  Clipboard().SetAsText(u"avant"_s);
  FEdit->SelectAll();
  EnvoyerTouche(FEditeur, Qt::Key_C, Qt::ControlModifier);
  EnvoyerTouche(FEditeur, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Clipboard().GetAsText(), u"avant"_s);
  EXPECT_EQ(FEdit->GetText(), u"secret"_s);
  EXPECT_FALSE(FEditeur->dragEnabled());
  Appuyer(QEvent::MouseButtonRelease);
}

TEST_F(TEssaiZvEditPassword, CaractereMasqueNulDevientEtoile) {
  // A null character would leave nothing to draw as a mask.
  FEdit->SetCaractereMasque(QChar());
  EXPECT_EQ(FEdit->GetPasswordChar(), QChar(u'*'));
}
