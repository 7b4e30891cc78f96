/*
 * Steps through the spelling errors of a text in a modal dialog. Showing the window posts a
 * message that leads to Demarrer, which arms FNextTimer; each tick runs Suivant, which selects the
 * next error in FEditeur and fills the suggestion list. AfficherEtatErreur then sets the buttons
 * and, for a repeated word, adds the deletion entry that FDoublon records. The user's actions work
 * on the editor's current selection and arm the timer for the following step. When no error is
 * left, Fermer checks the length limit and asks OnValidation, whose refusal starts the walk again
 * from the top.
 */
#include "fenetres/fenetres/orthographe/FicheCP_SpellRichEdit.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/AccessoiresEdit.h"
#include "controles/controles/editions/ZvListBox.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"

#include "plateforme/Exceptions.h"
#include "application/I_MessageSimple.h"
#include "vcl/graphiques/Graphics.h"
#include "vcl/systeme/Timer.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Marks the entry that deletes a repeated word.
constexpr int RoleMarque = Qt::UserRole + 2;

// The marked entry gets a line of the frame colour under it, 2 pixels inside the item's edges.
class TDelegueSuggestions final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The base class paints first, so the line lands on top of the finished item. Entries without
  // RoleMarque return an invalid QVariant, which reads as false, and get no line.
  void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    QStyledItemDelegate::paint(APeintre, AOption, AIndex);
    if (!AIndex.data(RoleMarque).toBool()) return;
    const QRect& R = AOption.rect;
    // The view lends the same painter to the other items, so the pen must not leak out of this
    // one.
    APeintre->save();
    APeintre->setPen(CouleurVersQColor(GetCouleurCadre()));
    // QRect's right() is left + width - 1: an item at 0 that is 100 wide gets a line from 2 to 97.
    APeintre->drawLine(R.left() + 2, R.bottom(), R.right() - 2, R.bottom());
    APeintre->restore();
  }
};

}  // namespace

// The suggestions; a first entry marked as the deletion of a repeated word shows in bold italic.
class TListeSuggestions final : public TZvListBox {
  NORVIK_CLASSE(TListeSuggestions, TZvListBox);

  explicit TListeSuggestions(TComponent* AOwner) : TZvListBox(AOwner) {
    // A Qt view does not take ownership of its delegate; giving it the list as parent is what
    // deletes it.
    Liste().setItemDelegate(new TDelegueSuggestions(&Liste()));
  }

  // Takes position 0 and moves the checker's suggestions down by one. The caller must record it in
  // FDoublon, since Appliquer tells the deletion entry by that flag and not by the role.
  void InsererMarque(const String& ATexte) {
    Liste().insertItem(0, ATexte);
    QFont Police = Liste().font();
    Police.setBold(true);
    Police.setItalic(true);
    Liste().item(0)->setFont(Police);
    Liste().item(0)->setData(RoleMarque, true);
  }

protected:
  ~TListeSuggestions() override = default;
};

namespace {

// Posted to itself once shown.
constexpr Cardinal MessageDemarrage = 0x0400 + 256;
constexpr Integer LargeurBoutonSpell = 160;

}  // namespace

