// The in-place editing of the form inputs of the HTML viewer: an editor placed over a text input, a select or
// a textarea, check boxes and radio buttons toggled by the viewer, and the events that report each change.

#include "fenetres/visionneuse/EditeursSaisieHtml.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "vcl/controles/Memo.h"

// Closing comes first, so an edit under way is handled under the old setting, and its text is
// stored if accepted.
void TZvCustomHTMLViewer::SetEditable(bool AValeur) {
  FermerEditeur();
  FEditable = AValeur;
}

// At most one input is hovered: the former one is cleared before the new one is marked. Nothing
// changes while FAncreSelection is set, the point (0, 0) standing for no anchor. Null clears the
// hover.
void TZvCustomHTMLViewer::SetSaisieSurvolee(THtmlInLine* AInput) {
  if (FAncreSelection != TPoint{}) return;
  if (!AInput) {
    EffacerSaisieSurvolee();
    return;
  }
  // Repeated calls for the same input cost no redraw and do not restart the timer.
  if (AInput == FSaisieSurvolee) return;
  EffacerSaisieSurvolee();
  FSaisieSurvolee = AInput;
  AInput->Over = true;
  RedessinerNoeud(AInput);
  DessinerSurcouche();
  DemarrerMinuterie(tmSurvol, 200);
}

void TZvCustomHTMLViewer::EffacerSaisieSurvolee() {
  if (!FSaisieSurvolee) return;
  THtmlInLine* const Saisie = FSaisieSurvolee;
  // Cleared before the redraws, so that a call made from them finds no hovered input and returns
  // at once.
  FSaisieSurvolee = nullptr;
  Saisie->Over = false;
  RedessinerNoeud(Saisie);
  DessinerSurcouche();
}

// Runs the action of a clicked input. FEditeur is emptied first and set again only by
// PlacerEditeur, so after the switch it tells whether an editor was opened; buttons and check
// boxes end at that test.
void TZvCustomHTMLViewer::CliquerSaisie(THtmlInLine* ANoeud) {
  FEditeur = nullptr;
  if (ANoeud->Disabled() || !FEditable) return;
  using enum TypeInputAttribute;
  switch (ANoeud->Kind()) {
  case TypeHtmlInLine::hiInput:
    switch (ANoeud->FInputType) {
    case iaText: OuvrirEdit(ANoeud); break;
    case iaSubmit:
    case iaButton:
    case iaFlat:
      DessinerSurcouche();
      if (OnButtonClick) OnButtonClick(this, ANoeud);
      break;
    case iaCheckbox:
    case iaRadio:
    case iaToggleSwitch: CocherSaisie(ANoeud); break;
    default: break;
    }
    break;
  case TypeHtmlInLine::hiSelect: OuvrirListe(ANoeud); break;
  case TypeHtmlInLine::hiTextArea: OuvrirMemo(ANoeud); break;
  default: break;
  }
  if (!FEditeur) return;
  // A hidden form cannot give the focus: the editor then stays until the next closing event.
  if (FEditeur->CanFocus()) FEditeur->SetFocus();
  DemarrerMinuterie(tmEditeur, 50);
}

// OnCanCheck receives the state to come and may refuse it before anything has changed.
// OnInlineChanged is raised once, for the clicked input, not for the radios that lose their mark.
void TZvCustomHTMLViewer::CocherSaisie(THtmlInLine* ANoeud) {
  const bool Radio = ANoeud->FInputType == TypeInputAttribute::iaRadio;
  bool Accepter = true;
  // A radio always goes to checked, even when it already is; only the other kinds flip.
  const bool Coche = Radio || !ANoeud->FChecked;
  if (OnCanCheck) OnCanCheck(this, ANoeud, Accepter, Coche);
  if (!Accepter) return;
  // A group is the radios of one name; an unnamed radio is a group of its own, and check boxes never belong.
  if (Radio && !ANoeud->FName.isEmpty())
    for (THtmlContent* Noeud : FDocument->Noeuds()) {
      // This test is what makes the cast below valid, since the list also holds nodes of other
      // types.
      if (!THtmlDocument::TestInLineType(Noeud, {TypeHtmlInLine::hiInput})) continue;
      auto* const Autre = static_cast<THtmlInLine*>(Noeud);
      if (Autre->FInputType != TypeInputAttribute::iaRadio || Autre->FName != ANoeud->FName) continue;
      // The clicked radio is in the list too and is unchecked here, so its own state must be set
      // after the loop.
      Autre->SetChecked(false);
      RedessinerNoeud(Autre);
    }
  ANoeud->SetChecked(Coche);
  RedessinerNoeud(ANoeud);
  DessinerSurcouche();
  if (OnInlineChanged) OnInlineChanged(this, ANoeud);
}

