/*
 * Exercises a rich edit that checks spelling as the user types, limits its length, shows a
 * character counter and builds context menus. Keys and focus changes go to the Qt editor inside
 * the control, and the results are read from the control around it. Time is simulated in two ways:
 * the spelling delay follows a global clock that the tests move, while the limit bubble counts
 * timer ticks. Tests therefore call the tick method themselves, with the number of the timer they
 * mean. Menus are captured when they would be shown, and their items are then inspected or
 * clicked.
 */
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"

#include "controles/menus/ZvPopupMenu.h"
#include "vcl/systeme/Clipboard.h"

#include "support/SaisieEssai.h"
#include "EssaiOrthographe.h"

#include <QTextEdit>

namespace {

// The edit whose timers the test drives and whose menus are noted instead of shown.
class TRichEditEssai final : public TZvSpellRichEdit {
  NORVIK_CLASSE(TRichEditEssai, TZvSpellRichEdit);
  using TZvSpellRichEdit::TimerTick;
  using TZvSpellRichEdit::TZvSpellRichEdit;

  // Keeps the address and opens nothing, so the test goes on at once. Menu holds its last value
  // until a test resets it, which matters when the point is that no menu came up.
  void MontrerMenu(TZvPopupMenu& AMenu, const TPoint&) override { Menu = &AMenu; }
  TZvPopupMenu* Menu = nullptr;
};

class TEssaiSpellRichEdit : public TEssaiOrthographe {
protected:
  void SetUp() override {
    TEssaiOrthographe::SetUp();
    FEdit = new TRichEditEssai(FFiche.Get());
    FEdit->SetParent(FFiche.Get());
    FEdit->SetBounds(10, 10, 300, 120);
    FFiche->Show();
    // Key and focus events must be sent to this inner widget, since it is the one that receives
    // them in real use.
    FEditeur = FEdit->findChild<QTextEdit*>();
    ASSERT_NE(FEditeur, nullptr);
    EnvoyerFocus(FEditeur, true);
  }
  // The visible items of the menu's top level, "-" for a separator.
  QStringList Items() const {
    QStringList Captions;
    TMenuItem* const Racine = FEdit->Menu->Items();
    for (Integer I = 0; I < Racine->Count(); ++I)
      if (Racine->Items(I)->GetVisible()) Captions << Racine->Items(I)->GetCaption();
    return Captions;
  }
  // Looks at the direct children only and returns the first match, hidden items included, unlike
  // Items(). The result is nullptr when no caption matches.
  static TMenuItem* Item(TMenuItem* AParent, const String& ACaption) {
    for (Integer I = 0; I < AParent->Count(); ++I)
      if (AParent->Items(I)->GetCaption() == ACaption) return AParent->Items(I);
    return nullptr;
  }
  // Places the caret first, since the menu is built for the word found there. The point {-1, -1}
  // lies outside the control and so names no mouse position.
  void MenuA(Integer APosition) {
    FEdit->SetSelStart(APosition);
    FEdit->ContextMenu({-1, -1});
  }

  TRichEditEssai* FEdit = nullptr;
  QTextEdit* FEditeur = nullptr;
};

}  // namespace

TEST_F(TEssaiSpellRichEdit, VerificationCinqCentsMillisecondesApresLaDerniereTouche) {
  // Nine keys 100 ms apart. The clock also advances after the last one, hence the 100 taken off
  // below to find the time of that key.
  for (const QChar C : u"ortografe"_s) {
    EnvoyerTouche(FEditeur, CleDe(C), Qt::NoModifier, QString(C));
    GHorlogeOrthographe += 100;
  }
  ASSERT_EQ(FEdit->GetText(), u"ortografe"_s);
  const Int64 DerniereTouche = GHorlogeOrthographe - 100;
  GHorlogeOrthographe = DerniereTouche + 499;
  // The same tick is sent at 499 ms and at 500 ms: the clock decides whether the check runs, not
  // the number of ticks.
  FEdit->TimerTick(100);
  EXPECT_TRUE(FEdit->GetSoulignements().empty());
  GHorlogeOrthographe = DerniereTouche + 500;
  FEdit->TimerTick(100);
  ASSERT_EQ(FEdit->GetSoulignements().size(), 1u);
  const TSoulignementTexte& Soulignement = FEdit->GetSoulignements().front();
  // The underline covers the whole word, nine letters from index 0.
  EXPECT_EQ(Soulignement.Debut, 0);
  EXPECT_EQ(Soulignement.Longueur, 9);
  EXPECT_EQ(Soulignement.Genre, TypeSoulignement::tsVague);
  EXPECT_EQ(Soulignement.Couleur, clRed);
}

