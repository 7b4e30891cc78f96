/*
 * Checks an edit with an input mask: when leaving it reports a wrong entry, what Return sets off,
 * and its fixed height and side zone. A second edit on the same form exists to take the focus,
 * since the mask is checked on leaving. FSurControleMasque can take over the decision, and the
 * error is read from the text of the info bubble.
 */
#include "controles/controles/editions/ZvMaskEdit.h"

#include "controles/controles/editions/ZvInfoTypeWindow.h"

#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

class TEssaiZvEditMask : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(100, 100, 400, 200);
    FEdit = new TZvEditMask(FFiche.Get());
    FEdit->SetParent(FFiche.Get());
    FEdit->SetBounds(10, 10, 150, 20);
    FAutre = new TZvEditMask(FFiche.Get());
    FAutre->SetParent(FFiche.Get());
    FAutre->SetBounds(10, 50, 150, 20);
    FFiche->Show();
    // Focus moves between the two edits only in an active window; without this, leaving FEdit
    // would not be seen.
    QApplication::setActiveWindow(FFiche.Get());
    FEditeur = FEdit->findChild<QLineEdit*>();
    ASSERT_NE(FEditeur, nullptr);
    // The mask asks for four digits with a space in the middle, so "12" leaves it unfilled and
    // "1234" fills it.
    FEdit->SetEditMask(u"00 00;0;_"_s);
  }
  // No bubble and an empty bubble both read as an empty string.
  String TexteBulle() const { return FEdit->GetInfoBulle() ? FEdit->GetInfoBulle()->GetTexte() : String(); }

  TPossede<TForm> FFiche;
  TZvEditMask* FEdit = nullptr;
  TZvEditMask* FAutre = nullptr;
  QLineEdit* FEditeur = nullptr;
};

}  // namespace

// Without a handler only a mask not filled is refused; a handler decides for any text: the error shows unless
// it takes the text.
TEST_F(TEssaiZvEditMask, ErreurDeMasqueSelonLeGestionnaire) {
  struct TCas {
    const char* Nom;
    bool AvecGestionnaire;
    bool Traite;
    const char16_t* Frappe;
    bool Erreur;
  };
  const TCas Cas[] = {
      {"sans gestionnaire", false, false, u"12", true},
      {"gestionnaire qui traite", true, true, u"12", false},
      {"gestionnaire qui laisse", true, false, u"12", true},
      {"masque rempli, gestionnaire qui laisse", true, false, u"1234", true},
      {"masque rempli, gestionnaire qui traite", true, true, u"1234", false},
      {"masque rempli sans gestionnaire", false, false, u"1234", false},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    int Appels = 0;
    FEdit->FSurControleMasque = nullptr;
    if (LCas.AvecGestionnaire)
      FEdit->FSurControleMasque = [&](TObject*, bool& AHandled) {
        ++Appels;
        AHandled = LCas.Traite;
      };
    FEdit->SetValeurMasque(String());
    FEdit->SetFocus();
    ASSERT_TRUE(FEdit->AFocus());
    // Typing must begin at the first mask position, otherwise "1234" might not fill all four.
    FEdit->SetSelStart(0);
    Taper(FEditeur, QString::fromUtf16(LCas.Frappe));
    FAutre->SetFocus();
    EXPECT_EQ(TexteBulle().isEmpty(), !LCas.Erreur);
    if (LCas.Erreur) {
      EXPECT_EQ(TexteBulle(),
                u"Valeur saisie incorrecte. Utilisez la touche Echap pour abandonner les modifications"_s);
    }
    // The handler, when set, is asked exactly once for each exit, even when the mask is filled.
    EXPECT_EQ(Appels, LCas.AvecGestionnaire ? 1 : 0);
    // The counting handler holds a reference to Appels, which dies with this turn of the loop, so
    // it must be replaced. The new one accepts any text, which lets the focus leave FEdit before
    // the next case.
    FEdit->FSurControleMasque = [](TObject*, bool& AHandled) { AHandled = true; };
    FAutre->SetFocus();
  }
}

TEST_F(TEssaiZvEditMask, EntreeAvecMrOk) {
  QStringList Evenements;
  // The mask is empty here and would be refused; accepting it lets Return go through.
  FEdit->FSurControleMasque = [](TObject*, bool& AHandled) { AHandled = true; };
  FEdit->OnExit = [&](TObject*) { Evenements << u"sortie"_s; };
  FEdit->FSurValidation = [&](TObject*, bool&, String&) { Evenements << u"validation"_s; };
  FEdit->OnKeyDown = [&](TObject*, Word& AKey, TShiftState) {
    if (AKey == VK_RETURN) Evenements << u"touche"_s;
  };
  EnvoyerTouche(FEditeur, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  // Return runs the exit and the validation before the key handler sees it.
  EXPECT_EQ(Evenements.join(u','), u"sortie,validation,touche"_s);
  Evenements.clear();
  // With mrNone as the modal result, Return sets off none of the three events.
  FEdit->OnModalResult = [](TObject*, TModalResult& AResultat) { AResultat = mrNone; };
  EnvoyerTouche(FEditeur, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  EXPECT_TRUE(Evenements.isEmpty());
}

TEST_F(TEssaiZvEditMask, HauteurStandardEtZoneLaterale) {
  FEdit->SetHeight(40);
  // The height asked for is not kept: 40 comes back as 20.
  EXPECT_EQ(FEdit->Height(), 20);
  FEdit->SetGlypheLateral(u"\uF073"_s, clNone);
  EXPECT_TRUE(FEdit->AZoneLaterale());
  EXPECT_LE(FEditeur->geometry().right(), FEdit->GetRectZoneLaterale().Left);
}
