/*
 * Exercises the combo box: its fixed height, the width given to its drop-down list, the default
 * text shown while nothing is chosen, and drawing by event. List widths are recomputed here from
 * the same font, screen and scroll bar metrics, so the tests hold on different displays and
 * styles. The fixture shows the form with a single combo on it, and each test fills the items it
 * needs.
 */
#include "controles/controles/editions/ZvComboBox.h"

#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QStyle>

namespace {

class TEssaiZvComboBox : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 400, 200);
    FCombo = new TZvComboBox(FFiche.Get());
    FCombo->SetParent(FFiche.Get());
    FCombo->SetBounds(10, 10, 120, 20);
    FFiche->Show();
  }

  static Integer LargeurBarre() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

  TPossede<TForm> FFiche;
  TZvComboBox* FCombo = nullptr;
};

}  // namespace

TEST_F(TEssaiZvComboBox, CreationListeDeroulanteHauteurStandard) {
  EXPECT_EQ(FCombo->GetStyle(), TComboBoxStyle::csDropDownList);
  EXPECT_EQ(FCombo->GetItemIndex(), -1);
  EXPECT_EQ(FCombo->GetDropDownCount(), 30);
  EXPECT_EQ(FCombo->Height(), 20);
  // The standard height wins over the one requested, so layouts cannot stretch the control.
  FCombo->SetHeight(45);
  EXPECT_EQ(FCombo->Height(), 20);
}

TEST_F(TEssaiZvComboBox, LargeurDeLaListe) {
  // Two thirds of the screen: 1280 pixels on a screen 1920 wide.
  const Integer Plafond = 2 * FFiche->screen()->geometry().width() / 3;
  struct TCas {
    const char* Nom;
    QStringList Elements;
    bool Plafonne;
  };
  const TCas Cas[] = {
      {"élément court", {u"a"_s, u"bb"_s}, false},
      {"élément plus large que les deux tiers du moniteur", {u"a"_s, QString(u"W"_s).repeated(600)}, true},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FCombo->SetItems(LCas.Elements);
    const QFontMetrics Mesure(FCombo->Font().VersQFont());
    // The last element is the widest in both cases, so it alone sets the text width. The ceiling
    // limits the text only; the scroll bar and 10 pixels are added after it.
    const Integer Attendue = (LCas.Plafonne ? Plafond : Integer(Mesure.horizontalAdvance(LCas.Elements.last()))) +
                             LargeurBarre() + 10;
    EXPECT_NEAR(FCombo->AjusterLargeurListe(), Attendue, 1);
  }
  // Widths given by the event replace the measurement and are not held to the ceiling. The two
  // elements give 5000 and 5001, and the larger one counts.
  FCombo->OnCalcItemWidth = [](TWinControl*, TCanvas&, Integer AIndex) { return 5000 + AIndex; };
  EXPECT_EQ(FCombo->AjusterLargeurListe(), 5001 + LargeurBarre() + 10);
}

TEST_F(TEssaiZvComboBox, DeroulementFixeLaLargeurUneFoisParChangement) {
  int Ouvertures = 0, Fermetures = 0;
  FCombo->OnDropDown = [&](TObject*) { ++Ouvertures; };
  FCombo->OnCloseUp = [&](TObject*) { ++Fermetures; };
  FCombo->SetItems({u"un"_s, u"deux"_s});
  FCombo->SetDroppedDown(true);
  EXPECT_TRUE(FCombo->GetDroppedDown());
  // With short items the list is still at least as wide as the combo itself.
  EXPECT_EQ(FCombo->GetDroppedWidth(), std::max(FCombo->Width(), FCombo->AjusterLargeurListe()));
  FCombo->SetDroppedDown(false);
  EXPECT_EQ(Ouvertures, 1);
  EXPECT_EQ(Fermetures, 1);
  // The new item is far wider than the 120-pixel combo. The next opening must measure again
  // instead of reusing the width of the first one.
  FCombo->AddItem(QString(u"x"_s).repeated(200));
  FCombo->SetDroppedDown(true);
  EXPECT_EQ(FCombo->GetDroppedWidth(), FCombo->AjusterLargeurListe());
  FCombo->SetDroppedDown(false);
}

TEST_F(TEssaiZvComboBox, TexteParDefautTantQueRienNEstChoisi) {
  FCombo->SetItems({u"un"_s, u"deux"_s});
  // Nothing is chosen yet, but without a default text there is nothing to show either.
  EXPECT_FALSE(FCombo->DefaultTextVisible());
  const QImage Sans = FCombo->grab().toImage();
  FCombo->SetDefaultText(u"Choisir…"_s);
  EXPECT_TRUE(FCombo->DefaultTextVisible());
  const QImage Avec = FCombo->grab().toImage();
  EXPECT_NE(Avec, Sans);
  FCombo->SetItemIndex(0);
  EXPECT_FALSE(FCombo->DefaultTextVisible());
  EXPECT_EQ(FCombo->SelectionnerTexte(u"deux"_s), 1);
  EXPECT_EQ(FCombo->GetItemIndex(), 1);
  // A text that is not in the list returns -1 and leaves the previous choice in place.
  EXPECT_EQ(FCombo->SelectionnerTexte(u"trois"_s), -1);
  EXPECT_EQ(FCombo->GetItemIndex(), 1);
}

TEST_F(TEssaiZvComboBox, DessinDesElementsParEvenement) {
  // The drawing event belongs to the owner-drawn style, so the style is changed before anything is
  // painted.
  FCombo->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
  FCombo->SetItems({u"un"_s, u"deux"_s});
  FCombo->SetItemIndex(1);
  QStringList Appels;
  FCombo->OnClosedBoxDrawItem = [&](TWinControl*, TCanvas&, Integer AIndex, Integer, Integer, const TRect&,
                                    TOwnerDrawState AEtat) {
    // Logs the item index, then 1 or 0 for the edit-box state. "boîte 1 1" is thus item 1 drawn in
    // the closed box.
    Appels << QStringLiteral("boîte %1 %2").arg(AIndex).arg(AEtat.Contient(TOwnerDrawStateItem::odComboBoxEdit));
  };
  FCombo->grab();
  // Calling last() on an empty list is not allowed, so the test must stop here if nothing was
  // drawn.
  ASSERT_FALSE(Appels.isEmpty());
  EXPECT_EQ(Appels.last(), u"boîte 1 1"_s);
}