// Starts from the viewer's font and replaces only what the node defines. The zoomed size is cut to
// a whole number: 11 at a zoom of 1.25 gives 13.75, hence 13.
TFont TZvCustomHTMLViewer::PoliceEditeur(THtmlInLine* ANoeud) const {
  TFont Police;
  Police.Assign(Font());
  if (!ANoeud->FftName.isEmpty()) Police.SetName(ANoeud->FftName);
  const Integer Taille = ANoeud->FftSize > 0 ? ANoeud->FftSize : Font().GetSize();
  Police.SetSize(Integer(Taille * FDocument->ZoomFactor));
  if (!ANoeud->FftStyles.EstVide()) Police.SetStyle(ANoeud->FftStyles);
  return Police;
}

// Without a handler, or if it leaves the value alone, the caret goes to the end of the text.
TypePrepareEdit TZvCustomHTMLViewer::PreparerEdition(THtmlInLine* ANoeud, const String& ATexte) {
  TypePrepareEdit Preparation = TypePrepareEdit::peSelectEnd;
  if (OnPrepareEdit) OnPrepareEdit(this, ANoeud, ATexte, Preparation);
  return Preparation;
}

// The control is created at the first use, then reused, so everything that depends on the node is
// set again at each opening. The node keeps its value until FermerEditeur stores the text, even
// after peEraseAll.
void TZvCustomHTMLViewer::OuvrirEdit(THtmlInLine* ANoeud) {
  if (!FEditSaisie) {
    FEditSaisie = new TEditSaisieHtml(this);
    FEditSaisie->Hide();
    FEditSaisie->SetParent(this);
    FEditSaisie->OnKeyDown = [this](TObject* ASender, Word& AKey, TShiftState AShift) {
      ToucheEditeur(ASender, AKey, AShift);
    };
  }
  FEditSaisie->SetText(ANoeud->Value());
  FEditSaisie->SetSelStart(FEditSaisie->GetText().size());
  FEditSaisie->SetMaxLength(ANoeud->FMaxLength);
  FEditSaisie->SetReadOnly(ANoeud->FReadOnly);
  FEditSaisie->OnExit = [this](TObject*) { FermerEditeur(); };
  FEditSaisie->SetFont(PoliceEditeur(ANoeud));
  switch (PreparerEdition(ANoeud, FEditSaisie->GetText())) {
  case TypePrepareEdit::peEraseAll: FEditSaisie->SetText(String()); break;
  case TypePrepareEdit::peSelectAll: FEditSaisie->SelectAll(); break;
  case TypePrepareEdit::peSelectEnd: FEditSaisie->SetSelStart(FEditSaisie->GetText().size()); break;
  }
  PlacerEditeur(FEditSaisie, ANoeud);
}

