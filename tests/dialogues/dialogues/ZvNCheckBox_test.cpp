/*
 * Drives the dialogs that combine an HTML text with a list of named check boxes, radio buttons and
 * buttons. The tests act through the INCheckBoxable interface that NCheck() returns and read the
 * outcome from the component behind it, NCheckBox(), or from the dialog itself. Most of them never
 * show the dialog, since its state changes as soon as a setter is called. The delay test does run
 * ShowModal, which blocks, so it posts its action beforehand for the modal loop to pick up.
 */
#include "dialogues/dialogues/ZvNCheckBox.h"

#include "controles/controles/ZvRadioCheck.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "vcl/systeme/Timer.h"

#include "support/BoucleApplicationEssai.h"

#include <QTimer>

namespace {

using enum TZvBDBouton;

class ZvNCheckBox : public TEssaiBoucleApplication {
protected:
  // Returns the HTML source held by the viewer's document, so that the tests compare generated
  // text and not a painting.
  static String Html(TZvSkinBoiteDeDialogueNCheckBox& ABoite) {
    return ABoite.NCheckBox().HtmlViewer().Document().HTMLString();
  }
};

TEST_F(ZvNCheckBox, SansTexteNiVisionneuseNiCaseDuBas) {
  const TPossede<TZvSkinBoiteDeDialogueNCheckBox> Boite(
      new TZvSkinBoiteDeDialogueNCheckBox(nullptr, {ZvBOK}, u"Titre"_s));
  INCheckBoxable& NCheck = Boite->NCheck();
  // Spaces and line breaks alone count as no text, so the viewer stays hidden.
  NCheck.SetTexteMessage(u" \r\n "_s);
  NCheck.SetTitreQuestion(u"  "_s);
  EXPECT_FALSE(Boite->NCheckBox().HtmlViewer().GetVisible()) << "des textes vides ou blancs";
  // The arguments are caption, level, name, position (-1 appends), checked state and click
  // handler.
  NCheck.AjouterUneCheckBox(u"Option"_s, 0, u"opt"_s, -1, true, nullptr);
  EXPECT_FALSE(Boite->NCheckBox().HtmlViewer().GetVisible());
  EXPECT_FALSE(Boite->NCheckBox().Frame().CheckBoxBas().GetVisible());
  EXPECT_TRUE(Boite->NCheckBox().Frame().PanelCheckBox().GetVisible());
  NCheck.SetTexteCheckBoxBas(u"Ne plus afficher ce message"_s);
  EXPECT_TRUE(Boite->NCheckBox().Frame().CheckBoxBas().GetVisible());
  // The interface looked up on the dialog has to be the very object that NCheck() returns, or
  // callers would fill a different list.
  EXPECT_EQ(Boite->Interface<INCheckBoxable>(), &NCheck);
}

// The four texts in their order, titles bold, joined by a line break; the message escaped unless flagged HTML
// before it is given.
TEST_F(ZvNCheckBox, TextesEnHtml) {
  const TPossede<TZvSkinBoiteDeDialogueNCheckBox> Boite(new TZvSkinBoiteDeDialogueNCheckBox(nullptr, {ZvBOK}, {}));
  INCheckBoxable& NCheck = Boite->NCheck();
  // The texts are given out of display order on purpose: question, message, then title.
  NCheck.SetTexteQuestion(u"Continuer ?"_s);
  NCheck.SetTexteMessage(u"a < b\nc"_s);
  NCheck.SetTitreMessage(u"  Attention \r\n"_s);
  EXPECT_EQ(NCheck.GetTitreMessage(), u"Attention"_s);
  // Only the three texts given appear: the missing question title leaves neither an empty block
  // nor a second separator. In the message "<" becomes "&lt;" and the line feed becomes "<br />".
  EXPECT_EQ(Html(*Boite), u"<div style=\"font-weight: bold;\">Attention</div><br /><div>a &lt; b<br />c</div><br />"
                          u"<div>Continuer ?</div>"_s);
  EXPECT_TRUE(Boite->NCheckBox().HtmlViewer().GetVisible());

  // The flag alone does not rebuild, nor the same title once trimmed; another text does.
  NCheck.SetDisplayHTML(true);
  NCheck.SetTitreMessage(u"Attention "_s);
  EXPECT_TRUE(Html(*Boite).contains(u"a &lt; b"_s));
  // This rebuild applies the flag to the message stored earlier, so its "<" and its line feed now
  // come out raw.
  NCheck.SetTitreQuestion(u"Q"_s);
  EXPECT_TRUE(Html(*Boite).contains(u"<div>a < b\nc</div><br /><div style=\"font-weight: bold;\">Q</div>"_s));
}

// Levels indent by one default margin each; an unnamed control goes under its caption, inserted or appended;
// the visible ones only are counted and named.
TEST_F(ZvNCheckBox, ControlesAjoutes) {
  const TPossede<TZvSkinBoiteDeDialogueNCheckBox> Boite(new TZvSkinBoiteDeDialogueNCheckBox(nullptr, {ZvBOK}, {}));
  INCheckBoxable& NCheck = Boite->NCheck();
  Integer Clics = 0;
  NCheck.AjouterUneCheckBox(u"Un"_s, 1, u"un"_s, -1, false, nullptr);
  // With an empty name the control is found by its caption, "Deux".
  NCheck.AjouterUneCheckBox(u"Deux"_s, 1, {}, -1, true, nullptr);
  // Position 0 inserts it before the two boxes already there.
  NCheck.AjouterUnRadioButton(u"Trois"_s, 2, u"trois"_s, 0, false, [&Clics](TObject*) { ++Clics; });
  // Position 99 is past the end and appends. A button takes no level, hence its margin of 0 below.
  NCheck.AjouterUnBouton(u"Choisir"_s, {}, 99, nullptr);
  TZvCustomNCheckBox& Impl = Boite->NCheckBox();
  const TMargins Defaut;
  EXPECT_EQ(Impl.Controle(u"un"_s)->Margins().Left, Defaut.Left);
  EXPECT_EQ(Impl.Controle(u"Deux"_s)->Margins().Left, Defaut.Left);
  EXPECT_EQ(Impl.Controle(u"trois"_s)->Margins().Left, 2 * Defaut.Left);
  EXPECT_EQ(Impl.Controle(u"Choisir"_s)->Margins().Left, 0);
  EXPECT_NE(dynamic_cast<TZvRadioButton*>(Impl.Controle(u"trois"_s)), nullptr);
  EXPECT_NE(dynamic_cast<TButtonChoix*>(Impl.Controle(u"Choisir"_s)), nullptr);
  EXPECT_TRUE(NCheck.GetCheckBoxChecked(u"Deux"_s));
  EXPECT_FALSE(NCheck.GetCheckBoxChecked(u"un"_s));
  NCheck.SetCheckBoxChecked(u"un"_s, true);
  EXPECT_TRUE(NCheck.GetCheckBoxChecked(u"un"_s));
  NCheck.SetCheckBoxEnabled(u"Choisir"_s, false);
  EXPECT_FALSE(NCheck.GetCheckBoxEnabled(u"Choisir"_s));
  // Calls the stored handler directly; a null sender is fine because the lambda ignores its
  // argument.
  NCheck.GetCheckBoxOnClick(u"trois"_s)(nullptr);
  EXPECT_EQ(Clics, 1);

  // Display order: the inserted radio button first; top to bottom on the panel.
  EXPECT_EQ(NCheck.GetNbCheckBox(), 4u);
  const QStringList Attendus = {u"trois"_s, u"un"_s, u"Deux"_s, u"Choisir"_s};
  for (Integer I = 0; I < 4; ++I)
    EXPECT_EQ(NCheck.GetNomIemeCheckBoxVisible(I), Attendus[I]) << I;
  for (Integer I = 1; I < 4; ++I)
    EXPECT_GT(Impl.Controle(Attendus[I])->Top(), Impl.Controle(Attendus[I - 1])->Top()) << I;
  // Hiding "un" shifts the visible indexes: "Deux" moves from 2 to 1, and index 3 is now past the
  // end and gives an empty string.
  Impl.Controle(u"un"_s)->SetVisible(false);
  EXPECT_EQ(NCheck.GetNbCheckBox(), 3u);
  EXPECT_EQ(NCheck.GetNomIemeCheckBoxVisible(1), u"Deux"_s);
  EXPECT_EQ(NCheck.GetNomIemeCheckBoxVisible(3), String());
}

// The close button is added to the buttons asked for: {ZvBYes} becomes {ZvBYes, ZvBFermer}, and an
// empty set becomes {ZvBFermer}.
TEST_F(ZvNCheckBox, InformationToujoursAvecFermer) {
  const TPossede<TZvInformationNCheckBox> Information(new TZvInformationNCheckBox(nullptr, {ZvBYes}));
  EXPECT_EQ(Information->GetBoutons(), TZvBDBoutons({ZvBYes, ZvBFermer}));
  const TPossede<TZvInformationNCheckBox> Seule(new TZvInformationNCheckBox(nullptr, {}));
  EXPECT_EQ(Seule->GetBoutons(), TZvBDBoutons({ZvBFermer}));
  EXPECT_TRUE(Seule->GetPanelTitre() != nullptr);
}

// Run out, the delay closes the dialog with no button chosen: 0, never yes; a button pressed before answers.
TEST_F(ZvNCheckBox, DelaiEcoule) {
  {
    const TPossede<TZvConfirmationNCheckBoxAvecDelai> Confirmation(
        new TZvConfirmationNCheckBoxAvecDelai(nullptr, TZvBDBoutons{ZvBYes, ZvBCancel}));
    IDelai* const Delai = Confirmation->Interface<IDelai>();
    ASSERT_NE(Delai, nullptr);
    EXPECT_EQ(Delai->GetDelai(), 0);
    // A non-zero delay gives an enabled timer at once, before the dialog is shown.
    Delai->SetDelai(20000);
    EXPECT_EQ(Delai->GetDelai(), 20000);
    ASSERT_NE(Confirmation->Delai().Minuterie(), nullptr);
    EXPECT_TRUE(Confirmation->Delai().Minuterie()->GetEnabled());
    // Posted before ShowModal, which blocks. It calls the timer's handler directly, so the test
    // does not wait for the interval of 20000 to run out.
    QTimer::singleShot(0, [&] {
      TTimer& Minuterie = *Confirmation->Delai().Minuterie();
      Minuterie.OnTimer(&Minuterie);
    });
    EXPECT_EQ(Confirmation->ShowModal(), 0);
    EXPECT_EQ(Confirmation->GetBoutonChoisi(), ZvBAucun);
    EXPECT_EQ(Confirmation->GetDelai(), 20000) << "la minuterie garde son intervalle";
  }
  {
    const TPossede<TZvConfirmationNCheckBoxAvecDelai> Confirmation(
        new TZvConfirmationNCheckBoxAvecDelai(nullptr, TZvBDBoutons{ZvBYes, ZvBCancel}));
    Confirmation->SetDelai(20000);
    QTimer::singleShot(0, [&] { Confirmation->GetBouton(ZvBCancel)->Click(); });
    EXPECT_EQ(Confirmation->ShowModal(), mrCancel);
    EXPECT_EQ(Confirmation->GetBoutonChoisi(), ZvBCancel);
    // A delay of 0 removes the timer altogether and does not merely stop it.
    Confirmation->SetDelai(0);
    EXPECT_EQ(Confirmation->Delai().Minuterie(), nullptr);
  }
}

}  // namespace
