#pragma once
// For the tests of a control that another component creates: the hint that it prepares.

#include "vcl/controles/Controls.h"

// What the control's HintShow prepares in AInfos. HintShow is protected, as on every control; a control of the
// test's own class opens it with a using-declaration, which one made by a component cannot have.
template <class AClasse>
bool PreparerBulle(AClasse& AControle, THintInfo& AInfos) {
  struct TAcces : AClasse {
    using AClasse::HintShow;
  };
  return (AControle.*&TAcces::HintShow)(AInfos);
}
