/*
 * Builds the content of dialogs that show a message, a list of choices and a check box at the
 * bottom, stacked in a frame of limited height. The texts are merged into one HTML source for the
 * viewer, while the choices are kept in an ordered list that is searched by name. A change of text
 * or a new choice goes through MettreAJour, which lays the frame out again, and then has the
 * dialog recompute its size; the second step relies on the first. The delay is a separate
 * component that ends the dialog through a timer.
 */
#include "dialogues/dialogues/ZvNCheckBox.h"

#include "controles/controles/ZvRadioCheck.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "html/ZvHTMLUtils.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "vcl/systeme/Timer.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/Verification.h"
#include "plateforme/Format.h"

#include <algorithm>

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurFrame = 418;
constexpr Integer HauteurFrame = 156;
constexpr Integer Retrait = 15;
constexpr Integer LargeurCibleCaseBas = 91;

// The space a control takes in the stack, its vertical margins included.
Integer HauteurAvecMarges(TControl& AControle) {
  return AControle.Height() + AControle.Margins().Top + AControle.Margins().Bottom;
}

}  // namespace

// The three parts are created with the frame as owner, which frees them.
TFrameNCheckBox::TFrameNCheckBox(TComponent* AOwner)
    : TZvFrame(AOwner),
      FHTMLViewer(new TZvHTMLViewer(this)),
      FPanelCheckBox(new TZvSkinPanel(this)),
      FCheckBoxBas(new TZvCheckBox(this)) {
  SetBounds(0, 0, LargeurFrame, HauteurFrame);
  SetPadding({Retrait, 0, 0, 0});
  TSizeConstraints Contraintes = Constraints();
  // The same limit from which MettreAJour works out the room left for the text; the two must stay
  // in step.
  Contraintes.MaxHeight = HauteurMax;
  SetConstraints(Contraintes);
  SetParentColor(true);

  FHTMLViewer->SetParent(this);
  FHTMLViewer->SetAlign(TAlign::alTop);
  // The side margins go to 0 because the frame's left padding already indents the text; top and
  // bottom keep their defaults.
  FHTMLViewer->Margins() = {0, FHTMLViewer->Margins().Top, 0, FHTMLViewer->Margins().Bottom};
  FHTMLViewer->SetAlignWithMargins(true);
  FHTMLViewer->SetRemoveScroll(true);
  FHTMLViewer->SetCursorEdit(crHandPoint);
  // Shown by the first text that is not blank.
  FHTMLViewer->SetVisible(false);

  FPanelCheckBox->SetParent(this);
  FPanelCheckBox->SetAlign(TAlign::alTop);
  // Adds to the frame's padding, so the choices start at 15 + 15 = 30 from the left, one step
  // further in than the text.
  FPanelCheckBox->Margins() = {Retrait, FPanelCheckBox->Margins().Top, 0, 0};
  FPanelCheckBox->SetAlignWithMargins(true);
  // Stays hidden until AjouterChoix adds the first choice.
  FPanelCheckBox->SetVisible(false);

  FCheckBoxBas->SetParent(this);
  FCheckBoxBas->SetAlign(TAlign::alTop);
  FCheckBoxBas->Margins() = {0, Retrait, 0, FCheckBoxBas->Margins().Bottom};
  FCheckBoxBas->SetAlignWithMargins(true);
  FCheckBoxBas->SetWordWrap(true);
  FCheckBoxBas->SetAutoSize(true);
  FCheckBoxBas->SetTargetWidth(LargeurCibleCaseBas);
  // Shown by MettreAJour once it has a caption.
  FCheckBoxBas->SetVisible(false);
}

void TZvCustomNCheckBox::SetTexte(TypeTexte ATexte, const String& AValeur) {
  const String Texte = Rogner(AValeur);
  // Compared after trimming, so a text that differs only by outer blanks causes no new layout.
  if (FTextes[ATexte] == Texte) return;
  FTextes[ATexte] = Texte;
  MettreAJour();
  // Comes after MettreAJour, because the dialog measures the frame as it has just been laid out.
  FParent.CalculerTailleContenu(true);
}

// Recomputes the size but does not rebuild the HTML, so the flag has to be set before the message
// text that it concerns.
void TZvCustomNCheckBox::SetDisplayHTML(bool AValeur) {
  FDisplayHTML = AValeur;
  FParent.CalculerTailleContenu(true);
}

