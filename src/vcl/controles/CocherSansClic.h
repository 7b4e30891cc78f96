#pragma once
// A check box or a radio button set from data: its click handler (OnClick) is detached for the change and put
// back afterwards, also when the change raises, so that it never runs. Main thread only.

class TCustomCheckBox;
class TRadioButton;

void CocherSansClic(TRadioButton* ABouton, bool ACoche);
// cbChecked or cbUnchecked.
void CocherSansClic(TCustomCheckBox* ACase, bool ACoche);
// Only cbChecked: a grayed box is not checked.
bool EstCoche(const TCustomCheckBox* ACase);
