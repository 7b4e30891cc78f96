/*
 * Drives the advanced spelling dialog the way a user would: walking from error to error, applying
 * a suggestion by mouse, adding a word to the dictionary, and closing on a text that is too long.
 * The base fixture supplies a private dictionary, a controlled clock and recorded messages, so no
 * answer is awaited from a person. Suivant selects the next error and fills the suggestions; the
 * tests then read the selection, the buttons and the list. Real mouse events go to the Qt
 * viewports where the behaviour depends on clicks.
 */
#include "fenetres/fenetres/orthographe/FicheCP_SpellRichEdit.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/orthographe/FicheEditCustomDicts.h"
#include "fenetres/fenetres/orthographe/InstanciateurSpellRichEditDialog.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"

#include "EssaiOrthographe.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"

#include <QListWidget>
#include <QTextEdit>

#include <functional>
#include <vector>

namespace {

class TEssaiCorrecteurAvance : public TEssaiOrthographe {
protected:
  // The dialog has no owner, so the returned TPossede frees it at the end of the test.
  TPossede<TFormSpellRichEdit> Fiche(const String& ATexte, Integer AMaxLength = 0) {
    TParametresSpellRichEdit Parametres;
    Parametres.Texte = ATexte;
    Parametres.MaxLength = AMaxLength;
    return TPossede<TFormSpellRichEdit>(new TFormSpellRichEdit(nullptr, std::move(Parametres)));
  }
};

}  // namespace

TEST_F(TEssaiCorrecteurAvance, ParcoursDesErreurs) {
  const auto LFiche = Fiche(u"Le le chat ortografe"_s);
  TZvSpellRichEdit* const Editeur = LFiche->GetEditeur();
  // The first error is the second word: the repetition is found although the two words differ in
  // their capital letter.
  LFiche->Suivant();
  EXPECT_EQ(Editeur->GetSelText(), u"le"_s);
  ASSERT_TRUE(LFiche->ADoublon());
  EXPECT_EQ(LFiche->GetSuggestions().front(), u"Supprimer le mot en doublon"_s);
  // A doubled word has no replacement to apply and is not a misspelling to ignore everywhere, so
  // both buttons are off.
  EXPECT_FALSE(LFiche->GetBoutonAppliquer()->GetEnabled());
  EXPECT_FALSE(LFiche->GetBoutonIgnorerTout()->GetEnabled());
  // The doubled word's entry, in bold italic, deletes the word on a double click.
  auto* const Liste = LFiche->findChild<QListWidget*>();
  ASSERT_NE(Liste, nullptr);
  EXPECT_TRUE(Liste->item(0)->font().bold());
  EXPECT_TRUE(Liste->item(0)->font().italic());
  // The centre of the entry is in viewport coordinates, which is why the events below go to the
  // viewport and not to the list.
  const QPoint Entree = Liste->visualItemRect(Liste->item(0)).center();
  EnvoyerSouris(Liste->viewport(), QEvent::MouseButtonPress, Entree);
  EnvoyerSouris(Liste->viewport(), QEvent::MouseButtonRelease, Entree);
  EnvoyerSouris(Liste->viewport(), QEvent::MouseButtonDblClick, Entree);
  // Just the word is removed: the spaces on both sides of it stay, hence two in a row.
  EXPECT_EQ(Editeur->GetText(), u"Le  chat ortografe"_s);
  // The delay before the next step is 1 after this deletion, against 300 after an addition to the
  // dictionary below.
  EXPECT_EQ(LFiche->GetDelaiSuivant(), 1u);

  LFiche->Suivant();
  EXPECT_EQ(Editeur->GetSelText(), u"ortografe"_s);
  EXPECT_FALSE(LFiche->ADoublon());
  EXPECT_TRUE(LFiche->GetSuggestions().contains(u"orthographe"_s));
  EXPECT_EQ(LFiche->GetIndexSuggestion(), 0);
  EXPECT_TRUE(LFiche->GetBoutonAppliquer()->GetEnabled());
  EXPECT_TRUE(LFiche->GetBoutonIgnorerTout()->GetEnabled());
  LFiche->AjouterAuDictionnaire();
  EXPECT_EQ(LFiche->GetDelaiSuivant(), 300u);
  // The word is written to the file at once, on a line of its own after the existing ones, and the
  // header is kept.
  EXPECT_EQ(LireDictionnaire(), QByteArray("#LID 1036\nmonmot\nortografe\n"));
  // No error left: the walk closes with OK.
  LFiche->Suivant();
  EXPECT_EQ(LFiche->GetModalResult(), mrOk);
}