bool TZvCustomNCheckBox::GetCheckBoxBasChecked() { return FFrameNCheck.CheckBoxBas().GetChecked(); }

void TZvCustomNCheckBox::SetCheckBoxBasChecked(bool AValeur) { FFrameNCheck.CheckBoxBas().SetChecked(AValeur); }

bool TZvCustomNCheckBox::GetCheckBoxBasEnabled() { return FFrameNCheck.CheckBoxBas().GetEnabled(); }

void TZvCustomNCheckBox::SetCheckBoxBasEnabled(bool AValeur) { FFrameNCheck.CheckBoxBas().SetEnabled(AValeur); }

// Names are not checked for duplicates when choices are added; with two of the same name, the
// first in display order is found. Null when there is none.
TControl* TZvCustomNCheckBox::Controle(const String& ANom) const {
  const auto Trouve = std::find_if(FControles.begin(), FControles.end(),
                                   [&ANom](const auto& AEntree) { return AEntree.first == ANom; });
  return Trouve == FControles.end() ? nullptr : Trouve->second;
}

TButtonControl& TZvCustomNCheckBox::Case(const String& ANom) const {
  auto* const Bouton = dynamic_cast<TButtonControl*>(Controle(ANom));
  // Accepts check boxes and radio buttons and refuses an unknown name or a plain button, for which
  // a checked state has no meaning.
  NORVIK_VERIFIER(Bouton && !dynamic_cast<TButtonChoix*>(Controle(ANom)));
  return *Bouton;
}

bool TZvCustomNCheckBox::GetCheckBoxChecked(const String& ANom) { return Case(ANom).GetChecked(); }

bool TZvCustomNCheckBox::GetCheckBoxEnabled(const String& ANom) {
  // Goes through Controle and not Case, so that plain buttons can be queried as well.
  TControl* const LControle = Controle(ANom);
  NORVIK_VERIFIER(LControle);
  return LControle->GetEnabled();
}

TNotifyEvent TZvCustomNCheckBox::GetCheckBoxOnClick(const String& ANom) { return Case(ANom).OnClick; }

void TZvCustomNCheckBox::SetCheckBoxChecked(const String& ANom, bool AValeur) { Case(ANom).SetChecked(AValeur); }

void TZvCustomNCheckBox::SetCheckBoxEnabled(const String& ANom, bool AValeur) {
  // Works for plain buttons too, like the getter; an unknown name fails the check.
  TControl* const LControle = Controle(ANom);
  NORVIK_VERIFIER(LControle);
  LControle->SetEnabled(AValeur);
}

void TZvCustomNCheckBox::SetCheckBoxOnClick(const String& ANom, const TNotifyEvent& AEvenement) {
  Case(ANom).OnClick = AEvenement;
}

// Hidden choices are left out, and radio buttons and plain buttons count along with check boxes.
Cardinal TZvCustomNCheckBox::GetNbCheckBox() {
  return Cardinal(std::count_if(FControles.begin(), FControles.end(),
                                [](const auto& AEntree) { return AEntree.second->GetVisible(); }));
}

String TZvCustomNCheckBox::GetNomIemeCheckBoxVisible(Integer AIeme) {
  Integer Rang = 0;
  for (const auto& [Nom, LControle] : FControles)
    if (LControle->GetVisible() && Rang++ == AIeme) return Nom;
  return {};
}

void TZvCustomNCheckBox::AjouterUneCheckBox(const String& ATexte, Integer ANiveau, const String& ANom,
                                            Integer APosition, bool AChecked, const TNotifyEvent& AOnClick) {
  AjouterChoix(new TZvCheckBox(&FFrameNCheck), ATexte, ANiveau, ANom, APosition, AChecked, AOnClick);
}

void TZvCustomNCheckBox::AjouterUnRadioButton(const String& ATexte, Integer ANiveau, const String& ANom,
                                              Integer APosition, bool AChecked, const TNotifyEvent& AOnClick) {
  AjouterChoix(new TZvRadioButton(&FFrameNCheck), ATexte, ANiveau, ANom, APosition, AChecked, AOnClick);
}

void TZvCustomNCheckBox::AjouterUnBouton(const String& ATitre, const String& ANom, Integer APosition,
                                         const TNotifyEvent& AOnClick) {
  // A button has no level and no checked state, hence 0 and false.
  AjouterChoix(new TButtonChoix(&FFrameNCheck), ATitre, 0, ANom, APosition, false, AOnClick);
}

