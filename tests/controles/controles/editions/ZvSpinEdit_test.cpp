/*
 * Drives a spin edit on a shown form through its arrow buttons and through keys sent to the line
 * editor inside it, then checks the value, the events raised, the layout and the enabled state.
 * The fixture builds a new form before each test and logs up and down events in one shared list,
 * which the table test empties just before it acts. The last test replaces the spin edit with a
 * derived one to see which keys reach its validation hook.
 */
#include "controles/controles/editions/ZvSpinEdit.h"

#include "controles/controles/editions/AccessoiresEdit.h"

#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

class TEssaiSpinEdit : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 400, 200);
    FSpin = new TZvSpinEdit(FFiche.Get());
    FSpin->SetParent(FFiche.Get());
    FSpin->SetBounds(10, 10, 120, 20);
    FSpin->OnUpButtonClick = [this](TObject* ASender) { FEvenements.push_back({true, ASender}); };
    FSpin->OnDownButtonClick = [this](TObject* ASender) { FEvenements.push_back({false, ASender}); };
    FFiche->Show();
  }

  // One logged event: Haut is true when it came through the up handler, and Emetteur is the sender
  // that handler received.
  struct TEvenement {
    bool Haut;
    TObject* Emetteur;
  };

  // The form is held here and is the owner given to the spin edit, so FSpin is a plain pointer
  // that must not be deleted.
  TPossede<TForm> FFiche;
  TZvSpinEdit* FSpin = nullptr;
  std::vector<TEvenement> FEvenements;
};

// Who clicks or presses: an arrow, or a key in the edit.
enum class TypeAction : Byte { Haut, Bas, ToucheHaut, ToucheBas };

}  // namespace

TEST_F(TEssaiSpinEdit, Pas) {
  struct TCas {
    const char* Nom;
    double Min;
    double Max;
    double Depart;
    TypeAction Action;
    double Attendu;
    bool Evenement;
  };
  // With a step of 1, 9.5 would go to 10.5, so the value stops at the bound 10 and no event is
  // raised. From 8 the full step fits, giving 9 and one event.
  const TCas Cas[] = {
      {"flèche haute jusqu'à la borne, sans événement", 0, 10, 9.5, TypeAction::Haut, 10, false},
      {"flèche haute de 8 à 9", 0, 10, 8, TypeAction::Haut, 9, true},
      {"flèche basse de 8 à 7", 0, 10, 8, TypeAction::Bas, 7, true},
      {"flèche basse à la borne basse, sans événement", 2, 10, 2, TypeAction::Bas, 2, false},
      {"touche haut de 3 à 4", 0, 10, 3, TypeAction::ToucheHaut, 4, true},
      {"touche bas de 3 à 2", 0, 10, 3, TypeAction::ToucheBas, 2, true},
  };
  QLineEdit* const Editeur = FSpin->GetEdit()->findChild<QLineEdit*>();
  ASSERT_NE(Editeur, nullptr);
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FSpin->SetValueType(TypeValueType::vtFloat);
    FSpin->SetDecimal(1);
    FSpin->SetMinValue(LCas.Min);
    FSpin->SetMaxValue(LCas.Max);
    FSpin->SetIncrement(1);
    FSpin->SetValue(LCas.Depart);
    // Cleared after the setters, so that only what the click or key raises is counted.
    FEvenements.clear();
    // A key press reports the spin edit itself as sender; the two arrow cases replace this with
    // the button clicked.
    TObject* EmetteurAttendu = FSpin;
    switch (LCas.Action) {
    case TypeAction::Haut:
      EmetteurAttendu = FSpin->GetBoutonHaut();
      FSpin->GetBoutonHaut()->Click();
      break;
    case TypeAction::Bas:
      EmetteurAttendu = FSpin->GetBoutonBas();
      FSpin->GetBoutonBas()->Click();
      break;
    case TypeAction::ToucheHaut: EnvoyerTouche(Editeur, Qt::Key_Up); break;
    case TypeAction::ToucheBas: EnvoyerTouche(Editeur, Qt::Key_Down); break;
    }
    EXPECT_DOUBLE_EQ(FSpin->GetValue(), LCas.Attendu);
    // Fatal on a mismatch, because the lines below read element 0.
    ASSERT_EQ(FEvenements.size(), LCas.Evenement ? 1U : 0U);
    if (LCas.Evenement) {
      const bool Haut = LCas.Action == TypeAction::Haut || LCas.Action == TypeAction::ToucheHaut;
      EXPECT_EQ(FEvenements[0].Haut, Haut);
      EXPECT_EQ(FEvenements[0].Emetteur, EmetteurAttendu);
    }
  }
}

TEST_F(TEssaiSpinEdit, DoubleClicFaitUnPasDePlus) {
  FSpin->SetValue(3);
  // A double click counts as one step: 3 becomes 4 with the increment left at its default.
  FSpin->GetBoutonHaut()->DblClick();
  EXPECT_DOUBLE_EQ(FSpin->GetValue(), 4);
}

TEST_F(TEssaiSpinEdit, HauteurStandardEtFleches) {
  FSpin->SetHeight(50);
  const Integer H = GetHauteurStandard(FSpin);
  EXPECT_EQ(FSpin->Height(), H);
  // Integer divisions fix the layout. With H = 21, B is 15 and H / 2 is 10: the up arrow is 14 by
  // 9 at (105, 1), the down arrow 14 by 9 at (105, 11), and the edit keeps 105 of the 120 pixels.
  const Integer B = H * 3 / 4;
  EXPECT_EQ(FSpin->GetBoutonHaut()->BoundsRect(), Bounds(120 - B, 1, B - 1, H / 2 - 1));
  EXPECT_EQ(FSpin->GetBoutonBas()->BoundsRect(), Bounds(120 - B, H - H / 2, B - 1, H / 2 - 1));
  EXPECT_EQ(FSpin->GetEdit()->Width(), 120 - B);
}

TEST_F(TEssaiSpinEdit, DesactivationTransmise) {
  FSpin->SetEnabled(false);
  EXPECT_FALSE(FSpin->GetEdit()->GetEnabled());
  EXPECT_FALSE(FSpin->GetBoutonHaut()->GetEnabled());
  EXPECT_FALSE(FSpin->GetBoutonBas()->GetEnabled());
  FSpin->SetEnabled(true);
  EXPECT_TRUE(FSpin->GetEdit()->GetEnabled());
  EXPECT_TRUE(FSpin->GetBoutonBas()->GetEnabled());
}

TEST_F(TEssaiSpinEdit, ToucheDeValidationVueParLeSpinDAbord) {
  struct TSpinValidation : TZvSpinEdit {
    using TZvSpinEdit::TZvSpinEdit;
    // Only records the key, so the test can tell that Escape comes through here while the digit 5
    // does not.
    void TraiterToucheValidation(Word AKey) override { Touches.push_back(AKey); }
    std::vector<Word> Touches;
  };
  auto* const Spin = new TSpinValidation(FFiche.Get());
  Spin->SetParent(FFiche.Get());
  QLineEdit* const Editeur = Spin->GetEdit()->findChild<QLineEdit*>();
  EnvoyerFocus(Editeur, true);
  EnvoyerTouche(Editeur, Qt::Key_Escape);
  EnvoyerTouche(Editeur, Qt::Key_5);
  EXPECT_EQ(Spin->Touches, std::vector<Word>{VK_ESCAPE});
}