TEST_F(TEssaiCorrecteurAvance, TexteTropLongAFermeture) {
  // The text has 10 + 1 + 10 + 1 + 3 = 25 characters for a limit of 20.
  const auto LFiche = Fiche(u"abcdefghij abcdefghij abc"_s, 20);
  LFiche->Show();
  // The answer is set before Fermer, which asks the question and reads the reply during the call.
  FMessages->Reponse = mrNo;
  LFiche->Fermer();
  EXPECT_EQ(LFiche->GetModalResult(), mrNone);
  // Refusing the cut keeps the dialog open and selects the excess: it starts at 20 and has 25 - 20
  // = 5 characters.
  EXPECT_EQ(LFiche->GetEditeur()->GetSelStart(), 20);
  EXPECT_EQ(LFiche->GetEditeur()->GetSelLength(), 5);
  EXPECT_EQ(
      FMessages->Journal.last(),
      u"Le texte corrigé est plus long que le maximum autorisé, il va être tronqué | Correcteur orthographique"_s);
  FMessages->Reponse = mrYes;
  LFiche->Fermer();
  EXPECT_EQ(LFiche->GetModalResult(), mrOk);
  // The first 20 characters: ten letters, the space and nine more letters.
  EXPECT_EQ(LFiche->GetEditeur()->GetTexteTronque(), u"abcdefghij abcdefghi"_s);
}

TEST_F(TEssaiCorrecteurAvance, SansErreurNonVisibleRendLeTexteSansSeMontrer) {
  const IRef<IInstanciateurSpellRichEditDialog> Dialogue(Creer<TInstanciateurRichEditDialog>());
  String Corrige;
  bool Montre = false;
  // The last argument asks for no window unless there is an error. The text is correct, so the
  // call succeeds, gives it back unchanged and never runs the display callback.
  EXPECT_TRUE(Dialogue->Executer(
      nullptr, 0, {}, 0, 2, u"Bonjour monde"_s, Corrige, {}, {}, [&](TObject*) { Montre = true; }, false));
  EXPECT_EQ(Corrige, u"Bonjour monde"_s);
  EXPECT_FALSE(Montre);
  String Ancien;
  // No dialog is open at this point, so there is no text to exchange and the call returns false.
  EXPECT_FALSE(Dialogue->EchangerTexte(u"x"_s, Ancien));
}