// Common path of the three kinds of choice. AControle must be a TButtonChoix, a TZvCheckBox or a
// TZvRadioButton, as the casts below are not tested.
void TZvCustomNCheckBox::AjouterChoix(TControl* AControle, const String& ATexte, Integer ANiveau, const String& ANom,
                                      Integer APosition, bool AChecked, const TNotifyEvent& AOnClick) {
  TZvCustomSkinPanel& Panneau = FFrameNCheck.PanelCheckBox();
  Panneau.SetVisible(true);
  if (auto* const Bouton = dynamic_cast<TButtonChoix*>(AControle)) {
    Bouton->SetGroupeAlignement(TAlignment::taLeftJustify);
    Bouton->SetCaption(ATexte);
    Bouton->OnClick = AOnClick;
  } else {
    auto* const LCase = dynamic_cast<TButtonControl*>(AControle);
    LCase->SetWordWrap(true);
    // Set before the handler is attached, so the initial state does not reach the caller as a
    // click.
    LCase->SetChecked(AChecked);
    LCase->SetCaption(ATexte);
    LCase->OnClick = AOnClick;
    if (auto* const CheckBox = dynamic_cast<TZvCheckBox*>(AControle))
      CheckBox->SetTargetHeight(FFrameNCheck.Height());
    else
      static_cast<TZvRadioButton*>(AControle)->SetTargetHeight(FFrameNCheck.Height());
  }
  AControle->SetAlignWithMargins(true);
  const TMargins Marges = AControle->Margins();
  // The level multiplies the default left margin: with a margin of 3, level 2 is indented by 6 and
  // level 0 not at all.
  AControle->Margins() = {ANiveau * Marges.Left, 0, 0, Marges.Bottom};
  AControle->SetAlign(TAlign::alTop);
  AControle->SetParent(&Panneau);

  // Without a name, the choice is found by its text, which must then be passed exactly as given
  // here.
  std::pair<String, TControl*> Entree{ANom.isEmpty() ? ATexte : ANom, AControle};
  // With three choices, position 1 inserts after the first; 3, a larger one or a negative one adds
  // at the end.
  if (APosition >= 0 && APosition < Integer(FControles.size()))
    FControles.insert(FControles.begin() + APosition, std::move(Entree));
  else
    FControles.push_back(std::move(Entree));

  // The whole order is handed over again, since an insertion in the middle moves the choices after
  // it.
  std::vector<TControl*> Ordre;
  for (const auto& [Nom, LControle] : FControles) {
    // Top alignment stretches a control across the panel, so the right margin takes up the rest:
    // panel 300, left margin 0 and button 120 give 180. A button wider than the panel gets 0 and
    // not a negative margin.
    if (auto* const Bouton = dynamic_cast<TButtonChoix*>(LControle))
      Bouton->Margins().Right = std::max(0, Panneau.Width() - Bouton->Margins().Left - Bouton->Width());
    Ordre.push_back(LControle);
  }
  const Integer Hauteur = OrdonnerControlesAlignes(Ordre);
  // Has to precede MettreAJour, which subtracts the height of this panel from the room left for
  // the text.
  Panneau.SetHeight(Hauteur + Panneau.Padding().Bottom);
  MettreAJour();
  FParent.CalculerTailleContenu(true);
}

// Empty parts are dropped before joining, so a title and a text alone give two blocks with a
// single break and no blank lines for the missing question.
String TZvCustomNCheckBox::Html() const {
  QStringList Morceaux;
  const auto Ajouter = [&Morceaux](const String& AModele, const String& ATexte) {
    if (!ATexte.isEmpty()) Morceaux << Format(AModele, {ATexte});
  };
  const String Gras = u"<div style=\"font-weight: bold;\">%s</div>"_s;
  const String Simple = u"<div>%s</div>"_s;
  Ajouter(Gras, TexteMultiligneVersHtml(FTextes[TitreMessage]));
  // The one part that may be passed through as HTML; the titles and the question are converted
  // from plain text whatever the flag says.
  Ajouter(Simple, FDisplayHTML ? FTextes[TexteMessage] : TexteMultiligneVersHtml(FTextes[TexteMessage]));
  Ajouter(Gras, TexteMultiligneVersHtml(FTextes[TitreQuestion]));
  Ajouter(Simple, TexteMultiligneVersHtml(FTextes[TexteQuestion]));
  return Morceaux.join(u"<br />"_s);
}