// Builds the panels, the editor and the timer, but looks for no error yet: the walk starts from
// OnShow.
TFormSpellRichEdit::TFormSpellRichEdit(TComponent* AOwner, TParametresSpellRichEdit AParametres)
    : TZvSkinForm(AOwner, FicheCP_SpellRichEdit_RS_Titre.Chaine(), 1), FParametres(std::move(AParametres)) {
  SetBounds(0, 0, 600, 300);
  TZvSkinPanel* const PanelButtons = NouveauPanneau(this, TAlign::alBottom, 36);
  FBtnFermer = NouveauBoutonAligne(PanelButtons, FicheCP_SpellRichEdit_RS_Fermer, TAlign::alRight, LargeurBoutonSpell,
                                   [this](TObject*) { Fermer(); });
  FPanelBoutonAlClient = NouveauPanneau(PanelButtons, TAlign::alClient);
  FBtnDicos = new TZvFlatBoutonImage(FPanelBoutonAlClient);
  FBtnDicos->SetParent(FPanelBoutonAlClient);
  FBtnDicos->SetAlign(TAlign::alLeft);
  FBtnDicos->SetAlignWithMargins(true);
  FBtnDicos->SetWidth(200);
  FBtnDicos->SetCaption(ZvSpellRichEdit_RS_DictionnairesPersonnalises);
  FBtnDicos->SetCaptionLayout(TypeFlatTextLayout::ftlRight);
  FBtnDicos->SetPelmFontGlyphe(C_icon_editeur, clNone);
  // FEditeur is created further down; the lambda reads the member at the click, when it is set.
  FBtnDicos->OnClick = [this](TObject*) { FEditeur->OuvrirDictionnairesPersonnalises(); };
  FPanelAlRight = NouveauPanneau(this, TAlign::alRight, 180);
  TZvSkinPanel* const PanelAlRight = FPanelAlRight;
  // The suggestions' panel is narrower than its label: the label takes the lines it needs.
  auto* const LibelleDoubleClic = NouveauAligne<TZvLabel>(PanelAlRight, TAlign::alTop);
  LibelleDoubleClic->SetWordWrap(true);
  LibelleDoubleClic->SetCaption(FicheCP_SpellRichEdit_RS_DoubleClic);
  FBtnAppliquerCorrection = NouveauBoutonAligne(PanelAlRight, FicheCP_SpellRichEdit_RS_AppliquerCorrection,
                                                TAlign::alBottom, LargeurBoutonSpell,
                                                [this](TObject*) { Appliquer(); });
  FBtnIgnoreAll = NouveauBoutonAligne(PanelAlRight, FicheCP_SpellRichEdit_RS_IgnorerTout, TAlign::alBottom,
                                      LargeurBoutonSpell, [this](TObject*) { IgnorerTout(); });
  FBtnAdd = NouveauBoutonAligne(PanelAlRight, ZvSpellRichEdit_RS_AjouterAuDictionnaire, TAlign::alBottom,
                                LargeurBoutonSpell, [this](TObject*) { AjouterAuDictionnaire(); });
  FBtnAdd->SetHint(ZvSpellRichEdit_RS_AjouterAuDictionnaire);
  FListboxSuggestions = new TListeSuggestions(PanelAlRight);
  FListboxSuggestions->SetParent(PanelAlRight);
  FListboxSuggestions->SetAlign(TAlign::alClient);
  FListboxSuggestions->OnDblClick = [this](TObject*) { Appliquer(); };
  // Enter applies the chosen suggestion as a double click does; Shift+Enter is left alone.
  FListboxSuggestions->OnKeyDown = [this](TObject*, Word& AKey, TShiftState AShift) {
    if (AKey == VK_RETURN && !AShift.Contient(TShiftStateItem::ssShift)) Appliquer();
  };
  TZvSkinPanel* const PanelAlClient = NouveauPanneau(this, TAlign::alClient);
  auto* const LibelleErreurs = NouveauAligne<TZvLabel>(PanelAlClient, TAlign::alTop);
  LibelleErreurs->SetWordWrap(true);
  LibelleErreurs->SetCaption(FicheCP_SpellRichEdit_RS_ErreursPossibles);
  FEditeur = new TZvSpellRichEdit(PanelAlClient);
  FEditeur->SetParent(PanelAlClient);
  FEditeur->SetAlign(TAlign::alClient);
  FEditeur->SetCorrecteurAvanceOffert(false);
  FEditeur->SetLongueurMaxSouple(FParametres.MaxLength);
  FEditeur->OnCountChar = FParametres.OnCountChar;
  FEditeur->SetTexteSaisi(FParametres.Texte);
  // Set after SetTexteSaisi, so the initial text does not pass through this handler. Later changes
  // empty the suggestions, which no longer match the text.
  FEditeur->OnChange = [this](TObject*) { AfficherEtatErreur(TypeCorrectiveAction::CORRECTIVE_ACTION_NONE); };
  FEditeur->OnKeyUp = [this](TObject*, Word& AKey, TShiftState) {
    // The arrow codes are contiguous: 0x25 left, 0x26 up, 0x27 right, 0x28 down. Home and End,
    // just below, are not included.
    if (AKey >= VK_LEFT && AKey <= VK_DOWN) SuggererSelection();
  };
  // The press only records whether it was a double click; the release acts on it, once the
  // selection is made. A single click overwrites the flag and clears the suggestions.
  FEditeur->OnMouseDown = [this](TObject*, TMouseButton, TShiftState AShift, Integer, Integer) {
    FDoubleClic = AShift.Contient(TShiftStateItem::ssDouble);
  };
  FEditeur->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    if (FDoubleClic)
      SuggererSelection();
    else
      AfficherEtatErreur(TypeCorrectiveAction::CORRECTIVE_ACTION_NONE);
  };
  // Without a checker there is nothing to suggest, add or ignore.
  IRef<INorvikSpellChecker> Correcteur;
  // FBtnFermer sits directly on the bottom panel, outside the two hidden ones, so the dialog can
  // still be closed.
  if (!TSpellNorvik::TryGet(Correcteur) || !Correcteur->EstDisponible()) {
    FPanelAlRight->SetVisible(false);
    FPanelBoutonAlClient->SetVisible(false);
  }
  FNextTimer = new TTimer(this);
  FNextTimer->SetEnabled(false);
  FNextTimer->OnTimer = [this](TObject*) {
    // One tick per arming. Disabling must come before Suivant: that call can arm the timer again
    // through Fermer, and disabling afterwards would cancel the new step.
    FNextTimer->SetEnabled(false);
    Suivant();
  };
  const TRect Place =
      PositionnerRectDansRect(Width(), Height(), FParametres.Rect, FParametres.PlacementH, FParametres.PlacementV);
  // An empty rectangle gives nothing to place against, so the form keeps its own position.
  if (!FParametres.Rect.IsEmpty()) FixerPosition(Place.TopLeft());
  OnShow = [this](TObject*) { PostMessage(MessageDemarrage); };
}