// Fills the list with the texts of the option children and sizes it before PlacerEditeur, which
// starts from that width and height. The list has no OnExit here; SurveillerEditeur closes it when
// the focus goes elsewhere.
void TZvCustomHTMLViewer::OuvrirListe(THtmlInLine* ANoeud) {
  if (!FListeChoix) {
    FListeChoix = new TListeChoixHtml(this);
    FListeChoix->Hide();
    FListeChoix->SetParent(this);
    FListeChoix->OnClick = [this](TObject*) { ChoisirDansListe(); };
  }
  FListeChoix->SetFont(PoliceEditeur(ANoeud));
  const QFontMetrics Mesure(FListeChoix->Font().VersQFont());
  Integer Largeur = Mesure.horizontalAdvance(u"   "_s);
  QStringList Elements;
  for (const THtmlContent* Enfant : ANoeud->ChildNodes()) {
    if (!THtmlDocument::TestInLineType(Enfant, {TypeHtmlInLine::hiOption})) continue;
    const String Texte = static_cast<const THtmlInLine*>(Enfant)->ClearText();
    Largeur = std::max(Largeur, Integer(Mesure.horizontalAdvance(Texte)));
    Elements << Texte;
  }
  FListeChoix->SetItems(Elements);
  // One row more than the options: 4 options of 18 pixels give a height of 90, and an empty list
  // is still one row high.
  FListeChoix->SetBounds(FListeChoix->Left(), FListeChoix->Top(), Largeur,
                         FListeChoix->HauteurElement() * (Integer(Elements.size()) + 1));
  PlacerEditeur(FListeChoix, ANoeud);
}

void TZvCustomHTMLViewer::OuvrirMemo(THtmlInLine* ANoeud) {
  if (!FMemoSaisie) {
    FMemoSaisie = new TMemo(this);
    FMemoSaisie->Hide();
    FMemoSaisie->SetParent(this);
    FMemoSaisie->SetBarreVerticale(true);
    FMemoSaisie->OnKeyDown = [this](TObject* ASender, Word& AKey, TShiftState AShift) {
      ToucheEditeur(ASender, AKey, AShift);
    };
  }
  FMemoSaisie->SetText(ANoeud->ClearText());
  // In the VCL a maximum length of 0 means no limit, so a node limited to 0 characters is made
  // read-only instead.
  FMemoSaisie->SetReadOnly(ANoeud->FReadOnly || ANoeud->FMaxLength == 0);
  // The Tab key then leaves the memo instead of typing a tab, and leaving it closes the edit.
  FMemoSaisie->SetWantTabs(false);
  FMemoSaisie->SetWordWrap(true);
  FMemoSaisie->SetMaxLength(ANoeud->FMaxLength);
  FMemoSaisie->OnExit = [this](TObject*) { FermerEditeur(); };
  FMemoSaisie->SetFont(PoliceEditeur(ANoeud));
  const TypePrepareEdit Preparation = PreparerEdition(ANoeud, FMemoSaisie->GetText());
  // Placed before the caret is set, unlike the single-line edit: the text wraps to the memo's
  // width, which must be final before scrolling to the last line.
  PlacerEditeur(FMemoSaisie, ANoeud);
  switch (Preparation) {
  case TypePrepareEdit::peEraseAll: FMemoSaisie->SetText(String()); break;
  case TypePrepareEdit::peSelectAll: FMemoSaisie->SelectAll(); break;
  case TypePrepareEdit::peSelectEnd:
    FMemoSaisie->SetSelStart(FMemoSaisie->GetText().size());
    FMemoSaisie->ScrollLines(FMemoSaisie->LineCount());
    break;
  }
}

// Makes AEditeur the current editor of ANoeud and shows it over the node. A node without
// rectangles leaves the editor at its previous bounds.
void TZvCustomHTMLViewer::PlacerEditeur(TWinControl* AEditeur, THtmlInLine* ANoeud) {
  SetSaisieSurvolee(ANoeud);
  FEditeur = AEditeur;
  FSaisieEditee = ANoeud;
  if (!ANoeud->FRects.empty()) {
    const bool Edit = AEditeur == FEditSaisie && ANoeud->FRects.size() > 1;
    TRect R = Edit ? ANoeud->FRects[1] : ANoeud->FRects.front();
    // The node's rectangles are in document coordinates: a top of 500 scrolled by 300 becomes 200
    // in the window.
    R.Offset(0, -GetPositionVerticale());
    if (AEditeur == FListeChoix) {
      const Integer D = ANoeud->RealDPISize(1);
      const Integer Client = ClientWidth();
      const TRect Select = R;
      R.Top = Select.Bottom;
      R.SetHeight(AEditeur->Height());
      // The list is at least as wide as the select and stays inside the client area by shrinking,
      // its left edge unmoved. With a client width of 400, D of 1, a left of 300 and a list 150
      // wide, the right edge comes back from 450 to 398.
      R.SetWidth(std::min(std::max(AEditeur->Width(), Select.Width()), Client - 4 * D));
      if (R.Right + 2 * D > Client) R.Right = Client - 2 * D;
    }
    AEditeur->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  }
  AEditeur->Show();
}

