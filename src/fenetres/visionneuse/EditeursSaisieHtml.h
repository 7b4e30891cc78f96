#pragma once
// The editors that the HTML viewer places over a form input while it is edited: a borderless edit for a
// text input and a list for a select, whose click on an item is the choice.

#include "vcl/controles/StdCtrls.h"

class TEditSaisieHtml : public TCustomEdit {
  NORVIK_CLASSE(TEditSaisieHtml, TCustomEdit);
  using TCustomEdit::TCustomEdit;

protected:
  ~TEditSaisieHtml() override = default;
};

class TListeChoixHtml : public TCustomListBox {
  NORVIK_CLASSE(TListeChoixHtml, TCustomListBox);

  // A click on an item runs OnClick.
  explicit TListeChoixHtml(TComponent* AOwner);

  Integer HauteurElement();
  // Selects the item and runs OnClick, as a click on it does.
  void CliquerElement(Integer AIndex);

protected:
  ~TListeChoixHtml() override = default;
};