QStringList TFormSpellRichEdit::GetSuggestions() const { return FListboxSuggestions->GetItems(); }

Integer TFormSpellRichEdit::GetIndexSuggestion() const { return FListboxSuggestions->GetItemIndex(); }

void TFormSpellRichEdit::SetIndexSuggestion(Integer AIndex) { FListboxSuggestions->SetItemIndex(AIndex); }

Cardinal TFormSpellRichEdit::GetDelaiSuivant() const {
  // The interval keeps its last value after a tick, so the enabled flag alone tells whether a step
  // is due.
  return FNextTimer->GetEnabled() ? FNextTimer->GetInterval() : 0;
}

void TFormSpellRichEdit::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage == MessageDemarrage)
    Demarrer();
  else
    TZvSkinForm::MessageRecu(AMessage, AWParam, ALParam);
}

// Does for the user's own selection what Suivant does for an error found by the walk, without
// arming the timer.
void TFormSpellRichEdit::SuggererSelection() {
  using enum TypeCorrectiveAction;
  TypeCorrectiveAction Action;
  const QStringList Suggestions = FEditeur->SuggestionsSelection(Action);
  FListboxSuggestions->SetItems(Suggestions);
  // SetItems has just dropped any deletion entry; with the flag left true, AfficherEtatErreur
  // would not insert it again and Appliquer would take entry 0 for it.
  FDoublon = false;
  // Without suggestions the selection counts as no error, whatever Action holds.
  if (Suggestions.isEmpty()) {
    AfficherEtatErreur(CORRECTIVE_ACTION_NONE);
    return;
  }
  switch (Action) {
  case CORRECTIVE_ACTION_GET_SUGGESTIONS:
  case CORRECTIVE_ACTION_REPLACE:
  case CORRECTIVE_ACTION_DELETE: AfficherEtatErreur(Action); break;
  default: AfficherEtatErreur(CORRECTIVE_ACTION_NONE); break;
  }
}

// A dialog that starts unseen turns transparent and lets the first step decide. One that starts
// visible arms the step only if there is an error; otherwise it stays open for the user, where
// Suivant would close it at once.
void TFormSpellRichEdit::Demarrer() {
  if (!FParametres.VisibleDesLeDebut) {
    Effacer(true);
    ProgrammerSuivant(1);
    return;
  }
  TSpellingErrorRec Erreur;
  if (FEditeur->ErreurSuivante(Erreur)) ProgrammerSuivant(1);
}

void TFormSpellRichEdit::Effacer(bool AEfface) {
  // Fermer reads this flag too, to skip its question when nobody can see the text.
  FEfface = AEfface;
  setWindowOpacity(AEfface ? 0.0 : 1.0);
}

// There is a single timer, so arming it while a step is already due still gives one step, not two.
void TFormSpellRichEdit::ProgrammerSuivant(Cardinal ADelai) {
  FNextTimer->SetInterval(ADelai);
  FNextTimer->SetEnabled(true);
}

void TFormSpellRichEdit::Suivant() {
  IRef<INorvikSpellChecker> Correcteur;
  TSpellingErrorRec Erreur;
  if (!TSpellNorvik::TryGet(Correcteur) || !FEditeur->ErreurSuivante(Erreur)) {
    Fermer();
    return;
  }
  // Appliquer, AjouterAuDictionnaire and IgnorerTout work on this selection; the error itself is
  // not kept.
  FEditeur->SetSelection(Integer(Erreur.Start), Integer(Erreur.Length));
  QStringList Suggestions;
  Correcteur->Suggerer(Erreur.Word, Suggestions);
  FListboxSuggestions->SetItems(Suggestions);
  FDoublon = false;
  if (Erreur.CorrectiveAction != TypeCorrectiveAction::CORRECTIVE_ACTION_NONE)
    AfficherEtatErreur(Erreur.CorrectiveAction);
}

