/*
 * Lays a check box over the title of a group box and hands it the caption and the tag, while the
 * frame itself gets blanks.
 */
#include "fenetres/fenetres/ZvCheckBoxGroupBox.h"

#include <QFontMetrics>

TZvCustomCheckBoxGroupBox::TZvCustomCheckBoxGroupBox(TComponent* AOwner)
    : TZvCustomGroupBox(AOwner), FCheckBox(new TZvCheckBox(this)) {
  TZvCustomGroupBox::SetCaption(String());
  FCheckBox->SetParent(this);
  FCheckBox->SetCaption(GetName());
  FCheckBox->SetBounds(0, 0, FCheckBox->Width(), FCheckBox->Height());
}

void TZvCustomCheckBoxGroupBox::SetCaption(const String& AValeur) {
  FCheckBox->SetCaption(AValeur);
  const Integer LargeurBlanc = QFontMetrics(Font().VersQFont()).horizontalAdvance(u' ');
  // A check box 100 wide with blanks of 4 gives 25 blanks; a zero blank width gives none and
  // avoids a division by zero.
  TZvCustomGroupBox::SetCaption(String(LargeurBlanc > 0 ? FCheckBox->Width() / LargeurBlanc : 0, u' '));
}

void TZvCustomCheckBoxGroupBox::SetCBCheckedSansClic(bool AChecked) {
  SetCheckedSansOnClick(FCheckBox, AChecked);
  Invalidate();
}

void TZvCustomCheckBoxGroupBox::SetTag(Int64 ATag) {
  TZvCustomGroupBox::SetTag(ATag);
  FCheckBox->SetTag(ATag);
}
