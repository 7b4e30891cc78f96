#pragma once
// A control made by code on its parent, as the forms built without a designer make them: owned by AParent,
// placed in it, with its caption when one is given.

#include "vcl/controles/Controls.h"

template <class T>
T* NouveauControle(TWinControl* AParent, const String& ACaption = {}) {
  auto* const Resultat = new T(AParent);
  Resultat->SetParent(AParent);
  if (!ACaption.isEmpty()) Resultat->SetCaption(ACaption);
  return Resultat;
}