// Brings list and buttons in line with AAction. Callers fill the list and reset FDoublon before
// calling; CORRECTIVE_ACTION_NONE empties the list again.
void TFormSpellRichEdit::AfficherEtatErreur(TypeCorrectiveAction AAction) {
  using enum TypeCorrectiveAction;
  // Suggestions "le", "la" become the deletion entry, "le", "la". FDoublon prevents a second
  // insertion if the state is shown again.
  if (AAction == CORRECTIVE_ACTION_DELETE && !FDoublon) {
    FListboxSuggestions->InsererMarque(FicheCP_SpellRichEdit_RS_SupprimerDoublon);
    FDoublon = true;
  }
  FBtnIgnoreAll->SetEnabled(AAction == CORRECTIVE_ACTION_GET_SUGGESTIONS || AAction == CORRECTIVE_ACTION_REPLACE);
  if (AAction != CORRECTIVE_ACTION_NONE) {
    // The first error found makes an unseen dialog appear, before OnErreur is told.
    if (!FParametres.VisibleDesLeDebut) Effacer(false);
    if (FParametres.OnErreur) FParametres.OnErreur(this);
    // Preselects the first entry, so that Appliquer has an index to work with; a choice already
    // made is kept.
    if (FListboxSuggestions->GetCount() > 0 && FListboxSuggestions->GetItemIndex() < 0)
      FListboxSuggestions->SetItemIndex(0);
  } else {
    FListboxSuggestions->SetItems({});
    FDoublon = false;
  }
  // For a repeated word the button stays off, while a double click or Enter in the list still
  // reaches Appliquer.
  FBtnAppliquerCorrection->SetEnabled(AAction != CORRECTIVE_ACTION_DELETE && FListboxSuggestions->GetCount() > 0 &&
                                      FListboxSuggestions->GetItemIndex() >= 0);
}

void TFormSpellRichEdit::Appliquer() {
  const Integer Index = FListboxSuggestions->GetItemIndex();
  // Enter or a double click can come with no entry chosen.
  if (Index < 0) return;
  // With FDoublon set, index 0 deletes the selected word, and index 2 is the checker's second
  // suggestion.
  if (Index == 0 && FDoublon)
    FEditeur->ClearSelection();
  else
    FEditeur->RemplacerSelection(FListboxSuggestions->GetItems().at(Index), true);
  ProgrammerSuivant(1);
}

void TFormSpellRichEdit::AjouterAuDictionnaire() {
  IRef<INorvikSpellChecker> Correcteur;
  // Adds whatever is selected now, which may be the user's own selection. Without a checker
  // nothing is added, but the walk goes on.
  if (TSpellNorvik::TryGet(Correcteur)) Correcteur->AjouterMot(FEditeur->GetSelText());
  ProgrammerSuivant(300);
}

void TFormSpellRichEdit::IgnorerTout() {
  IRef<INorvikSpellChecker> Correcteur;
  if (TSpellNorvik::TryGet(Correcteur)) Correcteur->IgnorerMots({FEditeur->GetSelText()});
  ProgrammerSuivant(1);
}

// Reached from the button and from Suivant. It ends in one of three ways: back to the editor,
// closed with mrOk, or a new walk.
void TFormSpellRichEdit::Fermer() {
  if (isVisible() && !FEfface && FEditeur->DepasseLimite()) {
    const Integer Limite = FEditeur->GetLongueurMaxSouple();
    // Shows the user what would be cut: with a limit of 100 and a text of 130, the selection
    // starts at 100 and covers 30 characters.
    FEditeur->SetSelection(Limite, FEditeur->GetTextLength() - Limite);
    // Any answer but yes returns to the editor without arming a step, so the user can shorten the
    // text in peace.
    if (PoserQuestion(FicheCP_SpellRichEdit_RS_TexteTronque, GetCaption()) != mrYes) {
      DonnerFocusControleSiPossible(FEditeur);
      return;
    }
  }
  // A missing OnValidation counts as consent.
  if (!FParametres.OnValidation || FParametres.OnValidation(this)) {
    SetModalResult(mrOk);
    return;
  }
  if (!FParametres.VisibleDesLeDebut) Effacer(true);
  // The walk goes from the caret, so it must return to 0 to cover the whole text. OnValidation is
  // asked again when that walk ends.
  FEditeur->SetSelStart(0);
  ProgrammerSuivant(1);
}