void TZvCustomNCheckBox::MettreAJour() {
  TZvCheckBox& CaseBas = FFrameNCheck.CheckBoxBas();
  // Settled before the viewer is sized, because the room for the text depends on whether this box
  // is visible.
  CaseBas.SetVisible(!FTextes[TexteCheckBoxBas].isEmpty());
  CaseBas.SetCaption(FTextes[TexteCheckBoxBas]);
  TZvHTMLViewer& Viewer = FFrameNCheck.HTMLViewer();
  const String Source = Html();
  Viewer.SetVisible(!Source.isEmpty());
  if (!Source.isEmpty()) {
    // What remains of the frame's limit for the text. If the limit were 400, the viewer's margins
    // 3 and 3, and the bottom box 17 high with margins 15 and 3, the text could take 400 - 6 - 35
    // = 359.
    Integer HauteurMax = TFrameNCheckBox::HauteurMax - Viewer.Margins().Top - Viewer.Margins().Bottom;
    for (TControl* const Autre : std::initializer_list<TControl*>{&CaseBas, &FFrameNCheck.PanelCheckBox()})
      if (Autre->GetVisible()) HauteurMax -= HauteurAvecMarges(*Autre);
    // The limits must be in place when the HTML is assigned and are reset to 0 right after. The
    // floor of 1 keeps the height positive when the choices use up the whole limit.
    Viewer.SetTailleAuto(Viewer.Width(), std::max(1, HauteurMax));
    Viewer.AffecterHTML(Source);
    Viewer.SetTailleAuto(0, 0);
  }
  // Fixes the stack from top to bottom as text, choices, bottom box, whichever of them has just
  // become visible.
  OrdonnerControlesAlignes({&Viewer, &FFrameNCheck.PanelCheckBox(), &CaseBas});
}

TZvSkinBoiteDeDialogueNCheckBox::TZvSkinBoiteDeDialogueNCheckBox(TComponent* AOwner, TZvBDBoutons ABoutons,
                                                                 const String& ATitre)
    : TDialogueNCheckBox(new TFrameNCheckBox(nullptr), AOwner, ABoutons, ATitre) {}

TZvConfirmationNCheckBox::TZvConfirmationNCheckBox(TComponent* AOwner, TZvBDBoutons ABoutons)
    : TDialogueNCheckBox(new TFrameNCheckBox(nullptr), AOwner, ABoutons) {}

TZvInformationNCheckBox::TZvInformationNCheckBox(TComponent* AOwner, TZvBDBoutons ABoutons)
    : TDialogueNCheckBox(new TFrameNCheckBox(nullptr), AOwner) {
  // Added to the caller's set, so an information dialog can be closed even when an empty set is
  // passed.
  ABoutons.Include(TZvBDBouton::ZvBFermer);
  SetBoutons(ABoutons);
}

// Owned by the dialog, so it is freed with it and the pointer kept here does not outlive its
// target.
TZvCustomDelai::TZvCustomDelai(TZvCustomBoiteDeDialogue* ADialogue) : TComponent(ADialogue), FDialogue(ADialogue) {}

Integer TZvCustomDelai::GetDelai() const { return FTimer ? Integer(FTimer->GetInterval()) : 0; }

void TZvCustomDelai::SetDelai(Integer AMillisecondes) {
  if (AMillisecondes == 0) {
    // The member is cleared before the timer is freed, so GetDelai answers 0 and a later call
    // creates a new timer.
    if (FTimer) std::exchange(FTimer, nullptr)->Free();
    return;
  }
  if (FTimer) {
    // Stopped before the interval changes, so the count starts over: 3000 given two seconds into a
    // delay of 5000 ends the dialog three seconds after this call.
    FTimer->SetEnabled(false);
  } else {
    FTimer = new TTimer(this);
    FTimer->OnTimer = [this](TObject*) { FinDelai(); };
  }
  FTimer->SetInterval(Cardinal(AMillisecondes));
  FTimer->SetEnabled(true);
}

// A modal loop ends on the result; the button chosen stays the one before, usually none.
void TZvCustomDelai::FinDelai() { FDialogue->SetModalResult(mrOk); }
