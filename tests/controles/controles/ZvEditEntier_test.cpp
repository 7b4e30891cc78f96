/*
 * Checks an integer edit as its user drives it: key presses, inserted text and focus losses go to
 * the QLineEdit inside the control, and the text and the value are then read from the control. The
 * two are compared separately because they can differ: an empty or unfinished text leaves the last
 * value in place. The bounds decide which keys are accepted and whether a minus is allowed.
 */
#include "controles/controles/ZvEditEntier.h"

#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TEssaiEditEntier : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FEdit = TPossede<TZvEditEntier>(new TZvEditEntier(nullptr));
    // The editor is a child of the control, so the pointer is valid only as long as FEdit lives.
    FEditeur = FEdit->findChild<QLineEdit*>();
    ASSERT_NE(FEditeur, nullptr);
  }
  void Taper(const QString& ATexte) {
    for (const QChar C : ATexte) {
      // The digit 7 gives Key_0 + 7, which is Key_7. Other characters share Key_A, as the event
      // also carries the character itself.
      const int Cle = C == u'-' ? Qt::Key_Minus : C.isDigit() ? Qt::Key_0 + C.digitValue() : Qt::Key_A;
      QKeyEvent Appui(QEvent::KeyPress, Cle, Qt::NoModifier, QString(C));
      QApplication::sendEvent(FEditeur, &Appui);
    }
  }
  void Touche(int ACle, const QString& ATexte = QString()) {
    QKeyEvent Appui(QEvent::KeyPress, ACle, Qt::NoModifier, ATexte);
    QApplication::sendEvent(FEditeur, &Appui);
  }
  void PerdreLeFocus() {
    // The control is never shown here, so it has no real focus to lose and the event is sent by
    // hand.
    QFocusEvent Sortie(QEvent::FocusOut);
    QApplication::sendEvent(FEditeur, &Sortie);
  }

  TPossede<TZvEditEntier> FEdit;
  QLineEdit* FEditeur = nullptr;
};

}  // namespace

TEST_F(TEssaiEditEntier, FrappeSelonLesBornes) {
  struct TCas {
    const char* Nom;
    bool Negatif;
    Integer Min;
    Integer Max;
    const char16_t* Frappe;
    const char16_t* Texte;
    Integer Valeur;
  };
  // Each text is typed key by key and a refused key is skipped. For -50 to 200, "-123" passes
  // through "-", "-1" and "-12", then the 3 is refused; "2000" stops at "200". Bounds of 0 and 0
  // mean no bounds.
  const TCas Cas[] = {
      {"0 à 99 : pas de troisième chiffre", true, 0, 99, u"123", u"12", 12},
      {"0 à 99 : pas de moins", true, 0, 99, u"-7", u"7", 7},
      {"-50 à 200 : moins d'abord", true, -50, 200, u"-", u"-", 0},
      {"-50 à 200 : -123 trop long", true, -50, 200, u"-123", u"-12", -12},
      {"-50 à 200 : 199", true, -50, 200, u"199", u"199", 199},
      {"-50 à 200 : 2000 trop long", true, -50, 200, u"2000", u"200", 200},
      {"sans bornes : un seul moins, en tête", true, 0, 0, u"-5-", u"-5", -5},
      {"sans bornes ni négatifs", false, 0, 0, u"-42", u"42", 42},
      {"lettres refusées", true, 0, 0, u"4a2", u"42", 42},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetBornes(LCas.Negatif, LCas.Min, LCas.Max);
    // The value goes to 0 before the text is emptied, because emptying keeps the value: the lone
    // minus must then find 0 and not the result of the previous case.
    FEdit->SetValeur(0);
    FEditeur->selectAll();
    Touche(Qt::Key_Backspace, u"\b"_s);
    Taper(QString::fromUtf16(LCas.Frappe));
    EXPECT_EQ(FEdit->GetText(), QString::fromUtf16(LCas.Texte));
    EXPECT_EQ(FEdit->GetValeur(), LCas.Valeur);
  }
}

TEST_F(TEssaiEditEntier, MoinsRefuseQuandLeTexteSansSelectionEnContientDeja) {
  FEdit->SetBornes(true, 0, 0);
  FEdit->SetValeur(-5);
  // Start 0 and length 2 select the whole "-5", so the typed minus replaces it. A lone minus is no
  // number yet, and the value stays -5.
  FEdit->SetSelection(0, 2);
  Taper(u"-"_s);
  EXPECT_EQ(FEdit->GetText(), u"-"_s);
  EXPECT_EQ(FEdit->GetValeur(), -5);
  // The value is already -5 but the text is "-": setting it again must still rewrite the text.
  FEdit->SetValeur(-5);
  // Caret at the end with nothing selected: the minus already there would remain, so a second one
  // is refused.
  FEdit->SetSelection(2, 0);
  Taper(u"-"_s);
  EXPECT_EQ(FEdit->GetText(), u"-5"_s);
}