// Return ends only the single-line edit, since in the memo it starts a new line. Setting the key
// to 0 marks it as consumed.
void TZvCustomHTMLViewer::ToucheEditeur(TObject* ASender, Word& AKey, TShiftState) {
  if ((AKey == VK_RETURN && ASender == FEditSaisie) || AKey == VK_ESCAPE) {
    FermerEditeur();
    AKey = 0;
  }
}

// Stores the choice at once, so FermerEditeur has nothing to write for a list. FEditeur stays set,
// but the hidden list fails the visibility test there, and the next closing only resets the
// pointers.
void TZvCustomHTMLViewer::ChoisirDansListe() {
  if (FListeChoix->GetItemIndex() < 0 || !FSaisieEditee) return;
  EffacerSaisieSurvolee();
  FSaisieEditee->SetClearText(FListeChoix->GetItems().at(FListeChoix->GetItemIndex()));
  RedessinerNoeud(FSaisieEditee);
  FListeChoix->Hide();
  FSaisieEditee = nullptr;
  DessinerSurcouche();
}

// Watches the focus while an editor is open, and stops its own timer once there is none.
void TZvCustomHTMLViewer::SurveillerEditeur() {
  if (!FEditeur) {
    ArreterMinuterie(tmEditeur);
    return;
  }
  if (!FEditeur->Focused()) FermerEditeur();
}

// Ends the current edit: asks OnCanEdit, stores the text, redraws, then hides the editor. It can
// be called with no editor open, and then just clears the hover and the pointers.
void TZvCustomHTMLViewer::FermerEditeur() {
  EffacerSaisieSurvolee();
  bool Relayout = false;
  if (FEditeur && FEditeur->GetVisible()) {
    ArreterMinuterie(tmEditeur);
    if (THtmlInLine* const Noeud = FSaisieEditee) {
      bool Accepter = true;
      const bool Texte = FEditeur == FEditSaisie || FEditeur == FMemoSaisie;
      // The handler is asked only about a text that differs from the node's; an unchanged text
      // counts as accepted.
      if (OnCanEdit && Texte && FEditeur->GetText() != Noeud->ClearText())
        OnCanEdit(this, Noeud, Accepter, FEditeur->GetText());
      if (Accepter) {
        const TRect Avant = Noeud->ZoneRect();
        if (FEditeur == FEditSaisie)
          Noeud->SetValue(FEditeur->GetText());
        else if (FEditeur == FMemoSaisie)
          Noeud->SetClearText(FEditeur->GetText());
        RedessinerNoeud(Noeud);
        // If the node kept its zone, redrawing is enough; a new size or place moves its neighbours
        // and needs a new layout.
        if (Noeud->ZoneRect() == Avant)
          DessinerSurcouche();
        else
          Relayout = true;
        if (OnInlineChanged) OnInlineChanged(this, Noeud);
      }
    }
    // Hiding moves the focus, whose loss would close the edit again.
    TWinControl* const Editeur = FEditeur;
    FEditeur = nullptr;
    Editeur->Hide();
  }
  FEditeur = nullptr;
  FSaisieEditee = nullptr;
  // Left to the end, when the editor is hidden and no member points to the edited node any more.
  if (Relayout) Rafraichir();
}
