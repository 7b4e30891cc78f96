/*
 * Checks edit masks at two levels: the conversions of TMasqueEdition alone, then the same rules
 * applied to keys, paste and text set in a real control. A mask turns a value into the displayed
 * text, with literals and blanks, and turns that text back into a value. The control tests drive
 * the inner QLineEdit and read the result through TCustomMaskEdit, so they cover the link between
 * the two.
 */
#include "vcl/controles/Mask.h"

#include "plateforme/FormatSettings.h"
#include "plateforme/Possession.h"
#include "vcl/systeme/Clipboard.h"

#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"

#include <gtest/gtest.h>

#include <QLineEdit>

TEST(MasqueEdition, Lecture) {
  struct TCas {
    const char* Nom;
    const char16_t* Masque;
    const char16_t* Vide;
    const char16_t* Valeur;
    const char16_t* EditText;
    const char16_t* ValeurRelue;
  };
  // The separator is global and a mask's slash stands for it, so it is fixed here for the date
  // case to give slashes under any locale.
  FormatSettings.DateSeparator = u'/';
  // The second mask field says whether literals stay in the value: with 0, "12 34 56" reads back
  // as "123456", with 1 the date keeps its slashes. The round trip can lose characters: "1x3"
  // shows as "1_3" and reads back as "1 3", while the trailing blanks of "7**" are dropped.
  const TCas Cas[] = {
      {"téléphone sans littéraux", u"!99 99 99;0;_", u"__ __ __", u"123456", u"12 34 56", u"123456"},
      {"date avec littéraux", u"99/99/0000;1;_", u"__/__/____", u"01/02/2026", u"01/02/2026", u"01/02/2026"},
      {"blanc choisi", u"000;0;*", u"***", u"7", u"7**", u"7"},
      {"majuscules puis sans casse", u">LL<>ll;0", u"____", u"abcd", u"ABcd", u"ABcd"},
      {"littéral échappé", u"\\A00;1", u"A__", u"A42", u"A42", u"A42"},
      {"caractère refusé laissé blanc", u"000;0;_", u"___", u"1x3", u"1_3", u"1 3"},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    const TMasqueEdition Masque(QString::fromUtf16(LCas.Masque));
    EXPECT_EQ(Masque.TexteVide(), QString::fromUtf16(LCas.Vide));
    const String EditText = Masque.EditTextDe(QString::fromUtf16(LCas.Valeur));
    EXPECT_EQ(EditText, QString::fromUtf16(LCas.EditText));
    EXPECT_EQ(Masque.Valeur(EditText), QString::fromUtf16(LCas.ValeurRelue));
  }
  // Positions count from 0. In "1_-__" the second 0 is unfilled, hence 1; in "12-__" only the
  // optional 9s are blank, hence -1.
  EXPECT_EQ(TMasqueEdition(u"00-99;0"_s).PremiereRequiseVide(u"1_-__"_s), 1);
  EXPECT_EQ(TMasqueEdition(u"00-99;0"_s).PremiereRequiseVide(u"12-__"_s), -1);
}

namespace {

class TEssaiMaskEdit : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FEdit = TPossede<TCustomMaskEdit>(new TCustomMaskEdit(nullptr));
    FEdit->SetEditMask(u"!99 99 99;0;_"_s);
    FEditeur = FEdit->findChild<QLineEdit*>();
    ASSERT_NE(FEditeur, nullptr);
  }

  TPossede<TCustomMaskEdit> FEdit;
  // Belongs to FEdit as a Qt child, so it is valid only while FEdit lives and must not be deleted
  // here.
  QLineEdit* FEditeur = nullptr;
};

}  // namespace

TEST_F(TEssaiMaskEdit, FrappeEffacementCollage) {
  struct TCas {
    const char* Nom;
    int Cle;  // 0: the characters of Frappe
    const char16_t* Frappe;
    const char16_t* Texte;
    Integer Caret;
  };
  // The rows form one sequence: each starts from the text and caret the previous one left, so
  // their order matters. Backspace at caret 3 steps over the space, clears the 2 at index 1 and
  // leaves the caret there; "98765" then fills the five remaining places.
  const TCas Cas[] = {
      {"deux chiffres, le littéral sauté", 0, u"12", u"12 __ __", 3},
      {"lettre refusée", 0, u"x", u"12 __ __", 3},
      {"troisième chiffre", 0, u"3", u"12 3_ __", 4},
      {"retour arrière", Qt::Key_Backspace, u"", u"12 __ __", 3},
      {"retour arrière par-dessus le littéral", Qt::Key_Backspace, u"", u"1_ __ __", 1},
      {"suite", 0, u"98765", u"19 87 65", 8},
      {"au bout : refusé", 0, u"4", u"19 87 65", 8},
  };
  int Changements = 0;
  FEdit->OnChange = [&](TObject*) { ++Changements; };
  FEdit->SetSelStart(0);
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    if (LCas.Cle == 0)
      Taper(FEditeur, QString::fromUtf16(LCas.Frappe));
    else
      EnvoyerTouche(FEditeur, LCas.Cle);
    EXPECT_EQ(FEdit->GetText(), QString::fromUtf16(LCas.Texte));
    EXPECT_EQ(FEdit->GetSelStart(), LCas.Caret);
  }
  EXPECT_EQ(FEdit->GetValeurMasque(), u"198765"_s);
  EXPECT_GT(Changements, 0);
  FEdit->SelectAll();
  EnvoyerTouche(FEditeur, Qt::Key_Delete);
  EXPECT_EQ(FEdit->GetText(), u"__ __ __"_s);
  // Pasting stops at the refused letter: the 6 after it is not placed, whereas EditTextDe leaves a
  // blank and goes on.
  Clipboard().SetAsText(u"45a6"_s);
  FEdit->SetSelStart(0);
  EnvoyerTouche(FEditeur, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(FEdit->GetText(), u"45 __ __"_s);
}

TEST_F(TEssaiMaskEdit, TexteVenuDAilleursRefuse) {
  FEdit->SetValeurMasque(u"12"_s);
  // Writing straight to the inner editor bypasses the mask's key handling; the control must put
  // its own text back.
  FEditeur->setText(u"n'importe quoi"_s);
  EXPECT_EQ(FEdit->GetText(), u"12 __ __"_s);
}

TEST_F(TEssaiMaskEdit, SansMasqueEditOrdinaire) {
  FEdit->SetEditMask(String());
  Taper(FEditeur, u"ab"_s);
  EXPECT_EQ(FEdit->GetText(), u"ab"_s);
}