// A word the user double-clicks gets its suggestions; a plain click, or a change of the text, clears them.
TEST_F(TEssaiCorrecteurAvance, SuggestionsDeLaSelectionDeLUtilisateur) {
  const auto LFiche = Fiche(u"ortografe"_s);
  LFiche->Show();
  LFiche->Suivant();
  ASSERT_TRUE(LFiche->GetSuggestions().contains(u"orthographe"_s));
  QWidget* const Texte = LFiche->GetEditeur()->findChild<QTextEdit*>()->viewport();
  // The text is a single word at the top left, so a point close to that corner falls inside it.
  const QPoint Mot(12, 8);
  CliquerEn(Texte, Mot);
  EXPECT_TRUE(LFiche->GetSuggestions().isEmpty());
  EXPECT_FALSE(LFiche->GetBoutonAppliquer()->GetEnabled());

  // Qt delivers a double click as press, release, double click, release; the whole sequence is
  // sent so that the editor selects the word as it would for a user.
  EnvoyerSouris(Texte, QEvent::MouseButtonPress, Mot);
  EnvoyerSouris(Texte, QEvent::MouseButtonRelease, Mot);
  EnvoyerSouris(Texte, QEvent::MouseButtonDblClick, Mot);
  EnvoyerSouris(Texte, QEvent::MouseButtonRelease, Mot);
  EXPECT_EQ(LFiche->GetEditeur()->GetSelText(), u"ortografe"_s);
  EXPECT_TRUE(LFiche->GetSuggestions().contains(u"orthographe"_s));
  EXPECT_EQ(LFiche->GetIndexSuggestion(), 0);
  EXPECT_TRUE(LFiche->GetBoutonAppliquer()->GetEnabled());

  // Changing the text makes the suggestions stale: they concern a word that is no longer there.
  LFiche->GetEditeur()->SetSelText(u"x"_s);
  EXPECT_TRUE(LFiche->GetSuggestions().isEmpty());
}

// The dictionaries button is the flat image button of the bottom bar: a click opens the editor modally.
TEST_F(TEssaiCorrecteurAvance, BoutonDictionnairesOuvreLEditeur) {
  const auto LFiche = Fiche(u"ortografe"_s);
  LFiche->Show();
  TZvFlatBoutonImage* const Bouton = LFiche->GetBoutonDictionnaires();
  ASSERT_NE(Bouton, nullptr);
  EXPECT_EQ(Bouton->GetCaption(), u"Dictionnaires personnalisés"_s);
  EXPECT_TRUE(Bouton->GetVisible());
  bool Ouvert = false;
  // Registered before the click, because the click opens the window modally and does not return
  // while it is open.
  QuandModaleOuverte<TFormEditCustomDicts>([&](TFormEditCustomDicts&) { Ouvert = true; });
  Bouton->Click();
  EXPECT_TRUE(Ouvert);
}

// The labels above the text and the suggestions show their whole caption, on more lines when narrower.
TEST_F(TEssaiCorrecteurAvance, LibellesEntiers) {
  const auto LFiche = Fiche(u"ortografe"_s);
  LFiche->Show();
  std::vector<TZvLabel*> Libelles;
  // A std::function rather than a plain lambda, because it calls itself to go down through the
  // nested controls.
  const std::function<void(TWinControl*)> Parcourir = [&](TWinControl* AParent) {
    for (Integer I = 0; I < AParent->ControlCount(); ++I) {
      if (auto* const Libelle = dynamic_cast<TZvLabel*>(AParent->Controls(I))) Libelles.push_back(Libelle);
      if (auto* const Enfant = dynamic_cast<TWinControl*>(AParent->Controls(I))) Parcourir(Enfant);
    }
  };
  Parcourir(LFiche.Get());
  // Makes sure that the walk found both labels; with an empty list the loop below would pass
  // without checking anything.
  ASSERT_EQ(Libelles.size(), 2u);
  for (TZvLabel* const Libelle : Libelles) {
    SCOPED_TRACE(Libelle->GetCaption().toStdString());
    TCanvas& LCanvas = Libelle->Canvas();
    // The canvas must carry the label's own font before measuring, or the size would be that of
    // another font.
    LCanvas.Font().Assign(Libelle->Font());
    TRect Besoin = Rect(0, 0, Libelle->Width(), 0);
    // DT_CALCRECT measures without drawing: the text is wrapped at the label's width and the
    // rectangle takes the height needed. It can also grow wider if a single word does not fit,
    // hence the check on the width.
    LCanvas.DrawText(Libelle->GetCaption(), Besoin, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_LE(Besoin.Width(), Libelle->Width());
    EXPECT_LE(Besoin.Height(), Libelle->Height());
  }
}