TEST_F(TEssaiEditEntier, CollerUnTexteInvalideRameneLaValeur) {
  FEdit->SetBornes(false, 0, 99);
  FEdit->SetValeur(12);
  Integer Changements = 0;
  FEdit->OnChange = [&](TObject*) { ++Changements; };
  // Inserting bypasses the key presses, so the check has to be made on the changed text: "abc"
  // added to 12 brings 12 back.
  FEditeur->insert(u"abc"_s);
  EXPECT_EQ(FEdit->GetText(), u"12"_s);
  EXPECT_EQ(FEdit->GetValeur(), 12);
  EXPECT_GT(Changements, 0);
  FEditeur->selectAll();
  // Above the upper bound of 99, and also above 2147483647, the largest 32-bit integer.
  FEditeur->insert(u"99999999999"_s);
  EXPECT_EQ(FEdit->GetText(), u"12"_s);
  FEditeur->selectAll();
  FEditeur->insert(u"77"_s);
  EXPECT_EQ(FEdit->GetValeur(), 77);
}

TEST_F(TEssaiEditEntier, TexteVideEtSortie) {
  EXPECT_EQ(FEdit->GetTexteVide(), u"XXX"_s);
  FEdit->SetValeur(8);
  FEdit->AfficherTexteVide();
  EXPECT_EQ(FEdit->GetText(), u"XXX"_s);
  EXPECT_EQ(FEdit->GetValeur(), 0);
  // The replacement text counts as content, so the edit is not empty although its value reads 0.
  EXPECT_FALSE(FEdit->EstVide());
  const String Aucun = u"aucun"_s;
  FEdit->AfficherTexteVide(&Aucun);
  EXPECT_EQ(FEdit->GetText(), u"aucun"_s);
  // Leaving the edit keeps a replacement text, whereas further down it turns an empty text back
  // into the value.
  PerdreLeFocus();
  EXPECT_EQ(FEdit->GetText(), u"aucun"_s);
  FEdit->SetValeur(31);
  FEditeur->selectAll();
  Touche(Qt::Key_Backspace, u"\b"_s);
  EXPECT_TRUE(FEdit->EstVide());
  EXPECT_EQ(FEdit->GetValeur(), 31);
  PerdreLeFocus();
  EXPECT_EQ(FEdit->GetText(), u"31"_s);
  // With this option an emptied edit gives 0 at once, without waiting for the focus to leave.
  FEdit->SetRemiseAZeroSiVide(true);
  FEditeur->selectAll();
  Touche(Qt::Key_Backspace, u"\b"_s);
  EXPECT_EQ(FEdit->GetValeur(), 0);
}

TEST_F(TEssaiEditEntier, BornesEtTouchesDeDialogue) {
  // Equal bounds switch the limits off even when they are not 0.
  FEdit->SetBornes(true, 5, 5);
  EXPECT_FALSE(FEdit->AvecBornes());
  EXPECT_TRUE(FEdit->GetNegatifAutorise());
  FEdit->SetBornes(true, 1, 10);
  // A minimum of 1 rules out negatives, whatever the first argument says.
  EXPECT_FALSE(FEdit->GetNegatifAutorise());
  // A value set by code is not brought back within the bounds; EstDansBornes reports it. The upper
  // bound itself, 10, is inside.
  FEdit->SetValeur(11);
  EXPECT_FALSE(FEdit->EstDansBornes());
  FEdit->SetValeur(10);
  EXPECT_TRUE(FEdit->EstDansBornes());
  std::vector<Word> Touches;
  FEdit->OnKeyDown = [&](TObject*, Word& AKey, TShiftState) { Touches.push_back(AKey); };
  Touche(Qt::Key_Return, u"\r"_s);
  Touche(Qt::Key_Escape, u"\x1b"_s);
  Touche(Qt::Key_Tab, u"\t"_s);
  Touche(Qt::Key_Up);
  // The dialog keys reach OnKeyDown as virtual key codes, in order, and add nothing to the text.
  EXPECT_EQ(Touches, (std::vector<Word>{VK_RETURN, VK_ESCAPE, VK_TAB, VK_UP}));
  EXPECT_EQ(FEdit->GetText(), u"10"_s);
}