TEST_F(TEssaiSpellRichEdit, LimiteALaFrappeEtAuCollage) {
  FEdit->SetMaxLength(10);
  Taper(FEditeur, u"abcdefgh"_s);
  Clipboard().SetAsText(u"123456"_s);
  // Eight characters are there and ten are allowed, so the paste is cut to "12" rather than
  // refused, and the bubble tells why.
  FEdit->PasteFromClipboard();
  EXPECT_EQ(FEdit->GetText(), u"abcdefgh12"_s);
  EXPECT_EQ(FEdit->GetTexteBulle(), u"Le nombre de caractères est limité à 10"_s);
  // At the limit, characters and Return are dropped, Shift or not; Backspace still deletes.
  Taper(FEditeur, u"x"_s);
  EnvoyerTouche(FEditeur, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  EnvoyerTouche(FEditeur, Qt::Key_Return, Qt::ShiftModifier, u"\r"_s);
  EXPECT_EQ(FEdit->GetText(), u"abcdefgh12"_s);
  // Brings the text down to nine characters, which leaves room for one line break: it counts as
  // one character.
  EnvoyerTouche(FEditeur, Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
  EXPECT_EQ(FEdit->GetText(), u"abcdefgh1"_s);
  EnvoyerTouche(FEditeur, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  EXPECT_EQ(FEdit->GetText(), u"abcdefgh1\n"_s);
  // A paste over the selection counts the room it frees; nothing fits once full.
  FEdit->SetSelection(0, 3);
  FEdit->PasteFromClipboard();
  EXPECT_EQ(FEdit->GetText(), u"123defgh1\n"_s);
  FEdit->PasteFromClipboard();
  EXPECT_EQ(FEdit->GetText(), u"123defgh1\n"_s);
  // A longer text set by code is cut.
  FEdit->SetText(u"0123456789AB"_s);
  EXPECT_EQ(FEdit->GetText(), u"0123456789"_s);
  // Read-only stops the paste but not a text set by code, so the text is emptied first and must
  // stay empty.
  FEdit->SetReadOnly(true);
  FEdit->SetText({});
  FEdit->PasteFromClipboard();
  EXPECT_TRUE(FEdit->GetText().isEmpty());
}

TEST_F(TEssaiSpellRichEdit, BulleDeLimiteTroisSecondesOuJusquAuDeplacementDeLaFiche) {
  FEdit->SetMaxLength(4);
  Clipboard().SetAsText(u"123456"_s);
  // Empties the edit so that six characters overflow the limit of four again and raise a new
  // bubble. The ASSERT leaves this lambda only, not the test.
  const auto Coller = [this] {
    FEdit->SetText({});
    FEdit->PasteFromClipboard();
    ASSERT_FALSE(FEdit->GetTexteBulle().isEmpty());
  };
  Coller();
  // The clock stands still here: the bubble counts its ticks, 29 of them for 2.9 s, and goes at
  // the thirtieth.
  for (int I = 0; I < 29; ++I)
    FEdit->TimerTick(102);
  EXPECT_FALSE(FEdit->GetTexteBulle().isEmpty()) << "2,9 s";
  FEdit->TimerTick(102);
  EXPECT_TRUE(FEdit->GetTexteBulle().isEmpty()) << "3 s";

  Coller();
  FEdit->TimerTick(102);
  EXPECT_FALSE(FEdit->GetTexteBulle().isEmpty());
  // The move itself does not remove the bubble; the next tick notices the new position.
  FFiche->SetLeft(FFiche->Left() + 30);
  FEdit->TimerTick(102);
  EXPECT_TRUE(FEdit->GetTexteBulle().isEmpty()) << "la fiche a bougé";
}

TEST_F(TEssaiSpellRichEdit, MenusDUnMotRepeteEtDUnMotMalEcrit) {
  // Two errors: the second "le", a repetition despite the capital of the first, and "ortografe".
  FEdit->SetText(u"Le le chat ortografe"_s);
  ASSERT_TRUE(FEdit->VerifierOrthographe());
  ASSERT_EQ(FEdit->GetSoulignements().size(), 2u);
  EXPECT_EQ(FEdit->GetSoulignements()[0].Genre, TypeSoulignement::tsPointille);
  EXPECT_EQ(FEdit->GetSoulignements()[0].Couleur, clFuchsia);

  // Position 4 lies inside the second "le", and opening the menu selects that word.
  MenuA(4);
  ASSERT_NE(FEdit->Menu, nullptr);
  EXPECT_EQ(FEdit->GetSelText(), u"le"_s);
  QStringList Visibles = Items();
  EXPECT_TRUE(Visibles.contains(u"Effacer mot dupliqué"_s));
  EXPECT_FALSE(Visibles.contains(u"Ajouter au dictionnaire"_s));
  EXPECT_TRUE(Visibles.contains(u"Afficher le correcteur avancé"_s));
  // Deletes the word and leaves the spaces on both sides, hence the double space.
  Item(FEdit->Menu->Items(), u"Effacer mot dupliqué"_s)->Click();
  EXPECT_EQ(FEdit->GetText(), u"Le  chat ortografe"_s);

  // The deletion moved "ortografe" from index 11 to 9, so the errors must be computed again before
  // position 12 is looked up.
  FEdit->VerifierOrthographe();
  MenuA(12);
  Visibles = Items();
  EXPECT_FALSE(Visibles.contains(u"Effacer mot dupliqué"_s));
  const qsizetype Ajouter = Visibles.indexOf(u"Ajouter au dictionnaire"_s);
  EXPECT_EQ(Ajouter, 0);
  const qsizetype Suggestion = Visibles.indexOf(u"orthographe"_s);
  // A missing suggestion gives -1 and fails here too. Above 1 means that something stands between
  // the add command and the suggestions.
  ASSERT_GT(Suggestion, 1);
  EXPECT_EQ(Visibles.at(Visibles.indexOf(u"Afficher le correcteur avancé"_s) + 1), u"-"_s);
  // Adding from the menu writes the file at once, with no validation step.
  Item(FEdit->Menu->Items(), u"Ajouter au dictionnaire"_s)->Click();
  EXPECT_EQ(LireDictionnaire(), QByteArray("#LID 1036\nmonmot\nortografe\n"));
  // The word is known now; the suggestions of the last menu went with it.
  FEdit->VerifierOrthographe();
  MenuA(12);
  EXPECT_FALSE(Items().contains(u"Ajouter au dictionnaire"_s));
  // One and not two: suggestions of the previous menu do not remain beside the new ones.
  EXPECT_EQ(Items().count(u"orthographe"_s), 1);
}

TEST_F(TEssaiSpellRichEdit, SansMotSousLeCurseurNiItemsDOrthographe) {
  struct TCas {
    const char* Nom;
    Integer Debut;
    Integer Longueur;
  };
  // The first case puts the caret at the one-letter word "a". The second selects from index 2 to
  // 13, which is the first "ortografe", the space and the "or" of the next.
  const TCas Cas[] = {{"un mot d'une lettre", 0, 0}, {"deux mots choisis", 2, 12}};
  FEdit->SetText(u"a ortografe ortografe"_s);
  FEdit->VerifierOrthographe();
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetSelection(LCas.Debut, LCas.Longueur);
    FEdit->ContextMenu({-1, -1});
    EXPECT_FALSE(Items().contains(u"Ajouter au dictionnaire"_s));
    EXPECT_FALSE(Items().contains(u"orthographe"_s));
    // A selection made by the user is kept, whereas a caret inside a checked word makes the menu
    // select it.
    EXPECT_EQ(FEdit->GetSelLength(), LCas.Longueur);
  }
  // Without checker the menu has the edit commands only.
  TSpellNorvik::SetNil();
  MenuA(4);
  EXPECT_FALSE(Items().contains(u"Afficher le correcteur avancé"_s));
  // With no checker the word under the caret is not looked up, so nothing gets selected.
  EXPECT_EQ(FEdit->GetSelLength(), 0);
}

TEST_F(TEssaiSpellRichEdit, TexteAvecEspacesEnTeteEtEtatDeModification) {
  Integer Changements = 0;
  Integer FinsEdition = 0;
  FEdit->OnChange = [&](TObject*) { ++Changements; };
  FEdit->OnEndEdit = [&](TObject*) { ++FinsEdition; };
  FEdit->SetTexteSaisi(u"   ortografe  "_s);
  EXPECT_EQ(FEdit->GetText(), u"ortografe"_s);
  // From here the leading spaces are kept, so the error found below starts at index 3 of the text
  // as entered.
  FEdit->SetAutoTrim(false);
  FEdit->SetTexteSaisi(u"   ortografe"_s);
  // Text set by code neither fires OnChange nor marks the edit as modified; the key typed further
  // down does both.
  EXPECT_EQ(Changements, 0);
  EXPECT_FALSE(FEdit->EstModifie());
  FEdit->VerifierOrthographe();
  ASSERT_EQ(FEdit->Erreurs().size(), 1u);
  EXPECT_EQ(FEdit->Erreurs().front().Start, 3u);
  Taper(FEditeur, u"x"_s);
  EXPECT_EQ(Changements, 1);
  EXPECT_TRUE(FEdit->EstModifie());
  // Leaving after a change ends the edit. The second round of focus brings no change, so the count
  // stays at one.
  EnvoyerFocus(FEditeur, false);
  EnvoyerFocus(FEditeur, true);
  EnvoyerFocus(FEditeur, false);
  EXPECT_EQ(FinsEdition, 1);
}

TEST_F(TEssaiSpellRichEdit, CompteurEtSaCouleur) {
  struct TCas {
    const char* Nom;
    Integer MaxLength;
    Integer Longueur;
    const char16_t* Legende;
    TypeMemoFontColor Couleur;
  };
  // The colour changes strictly above 90 %: 91 of 100 is red, 90 of 100 is not. A limit of 0 means
  // none, and the caption then shows the length alone.
  const TCas Cas[] = {
      {"plus de 90 %", 100, 91, u"91/100", TypeMemoFontColor::mfcRed},
      {"90 %", 100, 90, u"90/100", TypeMemoFontColor::mfcGrayed},
      {"sans limite", 0, 5, u"5", TypeMemoFontColor::mfcGrayed},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEdit->SetMaxLength(LCas.MaxLength);
    FEdit->SetText(String(LCas.Longueur, u'a'));
    EXPECT_EQ(FEdit->GetInfosCompteur().FCaption, QString::fromUtf16(LCas.Legende));
    EXPECT_EQ(FEdit->GetInfosCompteur().FCaptionClr, LCas.Couleur);
  }
  // The handler can replace both the counted length and the caption. It must be set before the
  // text, since the counter is worked out when the text changes.
  FEdit->OnCountChar = [](TObject*, const String& AText, TCountCharInfo& AInfos) {
    AInfos.FTxtLength = Integer(AText.count(u'a'));
    AInfos.FCaption = u"mots"_s;
  };
  FEdit->SetText(u"ab"_s);
  EXPECT_EQ(FEdit->GetInfosCompteur().FCaption, u"mots"_s);
  EXPECT_EQ(FEdit->GetInfosCompteur().FTxtLength, 1);
}

TEST_F(TEssaiSpellRichEdit, BarreDEtatEtHauteurAutomatique) {
  const Integer Texte = QFontMetrics(FEdit->Font().VersQFont()).height();
  // A font height may be negative by VCL convention, hence the absolute value.
  const Integer Bande = std::abs(FEdit->Font().GetHeight()) + 4;
  // Two lines leave no room for the status bar, so its spelling button has an empty rectangle as
  // well.
  FEdit->SetHeight(2 * Texte);
  EXPECT_FALSE(FEdit->BarreEtatVisible());
  EXPECT_TRUE(FEdit->RectBoutonOrthographe().IsEmpty());
  FEdit->SetHeight(5 * Texte);
  EXPECT_TRUE(FEdit->BarreEtatVisible());
  EXPECT_FALSE(FEdit->RectBoutonOrthographe().IsEmpty());

  std::vector<Integer> Demandes;
  FEdit->OnDemandeHauteur = [&](TObject*, Integer AHauteur) { Demandes.push_back(AHauteur); };
  FEdit->SetAutoSize(true);
  // An empty text still gets the height of three lines, plus the status strip.
  EXPECT_EQ(FEdit->Height(), 3 * Texte + 4 + Bande);
  FEdit->SetMaxVisibleLines(5);
  FEdit->SetText(QStringList(20, u"ligne"_s).join(u'\n'));
  // The new height is applied on this tick. Twenty lines are held to the maximum of five, and the
  // handler receives the height that the edit ends up with.
  FEdit->TimerTick(101);
  EXPECT_EQ(FEdit->Height(), 5 * Texte + 4 + Bande);
  EXPECT_EQ(Demandes.back(), FEdit->Height());
}

TEST_F(TEssaiSpellRichEdit, DictionnaireQuiNeSeChargePas) {
  // A language folder without dictionary files is enough for the menu to offer German, and makes
  // loading it fail.
  QDir().mkpath(DossierOrthographe() + u"de-DE"_s);
  FEdit->CliquerBoutonOrthographe();
  ASSERT_EQ(FEdit->Menu, FEdit->GetMenuOrthographe());
  TMenuItem* const Actif = Item(FEdit->Menu->Items(), u"Dictionnaire actif"_s);
  ASSERT_NE(Actif, nullptr);
  TMenuItem* const Allemand = Item(Actif, u"allemand (Allemagne)"_s);
  TMenuItem* const Francais = Item(Actif, u"français (France) (par défaut)"_s);
  ASSERT_NE(Allemand, nullptr);
  ASSERT_NE(Francais, nullptr);
  EXPECT_TRUE(Francais->GetChecked());
  Allemand->Click();
  ASSERT_EQ(FMessages->Journal.size(), 1);
  EXPECT_TRUE(FMessages->Journal.front().startsWith(
      u"Le chargement du correcteur pour la langue « allemand (Allemagne) » a échoué.<br />"_s));
  EXPECT_TRUE(FMessages->Journal.front().contains(u"« hunspell-de-de »"_s));
  // A failed load leaves the former dictionary ticked, so the menu still tells the truth about the
  // active one.
  EXPECT_TRUE(Francais->GetChecked());
  EXPECT_FALSE(Allemand->GetChecked());

  // Switched off, the button asks first.
  IRef<INorvikSpellChecker> Correcteur;
  ASSERT_TRUE(TSpellNorvik::TryGet(Correcteur));
  Correcteur->SetActif(false);
  // Forgets the menu captured above; otherwise a refused question could not be told from a menu
  // that opened.
  FEdit->Menu = nullptr;
  FMessages->Reponse = mrNo;
  FEdit->CliquerBoutonOrthographe();
  EXPECT_EQ(FEdit->Menu, nullptr);
  FMessages->Reponse = mrYes;
  FEdit->CliquerBoutonOrthographe();
  EXPECT_TRUE(Correcteur->GetActif());
  EXPECT_EQ(FMessages->Journal.last(), u"Le correcteur orthographique a été désactivé.<br />Souhaitez-vous le "
                                       u"réactiver ? | "_s);
}
