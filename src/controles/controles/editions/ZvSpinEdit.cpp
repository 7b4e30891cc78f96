/*
 * Wires a numeric edit and two arrow buttons into one control. The constructor creates the edit,
 * then the arrows, sets the height and lays all three out. Two paths lead to the up and down
 * events: an arrow click goes through Pas, which changes the edit's value itself, while a step
 * made inside the edit comes back through its OnValueUp or OnValueDown. Focus and the enabled
 * state are handed on from the control to its children.
 */
#include "controles/controles/editions/ZvSpinEdit.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include <QEvent>
#include <QLineEdit>

void TZvSpinNumericEdit::KeyDown(Word& AKey, TShiftState AShift) {
  // The hook receives a copy of the key, so it cannot swallow it: the base edit handles the key
  // afterwards in every case.
  if (auto* const Spin = dynamic_cast<TZvSpinEdit*>(GetParent()); Spin && EstToucheValidation(QChar(AKey)))
    Spin->TraiterToucheValidation(AKey);
  TZvNumericEdit::KeyDown(AKey, AShift);
}

bool TZvSpinNumericEdit::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  // Focus lands on the inner editor, so its FocusIn is what raises OnEnter. The event is only
  // observed here; the base still decides whether it is filtered.
  if (AObjet == &Editeur() && AEvenement->type() == QEvent::FocusIn && OnEnter) OnEnter(this);
  return TZvNumericEdit::eventFilter(AObjet, AEvenement);
}

TZvSpinEdit::TZvSpinEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  PreparerControleStandard(this);
  FEdit = new TZvSpinNumericEdit(this);
  FEdit->SetParent(this);
  // Each event is read when it fires, so that the spin edit's handlers can be set at any time.
  FEdit->OnChange = [this](TObject* ASender) {
    if (OnChange) OnChange(ASender);
  };
  FEdit->OnKeyDown = [this](TObject* ASender, Word& AKey, TShiftState AShift) {
    if (OnEditKeyDown) OnEditKeyDown(ASender, AKey, AShift);
  };
  FEdit->OnKeyPress = [this](TObject* ASender, QChar& AKey) {
    if (OnEditKeyPress) OnEditKeyPress(ASender, AKey);
  };
  FEdit->OnKeyUp = [this](TObject* ASender, Word& AKey, TShiftState AShift) {
    if (OnEditKeyUp) OnEditKeyUp(ASender, AKey, AShift);
  };
  FEdit->OnEnter = [this](TObject* ASender) {
    if (OnEditEnter) OnEditEnter(ASender);
  };
  FEdit->OnExit = [this](TObject* ASender) {
    if (OnEditExit) OnEditExit(ASender);
  };
  FEdit->OnValueUp = [this](TObject*) {
    if (OnUpButtonClick) OnUpButtonClick(this);
  };
  FEdit->OnValueDown = [this](TObject*) {
    if (OnDownButtonClick) OnDownButtonClick(this);
  };
  FEdit->FSurValidation = [this](TObject* ASender, bool& AValid, String& AErrorMsg) {
    if (OnEditValidate) OnEditValidate(ASender, AValid, AErrorMsg);
  };
  FEdit->SetTabStop(true);
  FEdit->SetTabOrder(0);
  FBoutonHaut = CreerFleche(0xF078);
  FBoutonBas = CreerFleche(0xF077);
  // The height comes first because Disposer derives the arrows' size from it.
  AppliquerHauteur();
  Disposer();
}

TFlatHelper* TZvSpinEdit::CreerFleche(TypeCodeChar ACode) {
  auto* const Bouton = new TFlatHelper(this);
  Bouton->SetAutosize(false);
  Bouton->SetPelmFontGlyphe(ACode, clNone);
  Bouton->SetParent(this);
  Bouton->OnClick = [this](TObject* ASender) { Pas(ASender); };
  // A fast second click can arrive as a double click; sharing the handler makes it count as a step
  // too.
  Bouton->OnDblClick = Bouton->OnClick;
  Bouton->SetTabStop(false);
  Bouton->SetPelmFontRatio(TypePelmFontRatio::rGrand);
  Bouton->SetAutoRepeat(true);
  Bouton->SetDrawButtonFace(false);
  return Bouton;
}

void TZvSpinEdit::TraiterToucheValidation(Word) {}

// The edit bounds the value; the event tells only a step that went the whole way.
void TZvSpinEdit::Pas(TObject* ASender) {
  // Any sender other than the upper arrow steps down.
  const bool Haut = ASender == FBoutonHaut;
  const double Cible = FEdit->GetValue() + (Haut ? FEdit->GetIncrement() : -FEdit->GetIncrement());
  const Integer Caret = FEdit->GetSelStart();
  FEdit->SetValue(Cible);
  // The new text may be shorter: going from "10" to "9" with the caret at 2 puts it at 1.
  FEdit->SetSelStart(std::min(Caret, Integer(FEdit->GetText().size())));
  // With a maximum of 10 and an increment of 1, a step from 9.5 aims at 10.5; the edit holds 10
  // and no event is raised.
  if (FEdit->GetValue() != Cible) return;
  const TNotifyEvent& Evenement = Haut ? OnUpButtonClick : OnDownButtonClick;
  if (Evenement) Evenement(ASender);
}

void TZvSpinEdit::ChangeScale(Integer AM, Integer AD) {
  TCustomControl::ChangeScale(AM, AD);
  // Put back after the base has scaled the control, since the height follows the standard and not
  // the ratio.
  AppliquerHauteur();
}

void TZvSpinEdit::AppliquerHauteur() { FixerHauteur(*this, GetHauteurStandard(this)); }

void TZvSpinEdit::Disposer() {
  // A resize during construction can come before the children exist; the constructor's own last
  // call then does the layout.
  if (!FEdit || !FBoutonHaut || !FBoutonBas) return;
  const Integer H = Height();
  // At a height of 24 the arrows' column is 18 wide; the upper arrow covers rows 1 to 11 and the
  // lower one rows 12 to 22. Rows 0 and 23 and the last column stay free for the frame.
  const Integer B = H * 3 / 4;
  FBoutonHaut->SetBounds(Width() - B, 1, B - 1, H / 2 - 1);
  FBoutonBas->SetBounds(Width() - B, H - H / 2, B - 1, H / 2 - 1);
  FEdit->SetBounds(0, 0, Width() - B, FEdit->Height());
}

void TZvSpinEdit::Resize() {
  TCustomControl::Resize();
  Disposer();
}

void TZvSpinEdit::Paint() {
  Canvas().Brush().SetColor(Gris(8));
  Canvas().FrameRect(ClientRect());
}

void TZvSpinEdit::EnabledChanged() {
  TCustomControl::EnabledChanged();
  FEdit->SetEnabled(GetEnabled());
  FBoutonHaut->SetEnabled(GetEnabled());
  FBoutonBas->SetEnabled(GetEnabled());
}

void TZvSpinEdit::focusInEvent(QFocusEvent* AEvenement) {
  TCustomControl::focusInEvent(AEvenement);
  DonnerFocusControleSiPossible(FEdit);
}
